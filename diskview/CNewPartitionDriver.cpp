/*
 * Each Run method picks a target on one row: the first selected unallocated region, or on a basic
 * row the first selected free space inside its extended partition. It fills a new-partition
 * request with the size limits and asks the wizard, then reserves the chosen letter and marks the
 * row as owned by this thread for the rest of the run. Creation runs inside a NewPartition busy
 * bracket on the target; the row is refreshed and the new entry is found by its identity or volume
 * number. That entry is then selected and, when the wizard asked for it, formatted. The wizard is
 * always answered before any reservation, mark or engine call is made.
 */
#include "CNewPartitionDriver.h"

#include "CAwaitingAnswer.h"
#include "CDiskMapDialogs.h"
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewFreespace.h"
#include "CDiskviewGpt.h"
#include "CLetterReservation.h"
#include "COperationBracket.h"
#include "CSpaceSnapshot.h"
#include "DiskCommandMasks.h"
#include "NewPartitionRules.h"

namespace {

hvdv::IDiskMapShell& Shell() { return hvdv::CDiskMapShell::Current(); }
hvdv::IDiskMapDialogs& Dialogs() { return hvdv::CDiskMapDialogs::Current(); }

// The first space of a snapshot in the row's index order (snapshots run last to first).
CDiskviewPartGui* FirstInIndexOrder(const hvdv::CSpaceSnapshot& spaces)
{
    // Snapshots list spaces last to first, so the last element is the lowest index: for a snapshot
    // [c, b, a] where a has index 0, this returns a. An empty snapshot gives nullptr.
    return spaces.empty() ? nullptr : spaces[spaces.size() - 1];
}

// Creation on a region or free space: busy with code 9 while the engine works. Success leaves
// the busy state quietly (the block is about to be replaced), failure with a repaint.
template <typename Create>
bool CreateOn(CDiskviewPartGui& place, Create create)
{
    // If create returns false or throws, the bracket's destructor ends the operation with
    // OperationEnd, which repaints.
    hvdv::COperationBracket busy(place, hvdv::opcode::NewPartition);
    if (!create())
        return false;
    // EndQuietly followed by End makes the close a ResetOperationState, and it happens before
    // HighlightOff rather than when the scope ends.
    busy.EndQuietly();
    busy.End();
    place.HighlightOff();
    return true;
}

// Why a region that ends where the disk's MBR table stops reaching offers no more: the note
// under the wizard's sizes (textId names what the room cannot hold). Empty for other regions.
CString ReachNote(CDiskViewDrive& row, CDiskviewPartGui& region, UINT textId)
{
    CString note;
    // The note appears only when the region ends exactly at the table's reach and the disk goes on
    // past it. For example, a region ending at the reach on a disk larger than the reach gets the
    // note; the same region on a disk exactly that size gets none.
    const __int64 reach = hvdv::MbrTableReach(row.GetGeometry(3));
    if (region.GetStart() + region.GetSize() == reach && row.GetSize() > reach) {
        const CString format = Shell().LoadText(textId);
        const CString reachText = Shell().SizeText(reach);
        note.Format(static_cast<LPCWSTR>(format), static_cast<LPCWSTR>(reachText));
    }
    return note;
}

} // namespace

// Writes this thread's id and the owned flag into the row on construction and zeroes both on
// destruction. Set and Clear let a caller lift the mark for part of the scope.
class CNewPartitionDriver::RowOwnerMark {
public:
    explicit RowOwnerMark(CDiskViewDrive& row) : m_row(row) { Set(); }
    ~RowOwnerMark() { Clear(); }
    void Set()
    {
        m_row.m_ownerThreadId = ::GetCurrentThreadId();
        m_row.m_owned = 1;
    }
    void Clear()
    {
        m_row.m_ownerThreadId = 0;
        m_row.m_owned = 0;
    }

private:
    CDiskViewDrive& m_row;
};

