#include "CMultiDiskVolumeFlows.h"

#include "CDiskMapDialogs.h"
#include "CDiskMapShell.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewVolume.h"
#include "CDriveGadget.h"
#include "CEalBridge.h"
#include "CExclusiveLock.h"
#include "CLetterReservation.h"
#include "COperationBracket.h"
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "DiskMapTexts.h"
#include "IDiskMapRows.h"
#include "QuonrsIds.h"
#include "ResizeRoom.h"
#include "VolumeHealth.h"
#include "VolumeSizeRules.h"

#include <algorithm>
#include <memory>
#include <vector>

CMultiDiskVolumeFlows::CMultiDiskVolumeFlows(IDiskMapRows& view) : m_view(view) { }

void CMultiDiskVolumeFlows::Run(DWORD command)
{
    if (!hvdv::CDiskMapDialogs::Current().ConfirmDiskService())
        return;
    switch (command) {
    case hvdv::mask::ExtendVolume: ResizeVolume(hvdv::VolumeWizardMode::Extend); break;
    case hvdv::mask::ResizeVolume2: ResizeVolume(hvdv::VolumeWizardMode::Resize); break;
    case hvdv::mask::AddMirror: AddMirrorToVolume(); break;
    default: CreateMultiDiskVolume(command); break;
    }
}

// ---- volumes with parts on several disks ----

namespace {

// Every dynamic row, walked under the row lock (workers call these: a rebuild cannot destroy
// the rows meanwhile).
template <class F> void ForEachDynamicRow(IDiskMapRows& view, F&& f)
{
    hvdv::CExclusiveLock lock(&view.RowLock());
    for (int i = 0; i < view.RowCount(); ++i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(view.Row(i)))
            f(row);
}

// Whether the engine takes a new volume member on the row's disk: one rule with its refusals.
bool TakesChanges(CDiskviewDynamic* row)
{
    return hvdv::DiskTakesChanges(row->GetState(), static_cast<int>(row->GetDriveState()));
}

// What the volume wizards tell of the disks: the largest sector of the disks offered (no
// cluster is smaller) and, for each healthy disk whose MBR table does not reach all of it, why
// the room past the reach is not offered.
void DescribeDisks(IDiskMapRows& view, hvdv::CreateVolumeRequest& request)
{
    const CString format = hvdv::CDiskMapShell::Current().LoadText(IDS_VOLUME_WIZARD_MBR_REACH);
    ForEachDynamicRow(view, [&request, &format](CDiskviewDynamic* row) {
        for (const _DISK_INFO_ADV& d : request.disks)
            if (d.nDiskNumber == row->GetNumber())
                request.sectorSize = std::max(request.sectorSize, row->SectorSize());
        if (!TakesChanges(row))
            return;
        hvdv::CExclusiveLock lock(&row->ChildLock());
        for (int r = 0; r < row->UnallocatedCount(); ++r)
            if (CDiskviewUnallocated* region = row->Unallocated(r); region && region->IsPastTableReach()) {
                const CString reach = hvdv::CDiskMapShell::Current().SizeText(region->GetStart());
                CString line;
                line.Format(static_cast<LPCWSTR>(format), row->GetNumber(), static_cast<LPCWSTR>(reach));
                request.reachNote += (request.reachNote.IsEmpty() ? L"" : L" ") + line;
                break;
            }
    });
}

// The most one member of a volume takes on the row's disk, as the engine places it (one region,
// from its first MiB boundary; the region at growsFrom from its start, where the volume's last
// extent grows in place); the room past an MBR table's reach holds none. Under the row lock.
__int64 MemberRoomOf(CDiskviewDynamic* row, __int64 growsFrom)
{
    std::vector<hvdv::FreeRegion> regions;
    hvdv::CExclusiveLock lock(&row->ChildLock());
    for (int i = 0; i < row->UnallocatedCount(); ++i)
        if (CDiskviewUnallocated* region = row->Unallocated(i); region && !region->IsPastTableReach())
            regions.push_back({region->GetStart(), region->GetSize()});
    return hvdv::LargestMemberRoom(regions, row->GetSize(), row->GetVolumeMinSize(), growsFrom);
}

// The volume's extents in its order, as the disk database holds them, each with the free room
// right after it on its disk (where the engine grows the last one in place); an extent whose
// disk is gone holds no room the wizard could change.
std::vector<hvdv::VolumeExtent> ExtentsOf(IDiskMapRows& view, CDiskviewVolume& part)
{
    std::vector<SVolumeMember> members;
    std::vector<hvdv::VolumeExtent> extents;
    if (!part.GetVolumeMembers(&members))
        return extents;
    for (const SVolumeMember& member : members)
        if (member.driveNumber >= 0)
            extents.push_back({member.driveNumber, member.size, false, 0});
    ForEachDynamicRow(view, [&members, &extents](CDiskviewDynamic* row) {
        hvdv::CExclusiveLock lock(&row->ChildLock());
        size_t e = 0;
        for (const SVolumeMember& member : members) {
            if (member.driveNumber < 0)
                continue;
            if (member.driveNumber == row->GetNumber())
                for (int r = 0; r < row->UnallocatedCount(); ++r)
                    if (CDiskviewUnallocated* region = row->Unallocated(r);
                        region && !region->IsPastTableReach() && region->GetStart() == member.start + member.size)
                        extents[e].roomAfter = region->GetSize();
            ++e;
        }
    });
    return extents;
}

// The largest sector of the disks that hold a member of the volume, when the volume holds a
// file system (it was made with that sector and counts in it); 0 for a volume without one. A
// disk of larger sectors can take no copy or extent of it without a format: the engine refuses
// it (108), so the wizards do not offer it.
int FileSystemSectorOf(CDiskviewVolume& part)
{
    const wchar_t* fs = part.GetFileSystemType();
    if (!fs || !*fs)
        return 0;
    int sector = part.SectorSize();
    for (const hvdv::VolumeMember& m : part.Members())
        if (m.diskNumber >= 0)
            sector = std::max(sector, m.sectorSize);
    return sector;
}

} // namespace

