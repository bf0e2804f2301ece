// A bar of command buttons over the common-control toolbar: one image per non-separator button,
// taken in order from one bitmap strip. Buttons are enabled and checked by the command-UI handlers
// at each idle update; clicks arrive at the frame as WM_COMMAND with the button's id. Laid out along
// the top or bottom of the frame it wraps onto further rows when the frame is too narrow.
#pragma once

#include "CControlBar.h"

#include <vector>

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle takes the toolbar control's own styles (TBSTYLE_FLAT); CBRS_TOOLTIPS in dwStyle
    // gives the buttons tool tips.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // ID_SEPARATOR (0) entries become separators.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
    // The bar owns the bitmap from now on.
    BOOL SetBitmap(HBITMAP hbmImageWell);

    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // TBSTATE_* bits of a button.
    UINT GetButtonState(int nIndex) const;
    void SetButtonState(int nIndex, UINT nState);
    // The number of rows the buttons take when the bar is nWidth wide; marks the wrapping buttons.
    int WrapToolBar(int nWidth);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

private:
    int ButtonWidth(int nIndex) const;
    void SetStateByIndex(int nIndex, UINT nState);

    HBITMAP m_hbmImageWell = nullptr;
    std::vector<UINT> m_ids;
};
