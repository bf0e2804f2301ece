/*
 * Runs the new-partition wizard's format page against the CNewPartitionSheet that owns it. Each
 * time the page is shown it reads the sheet's size and earlier choices. It then refills the
 * file-system list with the entries CFormatChoices gives for that size and sector size, and
 * refills the cluster list for the selected file system. The cluster choice is kept as text in
 * m_strClusterText and dropped whenever the size or the file system changes. Next and Back write
 * the choices back through the virtual StoreChoices, which a derived page can point at another
 * sheet.
 */
#include "CNewPartPage4.h"

#include "CFormatChoices.h"
#include "CNewPartitionSheet.h"
#include "ResourceLoader.h"

// A change of file system refills the cluster list, and the two radios turn the format controls on
// or off.
BEGIN_MESSAGE_MAP(CNewPartPage4, CSkinnedPage)
    ON_CBN_SELCHANGE(IDC_PAGE_FILE_SYSTEM, OnFileSystemChanged)
    ON_BN_CLICKED(IDC_DO_NOT_FORMAT, OnDoNotFormat)
    ON_BN_CLICKED(IDC_FORMAT_WITH_SETTINGS, OnFormat)
END_MESSAGE_MAP()

CNewPartPage4::CNewPartPage4() : CSkinnedPage(IDD, IDC_PARTITION_FORMAT_TITLE, FORM_STANDARD) {}

CNewPartPage4::CNewPartPage4(UINT nIDTemplate, UINT nTitleId) : CSkinnedPage(nIDTemplate, nTitleId, FORM_STANDARD) {}

// DDX_Control attaches the two combos on the first exchange only; later exchanges move just the
// radio, label and check values.
void CNewPartPage4::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_FILE_SYSTEM, m_fileSystems);
    DDX_Control(pDX, IDC_PAGE_CLUSTER_SIZE, m_clusterSizes);
    DDX_Radio(pDX, IDC_DO_NOT_FORMAT, m_nFormatIndex);
    DDX_Text(pDX, IDC_PAGE_VOLUME_LABEL, m_strLabel);
    DDX_Check(pDX, IDC_PAGE_QUICK_FORMAT, m_nQuickFormat);
    DDX_Check(pDX, IDC_PAGE_COMPRESS, m_nCompress);
}

// If the parent is not a CNewPartitionSheet the size is 0, and that 0 is what the file-system and
// cluster lists are built for.
LONGLONG CNewPartPage4::TargetSize() const
{
    const CNewPartitionSheet* sheet = dynamic_cast<const CNewPartitionSheet*>(GetParentSheet());
    return sheet ? sheet->m_llSize : 0;
}

// The 512 fallback matches the sheet's own initial m_nSectorSize.
int CNewPartPage4::SectorSize() const
{
    const CNewPartitionSheet* sheet = dynamic_cast<const CNewPartitionSheet*>(GetParentSheet());
    return sheet ? sheet->m_nSectorSize : 512;
}

// If the parent is not a CNewPartitionSheet, none of the four outputs is touched and the caller's
// current values stay.
void CNewPartPage4::LoadChoices(CString& fileSystem, int& format, int& quick, int& compress) const
{
    if (const CNewPartitionSheet* sheet = dynamic_cast<const CNewPartitionSheet*>(GetParentSheet())) {
        fileSystem = sheet->m_strFileSystem;
        format = sheet->m_nFormat;
        quick = sheet->m_nQuickFormat;
        compress = sheet->m_nCompress;
    }
}

// Returns an empty text when nothing is selected, for example after OnSetActive found no match and
// SetCurSel(-1) cleared the selection.
CString CNewPartPage4::SelectedFileSystem() const
{
    CString text;
    const int selection = m_fileSystems.GetCurSel();
    if (selection >= 0)
        m_fileSystems.GetLBText(selection, text);
    return text;
}

BOOL CNewPartPage4::OnSetActive()
{
    const LONGLONG size = TargetSize();
    // A remembered cluster text belongs to one size. m_llClusterTextSize starts at -1, so the
    // first activation always clears it, and so does a return after the size page changed the
    // size. FillClusterSizes then preselects the default for the new size.
    if (size != m_llClusterTextSize) {
        m_strClusterText.Empty();
        m_llClusterTextSize = size;
    }
    CString fileSystem;
    // The sheet's stored values overwrite the radio and check members before UpdateData(FALSE)
    // shows them, so a page reached again shows what was stored.
    LoadChoices(fileSystem, m_nFormatIndex, m_nQuickFormat, m_nCompress);
    // The list is rebuilt on each activation because the allowed file systems depend on the size.
    m_fileSystems.ResetContent();
    for (UINT id : CFormatChoices::FileSystemTexts(size, SectorSize()))
        m_fileSystems.AddString(MAKECSTRRESOURCE(id));
    // The earlier choice wins, else the NTFS text. If the wanted text is not listed,
    // FindStringExact gives CB_ERR (-1) and SetCurSel leaves nothing selected.
    const CString wanted = !fileSystem.IsEmpty() ? fileSystem : MAKECSTRRESOURCE(CFormatChoices::kNtfsText);
    m_fileSystems.SetCurSel(m_fileSystems.FindStringExact(-1, wanted));
    // This has to come after SetCurSel, because the cluster list is built for the file system at
    // the selected index.
    FillClusterSizes();
    const BOOL result = CSkinnedPage::OnSetActive();
    UpdateData(FALSE);
    // Index 1 is the "format" radio, and the format controls follow it.
    EnableFormatControls(m_nFormatIndex == 1);
    return result;
}

