#include "ProgramTestSupport.h"

using namespace programtest;

// The directory services and the accessibility library are not loaded at the start either; a
// screen reader's first question loads the accessibility library and gets the menu bar's object.
TEST(Program, StartsWithoutTheDirectoryServicesAndAnswersAScreenReader)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(HasModule(program.info.dwProcessId, L"quon.exe"));
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"activeds.dll"));
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"oleacc.dll"));
    HWND menuBar = ChildOfClass(frame, L"TKPToolBar");
    ASSERT_NE(nullptr, menuBar);
    DWORD_PTR answer = 0;
    ASSERT_NE(0,
              ::SendMessageTimeoutW(menuBar, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG,
                                    kChangeTimeoutMs, &answer));
    EXPECT_GT(static_cast<LRESULT>(answer), 0) << "the menu bar answers with its accessible object";
    EXPECT_TRUE(HasModule(program.info.dwProcessId, L"oleacc.dll"));
    if (static_cast<LRESULT>(answer) > 0) {
        // This thread may be in an apartment already; either kind unmarshals the object.
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccessible* accessible = nullptr;
        EXPECT_EQ(S_OK,
                  ::ObjectFromLresult(static_cast<LRESULT>(answer), __uuidof(IAccessible), 0,
                                      reinterpret_cast<void**>(&accessible)));
        if (accessible != nullptr)
            accessible->Release();
        if (SUCCEEDED(com))
            ::CoUninitialize();
    }
    CloseIdle(program, frame);
}

// What ships carries no debug sections: the loader maps every section of an image at the start.
TEST(Program, ItsFilesCarryNoDebugSections)
{
    for (const wchar_t* file : {L"quon.exe", L"rovivad.dll", L"HVSU.DLL"}) {
        const std::vector<std::string> names = SectionNames(BesideTest(file));
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), ".text")) << "no image read";
        const std::string shown = testing::PrintToString(std::wstring(file));
        for (const std::string& name : names)
            EXPECT_NE(0u, name.find(".debug")) << shown << ": " << name;
    }
}

// The shell's library is not loaded at the start either: the command line comes split from the
// run-time library. The drive-letter dialog's folder browser loads the shell at its first
// call and shows the folders.
TEST_F(ProgramPartitionPicked, StartsWithoutTheShellAndItsFolderBrowserLoadsIt)
{
    const DWORD processId = m_program.info.dwProcessId;
    EXPECT_FALSE(HasModule(processId, L"shell32.dll"));
    ::PostMessageW(m_frame, WM_COMMAND, ID_PARTITION_CHANGE_LETTER, 0);
    HWND dialog = WaitForDialogHolding(processId, L"SysListView32");
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_ADD)) << "not the drive-letter dialog";
    NoteWorkerOf(dialog);
    // Posted: the browser's own message loop runs inside the button's handler.
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_ADD)));
    HWND browser = WaitForDialogHolding(processId, L"SysTreeView32");
    ASSERT_NE(nullptr, browser) << "no folder browser";
    EXPECT_TRUE(HasModule(processId, L"shell32.dll"));
    PressDialogButton(browser, IDCANCEL);
    EXPECT_TRUE(WaitUntilClosed(browser));
    PressDialogButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitUntilClosed(dialog));
}

