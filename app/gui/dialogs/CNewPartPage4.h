// CNewPartPage4: whether and how the new partition is formatted: file system (only those that
// suit the size), cluster size (the engine's valid sizes, its default preselected, or the one
// chosen before for the same size), label, quick format and compression. Next and Back store
// the choices in the sheet.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CNewPartPage4 : public CSkinnedPage
{
public:
    enum { IDD = IDD_NEW_PARTITION_FORMAT };
    CNewPartPage4();

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    int m_nFormatIndex = 1;   // 0: do not format, 1: format (the two radios)
    int m_nQuickFormat = 1;
    int m_nCompress = 0;
    CString m_strLabel;

protected:
    // The create-volume wizard's format page: another template and title, another sheet.
    CNewPartPage4(UINT nIDTemplate, UINT nTitleId);

    int WizardButtons() const override { return PSWIZB_BACK | PSWIZB_NEXT; }
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnFileSystemChanged();
    afx_msg void OnDoNotFormat();
    afx_msg void OnFormat();
    DECLARE_MESSAGE_MAP()

    // The sheet's size: the partition's here, the volume's in the create-volume wizard.
    virtual LONGLONG TargetSize() const;
    // The bytes of a sector of the disk (or disks) the partition or volume is made on.
    virtual int SectorSize() const;
    // The sheet's earlier choices: file system, format flag, quick and compress.
    virtual void LoadChoices(CString& fileSystem, int& format, int& quick, int& compress) const;
    // Stores the choices in the sheet: the cluster size on Next only, compress on Next only
    // while its box is enabled.
    virtual void StoreChoices(bool next, int nClusterSize);
    void StoreChoicesIn(int& format, CString& fileSystem, CString& label, int& quick, int& compress,
                        int& clusterSize, bool next, int nClusterSize);

    void FillClusterSizes();
    void EnableFormatControls(BOOL bFormat);
    CString SelectedFileSystem() const;

    CComboBox m_fileSystems;
    CComboBox m_clusterSizes;
    CString m_strClusterText;   // the remembered cluster choice
    LONGLONG m_llClusterTextSize = -1;
};
