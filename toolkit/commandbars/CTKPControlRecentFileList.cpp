/*
 * Implements the recent-file placeholder. On every dynamic-size pass it removes the entries left
 * by the previous pass. In customise mode it shows itself. Otherwise it either shows itself
 * disabled, for an empty list, or hides and inserts one numbered button per display name right
 * after itself.
 */
#include "CTKPControlRecentFileList.h"

#include "CTKPCommandBar.h"
#include "CTKPControls.h"
#include "CTKPRecentFileSource.h"
#include "TKPMenuCaption.h"

IMPLEMENT_SERIAL(CTKPControlRecentFileList, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

void CTKPControlRecentFileList::OnCalcDynamicSize(DWORD)
{
    CTKPRecentFileSource* source = CTKPRecentFileSource::Current();
    CTKPControls* controls = GetControls();
    if (source == nullptr || controls == nullptr)
        return;
    const int size = source->GetSize();
    const int self = GetIndex();
    // Following controls are removed while their ids lie from kFirstFileCommand to
    // kFirstFileCommand + size inclusive. For example, with size 4 that is 57616 to 57620. Removal
    // stops at the first control outside that range.
    while (self + 1 < controls->GetCount()) {
        const int id = controls->GetControlAt(self + 1)->GetID();
        if (id < kFirstFileCommand || id > kFirstFileCommand + size)
            break;
        controls->RemoveAt(self + 1);
    }
    CTKPCommandBar* parent = GetParent();
    if (parent != nullptr && parent->IsCustomizeMode()) {
        SetVisible(TRUE);
        SetEnabled(TRUE);
        return;
    }
    WCHAR folder[MAX_PATH] = {};
    // GetCurrentDirectoryW returns 0 on failure and the required length when the buffer is too
    // small; both cases fall back to an empty folder, so current becomes just a backslash.
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH - 1, folder);
    CString current = length > 0 && length < MAX_PATH - 1 ? CString(folder) : CString();
    current += L"\\";
    CString first;
    // When there are no entries, or the first display name is missing or empty, the placeholder
    // stays visible but disabled.
    if (size <= 0 || !source->GetDisplayName(0, first, current) || first.IsEmpty()) {
        SetVisible(TRUE);
        SetEnabled(FALSE);
        return;
    }
    SetVisible(FALSE);
    int insertAt = self + 1;
    for (int i = 0; i < size; ++i) {
        CString name;
        // Insertion stops at the first missing or empty name. Captions are numbered from 1, so
        // file i gets number i + 1.
        if (!source->GetDisplayName(i, name, current) || name.IsEmpty())
            break;
        CTKPControl* entry = controls->Add(tkpControlButton, kFirstFileCommand + i, FormatNumberedMenuCaption(name, i + 1),
                                           insertAt++, TRUE);
        if (entry == nullptr)
            continue;
        entry->SetFlags(entry->GetFlags() | tkpFlagManualUpdate);
        // A separator comes before the first entry unless the placeholder itself is the first
        // control.
        if (i == 0 && self != 0)
            entry->SetBeginGroup(TRUE);
    }
}

BOOL CTKPControlRecentFileList::IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect)
{
    if (bar == nullptr || bar->GetType() != CTKPCommandBar::kTypePopup) {
        effect = DROPEFFECT_NONE;
        return FALSE;
    }
    return CTKPControlButton::IsCustomizeDragOverAvail(bar, point, effect);
}
