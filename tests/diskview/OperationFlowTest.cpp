// The operations of the map as a user runs them: a block selected with the mouse, the command
// sent as the menu sends it, the scripted dialogs answering, the engine working on the worker
// (held midway by its step hook where the test looks at the block), then the rescan and the
// new layout.
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewFreespace.h"
#include "CFormatLock.h"
#include "COperationBracket.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "DiskSetFixtures.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"
#include "ScreenCapture.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace {

// Disk 1: a boot partition, a FAT32 and an exFAT partition, a gap, an extended partition with
// one logical drive and free room, and unallocated room at the end. Disk 2: a basic disk with
// a primary, room, and the partition of the Windows folder (letter C, as under Wine). Disk 3: a dynamic disk with a simple volume and room.
std::wstring FlowDiskSet()
{
    return L"volume id=s type=simple fs=NTFS label=\"Simple\" letter=S used=1G\n"
           L"disk number=1 type=basic capacity=100G\n"
           L"partition start=1M size=10G fs=NTFS label=\"Boot\" letter=K used=1G unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"opflow-boot"))
        + L"\n"
          L"partition start=10241M size=10G fs=FAT32 label=\"Data\" letter=D used=1G\n"
          L"partition start=20481M size=10G fs=exFAT label=\"Other\" letter=O used=1G\n"
          L"extended start=40G size=30G\n"
          L"logical start=40961M size=10G fs=NTFS label=\"Log\" letter=L used=1G paths=\"K:\\\\mnt\\\\old\"\n"
          L"disk number=2 type=basic capacity=50G\n"
          L"partition start=1M size=10G fs=NTFS label=\"Two\" letter=T used=1G\n"
          L"partition start=20G size=5G fs=NTFS label=\"Win\" letter=C used=1G\n"
          L"disk number=3 type=dynamic capacity=20G\n"
          L"part volume=s start=1M size=4G\n";
}

class OperationFlowTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        m_diskSet = FlowDiskSet();
        return m_diskSet.c_str();
    }

public:
    CDiskviewBasic* Basic(int number) { return dynamic_cast<CDiskviewBasic*>(RowOfDisk(number)); }
    CDiskviewDynamic* Dynamic(int number) { return dynamic_cast<CDiskviewDynamic*>(RowOfDisk(number)); }

    // The used space with that label on the disk (primaries, logicals, volume parts).
    CDiskviewPartition* Space(int disk, const wchar_t* label)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i) {
            auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(i));
            if (part && part->GetVolumeLabel() && CString(part->GetVolumeLabel()) == label)
                return part;
        }
        return nullptr;
    }
    CString Text(UINT id) { return m_shell.LoadText(id); }
    // The question before a format names the volume: a composed box, without a string id.
    static constexpr UINT kFormatQuestion = 0;
    std::vector<UINT> BoxIds()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        std::vector<UINT> ids;
        for (const auto& b : m_shell.boxes)
            ids.push_back(b.id);
        return ids;
    }
    void ClearBoxes()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        m_shell.boxes.clear();
    }

    std::wstring m_diskSet;
};

hvdv::FormatAnswer FormatTo(const wchar_t* fs, int quick, const wchar_t* label = L"New")
{
    hvdv::FormatAnswer a;
    a.ok = true;
    a.label = label;
    a.fileSystem = fs;
    a.clusterSize = 0;
    a.quick = quick;
    return a;
}

} // namespace

