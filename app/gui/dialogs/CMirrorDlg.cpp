/*
 * Shows the candidate disks one line each and turns the chosen line back into a disk number.
 * SetCandidateDisks must run before the dialog is shown, because OnInitDialog builds the lines
 * from the copied list. OnOK then reads the number stored with the selected line.
 */
#include "CMirrorDlg.h"

#include "ResourceLoader.h"
#include "SystemHelpers.h"

BEGIN_MESSAGE_MAP(CMirrorDlg, CSkinnedDialog)
END_MESSAGE_MAP()

CMirrorDlg::CMirrorDlg(CWnd* pParent) : CSkinnedDialog(IDD, pParent) {}

void CMirrorDlg::SetCandidateDisks(const std::vector<_DISK_INFO_ADV>& disks)
{
    m_candidates.RemoveAll();
    m_shown.RemoveAll();
    for (const _DISK_INFO_ADV& disk : disks) {
        m_candidates.AddTail(disk);
        m_shown.AddTail(disk);
    }
}

CString CMirrorDlg::CandidateText(const _DISK_INFO_ADV& disk)
{
    CString line;
    line.Format(MAKECSTRRESOURCE(IDS_DISK_LINE), disk.nDiskNumber,
                static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(disk.llFree))));
    return line;
}

void CMirrorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MIRROR_DISKS, m_disks);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_TITLE, m_title);
}

BOOL CMirrorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    m_title.SetWindowText(MAKECSTRRESOURCE(IDS_CHOOSE_MIRROR_DISK));
    SetWindowText(MAKECSTRRESOURCE(IDS_ADD_MIRROR_CAPTION));
    POSITION position = m_shown.GetHeadPosition();
    while (position) {
        const _DISK_INFO_ADV& disk = m_shown.GetNext(position);
        const int line = m_disks.AddString(CandidateText(disk));
        // The disk number is stored with the line itself, so OnOK gets the right disk even if the
        // list box reorders its lines.
        m_disks.SetItemData(line, static_cast<DWORD_PTR>(disk.nDiskNumber));
    }
    m_disks.SetCurSel(0);
    return TRUE;
}

void CMirrorDlg::OnOK()
{
    // The disk number comes from the selected line's item data, not from its position in the list.
    UpdateData(TRUE);
    m_nChosenDisk = static_cast<int>(m_disks.GetItemData(m_disks.GetCurSel()));
    CDialog::OnOK();
}
