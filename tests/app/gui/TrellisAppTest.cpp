// The application object: start-up order and failures against a scripted system, the saved
// placement, the cached settings, the engine starter and the command vocabulary.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AppCommands.h"
#include "DiskContextMenu.h"
#include "DiskViewOperations.h"
#include "AppGuiScratch.h"
#include "CTrellisApp.h"
#include "HvsuSplashRecord.h"
#include "NEal.h"
#include "CDiskView.h"
#include "MessageBoxRecorder.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

// A start-up system that records what start-up asked, in order, and answers from its fields
// while it lives.
class ScriptedStartup : public CTrellisApp::StartupSystem {
public:
    // LoadResourceLibrary returns this. Setting it to nullptr scripts a refused library: start-up
    // then returns FALSE after asking only for "load", and ExitInstance frees nothing.
    HMODULE module = ::GetModuleHandleW(nullptr);
    bool rights = true;
    bool hiveListEmpty = false;
    bool script = false;
    bool runWindow = true;
    int scriptResult = 0;
    // CreateMainFrame's answer. kFrameMissing leads to the IDS_PROGRAM_NOT_READY box and
    // kFrameLoadFailed to IDS_MAIN_WINDOW_NOT_LOADED. Both end start-up with FALSE.
    int frame = CTrellisApp::kFrameCreated;
    BOOL shellCommand = TRUE;
    // The short name of every call, in the order start-up made them. Joined turns the list into
    // the comma text that the table rows compare against.
    std::vector<std::wstring> calls;
    // The string id of every box shown, whether it came through ShowBox or ShowAppBox, so a row
    // can require exactly one box or none.
    std::vector<UINT> boxes;

    // Each answering override logs its name through Note and returns the scripted field, so the
    // log and the answer cannot drift apart.
    HMODULE LoadResourceLibrary() override { return Note(L"load", module); }
    void FreeResourceLibrary(HMODULE) override { calls.push_back(L"free"); }
    void StartSplashThread() override { calls.push_back(L"splash"); }
    bool HasAdminRights() override { return Note(L"rights", rights); }
    bool IsHiveListEmpty() override { return Note(L"probe", hiveListEmpty); }
    // Both flags of the parsed command line are written here. The window runs only if runWindow is
    // set and no script was asked for. So script=true stops start-up at "script" whatever
    // runWindow holds, and runWindow=false alone is the help row.
    void ParseCommandLine(CTrellisApp&, CMyCommandLineInfo& commandLine) override
    {
        calls.push_back(L"parse");
        commandLine.m_bScript = script;
        commandLine.m_bRunWindow = runWindow && !script;
    }
    int RunScript(CMyCommandLineInfo&) override { return Note(L"script", scriptResult); }
    void StartEngine(CTrellisApp&) override { calls.push_back(L"engine"); }
    int CreateMainFrame(CTrellisApp&) override { return Note(L"frame", frame); }
    BOOL ProcessShellCommand(CTrellisApp&, CCommandLineInfo&) override { return Note(L"shell", shellCommand); }
    // The comma expression records the id first and then yields IDOK, so every box is answered OK
    // and logged as "box".
    int ShowBox(UINT id, UINT) override { return Note(L"box", (boxes.push_back(id), IDOK)); }
    // Application boxes must carry the error icon, or the check fails. The box then goes through
    // ShowBox and lands in the same two logs.
    int ShowAppBox(UINT id, UINT flags) override
    {
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), flags & MB_ICONERROR);
        return ShowBox(id, flags);
    }

private:
    // Logs the call name and passes the answer through unchanged, whatever its type: HMODULE,
    // bool, int or BOOL.
    template <typename T>
    T Note(const wchar_t* call, T answer)
    {
        calls.push_back(call);
        return answer;
    }

    // Declared last, so it is constructed after every field above holds its default and destroyed
    // before any of them. The scripted answers are therefore complete for as long as it is in
    // place.
    Scoped m_installed{*this};
};

// Joins with commas and no trailing separator: {"load","splash"} gives "load,splash". An empty
// list gives an empty string, which the exit check uses for "nothing freed".
std::wstring Joined(const std::vector<std::wstring>& calls)
{
    std::wstring text;
    for (const auto& call : calls)
        text += (text.empty() ? L"" : L",") + call;
    return text;
}

} // namespace