TEST_F(OperationFlowTest, FormatRunsFromTheMenuShowsItsProgressAndTheMapShowsTheNewFileSystem)
{
    struct Case {
        const char* name;
        int quick;
        UINT statusId;     // the block's status while the engine works
        bool withPercent;
    } cases[] = {
        {"full format", 0, IDS_PROGRESS_FORMATTING, true},
        {"quick format", 1, IDS_PROGRESS_QUICK_FORMAT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartition* data = Space(1, L"Data");
        ASSERT_NE(nullptr, data);
        ClickSpace(data);
        ASSERT_TRUE(data->IsSelected());
        m_dialogs.Reset();
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", c.quick));
        NEalControl::ClearCallLog();
        {
            HeldStep latch(L"Format", 5);
            m_view->Forward(hvdv::opcode::Format);
            ASSERT_TRUE(latch.WaitHeld());
            testsupport::PumpMessages();
            EXPECT_TRUE(data->IsBusySpace());
            EXPECT_EQ(c.quick ? hvdv::opcode::QuickFormat : hvdv::opcode::Format, data->GetOperationCode());
            EXPECT_GT(data->GetPercent(), 0);
            CString expected = Text(c.statusId);
            if (c.withPercent)
                expected.Format(static_cast<LPCWSTR>(Text(c.statusId)), data->GetPercent());
            EXPECT_EQ(std::wstring(expected), std::wstring(data->StatusText()));
            latch.Release();
            WaitAllIdle();
        }
        ASSERT_EQ(1u, m_dialogs.FormatRequests().size());
        EXPECT_EQ(L"Data", std::wstring(m_dialogs.FormatRequests()[0].label));
        EXPECT_EQ(10LL << 30, m_dialogs.FormatRequests()[0].partitionSize);
        EXPECT_EQ(1, Calls(L"Format"));
        EXPECT_NE(std::wstring::npos, ArgumentsOf(L"Format").find(c.quick ? L"quick=1" : L"quick=0"));
        EXPECT_FALSE(data->IsBusySpace());
        m_view->Rebuild();
        testsupport::PumpMessages();
        CDiskviewPartition* after = Space(1, L"New");
        ASSERT_NE(nullptr, after);
        EXPECT_STREQ(L"NTFS", after->GetFileSystemType());
        // The next case formats the same partition again under its old name.
        after->SetVolumeLabelW(L"Data");
        after->FormatNewEntry(hvdv::FormatChoice{L"Data", L"FAT32", 0, 1, 0, 1}, IDS_LABEL_LOCAL_DISK);
        m_view->Rebuild();
        testsupport::PumpMessages();
    }
}

TEST_F(OperationFlowTest, FormatDialogAnswersThatFormatNothing)
{
    struct Case {
        const char* name;
        std::function<void(CScriptedDialogs&)> script;
    } cases[] = {
        {"cancelled", [](CScriptedDialogs&) {}},
        {"no file system", [](CScriptedDialogs& d) { d.AnswerFormat(FormatTo(L"", 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickSpace(Space(1, L"Log"));
        m_dialogs.Reset();
        c.script(m_dialogs);
        NEalControl::ClearCallLog();
        Send(hvdv::opcode::Format);
        EXPECT_EQ(1u, m_dialogs.FormatRequests().size());
        EXPECT_EQ(0, Calls(L"Format"));
        EXPECT_FALSE(Space(1, L"Log")->IsBusySpace());
    }
}

TEST_F(OperationFlowTest, AVolumeWithoutALabelIsOfferedAndFormattedWithString220)
{
    CDiskviewPartition* log = Space(1, L"Log");
    ASSERT_TRUE(log->SetVolumeLabelW(L""));
    ClickSpace(log);
    m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L""));
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::Format);
    ASSERT_EQ(1u, m_dialogs.FormatRequests().size());
    EXPECT_EQ(std::wstring(Text(IDS_LABEL_LOCAL_DISK)), std::wstring(m_dialogs.FormatRequests()[0].label));
    EXPECT_NE(std::wstring::npos,
              ArgumentsOf(L"Format").find(L"label=" + std::wstring(Text(IDS_LABEL_LOCAL_DISK)) + L" "));
}

TEST_F(OperationFlowTest, ASecondFormatWaitsForTheFirstWithString400AndCanBeCancelledWhileItWaits)
{
    for (bool cancelSecond : {false, true}) {
        SCOPED_TRACE(cancelSecond ? "second cancelled while waiting" : "second runs after the first");
        NEalControl::ResetCounters();
        NEalControl::ClearCallLog();
        ClearBoxes();
        CDiskviewPartition* first = Space(1, L"Data");
        CDiskviewPartition* second = Space(2, L"Two");
        m_dialogs.Reset();
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L"Data"));
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L"Two"));
        HeldStep latch(L"Format", 3);
        ClickSpace(first);
        m_view->Forward(hvdv::opcode::Format);
        ASSERT_TRUE(latch.WaitHeld());
        // Every row got the code: each row's worker lets go before the next click, or one that
        // ran late would take the second space's selection for its own.
        for (int i = 0; i < m_view->RowCount(); ++i)
            ASSERT_TRUE(WaitIdle(m_view->Row(i)));
        ClickSpace(second);
        m_view->Forward(hvdv::opcode::Format);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return second->IsWaitingForFormatLock(); }, 10000));
        testsupport::PumpMessages();
        EXPECT_TRUE(hvdv::CFormatLock::IsBusy());
        EXPECT_EQ(0, second->GetPercent());
        const std::wstring status(second->StatusText());
        EXPECT_EQ(0u, status.find(std::wstring(Text(hvdv::kWaitingForFormatText)))) << testing::PrintToString(status);
        if (cancelSecond) {
            m_view->CancelOperations();
            ASSERT_TRUE(WaitIdle(second));
            EXPECT_FALSE(second->IsBusySpace());
        }
        latch.Release();
        WaitAllIdle();
        EXPECT_EQ(cancelSecond ? 1 : 2, Calls(L"Format"));
        EXPECT_EQ(1, NEalControl::Counters().maxFormatsRunning);
        // Each volume holds files: each format asked once, and nothing else was said.
        EXPECT_EQ(std::vector<UINT>(2, kFormatQuestion), BoxIds());
        EXPECT_FALSE(hvdv::CFormatLock::IsBusy());
        m_view->Rebuild();
        testsupport::PumpMessages();
    }
}

