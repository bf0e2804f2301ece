/*
 * Fills the file-system combo with what CFormatChoices allows for the preset partition and sector
 * size, preselecting NTFS. It then fills the cluster combo for that file system, with the engine's
 * default selected. Changing the file system enables compression only for NTFS and refills the
 * clusters. OnOK copies the chosen texts into the members and turns the cluster text into
 * m_nClusterSize.
 */
#include "CFormatDlg.h"

#include "CFormatChoices.h"
#include "ResourceLoader.h"

BEGIN_MESSAGE_MAP(CFormatDlg, CSkinnedDialog)
    ON_CBN_SELCHANGE(IDC_FORMAT_FILE_SYSTEM, OnFileSystemChanged)
END_MESSAGE_MAP()

CFormatDlg::CFormatDlg(CWnd* pParent) : CSkinnedDialog(IDD, pParent) {}

void CFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORMAT_FILE_SYSTEM, m_fileSystems);
    DDX_Control(pDX, IDC_FORMAT_CLUSTER_SIZE, m_clusterSizes);
    DDX_Control(pDX, IDC_FORMAT_COMPRESS, m_compressCheck);
    DDX_Control(pDX, IDC_TITLE, m_title);
    DDX_Text(pDX, IDC_FORMAT_VOLUME_LABEL, m_strLabel);
    DDX_CBString(pDX, IDC_FORMAT_FILE_SYSTEM, m_strFileSystem);
    DDX_Check(pDX, IDC_FORMAT_QUICK, m_nQuickFormat);
    DDX_Check(pDX, IDC_FORMAT_COMPRESS, m_nCompress);
}

BOOL CFormatDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    FillFileSystems();
    FillClusterSizes();
    return result;
}

void CFormatDlg::FillFileSystems()
{
    UpdateData(TRUE);
    m_fileSystems.ResetContent();
    for (UINT id : CFormatChoices::FileSystemTexts(m_llPartitionSize, m_nSectorSize))
        m_fileSystems.AddString(MAKECSTRRESOURCE(id));
    // FindStringExact gives -1 when NTFS was not offered, which leaves the combo with no
    // selection.
    m_fileSystems.SetCurSel(m_fileSystems.FindStringExact(-1, MAKECSTRRESOURCE(CFormatChoices::kNtfsText)));
}

void CFormatDlg::FillClusterSizes()
{
    m_clusterSizes.ResetContent();
    UpdateData(TRUE);
    // No selection gives index -1, which FileSystemAt maps to -1. ClusterSizes then returns an
    // empty list, and Selection answers -1, so the cluster combo stays empty and unselected.
    const CFormatChoices::ClusterList list = CFormatChoices::ClusterSizes(
        CFormatChoices::FileSystemAt(m_llPartitionSize, m_nSectorSize, m_fileSystems.GetCurSel()), m_llPartitionSize,
        m_nSectorSize);
    for (const CString& text : list.texts)
        m_clusterSizes.AddString(text);
    m_clusterSizes.SetCurSel(list.Selection());
}

void CFormatDlg::OnFileSystemChanged()
{
    CString text;
    const int selection = m_fileSystems.GetCurSel();
    if (selection >= 0)
        m_fileSystems.GetLBText(selection, text);
    // The shown text, not the index, is compared with the NTFS string.
    m_compressCheck.EnableWindow(text == MAKECSTRRESOURCE(CFormatChoices::kNtfsText));
    FillClusterSizes();
}

void CFormatDlg::OnOK()
{
    UpdateData(TRUE);
    // A single entry counts as chosen too: it is the only size the engine accepts, so keeping
    // the preset instead would make the format fail.
    const int cluster = m_clusterSizes.GetCurSel();
    if (cluster >= 0 && m_clusterSizes.GetCount() >= 1)
        m_clusterSizes.GetLBText(cluster, m_strClusterText);
    const int fileSystem = m_fileSystems.GetCurSel();
    // With only one file-system entry, m_strFileSystem keeps the value UpdateData read.
    if (fileSystem >= 0 && m_fileSystems.GetCount() > 1)
        m_fileSystems.GetLBText(fileSystem, m_strFileSystem);
    // An empty or unknown cluster text keeps the preset, 512 unless the caller changed it.
    m_nClusterSize = CFormatChoices::ClusterSizeFromText(m_strClusterText, m_nClusterSize);
    CDialog::OnOK();
}
