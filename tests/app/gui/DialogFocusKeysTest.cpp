// The keyboard inside the dialogs where a step greys the control that had the focus, as a
// keyboard user meets them with the pointer off the main window: the new-partition wizard on a
// disk whose partition table is full, the drive letter dialog after Remove, and the volume wizard
// after a refused size. After each key some control of the dialog has the focus, and Escape,
// Enter and Tab act on it. The keys go in through the display (DisplayKeys.h), and the real
// pointer is moved away: the tests run serially (tests/app/gui/CMakeLists.txt).
#include <gtest/gtest.h>
#include <string>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "DisplayKeys.h"
#include "EngineCalls.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"

#include <prsht.h>

namespace {

const int kBackButton = 0x3023;
const int kNextButton = 0x3024;
const DWORD kKeyTimeoutMs = 3000;

// Four primary partitions fill the table; 60 GB after them are unallocated.
const wchar_t kFullTableSet[] = L"disk number=1 type=basic capacity=100G\n"
                                L"partition start=1M size=10G fs=NTFS label=One letter=D used=1G\n"
                                L"partition start=10241M size=10G fs=NTFS label=Two letter=E used=1G\n"
                                L"partition start=20481M size=10G fs=NTFS label=Three letter=F used=1G\n"
                                L"partition start=30721M size=10G fs=NTFS label=Four letter=G used=1G\n";

// Data is mounted in two folders of the system volume.
const wchar_t kMountedSet[] = L"disk number=1 type=basic capacity=100G\n"
                              L"partition start=1M size=20G fs=NTFS label=Host letter=C used=5G\n"
                              L"partition start=20481M size=30G fs=NTFS label=Data letter=D used=1G\n"
                              L"     paths=\"C:\\Mnt\\One;C:\\Mnt\\Two\"\n";

// A simple volume with room to grow beside it.
const wchar_t kSimpleVolumeSet[] = L"volume id=store type=simple fs=NTFS label=Store letter=S used=1G\n"
                                   L"disk number=1 type=dynamic capacity=100G\n"
                                   L"part volume=store start=1M size=20G\n";

using testsupport::FocusOf;

// Some control of the dialog has the focus and takes keys (enabled and shown).
bool ControlHasFocus(HWND dialog)
{
    HWND focus = FocusOf(dialog);
    return focus != nullptr && ::IsChild(dialog, focus) && ::IsWindowEnabled(focus) && ::IsWindowVisible(focus);
}

std::string Describe(HWND window)
{
    if (window == nullptr)
        return "none";
    wchar_t name[64] = {}, text[64] = {};
    ::GetClassNameW(window, name, 64);
    ::GetWindowTextW(window, text, 64);
    std::string out;
    for (const wchar_t* c = name; *c; ++c)
        out += static_cast<char>(*c);
    out += " \"";
    for (const wchar_t* c = text; *c; ++c)
        out += static_cast<char>(*c < 128 ? *c : '?');
    return out + (::IsWindowEnabled(window) ? "\"" : "\" (grey)");
}

HWND CurrentPage(HWND wizard) { return reinterpret_cast<HWND>(::SendMessageW(wizard, PSM_GETCURRENTPAGEHWND, 0, 0)); }

class DialogFocusKeysTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_app.m_pMainWnd = m_frame;
        // The real pointer away from the main window: the display then gives the keys to no
        // window of the program unless the program itself has the focus.
        ASSERT_TRUE(testsupport::MovePointerOffWindow(m_frame->GetSafeHwnd())) << "the main window covers the screen";
    }

    // Opens the dialog of the command on the entry, with the main window in front.
    HWND OpenOn(const wchar_t* row, UINT command)
    {
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        testsupport::PumpMessages();
        g_diskView->SelectEntry(row != nullptr ? IdOfReportRow(row) : m_entry);
        m_frame->PostMessage(WM_COMMAND, command);
        HWND dialog = WaitForWorkerDialog();
        if (dialog != nullptr)
            testsupport::PumpUntil([dialog] { return ControlHasFocus(dialog); }, kKeyTimeoutMs);
        return dialog;
    }

    void Press(WORD key) { testsupport::PressKeysAt(m_frame->GetSafeHwnd(), {key}); }

    // Presses the key and waits until the condition holds; false when it never did.
    template <typename Condition> bool PressUntil(WORD key, Condition condition)
    {
        Press(key);
        return testsupport::PumpUntil(condition, kKeyTimeoutMs);
    }

    void CloseLeftOpen(HWND dialog)
    {
        if (::IsWindow(dialog))
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kKeyTimeoutMs);
        EXPECT_TRUE(WaitIdle());
    }

    DWORD m_entry = 0;
};

} // namespace