void CMultiDiskVolumeFlows::BeginVolumeOperation(DWORD unique, hvdv::OperationCode code)
{
    hvdv::CSpaceSnapshot marked;
    ForEachDynamicRow(
        m_view, [unique, code, &marked](CDiskviewDynamic* row) { row->BeginVolumeOperation(unique, code, marked); });
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    hvdv::CSpaceSnapshot& kept = m_busyVolumes[unique];
    for (CDiskviewPartGui* entry : marked)
        kept.Add(entry);
}

hvdv::CSpaceSnapshot CMultiDiskVolumeFlows::TakeBusyVolume(DWORD unique)
{
    hvdv::CSpaceSnapshot marked;
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    auto it = m_busyVolumes.find(unique);
    if (it != m_busyVolumes.end()) {
        marked = std::move(it->second);
        m_busyVolumes.erase(it);
    }
    return marked;
}

hvdv::CSpaceSnapshot CMultiDiskVolumeFlows::FindVolumePart(DWORD unique)
{
    hvdv::CSpaceSnapshot found;
    hvdv::CExclusiveLock lock(&m_view.RowLock());
    for (int i = m_view.RowCount() - 1; i >= 0 && found.empty(); --i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(m_view.Row(i)))
            found = row->PartOfVolume(unique);
    return found;
}

void CMultiDiskVolumeFlows::EndVolumeOperation(DWORD unique)
{
    hvdv::CSpaceSnapshot marked = TakeBusyVolume(unique);
    if (marked.empty()) {
        ForEachDynamicRow(m_view, [unique](CDiskviewDynamic* row) { row->EndVolumeOperation(unique); });
        return;
    }
    for (CDiskviewPartGui* entry : marked)
        entry->CDiskviewPartGui::OperationEnd();
}

