#pragma once
// CTKPRibbonScrollableBar: the groups area of a bar that shows ribbon groups (the ribbon bar and
// the popup of a minimised ribbon's tab): its rectangle, the groups' scroll offset and the two
// scroll buttons at its edges. The owning bar creates the buttons into its own controls through
// CreateScrollButtons and holds them by reference. User-interface thread only.
#include "Framework.h"
#include "CTKPControlButton.h"

class CTKPCommandBar;

class CTKPRibbonScrollableBar {
public:
    // A scroll button of the groups area: direction 1 scrolls left, 0 right. Holding it repeats
    // the step, first after four fifths of the double-click time, then every tenth of it.
    class CControlGroupsScroll : public CTKPControlButton {
    public:
        CControlGroupsScroll(CTKPRibbonScrollableBar* scrollable, BOOL scrollLeft);
        BOOL IsScrollLeft() const { return m_bScrollLeft; }
        void Draw(CDC* dc) override;
        void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
        void OnExecute() override {}

        static constexpr DWORD kFlags = 18;
        static constexpr UINT_PTR kRepeatTimerId = 17821;
    private:
        void RepeatWhileHeld();
        CTKPRibbonScrollableBar* m_pScrollable;
        BOOL m_bScrollLeft;
    };

    CTKPRibbonScrollableBar();
    virtual ~CTKPRibbonScrollableBar();
    CTKPRibbonScrollableBar(const CTKPRibbonScrollableBar&) = delete;
    CTKPRibbonScrollableBar& operator=(const CTKPRibbonScrollableBar&) = delete;

    // One scroll step (40 pixels) to the left (TRUE) or right; re-lays out when it moved.
    virtual void OnGroupsScroll(BOOL scrollLeft);
    virtual CRect GetGroupsRect() const { return m_rcGroups; }

    void SetGroupsRect(CRect rect) { m_rcGroups = rect; }
    void ShowScrollButtons(BOOL left, BOOL right);
    int GetRequestedScrollOffset() const { return m_nScrollOffset; }
    void SetScrollOffset(int offset) { m_nScrollOffset = offset; }
    CControlGroupsScroll* GetScrollButton(BOOL left) const { return left ? m_pLeft : m_pRight; }
    CTKPCommandBar* GetScrollableParent() const { return m_pParent; }
    // Makes the two buttons and appends them to the bar's controls.
    void CreateScrollButtons(CTKPCommandBar* parent);
    // Scrolls a control of the groups area into view (scroll buttons shown only).
    void EnsureControlVisible(CRect controlRect);
    // The scroll offset that brings a control rectangle into the groups rectangle.
    static int ExposedScrollOffset(CRect controlRect, CRect groupsRect, int offset);

    static constexpr int kScrollStep = 40;
    static constexpr int kButtonWidth = 12;

protected:
    // Closes what the bar has open before a scroll (the ribbon: its popups).
    virtual void ClosePopupsBeforeScroll();
    // Re-lays the groups out after the offset changed.
    virtual void RelayoutGroups();

    CRect m_rcGroups = CRect(0, 0, 0, 0);
    int m_nScrollOffset = 0;
    CTKPCommandBar* m_pParent = nullptr;
    CControlGroupsScroll* m_pLeft = nullptr;
    CControlGroupsScroll* m_pRight = nullptr;
};
