// Dynamic disk rows in the map: report rows per volume, member marks of volumes over several
// disks, the row's menus, its upkeep codes and mirror codes run as the menu sends them, and the
// dispatch of codes no routine is written for.
#include "CDiskviewDynamicGpt.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"
#include "TKBitmap32.h"
#include "QuonrsIds.h"

#include <vector>

namespace {

const wchar_t* DynamicDiskSet()
{
    return L"volume id=span type=spanned fs=NTFS label=\"Span\" letter=T used=1G\n"
           L"volume id=mirror type=mirrored fs=NTFS label=\"Mirror\" letter=M used=500M\n"
           L"volume id=simple type=simple fs=FAT32 label=\"Simple\" letter=S used=100M\n"
           L"disk number=1 type=dynamic capacity=20G\n"
           L"part volume=span start=1M size=4G\n"
           L"part volume=mirror start=5G size=2G\n"
           L"disk number=2 type=dynamic capacity=20G\n"
           L"part volume=span start=1M size=3G\n"
           L"part volume=mirror start=4G size=2G\n"
           L"part volume=simple start=8G size=1G\n"
           L"disk number=3 type=dynamic capacity=10G\n"
           L"disk number=4 type=dynamic capacity=10G drivestate=6\n"
           L"disk number=5 type=dynamic-gpt capacity=10G drivestate=7\n";
}

class DynamicRowTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return DynamicDiskSet(); }
};

} // namespace

TEST_F(DynamicRowTest, EachVolumeHasOneReportRowFromTheDiskOfItsFirstPart)
{
    CDiskviewVolume* span1 = Part(1, L"Span");
    CDiskviewVolume* span2 = Part(2, L"Span");
    ASSERT_NE(nullptr, span1);
    ASSERT_NE(nullptr, span2);
    ASSERT_EQ(span1->VolumeUnique(), span2->VolumeUnique());
    EXPECT_EQ(0u, span1->VolumeUnique() & 0xFFFF);
    CDiskviewVolume* first = span1->IsFirstPart() ? span1 : span2;
    EXPECT_NE(span1->IsFirstPart(), span2->IsFirstPart());

    int spanRows = 0, mirrorRows = 0, simpleRows = 0;
    for (const PartInfo& row : m_shell.reportRows) {
        if (row.m_volumeUnique == span1->VolumeUnique()) {
            ++spanRows;
            EXPECT_EQ(first->GetId(), row.m_id);
        } else if (row.m_volumeUnique == Part(1, L"Mirror")->VolumeUnique()) {
            ++mirrorRows;
        } else if (row.m_title.Find(L"Simple") >= 0) {
            ++simpleRows;
        }
    }
    EXPECT_EQ(1, spanRows);
    EXPECT_EQ(1, mirrorRows);
    EXPECT_EQ(1, simpleRows);
    EXPECT_EQ(3u, m_shell.reportRows.size());
}

TEST_F(DynamicRowTest, SelectingAPartMarksTheOtherPartsOfItsVolumeUntilTheSelectionMoves)
{
    CDiskviewVolume* span1 = Part(1, L"Span");
    CDiskviewVolume* span2 = Part(2, L"Span");
    CDiskviewVolume* mirror2 = Part(2, L"Mirror");
    ClickSpace(span1);
    EXPECT_TRUE(span1->IsSelected());
    EXPECT_FALSE(span1->IsMemberMarked());
    EXPECT_FALSE(span2->IsSelected());
    EXPECT_TRUE(span2->IsMemberMarked());
    EXPECT_TRUE(span2->Look().selected);          // drawn together with the selected part
    EXPECT_FALSE(mirror2->IsMemberMarked());

    ClickSpace(mirror2);
    EXPECT_FALSE(span2->IsMemberMarked());
    EXPECT_FALSE(span2->Look().selected);
    EXPECT_TRUE(Part(1, L"Mirror")->IsMemberMarked());

    ClickHeader(Disk(3));
    EXPECT_FALSE(Part(1, L"Mirror")->IsMemberMarked());
}

