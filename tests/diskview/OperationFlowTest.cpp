// The operations of the map as a user runs them: a block selected with the mouse, the command
// sent as the menu sends it, the scripted dialogs answering, the engine working on the worker
// (held midway by its step hook where the test looks at the block), then the rescan and the
// new layout.
#include "OperationFlowFixture.h"

using namespace operationflowtest;

// Each case selects the "Data" partition on disk 1, sends the format command and holds the engine
// at its fifth step. While it is held, the test reads the block's busy state and status text. It
// then releases the engine, checks the dialog request and the engine call, and rescans so the map
// shows the new file system.
TEST_F(OperationFlowTest, FormatRunsFromTheMenuShowsItsProgressAndTheMapShowsTheNewFileSystem)
{
    // One row per format kind: the dialog's quick flag, the status string the block must show, and
    // whether that string is a format that takes the percent.
    struct Case {
        const char* name;
        int quick;
        UINT statusId;     // the block's status while the engine works
        bool withPercent;
    } cases[] = {
        {"full format", 0, IDS_PROGRESS_FORMATTING, true},
        {"quick format", 1, IDS_PROGRESS_QUICK_FORMAT, false},
    };
    // The cases share one fixture, so the second case depends on the first having renamed the
    // space back to "Data" at the end of its pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartition* data = Space(1, L"Data");
        ASSERT_NE(nullptr, data);
        ClickSpace(data);
        ASSERT_TRUE(data->IsSelected());
        // Reset drops the requests and answers kept from the previous case, so the request counted
        // after the format is this case's own.
        m_dialogs.Reset();
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", c.quick));
        // The call log is cleared so Calls and ArgumentsOf count only this case's engine calls.
        NEalControl::ClearCallLog();
        {
            // The latch stops the engine's "Format" work at step 5. The block is then read
            // mid-operation, with a percent already above zero.
            HeldStep latch(L"Format", 5);
            m_view->Forward(hvdv::opcode::Format);
            // WaitHeld returns false if the worker never reached the step; asserting it keeps the
            // checks below from reading a block that has not started.
            ASSERT_TRUE(latch.WaitHeld());
            // Pumping lets the view handle the progress messages the worker posted before it
            // stopped, so the busy flag, code and percent are up to date.
            testsupport::PumpMessages();
            EXPECT_TRUE(data->IsBusySpace());
            // A quick answer turns the sent Format code into QuickFormat on the block, so the code
            // stored on the block depends on the dialog and not only on the menu.
            EXPECT_EQ(c.quick ? hvdv::opcode::QuickFormat : hvdv::opcode::Format, data->GetOperationCode());
            EXPECT_GT(data->GetPercent(), 0);
            CString expected = Text(c.statusId);
            // For the full format the status string is used as a printf pattern with the current
            // percent. For example, with 40 percent the text becomes the pattern filled with 40.
            // The quick string is compared as it stands.
            if (c.withPercent)
                expected.Format(static_cast<LPCWSTR>(Text(c.statusId)), data->GetPercent());
            EXPECT_EQ(std::wstring(expected), std::wstring(data->StatusText()));
            // Release lets the engine finish. WaitAllIdle then waits for every row's worker before
            // the results are read, and the latch goes out of scope only after that.
            latch.Release();
            WaitAllIdle();
        }
        ASSERT_EQ(1u, m_dialogs.FormatRequests().size());
        EXPECT_EQ(L"Data", std::wstring(m_dialogs.FormatRequests()[0].label));
        // The request carries the partition's size in bytes: 10 << 30 is 10 GiB.
        EXPECT_EQ(10LL << 30, m_dialogs.FormatRequests()[0].partitionSize);
        EXPECT_EQ(1, Calls(L"Format"));
        // The engine's argument text must hold quick=1 or quick=0, matching the case's dialog
        // answer.
        EXPECT_NE(std::wstring::npos, ArgumentsOf(L"Format").find(c.quick ? L"quick=1" : L"quick=0"));
        EXPECT_FALSE(data->IsBusySpace());
        // The layout changes only after Rebuild and a pump. Before that the old block is what the
        // map holds.
        m_view->Rebuild();
        testsupport::PumpMessages();
        // After the format the space's label reads "New", so it is looked up by that name. The old
        // "Data" pointer is not reused.
        CDiskviewPartition* after = Space(1, L"New");
        ASSERT_NE(nullptr, after);
        EXPECT_STREQ(L"NTFS", after->GetFileSystemType());
        // The next case formats the same partition again under its old name.
        after->SetVolumeLabelW(L"Data");
        // The entry is set back to a FAT32 "Data" volume so that Space(1, L"Data") finds it again
        // at the top of the next case.
        after->FormatNewEntry(hvdv::FormatChoice{L"Data", L"FAT32", 0, 1, 0, 1}, IDS_LABEL_LOCAL_DISK);
        m_view->Rebuild();
        testsupport::PumpMessages();
    }
}

