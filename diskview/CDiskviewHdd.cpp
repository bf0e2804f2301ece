#include "CDiskviewHdd.h"

#include "CAwaitingAnswer.h"

#include "CDiskMapDialogs.h"
#include "CExclusiveLock.h"
#include "COperationBracket.h"
#include "DataLossTexts.h"
#include "DiskMapTexts.h"
#include "CDiskviewPartition.h"
#include "CDiskviewVolume.h"
#include "DiskCommandMasks.h"
#include "IUsedSpace.h"
#include "SpaceProgress.h"
#include "QuonrsIds.h"
#include "WipeDiskReach.h"

#include <algorithm>
#include <set>

CDiskviewHdd::CDiskviewHdd(hvdv::EDeviceType kind, int number) : tCHdd(kind, number) {}

CDiskviewHdd::~CDiskviewHdd() = default;

void CDiskviewHdd::ReconcileChildren() { ReconcileUnallocated(); }

CDiskviewPartGui* CDiskviewHdd::SpaceAt(int flat)
{
    if (flat < 0)
        return nullptr;
    if (flat < PartitionCount())
        return dynamic_cast<CDiskviewPartGui*>(Partition(flat));
    return Unallocated(flat - PartitionCount());
}

bool CDiskviewHdd::HasPartitionWithRole(unsigned flags)
{
    // Asked on the row's worker too (the whole-disk wipe).
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = PartitionCount() - 1; i >= 0; --i) {
        auto* part = dynamic_cast<CDiskviewPartition*>(Partition(i));
        if (part && (static_cast<unsigned>(part->Roles()) & flags))
            return true;
    }
    return false;
}

bool CDiskviewHdd::HoldsStartingPartition()
{
    // Asked before the row's own lock is taken: the rule walks every row under the map's lock.
    const std::vector<DWORD> starting = Host().StartingEntries();
    return !SnapshotSpaces([&starting](CDiskviewPartGui* space) {
                return std::find(starting.begin(), starting.end(), space->GetId()) != starting.end();
            }).empty();
}

std::wstring CDiskviewHdd::OtherSystemsText()
{
    const std::vector<DWORD> starting = Host().StartingEntries();
    const bool gpt = GetType() == hvdv::eGptDrive;
    const hvdv::CSpaceSnapshot parts = SnapshotSpaces([&starting, gpt](CDiskviewPartGui* space) {
        auto* part = dynamic_cast<CDiskviewPartition*>(space);
        if (part == nullptr)
            return false;
        const bool marked = (static_cast<unsigned>(part->Roles()) & hvdv::role::Active) != 0;
        // Windows' own partitions of a GPT disk are no other system's: its EFI system partition
        // (the one the engine marks active) and those the engine keeps hidden (the reserved
        // partition, which holds no file system Windows reads, and a hidden recovery partition).
        if (gpt && (marked || part->RegionPosition() == -1))
            return false;
        // An active partition the computer does not start from is where another system starts.
        return part->MayHoldOtherSystemData()
            || (marked && std::find(starting.begin(), starting.end(), part->GetId()) == starting.end());
    });
    std::vector<hvdv::LossTarget> named;
    // The snapshot runs from the disk's end.
    for (auto it = parts.end(); it != parts.begin();) {
        auto* part = static_cast<CDiskviewPartition*>(*--it);
        hvdv::LossTarget target;
        target.name = part->QuestionName(false);
        target.size = part->GetSize();
        named.push_back(target);
    }
    const std::wstring disk = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_DISK_NUMBER)), GetNumber());
    return hvdv::DynamicOtherSystemsText(disk, named, CDiskviewPartGui::ShellTexts(), CDiskviewPartGui::ShellSizes());
}

