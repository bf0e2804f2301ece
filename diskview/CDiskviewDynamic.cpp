#include "CDiskviewDynamic.h"
#include "CAwaitingAnswer.h"

#include "CNewPartitionDriver.h"
#include "CDiskMapDialogs.h"
#include "CExclusiveLock.h"
#include "COperationBracket.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "MirrorMembers.h"
#include "QuonrsIds.h"
#include "VolumeHealth.h"

#include <set>

CDiskviewDynamic::CDiskviewDynamic(int number, std::shared_ptr<IDiskMapHost> host)
    : CDiskviewDynamic(hvdv::eDynamicDrive, number, std::move(host))
{
}

CDiskviewDynamic::CDiskviewDynamic(hvdv::EDeviceType kind, int number, std::shared_ptr<IDiskMapHost> host)
    : tCDynamic(kind, number)
{
    SetHost(std::move(host));
}

CDiskviewDynamic::~CDiskviewDynamic() = default;

namespace {
const int kForeignDisk = 6; // drive state of a disk from another system
} // namespace

void CDiskviewDynamic::ReconcileChildren()
{
    if (static_cast<int>(GetDriveState()) == kForeignDisk)
        return;
    ReconcileVolumes();
    ReconcileUnallocated();
}

void CDiskviewDynamic::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(2, {});
    for (int i = 0; i < VolumeCount(); ++i)
        lists[0].push_back(Volume(i));
    for (int i = 0; i < UnallocatedCount(); ++i)
        lists[1].push_back(Unallocated(i));
}

bool CDiskviewDynamic::HasReportRow(CDiskviewPartGui* space)
{
    auto* part = dynamic_cast<CDiskviewVolume*>(space);
    return part && part->RegionPosition() != -1 && (!part->IsPolyVolume() || part->IsFirstPart());
}

__int64 CDiskviewDynamic::UsableFreeSpace()
{
    // The view's worker asks it for every row while candidates are collected.
    std::vector<hvdv::FreeRegion> regions;
    hvdv::CExclusiveLock lock(&ChildLock());
    // The room past an MBR table's reach holds no volume.
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (CDiskviewUnallocated* region = Unallocated(i); region && !region->IsPastTableReach())
            regions.push_back({region->GetStart(), region->GetSize()});
    return hvdv::UsableFreeRoom(regions, GetSize(), GetVolumeMinSize());
}

void CDiskviewDynamic::Rebind(int number)
{
    // Bound first, so that the icon follows the state of the disk the row now stands for.
    CDiskviewHdd::Rebind(number);
    if (GetSafeHwnd())
        ReloadIcon();
}

hvdv::ChildAnswer CDiskviewDynamic::CommandAnswers()
{
    hvdv::DynamicRowFacts r;
    r.drive = DriveFactsNow();
    r.gpt = IsGptRow();
    // The rules read the hard-disk facts and the free room only for a selected row.
    if (r.drive.selected) {
        r.hdd = HddFactsNow();
        r.usableFree = UsableFreeSpace();
    }
    std::vector<hvdv::ChildAnswer> volumes, regions;
    for (int i = 0; i < VolumeCount(); ++i)
        if (CDiskviewVolume* part = Volume(i); part && part->IsSelected())
            volumes.push_back(part->CommandAnswers());
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (CDiskviewUnallocated* region = Unallocated(i); region && region->IsSelected())
            regions.push_back(region->CommandAnswers());
    return [r, volumes, regions](DWORD mask) { return hvdv::IsDynamicRowCommandEnabled(r, mask, volumes, regions); };
}

// ---- volumes over several disks ----

void CDiskviewDynamic::BeginVolumeOperation(DWORD volume, hvdv::OperationCode code, hvdv::CSpaceSnapshot& marked)
{
    // Workers walk the rows of the view for a volume operation; only the view's row lock keeps a
    // rebuild from destroying the row meanwhile. A host without a map has nothing to hold.
    ASSERT_INVARIANT(Host().HoldsRowLockOrHasNoMap(),
                     "the view's row lock is held while a volume operation marks a row");
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < VolumeCount(); ++i)
        if (CDiskviewVolume* part = Volume(i); part && part->VolumeUnique() == volume) {
            part->CDiskviewPartGui::OperationStart(code);
            marked.Add(part);
        }
}