void CNewPartPage4::FillClusterSizes()
{
    // Selection rule: a remembered text is looked up again, and a text that is not found gives -1,
    // so nothing is selected. With no text remembered, the list's default is remembered and
    // selected. If there is no default either, index 0 is selected.
    m_clusterSizes.ResetContent();
    // The combo index is mapped back to a file system with the same size and sector size the list
    // was built from.
    const CFormatChoices::ClusterList list = CFormatChoices::ClusterSizes(
        CFormatChoices::FileSystemAt(TargetSize(), SectorSize(), m_fileSystems.GetCurSel()), TargetSize(),
        SectorSize());
    for (const CString& text : list.texts)
        m_clusterSizes.AddString(text);
    int selection = 0;
    if (!m_strClusterText.IsEmpty()) {
        selection = m_clusterSizes.FindStringExact(-1, m_strClusterText);
    } else if (!list.defaultText.IsEmpty()) {
        m_strClusterText = list.defaultText;
        selection = m_clusterSizes.FindStringExact(-1, m_strClusterText);
    }
    m_clusterSizes.SetCurSel(selection);
}

// Label and quick format are looked up by id and skipped if missing. Compress needs both
// formatting and the NTFS text selected.
void CNewPartPage4::EnableFormatControls(BOOL bFormat)
{
    m_fileSystems.EnableWindow(bFormat);
    m_clusterSizes.EnableWindow(bFormat);
    for (int id : {IDC_PAGE_VOLUME_LABEL, IDC_PAGE_QUICK_FORMAT}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(bFormat);
    }
    if (CWnd* compress = GetDlgItem(IDC_PAGE_COMPRESS))
        compress->EnableWindow(bFormat && SelectedFileSystem() == MAKECSTRRESOURCE(CFormatChoices::kNtfsText));
}

// A new file system drops the remembered cluster text, so the refill selects that file system's
// default.
void CNewPartPage4::OnFileSystemChanged()
{
    m_fileSystems.EnableWindow(TRUE);
    if (CWnd* compress = GetDlgItem(IDC_PAGE_COMPRESS))
        compress->EnableWindow(SelectedFileSystem() == MAKECSTRRESOURCE(CFormatChoices::kNtfsText));
    m_strClusterText.Empty();
    FillClusterSizes();
}

void CNewPartPage4::OnDoNotFormat()
{
    EnableFormatControls(FALSE);
}

void CNewPartPage4::OnFormat()
{
    EnableFormatControls(TRUE);
}

// Because compress is stored on Next only while its box is enabled, choosing FAT32 on Next leaves
// the sheet's compress value as it was, even if the page's check is still set.
void CNewPartPage4::StoreChoicesIn(int& format, CString& fileSystem, CString& label, int& quick, int& compress,
                                   int& clusterSize, bool next, int nClusterSize)
{
    format = m_nFormatIndex;
    fileSystem = SelectedFileSystem();
    label = m_strLabel;
    quick = m_nQuickFormat;
    CWnd* compressBox = GetDlgItem(IDC_PAGE_COMPRESS);
    if (!next || (compressBox && compressBox->IsWindowEnabled()))
        compress = m_nCompress;
    if (next)
        clusterSize = nClusterSize;
}

void CNewPartPage4::StoreChoices(bool next, int nClusterSize)
{
    if (CNewPartitionSheet* sheet = dynamic_cast<CNewPartitionSheet*>(GetParentSheet()))
        StoreChoicesIn(sheet->m_nFormat, sheet->m_strFileSystem, sheet->m_strLabel, sheet->m_nQuickFormat,
                       sheet->m_nCompress, sheet->m_nClusterSize, next, nClusterSize);
}

LRESULT CNewPartPage4::OnWizardNext()
{
    // UpdateData(TRUE) pulls the radio, label and checks into the members before they are stored.
    UpdateData(TRUE);
    // A single entry is the only size the engine accepts: it counts as chosen.
    const int selection = m_clusterSizes.GetCurSel();
    if (selection >= 0 && m_clusterSizes.GetCount() >= 1)
        m_clusterSizes.GetLBText(selection, m_strClusterText);
    else
        m_strClusterText.Empty();
    // The cluster text is turned into bytes by ClusterSizeFromText with 4096 as its second
    // argument. Only Next passes a cluster size that is stored.
    StoreChoices(true, CFormatChoices::ClusterSizeFromText(m_strClusterText, 4096));
    return CSkinnedPage::OnWizardNext();
}

LRESULT CNewPartPage4::OnWizardBack()
{
    // Back saves the page's choices without the cluster size, so they reappear when the page is
    // reached again.
    UpdateData(TRUE);
    StoreChoices(false, 0);
    return CSkinnedPage::OnWizardBack();
}
