// The drive-letter and mount-folder dialog, run modally and driven by scripts.
#include "CLetterChangeDlg.h"
#include "DialogsTestSupport.h"
#include "ModalDriver.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "InputMessages.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace dialogtests;

namespace {

// Reaches the list side of add and change, which the folder browser feeds in the program.
class TestableLetterDlg : public CLetterChangeDlg
{
public:
    using CLetterChangeDlg::AppendFolder;
    using CLetterChangeDlg::ReplaceSelectedFolder;
};

// Fixture for the letter dialog tests: SetUp stops the test at once if the resource library did
// not load, since the dialog and the strings the checks compare against come from it, and TearDown
// drops any script no dialog took, so it cannot run on a later test's dialog.
class LetterDialogTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    void TearDown() override { ForgetScripts(); }
    ResourceLibraryScope m_resources;
};


// Reads column 0 of every row of the mount-folder list, in list order; a text longer than MAX_PATH
// - 1 characters comes back cut to the buffer.
std::vector<std::wstring> Folders(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_MOUNT_FOLDERS);
    std::vector<std::wstring> texts;
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[MAX_PATH] = {};
        ListView_GetItemText(list, i, 0, buffer, MAX_PATH);
        texts.emplace_back(buffer);
    }
    return texts;
}

// Turns on both the selected and the focused state of one row and moves the selection mark to it,
// so the state and the mark name the same row; other rows keep whatever state they had.
void SelectFolder(HWND dialog, int index)
{
    HWND list = GetDlgItem(dialog, IDC_MOUNT_FOLDERS);
    ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetSelectionMark(list, index);
}

// Answers the window's title, cut to 255 characters by the buffer.
std::wstring Caption(HWND hWnd)
{
    wchar_t caption[256] = {};
    GetWindowTextW(hWnd, caption, 256);
    return caption;
}

} // namespace

// The current letter E is listed before the free letters F and G, with the no-letter entry last,
// and starts selected; choosing that last entry and pressing OK clears the letter and raises only
// the letter flag, because the label and the folders were not touched.
TEST_F(LetterDialogTest, CurrentLetterFirstAndRemovable)
{
    CLetterChangeDlg dialog;
    dialog.AddFreeLetter(L'F');
    dialog.AddFreeLetter(L'G');
    dialog.m_cLetter = L'E';
    dialog.m_strLabel = L"DATA";
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ((std::vector<std::wstring>{L"E:", L"F:", L"G:",
                                             Text(IDS_NO_DRIVE_LETTER)}), ComboTexts(hWnd, IDC_LETTER_DRIVE_LETTER));
        EXPECT_EQ(0, static_cast<int>(SendDlgItemMessageW(hWnd, IDC_LETTER_DRIVE_LETTER, CB_GETCURSEL, 0, 0)));
        CString caption;
        // The expected title is the IDS_CHANGE_LETTER_OF format filled in with the current letter
        // 'E'.
        caption.Format(MAKECSTRRESOURCE(IDS_CHANGE_LETTER_OF), L'E');
        EXPECT_EQ(std::wstring(caption), Caption(hWnd));
        // Index 3 is the no-letter entry that follows E, F and G.
        testsupport::ChooseListEntry(hWnd, IDC_LETTER_DRIVE_LETTER, 3);
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(0, dialog.m_cLetter);
    EXPECT_EQ(1, dialog.m_nLetterChanged);
    EXPECT_EQ(0, dialog.m_nLabelChanged);
    EXPECT_EQ(0, dialog.m_nFoldersChanged);
}

// With no current letter, the combo lists only F, G and the no-letter entry, and it starts on the
// no-letter entry; each row runs a new dialog, so no flag from one row carries into the next.
TEST_F(LetterDialogTest, WithoutLetterAnyFreeLetterIsAssigned)
{
    struct Row
    {
        int choose;
        wchar_t expected;
        int changed;
    };
    // choose is the combo index to pick, or -1 to keep the starting selection; {-1, 0, 0} shows
    // that keeping no letter sets the letter to 0 and raises no letter flag, while picking F (0)
    // or G (1) raises it.
    const Row rows[] = {{0, L'F', 1}, {1, L'G', 1}, {-1, 0, 0}};
    for (const Row& row : rows) {
        CLetterChangeDlg dialog;
        dialog.AddFreeLetter(L'F');
        dialog.AddFreeLetter(L'G');
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            // Index 2 is the no-letter entry after F and G, because with no current letter nothing
            // is listed ahead of the free letters.
            EXPECT_EQ(2, static_cast<int>(SendDlgItemMessageW(hWnd, IDC_LETTER_DRIVE_LETTER, CB_GETCURSEL, 0, 0)));
            if (row.choose >= 0)
                testsupport::ChooseListEntry(hWnd, IDC_LETTER_DRIVE_LETTER, row.choose);
            // The label changes in every row, so the label flag is expected to be 1 and the label
            // NEW, whatever happens to the letter.
            SetText(hWnd, IDC_LETTER_VOLUME_LABEL, L"NEW");
            Click(hWnd, IDOK);
        });
        ASSERT_EQ(IDOK, result);
        EXPECT_EQ(row.expected, dialog.m_cLetter);
        EXPECT_EQ(row.changed, dialog.m_nLetterChanged);
        EXPECT_EQ(1, dialog.m_nLabelChanged);
        EXPECT_EQ(CString(L"NEW"), dialog.m_strLabel);
    }
}

