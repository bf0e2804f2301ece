// An owner-drawn list box with a check box before each item. The check state (0 clear, 1 checked,
// 2 indeterminate) and the per-item enable flag live in a block the item data points to once an
// item has a state of its own; GetItemData/SetItemData still give the caller's own value. Clicking the box or pressing space toggles it and tells the parent with
// CLBN_CHKCHANGE through WM_COMMAND. Create it with LBS_OWNERDRAWFIXED | LBS_HASSTRINGS.
#pragma once

#include "CListBox.h"

#include <set>

#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;
    ~CCheckListBox() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE; the automatic styles toggle on input.
    void SetCheckStyle(UINT nStyle) { m_nStyle = nStyle; }
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;
    // The check box's rectangle inside an item's rectangle.
    // Virtual so a derived list can size the box after its visual style.
    virtual CRect CheckRect(const CRect& rcItem) const;

    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    struct ItemState
    {
        DWORD_PTR dwState;
        DWORD_PTR dwUserData;
    };
    // The block of an item, or null while the item has none.
    ItemState* FindState(int nIndex) const;
    void SetState(int nIndex, DWORD_PTR dwState);
    DWORD_PTR GetState(int nIndex) const;
    // Moves the item to its next state as the check style says and tells the parent.
    void Toggle(int nIndex);

    UINT m_nStyle = BS_AUTOCHECKBOX;
    std::set<ItemState*> m_states;
};
