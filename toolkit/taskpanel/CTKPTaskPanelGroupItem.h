#pragma once
#include "CTKPTaskPanelItem.h"

// CTKPTaskPanelGroupItem: an item inside a group: a link (type 1), a plain text (type 2) or a
// hosted child window (type 3). Its rectangle is relative to the group's client origin.
// User-interface thread of the panel only.
class CTKPTaskPanelGroupItem : public CTKPTaskPanelItem {
    DECLARE_DYNCREATE(CTKPTaskPanelGroupItem)
public:
    CTKPTaskPanelGroupItem();
    ~CTKPTaskPanelGroupItem() override;

    CTKPTaskPanelGroup* GetParentGroup() const override;
    CRect GetHitTestRect() const override;
    void ExchangeProperties(CTKPPropExchange* px) override;
    void OnRemoved() override;
    // Places the item in rect (the cell in layout 1, else the content width at the current y).
    virtual CRect OnReposition(CDC* dc, CRect rect);
    virtual void OnDrawItem(CDC* dc, CRect rect);
    virtual CString GetDragText() const { return m_strDragText; }

    void SetBold(BOOL bold);
    BOOL IsBold() const { return m_bBold; }
    BOOL IsItemSelected() const;
    void SetItemSelected(BOOL selected);
    void SetSelectedFlag(BOOL selected) { m_bSelected = selected; }
    // Applies a selection that was read before the item was inserted.
    void ApplyPendingSelection();
    void SetControlHandle(HWND hwnd);
    HWND GetControlHandle() const { return m_hWnd; }
    CRect GetMargins() const { return m_rcMargins; }
    void SetMargins(const RECT& margins) { m_rcMargins = margins; }
    CSize GetSize() const { return m_szItem; }
    void SetSize(CSize size) { m_szItem = size; }
    void SetDragText(LPCWSTR text) { m_strDragText = text; }
    BOOL IsAutoHeight() const { return m_bAutoHeight; }
    void SetAutoHeight(BOOL autoHeight) { m_bAutoHeight = autoHeight; }
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF colour) { m_clrText = colour; }
    CRect GetItemRect() const { return m_rcItem; }
    void SetItemRect(const CRect& rect) { m_rcItem = rect; }
    COLORREF GetBackColor() const;

    // Hosted window placement for the current state of the group (shown, hidden or previewed).
    void PlaceHostedWindow();
    void DrawPreview(CDC* dc, const CRect& rect);
    BOOL HasPreview() const { return m_hPreview != nullptr; }

    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT accSelect(long flags, VARIANT child) override;

protected:
    long GetAccessibleState() const override;

private:
    CRect GetHostedWindowRect() const;
    void CapturePreview(const CRect& rect);
    void FreePreview();

    CRect m_rcMargins;
    CRect m_rcItem;
    BOOL m_bBold = FALSE;
    BOOL m_bSelected = FALSE;
    BOOL m_bSelectionPending = FALSE;
    HWND m_hWnd = nullptr;
    CSize m_szItem;
    HBITMAP m_hPreview = nullptr;
    CSize m_szPreview;
    CString m_strDragText;
    BOOL m_bAutoHeight = FALSE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
};
