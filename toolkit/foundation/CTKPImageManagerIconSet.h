#pragma once
#include "Framework.h"
#include <map>

class CTKPImageManager;
class CTKPImageManagerIcon;
class IconImageHandle;

// CTKPImageManagerIconSet: all icons of one command id, one per width. Shared between image
// managers by its reference count (a manager that shares it adds a reference; each releases
// its own). The set owns its icons. User-interface thread only (the count is interlocked).
class CTKPImageManagerIconSet : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPImageManagerIconSet)
public:
    CTKPImageManagerIconSet(UINT id, CTKPImageManager* manager);
    ~CTKPImageManagerIconSet() override;

    UINT GetID() const { return m_nID; }
    CTKPImageManager* GetImageManager() const { return m_pImageManager; }
    // Called by the creating manager when it lets go of a set that others still share: the set
    // then follows the process-wide manager's settings.
    void ClearImageManager() { m_pImageManager = nullptr; }

    // Width 0: the narrowest icon that is not scaled; 1: the widest; otherwise that exact width,
    // or with allowNearest the one whose width differs least (the narrower one on a tie).
    CTKPImageManagerIcon* GetIcon(int width, BOOL allowNearest = TRUE) const;
    CTKPImageManagerIcon* GetOrCreateIcon(int width);
    // The image of a state (0 to 4) for the icon of a width (made when missing).
    void SetIcon(const IconImageHandle& image, int width, int state);
    // The same, taking the record's handles (it is left empty) instead of copying them.
    void TakeIcon(IconImageHandle& image, int width, int state);
    // Deletes the scaled icons and drops the generated images of the others.
    void RefreshAll();
    void RemoveAll();
    // Replaces this set's icons with the other set's, which is left empty.
    void TakeIconsFrom(CTKPImageManagerIconSet& other);

    int GetCount() const { return static_cast<int>(m_icons.size()); }
    int GetUnscaledCount() const;
    const std::map<int, CTKPImageManagerIcon*>& GetIcons() const { return m_icons; }

private:
    void ReleaseIcon(CTKPImageManagerIcon* icon);

    std::map<int, CTKPImageManagerIcon*> m_icons;
    UINT m_nID;
    CTKPImageManager* m_pImageManager;
};