void CDiskviewDynamic::EndVolumeOperation(DWORD volume)
{
    ASSERT_INVARIANT(Host().HoldsRowLockOrHasNoMap(),
                     "the view's row lock is held while a volume operation ends on a row");
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < VolumeCount(); ++i)
        if (CDiskviewVolume* part = Volume(i); part && part->VolumeUnique() == volume)
            part->CDiskviewPartGui::OperationEnd();
}

bool CDiskviewDynamic::HoldsVolume(DWORD volume)
{
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < VolumeCount(); ++i)
        if (CDiskviewVolume* part = Volume(i); part && part->VolumeUnique() == volume)
            return true;
    return false;
}

__int64 CDiskviewDynamic::VolumeShare(DWORD volume)
{
    hvdv::CExclusiveLock lock(&ChildLock());
    __int64 share = 0;
    for (int i = 0; i < VolumeCount(); ++i)
        if (CDiskviewVolume* part = Volume(i); part && part->VolumeUnique() == volume)
            share += part->GetSize();
    return share;
}

__int64 CDiskviewDynamic::VolumeShrinkRoom(DWORD volume)
{
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < VolumeCount(); ++i)
        if (CDiskviewVolume* part = Volume(i); part && part->VolumeUnique() == volume)
            return part->GetVolumeShrinkRoom();
    return 0;
}

hvdv::CSpaceSnapshot CDiskviewDynamic::PartOfVolume(DWORD volume)
{
    hvdv::CSpaceSnapshot found;
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < VolumeCount(); ++i) {
        if (CDiskviewVolume* part = Volume(i); part && part->VolumeUnique() == volume) {
            found.Add(part);
            break;
        }
    }
    return found;
}

void CDiskviewDynamic::MarkVolumeMembers(DWORD volume)
{
    for (int i = VolumeCount() - 1; i >= 0; --i) {
        CDiskviewVolume* part = Volume(i);
        if (part)
            part->SetMemberMark(volume != 0 && part->IsPolyVolume() && part->VolumeUnique() == volume &&
                                !part->IsSelected());
    }
}

void CDiskviewDynamic::DeselectAll()
{
    MarkVolumeMembers(0);
    CDiskViewDrive::DeselectAll();
}

// ---- the run routine ----

const CDiskviewHdd::Operation<CDiskviewDynamic> CDiskviewDynamic::kOperations[] = {
    {hvdv::opcode::VolumeSize2, &CDiskviewDynamic::ResizeVolumeMode2},
    {hvdv::opcode::Extend, &CDiskviewDynamic::ExtendVolume},
    {hvdv::opcode::ImportDisk, &CDiskviewDynamic::ImportDisk},
    {hvdv::opcode::EraseFromDatabase, &CDiskviewDynamic::EraseFromDatabase},
    {hvdv::opcode::Reconnect, &CDiskviewDynamic::Reconnect},
    {hvdv::opcode::RestartVolume, &CDiskviewDynamic::RestartVolume},
    {hvdv::opcode::BreakMirror, &CDiskviewDynamic::BreakMirror},
    {hvdv::opcode::RemoveMirror, &CDiskviewDynamic::RemoveMirror},
    {hvdv::opcode::ToBasic, &CDiskviewDynamic::ConvertToBasic},
};

bool CDiskviewDynamic::PassedServiceWarning()
{
    return hvdv::CDiskMapDialogs::Current().ConfirmDiskService();
}

bool CDiskviewDynamic::RunOwnCode(hvdv::OperationCode code)
{
    for (const Operation<CDiskviewDynamic>& entry : kOperations) {
        if (entry.code != code)
            continue;
        // Every row gets the code; only the row that holds its target asks the user.
        const bool diskCode = code == hvdv::opcode::ImportDisk || code == hvdv::opcode::EraseFromDatabase ||
                              code == hvdv::opcode::Reconnect || code == hvdv::opcode::ToBasic;
        if (diskCode ? !IsSelected() : FirstSelectedVolume().empty())
            return true;
        if (code != hvdv::opcode::ToBasic && !PassedServiceWarning())
            return true;   // declined: nothing changes
        (this->*entry.run)();
        return true;
    }
    return false;
}

hvdv::CSpaceSnapshot CDiskviewDynamic::FirstSelectedVolume()
{
    hvdv::CSpaceSnapshot first;
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < VolumeCount(); ++i) {
        if (CDiskviewVolume* part = Volume(i); part && part->IsSelected()) {
            first.Add(part);
            break;
        }
    }
    return first;
}

