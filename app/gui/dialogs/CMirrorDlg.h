// CMirrorDlg: lets the user pick the dynamic disk that is to hold a new mirror of a volume. The
// disk view's add-mirror command hands over the candidate disks, runs it modally and, on IDOK,
// reads the chosen disk number. One line per candidate (disk number and free space), the first
// preselected. Used on the thread that runs it.
#pragma once

#include "CSkinnedDialog.h"
#include "DiskMapRequests.h"

#include <vector>
#include "QuonrsIds.h"

class CMirrorDlg : public CSkinnedDialog
{
public:
    enum { IDD = IDD_ADD_MIRROR };
    explicit CMirrorDlg(CWnd* pParent = nullptr);

    // Replaces the candidates with copies of the records, in order.
    void SetCandidateDisks(const std::vector<_DISK_INFO_ADV>& disks);
    // The chosen disk number after IDOK; with no candidates the list's error value (LB_ERR).
    int GetSelectedDisk() const { return m_nChosenDisk; }

    // The line of one candidate: IDS_DISK_LINE with the disk number and the free space's text.
    static CString CandidateText(const _DISK_INFO_ADV& disk);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_disks;
    CButton m_ok;
    CButton m_cancel;
    int m_nChosenDisk = -1;
    CList<_DISK_INFO_ADV, const _DISK_INFO_ADV&> m_candidates;
    CList<_DISK_INFO_ADV, const _DISK_INFO_ADV&> m_shown;  // the list the lines are made from
};
