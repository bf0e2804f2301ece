#pragma once
#include "Framework.h"
#include <commctrl.h>
#include <map>

class CTKPImageManagerIcon;

// CTKPImageManagerImageList: an image list imported into an image manager. It answers for the
// command ids from its first id up to first id + image count - 1 and makes an icon for an id on
// first request (kept until ReleaseIcons). Destroys the image list with the record when asked to.
// User-interface thread only.
class CTKPImageManagerImageList {
public:
    CTKPImageManagerImageList(HIMAGELIST list, UINT firstId, BOOL destroyList);
    ~CTKPImageManagerImageList();
    CTKPImageManagerImageList(const CTKPImageManagerImageList&) = delete;
    CTKPImageManagerImageList& operator=(const CTKPImageManagerImageList&) = delete;

    HIMAGELIST GetImageList() const { return m_hImageList; }
    UINT GetFirstId() const { return m_nFirstId; }
    BOOL AnswersFor(UINT id) const;
    CSize GetIconSize() const;
    CTKPImageManagerIcon* GetIcon(UINT id);
    BOOL DrawEntry(HDC dc, UINT id, int x, int y, int width, int height) const;
    void ReleaseIcons();

private:
    HIMAGELIST m_hImageList;
    BOOL m_bDestroyList;
    UINT m_nFirstId;
    std::map<UINT, CTKPImageManagerIcon*> m_icons;
};