TEST_F(DynamicRowTest, TheRowMenuIsTheDynamicDiskMenuIdleAndTheBusyMenuBusy)
{
    auto sameMenu = [this](HMENU loaded, UINT resourceId) {
        HMENU expected = ::LoadMenuW(m_library, MAKEINTRESOURCEW(resourceId));
        bool same = loaded && expected;
        HMENU a = same ? ::GetSubMenu(loaded, 0) : nullptr, b = same ? ::GetSubMenu(expected, 0) : nullptr;
        same = same && ::GetMenuItemCount(a) == ::GetMenuItemCount(b);
        for (int i = 0; same && i < ::GetMenuItemCount(a); ++i)
            same = ::GetMenuItemID(a, i) == ::GetMenuItemID(b, i);
        if (expected)
            ::DestroyMenu(expected);
        return same;
    };
    CDiskviewDynamic* row = Disk(3);
    ClickHeader(row);
    HMENU idle = row->LoadContextMenu();
    EXPECT_TRUE(sameMenu(idle, IDM_DYNAMIC_DISK));
    EXPECT_FALSE(sameMenu(idle, IDM_BASIC_DISK));
    ::DestroyMenu(idle);
    row->OperationStart(hvdv::opcode::ToBasic);
    HMENU busy = row->LoadContextMenu();
    EXPECT_TRUE(sameMenu(busy, IDM_BUSY));
    ::DestroyMenu(busy);
    row->OperationEnd();
}

TEST_F(DynamicRowTest, UpkeepCodesRunOnTheSelectedDiskAndTheMapShowsTheNewLayout)
{
    struct Case {
        const char* name;
        hvdv::OperationCode code;
        int disk;
        const wchar_t* call;
        bool warning;     // the disk-service warning comes first
        std::function<bool(DynamicRowTest&)> after;
        bool connectedAgain = false; // the missing disk is found again first (an outside change)
    } cases[] = {
        {"to basic", hvdv::opcode::ToBasic, 3, L"ToBasic", false,
         [](DynamicRowTest& t) { return t.RowOfDisk(3) && t.RowOfDisk(3)->RowKindOf() == hvdv::RowKind::Basic; }},
        {"import", hvdv::opcode::ImportDisk, 4, L"ImportDynamicDisk", true,
         [](DynamicRowTest& t) { return t.Disk(4) && t.Disk(4)->GetDriveState() == 5; }},
        {"reconnect", hvdv::opcode::Reconnect, 5, L"ReconnectDisk", true,
         [](DynamicRowTest& t) { return t.Disk(5) && t.Disk(5)->GetState() == 5 && t.Disk(5)->GetDriveState() == 5; },
         true},
        {"erase from database", hvdv::opcode::EraseFromDatabase, 5, L"EraseDiskFromDatabase", true,
         [](DynamicRowTest& t) { return t.RowOfDisk(5) == nullptr && t.m_view->RowCount() == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.connectedAgain) {
            Reload();
            NEalControl::QueueDriveState(c.disk, hvdv::eStateOffline, hvdv::eStateHealthy);
            m_view->Rebuild();
            testsupport::PumpMessages();
            m_dialogs.Reset();
            NEalControl::ClearCallLog();
            ClickHeader(RowOfDisk(c.disk));
            EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Reconnect));
            Send(c.code);
        } else {
            SendToDiskOfFreshMap(c.disk, c.code);
        }
        EXPECT_EQ(1, Calls(c.call));
        EXPECT_EQ(c.warning ? 1 : 0, m_dialogs.DiskServiceWarnings());
        EXPECT_TRUE(c.after(*this));
        EXPECT_TRUE(m_shell.bugs.empty());
    }
}

