#pragma once
#include "Framework.h"
#include "CTKPTabManagerAtom.h"
#include "CTKPTabManagerItem.h"
#include "CTKPWinThemeWrapper.h"

#include <functional>
#include <memory>
#include <vector>

class CTKPTabPaintManager;
class CTKPTabManagerNavigateButton;

// CTKPTabManager: the windowless model and controller of a tab row (or several rows). It owns the
// tabs and the three navigation buttons, keeps the selected, hot and pressed tab and the scroll
// offset, hit-tests and tracks mouse and keys; its tab paint manager lays it out and draws it.
// A host (a window) embeds it, supplies the paint manager, the redraw and the icons, and forwards
// its mouse and key messages. Invariants: the scroll offset is never above 0; every item's index
// is its place in the array after OnItemsChanged; selected, hot and pressed are items of the
// array or null. User-interface thread only; the click, drag and button loops are modal.
class CTKPTabManager : public CTKPTabManagerAtom {
public:
    class CNavigateButtonArrow;
    class CNavigateButtonArrowLeft;
    class CNavigateButtonArrowRight;
    class CNavigateButtonClose;

    enum Position { kPositionTop = 0, kPositionLeft = 1, kPositionBottom = 2, kPositionRight = 3 };
    enum NavigateButtonId { kButtonLeft = 0, kButtonRight = 1, kButtonClose = 2 };
    static constexpr int kDefaultScrollStep = 20;

    // One row of the multi-row layout: the first and last item index on it.
    struct Row {
        int first;
        int last;
    };

    CTKPTabManager();
    ~CTKPTabManager() override;

    // Overridables, in the order hosts know them.
    virtual CString GetItemCaption(const CTKPTabManagerItem* item) const;
    virtual int GetItemValue(const CTKPTabManagerItem* item) const;
    virtual COLORREF GetItemColor(const CTKPTabManagerItem* item) const;
    virtual CString GetItemTooltip(const CTKPTabManagerItem* item) const;
    virtual void OnItemsChanged();
    virtual void SetSelectedItem(CTKPTabManagerItem* item);
    virtual void SetCurSel(CTKPTabManagerItem* item);
    virtual void GetItemMetrics(CSize* fixed, CSize* minimum, CSize* maximum) const;
    virtual CTKPTabPaintManager* GetPaintManager() const = 0;
    virtual void RedrawControl(LPCRECT rect, BOOL animate) = 0;
    virtual BOOL IsAllowReorder() const { return m_allowReorder; }
    virtual void SetAllowReorder(BOOL allow) { m_allowReorder = allow; }
    virtual BOOL IsDrawStaticFrame() const;
    // Draws (draw = TRUE) or only measures the item's icon; answers whether it has one.
    virtual BOOL DrawIcon(CDC* dc, CPoint point, CTKPTabManagerItem* item, BOOL draw, CSize& size) const = 0;
    virtual int GetPosition() const;
    virtual void OnScroll(BOOL forward);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const;
    virtual BOOL HandleKeyDown(HWND window, UINT key);
    virtual BOOL DrawParentBackground(CDC* dc, CRect rect);
    virtual BOOL IsNavigateButtonVisible(const CTKPTabManagerNavigateButton* button) const;
    virtual void OnItemClick(CTKPTabManagerItem* item);
    virtual BOOL IsItemAllowed(CTKPTabManagerItem* item) const;
    virtual void ReOrderItem(HWND window, CPoint point, CTKPTabManagerItem* item);
    virtual void OnNavigateButtonClick(UINT id);
    virtual BOOL IsMouseLocked() const { return FALSE; }
    virtual BOOL IsFocused() const { return FALSE; }

    void SetScrollOffset(int offset);
    int GetScrollOffset() const { return m_scrollOffset; }
    // Stores the offset (at most 0) without laying out; for the layout itself.
    void StoreScrollOffset(int offset) { m_scrollOffset = offset < 0 ? offset : 0; }
    int GetItemsLength() const;
    void EnsureVisible(CTKPTabManagerItem* item);
    CTKPTabManagerItem* HitTest(CPoint point) const;
    CTKPTabManagerNavigateButton* HitTestNavigateButton(CPoint point, int* index = nullptr) const;
    CTKPTabManagerItem* FindNextItem(int index, int step) const;
    void PerformMouseMove(HWND window, CPoint point);
    BOOL PerformClick(HWND window, CPoint point, BOOL noItemClick = FALSE);
    void TrackClick(HWND window, CPoint point, CTKPTabManagerItem* item);
    void DeleteAllItems();
    void SetCurSelByIndex(int index);

