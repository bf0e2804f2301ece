/*
 * Keeps every pane as a record of id, style, width and text, and pushes those records to the
 * common status control. SetIndicators builds the records from string resources. UpdateAllPanes
 * turns the widths into right edges for SB_SETPARTS and resends the texts through SetPaneText, and
 * OnSize repeats the width pass because the stretching panes share the client width. Command
 * updates go through a local CCmdUI subclass that edits one pane's style or text. Window-text
 * messages read and write the first pane whose id is ID_SEPARATOR.
 */
#include "CStatusBar.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The command-UI element of one pane: Enable shows or hides its text, SetCheck pops it out.
class CStatusCmdUI : public CCmdUI
{
public:
    // m_pOther is set by OnUpdateCmdUI to the bar itself, which makes the downcasts here valid.
    // Enable also records in m_bEnableChanged that it ran.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        const UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? nStyle & ~SBPS_DISABLED : nStyle | SBPS_DISABLED);
    }
    // A nonzero check state turns on SBPS_POPOUT, which SetPaneText passes to the control as a
    // drawing flag.
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        const UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? nStyle | SBPS_POPOUT : nStyle & ~SBPS_POPOUT);
    }
    void SetText(LPCTSTR lpszText) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

// Measures with the control's own font selected, so the width matches the drawn text. The old
// object is restored before the DC is released.
int TextWidth(HWND hWnd, LPCTSTR lpsz)
{
    HDC hdc = ::GetDC(hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, lpsz, ::lstrlenW(lpsz), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(hWnd, hdc);
    return size.cx;
}

} // namespace

// Only a 2-pixel top border; the control draws its own pane edges.
CStatusBar::CStatusBar()
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

// Bits in CBRS_ALL are bar styles kept in m_dwStyle, and the remaining bits become window styles.
// The CCS_ flags stop the control from placing and sizing itself, because the bar's owner lays it
// out.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_dwStyle = dwStyle & CBRS_ALL;
    DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // A size grip is added only when the parent frame can be resized.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwWindowStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAMEW, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Existing panes are discarded first. On a missing string the loop stops and UpdateAllPanes still
// runs, so the panes built so far are shown.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i)
    {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID == ID_SEPARATOR)
        {
            pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
            // A separator pane starts at a quarter of the screen width, for example 480 on a
            // 1920-pixel screen, before stretching adds the spare width.
            pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
        }
        else
        {
            if (!pane.strText.LoadString(pane.nID))
            {
                bResult = FALSE;
                break;
            }
            pane.cxText = TextWidth(m_hWnd, pane.strText);
        }
        m_panes.push_back(pane);
    }
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    // The rect is emptied first, so an index the control rejects yields an empty rect.
    SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].strText : CString();
}

// The stored text always changes; the control is told only when bUpdate is set and the window
// exists. Returns FALSE only for an index out of range.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.strText = lpszNewText != nullptr ? lpszNewText : L"";
    if (bUpdate && m_hWnd != nullptr)
    {
        const bool disabled = (pane.nStyle & SBPS_DISABLED) != 0;
        // The style bits in 0xFF00 are the control's drawing flags (no border, pop-out, owner
        // draw), and the mask keeps SBPS_DISABLED and SBPS_STRETCH out of wParam. A disabled pane
        // shows empty text but keeps its stored text, so enabling it again restores the text.
        SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex) | (pane.nStyle & 0xFF00),
                    reinterpret_cast<LPARAM>(disabled ? L"" : pane.strText.GetString()));
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}

// Returns early when nothing changes. Pane widths are rebuilt only when the stretch bit flips, but
// the text is always resent, because the other bits change how it is drawn.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].nStyle == nStyle)
        return;
    const bool stretchChanged = ((m_panes[static_cast<size_t>(nIndex)].nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
    if (stretchChanged)
        UpdateAllPanes(TRUE, FALSE);
    SetPaneText(nIndex, m_panes[static_cast<size_t>(nIndex)].strText);
}

// Does nothing before the window exists or while there are no panes.
void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    if (bUpdateRects)
    {
        CRect rect;
        ::GetClientRect(m_hWnd, &rect);
        int borders[3] = {};
        SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
        // What the fixed panes leave is shared by the stretching ones, the last taking the rest.
        int spare = rect.Width() - borders[0];
        int stretching = 0;
        for (const Pane& pane : m_panes)
        {
            // Each pane costs its text width, two edges and the inter-pane gap. For example, with
            // width 400, borders {0,_,2}, edge 2 and panes of 100 (stretching) and 50, spare is
            // 400 - 106 - 56 = 238.
            spare -= pane.cxText + 2 * cxEdge + borders[2];
            if (pane.nStyle & SBPS_STRETCH)
                ++stretching;
        }
        std::vector<int> rights;
        int right = borders[0];
        for (const Pane& pane : m_panes)
        {
            right += pane.cxText + 2 * cxEdge;
            if ((pane.nStyle & SBPS_STRETCH) && spare > 0 && stretching > 0)
            {
                // Each stretching pane takes spare divided by the panes still waiting, so the last
                // one gets the remainder: a spare of 10 over 3 panes gives 3, 3 and 4. In the
                // example above the rights are 342 and 398.
                const int share = spare / stretching;
                right += share;
                spare -= share;
                --stretching;
            }
            rights.push_back(right);
            right += borders[2];
        }
        SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    }
    if (bUpdateText)
        for (int i = 0; i < GetCount(); ++i)
            SetPaneText(i, m_panes[static_cast<size_t>(i)].strText);
}

// rect starts empty, so any inset CalcInsideRect applies makes its height negative, and
// subtracting that height adds the inset back. The width is a fixed 32767, not a measured value.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    // The height of one line of the bar's font and the control's borders.
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, TRUE);
    const int cy = (::GetSystemMetrics(SM_CYBORDER) + borders[1]) * 2 - rect.Height() + tm.tmHeight - tm.tmInternalLeading - 1;
    return CSize(32767, cy);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // One CCmdUI object is reused for every pane, and only its index and id change between calls
    // to DoUpdate.
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i)
    {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)].nID;
        // Panes without an id carry free text: nobody updates them.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Returns -1 when no pane has the id ID_SEPARATOR, and TRUE once the text is stored and shown.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return -1;
    SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam));
    return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    const CString text = nIndex >= 0 ? GetPaneText(nIndex) : CString();
    auto* lpszDest = reinterpret_cast<LPTSTR>(lParam);
    const int nMax = static_cast<int>(wParam);
    if (lpszDest == nullptr || nMax <= 0)
        return 0;
    // Copies at most wParam - 1 characters and terminates the copy. For example, "Ready" with
    // wParam 4 gives "Rea" and returns 3.
    const int nCopy = text.GetLength() < nMax - 1 ? text.GetLength() : nMax - 1;
    ::memcpy(lpszDest, text.GetString(), static_cast<size_t>(nCopy) * sizeof(WCHAR));
    lpszDest[nCopy] = 0;
    return nCopy;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex >= 0 ? GetPaneText(nIndex).GetLength() : 0;
}

// Stretch shares depend on the client width, so the part edges are rebuilt on every size change
// while the texts stay as they are.
void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateAllPanes(TRUE, FALSE);
    Invalidate(FALSE);
}