TEST_F(OperationFlowTest, NewPartitionCreatesSelectsAndFormatsWhatTheWizardAsked)
{
    struct Case {
        const char* name;
        std::function<CDiskviewPartGui*(OperationFlowTest&)> target;   // the block clicked
        hvdv::NewPartitionType type;
        wchar_t letter;
        bool format;
        std::function<bool(OperationFlowTest&)> created;
        const wchar_t* createdKind;                                      // the engine's call arguments
        int disk;                                                        // where the new space is
    } cases[] = {
        {"primary in the unallocated region", [](OperationFlowTest& t) { return t.First<CDiskviewUnallocated>(2); },
         hvdv::NewPartitionType::Primary, L'N', true,
         [](OperationFlowTest& t) { return t.Basic(2)->PrimaryCount() == 3 && t.Space(2, L"Fresh") != nullptr; },
         L"kind=0", 2},
        {"extended partition", [](OperationFlowTest& t) { return t.First<CDiskviewUnallocated>(2); },
         hvdv::NewPartitionType::Extended, 0, false,
         [](OperationFlowTest& t) { return t.Basic(2)->HasExtended(); }, L"kind=9", 2},
        {"logical drive in the free space", [](OperationFlowTest& t) { return t.First<CDiskviewFreespace>(1); },
         hvdv::NewPartitionType::Logical, L'N', true,
         [](OperationFlowTest& t) { return t.Basic(1)->Extended()->LogicalCount() == 2 && t.Space(1, L"Fresh"); },
         L"kind=3", 1},
        {"simple volume on the dynamic disk", [](OperationFlowTest& t) { return t.First<CDiskviewUnallocated>(3); },
         hvdv::NewPartitionType::None, L'N', true,
         [](OperationFlowTest& t) { return t.Dynamic(3)->VolumeCount() == 2 && t.Space(3, L"Fresh") != nullptr; },
         nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        NEalControl::ResetCounters();
        CDiskviewPartGui* target = c.target(*this);
        ASSERT_NE(nullptr, target);
        ClickSpace(target);
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = c.type;
        answer.size = 2LL << 30;
        answer.letter = c.letter;
        answer.format = c.format;
        answer.fileSystem = L"NTFS";
        answer.label = L"Fresh";
        answer.quick = 1;
        m_dialogs.AnswerNewPartition(answer);
        Send(hvdv::opcode::NewPartition);
        ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
        EXPECT_TRUE(c.created(*this));
        if (c.createdKind) {
            EXPECT_EQ(1, Calls(L"CreatePartition"));
            EXPECT_NE(std::wstring::npos, ArgumentsOf(L"CreatePartition").find(c.createdKind))
                << testing::PrintToString(ArgumentsOf(L"CreatePartition"));
        } else {
            EXPECT_EQ(1, Calls(L"CreateSimpleVolume"));
        }
        EXPECT_EQ(c.format ? 1 : 0, Calls(L"Format"));
        if (c.format)   // the wizard's quick choice is the engine's quick format
            EXPECT_NE(std::wstring::npos, ArgumentsOf(L"Format").find(L"label=Fresh fs=NTFS cluster=0 quick=1"));
        EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
        if (c.format) {
            CDiskviewPartition* fresh = Space(c.disk, L"Fresh");
            ASSERT_NE(nullptr, fresh);
            EXPECT_TRUE(fresh->IsSelected());
            EXPECT_EQ(c.letter, fresh->GetDriveLetter());
            EXPECT_FALSE(fresh->IsBusySpace());
        }
        if (c.type == hvdv::NewPartitionType::Extended) {
            // Its free room is what the map selects next.
            CDiskviewExtended* ext = Basic(2)->Extended();
            ASSERT_GT(ext->FreeSpaceCount(), 0);
            EXPECT_TRUE(ext->FreeSpace(0)->IsSelected());
        }
    }
}

TEST_F(OperationFlowTest, NewPartitionRequestCarriesTheLimitsOfTheRegion)
{
    CDiskviewBasic* one = Basic(1);
    CDiskviewPartGui* tail = nullptr;
    for (int i = 0; i < one->UnallocatedCount(); ++i)
        if (one->Unallocated(i)->GetStart() + one->Unallocated(i)->GetSize() == one->GetSize())
            tail = one->Unallocated(i);
    ASSERT_NE(nullptr, tail);
    ClickSpace(tail);
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
    const hvdv::NewPartitionRequest r = m_dialogs.NewPartitionRequests()[0];
    EXPECT_EQ(178u, r.captionId);
    EXPECT_TRUE(r.typePage);
    // Three primaries and an extended partition: the table is full.
    EXPECT_FALSE(r.allowPrimary);
    EXPECT_FALSE(r.allowExtended);
    EXPECT_FALSE(r.allowLogical);
    const __int64 unit = one->GetVolumeMinSize();
    EXPECT_EQ(tail->GetSize() - tail->GetSize() % (unit ? unit : 1) - (1LL << 20), r.maximum);
    EXPECT_EQ(r.maximum, r.initial);
    EXPECT_EQ(std::wstring(Text(IDS_LABEL_NEW_VOLUME)), std::wstring(r.defaultLabel));
    // The wizard was cancelled: nothing was created and no letter is held back.
    EXPECT_EQ(0, Calls(L"CreatePartition"));
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);

    ClickSpace(First<CDiskviewFreespace>(1));
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(2u, m_dialogs.NewPartitionRequests().size());
    const hvdv::NewPartitionRequest logical = m_dialogs.NewPartitionRequests()[1];
    EXPECT_TRUE(logical.allowLogical);
    EXPECT_FALSE(logical.allowPrimary);
    EXPECT_EQ(std::wstring(Text(IDS_LABEL_NEW_DRIVE)), std::wstring(logical.defaultLabel));
    EXPECT_EQ(First<CDiskviewFreespace>(1)->GetSize(), logical.maximum);
}

