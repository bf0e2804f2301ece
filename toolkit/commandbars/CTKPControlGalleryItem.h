#pragma once
// CTKPControlGalleryItem: one entry of a gallery's item collection: a picture, swatch or text cell
// with an id, a caption and a tooltip, or a label row that starts a group. Its size is the
// collection's item size unless set (a width of 0 spans the whole row). It draws itself as a
// highlighted cell with its caption; subclasses draw pictures or swatches. Reference counted; the
// collection holds one reference. User-interface thread only.
#include "Framework.h"

class CTKPControlGallery;
class CTKPControlGalleryItems;

class CTKPControlGalleryItem : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPControlGalleryItem)
public:
    CTKPControlGalleryItem() = default;

    int GetID() const { return m_nId; }
    void SetID(int id) { m_nId = id; }
    int GetIndex() const { return m_nIndex; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    CString GetToolTip() const { return m_strToolTip; }
    void SetToolTip(const CString& tip) { m_strToolTip = tip; }
    BOOL IsLabel() const { return m_bLabel; }
    void SetLabel(BOOL label) { m_bLabel = label; }
    // The item's own size, or (0, 0) for the collection's.
    void SetSize(CSize size) { m_szItem = size; }
    virtual CSize GetSize() const;

    virtual void Draw(CDC* dc, CTKPControlGallery* gallery, CRect rect, BOOL enabled, BOOL selected, BOOL pressed,
                      BOOL checked);

protected:
    friend class CTKPControlGalleryItems;
    int m_nId = 0;
    int m_nIndex = -1;
    CString m_strCaption;
    CString m_strToolTip;
    CSize m_szItem;
    BOOL m_bLabel = FALSE;
    CTKPControlGalleryItems* m_pItems = nullptr;
};
