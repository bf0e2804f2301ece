/*
 * Implements the button a fully reduced group shrinks to. It sizes and draws itself through the
 * ribbon theme when one is in use, and otherwise acts as a plain popup control. It shows
 * m_pShowGroup when that is set, or else its own m_pGroup. SetParent and Copy fill in the shown
 * group, and each opening replaces the button's command bar with a popup built for that group.
 */
#include "CTKPRibbonGroupControlPopup.h"
#include "CTKPCommandBars.h"
#include "CTKPControlAction.h"
#include "CTKPPopupToolBar.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroupPopupToolBar.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_SERIAL(CTKPRibbonGroupControlPopup, CTKPControlPopup, VERSIONABLE_SCHEMA | 0x15)

CTKPRibbonGroupControlPopup::CTKPRibbonGroupControlPopup()
{
    SetFlags(kFlags);
    SetType(kTypeButtonPopup);
    CTKPPopupToolBar* empty = CTKPPopupToolBar::CreatePopupToolBar(nullptr);
    SetCommandBar(empty);
    // The creation reference is dropped right after the bar is handed over, the same pattern
    // OnSetPopup follows.
    empty->InternalRelease();
}

CSize CTKPRibbonGroupControlPopup::GetSize(CDC* dc)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    if (theme == nullptr || dc == nullptr)
        return CTKPControlPopup::GetSize(dc);
    // Sizing passes FALSE and drawing passes TRUE to the same theme call, so measuring and
    // painting share one layout.
    return theme->DrawReducedGroupButton(dc, this, m_pShowGroup != nullptr ? m_pShowGroup : m_pGroup, FALSE);
}

void CTKPRibbonGroupControlPopup::Draw(CDC* dc)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    if (theme == nullptr) {
        CTKPControlPopup::Draw(dc);
        return;
    }
    theme->DrawReducedGroupButton(dc, this, m_pShowGroup != nullptr ? m_pShowGroup : m_pGroup, TRUE);
}

BOOL CTKPRibbonGroupControlPopup::IsVisible(DWORD skipHideFlags) const
{
    // Hidden when its action is hidden, when a hide flag outside skipHideFlags is set, or when its
    // group is hidden; a button with no group counts as visible.
    if (GetAction() != nullptr && !GetAction()->IsVisible())
        return FALSE;
    if ((GetHideFlags() & ~skipHideFlags) != 0)
        return FALSE;
    return m_pGroup == nullptr || m_pGroup->IsVisible();
}

void CTKPRibbonGroupControlPopup::Copy(CTKPControl* source, BOOL recursive)
{
    CTKPControlPopup::Copy(source, recursive);
    // A copy shows the source's shown group, or the source's own group if it had none, so a copied
    // button opens the same group.
    if (auto* popup = dynamic_cast<CTKPRibbonGroupControlPopup*>(source))
        m_pShowGroup = popup->m_pShowGroup != nullptr ? popup->m_pShowGroup : popup->m_pGroup;
}

void CTKPRibbonGroupControlPopup::SetParent(CTKPCommandBar* parent)
{
    CTKPControlPopup::SetParent(parent);
    if (auto* ribbon = dynamic_cast<CTKPRibbonBar*>(parent)) {
        // The group is looked up by this control's id; with no match the shown group keeps its
        // previous value.
        if (CTKPRibbonGroup* group = ribbon->FindGroup(GetID()))
            m_pShowGroup = group;
    }
}

BOOL CTKPRibbonGroupControlPopup::OnSetPopup(BOOL open)
{
    if (open) {
        CTKPCommandBar* bar = GetParent();
        CTKPCommandBars* commandBars = bar != nullptr ? bar->FindCommandBars() : nullptr;
        auto* ribbon = m_pShowGroup != nullptr ? m_pShowGroup->GetRibbonBar() : nullptr;
        // Builds a group popup holding a copy of the shown group when both that group and its
        // ribbon are known, else an empty popup toolbar; commandBars may be null when the button
        // has no parent.
        CTKPCommandBar* popup = nullptr;
        if (m_pShowGroup != nullptr && ribbon != nullptr)
            popup = new CTKPRibbonGroupPopupToolBar(ribbon, m_pShowGroup);
        else
            popup = CTKPPopupToolBar::CreatePopupToolBar(commandBars);
        popup->SetCommandBars(commandBars);
        SetCommandBar(popup);
        popup->InternalRelease();
    }
    return CTKPControlPopup::OnSetPopup(open);
}
