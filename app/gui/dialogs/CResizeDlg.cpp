/*
 * Runs the resize dialog over a CResizeState. SetLimits fills the state, and ShowValues formats
 * its values into the dialog's texts, writing them to the controls once the window exists. Edits
 * parse typed text back into the state, and spins step the state and then rewrite the texts.
 * m_writingControls stops the change notices raised by those writes from parsing the rounded texts
 * back. OK closes only when the state is valid; otherwise a box names what to change and the
 * dialog stays open.
 */
#include "CResizeDlg.h"

#include "CDefragDlg.h"
#include "DialogHelpers.h"
#include "MessageBoxes.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"

#include <cwctype>

// Edit change notices parse what was typed, up-down notices step the state, and a click on the
// link static may end the dialog.
BEGIN_MESSAGE_MAP(CResizeDlg, CSkinnedDialog)
    ON_EN_CHANGE(IDC_RESIZE_NEW_SIZE, OnSizeEdited)
    ON_EN_CHANGE(IDC_RESIZE_START, OnStartEdited)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SIZE_SPIN, OnSizeSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RESIZE_START_SPIN, OnStartSpin)
    ON_STN_CLICKED(IDC_DEFRAGMENT_LINK, OnDefragLink)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CResizeDlg::CResizeDlg(CWnd* pParent) : CSkinnedDialog(IDD, pParent)
{
    m_defragLink.m_bOpenOnClick = FALSE;
}

void CResizeDlg::SetLimits(LONGLONG before, LONGLONG after, LONGLONG base, LONGLONG start, LONGLONG size,
                           LONGLONG minSize, LONGLONG maxSize)
{
    m_state.SetLimits(before, after, base, start, size, minSize, maxSize);
    ShowValues();
}

void CResizeDlg::SetLimitNotes(const CString& roomLimit, const hvdv::FileSystemLimit& sizeLimit)
{
    m_strRoomLimit = roomLimit;
    m_sizeLimit = sizeLimit;
}

void CResizeDlg::KeepSizeOf(const CString& fileSystem)
{
    m_strKeptFileSystem = fileSystem;
    // With m_shrinks false, OnInitDialog hides the link, OnShowWindow shows the keep-size reason,
    // and RefusedAsSmaller can pick the refusal text.
    m_state.m_shrinks = false;
}

void CResizeDlg::ShowValues()
{
    // The sizes read back within their range: the largest typed as shown is not refused as
    // larger than itself.
    const ULONGLONG low = static_cast<ULONGLONG>(m_state.m_minSize), high = static_cast<ULONGLONG>(m_state.m_maxSize);
    m_strMinSize = FormatSizeWithin(low, low, high);
    m_strMaxSize = FormatSizeWithin(high, low, high);
    m_strSize = FormatSizeWithin(static_cast<ULONGLONG>(m_state.m_size), low, high);
    m_strStart = FormatSizeText(static_cast<ULONGLONG>(m_state.m_start));
    // The note names the file system's limit when it caps the largest size, else the room limit,
    // which may be empty.
    m_strLimitNote = m_state.m_fileSystemCaps ? FileSystemLimitText(m_sizeLimit, m_strMaxSize) : m_strRoomLimit;
    // The texts and exact values kept here let a bare typed number take the shown unit, and let a
    // shown text typed back give its exact value.
    m_strShownSize = m_strSize;
    m_strShownStart = m_strStart;
    m_shownSize = m_state.m_size;
    m_shownStart = m_state.m_start;
    // Before DoModal there is no window, so only the strings change; OnInitDialog's data exchange
    // writes them.
    if (GetSafeHwnd())
        WriteControls();
}

void CResizeDlg::WriteControls()
{
    // The earlier flag is restored rather than cleared, so a write made while OnInitDialog already
    // holds the flag does not drop it early.
    const bool writing = m_writingControls;
    m_writingControls = true;
    UpdateData(FALSE);
    m_writingControls = writing;
}

void CResizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESCRIPTION, m_caption);
    DDX_Control(pDX, IDC_SIZE_SPIN, m_sizeSpin);
    DDX_Control(pDX, IDC_RESIZE_START_SPIN, m_startSpin);
    // Binding m_title lets the skin give this dialog's title its bold font and colours.
    DDX_Control(pDX, IDC_RESIZE_TITLE, m_title);
    DDX_Control(pDX, IDC_DEFRAGMENT_LINK, m_defragLink);
    DDX_Text(pDX, IDC_RESIZE_SMALLEST_SIZE, m_strMinSize);
    DDX_Text(pDX, IDC_RESIZE_LARGEST_SIZE, m_strMaxSize);
    DDX_Text(pDX, IDC_RESIZE_NEW_SIZE, m_strSize);
    DDX_Text(pDX, IDC_RESIZE_START, m_strStart);
    DDX_Text(pDX, IDC_RESIZE_LIMIT_NOTE, m_strLimitNote);
}

BOOL CResizeDlg::OnInitDialog()
{
    // The first data exchange writes the edits and raises their change notices; the flag keeps
    // them from parsing the formatted texts.
    m_writingControls = true;
    CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    m_writingControls = false;
    m_defragLink.SetUnderline(TRUE);
    // The link works only when the caller allows it and the file system can be made smaller.
    m_defragLink.EnableWindow(m_nLinkEnabled && m_state.m_shrinks);
    // Nothing to defragment for: the file system keeps its size whatever is done to it.
    if (!m_state.m_shrinks)
        m_defragLink.ShowWindow(SW_HIDE);
    // Reset on each show, so a dialog shown again after a defragmentation starts with no request.
    m_nDefragRequested = 0;
    return TRUE;
}

