#include "CLetterChangeDlg.h"

#include "CLetterChoices.h"
#include "MessageBoxes.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"

#include <shlobj.h>

namespace {

// The browser may judge the selection itself after it has asked us (some browsers enable OK for
// any file-system folder once the callback has returned), so the verdict is posted and comes
// last.
void EnableOk(HWND browser, BOOL enable)
{
    ::PostMessageW(browser, BFFM_ENABLEOK, 0, enable);
}

// Every folder can be chosen: a greyed OK would not say why a folder does not fit, so the
// folder is judged once it is chosen and a refusal names the reason. Only what is no folder at
// all (a computer, the network) cannot be chosen.
int CALLBACK BrowseCheck(HWND hWnd, UINT message, LPARAM lParam, LPARAM)
{
    try {
        if (message == BFFM_VALIDATEFAILEDW) {
            // A typed name that names no folder: say so and keep the browser open.
            CLetterChangeDlg::ShowFolderRefusal(CString(reinterpret_cast<LPCWSTR>(lParam)), IDS_MOUNT_FOLDER_MISSING);
            return 1;
        }
        if (message != BFFM_SELCHANGED)
            return 0;
        wchar_t path[MAX_PATH + 1] = {};
        EnableOk(hWnd, SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path) && path[0] != 0);
    } catch (...) {
        // A callback of the system's folder browser: nothing may pass through it.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CLetterChangeDlg, CSkinnedDialog)
    ON_BN_CLICKED(IDC_ADD, OnAddFolder)
    ON_BN_CLICKED(IDC_CHANGE_FOLDER, OnChangeFolder)
    ON_BN_CLICKED(IDC_REMOVE_FOLDER, OnRemoveFolder)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_MOUNT_FOLDERS, OnFolderItemChanged)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CLetterChangeDlg::CLetterChangeDlg(CWnd* pParent) : CSkinnedDialog(IDD, pParent) {}

void CLetterChangeDlg::AddUsedLetter(wchar_t letter)
{
    if ((letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z'))
        m_usedLetters.push_back(letter);
}

int CLetterChangeDlg::CheckMountFolder(const CString& path)
{
    const int problem = MountFolderProblem(path);
    return problem < 0 ? -1 : problem == 0 ? 1 : 0;
}

int CLetterChangeDlg::MountFolderProblem(const CString& path)
{
    if (path.GetLength() < 2)
        return IDS_MOUNT_FOLDER_IS_ROOT;
    wchar_t root[4] = {path[0], path[1], L'\\', 0};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, fileSystem, MAX_PATH))
        return -1;
    if (wcscmp(fileSystem, L"NTFS") != 0)
        return IDS_MOUNT_FOLDER_NOT_NTFS;
    CString folder = path;
    if (folder.Right(1) != L"\\")
        folder += L"\\";
    if (folder.GetLength() <= 3)
        return IDS_MOUNT_FOLDER_IS_ROOT;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW(folder + L"*.*", &entry);
    if (find == INVALID_HANDLE_VALUE)
        return IDS_MOUNT_FOLDER_MISSING;
    int entries = 0;
    do {
        ++entries;
    } while (entries <= 2 && FindNextFileW(find, &entry));
    FindClose(find);
    return entries == 2 ? 0 : IDS_MOUNT_FOLDER_NOT_EMPTY;
}

void CLetterChangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LETTER_VOLUME_LABEL, m_labelBox);
    DDX_Control(pDX, IDC_LETTER_DRIVE_LETTER, m_letters);
    DDX_Control(pDX, IDC_MOUNT_FOLDERS, m_folders);
    DDX_Control(pDX, IDC_ADD, m_addButton);
    DDX_Control(pDX, IDC_CHANGE_FOLDER, m_changeButton);
    DDX_Control(pDX, IDC_REMOVE_FOLDER, m_removeButton);
    DDX_Control(pDX, IDC_TITLE, m_title);
    DDX_Text(pDX, IDC_LETTER_VOLUME_LABEL, m_strLabel);
}

BOOL CLetterChangeDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    m_folderImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    CBitmap strip;
    if (strip.LoadBitmap(IDB_LIST_SMALL))
        m_folderImages.Add(&strip, RGB(255, 0, 255));
    m_folders.SetImageList(m_folderImages.GetSafeHandle(), LVSIL_SMALL);

    int selection = 0;
    for (const CString& entry :
         CLetterChoices::LetterEntries(m_freeLetters, m_cLetter, MAKECSTRRESOURCE(IDS_NO_DRIVE_LETTER), &selection))
        m_letters.AddString(entry);
    m_letters.SetCurSel(selection);

    m_folders.InsertColumn(0, L"", LVCFMT_LEFT, 200);
    for (const CString& folder : m_initialFolders)
        m_folders.InsertItem(m_folders.GetItemCount(), folder, 0);

    m_labelBox.EnableWindow(m_nLabelPermission);
    m_addButton.EnableWindow(m_nFolderPermission);
    m_letters.EnableWindow(m_nLetterPermission);
    m_changeButton.EnableWindow(FALSE);
    m_removeButton.EnableWindow(FALSE);
    return result;
}

void CLetterChangeDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CSkinnedDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    if (m_cLetter != 0) {
        CString caption;
        caption.Format(MAKECSTRRESOURCE(IDS_CHANGE_LETTER_OF), m_cLetter);
        SetWindowText(caption);
    }
}

void CLetterChangeDlg::OnFolderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    const BOOL chosen = change->uNewState == (LVIS_SELECTED | LVIS_FOCUSED);
    m_changeButton.EnableWindow(chosen);
    m_removeButton.EnableWindow(chosen);
    *pResult = 0;
}