TEST(TrellisAppStartup, FailureTable)
{
    struct Row {
        const char* name;
        // Changes the fresh script before the application exists, so each row differs from the
        // all-well script in one or two fields only.
        void (*arrange)(ScriptedStartup&);
        BOOL result;
        UINT box;  // 0: none
        const wchar_t* calls;
    };
    // With rights granted the hive probe is skipped entirely. Without rights the probe decides: a
    // non-empty list stops with the admin-rights box, and an empty one (the rescue system) goes on
    // as if rights were held.
    static const Row rows[] = {
        {"all well", [](ScriptedStartup&) {}, TRUE, 0, L"load,splash,rights,parse,engine,frame,shell"},
        {"resource library refused", [](ScriptedStartup& s) { s.module = nullptr; }, FALSE, 0, L"load"},
        {"no rights, not the rescue system", [](ScriptedStartup& s) { s.rights = false; }, FALSE,
         IDS_ADMIN_RIGHTS_NEEDED, L"load,splash,rights,probe,box"},
        {"no rights, rescue system", [](ScriptedStartup& s) { s.rights = false; s.hiveListEmpty = true; }, TRUE, 0,
         L"load,splash,rights,probe,parse,engine,frame,shell"},
        {"help shown", [](ScriptedStartup& s) { s.runWindow = false; }, FALSE, 0, L"load,splash,rights,parse"},
        {"script run", [](ScriptedStartup& s) { s.script = true; }, FALSE, 0, L"load,splash,rights,parse,script"},
        {"frame object missing", [](ScriptedStartup& s) { s.frame = CTrellisApp::kFrameMissing; }, FALSE,
         IDS_PROGRAM_NOT_READY, L"load,splash,rights,parse,engine,frame,box"},
        {"frame load failed", [](ScriptedStartup& s) { s.frame = CTrellisApp::kFrameLoadFailed; }, FALSE,
         IDS_MAIN_WINDOW_NOT_LOADED, L"load,splash,rights,parse,engine,frame,box"},
        {"shell command failed", [](ScriptedStartup& s) { s.shellCommand = FALSE; }, FALSE,
         IDS_PROGRAM_NOT_READY, L"load,splash,rights,parse,engine,frame,shell,box"},
    };
    // Each row gets a new script and a new application. The script is built first, so it is in
    // place during InitInstance and outlives the application.
    for (const Row& row : rows) {
        ScriptedStartup startup;
        row.arrange(startup);
        CTrellisApp app;
        EXPECT_EQ(row.result, app.InitInstance()) << row.name;
        // The whole call order must match, so an extra or reordered step fails even when the
        // result is right.
        EXPECT_EQ(row.calls, Joined(startup.calls)) << row.name;
        if (row.box == 0)
            EXPECT_TRUE(startup.boxes.empty()) << row.name;
        else
            EXPECT_EQ(std::vector<UINT>{row.box}, startup.boxes) << row.name;
        // The resource library is released at exit only when it was loaded.
        startup.calls.clear();
        // Exit should ask only for freeing. The log was cleared just above, so the start-up calls
        // do not count.
        app.ExitInstance();
        EXPECT_EQ(startup.module != nullptr ? L"free" : L"", Joined(startup.calls)) << row.name;
        // Restores the resource handle to the test executable, so a module set during this row
        // does not carry into the next one.
        AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    }
}

TEST(TrellisAppStartup, ScriptResultIsTheExitCode)
{
    // ExitInstance returns the script's result as the exit code, while InitInstance still returns
    // FALSE so no window runs. Checked for 0, 1 and 2.
    for (int scriptResult : {0, 1, 2}) {
        ScriptedStartup startup;
        startup.script = true;
        startup.scriptResult = scriptResult;
        CTrellisApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(scriptResult, app.ExitInstance());
        AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    }
}

TEST(Placement, TextRoundTripsTenFields)
{
    WINDOWPLACEMENT p = {};
    p.flags = WPF_RESTORETOMAXIMIZED;
    p.showCmd = SW_SHOWMAXIMIZED;
    p.ptMinPosition = {-1, -2};
    p.ptMaxPosition = {3, 4};
    p.rcNormalPosition = {10, 20, 810, 620};
    const CString text = CTrellisApp::FormatPlacement(p);
    // Ten comma-separated decimal fields in this order: flags, show command, minimised x and y,
    // maximised x and y, then the normal rectangle's left, top, right and bottom.
    // WPF_RESTORETOMAXIMIZED is 2 and SW_SHOWMAXIMIZED is 3.
    EXPECT_STREQ(L"2,3,-1,-2,3,4,10,20,810,620", text);
    WINDOWPLACEMENT back = {};
    ASSERT_TRUE(CTrellisApp::ParsePlacement(text, &back));
    // The parser fills in length itself: eleven 32-bit fields make 44 bytes.
    EXPECT_EQ(44u, back.length);
    // Compares every field after length, that is, the ten that went through the text. length is
    // skipped because p left it at zero.
    EXPECT_EQ(0, memcmp(&p.flags, &back.flags, sizeof(p) - sizeof(UINT)));
}