TEST_F(OperationFlowTest, AFailedOrUnformattedCreationHoldsNoLetterAndRunsNoFormat)
{
    struct Case {
        const char* name;
        bool fail;
        const wchar_t* fileSystem;   // empty: the wizard's Back path lost the file system
    } cases[] = {
        {"engine refuses the creation", true, L"NTFS"},
        {"format asked without a file system", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ResetCounters();
        NEalControl::ClearCallLog();
        ClickSpace(First<CDiskviewUnallocated>(2));
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = hvdv::NewPartitionType::Primary;
        answer.size = 1LL << 30;
        answer.letter = L'N';
        answer.format = true;
        answer.fileSystem = c.fileSystem;
        m_dialogs.AnswerNewPartition(answer);
        if (c.fail)
            NEalControl::InjectFailure(L"CreatePartition", CEal::eFailed, 0);
        Send(hvdv::opcode::NewPartition);
        EXPECT_EQ(0, Calls(L"Format"));
        EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
        EXPECT_EQ(c.fail ? 2 : 3, Basic(2)->PrimaryCount());
        EXPECT_EQ(c.fail ? 1u : 0u, m_dialogs.EngineErrors().size());
        // The letter can be given again at once.
        const std::vector<wchar_t> free = CEal::GetUnusedDriveLetter();
        EXPECT_EQ(c.fail, std::find(free.begin(), free.end(), L'N') != free.end());
    }
}

// The delete and wipe questions that name their space are composed texts: recorded with id 0.
const UINT kNamingQuestion = 0;

TEST_F(OperationFlowTest, DeleteAsksOnceWhateverTheFileSystemAndFollowsTheEngine)
{
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        int answer;
        bool fail;
        std::vector<UINT> boxes;
        bool deleted;
        // clang-format off
    } cases[] = {
        {"FAT32 partition", 1, L"Data", IDOK, false, {kNamingQuestion}, true},
        {"exFAT partition asks as well", 1, L"Other", IDOK, false, {kNamingQuestion}, true},
        {"boot files: the starting question, once", 1, L"Boot", IDOK, false, {kNamingQuestion}, true},
        {"Windows folder: nothing at all", 2, L"Win", IDOK, false, {}, false},
        {"declined", 2, L"Two", IDCANCEL, false, {kNamingQuestion}, false},
        {"engine refuses", 2, L"Two", IDOK, true, {kNamingQuestion}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClearBoxes();
        m_shell.answer = c.answer;
        m_shell.removedRows.clear();
        CDiskviewPartition* space = Space(c.disk, c.label);
        ASSERT_NE(nullptr, space);
        const DWORD id = space->GetId();
        ClickSpace(space);
        if (c.fail)
            NEalControl::InjectFailure(L"DeletePartition", CEal::eBusy, 0);
        Send(hvdv::opcode::Delete);
        EXPECT_EQ(c.boxes, BoxIds());
        EXPECT_EQ(c.deleted, Space(c.disk, c.label) == nullptr);
        // The report row goes only with the partition.
        EXPECT_EQ(c.deleted ? std::vector<DWORD>{id} : std::vector<DWORD>{}, m_shell.removedRows);
    }
    m_shell.answer = IDOK;
}

TEST_F(OperationFlowTest, EveryWipeAsksOnceBeforeAnythingIsOverwritten)
{
    enum Target { Partition, FreeSpace, Region, BootPartition, ExtendedFreeSpace };
    struct Case {
        const char* name;
        Target target;
        int code;
        hvdv::WipeMethodAnswer method;   // method 5: cancelled in the dialog
        int boxAnswer;
        std::vector<UINT> boxes;
        const wchar_t* call;             // the engine's wipe, or null when nothing is wiped
        // clang-format off
    } cases[] = {
        {"partition, method chosen in the dialog", Partition, hvdv::opcode::WipePartition, {2, true}, IDOK, {}, L"ScourPartition"},
        {"partition, dialog cancelled", Partition, hvdv::opcode::WipePartition, {5, true}, IDOK, {}, nullptr},
        {"partition, dialog off: asked", Partition, hvdv::opcode::WipePartition, {0, false}, IDOK, {kNamingQuestion}, L"ScourPartition"},
        {"partition, dialog off: declined", Partition, hvdv::opcode::WipePartition, {0, false}, IDCANCEL, {kNamingQuestion}, nullptr},
        {"boot partition: the starting question", BootPartition, hvdv::opcode::WipePartition, {0, false}, IDOK, {kNamingQuestion}, L"ScourPartition"},
        {"boot partition declined", BootPartition, hvdv::opcode::WipePartition, {0, false}, IDCANCEL, {kNamingQuestion}, nullptr},
        {"free space, dialog", FreeSpace, hvdv::opcode::WipeFreeSpace, {1, true}, IDOK, {}, L"ScourPartition"},
        {"free space, dialog off: declined", FreeSpace, hvdv::opcode::WipeFreeSpace, {1, false}, IDCANCEL, {kNamingQuestion}, nullptr},
        {"region, dialog", Region, hvdv::opcode::WipeRegion, {4, true}, IDOK, {}, L"ScourRegion"},
        {"region, dialog cancelled", Region, hvdv::opcode::WipeRegion, {5, true}, IDOK, {}, nullptr},
        {"region, dialog off: asked", Region, hvdv::opcode::WipeRegion, {0, false}, IDOK, {kNamingQuestion}, L"ScourRegion"},
        {"free space of the extended partition", ExtendedFreeSpace, hvdv::opcode::WipeRegion, {3, true}, IDOK, {}, L"ScourRegion"},
        {"free space of the extended partition, cancelled", ExtendedFreeSpace, hvdv::opcode::WipeRegion, {5, true}, IDOK, {}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClearBoxes();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.answer = c.boxAnswer;
        CDiskviewPartGui* target = c.target == Region ? static_cast<CDiskviewPartGui*>(First<CDiskviewUnallocated>(2))
                                   : c.target == ExtendedFreeSpace ? static_cast<CDiskviewPartGui*>(First<CDiskviewFreespace>(1))
                                   : c.target == BootPartition ? Space(1, L"Boot") : Space(1, L"Data");
        ASSERT_NE(nullptr, target);
        ClickSpace(target);
        m_dialogs.AnswerWipeMethod(c.method);
        Send(c.code);
        // A declined boot question ends the wipe before the method is asked.
        const bool declinedFirst = c.target == BootPartition && c.boxAnswer == IDCANCEL;
        EXPECT_EQ(declinedFirst ? 0 : 1, m_dialogs.WipeMethodRequests());
        EXPECT_EQ(c.boxes, BoxIds());
        const int calls = Calls(L"ScourPartition") + Calls(L"ScourRegion");
        EXPECT_EQ(c.call ? 1 : 0, calls);
        if (c.call) {
            EXPECT_EQ(1, Calls(c.call));
            std::wstring expected = L"method=" + std::to_wstring(c.method.method);
            EXPECT_NE(std::wstring::npos, ArgumentsOf(c.call).find(expected)) << testing::PrintToString(ArgumentsOf(c.call));
            if (c.code == hvdv::opcode::WipeFreeSpace)
                EXPECT_NE(std::wstring::npos, ArgumentsOf(c.call).find(L"free=1"));
        }
        EXPECT_FALSE(target->IsBusySpace());
    }
    m_shell.answer = IDOK;
}

TEST_F(OperationFlowTest, PropertiesShowTheWholeVolumeAndTheFileSystemDetails)
{
    CDiskviewPartition* data = Space(1, L"Data");
    ClickSpace(data);
    data->ShowProperties();
    ASSERT_EQ(1u, m_dialogs.VolumePropertiesRequests().size());
    const hvdv::VolumePropertiesRequest r = m_dialogs.VolumePropertiesRequests()[0];
    EXPECT_NE(std::wstring::npos, std::wstring(r.title).find(L"Data"));
    EXPECT_EQ(L"D:\\", std::wstring(r.subtitle));
    EXPECT_DOUBLE_EQ(static_cast<double>(10LL << 30), r.totalSize);
    EXPECT_NE(std::wstring::npos, std::wstring(r.values[5]).find(L"FAT32"));
    // FAT details: the file system's lines are filled.
    EXPECT_FALSE(r.values[7].IsEmpty());
    EXPECT_FALSE(r.extra[3].IsEmpty());
    EXPECT_FALSE(r.warning);

    // A partition is no part of a volume: its volume number says "none".
    PartInfo info;
    data->GetInfo(info);
    EXPECT_EQ(static_cast<DWORD>(-1), info.m_volumeUnique);
    EXPECT_EQ(0, info.m_multiPart);

    // exFAT gets no details, but the common lines.
    Space(1, L"Other")->ShowProperties();
    const hvdv::VolumePropertiesRequest other = m_dialogs.VolumePropertiesRequests()[1];
    EXPECT_TRUE(other.values[7].IsEmpty());
    EXPECT_NE(std::wstring::npos, std::wstring(other.values[5]).find(L"exFAT"));
}


TEST_F(OperationFlowTest, ExploreOpensTheLetterOrTheUniqueVolumeName)
{
    CDiskviewPartition* data = Space(1, L"Data");
    CDiskviewPartition* log = Space(1, L"Log");
    ASSERT_TRUE(log->AssignDriveLetter(0));
    ClickSpace(data);
    m_view->ExploreVolume();
    ClickSpace(log);
    m_view->ExploreVolume();
    ASSERT_EQ(2u, m_shell.opened.size());
    const auto& first = m_shell.opened[0];
    EXPECT_EQ(sizeof(void*) == 4 ? 60u : 112u, first.size);   // SHELLEXECUTEINFOW of the build
    EXPECT_EQ(static_cast<DWORD>(SEE_MASK_UNICODE), first.mask);
    EXPECT_EQ(L"explore", first.verb);
    EXPECT_EQ(L"D:\\", first.file);
    EXPECT_EQ(SW_SHOW, first.show);
    // Without a letter the volume's unique name stands for it.
    ASSERT_NE(nullptr, log->GetVolumeUniqueName());
    EXPECT_EQ(std::wstring(log->GetVolumeUniqueName()), m_shell.opened[1].file);

    // A path this machine does not have is named in a box, and nothing is opened.
    m_shell.missingPaths.insert(L"D:\\");
    const size_t boxes = m_shell.boxes.size();
    ClickSpace(data);
    m_view->ExploreVolume();
    EXPECT_EQ(2u, m_shell.opened.size());
    ASSERT_EQ(boxes + 1, m_shell.boxes.size());
    EXPECT_NE(std::wstring::npos, m_shell.boxes.back().text.find(L"D:\\")) << m_shell.boxes.back().text;
}

TEST_F(OperationFlowTest, ABusyBracketEndsTheBusyStateWhenTheFlowThrows)
{
    CDiskviewPartition* data = Space(1, L"Data");
    try {
        hvdv::COperationBracket busy(*data, hvdv::opcode::Format);
        EXPECT_TRUE(data->IsBusySpace());
        throw std::runtime_error("engine object gone");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(data->IsBusySpace());
    EXPECT_EQ(0, data->GetOperationCode());
}

TEST_F(OperationFlowTest, PropertiesOfAPartOfASpannedVolumeShowTheWholeVolume)
{
    WaitAllIdle();
    Load(ModelDiskSet());   // "T" spans disk 3 (5 GiB) and disk 2 (3 GiB)
    m_view->Rebuild();
    testsupport::PumpMessages();
    CDiskviewPartition* part = Space(3, L"T");
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(5LL << 30, part->GetSize());
    part->ShowProperties();
    ASSERT_EQ(1u, m_dialogs.VolumePropertiesRequests().size());
    const hvdv::VolumePropertiesRequest r = m_dialogs.VolumePropertiesRequests()[0];
    EXPECT_DOUBLE_EQ(static_cast<double>(8LL << 30), r.totalSize);
    EXPECT_EQ(std::wstring(m_shell.SizeText(8LL << 30)), std::wstring(r.values[3]));
}

TEST_F(OperationFlowTest, LettersPathsAndLabelChangeInOrderWithRemovalsFirst)
{
    CDiskviewPartition* log = Space(1, L"Log");
    ASSERT_NE(nullptr, log);
    ClickSpace(log);
    hvdv::LettersAnswer answer;
    answer.ok = true;
    answer.labelChanged = true;
    answer.label = L"Renamed";
    answer.letterChanged = true;
    answer.letter = L'G';
    answer.pathsChanged = true;
    answer.removedPaths = {L"K:\\mnt\\old"};
    answer.addedPaths = {L"K:\\mnt\\new"};
    m_dialogs.AnswerLetters(answer);
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::DriveLetter);

    ASSERT_EQ(1u, m_dialogs.LettersRequests().size());
    const hvdv::LettersRequest r = m_dialogs.LettersRequests()[0];
    EXPECT_EQ(std::vector<CString>{L"K:\\mnt\\old"}, r.mountPaths);
    EXPECT_EQ(L"Log", std::wstring(r.label));
    EXPECT_EQ(L'L', r.letter);
    EXPECT_TRUE(r.letterAllowed);
    EXPECT_TRUE(r.fileSystemAllowed);
    for (wchar_t used : {L'K', L'D', L'O', L'T', L'S'})
        EXPECT_NE(r.usedLetters.end(), std::find(r.usedLetters.begin(), r.usedLetters.end(), used)) << char(used);
    EXPECT_EQ(r.freeLetters.end(), std::find(r.freeLetters.begin(), r.freeLetters.end(), L'D'));

    // Label, letter, then the removed folder before the added one.
    std::vector<std::wstring> order;
    for (const NEalControl::SCall& c : NEalControl::CallLog())
        if (c.method == L"SetVolumeLabelW" || c.method == L"AssignDriveLetter" || c.method == L"RemDrivePaths" ||
            c.method == L"AddDrivePaths")
            order.push_back(c.method);
    EXPECT_EQ((std::vector<std::wstring>{L"SetVolumeLabelW", L"AssignDriveLetter", L"RemDrivePaths", L"AddDrivePaths"}),
              order);
    CDiskviewPartition* after = Space(1, L"Renamed");
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(L'G', after->GetDriveLetter());
    const std::vector<std::wstring> paths = after->GetDrivePaths();
    EXPECT_EQ(std::vector<std::wstring>{L"K:\\mnt\\new"}, paths);
}

TEST_F(OperationFlowTest, LettersDialogPermissionsFollowRolesAndFileSystem)
{
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        bool letterAllowed;
        bool fileSystemAllowed;
    } cases[] = {
        {"boot files keep their letter", 1, L"Boot", false, true},
        {"the Windows folder keeps its letter", 2, L"Win", false, true},
        {"FAT32: both", 1, L"Data", true, true},
        {"exFAT: letter only", 1, L"Other", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        ClickSpace(Space(c.disk, c.label));
        Send(hvdv::opcode::DriveLetter);
        ASSERT_EQ(1u, m_dialogs.LettersRequests().size());
        EXPECT_EQ(c.letterAllowed, m_dialogs.LettersRequests()[0].letterAllowed);
        EXPECT_EQ(c.fileSystemAllowed, m_dialogs.LettersRequests()[0].fileSystemAllowed);
        // Cancelled: the engine is not asked to change anything.
        EXPECT_EQ(0, Calls(L"SetVolumeLabelW") + Calls(L"AssignDriveLetter") + Calls(L"AddDrivePaths"));
    }
}

TEST_F(OperationFlowTest, ResizeAndMoveReachTheEngineInDialogCoordinatesAndReportTheirEnd)
{
    enum { kGrow, kMove, kDeclined, kDefragmentFirst };
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        int kind;
        __int64 startShift;   // in the dialog's coordinates
        __int64 sizeShift;
        const wchar_t* resizeArguments;   // null: no resize
        std::vector<long> reports;        // completion codes (type 3)
    } cases[] = {
        {"grow a primary", 2, L"Two", kGrow, 0, 2LL << 30, L"move=0 delta=2147483648", {8, 6}},
        {"move a logical drive", 1, L"Log", kMove, 1LL << 30, 0, L"move=1073741824 delta=0", {6}},
        {"confirmation declined", 2, L"Two", kDeclined, 0, 2LL << 30, nullptr, {}},
        {"defragment first, then cancelled", 2, L"Two", kDefragmentFirst, 0, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        ClearBoxes();
        NEalControl::ClearCallLog();
        CDiskviewPartition* space = Space(c.disk, c.label);
        ASSERT_NE(nullptr, space);
        const __int64 start = space->GetStart();
        const __int64 size = space->GetSize();
        ClickSpace(space);
        hvdv::ResizeAnswer answer;
        answer.ok = true;
        const __int64 base = c.disk == 1 ? 40LL << 30 : 0;
        answer.start = start - base + c.startShift;
        answer.size = size + c.sizeShift;
        answer.defragmentFirst = c.kind == kDefragmentFirst;
        m_dialogs.AnswerResize(answer);
        m_shell.answer = c.kind == kDeclined ? IDNO : IDYES;
        Send(hvdv::opcode::Resize);

        const std::vector<hvdv::ResizeRequest> requests = m_dialogs.ResizeRequests();
        ASSERT_EQ(c.kind == kDefragmentFirst ? 2u : 1u, requests.size());
        EXPECT_EQ(base, requests[0].base);
        EXPECT_EQ(start, requests[0].start);
        EXPECT_EQ(size, requests[0].size);
        EXPECT_TRUE(requests[0].fileSystemKnown);
        if (c.kind == kDefragmentFirst) {
            EXPECT_EQ(1, Calls(L"Defrag"));
            EXPECT_FALSE(requests[1].fileSystemKnown);   // offered once only
        }
        EXPECT_EQ(c.kind == kDefragmentFirst ? std::vector<UINT>{} : std::vector<UINT>{kNamingQuestion}, BoxIds());
        if (c.resizeArguments) {
            EXPECT_EQ(c.resizeArguments, ArgumentsOf(L"ResizePartition"));
        } else {
            EXPECT_EQ(0, Calls(L"ResizePartition"));
        }
        EXPECT_EQ(c.kind == kGrow ? 1 : 0, Calls(L"CheckDisk"));
        std::vector<long> reports;
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            if (e.type == 3) {
                reports.push_back(e.code);
                EXPECT_EQ(0, e.extra);   // no stale system error
            }
        EXPECT_EQ(c.reports, reports);
        EXPECT_FALSE(space->IsBusySpace());
        CDiskviewPartition* after = Space(c.disk, c.label);
        ASSERT_NE(nullptr, after);
        if (c.resizeArguments) {
            EXPECT_EQ(start + c.startShift, after->GetStart());
            EXPECT_EQ(size + c.sizeShift, after->GetSize());
        }
    }
    m_shell.answer = IDOK;
}

// A check that has not ended when the wait is over is still followed by the warning to check the
// file system before using the partition (code 8), then the completion (6).
TEST_F(OperationFlowTest, ACheckThatDoesNotFinishIsFollowedByTheWarningAndTheCompletion)
{
    CDiskviewPartition* two = Space(2, L"Two");
    ClickSpace(two);
    hvdv::ResizeAnswer answer;
    answer.ok = true;
    answer.start = two->GetStart();
    answer.size = two->GetSize() + (1LL << 30);
    m_dialogs.AnswerResize(answer);
    m_shell.answer = IDYES;
    NEalControl::InjectNotice(L"CheckDiskSilent");
    m_view->Forward(hvdv::opcode::Resize);
    // The flow waits its full 80 x 250 ms for the check.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !RowOfDisk(2)->IsThreadActive(); }, 40000));
    WaitAllIdle();
    std::vector<long> reports;
    for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
        if (e.type == 3)
            reports.push_back(e.code);
    EXPECT_EQ((std::vector<long>{8, 6}), reports);
    EXPECT_EQ(1, Calls(L"CheckDisk"));
    m_shell.answer = IDOK;
}

TEST_F(OperationFlowTest, ADynamicRowSelectedAsAWholeOffersItsFirstLargeEnoughRegion)
{
    CDiskviewDynamic* dynamic = Dynamic(3);
    ASSERT_NE(nullptr, dynamic);
    ClickHeader(dynamic);
    ASSERT_TRUE(dynamic->IsSelected());
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
    const hvdv::NewPartitionRequest r = m_dialogs.NewPartitionRequests()[0];
    EXPECT_EQ(235u, r.captionId);
    EXPECT_EQ(hvdv::NewPartitionVariant::Dynamic, r.variant);
    EXPECT_FALSE(r.typePage);
    CDiskviewPartGui* region = First<CDiskviewUnallocated>(3);
    ASSERT_NE(nullptr, region);
    // A dynamic disk keeps its last MiB itself, so its last region does not reach the disk's end
    // and is offered whole.
    EXPECT_LT(region->GetStart() + region->GetSize(), dynamic->GetSize());
    EXPECT_EQ(region->GetSize(), r.maximum);
    EXPECT_EQ(0, Calls(L"CreateSimpleVolume"));
}

namespace {

// One basic disk whose data partition has open files, beside one that has none.
class InUseFormatTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=20G fs=NTFS label=\"Open\" letter=D used=7G inuse=1\n"
               L"partition start=20481M size=10G fs=NTFS label=\"Idle\" letter=E used=3G\n";
    }

public:
    const PartInfo* ReportRow(DWORD id) const
    {
        for (const PartInfo& row : m_shell.reportRows)
            if (row.m_id == id)
                return &row;
        return nullptr;
    }
};

} // namespace