// Letter and label permission 0 disable the letter combo and the label edit; folder permission 1
// enables Add, while Change and Remove stay disabled because no folder is listed or selected.
TEST_F(LetterDialogTest, PermissionsEnableTheirControls)
{
    CLetterChangeDlg dialog;
    dialog.m_nLetterPermission = 0;
    dialog.m_nLabelPermission = 0;
    dialog.m_nFolderPermission = 1;
    // The result is not checked here; only the control states seen while the dialog is open
    // matter.
    RunModal(dialog, [&](HWND hWnd) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDC_LETTER_DRIVE_LETTER)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDC_LETTER_VOLUME_LABEL)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hWnd, IDC_ADD)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDC_CHANGE_FOLDER)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDC_REMOVE_FOLDER)));
        Click(hWnd, IDCANCEL);
    });
}

TEST_F(LetterDialogTest, FolderListFollowsSelectionAddRemoveAndChange)
{
    TestableLetterDlg dialog;
    dialog.AddMountPath(L"C:\\mnt\\a\\");
    dialog.AddMountPath(L"C:\\mnt\\b\\");
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ((std::vector<std::wstring>{L"C:\\mnt\\a\\", L"C:\\mnt\\b\\"}), Folders(hWnd));
        // The folders carry the folder image of the list's small image list.
        HWND list = GetDlgItem(hWnd, IDC_MOUNT_FOLDERS);
        // The list has a small image list, and the row added second shows image 0 of it.
        EXPECT_NE(nullptr, ListView_GetImageList(list, LVSIL_SMALL));
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = 1;
        ASSERT_TRUE(ListView_GetItem(list, &item));
        EXPECT_EQ(0, item.iImage);
        // Selecting an item enables change and remove.
        SelectFolder(hWnd, 0);
        // Selecting a row is enough to enable Change and Remove, and the state change reaches the
        // dialog while SelectFolder runs.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hWnd, IDC_CHANGE_FOLDER)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hWnd, IDC_REMOVE_FOLDER)));
        // A folder already listed, or too short, changes nothing.
        dialog.AppendFolder(L"C:\\mnt\\b\\");
        dialog.AppendFolder(L"C");
        EXPECT_EQ(2u, Folders(hWnd).size());
        // Removed and added again: it moves to the end.
        Click(hWnd, IDC_REMOVE_FOLDER);
        EXPECT_EQ((std::vector<std::wstring>{L"C:\\mnt\\b\\"}), Folders(hWnd));
        // The folder that was removed is appended after b instead of going back to its old place.
        dialog.AppendFolder(L"C:\\mnt\\a\\");
        EXPECT_EQ((std::vector<std::wstring>{L"C:\\mnt\\b\\", L"C:\\mnt\\a\\"}), Folders(hWnd));
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    // The folders flag is raised, but a was removed and then added back, so the set on OK matches
    // the starting set and neither the removed list nor the added list holds a path.
    EXPECT_EQ(1, dialog.m_nFoldersChanged);
    EXPECT_TRUE(dialog.GetRemovedPaths().empty());
    EXPECT_TRUE(dialog.GetAddedPaths().empty());
}

namespace {

// An empty folder of the test's own under the temporary folder.
struct ScratchFolder
{
    // The path is the temporary folder, then the name, then the process id, with no trailing
    // separator; the id keeps test processes that run at the same time from sharing a folder. A
    // failed CreateDirectoryW is ignored, so a folder left over from an earlier run is reused.
    explicit ScratchFolder(const wchar_t* name)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        path = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path.c_str(), nullptr);
    }
    // RemoveDirectoryW removes only an empty folder, so a test that puts a file inside must delete
    // it before the folder goes out of scope.
    ~ScratchFolder() { RemoveDirectoryW(path.c_str()); }
    std::wstring path;
};

} // namespace