    // Items. AddItem inserts at `index` (at the end when out of range), taking the item's
    // reference (a new item when null); DeleteItem releases one. Both lay the row out again.
    CTKPTabManagerItem* AddItem(int index, CTKPTabManagerItem* item = nullptr);
    void DeleteItem(int index);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Raises the invalid-argument exception outside 0..count-1.
    CTKPTabManagerItem* GetItem(int index) const;
    CTKPTabManagerItem* GetSelectedItem() const { return m_selected; }
    CTKPTabManagerItem* GetHighlightedItem() const { return m_hot; }
    CTKPTabManagerItem* GetPressedItem() const { return m_pressed; }
    // Swaps two places of the array (the drag of a tab), then OnItemsChanged.
    void SwapItems(int first, int second);

    CTKPTabManagerNavigateButton* GetNavigateButton(UINT id) const;
    int GetNavigateButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CTKPTabManagerNavigateButton* GetNavigateButtonAt(int index) const { return m_buttons[index].get(); }
    // Places the buttons from the last to the first at the far end of `header`, shrinking it.
    void RepositionNavigateButtons(CRect& header);
    // The buttons' room along the row before the tabs are fitted (shrink layout).
    int GetNavigateButtonsRoom() const;

    BOOL IsActive() const { return m_active; }
    void SetActive(BOOL active) { m_active = active; }
    BOOL IsHorizontal() const;
    int GetLayout() const;
    CRect GetHeaderMargin() const;
    CRect GetHeaderRect() const { return m_headerRect; }
    void SetHeaderRect(const CRect& rect) { m_headerRect = rect; }
    CRect GetControlRect() const { return m_controlRect; }
    void SetControlRect(const CRect& rect) { m_controlRect = rect; }
    CRect GetClientRect() const { return m_clientRect; }
    void SetClientRect(const CRect& rect) { m_clientRect = rect; }
    int GetScrollStep() const { return m_scrollStep; }
    void SetScrollStep(int step) { m_scrollStep = step; }
    CTKPWinThemeWrapper& GetThemeWrapper() { return m_themeWrapper; }

    // Rows of the multi-row layout; a count of at least 1 resets row 0 to every item.
    void SetRowCount(int count);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    Row GetRow(int row) const { return m_rows[row]; }
    void SetRow(int row, int first, int last) { m_rows[row] = Row{first, last}; }

    // Draws the control through the paint manager.
    void DrawControl(CDC* dc, CRect rect);

    // The eight predefined tab colours: codes kPredefinedColorFirst + 0..7.
    static constexpr COLORREF kPredefinedColorFirst = 0x1000000;
    static constexpr int kPredefinedColorCount = 8;
    static COLORREF MapPredefinedColor(COLORREF colour);

    // One message of a mouse-capture loop (a tab pressed, a navigate button held): the pointer
    // moved or was released (point is then where), the loop is cancelled (right button, Escape,
    // cancel mode), or the message was something else and has been dispatched.
    enum CaptureMessage { kCaptureMove, kCaptureRelease, kCaptureCancel, kCaptureOther };
    static CaptureMessage DispatchCaptureMessage(const MSG& msg, CPoint& point);

private:
    enum LoopEnd { kLoopClick, kLoopCancel };
    LoopEnd RunCaptureLoop(HWND window, CPoint& point, const std::function<void(CPoint)>& onMove);
    BOOL IsHotTracking() const;
    void SetHotItem(CTKPTabManagerItem* item, HWND window);

    CTKPTabManagerItem* m_selected = nullptr;
    CTKPTabManagerItem* m_hot = nullptr;
    CTKPTabManagerItem* m_pressed = nullptr;
    int m_scrollOffset = 0;
    BOOL m_allowReorder = TRUE;
    BOOL m_active = TRUE;
    CRect m_headerRect;
    CRect m_controlRect;
    CRect m_clientRect;
    std::vector<CTKPTabManagerItem*> m_items;
    std::vector<std::unique_ptr<CTKPTabManagerNavigateButton>> m_buttons;
    CTKPWinThemeWrapper m_themeWrapper;
    std::vector<Row> m_rows;
    int m_scrollStep = kDefaultScrollStep;
};