// The user asks to format a volume whose files are open: the box says it cannot be formatted,
// and indeed nothing is formatted: the engine reports the failure, the map and the report list
// show the volume as before, also after a rescan. The volume without open files formats.
TEST_F(InUseFormatTest, AVolumeInUseIsToldAndLeftAsItWas)
{
    struct Case {
        const char* name;
        const wchar_t* label;
        std::vector<UINT> boxes;
        std::vector<long> engineErrors;
        const wchar_t* fileSystemAfter;
    } cases[] = {
        {"files open", L"Open", {kFormatQuestion, IDS_FORMAT_VOLUME_IN_USE}, {CEal::eBusy}, L"NTFS"},
        {"no files open", L"Idle", {kFormatQuestion}, {}, L"FAT32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartition* space = Space(0, c.label);
        ASSERT_NE(nullptr, space);
        const DWORD id = space->GetId();
        const __int64 usedBefore = space->GetUsedBytes();
        const PartInfo* row = ReportRow(id);
        ASSERT_NE(nullptr, row);
        const PartInfo before = *row;
        ClickSpace(space);
        ClearBoxes();
        m_dialogs.Reset();
        m_dialogs.AnswerFormat(FormatTo(L"FAT32", 1, L"Fresh"));
        Send(hvdv::opcode::Format);
        m_view->Rebuild();
        WaitAllIdle();

        EXPECT_EQ(c.boxes, BoxIds());
        std::vector<long> errors;
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            errors.push_back(e.code);
        EXPECT_EQ(c.engineErrors, errors);
        space = Space(0, c.engineErrors.empty() ? L"Fresh" : c.label);
        ASSERT_NE(nullptr, space);
        EXPECT_STREQ(c.fileSystemAfter, space->GetFileSystemType());
        row = ReportRow(id);
        ASSERT_NE(nullptr, row);
        if (!c.engineErrors.empty()) {
            EXPECT_EQ(usedBefore, space->GetUsedBytes());
            EXPECT_EQ(before.m_title, row->m_title);
            EXPECT_EQ(before.m_fileSystemText, row->m_fileSystemText);
            EXPECT_EQ(before.m_free, row->m_free);
            EXPECT_EQ(before.m_freeText, row->m_freeText);
            EXPECT_EQ(before.m_percentText, row->m_percentText);
        } else {
            EXPECT_NE(usedBefore, space->GetUsedBytes());
            EXPECT_NE(before.m_free, row->m_free);
        }
    }
}

namespace {

// One basic disk: the active partition, a second primary, an extended partition with a logical
// drive, and unallocated room at the end.
class SwitchAndCancelTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Act\" letter=K used=1G active=1\n"
               L"partition start=10241M size=10G fs=NTFS label=\"Other\" letter=O used=1G\n"
               L"extended start=21G size=20G\n"
               L"logical start=21505M size=5G fs=NTFS label=\"Log\" letter=L used=1G\n";
    }

public:
    PartInfo LastUpdate(DWORD id)
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        auto found = m_shell.updatedRows.find(id);
        return found == m_shell.updatedRows.end() ? PartInfo() : found->second;
    }
    std::vector<long> EngineErrorCodes()
    {
        std::vector<long> codes;
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            codes.push_back(e.code);
        return codes;
    }
};

} // namespace

