// The keyboard after each dialog and box that a command opens, as a keyboard user meets it: the
// pointer off the main window, the dialog answered with Enter or Escape, and then the main window
// is the active window again, the list that had the focus has it, and Down moves its selection.
// The keys are real input typed into the program (another process) and the window in front is
// asked: the tests run serially (tests/app/gui/CMakeLists.txt).
#include "DisplayKeys.h"
#include "ProgramTestSupport.h"

using namespace programtest;

namespace {

void KeyEvent(WORD key, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof(INPUT));
}

void TypeKey(WORD key)
{
    KeyEvent(key, 0);
    KeyEvent(key, KEYEVENTF_KEYUP);
}

using testsupport::KeyboardOf;
using testsupport::TypeThroughTheDisplay;

int SelectedRow(HWND list)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int FocusedRow(HWND list)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// A row's label rectangle in the list's client area, asked through memory of the program's process.
RECT RowRect(HANDLE process, HWND list, int row)
{
    RECT rect = {};
    if (void* remote = ::VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE)) {
        RECT ask = {LVIR_LABEL, 0, 0, 0};
        ::WriteProcessMemory(process, remote, &ask, sizeof(ask), nullptr);
        if (::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote)))
            ::ReadProcessMemory(process, remote, &rect, sizeof(rect), nullptr);
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    return rect;
}

// The row whose name starts with the label (its drive letter may change).
int RowOf(HANDLE process, HWND list, const std::wstring& label)
{
    const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        if (ReportText(process, list, row, 1).compare(0, label.size(), label) == 0)
            return row;
    return -1;
}

} // namespace

class ProgramKeysAfterDialogs : public ProgramFormat {
protected:
    void SetUp() override
    {
        ProgramFormat::SetUp();
        if (HasFatalFailure())
            return;
        // The real pointer away from the main window: the display then gives the keys to no
        // window of the program unless the program itself has the focus.
        ASSERT_TRUE(testsupport::MovePointerOffWindow(m_frame)) << "the main window covers the screen";
    }

    // The data partition's row picked with a click in the list, which then has the focus.
    void PickDataRow()
    {
        ::SetForegroundWindow(m_frame);
        const int row = RowOf(m_process, m_list, L"Data");
        ASSERT_GE(row, 0);
        const RECT rect = RowRect(m_process, m_list, row);
        PostClick(m_list, POINT{rect.left + 4, (rect.top + rect.bottom) / 2});
        ASSERT_TRUE(PumpUntil(
            [&] {
                return ::GetForegroundWindow() == m_frame && KeyboardOf(m_frame).hwndFocus == m_list
                    && SelectedRow(m_list) == row;
            },
            kChangeTimeoutMs))
            << "in front: " << WindowClassName(::GetForegroundWindow())
            << ", focus: " << WindowClassName(KeyboardOf(m_frame).hwndFocus);
    }

    // Opens the list's menu of its row with the menu key or Shift+F10, typed into the list that has
    // the keyboard, and waits for it.
    HWND OpenRowMenu(bool menuKey)
    {
        if (menuKey) {
            TypeKey(VK_APPS);
        } else {
            KeyEvent(VK_SHIFT, 0);
            TypeKey(VK_F10);
            KeyEvent(VK_SHIFT, KEYEVENTF_KEYUP);
        }
        return WaitForTopWindow(m_program.info.dwProcessId, L"TKPPopupBar");
    }