std::wstring CDiskviewHdd::FoldersLostWithDisk()
{
    const hvdv::CSpaceSnapshot parts
        = SnapshotSpaces([](CDiskviewPartGui* space) { return dynamic_cast<CDiskviewPartition*>(space) != nullptr; });
    const int self = GetNumber();
    std::vector<std::vector<std::wstring>> hosts;
    std::set<DWORD> seen;
    // The snapshot runs from the disk's end.
    for (auto it = parts.end(); it != parts.begin();) {
        auto* part = static_cast<CDiskviewPartition*>(*--it);
        // A mirror or RAID-5 volume whose other members still hold all its data, readable,
        // keeps its file system there; one left unreadable (a member already away) loses it,
        // as a volume on this disk or a spanned or striped one does.
        if (auto* volume = dynamic_cast<CDiskviewVolume*>(part); volume != nullptr && volume->IsPolyVolume()) {
            if (!seen.insert(volume->VolumeUnique()).second)
                continue;
            hvdv::SpreadVolume spread;
            spread.type = part->GetType();
            spread.members = Host().VolumeMembers(volume->VolumeUnique());
            if (hvdv::JudgeWipeReach(spread, self) == hvdv::WipeReach::StaysReadable)
                continue;
        }
        hosts.push_back(part->MountRoots());
    }
    std::vector<hvdv::MountedFolder> lost;
    for (const std::vector<std::wstring>& roots : hosts)
        for (const hvdv::MountedFolder& folder : Host().FoldersOn(roots))
            // A volume on this disk alone goes with it, as the question says already.
            if (std::any_of(folder.naming.disks.begin(), folder.naming.disks.end(),
                            [self](int disk) { return disk != self; }))
                lost.push_back(folder);
    return hvdv::FoldersLostText(lost, CDiskviewPartGui::ShellTexts());
}

std::vector<hvdv::SpreadVolume> CDiskviewHdd::SpreadVolumesNow()
{
    std::vector<hvdv::SpreadVolume> volumes;
    const hvdv::CSpaceSnapshot parts
        = SnapshotSpaces([](CDiskviewPartGui* space) { return dynamic_cast<CDiskviewPartition*>(space) != nullptr; });
    // The snapshot runs from the disk's end.
    for (auto it = parts.end(); it != parts.begin();) {
        auto* part = static_cast<CDiskviewPartition*>(*--it);
        hvdv::SpreadVolume volume;
        volume.naming = part->NamingNow();
        // A space without label or letter has no name of its own: the disk's note covers it.
        if (volume.naming.label.empty() && volume.naming.letter == 0)
            continue;
        volume.type = part->GetType();
        volume.members.push_back({GetNumber(), true});
        volumes.push_back(volume);
    }
    return volumes;
}

hvdv::HddFacts CDiskviewHdd::HddFactsNow()
{
    hvdv::HddFacts f;
    f.engineSupportsDynamic = DoSupportDynamicDisk() != 0;
    f.engineSupportsGpt = DoSupportGptDisk() != 0;
    f.state = GetState();
    f.driveState = static_cast<int>(GetDriveState());
    f.busType = GetDeviceBusType();
    f.usable = IsUsable();
    f.hasPartitions = PartitionCount() > 0;
    for (int i = 0; i < PartitionCount(); ++i)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(Partition(i)))
            f.partitionRoles |= static_cast<unsigned>(part->Roles());
    f.platform = Shell().Platform();
    return f;
}

CDiskviewPartGui* CDiskviewHdd::FirstSelectedUnallocated()
{
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (Unallocated(i) && Unallocated(i)->IsSelected())
            return Unallocated(i);
    return nullptr;
}

hvdv::ChildAnswer CDiskviewHdd::SelectedUnallocatedAnswer()
{
    CDiskviewPartGui* region = FirstSelectedUnallocated();
    if (!region)
        return hvdv::ChildAnswer();
    return region->CommandAnswers();
}

void CDiskviewHdd::RefreshAfterChange()
{
    NotifyGadget(this, kCmdRefresh, false);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
    Shell().RefreshViews();
}

void CDiskviewHdd::SetActive()
{
    // Every row gets the code; only the one that holds the selection answers.
    const bool holdsSelection =
        IsSelected() || !SnapshotSpaces([](CDiskviewPartGui* space) { return space->IsSelected(); }).empty();
    if (holdsSelection)
        Shell().ShowAppMessage(IDS_CANNOT_MAKE_ACTIVE, MB_ICONHAND);
}

// ---- the run routine ----