// A switch the engine refuses (the active partition cannot become a logical drive) is told
// once, leaves the partition where it was, and its report row and details show it idle again.
TEST_F(SwitchAndCancelTest, ARefusedSwitchToLogicalLeavesThePartitionIdleInTheReport)
{
    CDiskviewPartition* active = Space(0, L"Act");
    ASSERT_NE(nullptr, active);
    const DWORD id = active->GetId();
    PartInfo idle;
    active->GetInfo(idle);
    ClickSpace(active);
    // While the refusal is on screen the report row shows the partition busy.
    bool busyShown = false;
    m_dialogs.WhileErrorShown([this, id, &idle, &busyShown] {
        const DWORD start = ::GetTickCount();
        while (!busyShown && ::GetTickCount() - start < 5000) {
            const PartInfo now = LastUpdate(id);
            busyShown = now.m_id == id && now.m_statusText != idle.m_statusText;
            if (!busyShown)
                ::WaitForSingleObject(m_shell.rowUpdated, 500);
        }
    });
    Send(hvdv::opcode::PrimaryToLogical);
    m_dialogs.WhileErrorShown(nullptr);
    EXPECT_TRUE(busyShown);
    EXPECT_EQ(std::vector<long>{CEal::eBusy}, EngineErrorCodes());
    ASSERT_NE(nullptr, Space(0, L"Act"));
    EXPECT_EQ(id, Space(0, L"Act")->GetId());
    EXPECT_EQ(2, Basic(0)->PrimaryCount());
    EXPECT_FALSE(Space(0, L"Act")->IsBusySpace());
    const PartInfo shown = LastUpdate(id);
    EXPECT_EQ(id, shown.m_id);
    EXPECT_EQ(std::wstring(idle.m_statusText), std::wstring(shown.m_statusText));
    PartInfo details;
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        details = m_shell.shownDetails;
    }
    EXPECT_EQ(id, details.m_id);
    EXPECT_EQ(std::wstring(idle.m_statusText), std::wstring(details.m_statusText));
    // The second primary joins the extended partition.
    ClickSpace(Space(0, L"Other"));
    Send(hvdv::opcode::PrimaryToLogical);
    EXPECT_EQ(1, Basic(0)->PrimaryCount());
    ASSERT_NE(nullptr, Basic(0)->Extended());
    EXPECT_EQ(2, Basic(0)->Extended()->LogicalCount());
}

