// Mount folders through the map: the question before a host is deleted, formatted or wiped names
// each volume mounted in a folder on it, and afterwards that volume has lost the folder; a format
// or wipe of the volume mounted there keeps its folders and its question says nothing of them.
#include "OperationFlowFixture.h"

using namespace operationflowtest;

namespace {

// Store (E) holds the folders of Photos (F) and of the spanned volume Span (S), which lies on
// Disks 1 and 2; Keep (K) holds none.
class MountFolderFlowTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=span type=spanned fs=NTFS label=\"Span\" letter=S used=1G paths=\"E:\\\\mnt\\\\span\"\n"
               L"disk number=0 type=basic capacity=100G\n"
               L"partition start=1M size=20G fs=NTFS label=\"Store\" letter=E used=2G\n"
               L"partition start=20481M size=20G fs=NTFS label=\"Photos\" letter=F used=5G "
               L"paths=\"E:\\\\mnt\\\\photos\"\n"
               L"partition start=40961M size=20G fs=NTFS label=\"Keep\" letter=K used=1G\n"
               L"disk number=1 type=dynamic capacity=20G\n"
               L"part volume=span start=1M size=4G\n"
               L"disk number=2 type=dynamic capacity=20G\n"
               L"part volume=span start=1M size=4G\n";
    }

public:
    // The mount folders of the volume with that letter (a wipe takes the label, not the letter).
    std::vector<std::wstring> FoldersOf(wchar_t letter)
    {
        for (int disk : {0, 1})
            for (CDiskviewPartition* space : SpacesOf(disk))
                if (space->GetDriveLetter() == letter)
                    return space->GetDrivePaths();
        ADD_FAILURE() << "no volume " << char(letter);
        return {};
    }
    std::vector<CDiskviewPartition*> SpacesOf(int disk)
    {
        std::vector<CDiskviewPartition*> spaces;
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
            if (auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(i)))
                spaces.push_back(part);
        return spaces;
    }
    // What the user read before the operation: the one box, or the wipe-method dialog's note.
    std::wstring Asked(hvdv::OperationCode code)
    {
        if (code == hvdv::opcode::WipePartition) {
            const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
            EXPECT_EQ(1u, targets.size());
            return targets.empty() ? std::wstring() : std::wstring(static_cast<LPCWSTR>(targets[0]));
        }
        std::lock_guard<std::mutex> hold(m_shell.lock);
        EXPECT_EQ(1u, m_shell.boxes.size());
        return m_shell.boxes.empty() ? std::wstring() : m_shell.boxes[0].text;
    }
};

const wchar_t kLostOnStore[] = L"Photos (F) will no longer be reached at E:\\mnt\\photos.\n"
                               L"Span (S) will no longer be reached at E:\\mnt\\span.";

} // namespace

TEST_F(MountFolderFlowTest, AHostsQuestionNamesTheVolumesMountedOnItAndTheMountedVolumeKeepsItsFolders)
{
    using Paths = std::vector<std::wstring>;
    const Paths photosKept{L"E:\\mnt\\photos"}, spanKept{L"E:\\mnt\\span"};
    const struct {
        const char* name;
        const wchar_t* label;
        hvdv::OperationCode code;
        bool namesStoresFolders;
        Paths photos, span;
    } cases[] = {
        {"delete the host", L"Store", hvdv::opcode::Delete, true, {}, {}},
        {"format the host", L"Store", hvdv::opcode::Format, true, {}, {}},
        {"wipe the host", L"Store", hvdv::opcode::WipePartition, true, {}, {}},
        {"format the mounted volume", L"Photos", hvdv::opcode::Format, false, photosKept, spanKept},
        {"wipe the mounted volume", L"Photos", hvdv::opcode::WipePartition, false, photosKept, spanKept},
        {"delete a volume that holds no folder", L"Keep", hvdv::opcode::Delete, false, photosKept, spanKept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClearBoxes();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.answer = IDOK;
        ClickSpace(Space(0, c.label));
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, c.label));
        hvdv::WipeMethodAnswer method;
        method.method = 0;
        method.asked = true;
        m_dialogs.AnswerWipeMethod(method);
        Send(c.code);
        const std::wstring asked = Asked(c.code);
        const size_t at = asked.find(kLostOnStore);
        if (c.namesStoresFolders) {
            // A paragraph of its own, once.
            ASSERT_NE(std::wstring::npos, at) << testing::PrintToString(asked);
            EXPECT_TRUE(at == 0 || asked.compare(at - 2, 2, L"\n\n") == 0) << testing::PrintToString(asked);
            EXPECT_EQ(std::wstring::npos, asked.find(kLostOnStore, at + 1));
        } else {
            EXPECT_EQ(std::wstring::npos, asked.find(L"reached")) << testing::PrintToString(asked);
        }
        EXPECT_EQ(1, Calls(L"DeletePartition") + Calls(L"Format") + Calls(L"ScourPartition"));
        EXPECT_EQ(c.photos, FoldersOf(L'F'));
        EXPECT_EQ(c.span, FoldersOf(L'S'));
    }
}