    // The list has the keyboard in the main window in front, and Down typed on the display moves
    // its selection from the row to the next. The display's focus may come back a moment after the
    // worker has ended: a Down typed before is lost (never late), and is typed again, a few times
    // at most.
    void ExpectDownMovesTheListFrom(int row)
    {
        EXPECT_TRUE(PumpUntil(
            [&] {
                const GUITHREADINFO info = KeyboardOf(m_frame);
                return ::GetForegroundWindow() == m_frame && info.hwndActive == m_frame && info.hwndFocus == m_list;
            },
            kChangeTimeoutMs))
            << "in front: " << WindowClassName(::GetForegroundWindow())
            << ", active: " << WindowClassName(KeyboardOf(m_frame).hwndActive)
            << ", focus: " << WindowClassName(KeyboardOf(m_frame).hwndFocus);
        EXPECT_EQ(row, SelectedRow(m_list));
        const int kTries = 5;
        const DWORD kTryMs = 1000;
        bool moved = false;
        for (int attempt = 0; attempt < kTries && !moved; ++attempt) {
            ASSERT_TRUE(TypeThroughTheDisplay(L"Down")) << "the display's key tool (xdotool) did not run";
            moved = PumpUntil([&] { return SelectedRow(m_list) != row; }, kTryMs);
        }
        EXPECT_EQ(row + 1, SelectedRow(m_list)) << "no Down typed on the display reached the list";
    }

    // Types each key into the dialog or box of the program then open, waiting for it to close.
    void AnswerWith(const std::vector<WORD>& keys)
    {
        for (WORD key : keys) {
            HWND dialog = WaitForTopWindow(m_program.info.dwProcessId, L"#32770");
            ASSERT_NE(nullptr, dialog) << "no dialog or box for key " << key;
            NoteWorkerOf(dialog);
            // Typed once the dialog has the keyboard: what is tested is what follows its end.
            ASSERT_TRUE(PumpUntil(
                [&] {
                    const GUITHREADINFO info = KeyboardOf(dialog);
                    return info.hwndActive == dialog && ::GetForegroundWindow() == dialog;
                },
                kChangeTimeoutMs))
                << WindowClassName(dialog) << " never took the keyboard";
            TypeKey(key);
            if (!WaitUntilClosed(dialog)) {
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                FAIL() << WindowClassName(dialog) << " stayed open after key " << key;
            }
        }
        // The operation that the answer started runs to its end.
        for (HANDLE worker : m_workers) {
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, kFormatTimeoutMs)) << "a worker runs on";
            ::CloseHandle(worker);
        }
        m_workers.clear();
    }
};

