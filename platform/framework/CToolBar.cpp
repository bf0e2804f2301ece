/*
 * Wraps the common toolbar control as a control bar. SetButtons rebuilds the buttons from command
 * ids and keeps those ids in m_ids, which GetCount, CommandToIndex and GetItemID read; separators
 * use ID_SEPARATOR and take no image. SetBitmap adds or replaces the image strip, counting images
 * as the strip width over m_sizeImage.cx. CalcFixedLayout sizes the bar and sets the wrap flags,
 * and OnUpdateCmdUI runs each button's update handler through CToolCmdUI, which turns Enable and
 * SetCheck into button states.
 */
#include "CToolBar.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "FrameworkResources.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The command-UI element of one button: the handler's Enable and SetCheck become button states.
class CToolCmdUI : public CCmdUI
{
public:
    // Flags that the handler called Enable, then toggles only the enabled bit so the other state
    // bits stay.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        const int nIndex = static_cast<int>(m_nIndex);
        const UINT nState = pBar->GetButtonState(nIndex);
        pBar->SetButtonState(nIndex, bOn ? (nState | TBSTATE_ENABLED) : (nState & ~TBSTATE_ENABLED));
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        const int nIndex = static_cast<int>(m_nIndex);
        // Both check bits are cleared first, so 0 or any value other than 1 and 2 leaves the
        // button unchecked; 2 shows the indeterminate state.
        UINT nState = pBar->GetButtonState(nIndex) & ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        if (nCheck == 1)
            nState |= TBSTATE_CHECKED;
        else if (nCheck == 2)
            nState |= TBSTATE_INDETERMINATE;
        pBar->SetButtonState(nIndex, nState);
    }
    void SetText(LPCTSTR) override
    {
        // Buttons show images only.
    }
};

// Separator width in pixels: stored in iBitmap for separators and used by the layout.
constexpr int kSeparatorWidth = 8;

} // namespace

CToolBar::CToolBar()
{
    // Default borders; CreateEx passes its rectangle to SetBorders, so Create, with its empty
    // rectangle, sets them all to zero.
    m_cxLeftBorder = 2;
    m_cxRightBorder = 2;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 2;
}