TEST_F(DialogFocusKeysTest, TheNewPartitionWizardOnAFullTableKeepsAControlWithTheFocus)
{
    LoadMapOf(kFullTableSet);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    for (int r = 0; r < g_diskView->RowCount(); ++r)
        for (int s = 0; s < g_diskView->Row(r)->FlatSpaceCount(); ++s)
            if (g_diskView->Row(r)->SpaceAt(s)->GetType() == hvdv::eBasicUnallocated)
                m_entry = g_diskView->Row(r)->SpaceAt(s)->GetId();
    ASSERT_NE(0u, m_entry);
    HWND wizard = OpenOn(nullptr, ID_NEW_PARTITION);
    ASSERT_NE(nullptr, wizard);
    const HWND intro = CurrentPage(wizard);
    ASSERT_TRUE(ControlHasFocus(wizard)) << Describe(FocusOf(wizard));
    auto onTypePage = [wizard] { return ::GetDlgItem(CurrentPage(wizard), IDC_PRIMARY_PARTITION) != nullptr; };

    // Enter: Next, to the type page, which offers no choice and no Next.
    ASSERT_TRUE(PressUntil(VK_RETURN, onTypePage));
    ASSERT_FALSE(::IsWindowEnabled(::GetDlgItem(CurrentPage(wizard), IDC_PRIMARY_PARTITION)));
    ASSERT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard, kNextButton)));
    EXPECT_TRUE(testsupport::PumpUntil([wizard] { return ControlHasFocus(wizard); }, kKeyTimeoutMs))
        << "type page, focus: " << Describe(FocusOf(wizard));

    // Enter: Back, the page's default, to the introduction, which greys Back.
    EXPECT_TRUE(PressUntil(VK_RETURN, [wizard, intro] {
        return CurrentPage(wizard) == intro && !::IsWindowEnabled(::GetDlgItem(wizard, kBackButton));
    }));
    EXPECT_TRUE(testsupport::PumpUntil([wizard] { return ControlHasFocus(wizard); }, kKeyTimeoutMs))
        << "after Back, focus: " << Describe(FocusOf(wizard));
    EXPECT_EQ(::GetDlgItem(wizard, kNextButton), FocusOf(wizard)) << Describe(FocusOf(wizard));

    // Enter: Next again; Tab moves the focus on to another control that takes it.
    EXPECT_TRUE(PressUntil(VK_RETURN, onTypePage));
    EXPECT_TRUE(testsupport::PumpUntil([wizard] { return ControlHasFocus(wizard); }, kKeyTimeoutMs))
        << "type page again, focus: " << Describe(FocusOf(wizard));
    const HWND before = FocusOf(wizard);
    EXPECT_TRUE(PressUntil(VK_TAB, [wizard, before] { return FocusOf(wizard) != before && ControlHasFocus(wizard); }))
        << "after Tab, focus: " << Describe(FocusOf(wizard));
    EXPECT_TRUE(onTypePage());

    // Escape cancels the wizard: nothing is created.
    EXPECT_TRUE(PressUntil(VK_ESCAPE, [wizard] { return !::IsWindow(wizard); }));
    CloseLeftOpen(wizard);
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(0, testsupport::EngineCalls(L"CreatePartition"));
}

