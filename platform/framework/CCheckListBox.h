// An owner-drawn list box with a check box before each item. The check state (0 clear, 1 checked,
// 2 indeterminate) and the per-item enable flag live in the item data, so the item data belongs
// to this class. Clicking the box or pressing space toggles it and tells the parent with
// CLBN_CHKCHANGE through WM_COMMAND. Create it with LBS_OWNERDRAWFIXED | LBS_HASSTRINGS.
#pragma once

#include "CListBox.h"

#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE; the automatic styles toggle on input.
    void SetCheckStyle(UINT nStyle) { m_nStyle = nStyle; }
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;
    // The check box's rectangle inside an item's rectangle.
    CRect CheckRect(const CRect& rcItem) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void SetState(int nIndex, DWORD_PTR dwState);
    DWORD_PTR GetState(int nIndex) const;
    // Moves the item to its next state as the check style says and tells the parent.
    void Toggle(int nIndex);

    UINT m_nStyle = BS_AUTOCHECKBOX;
};
