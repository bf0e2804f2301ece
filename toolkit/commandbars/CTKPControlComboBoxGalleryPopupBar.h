#pragma once
// CTKPControlComboBoxGalleryPopupBar: a combo-box drop-down that shows a gallery (its first
// control) instead of a list box. The combo box reads and moves its selection through the gallery:
// the selected item, captions found by prefix or whole (ignoring case), scrolling to an item.
// Opening selects the gallery and re-syncs it with the combo's text; releasing the mouse over an
// item or Enter picks it for the combo. User-interface thread only.
#include "CTKPControlComboBoxPopupBar.h"

class CTKPControlGallery;

class CTKPControlComboBoxGalleryPopupBar : public CTKPControlComboBoxPopupBar {
    DECLARE_DYNCREATE(CTKPControlComboBoxGalleryPopupBar)
public:
    CTKPControlComboBoxGalleryPopupBar() = default;

    CTKPControlGallery* GetGallery() const;

    int GetCurSel() const override;
    int FindString(int start, const CString& text) const override;
    int FindStringExact(int start, const CString& text) const override;
    void SetTopIndex(int index) override;
    void SetCurSel(int index) override;
    CString GetItemText(int index) const override;
    BOOL ProcessListKey(UINT key) override;
    int GetItemCount() const override;

    BOOL Popup(CTKPControlPopup* control, BOOL selectFirst = FALSE) override;
    BOOL SetTrackingMode(int mode, BOOL selectFirst = TRUE, BOOL keyboard = FALSE) override;
    int HandleKeyDown(UINT key, LPARAM flags) override;
};