const CDiskviewHdd::Operation<CDiskviewHdd> CDiskviewHdd::kSharedOperations[] = {
    {hvdv::opcode::SetActive, &CDiskviewHdd::RunSetActive},
    {hvdv::opcode::DriveLetter, &CDiskviewHdd::RunLetters},
    {hvdv::opcode::Resize, &CDiskviewHdd::RunResize},
    {hvdv::opcode::Delete, &CDiskviewHdd::RunDelete},
    {hvdv::opcode::WipeFreeSpace, &CDiskviewHdd::RunWipeFreeSpace},
    {hvdv::opcode::WipePartition, &CDiskviewHdd::RunWipePartition},
    {hvdv::opcode::WipeDisk, &CDiskviewHdd::WipeDisk},
    {hvdv::opcode::WipeRegion, &CDiskviewHdd::RunWipeRegion},
    {hvdv::opcode::NewPartition, &CDiskviewHdd::RunNewPartition},
    {hvdv::opcode::Format, &CDiskviewHdd::RunFormat},
    {hvdv::opcode::ToMbr, &CDiskviewHdd::RunToMbr},
    {hvdv::opcode::ToGpt, &CDiskviewHdd::RunToGpt},
    {hvdv::opcode::Cancel, &CDiskviewHdd::RunCancel},
};

bool CDiskviewHdd::RunSharedCode(hvdv::OperationCode code) { return RunFromTable(*this, kSharedOperations, code); }

void CDiskviewHdd::Run()
{
    SetCursorId(IDC_WAIT);
    try {
        const hvdv::OperationCode code = StartedCode();
        if (!RunOwnCode(code) && !RunSharedCode(code) && !hvdv::opcode::IsNamed(code))
            Shell().ReportBug(L"drive row: unknown operation code", code);
    } catch (...) {
        // The worker's run: a failed operation ends here; the engine reported its error.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    SetCursorId(IDC_ARROW);
}

void CDiskviewHdd::OperationEnd()
{
    CDiskViewDrive::OperationEnd();
    // This is the row's worker: the map, which may be closing meanwhile, is only posted to,
    // through the host (a map that is gone takes no message).
    if (m_rebuildWanted.exchange(false)) {
        if (m_copyMayRun.exchange(false))
            Host().PostRebuildAfterCopyStart();
        else
            Host().PostRebuild();
    } else
        Host().PostCheckWidth(); // a new block may need more room
}

hvdv::CSpaceSnapshot CDiskviewHdd::SelectedUsedSpaces()
{
    return SnapshotSpaces([](CDiskviewPartGui* space) {
        return space->IsSelected() && dynamic_cast<hvdv::IUsedSpace*>(space) != nullptr;
    });
}

hvdv::CSpaceSnapshot CDiskviewHdd::SelectedRegions()
{
    return SnapshotSpaces([](CDiskviewPartGui* space) {
        return space->IsSelected() && dynamic_cast<CDiskviewUnallocated*>(space) != nullptr;
    });
}

void CDiskviewHdd::StartSpaces(const hvdv::CSpaceSnapshot& spaces, hvdv::OperationCode code)
{
    // Last index first; a space whose own operation still runs keeps it.
    for (CDiskviewPartGui* space : spaces)
        space->StartOperation(code);
}

void CDiskviewHdd::RunLetters()
{
    const hvdv::CSpaceSnapshot spaces = SelectedUsedSpaces();
    for (CDiskviewPartGui* space : spaces)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(space))
            part->ChangeLettersAndPaths(this);
}

void CDiskviewHdd::RunResize()
{
    const hvdv::CSpaceSnapshot spaces = SelectedUsedSpaces();
    for (CDiskviewPartGui* space : spaces) {
        auto* part = dynamic_cast<CDiskviewPartition*>(space);
        if (!part)
            continue;
        {
            hvdv::COperationBracket busy(*part, hvdv::opcode::Resize);
            part->ResizeMove(this);
            hvdv::CDriveGadget::NotifyGadget(this, kCmdDetailsAndLinks, false);
        }
        WantRebuild();
    }
}

