#pragma once
#include "CTKPTaskPanelItem.h"

class CTKPTaskPanelGroupItem;
class CTKPTaskPanelGroupItems;

// CTKPTaskPanelGroup: a collapsible group of the task panel: a caption and a list of items. It
// measures and places its items, owns the current and target rectangles of its animation, and
// scrolls its items inside the open group when the panel shows one group at a time.
// User-interface thread of the panel only.
class CTKPTaskPanelGroup : public CTKPTaskPanelItem {
    DECLARE_DYNCREATE(CTKPTaskPanelGroup)
public:
    CTKPTaskPanelGroup();
    ~CTKPTaskPanelGroup() override;

    BOOL IsAcceptFocus() const override;
    void ExchangeProperties(CTKPPropExchange* px) override;
    void OnRemoved() override;
    CRect GetHitTestRect() const override { return GetCaptionRect(); }
    // Draws the group's own picture (an image list of one image) at the point less the offset.
    virtual void OnDrawImage(CDC* dc, CPoint point);

    // ---- items ----
    CTKPTaskPanelGroupItem* AddLinkItem(UINT id, int iconIndex = -1);
    CTKPTaskPanelGroupItem* AddTextItem(LPCWSTR text);
    CTKPTaskPanelGroupItem* AddControlItem(HWND hwnd);
    CTKPTaskPanelGroupItems* GetItems() const { return m_pItems_; }
    int GetItemCount() const;
    CTKPTaskPanelGroupItem* GetAt(int index) const;
    void SetSelectedItem(CTKPTaskPanelGroupItem* item);
    BOOL IsChildItemDragOver() const;

    // ---- expansion ----
    void SetExpanded(BOOL expanded);
    BOOL IsExpanded() const;
    BOOL IsExpanding() const { return m_bExpanding; }
    void SetExpanding(BOOL expanding) { m_bExpanding = expanding; }
    BOOL IsExpandable() const;
    void SetExpandable(BOOL expandable) { m_bExpandable = expandable; }
    BOOL GetExpandedFlag() const { return m_bExpanded; }
    void SetExpandedFlag(BOOL expanded) { m_bExpanded = expanded; }
    void SetSpecialGroup(BOOL special = TRUE);
    BOOL IsSpecialGroup() const { return m_bSpecial; }
    BOOL IsCaptionVisible() const { return m_bCaptionVisible; }
    void ShowCaption(BOOL show);

    // ---- geometry ----
    CRect GetCaptionRect() const;
    CRect GetTargetCaptionRect() const;
    CRect GetClientRect() const; // current rectangle below the caption
    CRect GetTargetClientRect() const;
    CRect GetItemsRect() const { return GetClientRect(); }
    CRect GetCurrentRect() const { return m_rcGroupCurrent; }
    CRect GetTargetRect() const { return m_rcGroupTarget; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetClientHeight() const { return m_nExpandedClientHeight; }
    void SetMinimumClientHeight(int height) { m_nMinClientHeight = height; }
    CRect GetOuterMargins() const { return m_rcMarginsOuter; }
    void SetOuterMargins(const RECT& margins) { m_rcMarginsOuter = margins; }
    CRect GetInnerMargins() const { return m_rcMarginsInner; }
    void SetInnerMargins(const RECT& margins) { m_rcMarginsInner = margins; }
    CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcon = size; }
    int GetItemLayout() const;
    void SetItemLayout(int layout) { m_nItemLayout = layout; }
    void SetImageList(HIMAGELIST list, CPoint offset)
    {
        m_hImageList = list;
        m_ptImageOffset = offset;
    }

    // Measures the client height within rect (the panel's client less its side margins).
    int CalcClientHeight(CDC* dc, const CRect& rect);
    // Places the target rectangle at (left, y, right); returns the target bottom.
    int OnCalcClientHeight(int left, int y, int right, BOOL animate);
    // One animation step: each edge moves by its distance / step (at least 1); step <= 0 snaps.
    // Answers TRUE when the group moved.
    BOOL OnAnimate(int step);
    // Places hosted windows (shown, hidden or replaced by their preview).
    void PlaceHostedWindows();

    // ---- item scrolling inside an open group ----
    int GetOffsetItem() const { return m_nScrollOffset; }
    void SetOffsetItem(int index, BOOL updateScrollButtons = TRUE);
    int GetItemsInRow() const { return m_nItemsInRow; }
    void Scroll(int rows);
    BOOL IsScrollButtonEnabled(BOOL up) const;
    void EnsureVisibleItem(CTKPTaskPanelGroupItem* item);
    // Vertical distance the items are scrolled by (top of the first shown item).
    int GetItemScrollY() const;
    CTKPTaskPanelGroupItem* HitTest(CPoint point, CRect* itemRect = nullptr) const;

    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

protected:
    long GetAccessibleState() const override;

private:
    int LayoutImagesOnly(const CRect& content);
    int LayoutColumns(CDC* dc, const CRect& content);
    int LayoutRows(CDC* dc, const CRect& content);
    int CalcLeftOverHeight() const;
    void GrowAutoHeightItems(int extra);
    void ClampOffsetToFill();

    CRect m_rcMarginsOuter;
    CRect m_rcMarginsInner;
    CRect m_rcGroupCurrent;
    CRect m_rcGroupTarget;
    int m_nCaptionHeight = 0;
    BOOL m_bSpecial = FALSE;
    BOOL m_bExpandable = TRUE;
    BOOL m_bExpanded = TRUE;
    BOOL m_bExpanding = FALSE;
    int m_nExpandedClientHeight = 0;
    int m_nMinClientHeight = 0;
    BOOL m_bCaptionVisible = TRUE;
    HIMAGELIST m_hImageList = nullptr;
    CPoint m_ptImageOffset;
    int m_nScrollOffset = 0;
    int m_nItemsInRow = 1;
    CSize m_szIcon;
    CTKPTaskPanelGroupItems* m_pItems_ = nullptr;
    int m_nItemLayout = tkpItemLayoutDefault;
};