void CMultiDiskVolumeFlows::ResetVolumeOperation(DWORD unique)
{
    hvdv::CSpaceSnapshot marked = TakeBusyVolume(unique);
    for (CDiskviewPartGui* entry : marked)
        entry->CDiskviewPartGui::ResetOperationState();
    ForEachDynamicRow(m_view, [unique](CDiskviewDynamic* row) {
        hvdv::CExclusiveLock lock(&row->ChildLock());
        for (int v = 0; v < row->VolumeCount(); ++v)
            if (CDiskviewVolume* part = row->Volume(v); part && part->VolumeUnique() == unique)
                part->CDiskviewPartGui::ResetOperationState();
    });
}

void CMultiDiskVolumeFlows::CancelVolumeOperation(DWORD unique)
{
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    const auto it = m_busyVolumes.find(unique);
    if (it == m_busyVolumes.end())
        return;
    for (CDiskviewPartGui* entry : it->second)
        entry->SetCancelRequest(true);
}

std::vector<hvdv::VolumeMember> CMultiDiskVolumeFlows::VolumeMembers(DWORD unique)
{
    // The disk database's answer, asked through any part of the volume: a member whose disk was
    // wiped or lost has no row that could tell of it.
    const hvdv::CSpaceSnapshot found = FindVolumePart(unique);
    auto* part = dynamic_cast<CDiskviewVolume*>(found.front());
    return part ? hvdv::ReadVolumeMembers(*part) : std::vector<hvdv::VolumeMember>();
}

hvdv::CSpaceSnapshot CMultiDiskVolumeFlows::PartOfVolumeOn(DWORD unique, int disk)
{
    hvdv::CSpaceSnapshot found;
    ForEachDynamicRow(m_view, [unique, disk, &found](CDiskviewDynamic* row) {
        if (found.empty() && row->GetNumber() == disk)
            found = row->PartOfVolume(unique);
    });
    return found;
}

void CMultiDiskVolumeFlows::SetVolumeAwaitingAnswer(DWORD unique, hvdv::Awaiting stage)
{
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    const auto it = m_busyVolumes.find(unique);
    if (it == m_busyVolumes.end())
        return;
    for (CDiskviewPartGui* entry : it->second)
        entry->SetAwaitingStage(stage);
}

void CMultiDiskVolumeFlows::ShareVolumePercent(DWORD unique, int percent, CDiskviewPartGui* from)
{
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    const auto it = m_busyVolumes.find(unique);
    if (it == m_busyVolumes.end())
        return;
    for (CDiskviewPartGui* entry : it->second) {
        if (entry == from || entry->GetPercent() == percent)
            continue;
        entry->SetPercent(percent);
        entry->RequestUpdate(false);
    }
}

std::vector<int> CMultiDiskVolumeFlows::DisksOfVolume(DWORD unique)
{
    std::vector<int> disks;
    for (const hvdv::VolumeMember& member : VolumeMembers(unique))
        if (member.diskNumber >= 0)
            disks.push_back(member.diskNumber);
    std::sort(disks.begin(), disks.end());
    disks.erase(std::unique(disks.begin(), disks.end()), disks.end());
    return disks;
}

void CMultiDiskVolumeFlows::NotifyVolumeRows(DWORD unique)
{
    ForEachDynamicRow(m_view, [unique](CDiskviewDynamic* row) {
        if (row->HoldsVolume(unique))
            hvdv::CDriveGadget::NotifyGadget(row, hvdv::CDriveGadget::kCmdRefresh, true);
    });
}

void CMultiDiskVolumeFlows::RelayoutVolumeRows(DWORD unique)
{
    ForEachDynamicRow(m_view, [unique](CDiskviewDynamic* row) {
        if (row->HoldsVolume(unique))
            hvdv::CDriveGadget::NotifyGadget(row, hvdv::CDriveGadget::kCmdDetailsAndLinks, true);
    });
}

// ---- commands over several disks (the view's worker) ----