// A wipe of the disk that holds the host names the volume on other disks mounted there, not the
// one that goes with the disk (its question names it as lost), and that volume loses the folder.
TEST_F(MountFolderFlowTest, AWholeDiskWipeNamesTheVolumesOnOtherDisksMountedOnIt)
{
    hvdv::WipeMethodAnswer method;
    method.method = 0;
    method.asked = true;
    m_dialogs.AnswerWipeMethod(method);
    NEalControl::ClearCallLog();
    ClickHeader(RowOfDisk(0));
    Send(hvdv::opcode::WipeDisk);
    const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
    ASSERT_EQ(1u, targets.size());
    const std::wstring note = static_cast<LPCWSTR>(targets[0]);
    EXPECT_NE(std::wstring::npos, note.find(L"\n\nSpan (S) will no longer be reached at E:\\mnt\\span."))
        << testing::PrintToString(note);
    EXPECT_EQ(std::wstring::npos, note.find(L"reached at E:\\mnt\\photos")) << testing::PrintToString(note);
    ASSERT_EQ(1, Calls(L"ScourDisk"));
    EXPECT_EQ(std::vector<std::wstring>{}, FoldersOf(L'S'));
}

// A new letter of the host gives the folders on it their new path: the question before a delete
// of the host then names them under it.
TEST_F(MountFolderFlowTest, AHostsNewLetterBeginsThePathsOfTheFoldersOnIt)
{
    ClickSpace(Space(0, L"Store"));
    hvdv::LettersAnswer letters;
    letters.ok = true;
    letters.letterChanged = true;
    letters.letter = L'Q';
    m_dialogs.AnswerLetters(letters);
    Send(hvdv::opcode::DriveLetter);
    EXPECT_EQ(std::vector<std::wstring>{L"Q:\\mnt\\photos"}, FoldersOf(L'F'));
    EXPECT_EQ(std::vector<std::wstring>{L"Q:\\mnt\\span"}, FoldersOf(L'S'));

    ClearBoxes();
    m_shell.answer = IDCANCEL;
    ClickSpace(Space(0, L"Store"));
    Send(hvdv::opcode::Delete);
    EXPECT_EQ(0u,
              Asked(hvdv::opcode::Delete)
                  .find(L"Photos (F) will no longer be reached at Q:\\mnt\\photos.\n"
                        L"Span (S) will no longer be reached at Q:\\mnt\\span.\n\n"));
    EXPECT_EQ(std::vector<std::wstring>{L"Q:\\mnt\\photos"}, FoldersOf(L'F'));
    m_shell.answer = IDOK;
}

