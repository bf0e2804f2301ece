/*
 * Implements the OLE-verbs placeholder. On every dynamic-size pass it first removes the popup
 * entry left by the previous pass. It then either shows itself (customise mode) or hides itself.
 * When it hides, it asks the site frame's active document for its selected item's verbs and
 * inserts them as a single popup entry right after itself. That entry carries kEntryParameter, so
 * the next pass can find and remove it again.
 */
#include "CTKPControlOleItems.h"

#include "CFrameWnd.h"
#include "CMDIFrameWnd.h"
#include "CTKPCommandBar.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPOleVerbSource.h"
#include "CTKPPopupBar.h"
#include "CView.h"

IMPLEMENT_SERIAL(CTKPControlOleItems, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

const wchar_t CTKPControlOleItems::kEntryParameter[] = L"OLEMENUPOPUP";

namespace {
// The OLE side of the site frame's active document, when it has one.
CTKPOleVerbSource* ActiveVerbSource(CWnd* site)
{
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(site);
    // An MDI frame is swapped for its active child frame, since that child owns the active view;
    // the result is null when no child is active.
    if (CMDIFrameWnd* mdiFrame = dynamic_cast<CMDIFrameWnd*>(site))
        frame = mdiFrame->MDIGetActive();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    CDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    return dynamic_cast<CTKPOleVerbSource*>(document);
}
} // namespace

void CTKPControlOleItems::OnCalcDynamicSize(DWORD)
{
    CTKPControls* controls = GetControls();
    if (controls == nullptr)
        return;
    const int self = GetIndex();
    // Only the control directly after the placeholder is checked, and only if its parameter is
    // kEntryParameter, so at most one earlier entry is removed per pass.
    if (self + 1 < controls->GetCount() && controls->GetControlAt(self + 1)->GetParameter() == kEntryParameter)
        controls->RemoveAt(self + 1);
    CTKPCommandBar* parent = GetParent();
    if (parent != nullptr && parent->IsCustomizeMode()) {
        SetVisible(TRUE);
        return;
    }
    SetVisible(FALSE);
    CTKPOleVerbSource* source = ActiveVerbSource(parent != nullptr ? parent->GetSiteWindow() : nullptr);
    int state = 0;
    // No source, no selected item, or an item already in the open state: the placeholder stays
    // hidden and nothing is inserted.
    if (source == nullptr || !source->GetSelectedItemState(state) || state == CTKPOleVerbSource::kStateOpen)
        return;
    HMENU verbs = ::CreatePopupMenu();
    source->AppendVerbs(verbs, kFirstVerbCommand, kLastVerbCommand);
    // The verbs become an entry only when AppendVerbs produced exactly one item that carries a
    // sub-menu; any other shape is discarded.
    HMENU subMenu = ::GetMenuItemCount(verbs) == 1 ? ::GetSubMenu(verbs, 0) : nullptr;
    if (subMenu != nullptr) {
        WCHAR text[256] = {};
        ::GetMenuStringW(verbs, 0, text, 256, MF_BYPOSITION);
        CTKPControl* entry = controls->Add(tkpControlPopup, 0, text, self + 1, TRUE);
        if (entry != nullptr) {
            CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(GetCommandBars());
            CMenu menu;
            // The sub-menu is attached only while LoadMenu reads it and is detached afterwards,
            // because DestroyMenu on the verbs menu below also destroys its sub-menus; the CMenu
            // must not destroy it a second time.
            menu.Attach(subMenu);
            bar->LoadMenu(&menu, TRUE);
            menu.Detach();
            static_cast<CTKPControlPopup*>(entry)->SetCommandBar(bar);
            // SetCommandBar took its own reference, so this function's reference is dropped and
            // the entry's popup control alone keeps the bar alive.
            bar->InternalRelease();
            entry->SetParameter(kEntryParameter);
            entry->SetFlags(entry->GetFlags() | tkpFlagManualUpdate);
            entry->SetBeginGroup(GetBeginGroup());
        }
    }
    ::DestroyMenu(verbs);
}

BOOL CTKPControlOleItems::IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect)
{
    // Any target that is not a popup bar is refused with DROPEFFECT_NONE before the button's own
    // drag-over test runs.
    if (bar == nullptr || bar->GetType() != CTKPCommandBar::kTypePopup) {
        effect = DROPEFFECT_NONE;
        return FALSE;
    }
    return CTKPControlButton::IsCustomizeDragOverAvail(bar, point, effect);
}