// The disk goes offline while the format writes (an outside change a rescan finds meanwhile): the
// format ends failed with the engine's reason, not as done, and the partition keeps its file
// system once the disk is back.
TEST_F(OperationFlowTest, AFormatWhoseDiskLeftPartWayEndsFailed)
{
    // The format is held at step 1, and the disk's state is changed while the engine is still
    // inside it.
    CDiskviewPartition* data = Space(1, L"Data");
    ASSERT_NE(nullptr, data);
    ClickSpace(data);
    m_dialogs.Reset();
    m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1));
    {
        HeldStep latch(L"Format", 1);
        m_view->Forward(hvdv::opcode::Format);
        ASSERT_TRUE(latch.WaitHeld());
        // The queued state puts disk 1 offline, and the rescan that follows while the engine is
        // held must find one disk. The format then meets that state when it is released.
        NEalControl::QueueDriveState(1, hvdv::eStateOffline, hvdv::eStateHealthy);
        ASSERT_EQ(1, CEal::Rescan(0));
        latch.Release();
        WaitAllIdle();
    }
    // Only errors of the eResult type are collected, so other messages the dialogs received do not
    // count. Exactly one eNotHealthy must come back from the engine.
    std::vector<long> results;
    for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
        if (e.type == CEal::eResult)
            results.push_back(e.code);
    EXPECT_EQ(std::vector<long>{CEal::eNotHealthy}, results);
    // The disk is queued healthy again before the rebuild, so the partition is shown with its file
    // system kept: "Data" exists and no "New" space replaces it.
    NEalControl::QueueDriveState(1, hvdv::eStateHealthy, hvdv::eStateHealthy);
    m_view->Rebuild();
    testsupport::PumpMessages();
    EXPECT_NE(nullptr, Space(1, L"Data"));
    EXPECT_EQ(nullptr, Space(1, L"New"));
}

// Two dialog answers that must not reach the engine: a dialog with no scripted answer (taken as
// cancel) and an answer with an empty file system. In both, the dialog is asked once and no Format
// call or busy state follows.
TEST_F(OperationFlowTest, FormatDialogAnswersThatFormatNothing)
{
    struct Case {
        const char* name;
        // The script fills the dialogs for one case after Reset. An empty script leaves no answer
        // queued.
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
        // Send runs the command to its end, unlike Forward in the held tests, so the checks below
        // see the final state.
        Send(hvdv::opcode::Format);
        EXPECT_EQ(1u, m_dialogs.FormatRequests().size());
        EXPECT_EQ(0, Calls(L"Format"));
        // The block must not stay busy after a refused format, or later operations on it would be
        // blocked.
        EXPECT_FALSE(Space(1, L"Log")->IsBusySpace());
    }
}

// The "Log" volume's label is emptied first. The dialog must then be offered the default label
// text, and the engine must be given that same text.
TEST_F(OperationFlowTest, AVolumeWithoutALabelIsOfferedAndFormattedWithString220)
{
    CDiskviewPartition* log = Space(1, L"Log");
    // SetVolumeLabelW with an empty string must succeed, or the rest of the test would run against
    // a labelled volume.
    ASSERT_TRUE(log->SetVolumeLabelW(L""));
    ClickSpace(log);
    // The answer's own label is empty. The engine argument checked below still holds the default
    // text, so the empty answer is replaced by the offered label.
    m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L""));
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::Format);
    ASSERT_EQ(1u, m_dialogs.FormatRequests().size());
    EXPECT_EQ(std::wstring(Text(IDS_LABEL_LOCAL_DISK)), std::wstring(m_dialogs.FormatRequests()[0].label));
    // The trailing space in the searched text makes the match end at the label, so a longer label
    // that merely starts with the default text does not pass.
    EXPECT_NE(std::wstring::npos,
              ArgumentsOf(L"Format").find(L"label=" + std::wstring(Text(IDS_LABEL_LOCAL_DISK)) + L" "));
}

// Two formats on different disks: the second must wait on the format lock while the first is held.
// Cancelling it while it waits removes it without an engine call, and in no pass do two formats
// run at once.
TEST_F(OperationFlowTest, ASecondFormatWaitsForTheFirstWithString400AndCanBeCancelledWhileItWaits)
{
    // The pass without a cancel runs first; both passes use the same partitions, with counters,
    // log and boxes reset each time.
    for (bool cancelSecond : {false, true}) {
        SCOPED_TRACE(cancelSecond ? "second cancelled while waiting" : "second runs after the first");
        NEalControl::ResetCounters();
        NEalControl::ClearCallLog();
        ClearBoxes();
        CDiskviewPartition* first = Space(1, L"Data");
        CDiskviewPartition* second = Space(2, L"Two");
        m_dialogs.Reset();
        // Two answers are queued in order: the first for the "Data" format and the second for the
        // "Two" format.
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L"Data"));
        m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1, L"Two"));
        // The first format is held at step 3 for the whole time the second one waits.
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
        // The second format has reached the lock when IsWaitingForFormatLock turns true. The pump
        // gives it up to 10000 ms.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return second->IsWaitingForFormatLock(); }, 10000));
        testsupport::PumpMessages();
        EXPECT_TRUE(hvdv::CFormatLock::IsBusy());
        // A waiting format has done no work, so its percent stays 0.
        EXPECT_EQ(0, second->GetPercent());
        const std::wstring status(second->StatusText());
        // find returning 0 means the status text starts with the waiting text. Anything may follow
        // it, but nothing may come before it.
        EXPECT_EQ(0u, status.find(std::wstring(Text(hvdv::kWaitingForFormatText)))) << testing::PrintToString(status);
        if (cancelSecond) {
            // CancelOperations is called while the first format is still held, so only the waiting
            // one can be cancelled here.
            m_view->CancelOperations();
            ASSERT_TRUE(WaitIdle(second));
            EXPECT_FALSE(second->IsBusySpace());
        }
        latch.Release();
        WaitAllIdle();
        // A cancelled second format never reaches the engine: one Format call instead of two.
        EXPECT_EQ(cancelSecond ? 1 : 2, Calls(L"Format"));
        // maxFormatsRunning records the most Format calls in progress at once. A value of 1 shows
        // that the lock kept the second format out.
        EXPECT_EQ(1, NEalControl::Counters().maxFormatsRunning);
        // Each volume holds files: each format asked once, and nothing else was said.
        EXPECT_EQ(std::vector<UINT>(2, kFormatQuestion), BoxIds());
        // The lock must be free once both formats have ended, or the next pass's first format
        // would wait.
        EXPECT_FALSE(hvdv::CFormatLock::IsBusy());
        // The rebuild brings back the spaces for the next pass, whose lookups use the old labels.
        m_view->Rebuild();
        testsupport::PumpMessages();
    }
}

