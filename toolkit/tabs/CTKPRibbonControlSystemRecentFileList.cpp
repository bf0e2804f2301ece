/*
 * Rebuilds the recent-file items of the system popup each time its layout is computed, from a file
 * source the application sets together with the first command id.
 */
#include "CTKPRibbonControlSystemRecentFileList.h"
#include "CTKPCommandBar.h"
#include "CTKPControls.h"
#include "CTKPRibbonControlSystemPopupBarListItem.h"
#include "TKPMenuCaption.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemRecentFileList, CTKPRibbonControlSystemPopupBarListCaption,
                 VERSIONABLE_SCHEMA | 0x15)

CTKPRibbonControlSystemRecentFileList::CTKPRibbonControlSystemRecentFileList() = default;

void CTKPRibbonControlSystemRecentFileList::SetFileSource(const CFileSource* source, int firstId)
{
    m_pSource = source;
    m_nFirstId = firstId;
}

void CTKPRibbonControlSystemRecentFileList::OnCalcDynamicSize(DWORD)
{
    CTKPControls* controls = GetControls();
    // With no source, no files or no collection the layout is left as it is.
    if (m_pSource == nullptr || m_pSource->GetCount() <= 0 || controls == nullptr)
        return;
    const int count = m_pSource->GetCount();
    // Items from an earlier layout directly follow the caption; they are removed while their ids
    // fall in the recent-file range, and the first control outside it stops the loop.
    while (GetIndex() + 1 < controls->GetCount()) {
        const int id = controls->GetControlAt(GetIndex() + 1)->GetID();
        if (id < m_nFirstId || id > m_nFirstId + count)
            break;
        controls->RemoveAt(GetIndex() + 1);
    }
    CTKPCommandBar* parent = GetParent();
    // In customize mode no file items are added and the caption itself is unhidden.
    if (parent != nullptr && parent->IsCustomizeMode()) {
        SetHideFlags(0);
        return;
    }
    int position = GetIndex();
    for (int i = 0; i < count; ++i) {
        const CString path = m_pSource->GetPath(i);
        if (path.IsEmpty())
            break;
        const CString title = m_pSource->GetDisplayName(i).Left(kMaxTitleLength);
        auto* item = new CTKPRibbonControlSystemPopupBarListItem();
        // Ids and numbers run in step: with first id 57616 the third file gets id 57618 and
        // caption number 3, and each item goes right after the one before.
        controls->AddControl(item, m_nFirstId + i, FormatNumberedMenuCaption(title, i + 1), ++position);
        item->SetFlags(kItemFlags);
        item->SetTooltip(path);
    }
}