void CDiskviewHdd::RunWipeFreeSpace() { StartSpaces(SelectedUsedSpaces(), hvdv::opcode::WipeFreeSpace); }
void CDiskviewHdd::RunWipePartition() { StartSpaces(SelectedUsedSpaces(), hvdv::opcode::WipePartition); }
void CDiskviewHdd::WipeSelectedRegions() { StartSpaces(SelectedRegions(), hvdv::opcode::WipeRegion); }
void CDiskviewHdd::RunFormat() { StartSpaces(SelectedUsedSpaces(), hvdv::opcode::Format); }

void CDiskviewHdd::RunToMbr()
{
    if (IsSelected() && ToMbr()) {
        Rescan(1);
        WantRebuild();
    }
}

void CDiskviewHdd::RunToGpt()
{
    if (IsSelected() && ToGpt()) {
        Rescan(1);
        WantRebuild();
    }
}

bool CDiskviewHdd::ConfirmDynamicConversion()
{
    // Where the computer starts from is the one rule's answer (HoldsStartingPartition): boot
    // files on a partition it does not start from make no system disk.
    const unsigned kRunningSystemRoles = hvdv::role::WindowsFolder | hvdv::role::PageFile;
    const bool system = HasPartitionWithRole(kRunningSystemRoles) || HoldsStartingPartition();
    const std::wstring others = OtherSystemsText();
    // A disk with volumes becomes basic again only once every one of them is deleted: the user
    // is told before, as on the system disk. The partitions the engine keeps hidden are no
    // volumes the user sees.
    const bool holdsVolumes = !SnapshotSpaces([](CDiskviewPartGui* space) {
                                   auto* part = dynamic_cast<CDiskviewPartition*>(space);
                                   return part != nullptr && part->RegionPosition() != -1;
                               }).empty();
    if (!system && !holdsVolumes && others.empty())
        return true;
    // Nothing shows as running while the question waits.
    hvdv::CAwaitingAnswer asking({this});
    const std::wstring disk = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_DISK_NUMBER)), GetNumber());
    const UINT ask = system ? IDS_CONFIRM_DYNAMIC_SYSTEM_DISK
        : holdsVolumes      ? IDS_CONFIRM_DYNAMIC_DATA_DISK
                            : IDS_CONFIRM_DYNAMIC_ASK;
    std::wstring question = ask == IDS_CONFIRM_DYNAMIC_ASK
        ? hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(ask)), disk.c_str())
        : hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(ask)), disk.c_str(), disk.c_str());
    // No other system starts from this disk or reads it once it is dynamic.
    if (!others.empty())
        question = others + L"\n\n" + question;
    return Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

std::wstring CDiskviewHdd::WipeDiskName(const hvdv::TextLoader& texts)
{
    // The number alone may have passed to another disk since the user looked (a rescan): the
    // model says which disk it is.
    const wchar_t* model = GetDeviceCaption();
    const std::wstring caption = hvdv::TrimBoth(model ? model : L"");
    if (caption.empty())
        return hvdv::FormatText(texts(IDS_DISK_NUMBER).c_str(), GetNumber());
    return hvdv::FormatText(texts(IDS_DISK_NUMBER_MODEL).c_str(), GetNumber(), caption.c_str());
}