TEST_F(DynamicRowTest, ADeclinedServiceWarningOrAnUnselectedRowChangesNothing)
{
    ClickHeader(Disk(4));
    m_dialogs.SetDiskServiceDefault(false);
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::ImportDisk);
    EXPECT_EQ(0, Calls(L"ImportDynamicDisk"));
    EXPECT_EQ(6, Disk(4)->GetDriveState());

    // The warning comes first for the volume codes too.
    ClickSpace(Part(1, L"Mirror"));
    Send(hvdv::opcode::BreakMirror);
    EXPECT_EQ(0, Calls(L"BreakMirroredVolume"));

    // Without a selected row no disk is imported, and no warning is asked.
    m_dialogs.SetDiskServiceDefault(true);
    m_dialogs.Reset();
    ClickSpace(Part(2, L"Simple"));
    Send(hvdv::opcode::ImportDisk);
    EXPECT_EQ(0, Calls(L"ImportDynamicDisk"));
    EXPECT_EQ(0, m_dialogs.DiskServiceWarnings());
    EXPECT_EQ(6, Disk(4)->GetDriveState());
}

TEST_F(DynamicRowTest, AFailedConversionIsNotFollowedByARescan)
{
    // Disk 1 holds volumes: the engine refuses to make it basic.
    ClickHeader(Disk(1));
    NEalControl::ResetCounters();
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::ToBasic);
    EXPECT_EQ(1, Calls(L"ToBasic"));
    EXPECT_EQ(0, NEalControl::Counters().rescans);
    EXPECT_EQ(hvdv::RowKind::Dynamic, RowOfDisk(1)->RowKindOf());
}

TEST_F(DynamicRowTest, BreakingAMirrorLeavesTwoSimpleVolumesOnTheMap)
{
    CDiskviewVolume* mirror = Part(2, L"Mirror");
    ASSERT_EQ(hvdv::eMirroredVolume, mirror->GetType());
    ClickSpace(mirror);
    Send(hvdv::opcode::BreakMirror);
    EXPECT_EQ(1, Calls(L"BreakMirroredVolume"));
    ASSERT_NE(nullptr, Part(1, L"Mirror"));
    ASSERT_NE(nullptr, Part(2, L"Mirror"));
    EXPECT_EQ(hvdv::eVolumePart, Part(1, L"Mirror")->GetType());
    EXPECT_EQ(hvdv::eVolumePart, Part(2, L"Mirror")->GetType());
    EXPECT_NE(Part(1, L"Mirror")->VolumeUnique(), Part(2, L"Mirror")->VolumeUnique());
    EXPECT_EQ(4u, m_shell.reportRows.size());
}

TEST_F(DynamicRowTest, RemovingAMirrorTakesThePartOffItsDisk)
{
    ClickSpace(Part(1, L"Mirror"));
    Send(hvdv::opcode::RemoveMirror);
    EXPECT_EQ(1, Calls(L"RemoveMirrorFromVolume"));
    EXPECT_EQ(nullptr, Part(1, L"Mirror"));
    ASSERT_NE(nullptr, Part(2, L"Mirror"));
    EXPECT_EQ(hvdv::eVolumePart, Part(2, L"Mirror")->GetType());
}

TEST_F(DynamicRowTest, ACodeWithoutARoutineIsReportedAsAFault)
{
    const auto kNoSuchCode = static_cast<hvdv::OperationCode>(hvdv::opcode::kUnassigned);
    ClickHeader(Disk(3));
    NEalControl::ClearCallLog();
    Send(kNoSuchCode);
    // Every row got the code and each reports it; none changes anything.
    ASSERT_EQ(static_cast<size_t>(m_view->RowCount()), m_shell.bugs.size());
    for (const auto& bug : m_shell.bugs)
        EXPECT_EQ(kNoSuchCode, bug.second);
    EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
    EXPECT_FALSE(Disk(3)->IsBusyNow());
    EXPECT_EQ(5, m_view->RowCount());
}

