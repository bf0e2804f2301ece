/*
 * Checks the disk-set text format that NEalControl::LoadDiskSet and NEal::InitHVDIEngine read. A
 * good set must load into drives and regions that CEal can read. A bad set must be refused whole,
 * with one exact message that names the line. Tables of SBadFile pairs drive the refusal tests.
 * Later tests cover loading from a file named by an environment variable, reporting on a
 * redirected error handle, and a reload that must make older CEal bindings stale. Each test starts
 * from EngineTest, which resets the engine and loads the default set.
 */
#include "EngineFixture.h"

using namespace hvdv;

namespace {

// A small set in every feature of the format: continuation lines, comments, quotes with
// escapes, size suffixes, a lower-case letter, a hidden partition and a volume.
const wchar_t kFixture[] =
    L"# fixture\n"
    L"disk number=7 type=basic capacity=20G caption=\"Test \\\"Disk\\\"\" # trailing comment\n"
    L"   serial=S1 smart=1,2,3,4\n"
    L"partition start=1M size=1G fs=ntfs label=\"Boot\" letter=c used=100M active=1\n"
    L"   unique=\"C:\\fixtures\\boot\"\n"
    L"partition start=1025M size=512M hidden=1\n"
    L"extended start=2G size=10G\n"
    L"logical start=2049M size=2G fs=FAT32 letter=K\n"
    L"\n"
    L"volume id=v1 type=simple fs=NTFS letter=V\n"
    L"disk number=2 type=dynamic capacity=8G\n"
    L"part volume=v1 start=1M size=4G\n";

// Pairs a disk-set text with the exact message the refusal must produce, compared byte for byte
// after Narrow.
struct SBadFile {
    const wchar_t* text;
    const char* message;  // the whole message the engine gives
};

static const SBadFile kBadFiles[] = {
    {L"dsk number=1 type=basic capacity=1G\n", "line 1: unknown statement 'dsk'"},
    {L"partition start=1M size=1G\n", "line 1: 'partition' comes before any disk"},
    {L"disk number=1 type=basic capacity=1G\ndisk number=1 type=gpt capacity=1G\n",
     "line 2: disk number 1 is given twice"},
    {L"disk number=1 type=floppy capacity=1G\n", "line 1: unknown disk type 'floppy'"},
    {L"disk number=1 type=basic capacity=lots\n", "line 1: 'lots' is not a size for 'capacity'"},
    {L"disk number=1 type=basic capacity=99999999999T\n", "line 1: '99999999999T' is not a size for 'capacity'"},
    {L"disk number=1 type=basic\n", "line 1: 'disk' needs 'capacity'"},
    {L"disk type=basic capacity=1G\n", "line 1: 'disk' needs 'number'"},
    {L"disk number=1 type=basic capacity=1G colour=red\n", "line 1: unknown setting 'colour' for 'disk'"},
    {L"disk number=1 type=basic capacity=1G number=2\n", "line 1: 'number' is given twice"},
    {L"disk number=1 type=dynamic capacity=1G id={5d1a-01}\ndisk number=2 type=dynamic capacity=1G id={5d1a-01}\n",
     "line 2: disk id '{5d1a-01}' is given twice"},
    {L"disk number=1 type=dynamic capacity=1G id=\"\"\n", "line 1: 'id' is empty"},
    {L"disk number=1 type=basic capacity=1G caption=\"open\n", "line 1: a quoted value is not closed"},
    {L"disk number=1 type=basic capacity=1G stray\n", "line 1: 'stray' is not of the form name=value"},
    {L"disk number=1 type=basic capacity=1G\npartition start=1M size=2G\n",
     "line 2: the partition does not fit between 32256 and 1073741824 on disk 1"},
    {L"disk number=1 type=basic capacity=1G\npartition start=1M size=100M\npartition start=50M size=100M\n",
     "line 3: overlaps the partition of line 2"},
    {L"disk number=1 type=basic capacity=1G\npartition start=1M size=10M\npartition start=11M size=10M\n"
     L"partition start=21M size=10M\npartition start=31M size=10M\npartition start=41M size=10M\n",
     "line 6: an MBR disk holds at most four primary and extended partitions"},
    {L"disk number=1 type=basic capacity=1G\nlogical start=1M size=10M\n",
     "line 2: a logical drive needs an extended partition before it"},
    {L"disk number=1 type=basic capacity=1G\nextended start=1M size=100M\nlogical start=90M size=20M\n",
     "line 3: the logical drive lies outside the extended partition of line 2"},
    {L"disk number=1 type=basic capacity=1G\npartition start=1M size=10M letter=E\npartition start=11M size=10M "
     L"letter=e\n",
     "line 3: letter E is already given on line 2"},
    {L"disk number=1 type=basic capacity=1G\npartition start=1M size=10M fs=ZFS\n",
     "line 2: unknown file system 'ZFS'"},
    {L"disk number=1 type=basic capacity=1G\npartition start=1M size=10M fs=NTFS used=20M\n",
     "line 2: more bytes used than the size"},
    {L"disk number=1 type=gpt capacity=1G\nextended start=1M size=10M\n",
     "line 2: a GPT disk has neither extended partitions nor logical drives"},
    {L"disk number=1 type=basic capacity=1G\npart volume=x start=1M size=10M\n",
     "line 2: volume parts belong on dynamic disks"},
    {L"disk number=1 type=dynamic capacity=1G\npart volume=x start=1M size=10M\n",
     "line 2: volume 'x' is not declared before"},
    {L"volume id=m type=mirrored\ndisk number=1 type=dynamic capacity=1G\npart volume=m start=1M size=10M\n",
     "line 1: a mirrored volume has two parts"},
    {L"volume id=m type=mirrored\ndisk number=1 type=dynamic capacity=1G\npart volume=m start=1M size=10M\n"
     L"disk number=2 type=dynamic capacity=1G\npart volume=m start=1M size=12M\n",
     "line 5: the halves of a mirrored volume have one size: 12582912 bytes here, 10485760 on line 3"},
    {L"volume id=s type=simple\n", "line 1: the volume has no parts"},
    {L"disk number=1 type=raw capacity=1G\npartition start=1M size=10M\n", "line 2: a raw disk has no partitions"},
    {L"# head\n   serial=x\ndisk number=1 type=basic capacity=1G\n",
     "line 2: a continued line has no statement above it"},
    {L"disk number=1 type=basic capacity=1G\nmedium size=1G\n", "line 2: only an optical drive has a medium"},
    {L"disk number=1 type=basic capacity=1G bus=300\n", "line 1: '300' is not a number from 0 to 255 for 'bus'"},
    {L"disk number=1 type=basic capacity=1G smart=1,2\n", "line 1: 'smart' needs 4 numbers separated by commas"},
};

// Foreign, missing and not convertible are drive states: as a disk's state they would read as
// an unknown state beside a healthy volume.
static const SBadFile kDriveStatesAsStates[] = {
    {L"disk number=1 type=dynamic capacity=1G state=7\n", "line 1: state 7 is a drive state: give it as 'drivestate'"},
    {L"disk number=1 type=dynamic capacity=1G state=6\n", "line 1: state 6 is a drive state: give it as 'drivestate'"},
    {L"disk number=1 type=raw capacity=1G state=9\n", "line 1: state 9 is a drive state: give it as 'drivestate'"},
};

} // namespace