namespace {

// A disk set of tests/support/fixtures/disksets over the map.
class FixtureFlowTest : public MountFolderFlowTest {
protected:
    virtual const wchar_t* Fixture() = 0;
    const wchar_t* DiskSet() override
    {
        m_diskSet = testsupport::DiskSetFixtureText(Fixture());
        return m_diskSet.c_str();
    }

public:
    // The mount folders of the space labelled so on the disk.
    std::vector<std::wstring> FoldersOfSpace(int disk, const wchar_t* label)
    {
        CDiskviewPartition* space = Space(disk, label);
        if (space == nullptr) {
            ADD_FAILURE() << "no space " << testing::PrintToString(std::wstring(label));
            return {};
        }
        return space->GetDrivePaths();
    }
    void AnswerLetters(wchar_t letter, bool letterChanged, std::vector<CString> removed, std::vector<CString> added)
    {
        hvdv::LettersAnswer letters;
        letters.ok = true;
        letters.letterChanged = letterChanged;
        letters.letter = letter;
        letters.pathsChanged = !removed.empty() || !added.empty();
        letters.removedPaths = removed;
        letters.addedPaths = added;
        m_dialogs.AnswerLetters(letters);
    }
};

// The database server: SQLLogs (mirrored over Disks 5 and 6) and TempDB (Disk 5) are mounted in
// folders on Data (D), RAID-5 over Disks 1 to 4, with Disk 4 missing.
class DatabaseServerFlowTest : public FixtureFlowTest {
protected:
    const wchar_t* Fixture() override { return L"real-database-server.txt"; }
};

// The photographer's workstation: Backup at C:\Backup, Old (FAT32) at C:\Backup\Old in it.
class PhotoWorkstationFlowTest : public FixtureFlowTest {
protected:
    const wchar_t* Fixture() override { return L"real-photo-workstation.txt"; }
};

const wchar_t kUnreachedOnData[] = L"SQLLogs will no longer be reached at D:\\SQL\\Logs.\n"
                                   L"TempDB will no longer be reached at D:\\SQL\\TempDB.";

} // namespace

// Removing Data's letter asks first, naming what no path reaches meanwhile; Cancel keeps it. The
// folders stay on Data and come back with its letter.
TEST_F(DatabaseServerFlowTest, RemovingTheHostsLetterSaysWhatIsUnreachedAndItsLetterBringsThemBack)
{
    using Paths = std::vector<std::wstring>;
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        Reload();
        ClearBoxes();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.answer = answer;
        ClickSpace(Space(1, L"Data"));
        AnswerLetters(0, true, {}, {});
        Send(hvdv::opcode::DriveLetter);
        m_shell.answer = IDOK;
        const std::wstring asked = Asked(hvdv::opcode::DriveLetter);
        EXPECT_NE(std::wstring::npos, asked.find(kUnreachedOnData)) << testing::PrintToString(asked);
        EXPECT_EQ(answer == IDOK ? 1 : 0, Calls(L"AssignDriveLetter"));
        const Paths logs = answer == IDOK ? Paths{} : Paths{L"D:\\SQL\\Logs"};
        EXPECT_EQ(logs, FoldersOfSpace(5, L"SQLLogs"));
    }
    // Given its letter back, Data reaches them again, and nothing is asked.
    ClearBoxes();
    ClickSpace(Space(1, L"Data"));
    AnswerLetters(L'D', true, {}, {});
    Send(hvdv::opcode::DriveLetter);
    EXPECT_EQ(0u, BoxIds().size());
    EXPECT_EQ(Paths{L"D:\\SQL\\Logs"}, FoldersOfSpace(5, L"SQLLogs"));
    EXPECT_EQ(Paths{L"D:\\SQL\\TempDB"}, FoldersOfSpace(5, L"TempDB"));
}

// Wiping Disk 1 while Disk 4 is missing leaves Data unreadable: its question names the volumes
// mounted on it, which lose their folders.
TEST_F(DatabaseServerFlowTest, AWholeDiskWipeThatLeavesTheHostUnreadableNamesItsFolders)
{
    hvdv::WipeMethodAnswer method;
    method.method = 0;
    method.asked = true;
    m_dialogs.AnswerWipeMethod(method);
    NEalControl::ClearCallLog();
    ClickHeader(RowOfDisk(1));
    Send(hvdv::opcode::WipeDisk);
    const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
    ASSERT_EQ(1u, targets.size());
    const std::wstring note = static_cast<LPCWSTR>(targets[0]);
    EXPECT_NE(std::wstring::npos, note.find(kUnreachedOnData)) << testing::PrintToString(note);
    ASSERT_EQ(1, Calls(L"ScourDisk"));
    EXPECT_EQ(std::vector<std::wstring>{}, FoldersOfSpace(5, L"TempDB"));
}

