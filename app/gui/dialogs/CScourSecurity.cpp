#include "CScourSecurity.h"

#include "CScourSettings.h"
#include "CTKPMonitorHelper.h"
#include "ResourceLoader.h"

#include <algorithm>

namespace {

struct ScourRow
{
    int method;
    UINT text;
    UINT description;
};
// Each row's texts tell what the engine does with the row's code.
const ScourRow kRows[CScourSecurity::kRowCount] = {
    {2, IDS_WIPE_SCHNEIER, IDS_WIPE_SCHNEIER_DESCRIPTION}, {1, IDS_WIPE_RANDOM, IDS_WIPE_RANDOM_DESCRIPTION},
    {0, IDS_WIPE_FAST, IDS_WIPE_FAST_DESCRIPTION},         {3, IDS_WIPE_DOD_ECE, IDS_WIPE_DOD_ECE_DESCRIPTION},
    {4, IDS_WIPE_DOD, IDS_WIPE_DOD_DESCRIPTION},           {6, IDS_WIPE_GUTMANN, IDS_WIPE_GUTMANN_DESCRIPTION},
};

// How far the warning grows: to the height its text needs, within the room the work area leaves
// the dialog; past that room its text scrolls.
struct WarningFit
{
    int grow;
    bool scrolls;
};
WarningFit FitWarning(int needed, int height, int dialogHeight, int workHeight)
{
    if (needed <= height)
        return {0, false};
    const int room = std::max(0, workHeight - dialogHeight);
    return needed - height <= room ? WarningFit{needed - height, false} : WarningFit{room, true};
}

// The height of the text in the static at its client width, measured as the static draws it.
int TextHeightIn(HWND control, const CString& text)
{
    RECT client{};
    ::GetClientRect(control, &client);
    UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
    if (::GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    HDC dc = ::GetDC(control);
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
    RECT measured = {0, 0, client.right, 0};
    ::DrawTextW(dc, text, text.GetLength(), &measured, format);
    if (previous)
        ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return measured.bottom - measured.top;
}

// The id of the template's unnamed statics.
const LONG_PTR kUnnamedControl = -1;

// A child's rectangle in its parent's client coordinates.
CRect PlaceOf(HWND parent, HWND child)
{
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

int CScourSecurity::RowToMethod(int nRow)
{
    return nRow >= 0 && nRow < kRowCount ? kRows[nRow].method : kRows[0].method;
}

int CScourSecurity::MethodToRow(int nMethod)
{
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].method == nMethod)
            return row;
    }
    return 4;
}

UINT CScourSecurity::RowText(int nRow)
{
    return nRow >= 0 && nRow < kRowCount ? kRows[nRow].text : kRows[0].text;
}

UINT CScourSecurity::RowDescription(int nRow)
{
    return nRow >= 0 && nRow < kRowCount ? kRows[nRow].description : kRows[0].description;
}

BEGIN_MESSAGE_MAP(CScourSecurity, CDialog)
    ON_CBN_SELCHANGE(IDC_WIPE_METHOD, OnMethodChanged)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CScourSecurity::CScourSecurity(CWnd* pParent, int nRow) : CDialog(IDD, pParent), m_nRow(nRow) {}

void CScourSecurity::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIPE_METHOD, m_methods);
    DDX_Control(pDX, IDC_WIPE_METHOD_DESCRIPTION, m_description);
    DDX_Control(pDX, IDC_NOTE, m_warning);
    DDX_Check(pDX, IDC_DONT_ASK_AGAIN, m_nDoNotAskAgain);
}

BOOL CScourSecurity::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int row = 0; row < kRowCount; ++row)
        m_methods.AddString(MAKECSTRRESOURCE(kRows[row].text));
    if (m_methods.SelectString(-1, MAKECSTRRESOURCE(RowText(m_nRow))) == CB_ERR)
        m_methods.SelectString(-1, MAKECSTRRESOURCE(RowText(0)));
    m_description.SetWindowText(MAKECSTRRESOURCE(RowDescription(m_nRow)));
    if (!m_strTarget.IsEmpty())
        m_warning.SetWindowText(m_strTarget);
    CenterWindow(); // over the window that owns it: the work area is that of its monitor
    FitWarningToText();
    CenterWindow();
    KeepInWorkArea();
    return TRUE;
}