// The fixture has one basic disk (7) and one dynamic disk (2), so exactly two drives are counted.
TEST_F(EngineTest, ParsesAFixtureWithEveryFeature)
{
    Load(kFixture);
    ASSERT_EQ(2, CEal::GetDriveCount());
    CEal drive, boot, hidden, logical, volume;
    // Sizes use binary suffixes: capacity 20G reads back as 20 << 30 bytes, and used=100M as 100
    // << 20.
    drive.ResetPointer(7, eBasicDrive);
    EXPECT_STREQ(L"Test \"Disk\"", drive.GetDeviceCaption());
    EXPECT_STREQ(L"S1", drive.GetDeviceSerial());
    // A setting that is never given reads back as null, not as an empty string.
    EXPECT_EQ(nullptr, drive.GetDeviceRevision());
    EXPECT_EQ(20LL << 30, drive.GetMediaCapacity());
    // Regions are addressed by kind and by index within that kind: the boot partition is primary 0
    // and the hidden one is primary 1.
    ASSERT_TRUE(boot.ResetPointer(7, eBasicDrive, 0, eBasicPrimary, 0));
    EXPECT_EQ(L'c', boot.GetDriveLetter());  // kept as written: the program tells roles by case
    EXPECT_STREQ(L"NTFS", boot.GetFileSystemType());
    EXPECT_EQ(100LL << 20, boot.GetUsedBytes());
    EXPECT_STREQ(L"C:\\fixtures\\boot", boot.GetVolumeUniqueName());
    ASSERT_TRUE(hidden.ResetPointer(7, eBasicDrive, 1, eBasicPrimary, 0));
    // The hidden partition has no position, so it reads -1, and it has no file system.
    EXPECT_EQ(-1, hidden.GetRegionPosition());
    EXPECT_EQ(nullptr, hidden.GetFileSystemType());
    ASSERT_TRUE(logical.ResetPointer(7, eBasicDrive, 0, eLogical, 0));
    EXPECT_EQ(0, logical.GetRegionPosition());
    // The volume part on disk 2 carries the letter V, taken from the volume statement it names.
    ASSERT_TRUE(volume.ResetPointer(2, eDynamicDrive, 0, eVolumePart, 0));
    EXPECT_EQ(L'V', volume.GetDriveLetter());
    // The gap of 511 MiB after the hidden partition and the free room inside the extended one.
    EXPECT_EQ(1, CountOf(7, eExtendedFree));
    EXPECT_EQ(2, CountOf(7, eBasicUnallocated));
}

