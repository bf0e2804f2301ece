/*
 * Works out a gallery item's size from its own size and its collection's default, and draws the
 * item as a caption cell that is highlighted through the gallery's paint manager when selected or
 * checked.
 */
#include "CTKPControlGalleryItem.h"
#include "CTKPControlGallery.h"
#include "CTKPControlGalleryItems.h"
#include "CTKPPaintManager.h"

IMPLEMENT_DYNAMIC(CTKPControlGalleryItem, CCmdTarget)

CSize CTKPControlGalleryItem::GetSize() const
{
    // Worked cases with a collection size of (20, 20): own (0, 0) gives (20, 20), own (50, 0)
    // gives (50, 20) and own (0, 30) stays (0, 30). An item outside any collection returns its own
    // size unchanged.
    CSize size = m_szItem;
    if (m_pItems != nullptr) {
        if (size.cx == 0 && size.cy == 0)
            return m_pItems->GetItemSize();
        if (size.cy == 0)
            size.cy = m_pItems->GetItemSize().cy;
    }
    return size;
}

void CTKPControlGalleryItem::Draw(CDC* dc, CTKPControlGallery* gallery, CRect rect, BOOL enabled, BOOL selected,
                                  BOOL pressed, BOOL checked)
{
    CTKPPaintManager* paintManager = gallery != nullptr ? gallery->GetPaintManager() : nullptr;
    // Only selected or checked cells get a background; others leave what was painted beneath them.
    if (paintManager != nullptr && (selected || checked))
        paintManager->DrawRectangle(dc, rect, selected ? 1 : 0, pressed, enabled, checked, FALSE,
                                    CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
    // Without a gallery there is no paint manager, so the text falls back to the system menu-text
    // colour and the DC's current font.
    const COLORREF colour = paintManager != nullptr
                                ? paintManager->GetRectangleTextColor(selected ? 1 : 0, pressed, enabled, checked, FALSE,
                                                                      CTKPPaintManager::barTypePopup,
                                                                      CTKPPaintManager::barPopup)
                                : ::GetSysColor(COLOR_MENUTEXT);
    CFont* font = paintManager != nullptr ? paintManager->GetControlFont(nullptr, FALSE) : nullptr;
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_strCaption, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
    if (old != nullptr)
        dc->SelectObject(old);
}
