// The program itself, started as a separate process: script mode's exit code, and the window
// coming up with the disk map, closing without a question when idle and reopening where it was,
// with the bars and their options as they were left; a format run as the user runs it, through a
// block's context menu and through the menu bar, read back from the window of the program.
#include "ProgramTestSupport.h"

using namespace programtest;

TEST(Program, ScriptModeReturnsTheScriptsResult)
{
    ScratchFolder folder;
    struct Row {
        const char* name;
        const char* text;
        DWORD code;
    };
    static const Row rows[] = {
        {"ok.txt", "list disk\n", 0},
        {"failing.txt", "delete primary disk=77 index=0\n", 1},
    };
    for (const Row& row : rows) {
        Process program;
        ASSERT_TRUE(program.Start(L"SCRIPT=\"" + WriteScript(folder, row.name, row.text) + L"\""));
        EXPECT_EQ(row.code, program.Wait()) << row.name;
    }
    Process missing;
    ASSERT_TRUE(missing.Start(L"SCRIPT=\"" + folder.Path(L"missing.txt") + L"\""));
    EXPECT_EQ(2u, missing.Wait());
}

TEST(Program, OpensWithTheMapClosesWhenIdleAndReopensWhereItWas)
{
    ForgetWhatTheProgramSaved forget;
    RECT first = {};
    {
        Process program;
        HWND frame = StartWithTheMap(program);
        ASSERT_NE(nullptr, frame);
        ::SetWindowPos(frame, nullptr, 40, 30, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetWindowRect(frame, &first);
        // Idle and ready: closing asks nothing.
        CloseIdle(program, frame);
    }
    Process again;
    HWND frame = StartWithTheMap(again);
    ASSERT_NE(nullptr, frame);
    RECT second = {};
    ::GetWindowRect(frame, &second);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.top, second.top);
    EXPECT_EQ(first.right, second.right);
    EXPECT_EQ(first.bottom, second.bottom);
    CloseIdle(again, frame);
}

TEST(Program, ARowPickedInTheListShowsItsChart)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    HWND list = ChildOfClass(frame, L"SysListView32");
    ASSERT_NE(nullptr, list);
    // The rows arrive with the map and are laid out at the engine timer's next tick.
    ASSERT_TRUE(WaitForTheFourthRow(program.info.dwProcessId, list));
    HWND chart = Chart(frame);
    ASSERT_NE(nullptr, chart);
    EXPECT_FALSE(::IsWindowVisible(chart));

    PostClick(list, kFourthRow);
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(chart) != FALSE; }, kChangeTimeoutMs));
    CloseIdle(program, frame);
}

TEST(Program, BarLayoutAndOptionsComeBackAtTheNextStart)
{
    ForgetSavedBars();
    ForgetWhatTheProgramSaved forget;
    {
        Process program;
        HWND frame = StartWithTheMap(program);
        ASSERT_NE(nullptr, frame);
        // The frame's status-bar command hides the status bar.
        HWND statusBar = ::GetDlgItem(frame, AFX_IDW_STATUS_BAR);
        ASSERT_NE(nullptr, statusBar);
        ASSERT_TRUE(::IsWindowVisible(statusBar));
        ::PostMessageW(frame, WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
        PumpUntil([&] { return !::IsWindowVisible(statusBar); }, kChangeTimeoutMs);
        ASSERT_FALSE(::IsWindowVisible(statusBar));

        // An option changed on the customize sheet's options page.
        HWND sheet = nullptr;
        HWND options = OpenOptionsPage(frame, program.info.dwProcessId, &sheet);
        ASSERT_NE(nullptr, options);
        EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), ::IsDlgButtonChecked(options, kLargeIconsCheck));
        SetDialogCheck(options, kLargeIconsCheck, true);
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(options, kLargeIconsCheck));
        ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
        WaitUntilClosed(sheet);
        CloseIdle(program, frame);
    }
    Process again;
    HWND frame = StartWithTheMap(again);
    ASSERT_NE(nullptr, frame);
    // The status bar stays hidden; the option is still set.
    HWND statusBar = ::GetDlgItem(frame, AFX_IDW_STATUS_BAR);
    ASSERT_NE(nullptr, statusBar);
    EXPECT_FALSE(::IsWindowVisible(statusBar));
    HWND sheet = nullptr;
    HWND options = OpenOptionsPage(frame, again.info.dwProcessId, &sheet);
    ASSERT_NE(nullptr, options);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(options, kLargeIconsCheck));
    ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    WaitUntilClosed(sheet);
    CloseIdle(again, frame);
}