TEST_F(DynamicRowTest, DynamicRowsOfferUpkeepByTheirDiskState)
{
    struct Case {
        int disk;
        DWORD mask;
        bool enabled;
    } cases[] = {
        {3, hvdv::mask::ToBasic, true},
        {1, hvdv::mask::ToBasic, false},
        {4, hvdv::mask::Import, true},
        {3, hvdv::mask::Import, false},
        // A missing disk is not there to reconnect: the engine refuses it until it is found again.
        {5, hvdv::mask::Reconnect, false},
        {3, hvdv::mask::Reconnect, false},
        {5, hvdv::mask::EraseFromDatabase, true},
        {3, hvdv::mask::ToGpt, true},
        {3, hvdv::mask::ToMbr, false},
        {3, hvdv::mask::NewSimpleVolume, true},
        // A missing disk is not there: nothing is converted or made on it.
        {5, hvdv::mask::ToBasic, false},
        {5, hvdv::mask::ToMbr, false},
        {5, hvdv::mask::NewSimpleVolume, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disk << " " << std::hex << c.mask);
        ClickHeader(Disk(c.disk));
        EXPECT_EQ(c.enabled, m_view->IsCommandEnabled(c.mask));
    }
    // The GPT variant converts to MBR, not to GPT (disk 5 is dynamic GPT but missing: its
    // conversions are off; its kind still answers).
    EXPECT_EQ(hvdv::RowKind::DynamicGpt, Disk(5)->RowKindOf());
}

TEST_F(DynamicRowTest, UsableFreeSpaceCountsTheTailLessTheKeptMebibyte)
{
    const __int64 MiB = 1048576;
    CDiskviewDynamic* empty = Disk(3);
    ASSERT_EQ(1, empty->UnallocatedCount());
    const __int64 size = empty->Unallocated(0)->GetSize();
    const __int64 unit = empty->GetVolumeMinSize();
    const bool atTheEnd = empty->Unallocated(0)->GetStart() + size == empty->GetSize();
    const __int64 expected = atTheEnd ? size - size % (unit > 0 ? unit : 1) - MiB : size;
    EXPECT_EQ(expected, empty->UsableFreeSpace());
    EXPECT_GT(empty->UsableFreeSpace(), 0);
}

namespace {

// The pixels of a 32-bit bitmap (empty when it is none).
std::vector<DWORD> PixelsOf(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info) || info.bmBitsPixel != 32)
        return {};
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    ::GetBitmapBits(bitmap, static_cast<LONG>(pixels.size() * sizeof(DWORD)), pixels.data());
    return pixels;
}

// The icon a row of that resource id shows (loaded as the rows load it).
std::vector<DWORD> IconPixels(UINT id)
{
    HBITMAP loaded = LoadResourceBitmap32(id);
    HBITMAP premultiplied = loaded ? PremultiplyAlphaBitmap(loaded) : nullptr;
    std::vector<DWORD> pixels = PixelsOf(premultiplied ? premultiplied : loaded);
    if (premultiplied && premultiplied != loaded)
        ::DeleteObject(premultiplied);
    if (loaded)
        ::DeleteObject(loaded);
    return pixels;
}

TEST_F(DynamicRowTest, ADiskThatGoesMissingShowsTheMissingDiskIconAfterTheRescan)
{
    const UINT kDynamicIcon = IDB_DRIVE_DYNAMIC, kMissingIcon = IDB_DRIVE_DYNAMIC_OFFLINE;
    ASSERT_NE(IconPixels(kDynamicIcon), IconPixels(kMissingIcon)) << "the two icons must differ";
    CDiskviewDynamic* row = Disk(3);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(IconPixels(kDynamicIcon), PixelsOf(row->Icon()));

    NEalControl::QueueDriveState(3, 5, 7);
    m_view->Rebuild();
    testsupport::PumpMessages();

    ASSERT_EQ(row, Disk(3)) << "the row is kept";
    EXPECT_EQ(7, static_cast<int>(row->GetDriveState()));
    EXPECT_EQ(IconPixels(kMissingIcon), PixelsOf(row->Icon()));
}

} // namespace