bool CDiskviewDynamic::RunDiskUpkeep(int (CEal::*call)())
{
    if (!IsSelected())
        return false;
    if (!(this->*call)())
        return false;   // the engine reported why; nothing changed
    Rescan(1);
    WantRebuild();
    return true;
}

void CDiskviewDynamic::ImportDisk() { RunDiskUpkeep(&CEal::ImportDynamicDisk); }

void CDiskviewDynamic::EraseFromDatabase()
{
    if (RunDiskUpkeep(&CEal::EraseDiskFromDatabase))
        Shell().RefreshViews();
}

void CDiskviewDynamic::Reconnect()
{
    // The disk's copies are brought up to date from here on, and a rescan may wait for them (up
    // to 30 s): the map's rebuild rescans off its thread, saying why, not this worker, which
    // would keep the disk busy meanwhile.
    if (IsSelected() && ReconnectDisk())
        WantRebuildAfterCopyStart();
}

void CDiskviewDynamic::ConvertToBasic() { RunDiskUpkeep(&CEal::ToBasic); }

void CDiskviewDynamic::RestartVolume()
{
    hvdv::CSpaceSnapshot part = FirstSelectedVolume();
    if (!part.empty())
        StartSpaces(part, hvdv::opcode::RestartVolume);
}

std::wstring CDiskviewDynamic::RunningSystemText(CDiskviewVolume& part)
{
    if (!(static_cast<unsigned>(part.Roles()) & hvdv::role::WindowsFolder))
        return std::wstring();
    return hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_RUNNING_SYSTEM_VOLUME)),
                            part.QuestionName(false).c_str());
}

std::wstring CDiskviewDynamic::LetterKeptText(CDiskviewVolume& part)
{
    const wchar_t letter = part.GetDriveLetter();
    const std::vector<std::wstring> folders = part.GetDrivePaths();
    if (letter == 0 && folders.empty())
        return std::wstring();
    int keeps = -1, loses = -1;
    for (const hvdv::VolumeMember& member : Host().VolumeMembers(part.VolumeUnique())) {
        hvdv::CSpaceSnapshot found;
        Host().FindPartOfVolumeOn(part.VolumeUnique(), member.diskNumber, found);
        auto* half = dynamic_cast<CDiskviewVolume*>(found.front());
        if (half && half->IsPolyVolumeFirst())
            keeps = member.diskNumber;
        else
            loses = member.diskNumber;
    }
    if (keeps < 0 || loses < 0)
        return std::wstring();
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    std::wstring text;
    if (letter != 0)
        text = hvdv::FormatText(load(IDS_BREAK_MIRROR_LETTER_KEPT).c_str(), hvdv::DiskName(keeps, load).c_str(), letter,
                                hvdv::DiskName(loses, load).c_str());
    // The engine leaves the mount folders with the first half, as the letter.
    if (!folders.empty()) {
        std::wstring names;
        for (const std::wstring& folder : folders)
            names += (names.empty() ? L"" : L", ") + folder;
        text += (text.empty() ? L"" : L" ")
            + hvdv::FormatText(
                    load(folders.size() == 1 ? IDS_BREAK_MIRROR_FOLDER_KEPT : IDS_BREAK_MIRROR_FOLDERS_KEPT).c_str(),
                    hvdv::DiskName(keeps, load).c_str(), names.c_str(), hvdv::DiskName(loses, load).c_str());
    }
    return text;
}

bool CDiskviewDynamic::ConfirmMirrorBreak(CDiskviewVolume& part)
{
    // Nothing shows as running while the question waits.
    hvdv::CAwaitingAnswer asking({this, &part});
    // The question speaks of the letter only where the volume has one, else of its folders.
    UINT questionId = hvdv::kBreakMirrorQuestion;
    if (part.GetDriveLetter() == 0)
        questionId = part.GetDrivePaths().empty() ? IDS_CONFIRM_BREAK_MIRROR_UNNAMED : IDS_CONFIRM_BREAK_MIRROR_FOLDERS;
    std::wstring question
        = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(questionId)), part.QuestionName(true).c_str());
    // Which half keeps the letter, and with it, for the volume Windows runs from, the system;
    // each half is then the only copy of its volume, on a disk that may be at risk.
    std::wstring halves = RunningSystemText(part);
    if (const std::wstring kept = LetterKeptText(part); !kept.empty())
        halves += (halves.empty() ? L"" : L" ") + kept;
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    for (const hvdv::VolumeMember& member : Host().VolumeMembers(part.VolumeUnique()))
        if (const std::wstring warning = hvdv::KeptCopyWarningText(member, load); !warning.empty())
            halves += (halves.empty() ? L"" : L" ") + warning;
    if (!halves.empty())
        question = halves + L"\n\n" + question;
    return Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