CToolBar::~CToolBar()
{
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // Only the bar style bits are kept in m_dwStyle; the remaining bits go to the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame lays the bar out; the control must not place or size itself.
    DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY
                          | CCS_NODIVIDER | CCS_NORESIZE;
    if (dwStyle & CBRS_TOOLTIPS)
        dwWindowStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::Create(TOOLBARCLASSNAMEW, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // TB_BUTTONSTRUCTSIZE must be sent before any button is added; SetSizes then applies the sizes
    // stored before the window existed.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    // Before the window exists the sizes are only stored; CreateEx applies them later.
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deleting index 0 is repeated until the control reports failure, which empties it.
    while (SendMessage(TB_DELETEBUTTON, 0) != FALSE)
    {
    }
    m_ids.clear();
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        // A null id array gives nIDCount separators.
        const UINT nID = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        TBBUTTON button = {};
        button.idCommand = static_cast<int>(nID);
        button.fsState = TBSTATE_ENABLED;
        if (nID == ID_SEPARATOR)
        {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = kSeparatorWidth;
        }
        else
        {
            button.fsStyle = TBSTYLE_BUTTON;
            // Images are numbered over the real buttons only; for example, ids {A, separator, B}
            // give A image 0 and B image 1.
            button.iBitmap = iImage++;
        }
        // On failure the buttons added so far remain, and m_ids still matches them.
        if (!SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
        m_ids.push_back(nID);
    }
    return TRUE;
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HBITMAP hbm = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), lpszResourceName, IMAGE_BITMAP, 0, 0,
                                                    LR_CREATEDIBSECTION));
    if (hbm == nullptr)
        return FALSE;
    return SetBitmap(hbm);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (hbmImageWell == nullptr)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectW(hbmImageWell, sizeof(bm), &bm);
    // For example, a 160-pixel-wide strip with 16-pixel images gives 10 images; a zero image width
    // gives 0.
    const int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    // The first strip is added; a later one replaces the previous strip, which is then deleted.
    // From here the bar owns the handle and deletes it in its destructor; on failure the handle is
    // left to the caller.
    if (m_hbmImageWell == nullptr)
    {
        TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(hbmImageWell)};
        if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&add)) == -1)
            return FALSE;
    }
    else
    {
        TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(m_hbmImageWell), nullptr,
                                   reinterpret_cast<UINT_PTR>(hbmImageWell), nImages};
        if (!SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)))
            return FALSE;
        ::DeleteObject(m_hbmImageWell);
    }
    m_hbmImageWell = hbmImageWell;
    Invalidate();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(m_ids.size());
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    // Out-of-range indexes read as separators.
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : ID_SEPARATOR;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // An index the control cannot report gives an empty rectangle.
    if (!SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonState(int nIndex) const
{
    TBBUTTON button = {};
    // A failed query reads as state 0.
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return button.fsState;
}

void CToolBar::SetButtonState(int nIndex, UINT nState)
{
    // Setting an unchanged state still repaints the button: skip it to keep idle updates quiet.
    if (nIndex < 0 || nIndex >= GetCount() || GetButtonState(nIndex) == nState)
        return;
    SetStateByIndex(nIndex, nState);
}

int CToolBar::ButtonWidth(int nIndex) const
{
    return GetItemID(nIndex) == ID_SEPARATOR ? kSeparatorWidth : m_sizeButton.cx;
}

// Sets TBSTATE_WRAP on each button after which the row breaks, and returns the number of rows. For
// example, with width 50 and three 23-pixel buttons: x is 23 after the first and 23+23 fits; x is
// 46 after the second and 46+23 exceeds 50, so the second wraps, giving 2 rows.
int CToolBar::WrapToolBar(int nWidth)
{
    int nRows = GetCount() > 0 ? 1 : 0;
    int x = 0;
    for (int i = 0; i < GetCount(); ++i)
    {
        const int cx = ButtonWidth(i);
        const UINT nState = GetButtonState(i);
        // The row breaks after this button when the next one would not fit.
        const int cxNext = i + 1 < GetCount() ? ButtonWidth(i + 1) : 0;
        x += cx;
        // The last button never wraps because cxNext is 0; a button wider than nWidth still takes
        // a row of its own.
        const bool bWrap = cxNext > 0 && x + cxNext > nWidth;
        if (bWrap)
        {
            ++nRows;
            x = 0;
        }
        const UINT nNew = bWrap ? (nState | TBSTATE_WRAP) : (nState & ~TBSTATE_WRAP);
        if (nNew != nState)
            SetStateByIndex(i, nNew);
    }
    return nRows;
}

void CToolBar::SetStateByIndex(int nIndex, UINT nState)
{
    // Separators share one id, so states are set by position.
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_STATE;
    // Toolbar states fit in a byte, so higher bits of nState are dropped.
    info.fsState = static_cast<BYTE>(nState);
    SendMessage(TB_SETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int cxBorders = m_cxLeftBorder + m_cxRightBorder;
    const int cyBorders = m_cyTopBorder + m_cyBottomBorder;
    if (bHorz)
    {
        // Without a parent the width is effectively unbounded, so the buttons stay on one row.
        int nWidth = 32767;
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
        {
            CRect rcParent;
            pParent->GetClientRect(&rcParent);
            nWidth = rcParent.Width() - cxBorders;
        }
        const int nRows = WrapToolBar(nWidth);
        // At least one button row high, even with no buttons.
        const int cy = (nRows > 0 ? nRows : 1) * m_sizeButton.cy + cyBorders;
        // A stretched bar asks for all the width; otherwise it takes the parent's client width.
        return CSize(bStretch ? 32767 : nWidth + cxBorders, cy);
    }
    // Vertical: one button column whose height counts only real buttons, since separators add
    // nothing.
    int cy = cyBorders;
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemID(i) != ID_SEPARATOR)
            cy += m_sizeButton.cy;
    return CSize(m_sizeButton.cx + cxBorders, bStretch ? 32767 : cy);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i)
    {
        // The index is set before DoUpdate, so Enable and SetCheck reach this button; separators
        // are skipped.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = GetItemID(i);
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
