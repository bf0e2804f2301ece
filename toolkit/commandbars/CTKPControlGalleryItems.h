#pragma once
// CTKPControlGalleryItems: the items a gallery shows, in order, with their default size, the flag
// that lets a selection change redraw only the two affected cells, and a draw hook that may take
// over the drawing of any item. The command's action holds it (SetHeldObject), so every gallery
// control of that command, including controls restored from a saved state, shows the same items.
// Reference counted. User-interface thread only.
#include <vector>
#include "Framework.h"

class CTKPControlGallery;
class CTKPControlGalleryItem;

class CTKPControlGalleryItems : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPControlGalleryItems)
public:
    CTKPControlGalleryItems() = default;
    ~CTKPControlGalleryItems() override;

    // Takes over the caller's reference.
    CTKPControlGalleryItem* AddItem(CTKPControlGalleryItem* item);
    CTKPControlGalleryItem* AddItem(int id, const CString& caption);
    CTKPControlGalleryItem* AddLabel(const CString& caption);
    void RemoveAll();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CTKPControlGalleryItem* GetItem(int index) const;

    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize size) { m_szItem = size; }
    BOOL IsClipItems() const { return m_bClipItems; }
    void SetClipItems(BOOL clip) { m_bClipItems = clip; }

    // Draws the item instead of the item itself; 0 lets the item draw.
    virtual BOOL OnDrawItem(CDC* dc, CTKPControlGallery* gallery, CTKPControlGalleryItem* item, CRect rect,
                            BOOL enabled, BOOL selected, BOOL pressed, BOOL checked);

    static constexpr int kDefaultItemSize = 20;

private:
    std::vector<CTKPControlGalleryItem*> m_items;
    CSize m_szItem = CSize(kDefaultItemSize, kDefaultItemSize);
    BOOL m_bClipItems = TRUE;
};