// Each case clicks a free block, answers the new-partition wizard, and checks what was created,
// the engine call and its kind argument, whether a format followed, and which block ends up
// selected.
TEST_F(OperationFlowTest, NewPartitionCreatesSelectsAndFormatsWhatTheWizardAsked)
{
    struct Case {
        const char* name;
        // Returns the block to click for the case. It is called after Reload, so the pointer
        // belongs to the freshly loaded layout.
        std::function<CDiskviewPartGui*(OperationFlowTest&)> target;   // the block clicked
        hvdv::NewPartitionType type;
        wchar_t letter;
        bool format;
        // Checks the layout after the operation. For example, the primary case needs three
        // primaries on disk 2 and a space named "Fresh".
        std::function<bool(OperationFlowTest&)> created;
        // Null marks the dynamic-disk case, where CreateSimpleVolume is expected instead of
        // CreatePartition.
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
        // Reload gives each case the starting layout, so a partition made in one case does not
        // shrink the room of the next.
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
        // 2 << 30 is 2 GiB, within the room of each target.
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
        // The extended case asks for no format, so it must make no Format call. The other cases
        // make exactly one.
        EXPECT_EQ(c.format ? 1 : 0, Calls(L"Format"));
        if (c.format)   // the wizard's quick choice is the engine's quick format
            EXPECT_NE(std::wstring::npos, ArgumentsOf(L"Format").find(L"label=Fresh fs=NTFS cluster=0 quick=1"));
        // No drive letter may stay reserved once the operation ends, whether or not the new space
        // took one.
        EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
        if (c.format) {
            // A formatted new space must be the selected block and carry the wizard's letter 'N'.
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

// Opens the new-partition wizard on the unallocated region at the end of disk 1, then on the free
// space inside its extended partition. Each request's allowed types, limits and default label are
// compared with the region's.
TEST_F(OperationFlowTest, NewPartitionRequestCarriesTheLimitsOfTheRegion)
{
    CDiskviewBasic* one = Basic(1);
    CDiskviewPartGui* tail = nullptr;
    // Keeps the region whose start plus size equals the disk's size, that is, the one reaching the
    // disk's end. If several matched, the last would be kept.
    for (int i = 0; i < one->UnallocatedCount(); ++i)
        if (one->Unallocated(i)->GetStart() + one->Unallocated(i)->GetSize() == one->GetSize())
            tail = one->Unallocated(i);
    ASSERT_NE(nullptr, tail);
    ClickSpace(tail);
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
    // No wizard answer is queued, so the wizard counts as cancelled and nothing is created.
    const hvdv::NewPartitionRequest r = m_dialogs.NewPartitionRequests()[0];
    EXPECT_EQ(178u, r.captionId);
    EXPECT_TRUE(r.typePage);
    // Three primaries and an extended partition: the table is full.
    EXPECT_FALSE(r.allowPrimary);
    EXPECT_FALSE(r.allowExtended);
    EXPECT_FALSE(r.allowLogical);
    const __int64 unit = one->GetVolumeMinSize();
    // The maximum is the region's size rounded down to the volume minimum size, less 1 MiB. For
    // example, a region of 5 GiB plus 300 KiB with a 1 MiB unit gives 5 GiB − 1 MiB. A zero unit
    // is replaced by 1 so that the modulo does not divide by zero.
    EXPECT_EQ(tail->GetSize() - tail->GetSize() % (unit ? unit : 1) - (1LL << 20), r.maximum);
    // The wizard starts at the largest size it allows.
    EXPECT_EQ(r.maximum, r.initial);
    EXPECT_EQ(std::wstring(Text(IDS_LABEL_NEW_VOLUME)), std::wstring(r.defaultLabel));
    // The wizard was cancelled: nothing was created and no letter is held back.
    EXPECT_EQ(0, Calls(L"CreatePartition"));
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);

    // The second request comes from the free space inside the extended partition, where only a
    // logical drive may go.
    ClickSpace(First<CDiskviewFreespace>(1));
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(2u, m_dialogs.NewPartitionRequests().size());
    const hvdv::NewPartitionRequest logical = m_dialogs.NewPartitionRequests()[1];
    EXPECT_TRUE(logical.allowLogical);
    EXPECT_FALSE(logical.allowPrimary);
    EXPECT_EQ(std::wstring(Text(IDS_LABEL_NEW_DRIVE)), std::wstring(logical.defaultLabel));
    // Inside the extended partition the whole free space is offered, with no rounding and no 1 MiB
    // held back.
    EXPECT_EQ(First<CDiskviewFreespace>(1)->GetSize(), logical.maximum);
}

// Two creations that must not be followed by a format. In the first, the engine refuses
// CreatePartition. In the second, the answer asks for a format but names no file system.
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
        // 1 << 30 is 1 GiB for the new primary.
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
        // Disk 2 starts with two primaries, so a third one exists only when the creation
        // succeeded.
        EXPECT_EQ(c.fail ? 2 : 3, Basic(2)->PrimaryCount());
        // Only the refused creation reports an engine error. The unformatted one reports nothing.
        EXPECT_EQ(c.fail ? 1u : 0u, m_dialogs.EngineErrors().size());
        // The letter can be given again at once.
        const std::vector<wchar_t> free = CEal::GetUnusedDriveLetter();
        // After the refused creation 'N' is free again. After the unformatted creation 'N' belongs
        // to the new partition and is not free.
        EXPECT_EQ(c.fail, std::find(free.begin(), free.end(), L'N') != free.end());
    }
}

