// CFormatDlg: asks how to format a partition: file system, cluster size, volume label, quick
// format and compression. The format flow presets the label and the partition size, runs it
// modally and, on IDOK, reads the members below. Only the file systems that suit the size
// (CFormatChoices) and the cluster sizes the engine accepts are offered, the engine's default
// preselected. Used on the worker thread of the format.
#pragma once

#include "CSkinnedDialog.h"
#include "QuonrsIds.h"

class CFormatDlg : public CSkinnedDialog
{
public:
    enum { IDD = IDD_FORMAT };
    explicit CFormatDlg(CWnd* pParent = nullptr);

    CString m_strLabel;
    CString m_strFileSystem;         // text of the chosen file system
    CString m_strClusterText;        // text of the chosen cluster size
    int m_nQuickFormat = 1;
    int m_nCompress = 0;
    int m_nThirdOption = 1;          // passed to the engine as it is
    int m_nClusterSize = 512;        // bytes
    LONGLONG m_llPartitionSize = 0;  // set by the caller
    int m_nSectorSize = 512; // bytes per sector of the disk: no cluster is smaller

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFileSystemChanged();
    DECLARE_MESSAGE_MAP()

private:
    void FillFileSystems();
    void FillClusterSizes();

    CComboBox m_fileSystems;
    CComboBox m_clusterSizes;
    CButton m_compressCheck;
};
