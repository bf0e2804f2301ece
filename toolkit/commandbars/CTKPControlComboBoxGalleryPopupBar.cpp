/*
 * Adapts a gallery, held as the bar's first control, to the list operations a combo box uses. Each
 * query finds the gallery through GetGallery and answers -1, 0 or an empty caption when control 0
 * is missing or is not a gallery. Keys arrive through HandleKeyDown: Escape goes to a focused
 * combo or closes the bar, Tab is swallowed, Enter picks the selected item, and every other key
 * goes to ProcessListKey. Opening selects control 0 and tells the combo it opened; switching
 * tracking off from a tracking state tells it it closed.
 */
#include "CTKPControlComboBoxGalleryPopupBar.h"
#include "CTKPControlComboBox.h"
#include "CTKPControlGallery.h"
#include "CTKPControlGalleryItem.h"

IMPLEMENT_SERIAL(CTKPControlComboBoxGalleryPopupBar, CTKPControlComboBoxPopupBar, VERSIONABLE_SCHEMA | 0x15)

CTKPControlGallery* CTKPControlComboBoxGalleryPopupBar::GetGallery() const
{
    // Only control 0 is checked, so a gallery anywhere else on the bar is not found.
    CTKPControl* first = GetControlAt(0);
    return first != nullptr && first->IsKindOf(RUNTIME_CLASS(CTKPControlGallery)) ? static_cast<CTKPControlGallery*>(first)
                                                                                   : nullptr;
}

int CTKPControlComboBoxGalleryPopupBar::GetItemCount() const
{
    CTKPControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->GetItemCount() : 0;
}

int CTKPControlComboBoxGalleryPopupBar::GetCurSel() const
{
    CTKPControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->GetSelectedItem() : -1;
}

int CTKPControlComboBoxGalleryPopupBar::FindString(int start, const CString& text) const
{
    CTKPControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->FindItem(start, text, FALSE) : -1;
}

int CTKPControlComboBoxGalleryPopupBar::FindStringExact(int start, const CString& text) const
{
    CTKPControlGallery* gallery = GetGallery();
    return gallery != nullptr ? gallery->FindItem(start, text, TRUE) : -1;
}

void CTKPControlComboBoxGalleryPopupBar::SetTopIndex(int index)
{
    CTKPControlGallery* gallery = GetGallery();
    // The index must lie inside the gallery's position table; any other index leaves the scroll
    // position as it is.
    if (gallery == nullptr || index < 0 || index >= static_cast<int>(gallery->GetPositions().size()))
        return;
    // The scroll offset is the item's top measured from the top of the items area: an item at top
    // 140 in an area starting at 20 scrolls to 120.
    gallery->SetScrollPos(gallery->GetPositions()[static_cast<size_t>(index)].rcItem.top - gallery->GetItemsRect().top);
}

void CTKPControlComboBoxGalleryPopupBar::SetCurSel(int index)
{
    if (CTKPControlGallery* gallery = GetGallery())
        gallery->SetSelectedItem(index);
}

CString CTKPControlComboBoxGalleryPopupBar::GetItemText(int index) const
{
    CTKPControlGallery* gallery = GetGallery();
    CTKPControlGalleryItem* item = gallery != nullptr ? gallery->GetItem(index) : nullptr;
    return item != nullptr ? item->GetCaption() : CString();
}

BOOL CTKPControlComboBoxGalleryPopupBar::ProcessListKey(UINT key)
{
    CTKPControlComboBox* combo = GetComboBox();
    CTKPControlGallery* gallery = GetGallery();
    if (combo == nullptr || gallery == nullptr)
        return FALSE;
    // The high bit of GetKeyState is set while Alt is held down at this moment.
    const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    const bool listKey = key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
    // With the drop-down-list style the list takes only Page Up, Page Down, Up and Down without
    // Alt. Otherwise it refuses Alt+Up, Alt+Down and plain F4 and takes every other key. A refused
    // key returns FALSE, so the caller handles it.
    if (combo->GetDropDownListStyle() ? (alt || !listKey)
                                      : ((alt && (key == VK_UP || key == VK_DOWN)) || (key == VK_F4 && !alt)))
        return FALSE;
    const int before = gallery->GetSelectedItem();
    // With nothing selected, Down or Page Down selects item 0, or keeps -1 in an empty gallery,
    // instead of letting the gallery move from -1.
    if (before < 0 && (key == VK_DOWN || key == VK_NEXT))
        gallery->SetSelectedItem(gallery->GetItemCount() > 0 ? 0 : -1);
    else
        gallery->OnHookKeyDown(key, 0);
    // Only a real change notifies the combo and selects the whole text of its field; a key that
    // leaves the selection where it was changes nothing more.
    if (gallery->GetSelectedItem() != before) {
        combo->OnSelChanged();
        if (CTKPEdit* field = combo->GetEditCtrl()) {
            if (field->GetSafeHwnd() != nullptr)
                field->SetSel(0, -1);
        }
    }
    // The key counts as taken even when the selection did not move.
    return TRUE;
}

BOOL CTKPControlComboBoxGalleryPopupBar::Popup(CTKPControlPopup* control, BOOL selectFirst)
{
    // The base class does the opening; if it fails, nothing is selected and the combo is not
    // notified.
    if (!CTKPControlComboBoxPopupBar::Popup(control, selectFirst))
        return FALSE;
    CTKPControlComboBox* combo = GetComboBox();
    if (GetGallery() != nullptr)
        SetSelected(0, tkpSelectedMouse);
    if (combo != nullptr)
        combo->OnDropDownOpened();
    return TRUE;
}

BOOL CTKPControlComboBoxGalleryPopupBar::SetTrackingMode(int mode, BOOL selectFirst, BOOL keyboard)
{
    // The combo and the previous tracking state are read before the base call. The closing notice
    // is therefore sent only for a bar that was tracking when it was asked to stop.
    CTKPControlComboBox* combo = mode == kTrackingOff ? GetComboBox() : nullptr;
    const BOOL wasTracking = GetTrackingMode() != kTrackingOff;
    if (!CTKPControlComboBoxPopupBar::SetTrackingMode(mode, selectFirst, keyboard))
        return FALSE;
    if (combo != nullptr && wasTracking)
        combo->OnDropDownClosed();
    return TRUE;
}

int CTKPControlComboBoxGalleryPopupBar::HandleKeyDown(UINT key, LPARAM flags)
{
    CTKPControlComboBox* combo = GetComboBox();
    CTKPControlGallery* gallery = GetGallery();
    // Without an owning combo, every key gets the base bar's handling.
    if (combo == nullptr)
        return CTKPControlComboBoxPopupBar::HandleKeyDown(key, flags);
    switch (key) {
    case VK_ESCAPE:
        // A focused combo handles Escape itself; otherwise Escape only closes the drop-down.
        if (combo->IsFocused())
        {
            combo->OnHookKeyDown(key, flags);
            return kKeyHandled;
        }
        SetTrackingMode(kTrackingOff);
        return kKeyHandled;
    case VK_TAB:
        return kKeyHandled;
    case VK_RETURN:
        // Enter picks only when the gallery is the bar's selected control and has an item
        // selected; in every other case the key is consumed without effect.
        if (gallery != nullptr && GetSelectedControl() == gallery && gallery->GetSelectedItem() >= 0)
            combo->PickFromList(gallery->GetSelectedItem());
        return kKeyHandled;
    default:
        // The answer of ProcessListKey is ignored, so every other key is reported as handled.
        ProcessListKey(key);
        return kKeyHandled;
    }
}