// 130 partitions of 1 MiB start 3 MiB apart, at 1M, 4M, 7M and so on, which leaves a 2 MiB gap
// after each one.
TEST_F(EngineTest, ManyRegionsGetPositionsPast128)
{
    std::wstring text = L"disk number=0 type=gpt capacity=2G\n";
    for (int i = 0; i < 130; ++i)
        text += L"partition start=" + std::to_wstring(1 + i * 3) + L"M size=1M\n";
    Load(text.c_str());
    CEal last;
    ASSERT_TRUE(last.ResetPointer(0, eGptDrive, 129, eGptPrimary, 0));
    // Each partition is followed by a 2 MiB gap: partitions at even positions.
    EXPECT_EQ(258, last.GetRegionPosition());
    EXPECT_EQ(130, CountOf(0, eGptUnallocated));
}

// SetUp has already loaded the default set, so a drive count of zero after each refusal shows that
// a failed load drops the earlier set too, rather than keeping it.
TEST_F(EngineTest, MalformedFilesAreRefusedWholeWithTheLineAndFault)
{
    for (const SBadFile& bad : kBadFiles) {
        SCOPED_TRACE(Narrow(bad.text));
        std::wstring error;
        EXPECT_FALSE(NEalControl::LoadDiskSet(bad.text, &error));
        EXPECT_EQ(bad.message, Narrow(error));
        // LastLoadError keeps the same message the out parameter returned.
        EXPECT_EQ(bad.message, Narrow(NEalControl::LastLoadError()));
        EXPECT_EQ(0, CEal::GetDriveCount()) << "nothing half-loaded";
    }
}