// SQLLogs has no letter: the Break Mirror question speaks of its folder and which half keeps it.
TEST_F(DatabaseServerFlowTest, BreakMirrorOfAVolumeReachedThroughAFolderSaysWhichHalfKeepsIt)
{
    ClickSpace(Space(5, L"SQLLogs"));
    Send(hvdv::opcode::BreakMirror);
    std::wstring asked;
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        ASSERT_EQ(1u, m_shell.boxes.size());
        asked = m_shell.boxes[0].text;
    }
    EXPECT_EQ(0u,
              asked.find(L"The half on Disk 5 keeps the mount folder D:\\SQL\\Logs; the half on Disk 6 gets none.\n\n"))
        << testing::PrintToString(asked);
    EXPECT_EQ(std::wstring::npos, asked.find(L"letter")) << testing::PrintToString(asked);
    EXPECT_EQ(std::vector<std::wstring>{L"D:\\SQL\\Logs"}, FoldersOfSpace(5, L"SQLLogs"));
    EXPECT_EQ(std::vector<std::wstring>{}, FoldersOfSpace(6, L"SQLLogs"));
}

// Old's folder lies on Backup: every question that ends Backup's file system names it, and Old
// loses it; losing C:\Backup through the letters dialog says Old is unreached until Backup is
// mounted again, when it comes back.
TEST_F(PhotoWorkstationFlowTest, AFolderInsideAMountedVolumeGoesWithThatVolume)
{
    using Paths = std::vector<std::wstring>;
    const wchar_t kOldLost[] = L"Old will no longer be reached at C:\\Backup\\Old.";
    const struct {
        const char* name;
        hvdv::OperationCode code;
        Paths old;
    } cases[] = {
        {"delete Backup", hvdv::opcode::Delete, {}},
        {"format Backup", hvdv::opcode::Format, {}},
        {"wipe Backup", hvdv::opcode::WipePartition, {}},
        {"Backup loses C:\\Backup", hvdv::opcode::DriveLetter, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClearBoxes();
        m_dialogs.Reset();
        m_shell.answer = IDOK;
        ClickSpace(Space(2, L"Backup"));
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L"Backup"));
        hvdv::WipeMethodAnswer method;
        method.method = 0;
        method.asked = true;
        m_dialogs.AnswerWipeMethod(method);
        AnswerLetters(0, false, {L"C:\\Backup"}, {});
        Send(c.code);
        const std::wstring asked = Asked(c.code);
        EXPECT_NE(std::wstring::npos, asked.find(kOldLost)) << testing::PrintToString(asked);
        EXPECT_EQ(c.old, FoldersOfSpace(2, L"Old"));
    }
    // Mounted again, Backup reaches Old again.
    ClearBoxes();
    ClickSpace(Space(2, L"Backup"));
    AnswerLetters(0, false, {}, {L"C:\\Backup"});
    Send(hvdv::opcode::DriveLetter);
    EXPECT_EQ(0u, BoxIds().size());
    EXPECT_EQ(Paths{L"C:\\Backup\\Old"}, FoldersOfSpace(2, L"Old"));
}

// A folder below Old is made in Old's file system, FAT32: refused, and the box names Old's folder.
TEST_F(PhotoWorkstationFlowTest, AFolderUnderAFat32VolumeMountedInAnNtfsOneIsRefused)
{
    ClickSpace(Space(1, L"Photos"));
    AnswerLetters(0, false, {}, {L"C:\\Backup\\Old\\Photos"});
    Send(hvdv::opcode::DriveLetter);
    std::wstring asked;
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        ASSERT_EQ(1u, m_shell.boxes.size());
        asked = m_shell.boxes[0].text;
    }
    EXPECT_NE(std::wstring::npos, asked.find(L"the volume mounted at C:\\Backup\\Old is none"))
        << testing::PrintToString(asked);
    EXPECT_EQ(std::vector<std::wstring>{}, FoldersOfSpace(1, L"Photos"));
}
