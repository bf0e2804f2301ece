/*
 * Turns a Window-menu placeholder into the tab-group commands that the site frame's workspace
 * target enables, in the order of kOfferedCommands. On each layout it removes the entries that
 * follow it and whose ids lie from kFirstCommand to kLastCommand. Then, outside customise mode and
 * only when a target is found, it hides itself and inserts each enabled command after itself.
 */
#include "CTKPControlWorkspaceActions.h"

#include "CTKPCommandBar.h"
#include "CTKPControls.h"
#include "CTKPWorkspaceActionTarget.h"

IMPLEMENT_SERIAL(CTKPControlWorkspaceActions, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

namespace {
using Target = CTKPWorkspaceActionTarget;
const UINT kFirstCommand = Target::kCommandPreviousGroup;
const UINT kLastCommand = Target::kCommandNewSideBySideGroup;
// The order in which the commands are offered.
const UINT kOfferedCommands[] = { Target::kCommandNewStackedGroup, Target::kCommandNewSideBySideGroup,
                                  Target::kCommandPreviousGroup, Target::kCommandNextGroup };
const DWORD kGeneratedFlag = tkpFlagManualUpdate;
const DWORD kWrapRowFlag = tkpFlagWrapRow;
}

void CTKPControlWorkspaceActions::RemoveGeneratedEntries()
{
    CTKPControls* controls = GetControls();
    const int self = GetIndex();
    // Entries are known by id alone, so any control right after the placeholder whose id falls in
    // the range is removed, whatever its flags.
    const auto generated = [](const CTKPControl* control) {
        const UINT id = static_cast<UINT>(control->GetID());
        return id >= kFirstCommand && id <= kLastCommand;
    };
    while (self + 1 < controls->GetCount() && generated(controls->GetControlAt(self + 1)))
        controls->RemoveAt(self + 1);
}

void CTKPControlWorkspaceActions::OnCalcDynamicSize(DWORD)
{
    CTKPControls* controls = GetControls();
    if (controls == nullptr)
        return;
    RemoveGeneratedEntries();
    CTKPCommandBar* parent = GetParent();
    if (parent != nullptr && parent->IsCustomizeMode()) {
        SetVisible(TRUE);
        return;
    }
    Target* target = parent != nullptr ? Target::Find(parent->GetSiteWindow()) : nullptr;
    if (target == nullptr) {
        SetVisible(TRUE);
        return;
    }
    // The placeholder is hidden even when no command turns out to be enabled, and then the menu
    // shows nothing in its place.
    SetVisible(FALSE);
    int insertAt = GetIndex() + 1;
    BOOL first = TRUE;
    for (UINT command : kOfferedCommands) {
        if (!target->IsWorkspaceActionEnabled(command))
            continue;
        // The caption is empty, so AddControl keeps whatever text the action or the id's loaded
        // prompt supplies.
        CTKPControl* entry = controls->Add(tkpControlButton, static_cast<int>(command), CString(), insertAt++, TRUE);
        if (entry == nullptr)
            continue;
        DWORD flags = entry->GetFlags() | kGeneratedFlag;
        if (first && (GetFlags() & kWrapRowFlag) != 0)
            flags |= kWrapRowFlag;
        entry->SetFlags(flags);
        // The first entry begins a group only if the placeholder does, and it takes over the
        // placeholder's wrap-row flag.
        entry->SetBeginGroup(first && GetBeginGroup());
        first = FALSE;
    }
}
