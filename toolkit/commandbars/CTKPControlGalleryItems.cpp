/*
 * Keeps the gallery items in order, gives each one its position and a pointer back to the
 * collection, and releases their references when cleared or destroyed.
 */
#include "CTKPControlGalleryItems.h"
#include "CTKPControlGalleryItem.h"

IMPLEMENT_DYNAMIC(CTKPControlGalleryItems, CCmdTarget)

CTKPControlGalleryItems::~CTKPControlGalleryItems()
{
    RemoveAll();
}

CTKPControlGalleryItem* CTKPControlGalleryItems::AddItem(CTKPControlGalleryItem* item)
{
    if (item == nullptr)
        return nullptr;
    // The count before the push becomes the index, so indexes match vector positions while items
    // are only appended.
    item->m_nIndex = GetItemCount();
    item->m_pItems = this;
    m_items.push_back(item);
    return item;
}

CTKPControlGalleryItem* CTKPControlGalleryItems::AddItem(int id, const CString& caption)
{
    // The reference the new item is created with is the one the collection keeps.
    CTKPControlGalleryItem* item = new CTKPControlGalleryItem();
    item->SetID(id);
    item->SetCaption(caption);
    return AddItem(item);
}

CTKPControlGalleryItem* CTKPControlGalleryItems::AddLabel(const CString& caption)
{
    CTKPControlGalleryItem* item = AddItem(0, caption);
    item->SetLabel(TRUE);
    return item;
}

void CTKPControlGalleryItems::RemoveAll()
{
    for (CTKPControlGalleryItem* item : m_items) {
        // The back pointer is cleared before the release, so an item still referenced elsewhere no
        // longer reaches this collection's item size.
        item->m_pItems = nullptr;
        item->InternalRelease();
    }
    m_items.clear();
}

CTKPControlGalleryItem* CTKPControlGalleryItems::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

BOOL CTKPControlGalleryItems::OnDrawItem(CDC*, CTKPControlGallery*, CTKPControlGalleryItem*, CRect, BOOL, BOOL, BOOL,
                                         BOOL)
{
    return FALSE;
}
