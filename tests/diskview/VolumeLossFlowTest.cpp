// Commands on volumes that lost members or have files open, run as the map runs them: the
// block clicked, the command sent as the menu sends it, the scripted dialog answering, and the
// engine's refusal shown with its reason while the volume stays as it was.
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "MapViewFixture.h"

#include <string>

namespace {

class VolumeLossFlowTest : public MapViewTest {
protected:
    // A file server that lost disk 1 (missing) and disk 2 (failed); a volume on disk 3 has
    // files open (bin/fixtures/disksets).
    const wchar_t* DiskSet() override
    {
        m_diskSet = testsupport::DiskSetFixtureText(L"dynamic-lost-members.txt");
        return m_diskSet.c_str();
    }

    std::wstring m_diskSet;
};

hvdv::FormatAnswer FormatToNtfs()
{
    hvdv::FormatAnswer a;
    a.ok = true;
    a.label = L"New";
    a.fileSystem = L"NTFS";
    a.clusterSize = 0;
    return a;
}

} // namespace

TEST_F(VolumeLossFlowTest, ARefusedCommandOnAVolumeTellsWhyAndLeavesItAsItWas)
{
    ASSERT_FALSE(m_diskSet.empty());
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        hvdv::OperationCode code; // the map's operation
        long error, extra; // what the engine reports
        const wchar_t* call; // the engine operation that refuses
        const wchar_t* namedIn = nullptr; // the refusal is the program's own box naming the volume so
        size_t boxes = 1; // the program's boxes: the refusal last
    } cases[] = {
        // The engine's 505 reaches the user as the program's own box saying what stands in the way.
        {"format of a spanned volume that lost a part", 0, L"Archive", hvdv::opcode::Format, CEal::eNotHealthy, 0,
         L"Format", L"Archive (A) has lost data that no member still holds", 2},
        {"wipe of a spanned volume that lost a part", 0, L"Archive", hvdv::opcode::WipePartition, CEal::eNotHealthy, 0,
         L"ScourPartition", L"Archive (A) has lost data that no member still holds"},
        {"delete of a volume with open files", 3, L"Scratch", hvdv::opcode::Delete, CEal::eBusy,
         ERROR_SHARING_VIOLATION, L"DeleteVolume"},
        {"wipe of a volume with open files", 3, L"Scratch", hvdv::opcode::WipePartition, CEal::eBusy,
         ERROR_SHARING_VIOLATION, L"ScourPartition", L"Scratch (T)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        m_shell.boxes.clear();
        NEalControl::ClearCallLog();
        CDiskviewVolume* part = Part(c.disk, c.label);
        ASSERT_NE(nullptr, part);
        ClickSpace(part);
        ASSERT_TRUE(part->IsSelected());
        m_dialogs.AnswerFormat(FormatToNtfs());
        m_dialogs.AnswerWipeMethod(hvdv::WipeMethodAnswer{0, true});
        // A volume that lost data has no file system anyone can read; the refusal leaves it as
        // it was (its label, by which it is found again, too).
        const wchar_t* fsBefore = part->GetFileSystemType();
        const std::wstring before = fsBefore ? fsBefore : L"(none)";
        Send(c.code);
        EXPECT_EQ(1, Calls(c.call));
        const std::vector<CScriptedDialogs::EngineError> errors = m_dialogs.EngineErrors();
        if (c.namedIn != nullptr) {
            ASSERT_TRUE(errors.empty());
            std::lock_guard<std::mutex> hold(m_shell.lock);
            ASSERT_EQ(c.boxes, m_shell.boxes.size());
            EXPECT_NE(std::wstring::npos, m_shell.boxes.back().text.find(c.namedIn));
        } else {
            ASSERT_EQ(1u, errors.size());
            EXPECT_EQ(c.error, errors[0].code);
            EXPECT_EQ(c.extra, errors[0].extra);
        }
        m_view->Rebuild();
        testsupport::PumpMessages();
        CDiskviewVolume* after = Part(c.disk, c.label);
        ASSERT_NE(nullptr, after);
        const wchar_t* fsAfter = after->GetFileSystemType();
        EXPECT_EQ(before, fsAfter ? fsAfter : L"(none)");
    }
}