TEST_F(LetterDialogTest, ChangedFolderReplacesTheSelectedOne)
{
    // OK checks the added folder again: it is a real empty folder, as the browser gives one.
    const ScratchFolder added(L"mount_changed_");
    // A trailing separator is added so the path has the same form as the other listed paths.
    const std::wstring addedPath = added.path + L"\\";
    TestableLetterDlg dialog;
    dialog.AddMountPath(L"C:\\mnt\\a\\");
    dialog.AddMountPath(L"C:\\mnt\\b\\");
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        SelectFolder(hWnd, 0);
        dialog.ReplaceSelectedFolder(addedPath.c_str());
        EXPECT_EQ((std::vector<std::wstring>{addedPath, L"C:\\mnt\\b\\"}), Folders(hWnd));
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(1, dialog.m_nFoldersChanged);
    ASSERT_EQ(1u, dialog.GetRemovedPaths().size());
    EXPECT_EQ(CString(L"C:\\mnt\\a\\"), dialog.GetRemovedPaths()[0]);
    ASSERT_EQ(1u, dialog.GetAddedPaths().size());
    EXPECT_EQ(CString(addedPath.c_str()), dialog.GetAddedPaths()[0]);
}

TEST(MountFolderCheck, OnlyAnEmptyFolderBelowTheRootPasses)
{
    wchar_t fileSystem[32] = {};
    ASSERT_TRUE(GetVolumeInformationW(L"C:\\", nullptr, 0, nullptr, nullptr, nullptr, fileSystem, 32));
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring base = std::wstring(temp) + L"mount_check_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring empty = base + L"_empty";
    const std::wstring full = base + L"_full";
    CreateDirectoryW(empty.c_str(), nullptr);
    CreateDirectoryW(full.c_str(), nullptr);
    const std::wstring file = full + L"\\file.txt";
    // CREATE_ALWAYS writes an empty file and the handle is closed at once, so the only thing that
    // makes "full" non-empty is that file's presence.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);

    const bool ntfs = wcscmp(fileSystem, L"NTFS") == 0;
    EXPECT_EQ(ntfs ? 1 : 0, CLetterChangeDlg::CheckMountFolder(CString(empty.c_str())));
    EXPECT_EQ(ntfs ? 1 : 0, CLetterChangeDlg::CheckMountFolder(CString((empty + L"\\").c_str())));
    EXPECT_EQ(0, CLetterChangeDlg::CheckMountFolder(CString(full.c_str())));
    EXPECT_EQ(0, CLetterChangeDlg::CheckMountFolder(CString(L"C:\\")));
    EXPECT_EQ(0, CLetterChangeDlg::CheckMountFolder(CString(L"C:")));

    // The file is deleted first, because RemoveDirectoryW fails on a folder that still holds it.
    DeleteFileW(file.c_str());
    RemoveDirectoryW(full.c_str());
    RemoveDirectoryW(empty.c_str());
}

