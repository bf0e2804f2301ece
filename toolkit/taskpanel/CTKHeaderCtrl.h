#pragma once
#include "Framework.h"
#include "CTKThemeManagerStyleHost.h"
#include <map>
#include <vector>

class CTKHeaderCtrlTheme;

// CTKHeaderCtrl: the themed column header of report lists. Draws through a header theme (from
// CTKHeaderCtrlThemeFactory), shows a sort arrow on the sort column, tracks the hot item, keeps
// locked columns at their width, can fit the unlocked columns into a width, and offers a
// right-click menu that sorts by the clicked column (reported to the parent as a button-1
// HDN_ITEMCLICKW, which the list base answers) and sets its alignment. That menu is the command
// bars' popup bar with the pictures of toolbar 9307; without a command-bar look it is a plain
// Windows menu.
// Invariants: the sort column is -1 or an item index; every image list attached by SetBitmap is
// destroyed on removal or at WM_DESTROY; the hot-tracking timer stops with the window.
// User-interface thread.
class CTKHeaderCtrl : public CHeaderCtrl, public CTKThemeManagerStyleHost {
    DECLARE_DYNAMIC(CTKHeaderCtrl)
public:
    // The toolkit's menu and its commands.
    static constexpr UINT kMenuId = 9316;
    static constexpr UINT kMenuImagesId = 9307;
    static constexpr int kMenuSubIndex = 2;
    static constexpr UINT kSortAscending = 9325;
    static constexpr UINT kSortDescending = 9326;
    static constexpr UINT kAlignLeft = 9327;
    static constexpr UINT kAlignCenter = 9328;
    static constexpr UINT kAlignRight = 9329;
    static constexpr UINT_PTR kHotTimer = 1;
    static constexpr int kClickFromMenu = 1;   // iButton of the menu's HDN_ITEMCLICKW

    CTKHeaderCtrl();
    ~CTKHeaderCtrl() override;

    virtual BOOL IsItemPressed(int item) const;
    virtual void InitializeHeader(BOOL bold);
    virtual void SetMenuID(UINT menuId, int subMenu);
    virtual void SetFontBold(BOOL bold);
    virtual void ShowSortArrow(BOOL show);
    virtual void SetAlignment(int format);
    virtual BOOL IsRTL() const { return m_bRTL; }
    virtual void ResizeColumnsToFit(int width);
    virtual void FitFieldWidths(int width);
    virtual int GetLockedWidth() const;

    // Shows the arrow on the column; answers the previous sort column.
    int SetSortImage(int column, BOOL ascending);
    int GetSortImage(BOOL& ascending) const;
    using CHeaderCtrl::HitTest;
    // The item under the point (client coordinates), -1 off every item.
    int HitTest(int x, int y) const;
    void RecalcLayout();

    void LockColumn(int column, BOOL lock);
    BOOL IsColumnLocked(int column) const;
    int GetLockedCount() const { return static_cast<int>(m_lockedColumns.size()); }

    void SetMinimumWidth(int width) { m_nMinWidth = width; }
    int GetMinimumWidth() const { return m_nMinWidth; }
    void EnableMenus(BOOL enable) { m_bEnableMenus = enable; }
    void EnableAutoFit(BOOL autoFit) { m_bAutoFit = autoFit; }
    int GetHotItem() const { return m_nHotItem; }
    CPoint GetRightClickPoint() const { return m_ptRClick; }

    // The header's theme (never null).
    CTKHeaderCtrlTheme* GetTheme();
    // Paints the whole header through the theme.
    void Draw(CDC* dc);

    // Image lists attached to items by the theme's SetBitmap; the header owns them.
    HIMAGELIST GetItemImageList(int column) const;
    void SetItemImageList(int column, HIMAGELIST images);

protected:
    void PreSubclassWindow() override;
    void OnThemeChanged() override;
    // The toolkit's menu as the command bars' popup bar with the header pictures.
    void TrackToolkitPopup(CMenu* menu, CPoint screenPoint);
    // Shows the context menu; the menu sends its command to the target.
    void TrackContextMenu(CMenu* popup, CPoint screenPoint, CWnd* target);
    void ShowToolkitMenu(int item, CPoint screenPoint);
    BOOL ParentIsList() const;
    int ColumnAlignment(int column) const;

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* dc, UINT flags);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnSysColorChange();
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg BOOL OnItemChanging(NMHDR* header, LRESULT* result);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMenuCommand(UINT id);
    DECLARE_MESSAGE_MAP()

    void ReadTextDirection();
    void SortFromMenu(BOOL ascending);

    int m_nMinWidth = 0;
    int m_nMenuSubIndex = 0;
    int m_nHotItem = -1;
    int m_nSortColumn = -1;
    BOOL m_bRTL = FALSE;
    BOOL m_bAutoFit = FALSE;
    BOOL m_bEnableMenus = TRUE;
    BOOL m_bAscending = TRUE;
    BOOL m_bLBtnDown = FALSE;
    // Where the mouse was at the header's last button press or move (client coordinates): the
    // pressed item follows it, so a paint needs no read of the cursor.
    CPoint m_ptMouse;
    UINT m_nMenuID = 0;
    CPoint m_ptRClick;
    std::vector<int> m_lockedColumns;
    std::map<int, HIMAGELIST> m_itemImages;
};