namespace {

const UINT kVolumeSizeCaption = IDS_VOLUME_WIZARD;
const UINT kNoLabel = IDS_LABEL_LOCAL_DISK;

// Regions of the disks the volume operation works on: busy with the code for the scope.
class CRegionsBusy {
public:
    CRegionsBusy(const hvdv::CSpaceSnapshot& regions, hvdv::OperationCode code)
    {
        for (CDiskviewPartGui* region : regions)
            m_brackets.emplace_back(new hvdv::COperationBracket(*region, code));
    }

private:
    std::vector<std::unique_ptr<hvdv::COperationBracket>> m_brackets;
};

} // namespace

hvdv::CSpaceSnapshot CMultiDiskVolumeFlows::FirstSelectedVolume()
{
    hvdv::CSpaceSnapshot first;
    hvdv::CExclusiveLock lock(&m_view.RowLock());
    for (int i = m_view.RowCount() - 1; i >= 0 && first.empty(); --i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(m_view.Row(i))) {
            hvdv::CSpaceSnapshot part = row->FirstSelectedVolume();
            if (!part.empty())
                first = std::move(part);
        }
    return first;
}

int CMultiDiskVolumeFlows::FailingDiskAmong(const std::vector<int>& numbers)
{
    int failing = -1;
    ForEachDynamicRow(m_view, [&numbers, &failing](CDiskviewDynamic* row) {
        if (failing < 0 && std::find(numbers.begin(), numbers.end(), row->GetNumber()) != numbers.end()
            && hvdv::FailurePredicted(row->GetSMART()))
            failing = row->GetNumber();
    });
    return failing;
}

hvdv::CSpaceSnapshot CMultiDiskVolumeFlows::RegionsOfDisks(const std::vector<int>& numbers)
{
    hvdv::CSpaceSnapshot regions;
    hvdv::CExclusiveLock lock(&m_view.RowLock());
    for (int i = 0; i < m_view.RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(m_view.Row(i));
        if (!row || std::find(numbers.begin(), numbers.end(), row->GetNumber()) == numbers.end())
            continue;
        hvdv::CExclusiveLock rowLock(&row->ChildLock());
        for (int r = 0; r < row->UnallocatedCount(); ++r)
            regions.Add(row->Unallocated(r));
    }
    return regions;
}

std::vector<_DISK_INFO_ADV> CMultiDiskVolumeFlows::CollectFreeRegions(__int64 minimum, int largestSector)
{
    std::vector<_DISK_INFO_ADV> disks;
    hvdv::CExclusiveLock lock(&m_view.RowLock());
    for (int i = 0; i < m_view.RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(m_view.Row(i));
        // A disk the engine takes no change on (offline, failed, unreadable or foreign as a member
        // of the database, whatever its own state) is no candidate.
        if (!row || !TakesChanges(row))
            continue;
        if (largestSector > 0 && row->SectorSize() > largestSector)
            continue;
        // What one member takes there: a volume's part lies in one region of its disk.
        const __int64 free = MemberRoomOf(row, -1);
        if (free <= 0 || free < minimum)
            continue;
        _DISK_INFO_ADV d{};
        d.nChosen = row->IsSelected() ? 1 : 0;
        d.llFree = free;
        d.llMemberSize = 0;
        d.llMinVolumeSize = row->GetVolumeMinSize();
        d.llMaxSize = free;
        d.nDiskNumber = row->GetNumber();
        d.nRowIndex = i;
        d.nDriveKind = static_cast<int>(row->GetType());
        disks.push_back(d);
    }
    return disks;
}