void CLetterChangeDlg::OnRemoveFolder()
{
    const int mark = m_folders.GetSelectionMark();
    if (mark < 0)
        return;
    m_folders.DeleteItem(mark);
    // Nothing is chosen now, so Remove goes grey: the focus must not stay on it, where Enter and
    // Escape would reach no button. The list keeps it on the folder that took the removed one's
    // place (the last when that was the last), or OK when no folder is left.
    const int left = m_folders.GetItemCount();
    if (left > 0) {
        m_folders.SetItemState(mark < left ? mark : left - 1, LVIS_FOCUSED, LVIS_FOCUSED | LVIS_SELECTED);
        GotoDlgCtrl(&m_folders);
    } else if (CWnd* ok = GetDlgItem(IDOK)) {
        GotoDlgCtrl(ok);
    }
    m_changeButton.EnableWindow(FALSE);
    m_removeButton.EnableWindow(FALSE);
}

bool CLetterChangeDlg::IsAcceptableFolder(const CString& path) const
{
    if (path.GetLength() < 2)
        return false;
    const int count = m_folders.GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (m_folders.GetItemText(i, 0) == path)
            return false;
    }
    return true;
}

void CLetterChangeDlg::AppendFolder(const CString& path)
{
    if (IsAcceptableFolder(path))
        m_folders.InsertItem(m_folders.GetItemCount(), path);
}

void CLetterChangeDlg::ReplaceSelectedFolder(const CString& path)
{
    const int mark = m_folders.GetSelectionMark();
    if (mark < 0 || !IsAcceptableFolder(path))
        return;
    m_folders.InsertItem(mark, path);
    m_folders.DeleteItem(mark + 1);
}

CString CLetterChangeDlg::BrowseForFolder(UINT nFlags)
{
    const CString title = MAKECSTRRESOURCE(IDS_CHOOSE_MOUNT_FOLDER);
    PIDLIST_ABSOLUTE root = nullptr;
    SHGetSpecialFolderLocation(GetSafeHwnd(), CSIDL_DRIVES, &root);
    BROWSEINFOW browse{};
    browse.hwndOwner = GetSafeHwnd();
    browse.pidlRoot = root;
    browse.lpszTitle = title;
    browse.ulFlags = nFlags;
    browse.lpfn = &BrowseCheck;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    CString path;
    if (chosen) {
        wchar_t buffer[MAX_PATH + 1] = {};
        if (SHGetPathFromIDListW(chosen, buffer))
            path = buffer;
        CoTaskMemFree(chosen);
    }
    if (root)
        CoTaskMemFree(root);
    return path;
}

void CLetterChangeDlg::OnAddFolder()
{
    const CString path = BrowseForFolder(IsKettleEnvironment() ? 0x33 : 0x73);
    if (!RefuseChosenFolder(path))
        AppendFolder(path);
}

void CLetterChangeDlg::OnChangeFolder()
{
    const CString path = BrowseForFolder(IsKettleEnvironment() ? 0x23 : 0x73);
    if (!RefuseChosenFolder(path))
        ReplaceSelectedFolder(path);
}

bool CLetterChangeDlg::RefuseChosenFolder(const CString& path)
{
    if (path.IsEmpty())
        return false;
    const int problem = MountFolderProblem(path);
    if (problem <= 0)
        return false;
    ShowFolderRefusal(path, problem);
    return true;
}

void CLetterChangeDlg::ShowFolderRefusal(const CString& folder, int problem)
{
    CString text;
    text.Format(MAKECSTRRESOURCE(IDS_MOUNT_FOLDER_REFUSED), static_cast<LPCWSTR>(folder),
                static_cast<LPCWSTR>(MAKECSTRRESOURCE(static_cast<UINT>(problem))));
    ShowApplicationMessageText(text, MB_OK | MB_ICONEXCLAMATION);
}

void CLetterChangeDlg::OnOK()
{
    const CString labelBefore = m_strLabel;
    const wchar_t letterBefore = m_cLetter;
    const CString noLetter = MAKECSTRRESOURCE(IDS_NO_DRIVE_LETTER);
    if (!UpdateData(TRUE))
        return;

    const int selection = m_letters.GetCurSel();
    if (selection >= 0) {
        CString entry;
        m_letters.GetLBText(selection, entry);
        m_cLetter = CLetterChoices::LetterFromEntry(entry, noLetter);
    }
    m_nLetterChanged = m_cLetter != letterBefore;
    m_nLabelChanged = m_strLabel != labelBefore;

    m_finalFolders.clear();
    const int count = m_folders.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const CString folder = m_folders.GetItemText(i, 0);
        if (!folder.IsEmpty())
            m_finalFolders.push_back(folder);
    }
    m_removedFolders.clear();
    m_addedFolders.clear();
    try {
        m_nFoldersChanged =
            CLetterChoices::FolderChanges(m_initialFolders, m_finalFolders, &m_removedFolders, &m_addedFolders);
    } catch (const std::bad_alloc&) {
        m_nFoldersChanged = 1;   // out of memory: the arrays stay as far as they got
    } catch (CException* e) {
        e->Delete();
        m_nFoldersChanged = 1;
    }
    if (m_nFoldersChanged && !AddedFoldersStillFit()) {
        // Nothing is taken: the letter and the label are chosen again with the folders.
        m_cLetter = letterBefore;
        m_strLabel = labelBefore;
        m_nLetterChanged = m_nLabelChanged = 0;
        return;
    }
    EndDialog(IDOK);
}

bool CLetterChangeDlg::AddedFoldersStillFit()
{
    // A folder was judged when it was chosen; it may have been filled or removed since.
    for (const CString& folder : m_addedFolders) {
        const int problem = MountFolderProblem(folder);
        if (problem <= 0)
            continue;
        ShowFolderRefusal(folder, problem);
        return false;
    }
    return true;
}