void CNewPartitionDriver::RefreshWindow(CDiskViewDrive* row, CDiskviewPartGui* extended)
{
    // The extended partition, when given, gets its refresh and details-and-links before the row
    // gets its own.
    if (extended) {
        hvdv::CPartGadget::NotifyGadget(extended, hvdv::CPartGadget::kCmdRefresh, false);
        hvdv::CPartGadget::NotifyGadget(extended, hvdv::CPartGadget::kCmdDetailsAndLinks, false);
    }
    hvdv::CDriveGadget::NotifyGadget(row, hvdv::CDriveGadget::kCmdRefresh, false);
    hvdv::CDriveGadget::NotifyGadget(row, hvdv::CDriveGadget::kCmdDetailsAndLinks, false);
}

void CNewPartitionDriver::SelectAndFormat(CDiskviewPartition* entry, const hvdv::NewPartitionAnswer& answer,
                                          unsigned defaultLabel, RowOwnerMark& mark)
{
    if (!entry)
        return;
    // The entry is marked, then selected through its host from this worker thread, and the
    // matching report row is selected too.
    entry->MarkCreatedHere();
    entry->Host().SelectEntryFromWorker(entry->GetId());
    Shell().SelectReportRow(entry->ReportKey());
    // A wizard that lost its file system on the way back and forth formats nothing.
    if (!answer.format || answer.fileSystem.IsEmpty())
        return;
    // While FormatNewEntry runs, the row carries no owner mark. Set restores the mark afterwards,
    // so the rest of the scope and the mark's destructor find it as before.
    mark.Clear();
    entry->FormatNewEntry(hvdv::FormatChoiceOf(answer), defaultLabel);
    mark.Set();
}

bool CNewPartitionDriver::AskWizard(CDiskViewDrive& row, hvdv::NewPartitionRequest& request, unsigned defaultLabel,
                                    hvdv::NewPartitionAnswer& answer)
{
    // The wizard opens at the largest allowed size. The free letters are read here, before the
    // letter is reserved.
    request.warningPage = Shell().IsKettleEnvironment();
    request.initial = request.maximum;
    request.defaultLabel = Shell().LoadText(defaultLabel);
    request.freeLetters = CEal::GetUnusedDriveLetter();

    {
        // The row whose worker runs the wizard shows no operation until the user finished it.
        hvdv::CAwaitingAnswer asking({&row});
        answer = Dialogs().AskNewPartition(request);
    }
    if (!answer.finished)
        return false;
    // An empty label is replaced by the no-label text, so the answer always carries a label.
    if (answer.label.IsEmpty())
        answer.label = Shell().LoadText(kNoLabel);
    return true;
}

void CNewPartitionDriver::CreateAndFormat(CDiskViewDrive& row, CDiskviewPartGui& place, CDiskviewPartGui* extended,
                                          hvdv::EDeviceType kind, bool (*isKind)(CDiskviewPartGui*),
                                          const hvdv::NewPartitionAnswer& answer, wchar_t letter,
                                          unsigned defaultLabel, RowOwnerMark& mark)
{
    // CreatePartition writes the new partition's index into index; it stays -1 when nothing is
    // written.
    int index = -1;
    if (!CreateOn(place, [&] { return place.CreatePartition(0, answer.size, kind, letter, &index) != 0; }))
        return;
    // The new entry is held by its identity: its index names another partition in a row that
    // was not refreshed, and would be formatted in its place.
    CEal created;
    const bool bound = created.ResetPointer(place.DriveNumber(), place.DriveKind(), index, kind, 0) != 0;
    RefreshWindow(&row, extended);
    // When the identity could not be bound, the filter rejects every space. Otherwise it keeps
    // only spaces of the requested kind that Compare matches with the created identity.
    const hvdv::CSpaceSnapshot found = row.SnapshotSpaces(
        [bound, &created, isKind](CDiskviewPartGui* s) { return bound && isKind(s) && s->Compare(&created) != 0; });
    auto* entry = dynamic_cast<CDiskviewPartition*>(found.front());
    if (!entry) {
        // Not found: nothing is selected and nothing formatted in its place.
        if (answer.format)
            Shell().ShowAppMessage(IDS_NEW_PARTITION_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION);
        Shell().RefreshViews();
        return;
    }
    SelectAndFormat(entry, answer, defaultLabel, mark);
}

bool CNewPartitionDriver::IsPrimary(CDiskviewPartGui* space)
{
    return dynamic_cast<CDiskviewPrimary*>(space) != nullptr;
}

bool CNewPartitionDriver::IsLogical(CDiskviewPartGui* space)
{
    return dynamic_cast<CDiskviewLogical*>(space) != nullptr;
}