// Removing or breaking a mirror asks once; only Yes changes the volume, and the removal takes
// the copy on the disk of the selected part. The removal's question names the volume, the disk
// that loses its copy and the disk that keeps the volume; the break's says which half keeps the
// letter.
TEST_F(DynamicRowTest, MirrorCommandsAskOnceAndOnlyOKChangesTheVolume)
{
    const wchar_t* const kRemoveQuestion = L"The copy of Mirror (M) on Disk 1 will be deleted; the volume stays on "
                                           L"Disk 2 without a mirror.\n\nDo you want to remove the mirror?";
    const wchar_t* const kBreakQuestion
        = L"The half on Disk 1 keeps the letter M; the half on Disk 2 gets none.\n\n"
          L"The mirrored volume Mirror (M) on Disks 1 and 2 will be split into two separate volumes, one on each "
          L"disk, that are no longer kept the same; one keeps the drive letter, the other gets none.\n\nDo you want "
          L"to break the mirror?";
    struct Case {
        const char* name;
        hvdv::OperationCode code;
        const wchar_t* call;
        UINT question; // 0: a composed text
        const wchar_t* text; // the composed text
        int answer;
        bool changed;
    } cases[] = {
        {"remove, cancelled", hvdv::opcode::RemoveMirror, L"RemoveMirrorFromVolume", 0, kRemoveQuestion, IDCANCEL,
         false},
        {"remove, OK", hvdv::opcode::RemoveMirror, L"RemoveMirrorFromVolume", 0, kRemoveQuestion, IDOK, true},
        {"break, cancelled", hvdv::opcode::BreakMirror, L"BreakMirroredVolume", 0, kBreakQuestion, IDCANCEL, false},
        {"break, OK", hvdv::opcode::BreakMirror, L"BreakMirroredVolume", 0, kBreakQuestion, IDOK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.boxes.clear();
        m_shell.answer = c.answer;
        ClickSpace(Part(1, L"Mirror"));
        Send(c.code);
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(c.question, m_shell.boxes[0].id);
        EXPECT_EQ(std::wstring(c.text), m_shell.boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), m_shell.boxes[0].flags);
        EXPECT_EQ(c.changed ? 1 : 0, Calls(c.call));
        ASSERT_NE(nullptr, Part(2, L"Mirror"));
        EXPECT_EQ(c.changed ? hvdv::eVolumePart : hvdv::eMirroredVolume, Part(2, L"Mirror")->GetType());
        const bool removedHere = c.changed && c.code == hvdv::opcode::RemoveMirror;
        EXPECT_EQ(removedHere, Part(1, L"Mirror") == nullptr);
    }
    m_shell.answer = IDOK;
}

// Remove Mirror of the whole volume (its report row) lets the user pick the copy by its disk: the
// choice names both copies, with one button for each disk, and removes the copy whose disk was
// picked; a choice that was cancelled, or that could not be shown, removes nothing. No message
// box asks instead.
TEST_F(DynamicRowTest, RemoveMirrorOfTheWholeVolumeRemovesOnlyTheCopyWhoseDiskWasPicked)
{
    struct Case {
        const char* name;
        int picked; // -1: nothing picked
        int removed; // 0: none
        int kept;
    } cases[] = {{"cancelled, or not shown", -1, 0, 0}, {"Disk 2 picked", 2, 2, 1}, {"Disk 1 picked", 1, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.boxes.clear();
        if (c.picked > 0)
            m_dialogs.AnswerCopyToRemove({c.picked});
        ASSERT_NE(nullptr, Part(1, L"Mirror"));
        m_view->SelectReportEntry(Part(1, L"Mirror")->GetId());
        Send(hvdv::opcode::RemoveMirror);
        const std::vector<hvdv::RemoveCopyRequest> asked = m_dialogs.CopyToRemoveRequests();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(CString(L"Remove Mirror"), asked[0].caption);
        EXPECT_EQ(1, asked[0].copies[0].diskNumber);
        EXPECT_EQ(CString(L"Remove the copy on Disk &1"), asked[0].copies[0].button);
        EXPECT_EQ(2, asked[0].copies[1].diskNumber);
        EXPECT_EQ(CString(L"Remove the copy on Disk &2"), asked[0].copies[1].button);
        EXPECT_EQ(CString(L"Mirror (M) has a copy on Disk 1 (healthy) and a copy on Disk 2 (healthy). Which copy do "
                          L"you want to remove?\n\nRemove the copy on Disk 1: the volume stays on Disk 2 without a "
                          L"mirror.\nRemove the copy on Disk 2: the volume stays on Disk 1 without a mirror.\nCancel "
                          L"keeps both copies."),
                  asked[0].text);
        EXPECT_TRUE(m_shell.boxes.empty());
        EXPECT_EQ(c.removed != 0 ? 1 : 0, Calls(L"RemoveMirrorFromVolume"));
        if (c.removed == 0) {
            ASSERT_NE(nullptr, Part(1, L"Mirror"));
            ASSERT_NE(nullptr, Part(2, L"Mirror"));
            EXPECT_EQ(hvdv::eMirroredVolume, Part(2, L"Mirror")->GetType());
            continue;
        }
        EXPECT_EQ(nullptr, Part(c.removed, L"Mirror"));
        ASSERT_NE(nullptr, Part(c.kept, L"Mirror"));
        EXPECT_EQ(hvdv::eVolumePart, Part(c.kept, L"Mirror")->GetType());
    }
}

namespace {

// A mirror whose half on Disk 1 left the machine with its disk (gone) while Disk 2, which holds
// the other half, is missing: neither copy can be read now, and only Disk 2's may come back.
class GoneAndMissingMirrorTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=mirror type=mirrored fs=NTFS label=\"Mirror\" letter=M used=500M\n"
               L"disk number=1 type=dynamic capacity=20G\n"
               L"part volume=mirror start=1M size=2G\n"
               L"disk number=2 type=dynamic capacity=20G drivestate=7\n"
               L"part volume=mirror start=1M size=2G\n";
    }
    // The set loaded afresh with Disk 1 gone from the machine.
    void ReloadWithFirstDiskGone()
    {
        Reload();
        NEalControl::QueueDiskRemoval(1);
        m_view->Rebuild();
        testsupport::PumpMessages();
    }
};

} // namespace