TEST_F(EngineTest, ADriveStateGivenAsTheDisksStateIsRefusedNamingDrivestate)
{
    for (const SBadFile& bad : kDriveStatesAsStates) {
        SCOPED_TRACE(Narrow(bad.text));
        std::wstring error;
        EXPECT_FALSE(NEalControl::LoadDiskSet(bad.text, &error));
        EXPECT_EQ(bad.message, Narrow(error));
        EXPECT_EQ(0, CEal::GetDriveCount()) << "nothing half-loaded";
    }
    // The same states as drive states load.
    Load(L"disk number=1 type=dynamic capacity=1G drivestate=7\ndisk number=2 type=dynamic capacity=1G drivestate=6\n"
         L"disk number=3 type=raw capacity=1G drivestate=9\n");
    EXPECT_EQ(3, CEal::GetDriveCount());
}

// The setting is 900 characters long, and the message must quote it without cutting it short.
TEST_F(EngineTest, AFaultNamesALongSettingWhole)
{
    // The message quotes the setting however long it is (a line may hold 4096 characters).
    const std::wstring name(900, L'q');
    const std::wstring text = L"disk number=1 type=basic capacity=1G " + name + L"=1\n";
    std::wstring error;
    EXPECT_FALSE(NEalControl::LoadDiskSet(text.c_str(), &error));
    EXPECT_EQ(L"line 1: unknown setting '" + name + L"' for 'disk'", error);
}

// Each input must either load with no error text, or fail with a message that starts with "line ".
TEST_F(EngineTest, HostileInputNeverCrashes)
{
    std::wstring huge(5000, L'x');
    std::wstring binary;
    // Characters 1 to 299 include the newline, the quote, '=' and '#', so the format's special
    // characters all appear mixed with other text.
    for (int i = 1; i < 300; ++i) binary += (wchar_t)i;
    const std::wstring inputs[] = {L"", L"=", L"disk=", L"\"", L"disk number=1 type=basic capacity=1G " + huge,
                                   binary, L"disk number=-5 type=basic capacity=1G", L"disk number=1 type=basic capacity=.G",
                                   L"disk number=1 type=basic capacity=1G\npartition start=-1M size=1M"};
    for (const std::wstring& input : inputs) {
        std::wstring error;
        int ok = NEalControl::LoadDiskSet(input.c_str(), &error);
        if (ok) EXPECT_TRUE(error.empty());
        else EXPECT_EQ(0u, error.find(L"line ")) << Narrow(error);
    }
}

TEST_F(EngineTest, InitReadsTheDiskSetFileNamedByTheEnvironment)
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // Passing 0 as the unique number makes GetTempFileNameW create the file. CREATE_ALWAYS in the
    // write lambda then replaces its contents on each call.
    GetTempFileNameW(dir, L"dks", 0, path);
    auto write = [&](const char* bytes) {
        HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, bytes, (DWORD)strlen(bytes), &written, nullptr);
        CloseHandle(f);
    };
    SetEnvironmentVariableW(L"ROVIVAD_DISKSET", path);

    // The UTF-8 byte-order mark is skipped, and the two bytes C3 A9 decode to é in the caption.
    write("\xEF\xBB\xBF# UTF-8 with a mark\ndisk number=9 type=basic capacity=4G caption=\"Cl\xC3\xA9\"\n");
    EXPECT_EQ(1, NEal::InitHVDIEngine());
    ASSERT_EQ(1, CEal::GetDriveCount());
    CEal disk;
    disk.ResetPointer(9, eBasicDrive);
    EXPECT_STREQ(L"Cl\u00e9", disk.GetDeviceCaption());

    // A partition starting at 0 lies below the disk's lowest allowed start, so it does not fit.
    write("disk number=9 type=basic capacity=4G\npartition start=0 size=1G\n");
    EXPECT_EQ(0, NEal::InitHVDIEngine());
    EXPECT_EQ(0, CEal::GetDriveCount());
    EXPECT_NE(std::wstring::npos, NEalControl::LastLoadError().find(L"line 2: the partition does not fit"));

    // Bytes FF and FE are not valid UTF-8; the fault is reported on the line that holds them.
    write("disk number=9 type=basic capacity=4G caption=\"\xFF\xFE\"\n");
    EXPECT_EQ(0, NEal::InitHVDIEngine());
    EXPECT_NE(std::wstring::npos, NEalControl::LastLoadError().find(L"line 1: not valid UTF-8 text"));

    // Once the file is deleted, the variable names a path that cannot be opened, and Init fails
    // with that message.
    DeleteFileW(path);
    EXPECT_EQ(0, NEal::InitHVDIEngine());
    EXPECT_NE(std::wstring::npos, NEalControl::LastLoadError().find(L"cannot open the file"));

    // With no disk-set variable, Init makes one logged call that carries the registry base key and
    // an empty version, and ends with six drives.
    SetEnvironmentVariableW(L"ROVIVAD_DISKSET", nullptr);
    SetEnvironmentVariableW(L"ProcessRegistryBaseKey", L"SOFTWARE\\Halvar\\Halvar Calder\\3");
    NEalControl::ClearCallLog();
    EXPECT_EQ(1, NEal::InitHVDIEngine());
    SetEnvironmentVariableW(L"ProcessRegistryBaseKey", nullptr);
    ASSERT_EQ(1u, NEalControl::CallLog().size());
    EXPECT_EQ(L"key=SOFTWARE\\Halvar\\Halvar Calder\\3 version=", NEalControl::CallLog()[0].arguments);
    EXPECT_EQ(6, CEal::GetDriveCount());
    // Deinit empties the drive list; calling it again must not fail.
    NEal::DeinitHVDIEngine();
    EXPECT_EQ(0, CEal::GetDriveCount());
    NEal::DeinitHVDIEngine();  // a second stop is harmless
}

