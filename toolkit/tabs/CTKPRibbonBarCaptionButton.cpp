/*
 * A caption-row button tied to a frame hook: its text comes from the frame's system menu, its size
 * is the rectangle set on it, the ribbon theme draws it, and executing it posts its id to the
 * frame as WM_SYSCOMMAND.
 */
#include "CTKPRibbonBarCaptionButton.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonTheme.h"

CTKPRibbonBar::CControlCaptionButton::CControlCaptionButton(CTKPRibbonFrameHook* hook) : m_pHook(hook)
{
    SetFlags(kFlags);
}

void CTKPRibbonBar::CControlCaptionButton::SetCaptionFromSystemMenu(UINT id)
{
    SetID(static_cast<int>(id));
    // Without a hook or a system menu the text stays empty, so the caption and tooltip become
    // empty too.
    HMENU menu = m_pHook != nullptr ? ::GetSystemMenu(m_pHook->GetFrame(), FALSE) : nullptr;
    WCHAR text[256] = {};
    if (menu != nullptr)
        ::GetMenuStringW(menu, id, text, 255, MF_BYCOMMAND);
    CString caption(text);
    const int tab = caption.Find(L'\t');
    if (tab >= 0)
        caption = caption.Left(tab);
    SetCaption(caption);
    SetTooltip(caption);
}

CSize CTKPRibbonBar::CControlCaptionButton::GetSize(CDC*)
{
    return GetRect().Size();
}

void CTKPRibbonBar::CControlCaptionButton::Draw(CDC* dc)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    if (theme == nullptr)
        return;
    // Without a hook the button counts as active; with one, it is drawn enabled only while the
    // control is enabled and the hook reports active.
    const BOOL active = m_pHook == nullptr || m_pHook->IsActive();
    theme->DrawFrameCaptionButton(dc, GetRect(), static_cast<UINT>(GetID()), GetSelected() != 0, GetPressed() != 0,
                                  GetEnabled() && active);
}

void CTKPRibbonBar::CControlCaptionButton::OnExecute()
{
    if (m_pHook != nullptr)
        ::PostMessageW(m_pHook->GetFrame(), WM_SYSCOMMAND, static_cast<WPARAM>(GetID()), 0);
}