// Skipped unless C: is NTFS, since only there can an empty folder be accepted; the first row
// expects C:\windows to be refused with one box, and the second expects the scratch folder to be
// listed with no box at all.
TEST_F(LetterDialogTest, TheFolderBrowserLetsAFolderBeChosenAndSaysWhyOneDoesNotFit)
{
    wchar_t fileSystem[32] = {};
    ASSERT_TRUE(GetVolumeInformationW(L"C:\\", nullptr, 0, nullptr, nullptr, nullptr, fileSystem, 32));
    if (wcscmp(fileSystem, L"NTFS") != 0)
        GTEST_SKIP() << "the system drive is not NTFS here";
    ScratchFolder empty(L"mount_empty_");

    // The user picks a folder in the browser that Add opens and presses its OK: an empty folder
    // is listed; a folder that holds files is not, and a box says why.
    struct Row
    {
        // Points at strings that outlive the loop: the local windows path and the scratch folder's
        // path.
        const std::wstring* folder;
        bool listed;
        const wchar_t* refusal; // the box, or null
    };
    const std::wstring windows = L"C:\\windows";   // the system drive's Windows folder: never empty
    const Row rows[] = {
        {&windows, false,
         L"The volume cannot be mounted in the folder C:\\windows: the folder is not empty. Choose an empty folder."},
        {&empty.path, true, nullptr}};
    for (const Row& row : rows) {
        // Labels every failure inside the loop with the row's folder.
        SCOPED_TRACE(testing::PrintToString(*row.folder));
        // A new recorder for each row, so Texts() holds only the boxes raised during this row.
        testsupport::MessageBoxRecorder boxes;
        CLetterChangeDlg dialog;
        bool okEnabled = false;
        std::vector<std::wstring> listed;
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            // This script is queued from inside the dialog's own script, so the next dialog to
            // come up, the folder browser opened by Add, is the one that receives it.
            OnNextDialog([&](HWND browser) {
                HWND ok = GetDlgItem(browser, IDOK);
                // Picks the folder (again, while the browser still fills its tree) until OK can
                // be pressed, or a few seconds have passed.
                testsupport::PumpUntil(
                    [&] {
                        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(row.folder->c_str()));
                        testsupport::PumpMessages();
                        return IsWindowEnabled(ok) != FALSE;
                    },
                    3000);
                okEnabled = IsWindowEnabled(ok) != FALSE;
                // If OK never becomes enabled, Cancel still closes the browser so Add returns;
                // okEnabled then fails the check made after the run.
                Click(browser, okEnabled ? IDOK : IDCANCEL);
            });
            // Click sends WM_COMMAND synchronously, so the list is read only after Add's handling,
            // including the browser, has returned.
            Click(hWnd, IDC_ADD);
            listed = Folders(hWnd);
            Click(hWnd, IDOK);
        });
        ASSERT_EQ(IDOK, result);
        EXPECT_TRUE(okEnabled);
        // One row is expected for the empty folder and none for C:\windows.
        EXPECT_EQ(row.listed ? 1u : 0u, listed.size()) << testing::PrintToString(listed);
        if (row.refusal) {
            ASSERT_EQ(1u, boxes.Texts().size());
            // The browser hands back the folder as the file system spells it.
            std::wstring text = boxes.Texts()[0];
            std::wstring wanted = row.refusal;
            // Both texts are lowercased because the box quotes the folder with the case the
            // browser hands back, which can differ from the row's C:\windows.
            std::transform(text.begin(), text.end(), text.begin(), ::towlower);
            std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::towlower);
            EXPECT_EQ(wanted, text);
        } else {
            EXPECT_EQ(0u, boxes.Texts().size()) << testing::PrintToString(boxes.Texts());
        }
    }
}

// The folder is empty when it is chosen, so Add lists it; a file created afterwards makes the
// first OK show a box and leave the dialog open, and once the file is deleted the second OK closes
// the dialog with the folder as its one added path.
TEST_F(LetterDialogTest, OkChecksTheChosenFolderAgainAndSaysWhyItIsRefused)
{
    wchar_t fileSystem[32] = {};
    ASSERT_TRUE(GetVolumeInformationW(L"C:\\", nullptr, 0, nullptr, nullptr, nullptr, fileSystem, 32));
    if (wcscmp(fileSystem, L"NTFS") != 0)
        GTEST_SKIP() << "the system drive is not NTFS here";
    ScratchFolder chosen(L"mount_filled_");
    const std::wstring file = chosen.path + L"\\arrived.txt";
    testsupport::MessageBoxRecorder boxes;
    CLetterChangeDlg dialog;
    bool stayedOpen = false;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        OnNextDialog([&](HWND browser) {
            HWND ok = GetDlgItem(browser, IDOK);
            testsupport::PumpUntil(
                [&] {
                    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(chosen.path.c_str()));
                    testsupport::PumpMessages();
                    return IsWindowEnabled(ok) != FALSE;
                },
                3000);
            Click(browser, IsWindowEnabled(ok) ? IDOK : IDCANCEL);
        });
        Click(hWnd, IDC_ADD);
        ASSERT_EQ(1u, Folders(hWnd).size());
        // A file arrives in the folder after it was chosen: OK refuses it and says why.
        HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, created);
        CloseHandle(created);
        Click(hWnd, IDOK);
        // Read straight after the first OK, while the dialog would already be gone had OK been
        // accepted.
        stayedOpen = IsWindow(hWnd) && IsWindowVisible(hWnd);
        // Emptied again, the same folder is taken.
        DeleteFileW(file.c_str());
        Click(hWnd, IDOK);
    });
    // Deleted again in case an ASSERT left the script before its own delete, which would keep
    // ScratchFolder from removing the folder.
    DeleteFileW(file.c_str());
    EXPECT_TRUE(stayedOpen);
    // Exactly one box is expected: the refusal from the first OK, with none from the browser or
    // from the second OK.
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(chosen.path))
        << boxes.Texts()[0];
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(Text(IDS_MOUNT_FOLDER_NOT_EMPTY))) << boxes.Texts()[0];
    ASSERT_EQ(IDOK, result);
    ASSERT_EQ(1u, dialog.GetAddedPaths().size());
}