TEST(Placement, RejectsOtherFieldCounts)
{
    WINDOWPLACEMENT p = {};
    // Empty text, nine fields, eleven fields and a non-numeric first field are all refused. Only
    // exactly ten numbers parse.
    for (const wchar_t* text : {L"", L"2,3,-1,-2,3,4,10,20,810", L"2,3,-1,-2,3,4,10,20,810,620,7", L"x,3,-1,-2,3,4,10,20,810,620"})
        EXPECT_FALSE(CTrellisApp::ParsePlacement(text, &p)) << text;
    // A null destination is refused even when the text is valid.
    EXPECT_FALSE(CTrellisApp::ParsePlacement(L"2,3,-1,-2,3,4,10,20,810,620", nullptr));
}

TEST(Placement, SavedShowCommand)
{
    struct Row {
        UINT flags;
        UINT show;
        UINT saved;
        UINT savedFlags;
    };
    // A window saved while minimised never reopens minimised. Without the restore-to-maximised
    // flag it is saved as SW_SHOW, with the flag as SW_SHOWMAXIMIZED. A normal window drops the
    // flag so it does not open maximised next time.
    static const Row rows[] = {
        {0, SW_SHOWNORMAL, SW_SHOWNORMAL, 0},
        {0, SW_SHOWMINIMIZED, SW_SHOW, 0},
        {WPF_RESTORETOMAXIMIZED, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, WPF_RESTORETOMAXIMIZED},
        {WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, WPF_RESTORETOMAXIMIZED},
        // Restored to normal after a minimise from maximised: the window is normal.
        {WPF_RESTORETOMAXIMIZED, SW_SHOWNORMAL, SW_SHOWNORMAL, 0},
    };
    for (const Row& row : rows) {
        WINDOWPLACEMENT p = {};
        p.flags = row.flags;
        p.showCmd = row.show;
        // Static: the saved copy is derived from p alone, with no window involved.
        const WINDOWPLACEMENT saved = CTrellisApp::PlacementToSave(p);
        EXPECT_EQ(row.saved, saved.showCmd) << row.flags << " " << row.show;
        EXPECT_EQ(row.savedFlags, saved.flags) << row.flags << " " << row.show;
    }
}

TEST(TrellisAppSettings, WipingSettingIsReadOnce)
{
    CTrellisApp app;
    // MFC then keeps profile values under HKEY_CURRENT_USER\Software\<key>, and the test deletes
    // that tree at the end.
    app.SetRegistryKey(L"HalvarTrellisAppTest");  // the profile under a scratch company key
    app.WriteProfileInt(L"Settings", L"EnableWiping", 1);
    EXPECT_TRUE(app.IsWipingEnabled());
    app.WriteProfileInt(L"Settings", L"EnableWiping", 0);
    // The first call read and cached the value, so writing 0 afterwards does not change the answer
    // for this application object.
    EXPECT_TRUE(app.IsWipingEnabled());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarTrellisAppTest");
}

TEST(TrellisAppSettings, DiskServiceWarningOnlyInTheRescueSystem)
{
    CTrellisApp app;
    // This machine is not the rescue environment: no dialog, go on.
    EXPECT_FALSE(app.ShowVdsWarningOnce());
}

TEST(EngineStarter, SetsTheEngineEnvironment)
{
    // Sets the current process's environment variables that the engine reads.
    CTrellisApp::SetEngineEnvironment();
    wchar_t value[256] = {};
    ASSERT_NE(0u, ::GetEnvironmentVariableW(L"ProcessRegistryBaseKey", value, 256));
    EXPECT_STREQ(L"SOFTWARE\\Halvar\\Halvar Calder\\3", value);
    ASSERT_NE(0u, ::GetEnvironmentVariableW(L"ProcessVersionString", value, 256));
    EXPECT_STREQ(L"Halvar Calder / install: 3.0.199 - build: 3.0.199", value);
    // _wgetenv reads the C runtime's own copy of the environment, which SetEnvironmentVariableW
    // alone does not update. The value must be visible through both.
    EXPECT_STREQ(L"Halvar Calder / install: 3.0.199 - build: 3.0.199", _wgetenv(L"ProcessVersionString"));
}