// Each case deletes one partition, under a given box answer and an optional engine failure. It
// checks which boxes were shown, whether the partition went, and whether the shell's report row
// was removed with it.
TEST_F(OperationFlowTest, DeleteAsksOnceWhateverTheFileSystemAndFollowsTheEngine)
{
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        int answer;
        bool fail;
        // The box ids shown, in order. An empty list means the delete was refused before any
        // question.
        std::vector<UINT> boxes;
        bool deleted;
        // clang-format off
    } cases[] = {
        {"FAT32 partition", 1, L"Data", IDOK, false, {kNamingQuestion}, true},
        {"exFAT partition asks as well", 1, L"Other", IDOK, false, {kNamingQuestion}, true},
        {"boot files: the starting question, once", 1, L"Boot", IDOK, false, {kNamingQuestion}, true},
        {"Windows folder: nothing at all", 2, L"Win", IDOK, false, {}, false},
        {"declined", 2, L"Two", IDCANCEL, false, {kNamingQuestion}, false},
        {"the box could not be shown", 2, L"Two", 0, false, {kNamingQuestion}, false},
        {"engine refuses", 2, L"Two", IDOK, true, {kNamingQuestion}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClearBoxes();
        // The scripted shell returns this answer to each box. A value of 0 stands for a box that
        // could not be shown.
        m_shell.answer = c.answer;
        m_shell.removedRows.clear();
        CDiskviewPartition* space = Space(c.disk, c.label);
        ASSERT_NE(nullptr, space);
        // The id is taken before the delete, since the block may be gone afterwards.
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
    // The box answer is set back to OK after the cases.
    m_shell.answer = IDOK;
}

// Each case wipes a partition, a boot partition, a free space or a region. With the dialog on, the
// method comes from the dialog and no box is shown. With it off, one box asks first. Only an
// accepted choice reaches the engine's scour call.
TEST_F(OperationFlowTest, EveryWipeAsksOnceBeforeAnythingIsOverwritten)
{
    enum Target { Partition, FreeSpace, Region, BootPartition, ExtendedFreeSpace };
    struct Case {
        const char* name;
        Target target;
        hvdv::OperationCode code;
        // The flag says whether the method dialog is shown. With it off, the method number is
        // still the one passed on.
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
        // Picks the block for the target: the first unallocated region on disk 2, the free space
        // in disk 1's extended partition, or the "Boot" or "Data" partition on disk 1.
        CDiskviewPartGui* target = c.target == Region ? static_cast<CDiskviewPartGui*>(First<CDiskviewUnallocated>(2))
                                   : c.target == ExtendedFreeSpace ? static_cast<CDiskviewPartGui*>(First<CDiskviewFreespace>(1))
                                   : c.target == BootPartition ? Space(1, L"Boot") : Space(1, L"Data");
        ASSERT_NE(nullptr, target);
        ClickSpace(target);
        // The wipe answer is queued after the click and before the command is sent.
        m_dialogs.AnswerWipeMethod(c.method);
        Send(c.code);
        // A declined boot question ends the wipe before the method is asked.
        const bool declinedFirst = c.target == BootPartition && c.boxAnswer == IDCANCEL;
        // The method is asked once in every case except the declined boot question, which ends the
        // wipe before the method step.
        EXPECT_EQ(declinedFirst ? 0 : 1, m_dialogs.WipeMethodRequests());
        EXPECT_EQ(c.boxes, BoxIds());
        // The two scour calls are summed, so a wipe sent to the wrong call still counts as one.
        // The checks below then pin the expected call.
        const int calls = Calls(L"ScourPartition") + Calls(L"ScourRegion");
        EXPECT_EQ(c.call ? 1 : 0, calls);
        if (c.call) {
            EXPECT_EQ(1, Calls(c.call));
            // The engine argument must carry the method number from the answer. For example,
            // method 4 becomes "method=4".
            std::wstring expected = L"method=" + std::to_wstring(c.method.method);
            EXPECT_NE(std::wstring::npos, ArgumentsOf(c.call).find(expected)) << testing::PrintToString(ArgumentsOf(c.call));
            // Wiping free space uses the partition scour with free=1, which marks it apart from a
            // wipe of the whole partition.
            if (c.code == hvdv::opcode::WipeFreeSpace)
                EXPECT_NE(std::wstring::npos, ArgumentsOf(c.call).find(L"free=1"));
        }
        EXPECT_FALSE(target->IsBusySpace());
    }
    // The box answer is set back to OK after the cases.
    m_shell.answer = IDOK;
}

// The properties request for the FAT32 "Data" volume carries its title, root path, total size and
// file-system lines. The exFAT volume gets the common lines but no file-system details.
TEST_F(OperationFlowTest, PropertiesShowTheWholeVolumeAndTheFileSystemDetails)
{
    CDiskviewPartition* data = Space(1, L"Data");
    ClickSpace(data);
    data->ShowProperties();
    ASSERT_EQ(1u, m_dialogs.VolumePropertiesRequests().size());
    const hvdv::VolumePropertiesRequest r = m_dialogs.VolumePropertiesRequests()[0];
    EXPECT_NE(std::wstring::npos, std::wstring(r.title).find(L"Data"));
    EXPECT_EQ(L"D:\\", std::wstring(r.subtitle));
    // 10 << 30 bytes is 10 GiB, compared as a double because totalSize is a double.
    EXPECT_DOUBLE_EQ(static_cast<double>(10LL << 30), r.totalSize);
    // The fixed slots of the request are compared: values[5] holds the file-system name, while
    // values[7] and extra[3] hold lines filled only for FAT.
    EXPECT_NE(std::wstring::npos, std::wstring(r.values[5]).find(L"FAT32"));
    // FAT details: the file system's lines are filled.
    EXPECT_FALSE(r.values[7].IsEmpty());
    EXPECT_FALSE(r.extra[3].IsEmpty());
    EXPECT_FALSE(r.warning);

    // A partition is no part of a volume: its volume number says "none".
    PartInfo info;
    data->GetInfo(info);
    // A partition that is no part of a volume reports -1 cast to DWORD as its volume number and 0
    // parts.
    EXPECT_EQ(static_cast<DWORD>(-1), info.m_volumeUnique);
    EXPECT_EQ(0, info.m_multiPart);

    // exFAT gets no details, but the common lines.
    Space(1, L"Other")->ShowProperties();
    const hvdv::VolumePropertiesRequest other = m_dialogs.VolumePropertiesRequests()[1];
    EXPECT_TRUE(other.values[7].IsEmpty());
    EXPECT_NE(std::wstring::npos, std::wstring(other.values[5]).find(L"exFAT"));
}

// Opens "Data" by its letter, then "Log" after its letter is removed, and checks each
// shell-execute record. A missing path is then reported in a box and nothing is opened.
TEST_F(OperationFlowTest, ExploreOpensTheLetterOrTheUniqueVolumeName)
{
    CDiskviewPartition* data = Space(1, L"Data");
    CDiskviewPartition* log = Space(1, L"Log");
    // AssignDriveLetter(0) removes "Log"'s letter, so only its unique volume name can be opened.
    ASSERT_TRUE(log->AssignDriveLetter(0));
    ClickSpace(data);
    m_view->ExploreVolume();
    ClickSpace(log);
    m_view->ExploreVolume();
    ASSERT_EQ(2u, m_shell.opened.size());
    const auto& first = m_shell.opened[0];
    EXPECT_EQ(sizeof(void*) == 4 ? 60u : 112u, first.size);   // SHELLEXECUTEINFOW of the build
    // Only the Unicode mask is set: no other shell-execute flags may be passed.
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
    // The opened list keeps its two entries, and one box is added whose text names the missing
    // path.
    EXPECT_EQ(2u, m_shell.opened.size());
    ASSERT_EQ(boxes + 1, m_shell.boxes.size());
    EXPECT_NE(std::wstring::npos, m_shell.boxes.back().text.find(L"D:\\")) << m_shell.boxes.back().text;
}

// The bracket sets the block busy with the given code when built, and clears both when the stack
// unwinds through a throw.
TEST_F(OperationFlowTest, ABusyBracketEndsTheBusyStateWhenTheFlowThrows)
{
    CDiskviewPartition* data = Space(1, L"Data");
    // The exception is caught and dropped, so only the bracket's destructor can end the busy state
    // seen after the block.
    try {
        hvdv::COperationBracket busy(*data, hvdv::opcode::Format);
        EXPECT_TRUE(data->IsBusySpace());
        throw std::runtime_error("engine object gone");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(data->IsBusySpace());
    // The operation code goes back to 0 along with the busy flag.
    EXPECT_EQ(0, data->GetOperationCode());
}

// A part of a spanned volume shows the whole volume in its properties: 5 GiB on disk 3 plus 3 GiB
// on disk 2 gives 8 GiB.
TEST_F(OperationFlowTest, PropertiesOfAPartOfASpannedVolumeShowTheWholeVolume)
{
    // Workers are waited on before Load replaces the disk set, so no running operation touches the
    // old layout.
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
    // values[3] holds the size text, formatted by the shell from the whole 8 GiB and not from the
    // part's 5 GiB.
    EXPECT_EQ(std::wstring(m_shell.SizeText(8LL << 30)), std::wstring(r.values[3]));
}

// One answer changes label, letter and mount folders together. The engine calls must come in the
// order label, letter, folder removal, folder addition.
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
    // The request lists the volume's current mount folder, label "Log" and letter 'L'.
    EXPECT_EQ(std::vector<CString>{L"K:\\mnt\\old"}, r.mountPaths);
    EXPECT_EQ(L"Log", std::wstring(r.label));
    EXPECT_EQ(L'L', r.letter);
    EXPECT_TRUE(r.letterAllowed);
    EXPECT_TRUE(r.fileSystemAllowed);
    // Letters already in use are listed as used, and 'D' in particular is not offered as free.
    for (wchar_t used : {L'K', L'D', L'O', L'T', L'S'})
        EXPECT_NE(r.usedLetters.end(), std::find(r.usedLetters.begin(), r.usedLetters.end(), used)) << char(used);
    EXPECT_EQ(r.freeLetters.end(), std::find(r.freeLetters.begin(), r.freeLetters.end(), L'D'));

    // Label, letter, then the removed folder before the added one.
    std::vector<std::wstring> order;
    // Only the four change calls are kept from the log, so other calls made in between do not
    // affect the order compared below.
    for (const NEalControl::SCall& c : NEalControl::CallLog())
        if (c.method == L"SetVolumeLabelW" || c.method == L"AssignDriveLetter" || c.method == L"RemDrivePaths" ||
            c.method == L"AddDrivePaths")
            order.push_back(c.method);
    EXPECT_EQ((std::vector<std::wstring>{L"SetVolumeLabelW", L"AssignDriveLetter", L"RemDrivePaths", L"AddDrivePaths"}),
              order);
    // The space is looked up by its new label, which is already in effect.
    CDiskviewPartition* after = Space(1, L"Renamed");
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(L'G', after->GetDriveLetter());
    const std::vector<std::wstring> paths = after->GetDrivePaths();
    EXPECT_EQ(std::vector<std::wstring>{L"K:\\mnt\\new"}, paths);
}

// A change of letter, label and mount folders that the engine refuses in part ends in one box that
// says what was done, which folder was not changed and why, and what was not tried after it; the
// engine's own words, which name no folder, are not shown.
TEST_F(OperationFlowTest, AMountFolderTheEngineRefusesIsNamedWithWhatWasDoneBeforeIt)
{
    // Each case gives a change the engine refuses in part. The single warning box must list what
    // was done, the refused folder with its reason, and the changes not tried after it.
    struct Case {
        const char* name;
        const wchar_t* space;
        const wchar_t* label; // null: unchanged
        wchar_t letter; // 0: unchanged
        std::vector<CString> removed, added;
        // The exact box text. Its "Done" part differs by case: a letter, a label, or nothing
        // changed.
        std::wstring box;
        // The letter the space must carry afterwards. A letter change done before the refusal
        // stays in effect.
        wchar_t letterAfter;
        // clang-format off
    } cases[] = {
        {"a new letter and a folder on a FAT32 drive", L"Log", nullptr, L'G', {}, {L"D:\\mnt\\log"},
         L"Not every change to Log (G) on Disk 1 was made.\n\nDone:\nThe drive letter is now G:.\n\nNot done:\nThe "
         L"mount folder D:\\mnt\\log was not added: a mount folder must lie on a volume that holds NTFS, and drive D: "
         L"is none.",
         L'G'},
        {"a new label and a folder another volume is mounted in", L"Two", L"Second", 0, {},
         {L"K:\\mnt\\old", L"K:\\mnt\\two"},
         L"Not every change to Second (T) on Disk 2 was made.\n\nDone:\nThe label is now \"Second\".\n\nNot done:\nThe "
         L"mount folder K:\\mnt\\old was not added: another volume is mounted there already.\nThe change of the mount "
         L"folder K:\\mnt\\two was not tried after that refusal.",
         L'T'},
        {"a folder the volume is not mounted in", L"Two", nullptr, 0, {L"K:\\mnt\\none"}, {L"K:\\mnt\\two"},
         L"Not every change to Two (T) on Disk 2 was made.\n\nDone:\nNothing was changed.\n\nNot done:\nThe mount "
         L"folder K:\\mnt\\none was not removed: the volume is not mounted there.\nThe change of the mount folder "
         L"K:\\mnt\\two was not tried after that refusal.",
         L'T'},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        ClearBoxes();
        // "Log" lies on disk 1 and the other spaces on disk 2.
        CDiskviewPartition* space = Space(c.space == std::wstring(L"Log") ? 1 : 2, c.space);
        ASSERT_NE(nullptr, space);
        // The start is kept because the label may change, and the space is found again by its
        // start.
        const __int64 start = space->GetStart();
        ClickSpace(space);
        hvdv::LettersAnswer answer;
        answer.ok = true;
        answer.labelChanged = c.label != nullptr;
        answer.label = c.label ? c.label : L"";
        answer.letterChanged = c.letter != 0;
        answer.letter = c.letter;
        answer.pathsChanged = true;
        answer.removedPaths = c.removed;
        answer.addedPaths = c.added;
        m_dialogs.AnswerLetters(answer);
        Send(hvdv::opcode::DriveLetter);
        // The engine's own errors are not shown through the dialogs; only the shell's box reports
        // the refusal.
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(c.box, m_shell.boxes[0].text);
        // The box has only an OK button and the exclamation icon.
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_shell.boxes[0].flags);
        CDiskViewDrive* row = RowOfDisk(c.space == std::wstring(L"Log") ? 1 : 2);
        CDiskviewPartition* after = nullptr;
        // Scans the row's spaces for the partition with the saved start. The row may be null if
        // the disk is missing, in which case the loop does not run.
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
            if (auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(i)); part && part->GetStart() == start)
                after = part;
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(c.letterAfter, after->GetDriveLetter());
    }
}

