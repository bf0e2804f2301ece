// CResizeDlg: lets the user choose a partition's new size and start within the free space
// around it. The resize flow sets the limits, runs it modally and reads the chosen size and
// start (relative to the region base) from m_state after IDOK; when the user followed the
// defragment link and accepted the advice, the dialog ends with IDOK and m_nDefragRequested
// set, so the flow can defragment and show it again. The values and their rules live in
// CResizeState; the dialog copies them to and from its controls. Used on the worker thread of
// the resize.
#pragma once

#include "CSkinnedDialog.h"
#include "CResizeState.h"
#include "CTKHyperLink.h"
#include "DialogsFramework.h"
#include "DiskMapRequests.h"
#include "QuonrsIds.h"

class CResizeDlg : public CSkinnedDialog
{
public:
    enum { IDD = IDD_RESIZE };
    explicit CResizeDlg(CWnd* pParent = nullptr);

    // See CResizeState::SetLimits; shows the values when the window exists.
    void SetLimits(LONGLONG before, LONGLONG after, LONGLONG base, LONGLONG start, LONGLONG size, LONGLONG minSize,
                   LONGLONG maxSize);

    // What caps the largest size, set before SetLimits: the line that ends the room after the
    // partition (the table's reach, the backup table; empty: none) and the file system's most
    // clusters. The dialog names the one that decides the largest size it shows.
    void SetLimitNotes(const CString& roomLimit, const hvdv::FileSystemLimit& sizeLimit);

    // A partition whose file system (named) cannot be made smaller, set before DoModal: the
    // dialog says so in place of its description, offers no defragmentation and refuses a
    // smaller size saying why.
    void KeepSizeOf(const CString& fileSystem);

    CResizeState m_state;
    int m_nDefragRequested = 0;
    int m_nLinkEnabled = 1;       // set by the caller before DoModal

    CString m_strMinSize;
    CString m_strMaxSize;
    CString m_strSize;
    CString m_strStart;
    CString m_strLimitNote; // the limit that caps the largest size, as the dialog shows it

    // A typed size: a number without a unit is read in the unit of the text shown before it
    // ("250" over "200.00 GB" is 250 GB, not 250 bytes).
    static LONGLONG ParseTypedSize(const CString& typed, const CString& shown);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSizeEdited();
    afx_msg void OnStartEdited();
    afx_msg void OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStartSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDefragLink();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    // The texts from the state, and the controls from the texts when the window exists.
    void ShowValues();
    // Writing the edits raises their change notices; those must not parse the formatted texts
    // back (rounding would move the partition by a few bytes).
    void WriteControls();

    CStatic m_caption;
    CSpinButtonCtrl m_sizeSpin;
    CSpinButtonCtrl m_startSpin;
    CTKHyperLink m_defragLink;    // IDC_DEFRAGMENT_LINK: the dialog handles its click; it opens nothing itself
    bool m_writingControls = false;
    CString m_strShownSize;       // the texts last written, whose unit a bare typed number takes
    CString m_strShownStart;
    LONGLONG m_shownSize = 0; // the exact values behind the texts last written
    LONGLONG m_shownStart = 0;
    CString m_strKeptFileSystem; // KeepSizeOf's file system
    CString m_strRoomLimit;
    hvdv::FileSystemLimit m_sizeLimit;
};
