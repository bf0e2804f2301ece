#pragma once
// CTKPControlComboBoxPopupBar: the base of every combo-box drop-down. The combo box reads and
// moves its selection only through the operations below, so a drop-down may hold a list box or a
// gallery; this base holds neither and answers -1 (no list). User-interface thread only.
#include "CTKPPopupBar.h"

class CTKPControlComboBox;

class CTKPControlComboBoxPopupBar : public CTKPPopupBar {
    DECLARE_DYNCREATE(CTKPControlComboBoxPopupBar)
public:
    CTKPControlComboBoxPopupBar();

    virtual int GetCurSel() const { return -1; }
    virtual int FindString(int start, const CString& text) const { (void)start; (void)text; return -1; }
    virtual int FindStringExact(int start, const CString& text) const { (void)start; (void)text; return -1; }
    virtual void SetTopIndex(int index) { (void)index; }
    virtual void SetCurSel(int index) { (void)index; }
    virtual CString GetItemText(int index) const { (void)index; return CString(); }
    // A key for the list while the combo has the focus; TRUE when the list took it.
    virtual BOOL ProcessListKey(UINT key) { (void)key; return FALSE; }
    virtual int GetItemCount() const { return 0; }

    CTKPControlComboBox* GetComboBox() const;
};