// Cancelling the wipe of unallocated room stops it with one report of the cancel, and the room
// is there as before.
TEST_F(SwitchAndCancelTest, ACancelledRegionWipeIsReportedOnceAsCancelled)
{
    CDiskviewUnallocated* region = First<CDiskviewUnallocated>(0);
    ASSERT_NE(nullptr, region);
    const __int64 size = region->GetSize();
    ClickSpace(region);
    m_dialogs.AnswerWipeMethod({0, true});
    {
        HeldStep latch(L"ScourRegion", 2);
        m_view->Forward(hvdv::opcode::WipeRegion);
        ASSERT_TRUE(latch.WaitHeld());
        m_view->CancelOperations();
        latch.Release();
        WaitAllIdle();
    }
    EXPECT_EQ(std::vector<long>{CEal::eCancelled}, EngineErrorCodes());
    EXPECT_TRUE(BoxIds().empty());
    ASSERT_NE(nullptr, First<CDiskviewUnallocated>(0));
    EXPECT_EQ(size, First<CDiskviewUnallocated>(0)->GetSize());
    EXPECT_FALSE(First<CDiskviewUnallocated>(0)->IsBusyNow());
}

namespace {

// One basic disk on the screen: a partition the engine will not delete (it holds the running
// system) and an extended partition without logical drives.
class RefusedDeleteTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Sys\" letter=S used=1G system=1\n"
               L"extended start=20G size=20G\n";
    }

