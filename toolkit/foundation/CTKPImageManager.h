#pragma once
#include "Framework.h"
#include <map>
#include <vector>
#include <objidl.h>

class CTKPImageManagerIcon;
class CTKPImageManagerIconSet;
class CTKPImageManagerImageList;
class CTKPPropExchange;
class IconImageHandle;

// CTKPImageManager: the store from which toolkit controls take the picture of a command: a map
// from command id to its icon set, filled from bitmap strips, toolbar resources, image lists and
// single images, plus imported image lists that answer for ranges of ids. New ids handed out by
// AddIconWithNewId and pasting lie above every id in use (never below 0x10AAA); once that would
// leave the command ids or wrap, the lowest free id above 0x10AAA is taken. Sets may be
// shared with other managers (reference counted). Icon sets are saved and loaded through property
// exchange and copied to and from the clipboard as "Toolkit ToolBar Image".
// User-interface thread only.
class CTKPImageManager : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPImageManager)
public:
    static constexpr UINT kFirstNewId = 0x10AAA;
    // The highest command id: the whole-manager exchange refuses stored sets above it, and new ids
    // do not climb past it (a saved control could not name them).
    static constexpr UINT kMaxCommandId = 0x0FFFFFFE;

    CTKPImageManager();
    ~CTKPImageManager() override;

    // -1: the top-left pixel of each plain bitmap is its transparent colour.
    void SetMaskColor(COLORREF color) { m_clrMask = color; }
    COLORREF GetMaskColor() const { return m_clrMask; }
    // 0 never mirror icons, 1 always, 2 on right-to-left DCs.
    void SetMirrorMode(int mode) { m_nMirrorMode = mode; }
    int GetMirrorMode() const { return m_nMirrorMode; }
    UINT GetHighestId() const { return m_nHighestId; }

    BOOL SetIcon(const IconImageHandle& image, UINT id, int width = 0, int state = 0);
    // As SetIcon, but takes the record's handles instead of copying them; the record is left
    // empty when they were taken (TRUE) and as it was otherwise.
    BOOL TakeIcon(IconImageHandle& image, UINT id, int width = 0, int state = 0);
    BOOL SetIconsFromImageList(HIMAGELIST list, const UINT* ids, int count, int width, int height, int state = 0);
    BOOL SetIconsFromBitmap(HBITMAP bitmap, const UINT* ids, int count, int width, int height, int state = 0,
                            BOOL alpha = FALSE);
    BOOL SetIconsFromResource(LPCWSTR name, const UINT* ids, int count, int width = 0, int height = 0, int state = 0);
    BOOL SetIconsFromResourceId(UINT bitmapId, const UINT* ids, int count, int width = 0, int height = 0,
                                int state = 0);
    BOOL SetIconsFromToolBar(UINT toolBarId, UINT bitmapId, int state = 0);
    BOOL SetIconsFromToolBar(UINT toolBarId) { return SetIconsFromToolBar(toolBarId, toolBarId); }
    // Imports an image list that answers for firstId onwards; destroyList hands it over.
    void AddImageList(HIMAGELIST list, UINT firstId, BOOL destroyList);
    UINT AddIconWithNewId(const IconImageHandle& image);

    CTKPImageManagerIconSet* GetIconSet(UINT id) const;
    BOOL HasIcon(UINT id, int width) const;
    BOOL HasImage(UINT id) const;
    CTKPImageManagerIcon* FindIcon(UINT id, int width) const;
    // Shares every set of the other manager whose id this one cannot answer for.
    void AddIconSetsFrom(const CTKPImageManager* other);
    void RefreshImages();
    void RemoveAll();
    // Drops the set of the id (managers that share it keep it); FALSE when there is none.
    BOOL RemoveIconSet(UINT id);

    // Loading replaces the id's set only once the whole set has been read.
    void ExchangeIconSet(UINT id, CTKPPropExchange* px);
    // Loading replaces every set only once every set has been read.
    void DoPropExchange(CTKPPropExchange* px);
    // Moves every set of the other manager here, each replacing the icons of this manager's set
    // of its id, and raises the highest id as loading would; the other manager is left empty.
    void TakeIconSetsFrom(CTKPImageManager& loaded);
    void Serialize(CArchive& ar) override;

    // The caller opens and empties the clipboard.
    BOOL CopyIconSetToClipboard(UINT id);
    // The new id of the pasted set, 0 when the data object holds none or it cannot be read.
    UINT PasteIconSetFromClipboard(IDataObject* dataObject);
    static UINT GetClipboardFormat();

private:
    CTKPImageManagerImageList* FindImageList(UINT id) const;
    void CommitIconSet(UINT id, CTKPImageManagerIconSet& loaded);
    void RemoveIconSets();
    void ReleaseIconSet(CTKPImageManagerIconSet* set);
    BOOL SetAlphaIconsFromBitmap(HBITMAP bitmap, const UINT* ids, int count, int width, int height, int state);

    COLORREF m_clrMask = static_cast<COLORREF>(-1);
    std::map<UINT, CTKPImageManagerIconSet*> m_iconSets;
    std::vector<CTKPImageManagerImageList*> m_imageLists;
    UINT NextFreeId();
    UINT m_nHighestId = kFirstNewId;
    int m_nMirrorMode = 2;
};

// The global image manager, for owners without one of their own (built on first use).
CTKPImageManager& ImageManagerInstance();