TEST(EngineStarter, ReadyOnlyAfterTheFirstScanAndStartedOnce)
{
    ::SetEnvironmentVariableW(L"ROVIVAD_INIT_MS", L"300");
    CTrellisApp app;
    EXPECT_FALSE(app.IsEngineReady());
    // Starting returns at once; readiness waits for the first scan.
    app.StartEngine();
    app.StartEngine();  // a second call starts nothing
    // Still not ready right after the start calls return.
    EXPECT_FALSE(app.IsEngineReady());
    // Waits up to 10000 ms for the starter to finish. Readiness turns true only after that.
    ASSERT_TRUE(app.WaitForEngineStarter(10000));
    EXPECT_TRUE(app.IsEngineReady());
    ::SetEnvironmentVariableW(L"ROVIVAD_INIT_MS", nullptr);
    // Shuts the engine down so later tests begin without one.
    NEal::DeinitHVDIEngine();
}

TEST(CommandEnabling, NothingBeforeTheEngineIsReady)
{
    CTrellisApp app;
    // Before the engine is ready every mask is refused, even the engine-ready one.
    EXPECT_FALSE(app.IsCommandEnabled(hvdv::mask::EngineReady, true));
    EXPECT_FALSE(app.IsCommandEnabled(hvdv::mask::Format, true));
    app.SetEngineReady(true);
    // Ready: the engine-ready mask needs no disk map; others need one, and an update path asks
    // silently (no box) when there is none.
    EXPECT_TRUE(app.IsCommandEnabled(hvdv::mask::EngineReady, true));
    // Still refused, because no disk map exists. The second argument true marks an update path, so
    // no box is shown.
    EXPECT_FALSE(app.IsCommandEnabled(hvdv::mask::Format, true));
}

TEST(CommandEnabling, WithoutADiskMapARunAsksAndAnUpdateStaysSilent)
{
    // The resource DLL is loaded as data only, so the box text in this test comes from its string
    // table.
    HMODULE resources = ::LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, resources);
    AfxSetResourceHandle(resources);
    // Precondition: no disk view exists, so every mask other than the engine-ready one has no map
    // to consult.
    ASSERT_EQ(nullptr, g_diskView);
    CTrellisApp app;
    app.SetEngineReady(true);
    {
        // Records every message box shown in this scope and answers each one with IDOK, so none
        // stays open.
        testsupport::MessageBoxRecorder boxes(IDOK);
        EXPECT_TRUE(app.IsCommandEnabled(hvdv::mask::EngineReady)); // needs no map
        EXPECT_FALSE(app.IsCommandEnabled(hvdv::mask::Format, true)); // an update path: silent
        EXPECT_EQ(0u, boxes.Count());
        // Without the second argument the call is a user's command: it is refused and the
        // not-ready box appears.
        EXPECT_FALSE(app.IsCommandEnabled(hvdv::mask::Format)); // the user's command: the not-ready box
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_PROGRAM_NOT_READY)), boxes.Texts()[0]);
        // A plain OK box, not a question.
        EXPECT_EQ(static_cast<UINT>(MB_OK), boxes.Types()[0] & MB_TYPEMASK);
    }
    AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    ::FreeLibrary(resources);
}

TEST(CommandTable, MasksOfCommandIds)
{
    // The masks' numbers themselves, once: everywhere else they go by name.
    struct Row { UINT id; bool known; DWORD mask; };
    // Ids that match no route give a null row and a mask of 0.
    static const Row rows[] = {
        {ID_PARTITION_SET_ACTIVE, true, 0x20000400},
        {ID_MIRROR_DELETE, true, 0x20000010},
        {ID_MIRROR_DELETE_NOW, true, 0x20000010},
        {ID_VOLUME_FORMAT, true, 0x20000040},
        {ID_NEW_SIMPLE_VOLUME, true, 0x40000004},
        {ID_NEW_LOGICAL_DRIVE, true, 0x40000002},
        {ID_OPTICAL_EJECT, true, 0x81000000},
        {ID_MIRROR_PROPERTIES, true, 0x84000000},
        {ID_VIEW_DETAILED_BLOCKS, true, hvdv::mask::None},
        {ID_LOAD_DISK_MAP, true, 0x10000010},
        {32800, false, 0},
        {33024, false, 0},
        {32802, false, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.known, hvdv::FindCommandRow(row.id) != nullptr) << row.id;
        // CommandMaskForId must agree with FindCommandRow: a mask only where a row exists.
        EXPECT_EQ(row.mask, hvdv::CommandMaskForId(row.id)) << row.id;
    }
}