void CNewPartitionDriver::RunBasic(CDiskviewBasic& row)
{
    // Both snapshots are taken up front. A selected region takes priority, and free space is used
    // only when no region is selected.
    const hvdv::CSpaceSnapshot regions = row.SnapshotSpaces([](CDiskviewPartGui* s) {
        return s->IsSelected() && dynamic_cast<CDiskviewUnallocated*>(s) != nullptr;
    });
    const hvdv::CSpaceSnapshot freeSpaces = row.SnapshotSpaces([](CDiskviewPartGui* s) {
        return s->IsSelected() && dynamic_cast<CDiskviewFreespace*>(s) != nullptr;
    });
    CDiskviewPartGui* region = FirstInIndexOrder(regions);
    CDiskviewPartGui* freeSpace = region ? nullptr : FirstInIndexOrder(freeSpaces);
    // The row's lists as they are now, pinned: the user-interface thread may reconcile them.
    const CDiskviewBasic::PinnedLists lists = row.PinLists();
    CDiskviewExtended* extended = lists.extended;
    if (!region && !(freeSpace && extended))
        return;

    hvdv::NewPartitionRequest request;
    request.captionId = kBasicCaption;
    request.variant = hvdv::NewPartitionVariant::Basic;
    request.sectorSize = row.SectorSize();
    request.typePage = true;
    request.minimum = row.GetVolumeMinSize();
    hvdv::AllowedPartitionTypes allowed;
    unsigned defaultLabel = kPartitionLabel;
    if (region) {
        // The allowed types depend on how many primaries the row holds and whether it already has
        // an extended partition.
        allowed = hvdv::AllowedTypesInRegion(static_cast<int>(lists.primaries.size()), extended != nullptr);
        request.maximum = hvdv::NewPartitionMaximum(region->GetStart(), region->GetSize(), row.GetSize(), request.minimum);
        // The room after a region that ends where the table's reach ends takes no partition.
        request.sizeNote = ReachNote(row, *region, IDS_NEW_PARTITION_MBR_REACH);
    } else {
        // Free space lies inside the extended partition, so only a logical partition fits. Its
        // maximum is the whole free space, and its default label differs.
        allowed.logical = true;
        request.maximum = freeSpace->GetSize();
        defaultLabel = kLogicalLabel;
    }
    request.allowPrimary = allowed.primary;
    request.allowExtended = allowed.extended;
    request.allowLogical = allowed.logical;
    hvdv::NewPartitionAnswer answer;
    if (!AskWizard(row, request, defaultLabel, answer))
        return;
    // An extended partition is created only from a region, only when the region allows one, and
    // only when the user chose that type. It never receives a letter.
    const bool wantsExtended = region && allowed.extended && answer.type == hvdv::NewPartitionType::Extended;
    const wchar_t letter = (answer.noLetter || wantsExtended) ? 0 : answer.letter;
    // The letter stays reserved until this function returns, through creation, refresh and format.
    hvdv::CLetterReservation reservation(letter);
    RowOwnerMark mark(row);

    // After an extended partition is created, the first free space on the refreshed row is
    // selected; that is where a logical partition would be made next. No format follows.
    if (wantsExtended) {
        int index = -1;
        if (!CreateOn(*region, [&] { return region->CreatePartition(0, answer.size, hvdv::eExtended, 0, &index) != 0; }))
            return;
        RefreshWindow(&row, nullptr);
        const hvdv::CSpaceSnapshot freeRoom = row.SnapshotSpaces([](CDiskviewPartGui* s) {
            return dynamic_cast<CDiskviewFreespace*>(s) != nullptr;
        });
        CDiskviewPartGui* first = FirstInIndexOrder(freeRoom);
        if (first)
            row.Host().SelectEntryFromWorker(first->GetId());
        else
            Shell().RefreshViews();
        return;
    }
    if (region) {
        // If primaries are not allowed on the region, the run ends without creating anything.
        if (allowed.primary)
            CreateAndFormat(row, *region, nullptr, hvdv::eBasicPrimary, IsPrimary, answer, letter, kPartitionLabel, mark);
        return;
    }
    // The extended partition is passed along so it is refreshed together with the row.
    CreateAndFormat(row, *freeSpace, extended, hvdv::eLogical, IsLogical, answer, letter, kLogicalLabel, mark);
}