TEST(Program, TheDiskMapTakesItsMeasuresFromTheProgramsConfiguration)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SetWindowPos(frame, HWND_TOP, 0, 0, 900, 700, SWP_NOACTIVATE);
    const std::vector<HWND> rows = Gadgets(frame, L"HvDiskGadget");
    ASSERT_FALSE(rows.empty());
    HWND row = rows.front();
    RECT rowRect = {};
    ::GetWindowRect(row, &rowRect);
    EXPECT_EQ(kRowHeight, rowRect.bottom - rowRect.top);

    // The blocks start behind the drive header and the row's side margin.
    HWND block = FirstBlockOf(row);
    ASSERT_NE(nullptr, block);
    RECT blockRect = {};
    ::GetWindowRect(block, &blockRect);
    EXPECT_EQ(kHeaderWidth + kRowMarginSide, blockRect.left - rowRect.left);

    // The caption strip (the block's colour shaded by the caption bitmaps) covers the rows
    // 0 to 16; the block's plain background follows from row 17 on.
    RECT client = {};
    ::GetClientRect(block, &client);
    const int x = client.right / 2;
    // The frame was just resized: the block is laid out and drawn again (and fades in), and a
    // window shown before its paint holds black on the screen meanwhile.
    SettledScreenPixels(block);
    COLORREF background = CLR_INVALID;
    PumpUntil([&] {
        background = ScreenPixel(block, x, kCaptionHeight);
        return background == ScreenPixel(block, x, kCaptionHeight + 1) &&
               background != ScreenPixel(block, x, kCaptionHeight - 1);
    }, kChangeTimeoutMs);
    EXPECT_EQ(background, ScreenPixel(block, x, kCaptionHeight + 1));
    for (int y = 0; y < kCaptionHeight; ++y)
        EXPECT_NE(background, ScreenPixel(block, x, y)) << "strip row " << y;
    CloseIdle(program, frame);
}

TEST(Program, ARightClickOnADockBarOpensTheToolbarList)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    // The top dock bar holds the menu bar and the toolbar; its free end lies at its right.
    HWND dockBar = nullptr;
    LONG dockTop = 0;
    for (HWND bar : Gadgets(frame, L"TKPDockBar")) {
        RECT rect = {};
        ::GetWindowRect(bar, &rect);
        if (rect.bottom > rect.top && rect.right > rect.left && (dockBar == nullptr || rect.top < dockTop)) {
            dockBar = bar;
            dockTop = rect.top;
        }
    }
    ASSERT_NE(nullptr, dockBar);
    RECT client = {};
    ::GetClientRect(dockBar, &client);
    PostClick(dockBar, POINT{client.right - 4, client.bottom - 3}, MouseButton::Right);
    HWND popup = WaitForTopWindow(program.info.dwProcessId, L"TKPPopupBar");
    ASSERT_NE(nullptr, popup) << "no toolbar list";
    ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    CloseIdle(program, frame);
}

TEST(Program, AMapWithoutDisksSaysSoAndWhyInTheEnginesWords)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    struct Row {
        const char* name;
        const char* set;
        const wchar_t* fault; // the fault the engine names, null for a set without disks
    };
    static const Row rows[] = {
        {"refused.txt",
         "disk number=0 type=basic capacity=10G\npartition start=1M size=2G\npartition start=1G size=2G\n",
         L"line 3: overlaps the partition of line 2"},
        {"no-disks.txt", "# a machine whose disks the engine does not see\n", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring path = WriteScript(folder, row.name, row.set);
        ScopedEnvironment diskSet(L"ROVIVAD_DISKSET", path);
        std::wstring expected = ProgramString(IDS_MAP_NO_DISKS);
        if (row.fault != nullptr) {
            // The engine's line, as it writes it to its standard error.
            const std::wstring said = L"rovivad: disk set \"" + path + L"\" refused: " + row.fault;
            wchar_t reason[1024] = {};
            _snwprintf(reason, 1023, ProgramString(IDS_MAP_ENGINE_SAYS).c_str(), said.c_str());
            expected += std::wstring(L"\r\n\r\n") + reason;
        }
        Process program;
        ASSERT_TRUE(program.Start(L""));
        EXPECT_EQ(expected, WaitForMapNote(program.info.dwProcessId));
        FindWindowOf find = {program.info.dwProcessId, nullptr};
        ::EnumWindows(&FindTopWindow, reinterpret_cast<LPARAM>(&find));
        ASSERT_NE(nullptr, find.found);
        CloseIdle(program, find.found);
    }
}