// Each command id runs its command's operation of the map (or the program's own command) and is
// enabled by that command's mask, as the command table of the program's routing lists them; the
// masks' numbers are pinned once, in the disk map's tests.
TEST(CommandTable, EachCommandIdRoutesToItsOperationAndMask)
{
    using hvdv::ViewOperation;
    namespace mask = hvdv::mask;
    struct Row {
        // Up to four ids per command, zero-padded; the inner loop stops at the first zero.
        UINT ids[4];
        ViewOperation operation; // null: the program's own command
        DWORD mask;
    };
    // One command per row, as the table reads.
    // clang-format off
    static const Row rows[] = {
        {{ID_PARTITION_SET_ACTIVE}, &CDiskView::SetActivePartition, mask::SetActive},
        {{ID_PARTITION_DELETE, ID_LOGICAL_DELETE, ID_VOLUME_DELETE, ID_MIRROR_DELETE}, &CDiskView::DeletePartition,
         mask::Delete},
        {{ID_MIRROR_DELETE_NOW}, &CDiskView::DeletePartition, mask::Delete},
        {{ID_PARTITION_CHANGE_LETTER, ID_LOGICAL_CHANGE_LETTER, ID_VOLUME_CHANGE_LETTER, ID_OPTICAL_CHANGE_LETTER},
         &CDiskView::ChangeDriveLetter, mask::DriveLetter},
        {{ID_PARTITION_FORMAT, ID_LOGICAL_FORMAT, ID_VOLUME_FORMAT}, &CDiskView::FormatPartition, mask::Format},
        {{ID_PARTITION_RESIZE, ID_LOGICAL_RESIZE}, &CDiskView::ResizePartition, mask::Resize},
        {{ID_VOLUME_EXTEND}, &CDiskView::ExtendVolume, mask::ExtendVolume},
        {{ID_VOLUME_RESIZE}, &CDiskView::ResizeVolumeMode2, mask::ResizeVolume2},
        {{ID_VOLUME_REACTIVATE}, &CDiskView::RestartVolume, mask::RestartVolume},
        {{ID_VOLUME_ADD_MIRROR}, &CDiskView::AddMirror, mask::AddMirror},
        {{ID_MIRROR_BREAK}, &CDiskView::BreakMirroredVolume, mask::BreakMirror},
        {{ID_MIRROR_REMOVE}, &CDiskView::RemoveMirrorFromVolume, mask::RemoveMirror},
        {{ID_PARTITION_WIPE, ID_LOGICAL_WIPE, ID_VOLUME_WIPE}, &CDiskView::WipePartition, mask::WipePartition},
        {{ID_WIPE_FREE_SPACE, ID_PARTITION_WIPE_FREE_SPACE, ID_VOLUME_WIPE_FREE_SPACE}, &CDiskView::WipeFreeSpace,
         mask::WipeFreeSpace},
        {{ID_PARTITION_EXPLORE, ID_LOGICAL_EXPLORE, ID_VOLUME_EXPLORE, ID_OPTICAL_EXPLORE}, &CDiskView::ExploreVolume,
         mask::Explore},
        {{ID_NEW_PARTITION, ID_NEW_LOGICAL_DRIVE}, &CDiskView::NewPartition, mask::NewPartition},
        {{ID_NEW_SIMPLE_VOLUME}, &CDiskView::NewPartition, mask::NewSimpleVolume},
        {{ID_NEW_SPANNED_VOLUME}, &CDiskView::CreateSpannedVolume, mask::NewSpannedVolume},
        {{ID_NEW_STRIPED_VOLUME}, &CDiskView::CreateStripedVolume, mask::NewStripedVolume},
        {{ID_NEW_MIRRORED_VOLUME}, &CDiskView::CreateMirroredVolume, mask::NewMirroredVolume},
        {{ID_NEW_RAID5_VOLUME}, &CDiskView::CreateRaid5Volume, mask::NewRaid5Volume},
        {{ID_UNALLOCATED_WIPE, ID_FREE_SPACE_WIPE, ID_DYNAMIC_UNALLOCATED_WIPE}, &CDiskView::WipeUnallocatedSpace,
         mask::WipeRegion},
        {{ID_PARTITION_TO_LOGICAL}, &CDiskView::ConvertPrimaryToLogical, mask::PrimaryToLogical},
        {{ID_LOGICAL_TO_PRIMARY}, &CDiskView::ConvertLogicalToPrimary, mask::LogicalToPrimary},
        {{ID_DISK_REMOVE_MISSING}, &CDiskView::EraseDiskFromDatabase, mask::EraseFromDatabase},
        {{ID_DISK_RECONNECT}, &CDiskView::ReconnectDisk, mask::Reconnect},
        {{ID_DISK_IMPORT_FOREIGN}, &CDiskView::ImportDynamicDisk, mask::Import},
        {{ID_DISK_WIPE, ID_DYNAMIC_DISK_WIPE, ID_RAW_DISK_WIPE}, &CDiskView::WipeDisk, mask::WipeDisk},
        {{ID_DISK_TO_BASIC}, &CDiskView::ToBasic, mask::ToBasic},
        {{ID_DISK_TO_DYNAMIC}, &CDiskView::ToDynamic, mask::ToDynamic},
        {{ID_DISK_TO_MBR, ID_DYNAMIC_DISK_TO_MBR}, &CDiskView::ToMbr, mask::ToMbr},
        {{ID_DISK_TO_GPT, ID_DYNAMIC_DISK_TO_GPT}, &CDiskView::ToGpt, mask::ToGpt},
        {{ID_DISK_INIT_BASIC_MBR}, &CDiskView::InitAsBasicMbr, mask::InitBasicMbr},
        {{ID_DISK_INIT_BASIC_GPT}, &CDiskView::InitAsBasicGpt, mask::InitBasicGpt},
        {{ID_DISK_INIT_DYNAMIC_MBR}, &CDiskView::InitAsDynamicMbr, mask::InitDynamicMbr},
        {{ID_DISK_INIT_DYNAMIC_GPT}, &CDiskView::InitAsDynamicGpt, mask::InitDynamicGpt},
        {{ID_OPTICAL_EJECT}, &CDiskView::EjectMedia, mask::Eject},
        {{ID_DISK_PROPERTIES, ID_BASIC_DISK_PROPERTIES, ID_DYNAMIC_DISK_PROPERTIES, ID_OPTICAL_PROPERTIES},
         &CDiskView::ShowDriveProperties, mask::DriveProperties},
        {{ID_PARTITION_PROPERTIES, ID_LOGICAL_PROPERTIES, ID_VOLUME_PROPERTIES, ID_MIRROR_PROPERTIES},
         &CDiskView::ShowVolumeProperties, mask::VolumeProperties},
        {{ID_CANCEL_OPERATIONS}, &CDiskView::CancelOperations, mask::Cancel},
        {{ID_RESCAN_DISKS}, nullptr, mask::Rescan},
        {{ID_LOAD_DISK_MAP}, nullptr, mask::EngineReady},
        {{ID_VIEW_DETAILED_BLOCKS}, nullptr, hvdv::mask::None},
    };
    // clang-format on
    std::vector<UINT> listed;
    for (const Row& row : rows) {
        // Every id of a row must reach this same row pointer, not merely an equal row.
        const hvdv::CommandRow* first = hvdv::FindCommandRow(row.ids[0]);
        for (UINT id : row.ids) {
            if (id == 0)
                break;
            listed.push_back(id);
            const hvdv::CommandRow* route = hvdv::FindCommandRow(id);
            ASSERT_NE(nullptr, route) << id;
            // The ids of one command are one route: one operation, one mask.
            EXPECT_EQ(first, route) << id;
            // Compares member-function pointers. Null means the application handles the command
            // itself rather than the disk view.
            EXPECT_TRUE(row.operation == hvdv::ViewOperationOf(*route)) << id;
            EXPECT_EQ(row.mask, hvdv::CommandMaskForId(id)) << id;
        }
    }
    // No other command id routes anywhere.
    for (UINT id = kFirstAppCommand; id <= kLastAppCommand; ++id) {
        // Any id in the application command range that no row listed must have no route, so a
        // route added without a row here fails.
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
            EXPECT_EQ(nullptr, hvdv::FindCommandRow(id)) << id;
    }
    // The total count of ids listed across all rows. A duplicate id in the rows would also change
    // it.
    EXPECT_EQ(72u, listed.size());
    // The wipes of free space are found by their mask (their enabling also asks the setting).
    for (UINT id : {ID_WIPE_FREE_SPACE, ID_PARTITION_WIPE_FREE_SPACE, ID_VOLUME_WIPE_FREE_SPACE})
        EXPECT_TRUE(hvdv::IsWipeFreeSpaceCommand(id)) << id;
    // The partition wipe does not carry the free-space wipes' mask, so it is not one of them.
    EXPECT_FALSE(hvdv::IsWipeFreeSpaceCommand(ID_PARTITION_WIPE));
}

