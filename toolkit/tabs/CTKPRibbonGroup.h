#pragma once
// CTKPRibbonGroup: one group of a ribbon tab: a captioned block of controls in the groups area.
// The ribbon lays groups out side by side (CTKPRibbonGroups) and only relies on the operations
// below; an application derives its own group and supplies the width calculation, the reduce
// levels and the drawing. The group holds its layout items (one per control) in group-relative
// coordinates and places them into bar coordinates on each layout pass (RepositionControls), so a
// repeated pass never accumulates offsets. Reference counted: the collection holds one reference.
// User-interface thread only.
#include "Framework.h"
#include <vector>

class CTKPCommandBar;
class CTKPControl;
class CTKPRibbonBar;
class CTKPRibbonGroups;
class CTKPRibbonTab;

class CTKPRibbonGroup : public CCmdTarget {
    DECLARE_DYNCREATE(CTKPRibbonGroup)
public:
    // One control's place: its rectangle relative to the group's top-left corner (as the group's
    // width calculation measured it), the rectangle it got in bar coordinates, the group client
    // rectangle it belongs to, and whether the group hid it.
    struct LayoutItem {
        CTKPControl* control = nullptr;
        CRect rect = CRect(0, 0, 0, 0);
        CRect placed = CRect(0, 0, 0, 0);
        CRect client = CRect(0, 0, 0, 0);
        BOOL hidden = FALSE;
    };

    CTKPRibbonGroup();
    ~CTKPRibbonGroup() override;

    // ---- operations the ribbon calls ----
    virtual void SetRect(CRect rect) { m_rcGroup = rect; }
    virtual void Copy(CTKPRibbonGroup* source);
    virtual void Draw(CDC* dc, CRect clip);
    virtual void OnAdded() {}
    virtual void OnRemoved() {}
    virtual void OnBeforeSize() {}
    virtual void OnAfterSize() {}
    // The group's width at its current reduce level.
    virtual int CalcWidth(CDC* dc);
    // Narrows the group by one step of the level; TRUE when it got narrower.
    virtual BOOL Reduce(int level);

    // Moves the layout items into the bar at (x, y): each visible item by (x + 2, y + 2), with the
    // group client rectangle (x, y, x + width, y + H - c); columns are centred when asked; the
    // group rectangle becomes (x, y, x + width + 5, y + H). H is the groups height - 7 and c the
    // group-caption height (taken from the ribbon and its paint manager).
    void RepositionControls(int width, int x, int y);
    void PlaceItems(int width, int x, int y, int groupsHeight, int captionHeight);

    // Where the keyboard tip of a group control goes: on the caption band a tip centred 6 pixels
    // above the groups area's bottom; a large button (style 4, taller than half the client) or a
    // gallery (type 10) centred on it or at its right edge; other controls 11 pixels in, at the
    // top, middle or bottom of the group client by the third their centre falls in.
    struct TipPlace {
        CPoint anchor;
        int align;
    };
    static TipPlace PlaceControlTip(CRect control, CRect group, CRect client, CRect groupsArea, int captionHeight,
                                    int style, int type);

    CTKPRibbonTab* GetParentTab() const;
    BOOL IsHighlighted() const;
    BOOL IsVisible() const;

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCWSTR caption) { m_strCaption = caption; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }
    CTKPRibbonGroups* GetGroups() const { return m_pGroups; }
    void SetGroups(CTKPRibbonGroups* groups) { m_pGroups = groups; }
    CRect GetRect() const { return m_rcGroup; }
    CTKPCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CTKPCommandBar* parent) { m_pParent = parent; }
    CTKPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    void SetRibbonBar(CTKPRibbonBar* ribbon) { m_pRibbonBar = ribbon; }
    int GetID() const { return m_nId; }
    void SetID(int id) { m_nId = id; }
    CTKPControl* GetOptionButton() const { return m_pOptionButton; }
    CTKPControl* GetControlGroupPopup() const { return m_pControlGroupPopup; }
    void SetControlGroupPopup(CTKPControl* popup) { m_pControlGroupPopup = popup; }
    BOOL IsReduced() const { return m_bReduced; }
    void SetReduced(BOOL reduced) { m_bReduced = reduced; }
    BOOL IsOptionButtonVisible() const { return m_bShowOptionButton; }
    void ShowOptionButton(BOOL show) { m_bShowOptionButton = show; }
    BOOL GetVisibleFlag() const { return m_bVisible; }
    void SetVisible(BOOL visible) { m_bVisible = visible; }
    void SetControlsCentering(BOOL centre) { m_bControlsCentering = centre; }
    void SetNoCentering(BOOL noCentring) { m_bNoCentering = noCentring; }
    // A group that joins its controls shows each run of them (up to a group start or a new row)
    // as one strip of segments.
    BOOL IsControlsGrouping() const { return m_bControlsGrouping; }
    void SetControlsGrouping(BOOL joined) { m_bControlsGrouping = joined; }
    std::vector<LayoutItem>& GetLayoutItems() { return m_items; }
    const std::vector<LayoutItem>& GetLayoutItems() const { return m_items; }

    // Space kept between the group's edge and its items, and the part of the groups height that
    // is not the group's own.
    static constexpr int kItemInset = 2;
    static constexpr int kGroupsHeightReserve = 7;
    static constexpr int kRectExtraWidth = 5;
    static constexpr int kColumnReserve = 3;

protected:
    void CentreColumns(int height);

    CString m_strCaption;
    int m_nIndex = 0;
    CTKPRibbonGroups* m_pGroups = nullptr;
    CRect m_rcGroup = CRect(0, 0, 0, 0);
    CTKPCommandBar* m_pParent = nullptr;
    CTKPRibbonBar* m_pRibbonBar = nullptr;
    int m_nId = 0;
    CTKPControl* m_pOptionButton = nullptr;
    CTKPControl* m_pControlGroupPopup = nullptr;
    BOOL m_bReduced = FALSE;
    BOOL m_bShowOptionButton = FALSE;
    BOOL m_bVisible = TRUE;
    BOOL m_bControlsCentering = FALSE;
    BOOL m_bNoCentering = FALSE;
    BOOL m_bControlsGrouping = FALSE;
    std::vector<LayoutItem> m_items;
};