std::vector<_DISK_INFO_ADV> CMultiDiskVolumeFlows::CollectVolumeDisks(DWORD unique, hvdv::VolumeWizardMode mode,
                                                                      int* shrinkDisk, __int64* shrinkRoom)
{
    std::vector<_DISK_INFO_ADV> disks;
    if (shrinkDisk)
        *shrinkDisk = -1;
    if (shrinkRoom)
        *shrinkRoom = 0;
    bool growable = false;
    // A share grows the volume's last extent in place into the room right after it, or becomes
    // a new extent in one region of its disk.
    int lastDisk = -1;
    __int64 lastEnd = -1;
    int fileSystemSector = 0;
    {
        const hvdv::CSpaceSnapshot found = FindVolumePart(unique);
        std::vector<SVolumeMember> members;
        auto* part = dynamic_cast<CDiskviewVolume*>(found.front());
        if (part && part->GetVolumeMembers(&members) && !members.empty() && members.back().driveNumber >= 0) {
            lastDisk = members.back().driveNumber;
            lastEnd = members.back().start + members.back().size;
        }
        if (part)
            fileSystemSector = FileSystemSectorOf(*part);
    }
    hvdv::CExclusiveLock lock(&m_view.RowLock());
    for (int i = 0; i < m_view.RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(m_view.Row(i));
        if (!row || !TakesChanges(row))
            continue;
        _DISK_INFO_ADV d{};
        d.llMemberSize = row->VolumeShare(unique);
        d.nChosen = d.llMemberSize != 0 ? 1 : 0;
        d.llMinVolumeSize = row->GetVolumeMinSize();
        d.llFree = MemberRoomOf(row, row->GetNumber() == lastDisk ? lastEnd : -1);
        d.llMaxSize = d.llMemberSize + d.llFree;
        d.nDiskNumber = row->GetNumber();
        d.nRowIndex = i;
        d.nDriveKind = static_cast<int>(row->GetType());
        // A disk that holds a share stays a member even without room to grow: the total the
        // wizard shows is the volume's whole size.
        const bool roomToGrow = d.llFree >= d.llMinVolumeSize && d.llFree > 0;
        // A disk of larger sectors than the file system's takes no new extent of it.
        const bool sectorsFit = fileSystemSector == 0 || row->SectorSize() <= fileSystemSector;
        const bool keep = d.llMemberSize != 0 || (mode == hvdv::VolumeWizardMode::Extend && roomToGrow && sectorsFit);
        if (!keep)
            continue;
        growable = growable || roomToGrow;
        disks.push_back(d);
        if (const __int64 room = d.llMemberSize != 0 ? row->VolumeShrinkRoom(unique) : 0; room > 0) {
            if (shrinkDisk)
                *shrinkDisk = d.nDiskNumber;
            if (shrinkRoom)
                *shrinkRoom = room;
        }
    }
    // Nowhere for the volume to grow: there is nothing to extend.
    if (mode == hvdv::VolumeWizardMode::Extend && !growable)
        disks.clear();
    return disks;
}

void CMultiDiskVolumeFlows::RefreshVolumeRows(DWORD unique, bool copyStarted)
{
    std::vector<HWND> rows;
    {
        hvdv::CExclusiveLock lock(&m_view.RowLock());
        for (int i = 0; i < m_view.RowCount(); ++i)
            if (auto* row = dynamic_cast<CDiskviewDynamic*>(m_view.Row(i)); row && row->HoldsVolume(unique))
                rows.push_back(row->GetSafeHwnd());
    }
    // Sent outside the row lock: the user-interface thread may be waiting for it.
    for (HWND row : rows)
        if (row)
            ::SendMessageW(row, WM_COMMAND, hvdv::CDriveGadget::kCmdRefresh, 0);
    if (const HWND view = m_view.MapWindow()) {
        if (copyStarted)
            ::PostMessageW(view, IDiskMapRows::kMsgRebuildAfterCopyStart, 0, 0);
        else
            ::PostMessageW(view, WM_COMMAND, IDiskMapRows::kCmdRebuild, 0);
    }
}