TEST(CommandTable, LinksComeFromTheRoutes)
{
    // A link is offered while its mask is enabled and its click runs the rows that name its item:
    // one of them is the link's own command (same mask, same image), and no other command
    // answers the item, except the properties link, which shows the drive's and the spaces'.
    struct Row {
        UINT item;
        DWORD mask;
        int image;
        int commands;
    };
    static const Row rows[] = {
        {IDS_LINK_CHANGE_LETTER, hvdv::mask::DriveLetter, 21, 1},
        {IDS_LINK_DELETE, hvdv::mask::Delete, 23, 1},
        {IDS_LINK_NEW_PARTITION, hvdv::mask::NewPartition, 18, 1},
        {IDS_LINK_RESCAN_DISKS, hvdv::mask::Rescan, 16, 1},
        {IDS_LINK_LOAD_DISK_MAP, hvdv::mask::EngineReady, -1, 1},
        {IDS_LINK_PROPERTIES, hvdv::mask::DriveProperties, 19, 2},
    };
    for (const Row& row : rows) {
        const auto& table = TaskPanelLinkTable();
        // Finds each pinned link by both item and mask, so a link with the right item but another
        // mask is not found.
        const auto link = std::find_if(table.begin(), table.end(), [&](const TaskPanelLink& l) {
            return l.itemId == row.item && l.mask == row.mask;
        });
        ASSERT_NE(table.end(), link) << row.item;
        EXPECT_EQ(row.image, link->image) << row.item;
    }
    for (const TaskPanelLink& link : TaskPanelLinkTable()) {
        const hvdv::CommandRow* own = nullptr;
        int commands = 0;
        // Counts the routes that name the link's item, either as their link or through alsoRoutes.
        // The route whose mask equals the link's is its own command.
        for (const hvdv::CommandRow& route : hvdv::AllCommandRows()) {
            if (route.link != link.itemId && route.alsoRoutes != link.itemId)
                continue;
            ++commands;
            if (route.mask == link.mask)
                own = &route;
        }
        ASSERT_NE(nullptr, own) << link.itemId;
        EXPECT_EQ(link.image, own->image) << link.itemId;
        // The link's mask must also be the mask of the first id of its own route.
        EXPECT_EQ(link.mask, hvdv::CommandMaskForId(own->ids[0])) << link.itemId;
        const auto expected
            = std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return r.item == link.itemId; });
        // Items absent from rows expect exactly one answering route; properties expects two.
        EXPECT_EQ(expected != std::end(rows) ? expected->commands : 1, commands) << link.itemId;
    }
    // The number of links in the table.
    EXPECT_EQ(41u, TaskPanelLinkTable().size());
}