// The letters dialog may change the letter except on the boot and Windows volumes. The file-system
// part is allowed on FAT32 and denied on exFAT. With no answer queued, the dialog counts as
// cancelled.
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

// Each case answers the resize dialog in its coordinates and checks the request, the engine call's
// move and delta, the check-disk call, and the completion codes that follow.
TEST_F(OperationFlowTest, ResizeAndMoveReachTheEngineInDialogCoordinatesAndReportTheirEnd)
{
    enum { kGrow, kMove, kDeclined, kDefragmentFirst, kUnchanged };
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        int kind;
        // Bytes added to the space's start, measured in the dialog's coordinates, which count from
        // base.
        __int64 startShift;   // in the dialog's coordinates
        __int64 sizeShift;
        const wchar_t* resizeArguments;   // null: no resize
        // The expected type-3 codes, in order. For example, growing "Two" gives {8, 6}, while the
        // move gives {10}.
        std::vector<long> reports;        // completion codes (type 3)
    } cases[] = {
        {"grow a primary", 2, L"Two", kGrow, 0, 2LL << 30, L"move=0 delta=2147483648", {8, 6}},
        // Told from the disk's start, as the user sees it; told as a move.
        {"move a logical drive", 1, L"Log", kMove, 1LL << 30, 0, L"move=1073741824 delta=0", {10}},
        {"move and grow a primary",
         2,
         L"Two",
         kMove,
         1LL << 30,
         -(1LL << 30),
         L"move=1073741824 delta=-1073741824",
         {8, 11}},
        // OK with nothing changed: no question, no engine call, no report.
        {"nothing changed", 2, L"Two", kUnchanged, 0, 0, nullptr, {}},
        {"a start the engine places where it is", 2, L"Two", kUnchanged, -(1LL << 19), 0, nullptr, {}},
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
        // The base is 0, so dialog coordinates are the disk's own. For example, a shift of 1 << 30
        // becomes move=1073741824.
        const __int64 base = 0;
        answer.start = start - base + c.startShift;
        answer.size = size + c.sizeShift;
        answer.defragmentFirst = c.kind == kDefragmentFirst;
        m_dialogs.AnswerResize(answer);
        // The confirmation box answers No only in the declined case.
        m_shell.answer = c.kind == kDeclined ? IDNO : IDYES;
        Send(hvdv::opcode::Resize);

        const std::vector<hvdv::ResizeRequest> requests = m_dialogs.ResizeRequests();
        // Choosing to defragment first makes the dialog come back a second time, so two requests
        // are recorded.
        ASSERT_EQ(c.kind == kDefragmentFirst ? 2u : 1u, requests.size());
        EXPECT_EQ(base, requests[0].base);
        EXPECT_EQ(start, requests[0].start);
        EXPECT_EQ(size, requests[0].size);
        EXPECT_TRUE(requests[0].fileSystemKnown);
        if (c.kind == kDefragmentFirst) {
            EXPECT_EQ(1, Calls(L"Defrag"));
            // The second request no longer reports the file system as known, so the defragment
            // offer is made once only.
            EXPECT_FALSE(requests[1].fileSystemKnown);   // offered once only
        }
        // Only the defragment-first and unchanged cases show no confirmation box. Every other case
        // asks once.
        EXPECT_EQ(c.kind == kDefragmentFirst || c.kind == kUnchanged ? std::vector<UINT>{}
                                                                     : std::vector<UINT>{kNamingQuestion},
                  BoxIds());
        if (c.resizeArguments) {
            EXPECT_EQ(c.resizeArguments, ArgumentsOf(L"ResizePartition"));
        } else {
            EXPECT_EQ(0, Calls(L"ResizePartition"));
        }
        // A check of the disk follows only a resize that changes the size. A pure move makes no
        // CheckDisk call.
        EXPECT_EQ(c.resizeArguments && c.sizeShift != 0 ? 1 : 0, Calls(L"CheckDisk"));
        std::vector<long> reports;
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            if (e.type == 3) {
                reports.push_back(e.code);
                EXPECT_EQ(0, e.extra);   // no stale system error
            }
        EXPECT_EQ(c.reports, reports);
        // The original pointer is checked for busy state, while the layout after the operation is
        // read from a fresh lookup.
        EXPECT_FALSE(space->IsBusySpace());
        CDiskviewPartition* after = Space(c.disk, c.label);
        ASSERT_NE(nullptr, after);
        if (c.resizeArguments) {
            // After an engine resize the space starts at start plus the shift and has size plus
            // the delta. For example, a start of S and 1 GiB plus −1 GiB gives S + 1 GiB with 1
            // GiB less size.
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
    // The answer grows "Two" by 1 GiB, which makes the flow run a check of the disk.
    answer.size = two->GetSize() + (1LL << 30);
    m_dialogs.AnswerResize(answer);
    m_shell.answer = IDYES;
    // The injected notice makes the check run without ending inside the flow's wait.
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

// Clicking the dynamic disk's header selects the whole row. The wizard is then offered its first
// region large enough, without a type page and without any volume being created.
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
    // The request is the dynamic variant: no partition type is chosen.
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

namespace operationflowtest {

// One basic disk: a partition whose file system the engine cannot name (another system's), an
// empty extended partition, and unallocated room.
class FailSafeQuestionTest : public OperationFlowTest {
protected:
    // The disk set for these tests: a 60 GiB basic disk with a 10 GiB partition at 1 MiB that
    // names no file system and a 10 GiB extended partition at 20 GiB. The rest is unallocated.
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G\n"
               L"extended start=20G size=10G\n";
    }
};

} // namespace operationflowtest

// The delete of an empty extended partition goes ahead on OK alone: a box that could not be
// shown (answer 0) keeps it, as Cancel does. The question names the partition and its size, and
// no logical drive: it holds none.
TEST_F(FailSafeQuestionTest, TheExtendedPartitionGoesOnlyOnOk)
{
    // The expected delete question names the disk, the 10 GiB size as the shell formats it, and
    // the absence of logical drives.
    const std::wstring question = L"The extended partition on Disk 0 (" + std::wstring(m_shell.SizeText(10LL << 30))
        + L") holds no logical drives; its room becomes unallocated.\n\nDo you want to delete the extended partition?";
    const struct {
        const char* name;
        int answer;
        bool deleted;
    } cases[] = {{"OK", IDOK, true}, {"Cancel", IDCANCEL, false}, {"the box could not be shown", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClearBoxes();
        m_shell.answer = c.answer;
        // The free space of the empty extended partition is clicked. Deleting it removes the
        // extended partition.
        CDiskviewPartGui* room = First<CDiskviewFreespace>(0);
        ASSERT_NE(nullptr, room);
        ClickSpace(room);
        Send(hvdv::opcode::Delete);
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(question, m_shell.boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), m_shell.boxes[0].flags);
        // The extended partition remains unless OK was given.
        EXPECT_EQ(!c.deleted, Basic(0)->HasExtended());
    }
    m_shell.answer = IDOK;
}

// A partition whose file system the engine does not name may hold another system's data, or
// nothing: its delete question says so as its format question does, and neither calls it RAW. A
// partition this program made a moment ago says nothing of another system. Cancel keeps both.
TEST_F(FailSafeQuestionTest, APartitionWithoutAFileSystemIsAskedAboutAsItsFormatAsks)
{
    // Both questions are cancelled, so neither the delete nor the format reaches the engine.
    m_shell.answer = IDCANCEL;
    const std::wstring size10 = static_cast<LPCWSTR>(m_shell.SizeText(10LL << 30));
    const std::wstring size5 = static_cast<LPCWSTR>(m_shell.SizeText(5LL << 30));
    const std::wstring unknown = L"The file system of the partition on Disk 0 is not known: the partition may be "
                                 L"unformatted or hold the data of another operating system.";
    // The first primary on disk 0 is the one whose file system the engine does not name.
    CDiskviewPartition* other = First<CDiskviewPrimary>(0);
    ASSERT_NE(nullptr, other);
    ClickSpace(other);
    Send(hvdv::opcode::Delete);
    m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1));
    Send(hvdv::opcode::Format);
    // The delete question comes first and the format question second, one box each.
    ASSERT_EQ(2u, m_shell.boxes.size());
    EXPECT_EQ(unknown + L"\n\nAll data on the partition on Disk 0 (" + size10
                  + L") will be lost.\n\nDo you want to delete the partition?",
              m_shell.boxes[0].text);
    EXPECT_EQ(L"The file system of the partition on Disk 0 (" + size10
                  + L") is not known: the partition may be unformatted or hold the data of another operating "
                    L"system.\n\nFormatting erases it. Do you want to format it?",
              m_shell.boxes[1].text);
    EXPECT_EQ(0, Calls(L"DeletePartition"));
    EXPECT_EQ(0, Calls(L"Format"));

    ClearBoxes();
    CDiskviewPartGui* region = First<CDiskviewUnallocated>(0);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    hvdv::NewPartitionAnswer made;
    made.finished = true;
    made.type = hvdv::NewPartitionType::Primary;
    made.size = 5LL << 30;
    // The new primary gets no letter and no format, so it too has no file system the engine names.
    made.noLetter = true;
    made.format = false;
    m_dialogs.AnswerNewPartition(made);
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1, Calls(L"CreatePartition"));
    CDiskViewDrive* row = RowOfDisk(0);
    CDiskviewPartition* fresh = nullptr;
    // Any primary on disk 0 other than the first one is the partition just made.
    for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
        if (auto* part = dynamic_cast<CDiskviewPrimary*>(row->SpaceAt(i)); part && part != other)
            fresh = part;
    ASSERT_NE(nullptr, fresh);
    ClickSpace(fresh);
    Send(hvdv::opcode::Delete);
    // The fresh partition's delete question is the plain one, with no sentence about another
    // system.
    ASSERT_EQ(1u, m_shell.boxes.size());
    const std::wstring plain
        = L"All data on the partition on Disk 0 (" + size5 + L") will be lost.\n\nDo you want to delete the partition?";
    EXPECT_EQ(plain, m_shell.boxes[0].text);
    EXPECT_EQ(0, Calls(L"DeletePartition"));
    m_shell.answer = IDOK;
}