// Remove Mirror from the list row of that mirror offers no choice of a disk that is not there:
// one question names the half that is gone and the disk the volume stays on, and only its OK
// removes the gone half; Cancel, or a box that could not be shown, removes nothing.
TEST_F(GoneAndMissingMirrorTest, RemoveMirrorFromTheListRowRemovesTheGoneHalfOnlyOnOk)
{
    const std::wstring question
        = L"The half of Mirror (M) that was wiped or lost with its disk will be removed; the volume stays on Disk 2 "
          L"without a mirror. Warning: the copy on Disk 2 is out of date: it does not hold the writes made while its "
          L"disk was away. Warning: Disk 2 is missing; the copy kept there cannot be read.\n\nDo you want to "
          L"remove the mirror?";
    struct Case {
        const char* name;
        int answer;
        bool removed;
    } cases[] = {{"Cancel", IDCANCEL, false}, {"not shown", 0, false}, {"OK", IDOK, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReloadWithFirstDiskGone();
        ASSERT_EQ(nullptr, RowOfDisk(1));
        CDiskviewVolume* half = Part(2, L"Mirror");
        ASSERT_NE(nullptr, half);
        const std::vector<hvdv::VolumeMember> members = half->Members();
        ASSERT_EQ(2u, members.size());
        EXPECT_EQ(hvdv::MemberDisk::Gone, members[0].disk);
        EXPECT_EQ(hvdv::MemberDisk::Missing, members[1].disk);
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.boxes.clear();
        m_shell.answer = c.answer;
        m_view->SelectReportEntry(half->GetId());
        Send(hvdv::opcode::RemoveMirror);
        EXPECT_TRUE(m_dialogs.CopyToRemoveRequests().empty());
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(question, m_shell.boxes[0].text);
        // The copy kept missed the writes made while Disk 2 was away (the set was read with it
        // missing): keeping it is asked with Cancel the default.
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2), m_shell.boxes[0].flags);
        EXPECT_EQ(c.removed ? 1 : 0, Calls(L"RemoveMirrorFromVolume"));
        ASSERT_NE(nullptr, Part(2, L"Mirror"));
        EXPECT_EQ(c.removed ? hvdv::eVolumePart : hvdv::eMirroredVolume, Part(2, L"Mirror")->GetType());
    }
    m_shell.answer = IDOK;
}