TEST_F(ProgramKeysAfterDialogs, TheMainWindowAndItsListHaveTheKeyboardAfterEachAnswer)
{
    struct Row {
        const char* name;
        UINT command;
        std::vector<WORD> keys;
    };
    const Row rows[] = {
        {"format, OK and the question's OK", ID_PARTITION_FORMAT, {VK_RETURN, VK_RETURN}},
        {"format, OK and the question's Cancel", ID_PARTITION_FORMAT, {VK_RETURN, VK_ESCAPE}},
        {"format, Cancel", ID_PARTITION_FORMAT, {VK_ESCAPE}},
        {"resize, Cancel", ID_PARTITION_RESIZE, {VK_ESCAPE}},
        {"delete question, Cancel", ID_PARTITION_DELETE, {VK_ESCAPE}},
        {"wipe method, Cancel", ID_PARTITION_WIPE, {VK_ESCAPE}},
        {"properties, OK", ID_PARTITION_PROPERTIES, {VK_RETURN}},
        {"drive letter, Cancel", ID_PARTITION_CHANGE_LETTER, {VK_ESCAPE}},
        {"drive letter, OK", ID_PARTITION_CHANGE_LETTER, {VK_RETURN}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickDataRow();
        if (HasFatalFailure())
            return;
        const int data = SelectedRow(m_list);
        ::PostMessageW(m_frame, WM_COMMAND, row.command, 0);
        AnswerWith(row.keys);
        if (HasFatalFailure())
            return;
        // The list still has its selection, and Down moves it to the next row with no click first.
        ExpectDownMovesTheListFrom(data);
        if (HasFatalFailure())
            return;
    }
}

// A command chosen from the row's menu in the list (the menu key or Shift+F10, then the command's
// letter) runs on the row, as a click on its block would choose it; after its dialog or box the
// keyboard is in the list again, on that row, not in the map.
TEST_F(ProgramKeysAfterDialogs, AfterACommandFromTheRowsMenuTheListHasTheKeyboardOnThatRow)
{
    struct Row {
        const char* name;
        bool menuKey; // the menu key, else Shift+F10
        WORD command; // the command's letter in the menu
        std::vector<WORD> keys;
    };
    const Row rows[] = {
        {"properties, Escape", false, 'O', {VK_ESCAPE}},
        {"format, OK and the question's Cancel", true, 'F', {VK_RETURN, VK_ESCAPE}},
        {"format, Cancel", false, 'F', {VK_ESCAPE}},
        {"delete question, Cancel", true, 'D', {VK_ESCAPE}},
        {"drive letter, OK", false, 'L', {VK_RETURN}},
        {"drive letter, Cancel", true, 'L', {VK_ESCAPE}},
        {"resize, Cancel", false, 'R', {VK_ESCAPE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickDataRow();
        if (HasFatalFailure())
            return;
        const int data = SelectedRow(m_list);
        HWND popup = OpenRowMenu(row.menuKey);
        ASSERT_NE(nullptr, popup) << "the row's menu did not open";
        TypeKey(row.command);
        AnswerWith(row.keys);
        if (HasFatalFailure())
            return;
        ExpectDownMovesTheListFrom(data);
        if (HasFatalFailure())
            return;
    }
}

// A row that shows the list's focus rectangle without being selected (a disk was chosen in the
// map, then Shift+Tab went back to the list) is chosen by the menu key, Shift+F10 or Enter as in
// Windows lists: the first two then open its menu.
TEST_F(ProgramKeysAfterDialogs, TheFocusedRowWithoutASelectionIsChosenByTheMenuKeyShiftF10AndEnter)
{
    enum class Key { MenuKey, ShiftF10, Enter };
    struct Row {
        const char* name;
        Key key;
    };
    const Row rows[] = {{"menu key", Key::MenuKey}, {"Shift+F10", Key::ShiftF10}, {"Enter", Key::Enter}};
    HWND disk = ChildOfClass(m_frame, L"HvDiskGadget");
    ASSERT_NE(nullptr, disk);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickDataRow();
        if (HasFatalFailure())
            return;
        const int data = SelectedRow(m_list);
        // The disk chosen by a click on its header: the list keeps the focus rectangle on the row
        // but no selection, and the map has the keyboard.
        PostClick(disk, POINT{kHeaderWidth / 2, kRowHeight / 2});
        ASSERT_TRUE(PumpUntil([&] { return SelectedRow(m_list) < 0; }, kChangeTimeoutMs));
        KeyEvent(VK_SHIFT, 0);
        TypeKey(VK_TAB);
        KeyEvent(VK_SHIFT, KEYEVENTF_KEYUP);
        ASSERT_TRUE(PumpUntil([&] { return KeyboardOf(m_frame).hwndFocus == m_list; }, kChangeTimeoutMs))
            << "focus: " << WindowClassName(KeyboardOf(m_frame).hwndFocus);
        ASSERT_EQ(data, FocusedRow(m_list));
        ASSERT_EQ(-1, SelectedRow(m_list));
        if (row.key == Key::Enter) {
            TypeKey(VK_RETURN);
        } else {
            HWND popup = OpenRowMenu(row.key == Key::MenuKey);
            EXPECT_NE(nullptr, popup) << "no menu opened for the focused row";
            if (popup != nullptr) {
                TypeKey(VK_ESCAPE);
                EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(popup); }, kChangeTimeoutMs));
            }
        }
        EXPECT_TRUE(PumpUntil([&] { return SelectedRow(m_list) == data; }, kChangeTimeoutMs))
            << "selected row " << SelectedRow(m_list) << ", focused row " << FocusedRow(m_list);
    }
}
