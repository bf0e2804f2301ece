/*
 * Checks that a script of commands, run by NEal::RunScriptOnEngine against a model loaded from a
 * disk set, writes each command's result to standard output and stops at the first failing line.
 * RunScript writes the script text to a temp file and sends standard output and error into two
 * more temp files. It then runs the engine, restores the streams, and reads both files back before
 * deleting all three. The tests expect exit code 0 when every line succeeds, 1 when a command
 * fails, and 2 when the script cannot be opened, along with the exact text each stream received.
 */
#include "EngineFixture.h"

namespace {

// Disk 3 is 20 GiB with one 5 GiB partition at 1 MiB, leaving free room after it for the scripts
// to use.
const wchar_t kScriptDisks[] =
    L"disk number=3 type=basic capacity=20G caption=Script\n"
    L"partition start=1M size=5G fs=NTFS label=Keep letter=K used=1G\n";

// Runs a script file through the engine with output and errors going to two files.
struct SScriptRun {
    // Stays -1 unless the engine's return value is stored.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::wstring TempPath(const wchar_t* prefix)
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // With a unique value of 0, GetTempFileNameW creates the empty file, so each of the three
    // names is reserved before use.
    GetTempFileNameW(dir, prefix, 0, path);
    return path;
}

std::string ReadAll(const std::wstring& path)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // One ReadFile into a 64 KiB buffer, trimmed to the bytes read, so any longer output is cut
    // off.
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    ReadFile(f, &bytes[0], (DWORD)bytes.size(), &read, nullptr);
    CloseHandle(f);
    bytes.resize(read);
    return bytes;
}

SScriptRun RunScript(const char* script, bool writeFile = true)
{
    std::wstring scriptPath = TempPath(L"scr"), outPath = TempPath(L"out"), errPath = TempPath(L"err");
    if (writeFile) {
        HANDLE f = CreateFileW(scriptPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, script, (DWORD)strlen(script), &written, nullptr);
        CloseHandle(f);
    } else {
        // Removes the file GetTempFileNameW made, so the engine is handed a path that does not
        // exist.
        DeleteFileW(scriptPath.c_str());
    }
    HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    NEal::RedirectStdIo(nullptr, out, err);
    SScriptRun run;
    run.exitCode = NEal::RunScriptOnEngine(scriptPath.c_str());
    // The streams are restored before the two handles are closed and read back below.
    NEal::RedirectStdIo(nullptr, nullptr, nullptr);
    CloseHandle(out);
    CloseHandle(err);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    DeleteFileW(scriptPath.c_str());
    DeleteFileW(outPath.c_str());
    DeleteFileW(errPath.c_str());
    return run;
}

} // namespace

TEST_F(EngineTest, ScriptRunsCommandsAgainstTheModel)
{
    Load(kScriptDisks);
    SScriptRun run = RunScript(
        "# make and format a data partition\n"
        "list disk\n"
        "create primary disk=3 size=4G letter=N\n"
        "format primary disk=3 index=1 fs=NTFS label=\"New data\"\n"
        "list space disk=3\n");
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("", run.err);
    // Free is 21474836480 - 5368709120 - 1048576 = 16105078784, leaving out the first MiB. The new
    // primary starts at 1 MiB + 5 GiB = 5369757696, and the unallocated room starts at 5369757696
    // + 4294967296 = 9664724992 and runs to the disk's end.
    EXPECT_EQ("disk 3  basic  21474836480 bytes  state 5  free 16105078784 bytes\r\n"
              "created primary 1\r\n"
              "format: done\r\n"
              "primary 0  start 1048576  size 5368709120  fs NTFS  label \"Keep\"  letter K\r\n"
              "primary 1  start 5369757696  size 4294967296  fs NTFS  label \"New data\"  letter N\r\n"
              "unallocated 0  start 9664724992  size 11810111488  fs -  label \"\"  letter -\r\n",
              run.out);
}

TEST_F(EngineTest, ScriptStopsAtTheFirstFailingCommand)
{
    struct SRow {
        const char* script;
        int exitCode;
        const char* err;
        const char* out;
    } rows[] = {
        {"create primary disk=3 size=4G letter=K\nlist disk\n", 1,
         "line 1: the engine refused with code 107 (system code 0)\r\n", ""},
        {"list disk\n\nfrobnicate\nlist disk\n", 1, "line 3: unknown command 'frobnicate'\r\n",
         "disk 3  basic  21474836480 bytes  state 5  free 16105078784 bytes\r\n"},
        {"delete primary disk=3 index=4\n", 1, "line 1: disk 3 has no primary 4\r\n", ""},
        {"format primary disk=3 index=0\n", 1,
         "line 1: 'format' needs fs=<NTFS|FAT32|FAT> and takes label=<text> quick=<0|1> cluster=<bytes>\r\n", ""},
    };
    for (const SRow& row : rows) {
        // Reloaded for each row, so changes made by one script never carry into the next.
        Load(kScriptDisks);
        SScriptRun run = RunScript(row.script);
        EXPECT_EQ(row.exitCode, run.exitCode) << row.script;
        EXPECT_EQ(row.err, run.err) << row.script;
        // Only lines that ran before the failing one appear in the output.
        EXPECT_EQ(row.out, run.out) << "nothing after the failure runs";
    }
}

TEST_F(EngineTest, ScriptThatCannotBeReadFailsWithTwo)
{
    Load(kScriptDisks);
    SScriptRun run = RunScript("", false);
    EXPECT_EQ(2, run.exitCode);
    EXPECT_EQ(0u, run.err.find("cannot open the script"));
    // A null script path is also treated as unreadable.
    EXPECT_EQ(2, NEal::RunScriptOnEngine(nullptr));
}

TEST_F(EngineTest, ScriptCannotCreateAnMbrPartitionPastTheTableReach)
{
    // A 3 TB MBR disk whose first 2 TiB are taken: the room after them is past the table's reach.
    Load(L"disk number=0 type=basic capacity=3000592982016\n"
         L"partition start=1M size=2097151M fs=NTFS label=Data letter=D\n");
    SScriptRun run = RunScript("create primary disk=0 size=100G region=0\nlist space disk=0\n");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("line 1: the engine refused with code 108 (system code 0)\r\n", run.err);
    // The refused create leaves only the partition loaded from the set.
    EXPECT_EQ(1, CountOf(0, hvdv::eBasicPrimary));
}

TEST_F(EngineTest, ScriptCannotCreateAVolumePastTheReachOfADynamicMbrDisk)
{
    // A 3 TB dynamic disk in the MBR layout: region 1 is the room past the table's reach.
    Load(L"volume id=a type=simple fs=NTFS letter=E\n"
         L"disk number=1 type=dynamic capacity=3000592982016\n"
         L"part volume=a start=1M size=1700G\n");
    SScriptRun run = RunScript("create volume disk=1 size=800G region=1\n");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("line 1: the engine refused with code 108 (system code 0)\r\n", run.err);
    // Volume a's one part is still the only volume part on disk 1.
    EXPECT_EQ(1, CountOf(1, hvdv::eVolumePart));
}