void CMultiDiskVolumeFlows::CreateMultiDiskVolume(DWORD command)
{
    const UINT caption = hvdv::CreateVolumeCaption(command);
    if (caption == 0)
        return;
    hvdv::CreateVolumeRequest request;
    request.captionId = caption;
    request.mode = hvdv::VolumeWizardMode::Create;
    request.disks = CollectFreeRegions(0);
    if (static_cast<int>(request.disks.size()) < hvdv::CreateVolumeMinimumDisks(command))
        return;
    DescribeDisks(m_view, request);
    request.freeLetters = CEal::GetUnusedDriveLetter();
    const hvdv::CreateVolumeAnswer answer = hvdv::CDiskMapDialogs::Current().AskCreateVolume(request);
    if (!answer.finished || answer.members.empty())
        return;
    const wchar_t letter = answer.noLetter ? 0 : answer.letter;
    hvdv::CLetterReservation reservation(letter); // freed whatever happens below
    std::vector<int> numbers;
    for (const _DISK_INFO_ADV& m : answer.members)
        numbers.push_back(m.nDiskNumber);
    // A mirror's copy on a disk predicting its failure may be lost with it: the user hears so.
    if (const int failing = command == hvdv::mask::NewMirroredVolume ? FailingDiskAmong(numbers) : -1; failing >= 0) {
        hvdv::IDiskMapShell& shell = hvdv::CDiskMapShell::Current();
        const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
        const std::wstring question
            = hvdv::FormatText(load(IDS_NEW_MIRROR_ON_FAILING_DISK).c_str(), hvdv::DiskName(failing, load).c_str());
        if (shell.ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return;
    }
    // Each member lies in one free region of its disk: a member that none holds now is refused
    // here, naming its disk, before the engine refuses the volume without a word of which.
    for (const _DISK_INFO_ADV& m : answer.members) {
        __int64 room = -1;
        ForEachDynamicRow(m_view, [&m, &room](CDiskviewDynamic* row) {
            if (row->GetNumber() == m.nDiskNumber)
                room = MemberRoomOf(row, -1);
        });
        if (room < 0 || m.llMemberSize <= room)
            continue;
        hvdv::IDiskMapShell& shell = hvdv::CDiskMapShell::Current();
        CString refusal;
        refusal.Format(static_cast<LPCWSTR>(shell.LoadText(IDS_VOLUME_MEMBER_NO_ROOM)), m.nDiskNumber,
                       static_cast<LPCWSTR>(shell.SizeText(m.llMemberSize)),
                       static_cast<LPCWSTR>(shell.SizeText(room)));
        shell.ShowAppMessageText(refusal, MB_OK | MB_ICONHAND);
        return;
    }
    const std::vector<SPair> pairs = hvdv::MemberPairs(answer.members);
    DWORD unique = 0;
    int created = 0;
    {
        CRegionsBusy busy(RegionsOfDisks(numbers), hvdv::opcode::NewPartition);
        CEalBridge bridge;
        switch (command) {
        case hvdv::mask::NewSpannedVolume:
            created = bridge.CreateSpannedVolume(pairs, answer.volumeSize, letter, &unique);
            break;
        case hvdv::mask::NewStripedVolume:
            created = bridge.CreateStripedVolume(pairs, answer.volumeSize, letter, &unique);
            break;
        case hvdv::mask::NewMirroredVolume:
            created = bridge.CreateMirroredVolume(pairs, answer.volumeSize, letter, &unique);
            break;
        default: created = bridge.CreateRaid5Volume(pairs, answer.volumeSize, letter, &unique); break;
        }
    }
    // The chosen rows are no longer selected as a whole and show the new layout (sent: the new
    // parts exist when this returns).
    std::vector<HWND> rows;
    {
        hvdv::CExclusiveLock lock(&m_view.RowLock());
        for (int i = 0; i < m_view.RowCount(); ++i)
            if (CDiskViewDrive* row = m_view.Row(i);
                row && std::find(numbers.begin(), numbers.end(), row->GetNumber()) != numbers.end()) {
                row->Deselect();
                rows.push_back(row->GetSafeHwnd());
            }
    }
    for (HWND row : rows) {
        ::SendMessageW(row, WM_COMMAND, hvdv::CDriveGadget::kCmdRefresh, 0);
        ::SendMessageW(row, WM_COMMAND, hvdv::CDriveGadget::kCmdDetailsAndLinks, 0);
    }
    if (!created)
        return; // the engine has shown why
    hvdv::CSpaceSnapshot found = FindVolumePart(unique);
    auto* part = dynamic_cast<CDiskviewVolume*>(found.front());
    if (!part) {
        // Not found: nothing is selected and nothing formatted, and the user is told so, as for
        // a simple volume.
        if (answer.format && !answer.fileSystem.IsEmpty())
            hvdv::CDiskMapShell::Current().ShowAppMessage(IDS_NEW_VOLUME_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION);
        hvdv::CDiskMapShell::Current().RefreshViews();
        return;
    }
    part->MarkCreatedHere();
    m_view.SelectEntryFromWorker(part->GetId());
    hvdv::CDiskMapShell::Current().SelectReportRow(part->ReportKey());
    if (!answer.format || answer.fileSystem.IsEmpty())
        return;
    part->FormatNewEntry(hvdv::FormatChoiceOf(answer), kNoLabel);
}

std::vector<_DISK_INFO_ADV> CMultiDiskVolumeFlows::MirrorCandidates(CDiskviewVolume& part)
{
    std::vector<_DISK_INFO_ADV> candidates;
    // A copy on larger sectors than the file system's could not be read without a format.
    for (const _DISK_INFO_ADV& d : CollectFreeRegions(part.VolumeSize(), FileSystemSectorOf(part)))
        if (d.nDiskNumber != part.DriveNumber())
            candidates.push_back(d);
    return candidates;
}

int CMultiDiskVolumeFlows::MirrorDiskCount()
{
    const hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    return part ? static_cast<int>(MirrorCandidates(*part).size()) : 0;
}

void CMultiDiskVolumeFlows::AddMirrorToVolume()
{
    const hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part)
        return;
    // Offered only on a healthy volume on an online disk; reached anyway, it says why not.
    if (part->RefusedAsNotHealthy())
        return;
    const DWORD unique = part->VolumeUnique();
    hvdv::MirrorRequest request;
    request.candidates = MirrorCandidates(*part);
    // The command is disabled without a candidate; one may have gone since it was enabled.
    if (request.candidates.empty())
        return;
    const hvdv::MirrorAnswer answer = hvdv::CDiskMapDialogs::Current().AskMirror(request);
    if (!answer.ok || answer.diskNumber < 0)
        return;
    // The copy made on a disk predicting its failure may be lost with it: the user hears so.
    if (FailingDiskAmong({answer.diskNumber}) >= 0) {
        hvdv::IDiskMapShell& shell = hvdv::CDiskMapShell::Current();
        const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
        const std::wstring disk = hvdv::DiskName(answer.diskNumber, load);
        const std::wstring question = hvdv::FormatText(load(IDS_ADD_MIRROR_ON_FAILING_DISK).c_str(), disk.c_str(),
                                                       part->QuestionName(false).c_str(), disk.c_str());
        if (shell.ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return;
    }
    {
        CRegionsBusy busy(RegionsOfDisks({answer.diskNumber}), hvdv::opcode::DriveLetter);
        DWORD mirror = 0;
        CEalBridge bridge;
        if (!bridge.AddMirrorToVolume(answer.diskNumber, unique, &mirror))
            return; // the engine has shown why
    }
    // The new half is brought up to date from the volume's copy from now on.
    RefreshVolumeRows(unique, true);
}

bool CMultiDiskVolumeFlows::AskVolumeSize(CDiskviewVolume& part, hvdv::VolumeWizardMode mode, bool defragmentOffered,
                                          bool defragmentHere, std::vector<_DISK_INFO_ADV>* candidates,
                                          hvdv::CreateVolumeAnswer* answer)
{
    const DWORD unique = part.VolumeUnique();
    // After a defragmentation the wizard comes back on its disk page with the sizes chosen.
    std::vector<_DISK_INFO_ADV> chosen;
    for (;;) {
        hvdv::CreateVolumeRequest request;
        request.chosen = chosen;
        *candidates = CollectVolumeDisks(unique, mode, &request.shrinkDisk, &request.shrinkRoom);
        if (candidates->empty())
            return false;
        request.captionId = kVolumeSizeCaption;
        request.mode = mode;
        request.disks = *candidates;
        request.defragmentOffered = defragmentOffered;
        request.keepsSize = part.HasUnknownContents();
        request.extents = ExtentsOf(m_view, part);
        // The engine grows the file system no further than its most clusters allow.
        request.sizeLimit = hvdv::FileSystemLimitOf(part);
        DescribeDisks(m_view, request);
        *answer = hvdv::CDiskMapDialogs::Current().AskCreateVolume(request);
        if (!answer->finished)
            return false;
        if (!(answer->defragmentFirst && defragmentOffered) || !defragmentHere)
            return true;
        {
            // The defragmentation is the resize's first step: every part of the volume shows it
            // running, and the user's cancel reaches it as any operation's.
            hvdv::COperationBracket busy(part, hvdv::opcode::Defragment);
            part.Defragment();
        }
        defragmentOffered = false;
        chosen = answer->members;
    }
}

void CMultiDiskVolumeFlows::ResizeVolume(hvdv::VolumeWizardMode mode)
{
    const hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part || part->RefusedAsNotHealthy())
        return;
    const DWORD unique = part->VolumeUnique();
    std::vector<_DISK_INFO_ADV> candidates;
    hvdv::CreateVolumeAnswer answer;
    const bool offered = mode == hvdv::VolumeWizardMode::Resize && part->IsFileSystemKnown();
    if (!AskVolumeSize(*part, mode, offered, true, &candidates, &answer))
        return;
    std::vector<SPair> shares;
    const __int64 delta = hvdv::VolumeSizeShares(candidates, answer.members, answer.volumeSize, &shares);
    // Room moved from one disk to another keeps the total but changes the extents the summary
    // showed: it runs as any other answer does. A Finish that changes nothing says so.
    if (shares.empty()) {
        const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
        hvdv::CDiskMapShell::Current().ShowAppMessageText(load(IDS_VOLUME_SIZE_UNCHANGED).c_str(),
                                                          MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool grown = false;
    {
        // The free room the volume grows into is busy while it does.
        std::vector<int> numbers;
        if (mode == hvdv::VolumeWizardMode::Extend) {
            for (const _DISK_INFO_ADV& m : answer.members)
                numbers.push_back(m.nDiskNumber);
        } else {
            for (const SPair& share : shares)
                if (share.size > 0)
                    numbers.push_back(share.driveNumber);
        }
        CRegionsBusy regions(RegionsOfDisks(numbers), hvdv::opcode::DriveLetter);
        hvdv::COperationBracket busy(
            *part, mode == hvdv::VolumeWizardMode::Extend ? hvdv::opcode::Extend : hvdv::opcode::VolumeSize2);
        grown = part->GrowVolumeBy(shares, delta);
    }
    if (grown)
        RefreshVolumeRows(unique);
}

bool CMultiDiskVolumeFlows::RunVolumeSizeWizard(DWORD unique, __int64* sizeDelta, bool* defragment,
                                                std::vector<SPair>* shares, hvdv::VolumeWizardMode mode)
{
    hvdv::CSpaceSnapshot found = FindVolumePart(unique);
    auto* part = dynamic_cast<CDiskviewVolume*>(found.front());
    if (!part)
        return false;
    std::vector<_DISK_INFO_ADV> candidates;
    hvdv::CreateVolumeAnswer answer;
    const bool offered = defragment && *defragment && mode == hvdv::VolumeWizardMode::Resize;
    if (!AskVolumeSize(*part, mode, offered, false, &candidates, &answer))
        return false;
    if (defragment)
        *defragment = offered && answer.defragmentFirst;
    if (defragment && *defragment)
        return true; // the caller defragments and asks again
    std::vector<SPair> list;
    const __int64 delta = hvdv::VolumeSizeShares(candidates, answer.members, answer.volumeSize, &list);
    if (sizeDelta)
        *sizeDelta = delta;
    if (shares)
        *shares = list;
    return true;
}
