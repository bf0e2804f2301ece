// CCreateVolumePage2: the member disks of the new volume and how much of each it takes. The
// lists and sizes follow CVolumeMembers; the page shows them, passes the user's adds, removes,
// typed sizes (applied one second after the last key, or on Next, the arrows or another member;
// a size out of range in the volume-size wizards is refused naming the range, and the field takes
// the focus again, its text selected) and steps to it, and hands
// the result to the sheet on Next. Its defragment link ends the whole wizard with Finish and
// the defragment-requested flag set when the user takes the advice.
#pragma once

#include "CSkinnedPage.h"
#include "CTKHyperLink.h"
#include "CVolumeMembers.h"
#include "QuonrsIds.h"

class CCreateVolumePage2 : public CSkinnedPage
{
public:
    enum { IDD = IDD_VOLUME_DISKS };
    static const UINT_PTR kTypingTimer = 2072;
    CCreateVolumePage2();

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CVolumeMembers m_members;
    int m_nDefragRequested = 0;
    int m_nLinkEnabled = 0;    // set by the driver

    // The line of a disk: IDS_DISK_LINE with the number and the megabytes as "%12.2f".
    static CString DiskLine(int nDiskNumber, LONGLONG bytes);

protected:
    int WizardButtons() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnRemoveAll();
    afx_msg void OnSelectionChanged();
    afx_msg void OnMemberSizeEdited();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDefragLink();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void ShowLists(int availableSelection, int memberSelection);
    void UpdateSizesAndButtons();
    // Takes a typed size for the member it was typed for; a size the member cannot take is
    // refused (false), said in a box naming its range when sayRefusal.
    bool ApplyTypedSize(bool sayRefusal);
    void SayRangeRefused(int member, LONGLONG low, LONGLONG high);
    void SetText(int id, const CString& text);

    CListBox m_availableList;
    CListBox m_memberList;
    CTKHyperLink m_defragLink;  // IDC_DEFRAGMENT_LINK: the page handles its click; it opens nothing itself
    bool m_loaded = false;
    bool m_typingPending = false;
    int m_typingMember = -1; // the member the pending size was typed for
    bool m_writingControls = false;
};