// A format asks whenever the space is not one the program has just made: a partition whose file
// system the engine cannot name may hold another system's data. A partition made without a
// format a moment ago is formatted without a question.
TEST_F(FailSafeQuestionTest, AFormatAsksUnlessTheSpaceWasJustMadeHere)
{
    m_shell.answer = IDCANCEL;
    CDiskviewPartition* other = First<CDiskviewPrimary>(0);
    ASSERT_NE(nullptr, other);
    // The precondition: the first primary's file system is null or empty.
    ASSERT_TRUE(!other->GetFileSystemType() || !*other->GetFileSystemType());
    ClickSpace(other);
    m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1));
    Send(hvdv::opcode::Format);
    // Only the format question is shown, and Cancel stops the format before the engine.
    EXPECT_EQ(std::vector<UINT>{kFormatQuestion}, BoxIds());
    EXPECT_EQ(0, Calls(L"Format"));

    ClearBoxes();
    CDiskviewPartGui* region = First<CDiskviewUnallocated>(0);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    hvdv::NewPartitionAnswer made;
    made.finished = true;
    made.type = hvdv::NewPartitionType::Primary;
    made.size = 5LL << 30;
    made.noLetter = true;
    made.format = false;
    m_dialogs.AnswerNewPartition(made);
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1, Calls(L"CreatePartition"));
    CDiskViewDrive* row = RowOfDisk(0);
    CDiskviewPartition* fresh = nullptr;
    for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
        if (auto* part = dynamic_cast<CDiskviewPrimary*>(row->SpaceAt(i)); part && part != other)
            fresh = part;
    ASSERT_NE(nullptr, fresh);
    // The partition made without a format is formatted at once, with no box and one Format call.
    ClickSpace(fresh);
    m_dialogs.AnswerFormat(FormatTo(L"NTFS", 1));
    Send(hvdv::opcode::Format);
    EXPECT_EQ(std::vector<UINT>{}, BoxIds());
    EXPECT_EQ(1, Calls(L"Format"));
    m_shell.answer = IDOK;
}