TEST(CommandTable, LinksInMaskOrderThenTableOrder)
{
    using namespace hvdv::mask;
    const std::vector<DWORD> enabled = {VolumeProperties, Format, Rescan, DriveProperties, DriveLetter, NewPartition};
    // Only links whose mask the predicate accepts come back. They are ordered by mask value
    // ascending and, within one mask, by their order in the table.
    const auto links = CollectTaskPanelLinks([&](DWORD mask) {
        return std::find(enabled.begin(), enabled.end(), mask) != enabled.end();
    });
    std::vector<std::pair<UINT, int>> got;
    for (const auto& link : links)
        got.emplace_back(link.itemId, link.image);
    const std::vector<std::pair<UINT, int>> expected = {
        {IDS_LINK_RESCAN_DISKS, 16},                          // 0x10000004
        {IDS_LINK_CHANGE_LETTER, 21}, {IDS_LINK_FORMAT, 20},  // 0x20000020, 0x20000040
        {IDS_LINK_NEW_PARTITION, 18},                         // 0x40000002
        {IDS_LINK_PROPERTIES, 19}, {IDS_LINK_PROPERTIES, 19}, // 0x82000000, then 0x84000000
    };
    // Properties appears twice because two of its masks are enabled, each with its own entry.
    EXPECT_EQ(expected, got);
}

TEST(CommandTable, DeadLinkNeverAppearsAndEveryMaskIsAsked)
{
    std::vector<DWORD> asked;
    // Records each mask asked and accepts every one of them.
    const auto links = CollectTaskPanelLinks([&](DWORD mask) {
        asked.push_back(mask);
        return true;
    });
    // The predicate is asked 112 times, starting at the lowest mask shown and ending at the
    // highest.
    EXPECT_EQ(4u * 28u, asked.size());
    EXPECT_EQ(0x10000001u, asked.front());
    EXPECT_EQ(0x88000000u, asked.back());
    // With every mask accepted, the result has exactly the table's size, so no entry is dropped on
    // any other ground.
    EXPECT_EQ(TaskPanelLinkTable().size(), links.size());
}