void CScourSecurity::FitWarningToText()
{
    CString text;
    m_warning.GetWindowText(text);
    CRect warning = PlaceOf(m_hWnd, m_warning.m_hWnd);
    CRect dialog;
    GetWindowRect(&dialog);
    const CRect work(GetMonitorHelper().GetWorkAreaFromWindow(m_hWnd));
    const WarningFit fit =
        FitWarning(TextHeightIn(m_warning.m_hWnd, text), warning.Height(), dialog.Height(), work.Height());
    if (fit.grow > 0) {
        // The check box and the buttons below the warning move down by as much as it grows.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const CRect place = PlaceOf(m_hWnd, child);
            if (place.top >= warning.bottom)
                ::SetWindowPos(child, nullptr, place.left, place.top + fit.grow, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        warning.bottom += fit.grow;
        m_warning.SetWindowPos(nullptr, 0, 0, warning.Width(), warning.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(nullptr, 0, 0, dialog.Width(), dialog.Height() + fit.grow,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (fit.scrolls)
        ScrollWarning(warning, text);
}

void CScourSecurity::ScrollWarning(const CRect& place, const CString& text)
{
    // A tab stop, so that the keys reach and scroll it as well as the mouse.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    if (!m_scrollingWarning.Create(style, place, this, IDC_NOTE))
        return; // the warning stays, cut off: its first lines still show
    m_scrollingWarning.SetFont(m_warning.GetFont());
    // An edit breaks lines at CR LF only.
    CString lines = text;
    lines.Replace(L"\r\n", L"\n");
    lines.Replace(L"\n", L"\r\n");
    m_scrollingWarning.SetWindowText(lines);
    // The warning's place in the tab order; the static, hidden, gives up its id.
    ::SetWindowPos(m_scrollingWarning.m_hWnd, m_warning.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_warning.ShowWindow(SW_HIDE);
    ::SetWindowLongPtrW(m_warning.m_hWnd, GWLP_ID, kUnnamedControl);
}

void CScourSecurity::KeepInWorkArea()
{
    CRect dialog;
    GetWindowRect(&dialog);
    const CRect work(GetMonitorHelper().GetWorkAreaFromWindow(m_hWnd));
    const int x = std::max(work.left, std::min(dialog.left, work.right - dialog.Width()));
    const int y = std::max(work.top, std::min(dialog.top, work.bottom - dialog.Height()));
    if (x != dialog.left || y != dialog.top)
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScourSecurity::OnMethodChanged()
{
    m_nRow = m_methods.GetCurSel();
    m_description.SetWindowText(MAKECSTRRESOURCE(RowDescription(m_nRow)));
}

HBRUSH CScourSecurity::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && m_warning.GetSafeHwnd() && pWnd->GetSafeHwnd() == m_warning.GetSafeHwnd()) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

int askScourMethod(bool* pAsked, LPCWSTR pszTarget)
{
    if (pAsked)
        *pAsked = false;
    CScourSettings& profile = CScourSettings::Current();
    const int doNotAsk = profile.GetInt(L"ShowScourSecurity", 0);
    const int stored = profile.GetInt(L"ScourSecurity", 4);
    if (doNotAsk)
        return stored;
    CScourSecurity dialog(nullptr, CScourSecurity::MethodToRow(stored));
    if (pszTarget)
        dialog.m_strTarget = pszTarget;
    if (pAsked)
        *pAsked = true;
    // Only OK is a choice: a dialog that could not be shown must not let a wipe go on with a
    // method nobody picked.
    if (dialog.DoModal() != IDOK)
        return 5;
    const int method = CScourSecurity::RowToMethod(dialog.m_nRow);
    profile.WriteInt(L"ShowScourSecurity", dialog.m_nDoNotAskAgain);
    profile.WriteInt(L"ScourSecurity", method);
    return method;
}
