#pragma once
#include "Framework.h"

// CTKPRecentFileSource: the application's list of recently used files, as the recent-file
// control of the menus reads it. The toolkit keeps no such list: the program (a higher layer)
// installs its own, and without one the control shows nothing. Installed sources are not owned.
// User-interface thread only.
class CTKPRecentFileSource {
public:
    virtual ~CTKPRecentFileSource() = default;
    // Number of entries the list can hold.
    virtual int GetSize() const = 0;
    // The entry's name for a menu, relative to the folder (ending in "\"); FALSE when the entry
    // is empty.
    virtual BOOL GetDisplayName(int index, CString& name, const CString& currentFolder) const = 0;

    // The installed list (none by default); Install answers the previous one.
    static CTKPRecentFileSource* Current();
    static CTKPRecentFileSource* Install(CTKPRecentFileSource* source);

    // Installs a list for its own lifetime and puts the previous one back after.
    class Scoped {
    public:
        explicit Scoped(CTKPRecentFileSource& source) : m_pPrevious(Install(&source)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CTKPRecentFileSource* m_pPrevious;
    };
};
