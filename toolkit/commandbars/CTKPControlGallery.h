#pragma once
// CTKPControlGallery: a scrollable grid of items (pictures, swatches, texts) inside a command bar,
// with optional group labels and a vertical scroll bar (or, when the gallery has a popup bar, a
// column of up, down and more buttons), keyboard and mouse selection; choosing an item executes
// the control (control type 10). The items come from a CTKPControlGalleryItems collection: the
// control's own when set, else the one its action holds. A gallery whose effective button style
// is not 0 shows as an ordinary popup button. Item positions are laid out once per rectangle,
// item list or action and shared by drawing, hit testing and keyboard moves.
// User-interface thread only.
#include <vector>
#include "CTKPControlPopup.h"
#include "CTKPScrollBase.h"

class CTKPControlGalleryItem;
class CTKPControlGalleryItems;
class CTKPControlGalleryPaintManager;

class CTKPControlGallery : public CTKPControlPopup, public CTKPScrollBase {
    DECLARE_DYNCREATE(CTKPControlGallery)
public:
    struct GALLERYITEM_POSITION {
        RECT rcItem;                      // unscrolled, in the bar's client coordinates
        CTKPControlGalleryItem* pItem;
        BOOL bBeginRow;
    };
    // Parts of the scroll column.
    enum { kPartNone = 0, kPartUp = 60, kPartDown = 61, kPartPageUp = 62, kPartPageDown = 63, kPartThumb = 64,
           kPartMore = 65 };
    // Scroll commands.
    enum { kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3, kScrollThumb = 5,
           kScrollTop = 6, kScrollBottom = 7 };
    static constexpr int kDefaultWidth = 120;
    static constexpr int kDefaultHeight = 60;
    static constexpr int kLabelHeight = 20;

    CTKPControlGallery();
    ~CTKPControlGallery() override;

    // The control's own items (one reference held); none: the action's.
    void SetItems(CTKPControlGalleryItems* items);
    CTKPControlGalleryItems* GetItems() const;
    int GetItemCount() const;
    CTKPControlGalleryItem* GetItem(int index) const;

    void ShowLabels(BOOL show) { m_bShowLabels = show; RepositionItems(); }
    void ShowScrollBar(BOOL show) { m_bShowScrollBar = show; RepositionItems(); }
    void ShowBorders(BOOL show) { m_bShowBorders = show; RepositionItems(); }
    BOOL IsShowBorders() const { return m_bShowBorders; }
    void SetMargins(CRect margins) { m_rcMargin = margins; RepositionItems(); }
    void SetCheckedItem(int id) { m_nCheckedId = id; RedrawParent(FALSE); }
    int GetCheckedItem() const { return m_nCheckedId; }

    int GetSelectedItem() const { return m_nSelectedItem; }
    void SetSelectedItem(int index);
    void EnsureVisible(int index);
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int position);
    int GetTotalHeight() const { return m_nTotalHeight; }
    // The item under the point (bar client coordinates); -1 for none or a label.
    int HitTestItem(CPoint point) const;
    // The item's visible rectangle; empty for an index out of range.
    CRect GetItemRect(int index) const;
    // The first caption from start + 1 (wrapping once) that begins with the text ignoring case, or
    // equals it with `exact`; -1 when none does.
    int FindItem(int start, const CString& text, BOOL exact) const;
    CRect GetItemsRect() const;
    BOOL IsScrollPartEnabled(int part) const;
    BOOL HasControlsBelow() const;
    int GetHotScrollPart() const { return m_nHotScrollPart; }
    const std::vector<GALLERYITEM_POSITION>& GetPositions() const { return m_positions; }
    BOOL IsShownAsButton() const;
    // Inline, the item under the point gives the tip (tool id = item id + 1); else the control's.
    int GetToolTipAt(CPoint point, CRect& rect, CString& text) const override;
    // Lays the items out again (after the items changed).
    void RepositionItems();

    // Control overrides.
    CSize GetSize(CDC* dc) override;
    void SetRect(CRect rect) override;
    void SetAction(CTKPControlAction* action) override;
    void Draw(CDC* dc) override;
    void SetSelected(int selected) override;
    BOOL IsFocused() const override;
    int OnHookKeyDown(UINT key, LPARAM flags) override;
    BOOL OnHookMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    // Inside a combo box's gallery drop-down the chosen item is picked for the combo box.
    void OnExecute() override;
    void AdjustExcludeRect(CRect& rect, BOOL vertical) override;
    void ExchangeProperties(CTKPPropExchange* px) override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;

    // Scroll base.
    CRect GetScrollBarRect() override;
    void GetScrollInfo(SCROLLINFO* info) override;
    void DoScroll(int code, int position) override;
    void RedrawScrollBar() override;
    CTKPPaintManager* GetScrollBarPaintManager() const override;

    // Accessibility: the gallery is a list, its items (children 1..count) list items.
    CString GetItemAccessibleName(int index) const;
    long GetItemAccessibleState(int index) const;

protected:
    HRESULT get_accChildCount(long* count) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long left, long top, VARIANT* child) override;
    HRESULT accSelect(long flags, VARIANT child) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    // The item index of a child id, or -1 for the gallery itself (or a bad id: *valid is false).
    int ItemOfChild(const VARIANT& child, bool* valid) const;

    CTKPControlGalleryPaintManager* GetGalleryPaintManager() const;
    int GetScrollColumnWidth() const;
    int GetItemHeight() const;
    int GetVisibleHeight() const { return GetItemsRect().Height(); }
    BOOL IsLabelAt(int index) const;
    CRect PositionRect(int index) const;
    // The next selectable item from `from` in `direction`; wrapped tells whether the search passed
    // an end of the list.
    int FindNextSelectable(int from, int direction, bool* wrapped = nullptr) const;
    int FindInRow(int index, int direction) const;
    int FindInOtherRow(int index, int direction) const;
    int FindPageAway(int index, int direction) const;
    void UpdateScrollBar();
    void RedrawItem(int index);
    void DrawItems(CDC* dc);
    void DrawScrollColumn(CDC* dc);

    BOOL m_bShowLabels = TRUE;
    BOOL m_bShowScrollBar = TRUE;
    BOOL m_bShowBorders = FALSE;
    CRect m_rcMargin;
    int m_nSelectedItem = -1;
    int m_nHotScrollPart = kPartNone;
    BOOL m_bPressed = FALSE;
    BOOL m_bKeyboardSelected = FALSE;
    BOOL m_bHideSelection = FALSE;
    int m_nScrollPos = 0;
    int m_nTotalHeight = 0;
    int m_nCheckedId = 0;
    std::vector<GALLERYITEM_POSITION> m_positions;
    CTKPControlGalleryItems* m_pItems = nullptr;
};