void CDiskviewHdd::WipeDisk()
{
    if (!IsSelected())
        return;
    // Until the user has confirmed, the disk shows no wipe.
    hvdv::CAwaitingAnswer asking({this});
    const hvdv::TextLoader texts = CDiskviewPartGui::ShellTexts();
    const hvdv::SizeFormatter sizes = CDiskviewPartGui::ShellSizes();
    const std::wstring diskName = WipeDiskName(texts);
    // Every question before the wipe names each volume it destroys, and those that reach other
    // disks say what they keep there: the method dialog as well as the boxes.
    std::wstring reach = hvdv::WipeReachText(SpreadVolumesNow(), GetNumber(), texts);
    // The folders other volumes are mounted in on the volumes the wipe takes go with them.
    const std::wstring folders = FoldersLostWithDisk();
    if (!folders.empty())
        reach = reach.empty() ? folders : reach + L"\n\n" + folders;
    bool asked = false;
    // The computer starts from a partition of this disk (the one rule of StartingEntries): say
    // so, naming the disk and what becomes of each volume, before anything else.
    if (HoldsStartingPartition()) {
        const std::wstring question = hvdv::StartingDiskWipeQuestionText(diskName, GetSize(), texts, sizes, reach);
        if (Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
            SetOperationCode(hvdv::opcode::Cancel);
            return;
        }
        asked = true;
    }
    hvdv::LossTarget disk;
    disk.name = diskName;
    disk.size = GetSize();
    const std::wstring note = hvdv::WipeNoteText(hvdv::WipeTarget::Disk, disk, texts, sizes);
    const std::wstring lost = reach.empty() ? note : note + L"\n\n" + reach;
    hvdv::WipeMethodRequest request;
    request.target = lost.c_str();
    const hvdv::WipeMethodAnswer answer = hvdv::CDiskMapDialogs::Current().AskWipeMethod(request);
    // The dialog's OK confirmed the wipe of what it named. With the dialog switched off and no
    // boot files, nothing else would stand between the click and the loss of the whole disk: ask
    // once, naming the volumes.
    const bool confirmed = answer.method != hvdv::WipeMethodAnswer::kCancelled
        && (answer.asked || asked
            || Shell().ShowAppMessageText(hvdv::WipeQuestionText(lost, texts).c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION)
                == IDOK);
    if (!confirmed) {
        SetOperationCode(hvdv::opcode::Cancel);
        return;
    }
    asking.End();
    m_wipeWritten.store(false);
    m_wipeReach = reach;
    // A wipe that stopped after its first step has still taken the disk's table: the map reads
    // the disks again then too.
    if (!ScourDisk(static_cast<EStorageWipeMethode>(answer.method)) && !m_wipeWritten.load())
        return;   // the engine reported why
    Rescan(0);
    WantRebuild();
}

void CDiskviewHdd::ReportError(EErrorType type, long code, long extra, int* answer)
{
    if (AnsweredForClose(answer))
        return;
    // A wipe that stopped or failed once it had written has taken the disk's table: the box says
    // so, and what becomes of each volume on it, as the question did. A failure is told first.
    if (type == eResult && GetOperationCode() == hvdv::opcode::WipeDisk && m_wipeWritten.load()) {
        const bool failed = code != eCancelled;
        if (failed)
            CDiskViewDrive::ReportError(type, code, extra, answer);
        const hvdv::TextLoader texts
            = [](UINT id) { return std::wstring(static_cast<LPCWSTR>(hvdv::CDiskMapShell::Current().LoadText(id))); };
        const std::wstring disk = hvdv::FormatText(texts(IDS_DISK_NUMBER).c_str(), GetNumber());
        Shell().ShowAppMessageText(
            hvdv::StoppedWipeText(hvdv::StoppedWipe::Disk, disk, texts, m_wipeReach, failed).c_str(),
            MB_OK | MB_ICONEXCLAMATION);
        if (answer)
            *answer = IDOK;
        return;
    }
    CDiskViewDrive::ReportError(type, code, extra, answer);
}

int CDiskviewHdd::ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error,
                                    int last)
{
    // From its first written step the wipe has taken the volume parts on a dynamic disk: the
    // volumes that reach other disks read as the question said at once, so the map reads them
    // again now rather than at the wipe's end.
    if (error == 0 && !m_wipeWritten.exchange(true)
        && (GetType() == hvdv::eDynamicDrive || GetType() == hvdv::eDynamicGptDrive))
        Host().PostRebuild();
    if (error != 0) {
        // The engine's wipe error: its table entry, answered Yes unless the user cancels.
        const int kWipeErrorType = 1;
        const long kWipeErrorCode = 247;
        int answer = IDYES;
        ReportError(static_cast<EErrorType>(kWipeErrorType), kWipeErrorCode, error, &answer);
        return answer == IDCANCEL ? 0 : 1;
    }
    if (RepaintDue()) {
        bool stop = false;
        const int percent = hvdv::WipeDiskPercent(a, b, c, d, e, f, last, &stop);
        if (stop)
            return 0;
        SetPercent(percent);
        if (GetSafeHwnd())
            ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        NotifyGadget(this, kCmdDetails, true);
    }
    return IsCancelRequested() ? 0 : 1;
}