TEST_F(DialogFocusKeysTest, AfterRemoveTheFocusIsOnTheListOrOnOkAndEnterOrEscapeEndTheDialog)
{
    struct Row {
        const char* name;
        int removals; // folders removed, one after another
        WORD endKey; // Enter takes OK, Escape Cancel
    };
    const Row rows[] = {
        {"one folder removed, Enter", 1, VK_RETURN},
        {"both folders removed, Escape", 2, VK_ESCAPE},
        {"both folders removed, Enter", 2, VK_RETURN},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoadMapOf(kMountedSet);
        HWND dialog = OpenOn(L"Data (D)", ID_PARTITION_CHANGE_LETTER);
        ASSERT_NE(nullptr, dialog);
        HWND list = ::GetDlgItem(dialog, IDC_MOUNT_FOLDERS);
        HWND remove = ::GetDlgItem(dialog, IDC_REMOVE_FOLDER);
        ASSERT_EQ(2, ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int removal = 0; removal < row.removals; ++removal) {
            // The first folder chosen as a click chooses it, then Tab to Remove and Space.
            LVITEMW chosen = {};
            chosen.stateMask = chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&chosen));
            ::SendMessageW(list, LVM_SETSELECTIONMARK, 0, 0);
            ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
            ASSERT_TRUE(testsupport::PumpUntil(
                [&] { return ::IsWindowEnabled(remove) != FALSE && FocusOf(dialog) == list; }, kKeyTimeoutMs));
            for (int tab = 0; tab < 4 && FocusOf(dialog) != remove; ++tab) {
                const HWND before = FocusOf(dialog);
                ASSERT_TRUE(PressUntil(VK_TAB, [dialog, before] {
                    return FocusOf(dialog) != before && ControlHasFocus(dialog);
                })) << Describe(FocusOf(dialog));
            }
            ASSERT_EQ(remove, FocusOf(dialog)) << Describe(FocusOf(dialog));
            const LRESULT count = ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
            ASSERT_TRUE(
                PressUntil(VK_SPACE, [list, count] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) < count; }));
            const HWND expected = count > 1 ? list : ::GetDlgItem(dialog, IDOK);
            EXPECT_TRUE(testsupport::PumpUntil([&] { return FocusOf(dialog) == expected; }, kKeyTimeoutMs))
                << "after Remove, focus: " << Describe(FocusOf(dialog));
            EXPECT_FALSE(::IsWindowEnabled(remove));
        }
        EXPECT_TRUE(PressUntil(row.endKey, [dialog] { return !::IsWindow(dialog); })) << Describe(FocusOf(dialog));
        CloseLeftOpen(dialog);
    }
}

TEST_F(DialogFocusKeysTest, AfterARefusedSizeTheSizeFieldHasTheFocusAndTheNextDigitsReplaceIt)
{
    LoadMapOf(kSimpleVolumeSet);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    HWND wizard = OpenOn(L"Store (S)", ID_VOLUME_EXTEND);
    ASSERT_NE(nullptr, wizard);
    auto onSizePage = [wizard] { return ::GetDlgItem(CurrentPage(wizard), IDC_SPACE_TO_USE) != nullptr; };
    ASSERT_TRUE(PressUntil(VK_RETURN, onSizePage));
    HWND size = ::GetDlgItem(CurrentPage(wizard), IDC_SPACE_TO_USE);
    ASSERT_TRUE(testsupport::PumpUntil([size] { return ::IsWindowEnabled(size) != FALSE; }, kKeyTimeoutMs));
    // The size field chosen, its text selected, as a click and a drag over it leave it.
    ::SendMessageW(wizard, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(size), TRUE);
    ::SendMessageW(size, EM_SETSEL, 0, -1);
    ASSERT_TRUE(testsupport::PumpUntil([wizard, size] { return FocusOf(wizard) == size; }, kKeyTimeoutMs))
        << Describe(FocusOf(wizard));

    // Far more than the disk holds, then Enter (Next): the size is refused in a box.
    testsupport::PressKeysAt(m_frame->GetSafeHwnd(), {'9', '9', '9', '9', '9', '9', '9', '9'});
    wchar_t text[64] = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            ::GetWindowTextW(size, text, 64);
            return wcscmp(text, L"99999999") == 0;
        },
        kKeyTimeoutMs))
        << testing::PrintToString(std::wstring(text));
    Press(VK_RETURN);
    HWND box = WaitForWorkerDialog(wizard);
    ASSERT_NE(nullptr, box);
    ASSERT_TRUE(testsupport::PumpUntil([box] { return ControlHasFocus(box); }, kKeyTimeoutMs));
    EXPECT_TRUE(PressUntil(VK_RETURN, [box] { return !::IsWindow(box); }));
    EXPECT_TRUE(onSizePage());

    // The size field has the focus again, its whole text selected.
    EXPECT_TRUE(testsupport::PumpUntil([wizard, size] { return FocusOf(wizard) == size; }, kKeyTimeoutMs))
        << "after the refusal, focus: " << Describe(FocusOf(wizard));
    DWORD from = 0, to = 0;
    ::SendMessageW(size, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(0u, from);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowTextLengthW(size)), to);
    // The next digits replace the refused size.
    EXPECT_TRUE(PressUntil('5', [&] {
        ::GetWindowTextW(size, text, 64);
        return wcscmp(text, L"5") == 0;
    })) << testing::PrintToString(std::wstring(text));

    EXPECT_TRUE(PressUntil(VK_ESCAPE, [wizard] { return !::IsWindow(wizard); }));
    CloseLeftOpen(wizard);
    EXPECT_EQ(0, testsupport::EngineCalls(L"GrowVolume"));
}