public:
    PartInfo LastUpdate(DWORD id)
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        auto found = m_shell.updatedRows.find(id);
        return found == m_shell.updatedRows.end() ? PartInfo() : found->second;
    }
    // The block's own part as the screen shows it: where none of its children lies (an
    // extended partition draws its state around its logical drives and free spaces; the
    // children keep their own state). Covered pixels read as 0.
    static std::vector<COLORREF> Shown(CDiskviewPartGui* block)
    {
        testsupport::ScreenGrab grab(block->GetSafeHwnd(), testsupport::ScreenGrab::Area::Client);
        CRect r;
        block->GetClientRect(&r);
        std::vector<CRect> children;
        for (HWND child = ::GetWindow(block->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child))
                continue;
            CRect c;
            ::GetWindowRect(child, &c);
            ::MapWindowPoints(nullptr, block->GetSafeHwnd(), reinterpret_cast<POINT*>(&c), 2);
            children.push_back(c);
        }
        std::vector<COLORREF> pixels;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                bool covered = false;
                for (const CRect& c : children)
                    covered = covered || c.PtInRect(CPoint(x, y));
                pixels.push_back(covered ? 0 : grab.At({x, y}));
            }
        return pixels;
    }
    static int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += testsupport::Near(a[i], b[i], 3) ? 0 : 1;
        return n;
    }
};

} // namespace

// A delete the engine refuses leaves the partition where it was, and neither its block on the
// screen nor its report row still says it is busy once the refusal has been told.
TEST_F(RefusedDeleteTest, ARefusedDeleteLeavesTheBlockAndTheReportRowIdle)
{
    m_host->ShowWindow(SW_SHOWNOACTIVATE);
    m_host->UpdateWindow();
    ASSERT_TRUE(WaitUntilFadesEnd());
    struct Case {
        const char* name;
        std::function<CDiskviewPartGui*(RefusedDeleteTest&)> block;   // the block that is deleted
        std::function<CDiskviewPartGui*(RefusedDeleteTest&)> click;   // the block the user selects
        bool inject;                                                   // refused by an injected fault
        // The screen is probed where the block shows its state itself (an extended partition
        // lies under its free space here).
        bool screen;
    } cases[] = {
        {"the system partition", [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Space(0, L"Sys")); },
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Space(0, L"Sys")); }, false, true},
        {"the empty extended partition",
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Basic(0)->Extended()); },
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Basic(0)->Extended()->FreeSpace(0)); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ASSERT_TRUE(WaitUntilFadesEnd());
        m_dialogs.Reset();
        ClearBoxes();
        CDiskviewPartGui* block = c.block(*this);
        ASSERT_NE(nullptr, block);
        const DWORD id = block->GetId();
        PartInfo idle;
        block->GetInfo(idle);
        // The details panel shows the space the user clicked.
        PartInfo clickedIdle;
        c.click(*this)->GetInfo(clickedIdle);
        ClickSpace(c.click(*this));
        ASSERT_TRUE(WaitUntilFadesEnd());
        const std::vector<COLORREF> before = Shown(block);
        if (c.inject)
            NEalControl::InjectFailure(L"DeletePartition", CEal::eBusy, 0);
        // While the refusal is on screen the block and the report row show the delete.
        bool busyRow = false, busyBlock = !c.screen;
        m_dialogs.WhileErrorShown([this, block, id, &idle, &before, &busyRow, &busyBlock] {
            testsupport::PumpUntil(
                [&] {
                    const PartInfo now = LastUpdate(id);
                    busyRow = busyRow || (now.m_id == id && now.m_statusText != idle.m_statusText);
                    busyBlock = busyBlock || Differences(before, Shown(block)) > 10;
                    return busyRow && busyBlock;
                },
                5000);
        });
        Send(hvdv::opcode::Delete);
        m_dialogs.WhileErrorShown(nullptr);
        EXPECT_TRUE(busyRow);
        EXPECT_TRUE(busyBlock);
        ASSERT_EQ(1u, m_dialogs.EngineErrors().size());
        EXPECT_EQ(block, c.block(*this)) << "the partition stays, the same block";
        EXPECT_FALSE(block->IsBusySpace());
        EXPECT_TRUE(m_shell.removedRows.empty());
        ASSERT_TRUE(WaitUntilFadesEnd());
        testsupport::PumpMessages();
        // The screen shows the block as it is now: painting it afresh changes nothing there.
        if (c.screen) {
            const std::vector<COLORREF> shownAfter = Shown(block);
            block->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            testsupport::PumpMessages();
            EXPECT_EQ(0, Differences(Shown(block), shownAfter));
        }
        const PartInfo shown = LastUpdate(id);
        EXPECT_EQ(id, shown.m_id);
        EXPECT_EQ(std::wstring(idle.m_statusText), std::wstring(shown.m_statusText));
        PartInfo details;
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            details = m_shell.shownDetails;
        }
        EXPECT_EQ(clickedIdle.m_id, details.m_id);
        EXPECT_EQ(std::wstring(clickedIdle.m_statusText), std::wstring(details.m_statusText));
    }
}