void CNewPartitionDriver::RunDynamic(CDiskviewDynamic& row)
{
    const __int64 minimum = row.GetVolumeMinSize();
    const bool wholeRow = row.IsSelected();
    // When the whole row is selected, any region of at least the minimum size qualifies; otherwise
    // only selected regions do. Regions past the table's reach are never offered.
    const hvdv::CSpaceSnapshot regions = row.SnapshotSpaces([wholeRow, minimum](CDiskviewPartGui* s) {
        auto* region = dynamic_cast<CDiskviewUnallocated*>(s);
        // The room past an MBR table's reach holds no volume.
        if (!region || region->IsPastTableReach())
            return false;
        return wholeRow ? s->GetSize() >= minimum : s->IsSelected();
    });
    CDiskviewPartGui* region = FirstInIndexOrder(regions);
    if (!region)
        return;

    hvdv::NewPartitionRequest request;
    request.captionId = kDynamicCaption;
    request.variant = hvdv::NewPartitionVariant::Dynamic;
    request.sectorSize = row.SectorSize();
    request.minimum = minimum;
    request.maximum = hvdv::NewPartitionMaximum(region->GetStart(), region->GetSize(), row.GetSize(), minimum);
    request.sizeNote = ReachNote(row, *region, IDS_NEW_VOLUME_MBR_REACH);
    hvdv::NewPartitionAnswer answer;
    if (!AskWizard(row, request, kPartitionLabel, answer))
        return;
    const wchar_t letter = answer.noLetter ? 0 : answer.letter;
    hvdv::CLetterReservation reservation(letter);
    RowOwnerMark mark(row);
    // CreateSimpleVolume writes the new volume's unique number here, and the refreshed row is
    // searched for a part carrying that number.
    DWORD volume = 0;
    if (!CreateOn(*region, [&] { return region->CreateSimpleVolume(answer.size, letter, &volume) != 0; }))
        return;
    RefreshWindow(&row, nullptr);
    const hvdv::CSpaceSnapshot created = row.SnapshotSpaces([volume](CDiskviewPartGui* s) {
        auto* part = dynamic_cast<CDiskviewVolume*>(s);
        return part && part->VolumeUnique() == volume;
    });
    auto* part = dynamic_cast<CDiskviewPartition*>(created.front());
    if (!part) {
        // Not found: nothing is selected and nothing formatted, and the user is told so.
        if (answer.format)
            Shell().ShowAppMessage(IDS_NEW_VOLUME_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION);
        Shell().RefreshViews();
        return;
    }
    // The format's default label here is the no-label text, not the partition label the wizard
    // showed.
    SelectAndFormat(part, answer, kNoLabel, mark);
}

void CNewPartitionDriver::RunGpt(CDiskviewGpt& row)
{
    const hvdv::CSpaceSnapshot regions = row.SnapshotSpaces([](CDiskviewPartGui* s) {
        return s->IsSelected() && dynamic_cast<CDiskviewUnallocated*>(s) != nullptr;
    });
    CDiskviewPartGui* region = FirstInIndexOrder(regions);
    if (!region)
        return;

    // A GPT disk holds primary partitions only.
    hvdv::NewPartitionRequest request;
    // No type other than primary is offered, and no reach note is computed for this row.
    request.captionId = kBasicCaption;
    request.variant = hvdv::NewPartitionVariant::Gpt;
    request.sectorSize = row.SectorSize();
    request.typePage = true;
    request.allowPrimary = true;
    request.minimum = row.GetVolumeMinSize();
    request.maximum = hvdv::NewPartitionMaximum(region->GetStart(), region->GetSize(), row.GetSize(), request.minimum);
    hvdv::NewPartitionAnswer answer;
    if (!AskWizard(row, request, kPartitionLabel, answer))
        return;
    const wchar_t letter = answer.noLetter ? 0 : answer.letter;
    hvdv::CLetterReservation reservation(letter);
    RowOwnerMark mark(row);
    CreateAndFormat(row, *region, nullptr, hvdv::eBasicPrimary, IsPrimary, answer, letter, kPartitionLabel, mark);
}
