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
