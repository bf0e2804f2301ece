/*
 * Turns the toolbar-list placeholder into one check entry per customisable toolbar, and toggles a
 * toolbar when its entry runs. On each layout, OnCalcDynamicSize removes the entries that follow
 * the placeholder and carry kEntryParameter, hides the placeholder and calls InsertToolbarEntries
 * to add fresh ones. Each entry's tag holds its toolbar's index in the command bars, and OnExecute
 * reads that index back. In customise mode the placeholder shows itself instead, and drag-over
 * accepts popup bars only.
 */
#include "CTKPControlToolbars.h"

#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPToolBar.h"

IMPLEMENT_SERIAL(CTKPControlToolbars, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

const wchar_t CTKPControlToolbars::kEntryParameter[] = L"CTKPControlToolbar";

// The entry keeps no pointer to its toolbar. It toggles whichever bar sits at its tag's index when
// it runs, after any open popups have been closed.
void CTKPControlToolbars::CTKPControlToolbar::OnExecute()
{
    CTKPCommandBars* commandBars = GetCommandBars();
    if (commandBars == nullptr)
        return;
    commandBars->ClosePopups();
    commandBars->ToggleVisible(GetTag());
}

void CTKPControlToolbars::InsertToolbarEntries(CTKPCommandBars* commandBars, CTKPControls* controls, int after,
                                               BOOL beginGroup, BOOL customizeEntry)
{
    if (commandBars == nullptr || controls == nullptr)
        return;
    // A negative `after` appends. Otherwise the first entry goes right after index `after`, and
    // insertAt moves on so the entries keep the command bars' order.
    int insertAt = after < 0 ? controls->GetCount() : after + 1;
    bool first = true;
    for (int i = 0; i < commandBars->GetCount(); ++i) {
        CTKPCommandBar* bar = commandBars->GetAt(i);
        // Toolbars (the menu bar among them) that the user may show and hide are listed.
        if (bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar)) || !bar->IsCustomizable())
            continue;
        CTKPControlToolbar* entry = new CTKPControlToolbar();
        CString caption = bar->GetTitle();
        // Doubling each ampersand makes a title's "&" show literally instead of marking a
        // mnemonic.
        caption.Replace(L"&", L"&&");
        controls->AddControl(entry, 0, caption, insertAt++, TRUE);
        entry->SetParameter(kEntryParameter);
        entry->SetTag(i);
        entry->SetChecked(bar->IsVisible() ? 1 : 0);
        entry->SetFlags(entry->GetFlags() | tkpFlagManualUpdate);
        // Only the first entry added can begin a group. Bars that are skipped do not clear
        // `first`.
        if (first && beginGroup)
            entry->SetBeginGroup(TRUE);
        first = false;
    }
    if (customizeEntry && commandBars->IsCustomizeAvail()) {
        CTKPControl* customize = controls->Add(tkpControlButton, static_cast<int>(CTKPCommandBars::kCustomizeCommand),
                                               L"", -1, TRUE);
        if (customize != nullptr)
            customize->SetBeginGroup(TRUE);
    }
}

void CTKPControlToolbars::OnCalcDynamicSize(DWORD)
{
    CTKPControls* controls = GetControls();
    if (controls == nullptr)
        return;
    const int self = GetIndex();
    // Only the unbroken run of entries right after the placeholder is removed. The run ends at the
    // first control with another parameter, so the controls after the list stay.
    while (self + 1 < controls->GetCount() &&
           controls->GetControlAt(self + 1)->GetParameter() == kEntryParameter)
        controls->RemoveAt(self + 1);
    CTKPCommandBar* parent = GetParent();
    if (parent != nullptr && parent->IsCustomizeMode()) {
        SetVisible(TRUE);
        return;
    }
    // Outside customising the list always stands aside for its entries (none when there are no
    // toolbars, so an empty toolbar menu does not open).
    SetVisible(FALSE);
    // customizeEntry is FALSE here, so the expansion never adds the customise entry.
    InsertToolbarEntries(GetCommandBars(), controls, self, GetBeginGroup(), FALSE);
}

BOOL CTKPControlToolbars::IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect)
{
    if (bar == nullptr || bar->GetType() != CTKPCommandBar::kTypePopup) {
        effect = DROPEFFECT_NONE;
        return FALSE;
    }
    return CTKPControlButton::IsCustomizeDragOverAvail(bar, point, effect);
}