// With QUON_PHASE_TIMES naming a file the program appends its phases there as the start-up
// benchmark reads them: each once at start-up, in order, a map load holding the map's build and
// the report list's share, and a rescan with a load of its own.
TEST(Program, RecordsItsPhasesWhereTheVariableSays)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"phases.txt");
    ScopedEnvironment record{L"QUON_PHASE_TIMES", path};
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SendMessageW(frame, WM_COMMAND, ID_RESCAN_DISKS, 0);
    // Posted, as a menu or a button sends it: the message loop's idle pass after the command
    // ends "rescan-painted", the command's end to its repainted map.
    ::PostMessageW(frame, WM_COMMAND, ID_RESCAN_DISKS, 0);
    auto lastOf = [](const std::vector<PhaseRecord>& records, const char* name) -> const PhaseRecord* {
        const PhaseRecord* last = nullptr;
        for (const PhaseRecord& r : records)
            if (r.name == name)
                last = &r;
        return last;
    };
    const bool painted = PumpUntil(
        [&] {
            const std::vector<PhaseRecord> now = ReadPhaseRecord(path);
            int rescans = 0;
            for (const PhaseRecord& r : now)
                rescans += r.name == "rescan";
            const PhaseRecord* rescan = lastOf(now, "rescan");
            const PhaseRecord* mark = lastOf(now, "rescan-painted");
            return rescans == 2 && mark != nullptr && mark->start >= rescan->end;
        },
        kChangeTimeoutMs);
    EXPECT_TRUE(painted) << "no idle pass noted after the posted rescan";
    CloseIdle(program, frame);

    const std::vector<PhaseRecord> records = ReadPhaseRecord(path);
    auto find = [&records](const char* name, int nth) -> const PhaseRecord* {
        for (const PhaseRecord& r : records)
            if (r.name == name && nth-- == 0)
                return &r;
        return nullptr;
    };
    for (const char* name : {"instance", "engine", "frame", "side-panel", "load", "map-build", "report-list",
                             "side-panel-fill", "rescan", "rescan-engine"}) {
        SCOPED_TRACE(name);
        const PhaseRecord* r = find(name, 0);
        ASSERT_NE(nullptr, r);
        EXPECT_LE(r->start, r->end);
    }
    const PhaseRecord* instance = find("instance", 0);
    const PhaseRecord* frameRecord = find("frame", 0);
    const PhaseRecord* panel = find("side-panel", 0);
    const PhaseRecord* load = find("load", 0);
    const PhaseRecord* build = find("map-build", 0);
    const PhaseRecord* rescan = find("rescan", 0);
    EXPECT_LE(instance->start, frameRecord->start);
    EXPECT_LE(frameRecord->start, panel->start);
    EXPECT_LE(panel->end, frameRecord->end);
    EXPECT_LE(frameRecord->start, load->start);
    EXPECT_LE(load->start, build->start);
    EXPECT_LE(build->end, load->end);
    EXPECT_EQ(nullptr, find("instance", 1));
    const PhaseRecord* second = find("load", 1);
    ASSERT_NE(nullptr, second) << "the rescan loads the map again";
    EXPECT_LE(rescan->start, second->start);
    EXPECT_LE(second->end, rescan->end);
    // The engine's own rescan comes first, inside the command.
    const PhaseRecord* engineRescan = find("rescan-engine", 0);
    EXPECT_LE(rescan->start, engineRescan->start);
    EXPECT_LE(engineRescan->end, second->start);
    const PhaseRecord* paintedMark = lastOf(records, "rescan-painted");
    ASSERT_NE(nullptr, paintedMark);
    EXPECT_LE(paintedMark->start, paintedMark->end);
}

// The first pass of the message loop after the map's load at which no window of its thread waits
// for a paint is noted as "map-painted", from the load's end: the start-up benchmark takes the
// first painted map from it. The pass proves the map painted only because every window of the
// frame, the map's among them, belongs to the thread of that loop; once it is noted, the map's
// view and rows wait for no paint and show their blocks.
TEST(Program, NotesTheFirstPaintedMapAfterItsLoad)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"phases.txt");
    ScopedEnvironment record{L"QUON_PHASE_TIMES", path};
    Process program;
    ASSERT_TRUE(program.Start(L""));
    auto has = [&path](const char* name) {
        for (const PhaseRecord& r : ReadPhaseRecord(path))
            if (r.name == name)
                return true;
        return false;
    };
    ASSERT_TRUE(PumpUntil([&] { return has("map-painted"); }, kStartTimeoutMs))
        << "no painted map noted after the load";
    HWND frame = WaitForLoadedMap(program.info.dwProcessId);
    ASSERT_NE(nullptr, frame);
    HWND view = ChildOfClass(frame, L"HvDiskView");
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(::IsWindowVisible(view));
    EXPECT_FALSE(::GetUpdateRect(view, nullptr, FALSE)) << "the view waits for a paint once noted painted";
    int rowsWithBlocks = 0;
    for (HWND row = ::GetWindow(view, GW_CHILD); row != nullptr; row = ::GetWindow(row, GW_HWNDNEXT)) {
        if (!OfClass(row, L"HvDiskGadget") || !::IsWindowVisible(row))
            continue;
        EXPECT_FALSE(::GetUpdateRect(row, nullptr, FALSE)) << "a row waits for a paint once noted painted";
        bool blocks = false;
        for (HWND block = ::GetWindow(row, GW_CHILD); block != nullptr; block = ::GetWindow(block, GW_HWNDNEXT))
            blocks = blocks || (OfClass(block, L"HvPartGadget") && ::IsWindowVisible(block));
        rowsWithBlocks += blocks;
    }
    EXPECT_GT(rowsWithBlocks, 0);
    const DWORD uiThread = ::GetWindowThreadProcessId(frame, nullptr);
    for (HWND window : FrameTree(frame)) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        EXPECT_EQ(uiThread, ::GetWindowThreadProcessId(window, nullptr)) << "a window of another thread: " << name;
    }
    CloseIdle(program, frame);

    const std::vector<PhaseRecord> records = ReadPhaseRecord(path);
    const PhaseRecord* load = nullptr;
    const PhaseRecord* painted = nullptr;
    int marks = 0;
    for (const PhaseRecord& r : records) {
        if (r.name == "load" && load == nullptr)
            load = &r;
        if (r.name == "map-painted" && marks++ == 0)
            painted = &r;
    }
    ASSERT_NE(nullptr, load);
    ASSERT_NE(nullptr, painted);
    EXPECT_EQ(1, marks) << "one mark, at the first pass after the load with nothing to paint";
    EXPECT_LE(load->end, painted->start);
    EXPECT_LE(painted->start, painted->end);
}

