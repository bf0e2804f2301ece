// CLetterChangeDlg: changes the names under which Windows reaches a partition or volume: its
// label, its drive letter and the empty NTFS folders it is mounted in. The letters flow hands
// it the free letters, the current folders, the label, the letter and the permissions, runs it
// modally and, on IDOK, applies only what changed. The dialog only collects; the decisions on
// entries and changes are CLetterChoices'. Used on the worker thread of the flow.
#pragma once

#include "CSkinnedDialog.h"

#include <vector>
#include "QuonrsIds.h"

class CLetterChangeDlg : public CSkinnedDialog
{
public:
    enum { IDD = IDD_CHANGE_DRIVE_LETTER };
    explicit CLetterChangeDlg(CWnd* pParent = nullptr);

    void AddFreeLetter(wchar_t letter) { m_freeLetters.push_back(letter); }
    void AddMountPath(const CString& path) { m_initialFolders.push_back(path); }
    // Keeps a letter held by another volume (A to Z or a to z only).
    void AddUsedLetter(wchar_t letter);

    // Valid after IDOK when m_nFoldersChanged is set.
    const std::vector<CString>& GetRemovedPaths() const { return m_removedFolders; }
    const std::vector<CString>& GetAddedPaths() const { return m_addedFolders; }

    CString m_strLabel;
    wchar_t m_cLetter = 0;          // current on entry, chosen after IDOK; 0 = none
    int m_nLabelPermission = 1;
    int m_nFolderPermission = 1;
    int m_nLetterPermission = 1;
    int m_nLabelChanged = 0;
    int m_nLetterChanged = 0;
    int m_nFoldersChanged = 0;

    // Whether a folder can take the volume: 1 an empty folder on an NTFS volume, 0 anything
    // else, -1 when the volume cannot be asked.
    static int CheckMountFolder(const CString& path);
    // Why a folder cannot take the volume, as a string id: 0 when it can (an empty folder below
    // the root of an NTFS volume), -1 when its volume cannot be asked.
    static int MountFolderProblem(const CString& path);
    // A folder chosen in the browser that cannot take the volume: the user is told why (string
    // 1293 with the reason) and true is answered. An empty path (nothing chosen) is no refusal.
    static bool RefuseChosenFolder(const CString& path);
    // The box that names the folder and why it cannot take the volume (problem: a string id).
    static void ShowFolderRefusal(const CString& folder, int problem);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAddFolder();
    afx_msg void OnChangeFolder();
    afx_msg void OnRemoveFolder();
    afx_msg void OnFolderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

    // The list side of add and change, after the browser: a path shorter than two characters
    // or already listed changes nothing.
    void AppendFolder(const CString& path);
    void ReplaceSelectedFolder(const CString& path);
    // The folder browser rooted at My Computer; empty when nothing was chosen.
    CString BrowseForFolder(UINT nFlags);
    bool IsAcceptableFolder(const CString& path) const;
    // Checks the added folders again at OK; tells the user of the first that no longer fits.
    bool AddedFoldersStillFit();

    CEdit m_labelBox;
    CComboBox m_letters;
    CListCtrl m_folders;
    CButton m_addButton;
    CButton m_changeButton;
    CButton m_removeButton;
    std::vector<wchar_t> m_freeLetters;
    std::vector<CString> m_initialFolders;
    std::vector<CString> m_finalFolders;
    std::vector<CString> m_removedFolders;
    std::vector<CString> m_addedFolders;
    CImageList m_folderImages;
    std::vector<wchar_t> m_usedLetters;
};
