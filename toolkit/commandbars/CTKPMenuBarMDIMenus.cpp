/*
 * Keeps an MDI menu bar's menu sets in a map ordered by key and manages the one reference held on
 * each info. SetAt releases an info it replaces, and Remove and RemoveAll release each info they
 * drop.
 */
#include "CTKPMenuBarMDIMenus.h"

#include "CTKPMenuBarMDIMenuInfo.h"

CTKPMenuBarMDIMenuInfo* CTKPMenuBarMDIMenus::Lookup(UINT key) const
{
    auto found = m_infos.find(key);
    return found != m_infos.end() ? found->second : nullptr;
}

void CTKPMenuBarMDIMenus::SetAt(UINT key, CTKPMenuBarMDIMenuInfo* info)
{
    CTKPMenuBarMDIMenuInfo*& slot = m_infos[key];
    // Storing the same info again keeps its reference rather than releasing it.
    if (slot != nullptr && slot != info)
        slot->InternalRelease();
    slot = info;
}

void CTKPMenuBarMDIMenus::Remove(UINT key)
{
    auto found = m_infos.find(key);
    if (found == m_infos.end())
        return;
    CTKPMenuBarMDIMenuInfo* info = found->second;
    m_infos.erase(found);
    info->InternalRelease();
}

void CTKPMenuBarMDIMenus::RemoveAll()
{
    std::map<UINT, CTKPMenuBarMDIMenuInfo*> infos;
    // Swapping first leaves m_infos empty before any release runs, so a release that reaches back
    // into this object finds no entries.
    infos.swap(m_infos);
    for (auto& entry : infos)
        entry.second->InternalRelease();
}