// With QUON_STATIC_ORDER naming a file the program notes there its process-wide objects as they
// are built before its main function and destroyed after it: the locks, the application object,
// the configuration and the logger in their fixed order, then the toolkit's objects, the map's
// start-up colours last; at exit the same in reverse, the logger before the locks and the
// application object, the error-box lock last.
TEST(Program, BuildsItsProcessWideObjectsInOrderAndDestroysThemInReverse)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"static-order.txt");
    std::vector<std::string> lines;
    {
        ScopedEnvironment record{L"QUON_STATIC_ORDER", path};
        Process program;
        HWND frame = StartWithTheMap(program);
        ASSERT_NE(nullptr, frame);
        lines = ReadLines(path);
        CloseIdle(program, frame);
    }
    static const char* const kBuilt[] = {
        "built error-box-lock", "built application", "built disk-map-configuration", "built format-lock-section",
        "built format-lock",    "built logger",      "built toolkit-messages",       "built start-colours",
    };
    EXPECT_EQ(std::vector<std::string>(std::begin(kBuilt), std::end(kBuilt)), lines) << "at the start";

    static const char* const kAll[] = {
        "built error-box-lock",
        "built application",
        "built disk-map-configuration",
        "built format-lock-section",
        "built format-lock",
        "built logger",
        "built toolkit-messages",
        "built start-colours",
        "destroyed logger",
        "destroyed format-lock",
        "destroyed format-lock-section",
        "destroyed disk-map-configuration",
        "destroyed application",
        "destroyed error-box-lock",
    };
    EXPECT_EQ(std::vector<std::string>(std::begin(kAll), std::end(kAll)), ReadLines(path)) << "at the exit";
}

// Without the help viewer's library the help is loaded at its first call and is missing: the
// program says so as it does when the help cannot be shown, and goes on running.
TEST(Program, HelpWithoutItsViewerSaysSoAndTheProgramGoesOn)
{
    ForgetWhatTheProgramSaved forget;
    ScopedMissingLibrary noViewer(L"hhctrl.ocx");
    ASSERT_TRUE(noViewer.IsSet());
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SetForegroundWindow(frame);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ::PostMessageW(frame, WM_COMMAND, ID_HELP, 0);
        HWND box = WaitForTopWindow(program.info.dwProcessId, L"#32770");
        ASSERT_NE(nullptr, box) << "no box: the program ended";
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, kMessageBoxText, text, 512);
        EXPECT_EQ(ProgramString(IDS_HELP_NOT_STARTED), text);
        PressDialogButton(box, IDOK);
        WaitUntilClosed(box);
    }
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"hhctrl.ocx"));
    CloseIdle(program, frame);
}

TEST(Program, ScriptModeCreatesNoMbrPartitionPastTheTablesReach)
{
    // A 3 TB MBR disk with 1800.5 GiB taken: 247.5 GiB of room within the table's 2 TiB.
    ScratchFolder folder;
    ScopedEnvironment diskSet(L"ROVIVAD_DISKSET", testsupport::DiskSetFixturePath(L"real-mbr-3tb.txt"));
    struct Row {
        const char* name;
        const char* text;
        DWORD code;
    };
    static const Row rows[] = {
        {"within-reach.txt", "create primary disk=0 size=100G\n", 0},
        {"starts-past-reach.txt", "create primary disk=0 size=100G offset=300G\n", 1},
        {"ends-past-reach.txt", "create primary disk=0 size=300G\n", 1},
    };
    for (const Row& row : rows) {
        Process program;
        ASSERT_TRUE(program.Start(L"SCRIPT=\"" + WriteScript(folder, row.name, row.text) + L"\""));
        EXPECT_EQ(row.code, program.Wait()) << row.name;
    }
}

TEST(Program, ADiskSetThatGivesADriveStateAsTheDisksStateIsRefusedWhole)
{
    // A mirror over two dynamic disks, the second missing: written as its drive state the set
    // loads; written as its state (where it would read as an unknown state beside a healthy
    // mirror) the engine refuses the set and the program finds no disk to work on.
    ScratchFolder folder;
    struct Row {
        const char* name;
        const char* missing;
        DWORD code;
    };
    static const Row rows[] = {
        {"as-drive-state.txt", "drivestate=7", 0},
        {"as-state.txt", "state=7", 1},
    };
    const std::wstring script = WriteScript(folder, "create.txt", "create volume disk=0 size=1G\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string set = std::string("volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=1G\n"
                                            "disk number=0 type=dynamic capacity=100G\n"
                                            "part volume=m start=1M size=10G\n"
                                            "disk number=1 type=dynamic capacity=100G ")
            + row.missing + "\npart volume=m start=1M size=10G\n";
        ScopedEnvironment diskSet(L"ROVIVAD_DISKSET", WriteScript(folder, row.name, set.c_str()));
        Process program;
        ASSERT_TRUE(program.Start(L"SCRIPT=\"" + script + L"\""));
        EXPECT_EQ(row.code, program.Wait());
    }
}