TEST(CommandTable, ClickRouting)
{
    // Without a disk map a routed item reports handled and its command function answers with
    // the not-ready box (the properties link runs two of them); the load-disk-map link loads the
    // map, which needs no box when there is none;
    // items without a route are not handled and ask nothing.
    HMODULE resources = ::LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, resources);
    AfxSetResourceHandle(resources);
    // handled is the return value of RouteTaskPanelClick; boxes is the number of not-ready boxes
    // that follow.
    struct Row { UINT item; bool handled; size_t boxes; };
    static const Row rows[] = {
        {IDS_GROUP_DISK_ENGINE, false, 0}, {IDS_GROUP_PARTITION, false, 0}, {0, false, 0}, {999, false, 0},
        {IDS_LINK_FORMAT, true, 1}, {IDS_LINK_CHANGE_LETTER, true, 1}, {IDS_LINK_CHANGE_LETTER_AND_PATHS, true, 1},
        {IDS_LINK_CANCEL_OPERATIONS, true, 1}, {IDS_LINK_PROPERTIES, true, 2}, {IDS_LINK_LOAD_DISK_MAP, true, 0},
    };
    for (const Row& row : rows) {
        testsupport::MessageBoxRecorder boxes(IDOK);
        // Group headers, 0 and an unknown id are not handled and show nothing.
        EXPECT_EQ(row.handled, RouteTaskPanelClick(row.item)) << row.item;
        EXPECT_EQ(row.boxes, boxes.Count()) << row.item;
        // Every box shown must carry the not-ready text. Properties shows it twice, once for each
        // command it runs.
        for (const std::wstring& text : boxes.Texts())
            EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_PROGRAM_NOT_READY)), text) << row.item;
    }
    AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    ::FreeLibrary(resources);
}

TEST(TrellisAppSettings, DiskServiceConfirmationIsTheInverseOfStop)
{
    // Outside the rescue environment the application says "do not stop": the map goes on.
    CTrellisApp app;
    CAppOperationDialogs dialogs;
    EXPECT_FALSE(app.ShowVdsWarningOnce());
    // Outside the rescue environment no warning is shown, and the confirmation answers true, the
    // inverse of "stop".
    EXPECT_TRUE(dialogs.ConfirmDiskService());
}

TEST(SplashRecord, ValuesAtTheirOffsets)
{
    HvsuSplashRecord record;
    // Fills the record with 0xCC first, so any byte the filler leaves untouched reads non-zero.
    // The zero checks at the end depend on this.
    memset(&record, 0xCC, sizeof(record));
    // A fixed instance value, so its copy can be found at offset 0.
    FillSplashRecord(record, reinterpret_cast<HINSTANCE>(0x400000));
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
    // Offsets are the 32-bit program's; the record's handles widen them in a 64-bit build.
    auto dword = [bytes](size_t offset) {
        // Offsets are given in the 32-bit layout. HvsuSplashOffset maps each one to this build's
        // layout before the read.
        return *reinterpret_cast<const DWORD*>(bytes + HvsuSplashOffset(offset));
    };
    auto text = [bytes](size_t offset) {
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes + HvsuSplashOffset(offset)));
    };
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(0x400000), record.hInstance);
    // The owner is the desktop window.
    EXPECT_EQ(::GetDesktopWindow(), record.hOwner);
    // The owner is also stored, at full handle width, at the mapped form of offset 4.
    EXPECT_EQ(0, memcmp(&record.hOwner, bytes + HvsuSplashOffset(4), sizeof(HWND)));
    struct Row { size_t offset; DWORD value; };
    const Row rows[] = {
        {0, 0x400000}, {772, 0x01000002}, {776, 0},
        {780, 8000}, {784, 0x030000C7}, {788, 0}, {1304, 0xE8E8E8}, {1308, 225}, {1312, 58}, {1316, 387},
        {1320, 88}, {1332, 1}, {1336, 1}, {1340, 0}, {1348, static_cast<DWORD>(-11)}, {1364, 400}, {1460, 0},
    };
    // Each pinned value must sit exactly at its offset.
    for (const Row& row : rows)
        EXPECT_EQ(row.value, dword(row.offset)) << "offset " << row.offset;
    EXPECT_EQ(L"Halvar Calder", text(8));
    EXPECT_EQ(L"QUONSURS.DLL", text(250));
    EXPECT_EQ(L"", text(792));
    EXPECT_EQ(L"\x5B8B\x4F53", text(1372));
    // Everything the table does not name is zero.
    EXPECT_EQ(0u, dword(1324));
    EXPECT_EQ(0u, dword(1344));
}
