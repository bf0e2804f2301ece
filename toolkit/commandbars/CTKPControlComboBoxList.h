#pragma once
// CTKPControlComboBoxList: the drop-down of a combo box that shows its entries in a Windows list
// box. The list box is made with the drop-down (a hidden pop-up window, client edge, tool window)
// and keeps the entries for the control's whole life; opening places it under the combo box,
// topmost and without activation, at most the drop-down item count rows high (one row when
// empty); moving over an entry selects it and releasing the button picks it.
// User-interface thread only.
#include "CTKPControlComboBoxPopupBar.h"
#include "CListBox.h"

class CTKPControlComboBoxList : public CTKPControlComboBoxPopupBar {
    DECLARE_DYNCREATE(CTKPControlComboBoxList)
public:
    // Entries read from a saved state beyond this count are ignored.
    static constexpr int kMaxSavedItems = 4096;
    static constexpr UINT kMsgPopupOpening = 0x285B;

    CTKPControlComboBoxList();
    ~CTKPControlComboBoxList() override;

    CListBox& GetListBox() { return m_list; }
    void SetOwnerCombo(CTKPControlComboBox* combo) { m_pOwnerCombo = combo; }
    HWND GetListWindow() const { return m_list.GetSafeHwnd(); }
    void SetListWidth(int width) { m_nListWidth = width; }
    BOOL IsOpen() const { return m_bOpen; }
    // Height and width the list opens with for the control.
    CSize CalcDropDownSize(CTKPControlComboBox* combo);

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
    BOOL IsVisible() const override { return m_bOpen; }
    void ExchangeProperties(CTKPPropExchange* px) override;
    void Copy(CTKPCommandBar* source, BOOL recursive = FALSE) override;

private:
    // The list box window with the drop-down's mouse rules.
    class CListWindow : public CListBox {
    public:
        CTKPControlComboBoxList* m_pOwner = nullptr;

    protected:
        // The two-pixel edge: an outer frame in the look's colour, an inner one in the window colour.
        void DrawFrame();
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };
    void CreateListWindow();
    void OnListMouseMove(CPoint point);
    void OnListButtonUp();

    CListWindow m_list;
    // The combo box the list belongs to while it is open or in use from the keyboard.
    CTKPControlComboBox* m_pOwnerCombo = nullptr;
    int m_nListWidth = 0;
    BOOL m_bOpen = FALSE;
};
