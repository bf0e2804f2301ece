/*
 * Shows one physical drive's properties from members the caller fills before running it. Each
 * setter keeps a size both as a double for the chart and as text for its field, and DoDataExchange
 * pushes all texts into the controls. OnInitDialog applies the fonts made in OnSetFont and builds
 * the pie chart, while colouring and erasing go to CVolumePropDlg's shared helpers.
 */
#include "CDrivePropDlg.h"

#include "CVolumePropDlg.h"
#include "DialogHelpers.h"
#include "SystemHelpers.h"

BEGIN_MESSAGE_MAP(CDrivePropDlg, CDialog)
    ON_BN_CLICKED(IDCLOSE, OnCloseButton)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

CDrivePropDlg::CDrivePropDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDrivePropDlg::SetDiskSize(LONGLONG size)
{
    // The double feeds the chart's free share in OnInitDialog; the text is what IDC_DISK_SIZE
    // shows.
    m_dDiskSize = static_cast<double>(size);
    m_strDiskSize = FormatSizeText(static_cast<ULONGLONG>(size));
}

void CDrivePropDlg::SetFreeSize(LONGLONG size)
{
    m_dFreeSize = static_cast<double>(size);
    m_strFreeSize = FormatSizeText(static_cast<ULONGLONG>(size));
}

void CDrivePropDlg::SetUnknownFreeSize(const CString& text)
{
    // A zero free size gives the chart no free share, and the field shows the caller's text
    // instead of a formatted size.
    m_dFreeSize = 0;
    m_strFreeSize = text;
}

void CDrivePropDlg::SetGeometryText(LONGLONG cylinders, LONGLONG heads, LONGLONG sectorsPerTrack,
                                    DWORD bytesPerSector)
{
    wchar_t text[128] = {};
    // At most 127 characters are written, so the zeroed last element stays the terminator even
    // when the text is cut; %I64d takes the 64-bit counts.
    _snwprintf(text, 127, L"CHS: %I64d/%I64d/%I64d, BPS: %d", cylinders, heads, sectorsPerTrack,
               static_cast<int>(bytesPerSector));
    m_strGeometry = text;
}

void CDrivePropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DISK_STATE, m_textBox);
    DDX_Control(pDX, IDC_DISK_CAPTION, m_captionStatic);
    DDX_Text(pDX, IDC_DISK_CAPTION, m_strCaption);
    DDX_Text(pDX, IDC_DISK_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_DISK_KIND, m_strKind);
    DDX_Text(pDX, IDC_DISK_PARTITION_STYLE, m_strPartitionStyle);
    DDX_Text(pDX, IDC_DISK_STATE, m_strState);
    DDX_Text(pDX, IDC_DISK_FIRST_TYPE, m_strFirstType);
    DDX_Text(pDX, IDC_DISK_SECOND_TYPE, m_strSecondType);
    DDX_Text(pDX, IDC_DISK_SERIAL_NUMBER, m_strSerialNumber);
    DDX_Text(pDX, IDC_DISK_REVISION, m_strRevision);
    DDX_Text(pDX, IDC_DISK_BUS_ADDRESS, m_strBusAddress);
    DDX_Text(pDX, IDC_DISK_SIZE, m_strDiskSize);
    DDX_Text(pDX, IDC_DISK_UNALLOCATED, m_strFreeSize);
    DDX_Text(pDX, IDC_DISK_GEOMETRY, m_strGeometry);
}

void CDrivePropDlg::OnSetFont(CFont* pFont)
{
    // Called while the dialog is being created, before OnInitDialog, so both fonts exist when
    // OnInitDialog hands them to the controls.
    CVolumePropDlg::MakeFonts(*this, pFont, m_titleFont, m_fixedFont);
}

BOOL CDrivePropDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    CenterWindow();   // over the window that owns it
    m_captionStatic.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont.GetSafeHandle()), TRUE);
    m_textBox.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fixedFont.GetSafeHandle()), TRUE);
    // The chart gets the free share of the whole disk, computed from the doubles the setters
    // stored; after SetUnknownFreeSize that share comes from a zero free size.
    CVolumePropDlg::CreateChart(*this, m_chart, CVolumePropDlg::SharePercent(m_dFreeSize, m_dDiskSize), 0xFFFFFFFF,
                                0xFF3882B4, 0x7FA52A2A, 0xFFF5F5F5);
    return TRUE;
}

void CDrivePropDlg::OnCloseButton()
{
    EndDialog(IDCLOSE);
}

HBRUSH CDrivePropDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A non-null brush from the shared helper ends the handling; null leaves the control to the
    // dialog's default colours.
    if (HBRUSH brush = CVolumePropDlg::PanelCtlColor(m_textBox, *pDC, pWnd, nCtlColor, RGB(0x40, 0x40, 0x40)))
        return brush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CDrivePropDlg::OnEraseBkgnd(CDC* pDC)
{
    return CVolumePropDlg::EraseBackground(*this, *pDC);
}

void CDrivePropDlg::OnPrintClient(CDC* pDC, UINT nFlags)
{
    // Only an erase request is honoured; without a DC or without the flag nothing is drawn.
    if (pDC && (nFlags & PRF_ERASEBKGND))
        CVolumePropDlg::EraseBackground(*this, *pDC);
}
