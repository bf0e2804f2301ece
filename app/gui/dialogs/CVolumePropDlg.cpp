/*
 * Shows a volume's properties in a modal dialog. DoDataExchange fills the title, subtitle, nine
 * values and four extras from member strings. OnSetFont, which MFC calls with the template's font
 * before OnInitDialog, builds a bold title font and a Courier font, and OnInitDialog then sends
 * them to the title and the file-system text. When m_bChart is set, a two-slice pie of the used
 * share is drawn. The background is white when themed and the button face otherwise, and the
 * control colours follow it.
 */
#include "CVolumePropDlg.h"

#include "DialogHelpers.h"

namespace {

const UINT kValueIds[9] = {IDC_VOLUME_KIND,        IDC_VOLUME_DISK_TYPE,     IDC_VOLUME_STATUS,
                           IDC_VOLUME_SIZE,        IDC_VOLUME_FREE,          IDC_VOLUME_FILE_SYSTEM,
                           IDC_VOLUME_SECTORS,     IDC_VOLUME_DETAILS_FIRST, IDC_VOLUME_DETAILS_SECOND};
const UINT kExtraIds[4] = {IDC_VOLUME_EXTRA_FIRST, IDC_VOLUME_EXTRA_SECOND, IDC_VOLUME_EXTRA_THIRD,
                           IDC_VOLUME_EXTRA_FOURTH};

} // namespace

BEGIN_MESSAGE_MAP(CVolumePropDlg, CDialog)
    ON_BN_CLICKED(IDCLOSE, OnCloseButton)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

CVolumePropDlg::CVolumePropDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The percent of total that part is; either value at zero gives 0. Example: 30 of 120 gives 25.
float CVolumePropDlg::SharePercent(double part, double total)
{
    if (part == 0 || total == 0)
        return 0.0f;
    return static_cast<float>(part / (total / 100.0));
}

// Nothing happens without a template font. Heights come from points at the screen's dpi: at 96
// dpi, 11 pt is -15 and 8 pt is -11, negative so they match character height. The old fonts are
// deleted first so a second call can create them again, and the Courier font keeps the template's
// other settings.
void CVolumePropDlg::MakeFonts(CWnd& dialog, CFont* pTemplateFont, CFont& title, CFont& fixed)
{
    if (!pTemplateFont || !pTemplateFont->GetSafeHandle())
        return;
    LOGFONTW font{};
    pTemplateFont->GetLogFont(&font);
    HDC dc = ::GetDC(dialog.GetSafeHwnd());
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(dialog.GetSafeHwnd(), dc);
    title.DeleteObject();
    fixed.DeleteObject();
    font.lfHeight = -MulDiv(11, dpi, 72);
    font.lfWeight = FW_BOLD;
    title.CreateFontIndirect(&font);
    font.lfHeight = -MulDiv(8, dpi, 72);
    font.lfWeight = FW_NORMAL;
    wcscpy(font.lfFaceName, L"Courier");
    fixed.CreateFontIndirect(&font);
}

// The button-face brush is made for each call and deleted after filling.
BOOL CVolumePropDlg::EraseBackground(CWnd& dialog, CDC& dc)
{
    CRect client;
    dialog.GetClientRect(&client);
    if (IsAppThemedAndActive()) {
        ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else {
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        ::FillRect(dc.GetSafeHdc(), &client, face);
        DeleteObject(face);
    }
    return TRUE;
}

// The chart sits at a fixed client rectangle, and its two items, the first share and the rest, add
// up to the maximum of 100 set before them. FALSE when the window cannot be made.
BOOL CVolumePropDlg::CreateChart(CWnd& dialog, CGraphControl& chart, float firstShare, DWORD firstTop,
                                 DWORD firstSide, DWORD secondTop, DWORD secondSide)
{
    if (!chart.CreateEx(0, nullptr, L"", WS_CHILD, CRect(370, 35, 580, 185), &dialog, 1))
        return FALSE;
    // Unthemed, the button face goes in as it is: without an alpha part the chart's background
    // is transparent and the dialog's own button-face background shows through.
    chart.SetBackColor(IsAppThemedAndActive() ? 0xFFFFFFFF : GetSysColor(COLOR_BTNFACE));
    chart.SetCloseCircle(1);
    chart.SetMaximum(100.0f);
    chart.Items().Clear();
    chart.Items().Add(firstShare, firstTop, firstSide);
    chart.Items().Add(100.0f - firstShare, secondTop, secondSide);
    chart.RenderPie();
    chart.ShowWindow(SW_SHOW);
    return TRUE;
}

void CVolumePropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VOLUME_FILE_SYSTEM, m_textBox);
    DDX_Text(pDX, IDC_VOLUME_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_VOLUME_SUBTITLE, m_strSubtitle);
    for (int i = 0; i < 9; ++i)
        DDX_Text(pDX, kValueIds[i], m_strValues[i]);
    for (int i = 0; i < 4; ++i)
        DDX_Text(pDX, kExtraIds[i], m_strExtra[i]);
}

void CVolumePropDlg::OnSetFont(CFont* pFont)
{
    MakeFonts(*this, pFont, m_titleFont, m_fixedFont);
}

BOOL CVolumePropDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    CenterWindow();   // over the window that owns it
    // The fonts stay members of the dialog, so they outlive the controls that draw with them.
    SendDlgItemMessage(IDC_VOLUME_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont.GetSafeHandle()), TRUE);
    m_textBox.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fixedFont.GetSafeHandle()), TRUE);
    // A file system no one can read has no used share to draw.
    if (m_bChart)
        CreateChart(*this, m_chart, SharePercent(m_dUsedSize, m_dTotalSize), m_usedColor, 0xFFF5F5F5, 0xFFA52A2A,
                    0xFFF5F5F5);
    return TRUE;
}

void CVolumePropDlg::OnCloseButton()
{
    EndDialog(IDCLOSE);
}

// The file-system text gets opaque white with the given colour; other statics go transparent over
// the null brush only when themed. nullptr tells the caller to use the default.
HBRUSH CVolumePropDlg::PanelCtlColor(const CWnd& textBox, CDC& dc, const CWnd* wnd, UINT ctlColor, COLORREF textColour)
{
    if (wnd && textBox.GetSafeHwnd() && wnd->GetSafeHwnd() == textBox.GetSafeHwnd()) {
        dc.SetTextColor(textColour);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    if (ctlColor == CTLCOLOR_STATIC && IsAppThemedAndActive()) {
        dc.SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return nullptr;
}

HBRUSH CVolumePropDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A nonzero m_nWarning draws the file-system text in red.
    const COLORREF text = m_nWarning ? RGB(255, 0, 0) : RGB(0x40, 0x40, 0x40);
    if (HBRUSH brush = PanelCtlColor(m_textBox, *pDC, pWnd, nCtlColor, text))
        return brush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CVolumePropDlg::OnEraseBkgnd(CDC* pDC)
{
    return EraseBackground(*this, *pDC);
}

void CVolumePropDlg::OnPrintClient(CDC* pDC, UINT nFlags)
{
    // Only the background is drawn, and only when the caller asks for it with PRF_ERASEBKGND.
    if (pDC && (nFlags & PRF_ERASEBKGND))
        EraseBackground(*this, *pDC);
}
