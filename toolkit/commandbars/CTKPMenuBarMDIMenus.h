#pragma once
#include "Framework.h"
#include <map>

class CTKPMenuBar;
class CTKPMenuBarMDIMenuInfo;

// CTKPMenuBarMDIMenus: the menu sets of an MDI menu bar by key (the resource id of a document
// kind). Holds one reference on every info it keeps. Owned by its menu bar.
class CTKPMenuBarMDIMenus {
public:
    explicit CTKPMenuBarMDIMenus(CTKPMenuBar* bar) : m_pBar(bar) {}
    ~CTKPMenuBarMDIMenus() { RemoveAll(); }
    CTKPMenuBarMDIMenus(const CTKPMenuBarMDIMenus&) = delete;
    CTKPMenuBarMDIMenus& operator=(const CTKPMenuBarMDIMenus&) = delete;

    CTKPMenuBarMDIMenuInfo* Lookup(UINT key) const;
    // Takes over one reference on the info; an info already under the key is released.
    void SetAt(UINT key, CTKPMenuBarMDIMenuInfo* info);
    void Remove(UINT key);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_infos.size()); }
    BOOL IsEmpty() const { return m_infos.empty(); }
    const std::map<UINT, CTKPMenuBarMDIMenuInfo*>& GetInfos() const { return m_infos; }
    CTKPMenuBar* GetMenuBar() const { return m_pBar; }

private:
    CTKPMenuBar* m_pBar;
    std::map<UINT, CTKPMenuBarMDIMenuInfo*> m_infos;
};