bool CDiskviewDynamic::RefusedForBusyMemberDisk(CDiskviewVolume& part)
{
    const int busy = hvdv::BusyDiskOfVolume(part.VolumeUnique());
    if (busy < 0)
        return false;
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    Shell().ShowAppMessageText(hvdv::MemberDiskBusyText(part.LossTargetNow().name, busy, load).c_str(),
                               MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool CDiskviewDynamic::RefusedWhileResynchronising(CDiskviewVolume& part, int removedDisk)
{
    const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(part.VolumeUnique());
    const hvdv::VolumeMember* copy = hvdv::ResynchronisingMember(members);
    // The copy being resynchronised may go: it is no source.
    if (!copy || (removedDisk >= 0 && copy->diskNumber == removedDisk))
        return false;
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    Shell().ShowAppMessageText(hvdv::ResynchronisingRefusalText(part.LossTargetNow().name, members, load).c_str(),
                               MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CDiskviewDynamic::BreakMirror()
{
    hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part || RefusedForBusyMemberDisk(*part) || RefusedWhileResynchronising(*part, -1) || !ConfirmMirrorBreak(*part)
        || !part->BreakMirror())
        return;
    Host().RelayoutVolumeRows(part->VolumeUnique());
    WantRebuild();
}

namespace {

// The member on that disk; a default one (a healthy copy) when none is there.
hvdv::VolumeMember MemberOn(const std::vector<hvdv::VolumeMember>& members, int diskNumber)
{
    for (const hvdv::VolumeMember& m : members)
        if (m.diskNumber == diskNumber)
            return m;
    hvdv::VolumeMember none;
    none.diskNumber = diskNumber;
    return none;
}

// A question that keeps a copy that is not current (out of date, never completed, or one its
// record cannot tell of) has Cancel as its default: OK keeps the older data or none.
UINT RemovalQuestionFlags(const hvdv::VolumeMember& kept)
{
    const UINT flags = MB_OKCANCEL | MB_ICONWARNING;
    return hvdv::MemberCurrent(kept) ? flags : flags | MB_DEFBUTTON2;
}

} // namespace

bool CDiskviewDynamic::ConfirmCurrentCopyRemoval(CDiskviewVolume& part, const hvdv::VolumeMember& removed,
                                                 const hvdv::VolumeMember& kept)
{
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    std::wstring question = hvdv::RemoveCurrentCopyQuestionText(part.LossTargetNow().name, removed, kept, load);
    if (const std::wstring running = RunningSystemText(part); !running.empty())
        question = running + L"\n\n" + question;
    return Shell().ShowAppMessageText(question.c_str(), RemovalQuestionFlags(kept)) == IDOK;
}

bool CDiskviewDynamic::ConfirmMirrorRemoval(CDiskviewVolume& part, bool* keepOlder)
{
    const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(part.VolumeUnique());
    const hvdv::MirrorRemoval removal = hvdv::JudgeMirrorRemoval(members, part.DriveNumber());
    const std::wstring volume = part.LossTargetNow().name;
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    if (removal.refused) {
        // An offline or foreign disk is named as it stands, not as missing or failed.
        const bool named = removal.lost.state == hvdv::eMemberOffline || removal.lost.disk == hvdv::MemberDisk::Foreign;
        Shell().ShowAppMessageText(
            hvdv::RemoveMirrorRefusalText(volume, part.DriveNumber(), removal.lostDisk, load, removal.lostOutOfDate,
                                          named ? hvdv::MemberStateWord(removal.lost, load) : std::wstring(),
                                          removal.lost.record == hvdv::eRecordIncomplete)
                .c_str(),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const hvdv::VolumeMember kept = MemberOn(members, removal.keptDisk);
    if (removal.keepsOlderData) {
        *keepOlder = true;
        return ConfirmCurrentCopyRemoval(part, MemberOn(members, part.DriveNumber()), kept);
    }
    std::wstring question
        = hvdv::RemoveMirrorQuestionText(volume, removal.removesGoneHalf ? -1 : part.DriveNumber(), kept, load);
    if (const std::wstring running = RunningSystemText(part); !running.empty())
        question = running + L"\n\n" + question;
    // Its warning names a copy kept that is not current: the answer chose to keep it.
    *keepOlder = !hvdv::MemberCurrent(kept);
    return Shell().ShowAppMessageText(question.c_str(), RemovalQuestionFlags(kept)) == IDOK;
}

bool CDiskviewDynamic::AskCopyToRemove(CDiskviewVolume& part, hvdv::MirrorCopyOrder* choice, bool* keepOlder,
                                       hvdv::CSpaceSnapshot* removed)
{
    const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(part.VolumeUnique());
    const hvdv::MirrorCopyOrder order = hvdv::OrderCopiesForRemoval(members);
    if (!order.valid)
        return false;
    // The part of each copy, pinned before anything is asked: each one stays bound to its own
    // engine entry, so the copy the answer names is the one removed even when a rescan numbers
    // the disks anew while the user reads the question. A half that is gone has none.
    hvdv::CSpaceSnapshot firstPart, secondPart;
    if (order.first.disk != hvdv::MemberDisk::Gone)
        Host().FindPartOfVolumeOn(part.VolumeUnique(), order.first.diskNumber, firstPart);
    Host().FindPartOfVolumeOn(part.VolumeUnique(), order.second.diskNumber, secondPart);
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    // Only one copy can be read, or one half is gone (it stands first): the other one is the
    // only copy that may go, asked as from its own block. A half that was wiped or lost has no
    // disk to name and is no choice: the question names the disk the volume stays on, even when
    // that one is missing too, and the engine removes the gone half through it.
    const bool gone = order.first.disk == hvdv::MemberDisk::Gone;
    if (gone || (order.second.readable && !order.first.readable && hvdv::MemberCurrent(order.second))) {
        std::wstring question = hvdv::RemoveMirrorQuestionText(part.LossTargetNow().name,
                                                               gone ? -1 : order.first.diskNumber, order.second, load);
        if (const std::wstring running = RunningSystemText(part); !running.empty())
            question = running + L"\n\n" + question;
        if (Shell().ShowAppMessageText(question.c_str(), RemovalQuestionFlags(order.second)) != IDOK)
            return false;
        // Its warning named the copy kept as not current: the answer chose to keep it. The
        // engine removes a gone half through the half that stays.
        *keepOlder = !hvdv::MemberCurrent(order.second);
        *choice = order;
        *removed = std::move(gone ? secondPart : firstPart);
        return true;
    }
    // The user picks the copy by the disk named on its button: no answer removes a copy the
    // user did not name.
    hvdv::RemoveCopyRequest request;
    request.caption = Shell().LoadText(IDS_REMOVE_COPY_CAPTION);
    std::wstring text = hvdv::RemoveCopyChoiceText(part.LossTargetNow().name, order, load);
    if (const std::wstring running = RunningSystemText(part); !running.empty())
        text = running + L"\n\n" + text;
    request.text = text.c_str();
    const hvdv::VolumeMember* copies[2] = {&order.first, &order.second};
    for (int i = 0; i < 2; ++i) {
        request.copies[i].diskNumber = copies[i]->diskNumber;
        request.copies[i].button = hvdv::RemoveCopyButtonText(copies[i]->diskNumber, load).c_str();
    }
    const int chosen = hvdv::CDiskMapDialogs::Current().AskCopyToRemove(request).diskNumber;
    // Cancel and a choice that could not be shown answer -1, which names no disk.
    if (chosen < 0)
        return false;
    hvdv::MirrorCopyOrder picked;
    if (chosen == order.first.diskNumber) {
        picked = order;
        *removed = std::move(firstPart);
    } else if (chosen == order.second.diskNumber) {
        picked.valid = true;
        picked.first = order.second;
        picked.second = order.first;
        *removed = std::move(secondPart);
    } else {
        return false;
    }
    // The only current copy picked while the other is not current: the older data (or none) are
    // kept only on the answer to its own question.
    if (hvdv::JudgeMirrorRemoval(members, picked.first.diskNumber).keepsOlderData) {
        if (!ConfirmCurrentCopyRemoval(part, picked.first, picked.second))
            return false;
        *keepOlder = true;
    }
    *choice = picked;
    return true;
}

void CDiskviewDynamic::RemoveMirror()
{
    hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    // A busy disk gives no copy: the judgement of which copy stays would name the wrong reason.
    if (!part || RefusedForBusyMemberDisk(*part))
        return;
    // Chosen through its report row, the volume names no half: the user picks the copy.
    hvdv::CSpaceSnapshot chosen;
    CDiskviewVolume* removed = part;
    bool keepOlder = false;
    {
        // Nothing shows as running while the question waits.
        hvdv::CAwaitingAnswer asking({this, part});
        if (Host().IsChosenAsWholeVolume(part->GetId())) {
            hvdv::MirrorCopyOrder choice;
            if (!AskCopyToRemove(*part, &choice, &keepOlder, &chosen))
                return;
            // A half that was wiped or lost has no part of its own: the engine removes it
            // through the half that stays.
            const bool gone = choice.first.disk == hvdv::MemberDisk::Gone;
            if (!gone && RefusedWhileResynchronising(*part, choice.first.diskNumber))
                return;
            removed = dynamic_cast<CDiskviewVolume*>(chosen.front());
        } else if (RefusedWhileResynchronising(*part, part->DriveNumber())
                   || !ConfirmMirrorRemoval(*part, &keepOlder)) {
            return;
        }
    }
    // The block's part is bound to its engine entry, which a rescan does not change.
    if (!removed || !removed->RemoveMirror(keepOlder))
        return;
    Host().NotifyVolumeRows(removed->VolumeUnique());
    Host().RelayoutVolumeRows(removed->VolumeUnique());
    WantRebuild();
}

void CDiskviewDynamic::RunVolumeSizeStep(hvdv::VolumeWizardMode mode)
{
    hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part || part->RefusedAsNotHealthy())
        return;
    IDiskMapHost& host = Host();
    const DWORD volume = part->VolumeUnique();
    __int64 size = 0;
    bool grown = false;
    {
        hvdv::COperationBracket busy(
            *part, mode == hvdv::VolumeWizardMode::Extend ? hvdv::opcode::Extend : hvdv::opcode::VolumeSize2);
        bool defragment = part->IsFileSystemKnown();
        std::vector<SPair> shares;
        if (!host.RunVolumeSizeWizard(volume, &size, &defragment, &shares, mode))
            return;
        while (defragment) {
            part->Defragment();
            defragment = false;
            if (!host.RunVolumeSizeWizard(volume, &size, &defragment, &shares, mode))
                return;
        }
        grown = !shares.empty() && part->GrowVolumeBy(shares, size);
    }
    if (grown)
        host.NotifyVolumeRows(volume);
}

std::vector<hvdv::SpreadVolume> CDiskviewDynamic::SpreadVolumesNow()
{
    std::vector<hvdv::SpreadVolume> volumes;
    IDiskMapHost& host = Host();
    const hvdv::CSpaceSnapshot parts
        = SnapshotSpaces([](CDiskviewPartGui* space) { return dynamic_cast<CDiskviewVolume*>(space) != nullptr; });
    std::set<DWORD> seen;
    // The snapshot runs from the disk's end.
    for (auto it = parts.end(); it != parts.begin();) {
        auto* part = static_cast<CDiskviewVolume*>(*--it);
        hvdv::SpreadVolume volume;
        volume.naming = part->NamingNow();
        volume.type = part->GetType();
        if (!part->IsPolyVolume()) {
            // A simple volume lies on this disk alone; without label or letter the note covers it.
            if (volume.naming.label.empty() && volume.naming.letter == 0)
                continue;
            volume.members.push_back({GetNumber(), true});
            volumes.push_back(volume);
            continue;
        }
        if (!seen.insert(part->VolumeUnique()).second)
            continue;
        volume.members = host.VolumeMembers(part->VolumeUnique());
        volumes.push_back(volume);
    }
    return volumes;
}

void CDiskviewDynamic::DeleteSelected()
{
    hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part)
        return;
    const DWORD volume = part->VolumeUnique();
    if (!part->Delete(this))
        return;
    Host().NotifyVolumeRows(volume);
    Host().RelayoutVolumeRows(volume);
    Shell().RefreshViews();
}

void CDiskviewDynamic::NewPartition() { CNewPartitionDriver::RunDynamic(*this); }