TEST_F(EngineTest, ARefusedDiskSetFileIsReportedOnTheRedirectedErrorHandle)
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    GetTempFileNameW(dir, L"dks", 0, path);
    const char set[]
        = "disk number=1 type=basic capacity=1G\npartition start=1M size=100M\npartition start=50M size=100M\n";
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, set, (DWORD)strlen(set), &written, nullptr);
    CloseHandle(f);
    HANDLE read = nullptr, write = nullptr;
    // The 64 KiB pipe buffer lets the engine write its message before anything is read, since
    // reading happens later on this same thread.
    ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 64 * 1024));
    SetEnvironmentVariableW(L"ROVIVAD_DISKSET", path);
    NEal::RedirectStdIo(nullptr, nullptr, write);
    EXPECT_EQ(0, NEal::InitHVDIEngine());
    // The error handle goes back to nullptr before this test closes its own write end. After that,
    // ReadFile reaches end of file once the pipe is empty, and the loop stops.
    NEal::RedirectStdIo(nullptr, nullptr, nullptr);
    SetEnvironmentVariableW(L"ROVIVAD_DISKSET", nullptr);
    CloseHandle(write);
    std::string bytes;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(read);
    DeleteFileW(path);
    const std::wstring expected
        = L"rovivad: disk set \"" + std::wstring(path) + L"\" refused: line 3: overlaps the partition of line 2";
    // On the error handle the message gets a prefix naming the disk set's path, and ends with
    // CRLF. LastLoadError holds the same prefixed text without the CRLF.
    EXPECT_EQ(Narrow(expected) + "\r\n", bytes);
    EXPECT_EQ(expected, NEalControl::LastLoadError());
}

TEST_F(EngineTest, AReloadedSetIsANewSetOfEntries)
{
    Load(kFixture);
    CEal before, drive;
    ASSERT_TRUE(before.ResetPointer(7, eBasicDrive, 0, eBasicPrimary, 0));
    ASSERT_TRUE(drive.ResetPointer(7, eBasicDrive));
    Load(kFixture);
    // Same layout, but not the same entries: an old object must not pass for a new one.
    EXPECT_FALSE(before.CheckValidity());
    EXPECT_FALSE(drive.CheckValidity());
    CEal after;
    ASSERT_TRUE(after.ResetPointer(7, eBasicDrive, 0, eBasicPrimary, 0));
    // A new binding to the same place does not compare equal to one from the earlier load.
    EXPECT_FALSE(after.Compare(&before));
}