LONGLONG CResizeDlg::ParseTypedSize(const CString& typed, const CString& shown)
{
    return ::ParseTypedSize(typed, shown);
}

void CResizeDlg::OnSizeEdited()
{
    if (m_writingControls)
        return;
    // Reads every exchanged text back, including the unchanged min and max statics the lookup
    // below compares against.
    UpdateData(TRUE);
    // The limits and the size shown, typed back as they are shown, are the exact values they
    // were rounded from: the largest typed back is the largest, not a few MB less.
    m_state.m_size = ReadTypedSize(
        m_strSize, m_strShownSize,
        {{m_strMaxSize, m_state.m_maxSize}, {m_strMinSize, m_state.m_minSize}, {m_strShownSize, m_shownSize}});
}

void CResizeDlg::OnStartEdited()
{
    if (m_writingControls)
        return;
    UpdateData(TRUE);
    // Only the start last shown maps back to an exact value; any other text is parsed.
    m_state.m_start = ReadTypedSize(m_strStart, m_strShownStart, {{m_strShownStart, m_shownStart}});
}

void CResizeDlg::OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The state clamps to the largest size, then to the end limit, then to the smallest, so the
    // smallest wins. The step is 2 % of the first size shown: 100 GiB gives 2 GiB.
    m_state.SpinSize(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    ShowValues();
    *pResult = 0;
}

void CResizeDlg::OnStartSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_state.SpinStart(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    ShowValues();
    *pResult = 0;
}

void CResizeDlg::OnOK()
{
    // Valid also needs PlacedStart to find a start for the size, not only values within their
    // limits.
    if (m_state.IsValid()) {
        CDialog::OnOK();
        return;
    }
    // The box names the range; the field keeps what was typed, so nothing the user did not type
    // is taken by the next OK.
    CString refusal;
    // A size below the smallest, on a file system that cannot be made smaller, gets its own text
    // in place of a range.
    if (m_state.RefusedAsSmaller()) {
        refusal.Format(MAKECSTRRESOURCE(IDS_RESIZE_NOT_SMALLER), static_cast<LPCWSTR>(m_strKeptFileSystem),
                       static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(m_state.m_minSize))));
    } else {
        // The box names what to change, the size or the start, with bounds that read apart and
        // are taken when typed back.
        const CResizeState::Refusal refused = m_state.RefusedValues();
        CString low, high;
        FormatSizeRange(static_cast<ULONGLONG>(refused.low), static_cast<ULONGLONG>(refused.high), &low, &high);
        const CString size = FormatSizeText(static_cast<ULONGLONG>(m_state.m_size));
        switch (refused.kind) {
        // Size outside its limits: low and high are the smallest and largest size.
        case CResizeState::Refusal::kSize:
            refusal.Format(MAKECSTRRESOURCE(IDS_PARTITION_SIZE_RANGE), static_cast<LPCWSTR>(low),
                           static_cast<LPCWSTR>(high));
            break;
        case CResizeState::Refusal::kStart:
            // One start that holds the size (the largest typed back): named as the one.
            if (refused.low == refused.high)
                refusal.Format(MAKECSTRRESOURCE(IDS_RESIZE_START_MUST_BE), static_cast<LPCWSTR>(low));
            else
                refusal.Format(MAKECSTRRESOURCE(IDS_RESIZE_START_RANGE), static_cast<LPCWSTR>(low),
                               static_cast<LPCWSTR>(high));
            break;
        // Start unchanged but the size does not fit there: names the MiB-boundary starts that fit
        // it and the largest size at the present start, formatted within its own range so it reads
        // as itself.
        case CResizeState::Refusal::kMove: {
            const ULONGLONG here = static_cast<ULONGLONG>(refused.largestHere);
            if (refused.low == refused.high)
                refusal.Format(MAKECSTRRESOURCE(IDS_RESIZE_MOVE_TO_START), static_cast<LPCWSTR>(size),
                               static_cast<LPCWSTR>(low), static_cast<LPCWSTR>(FormatSizeWithin(here, 0, here)));
            else
                refusal.Format(MAKECSTRRESOURCE(IDS_RESIZE_MOVE_FOR_SIZE), static_cast<LPCWSTR>(size),
                               static_cast<LPCWSTR>(low), static_cast<LPCWSTR>(high),
                               static_cast<LPCWSTR>(FormatSizeWithin(here, 0, here)));
            break;
        }
        // No MiB boundary in the room holds the size: low is the present start.
        case CResizeState::Refusal::kStay:
            refusal.Format(MAKECSTRRESOURCE(IDS_RESIZE_START_STAYS), static_cast<LPCWSTR>(size),
                           static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(refused.low))));
            break;
        }
    }
    // The values stay as typed and the dialog stays open for another try.
    ShowApplicationMessageText(refusal, MB_ICONHAND);
}

void CResizeDlg::OnDefragLink()
{
    CDefragDlg advice;
    if (advice.DoModal() == IDOK) {
        // Lets the caller tell this IDOK from a chosen size.
        m_nDefragRequested = 1;
        EndDialog(IDOK);
    }
}

void CResizeDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CSkinnedDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    // The caption is set each time the window shows.
    if (m_state.m_shrinks) {
        m_caption.SetWindowText(MAKECSTRRESOURCE(IDS_RESIZE_DESCRIPTION));
        return;
    }
    CString reason;
    reason.Format(MAKECSTRRESOURCE(IDS_RESIZE_KEEPS_SIZE), static_cast<LPCWSTR>(m_strKeptFileSystem));
    m_caption.SetWindowText(reason);
}
