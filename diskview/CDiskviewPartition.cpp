#include "CDiskviewPartition.h"

#include "CAwaitingAnswer.h"
#include "CDiskMapDialogs.h"
#include "CEalBridge.h"
#include "CFormatLock.h"
#include "COperationBracket.h"
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "DiskMapTexts.h"
#include "PartInfo.h"
#include "NewPartitionRules.h"
#include "PartitionPlacement.h"
#include "ResizeRoom.h"
#include "SpaceProperties.h"
#include "SpaceRoles.h"
#include "QuonrsIds.h"
#include <algorithm>
#include <cwctype>
#include <shellapi.h>
#include <vector>

CDiskviewPartition::CDiskviewPartition(hvdv::EDeviceType kind, int index) : tCUsedSpace(kind, index) {}

CDiskviewPartition::~CDiskviewPartition() = default;

CString CDiskviewPartition::FileSystemName()
{
    const wchar_t* fs = GetFileSystemType();
    return CString(fs ? fs : L"");
}

namespace {

hvdv::IDiskMapShell& Shell() { return hvdv::CDiskMapShell::Current(); }
hvdv::IDiskMapDialogs& Dialogs() { return hvdv::CDiskMapDialogs::Current(); }

// Line 2 of a partition, appended to text (a CString or the look's own text, which a rescan
// reuses for every block): the size, a blank and the file system.
template <class Text>
void WriteSizeLine(Text& text, const wchar_t* size, const wchar_t* fileSystem)
{
    text += size;
    text += L' ';
    if (fileSystem)
        text += fileSystem;
}

// Line 3, appended the same way: the status and the roles, a blank between them when both
// are there.
template <class Text>
void WriteStatusLine(Text& text, const wchar_t* status, const wchar_t* roles)
{
    text += status;
    if (*roles) {
        if (*status)
            text += L' ';
        text += roles;
    }
}

// Whether the sector right before a primary partition of an MBR disk is free for the boot record
// a logical drive needs (for the first one, the extended partition's start): after the first
// track and in no other partition or logical drive, as the engine asks before it switches one.
bool RoomForBootRecord(int drive, hvdv::EDeviceType driveKind, __int64 start, __int64 sector)
{
    const __int64 kFirstTrackSectors = 63;
    const __int64 record = start - sector;
    if (record < kFirstTrackSectors * sector)
        return false;
    for (hvdv::EDeviceType kind : {hvdv::eBasicPrimary, hvdv::eLogical})
        for (int index = 0; CEal::CheckValidity(drive, driveKind, index, kind); ++index) {
            CEal other;
            if (!other.ResetPointer(drive, driveKind, index, kind, 0))
                continue;
            const __int64 begin = other.GetRegionStart();
            if (begin < start && begin + other.GetRegionSize() > record)
                return false;
        }
    return true;
}

// Label given to a volume that has none.
const UINT kNoLabelText = IDS_LABEL_LOCAL_DISK;

std::vector<std::wstring> PageFileList()
{
    // "ExistingPageFiles" from Windows 6 on, "PagingFiles" before; read whole, however long.
    const wchar_t* key = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
    const wchar_t* name = hvdv::PageFileValueName(Shell().Platform().windows6OrLater);
    DWORD bytes = 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
        bytes == 0)
        return std::vector<std::wstring>();
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, 0);
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &size) != ERROR_SUCCESS)
        return std::vector<std::wstring>();
    return hvdv::SplitMultiString(data.data(), data.size());
}

std::wstring WindowsPath()
{
    if (Shell().IsKettleEnvironment())
        return std::wstring(static_cast<LPCWSTR>(Shell().TargetRoot()));
    wchar_t path[MAX_PATH + 1] = {};
    const UINT n = ::GetWindowsDirectoryW(path, MAX_PATH);
    return n > 0 && n <= MAX_PATH ? std::wstring(path) : std::wstring();
}

// The system facts of the roles are the same for every space that a rescan builds: read once
// for a burst of constructions (a second), not once per candidate.
struct SystemRoleFacts {
    std::wstring windowsPath;
    std::vector<std::wstring> pageFiles;
};

SystemRoleFacts CurrentSystemRoleFacts()
{
    static CCriticalSection lock;
    static SystemRoleFacts cached;
    static DWORD readAt = 0;
    static bool valid = false;
    CSingleLock guard(&lock, TRUE);
    const DWORD now = ::GetTickCount();
    if (!valid || now - readAt > 1000) {
        cached.windowsPath = WindowsPath();
        cached.pageFiles = PageFileList();
        readAt = now;
        valid = true;
    }
    return cached;
}

} // namespace

int CDiskviewPartition::FindRoles()
{
    hvdv::RoleFacts facts;
    facts.driveLetter = GetDriveLetter();
    const SystemRoleFacts system = CurrentSystemRoleFacts();
    facts.windowsPath = system.windowsPath;
    const wchar_t* unique = GetVolumeUniqueName();
    facts.volumeUniqueName = unique ? unique : L"";
    facts.pageFiles = system.pageFiles;
    const int active = IsMarkedAsActivePartition();
    facts.markedActive = active != 0;
    m_roles |= static_cast<int>(hvdv::FindRoleFlags(facts, hvdv::ProbeFileExists));
    return active;
}

bool CDiskviewPartition::IsFileSystemKnown()
{
    const wchar_t* fs = GetFileSystemType();
    if (!fs)
        return false;
    return wcscmp(fs, L"NTFS") == 0 || wcscmp(fs, L"FAT") == 0 || wcscmp(fs, L"FAT32") == 0;
}

bool CDiskviewPartition::HasUnknownContents()
{
    const wchar_t* fs = GetFileSystemType();
    return fs && wcscmp(fs, L"RAW") == 0;
}

CString CDiskviewPartition::Line1()
{
    const wchar_t* label = GetVolumeLabel();
    CString text;
    text.Preallocate((label ? static_cast<int>(wcslen(label)) : 0) + 4);
    hvdv::AppendSpaceName(text, label, GetDriveLetter());
    return text;
}

CString CDiskviewPartition::RolesText()
{
    if (IsBusyNow())
        return CString();
    // Built in the text's own buffer: a rescan asks for it for every partition.
    const int kUsualLength = 40;
    CString text;
    if (m_roles)
        text.Preallocate(kUsualLength);
    hvdv::AppendRoleText(text, static_cast<unsigned>(m_roles), [](UINT id) { return Shell().LoadText(id); });
    return text;
}

CString CDiskviewPartition::Line2()
{
    CString text;
    WriteSizeLine(text, SizeText(), GetFileSystemType());
    return text;
}

CString CDiskviewPartition::Line3()
{
    CString text;
    WriteStatusLine(text, StatusText(), RolesText());
    return text;
}

void CDiskviewPartition::LookAndInfoInto(hvdv::SpaceLook& look, PartInfo& info)
{
    GetInfo(info);
    look.line1.assign(info.m_title.GetString(), static_cast<size_t>(info.m_title.GetLength()));
    look.line2.clear();
    WriteSizeLine(look.line2, info.m_sizeText, info.m_fileSystemText);
    look.line3.clear();
    WriteStatusLine(look.line3, info.m_statusText, info.m_rolesText);
    FillFields(look);
}

void CDiskviewPartition::WriteLines(hvdv::SpaceLook& look)
{
    look.line1.clear();
    hvdv::AppendSpaceName(look.line1, GetVolumeLabel(), GetDriveLetter());
    look.line2.clear();
    WriteSizeLine(look.line2, SizeText(), GetFileSystemType());
    look.line3.clear();
    WriteStatusLine(look.line3, StatusText(), RolesText());
}

CString CDiskviewPartition::StatusText()
{
    const hvdv::TextId t = hvdv::SpaceStatusTextId(IsCancelRequested(), ShowsOperation(), GetOperationCode(), GetState());
    if (!t.id)
        return CString();
    CString text = Shell().LoadText(t.id);
    CString out = text;
    if (t.withPercent)
        out.Format(static_cast<LPCWSTR>(text), GetPercent());
    // A format queued behind another one says so first.
    if (IsBusyNow() && IsWaitingForFormatLock() && !IsCancelRequested())
        out = Shell().LoadText(hvdv::kWaitingForFormatText) + out;
    return out;
}

std::wstring CDiskviewPartition::GetToolTipText()
{
    return hvdv::JoinTooltipLines(static_cast<LPCWSTR>(Line1()), static_cast<LPCWSTR>(Line2()),
                                  static_cast<LPCWSTR>(Line3()));
}

hvdv::SpaceFacts CDiskviewPartition::Facts()
{
    hvdv::SpaceFacts f = CDiskviewPartGui::Facts();
    switch (MenuKind()) {
    case hvdv::MenuObject::Logical: f.cls = hvdv::SpaceClass::Logical; break;
    case hvdv::MenuObject::VolumePart: f.cls = hvdv::SpaceClass::VolumePart; break;
    default: f.cls = hvdv::SpaceClass::Primary; break;
    }
    f.roles = static_cast<unsigned>(m_roles);
    f.fileSystemKnown = IsFileSystemKnown();
    f.canBeActivated = f.cls == hvdv::SpaceClass::Primary && CanPartitionBeActivated() != 0;
    f.markedActive = f.cls == hvdv::SpaceClass::Primary && IsMarkedAsActivePartition() != 0;
    f.noRoomForBootRecord = f.cls == hvdv::SpaceClass::Primary
        ? DriveKind() == hvdv::eBasicDrive && !RoomForBootRecord(DriveNumber(), DriveKind(), GetStart(), SectorSize())
        : f.cls == hvdv::SpaceClass::Logical && NextDriveAtItsEnd();
    return f;
}

bool CDiskviewPartition::NextDriveAtItsEnd()
{
    const __int64 start = GetStart(), end = start + GetSize();
    bool first = true, nextAtEnd = false;
    for (int index = 0; CEal::CheckValidity(DriveNumber(), DriveKind(), index, hvdv::eLogical); ++index) {
        CEal other;
        if (!other.ResetPointer(DriveNumber(), DriveKind(), index, hvdv::eLogical, 0))
            continue;
        const __int64 begin = other.GetRegionStart();
        first = first && begin >= start;
        nextAtEnd = nextAtEnd || (begin >= end && begin - end < SectorSize());
    }
    return first && nextAtEnd;
}

bool CDiskviewPartition::SwitchKind()
{
    m_switchingKind.store(true);
    const bool switched = SwitchLogicalPrimary() != 0;
    m_switchingKind.store(false);
    return switched;
}

void CDiskviewPartition::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewPartGui::GetInfo(info);
    info.m_free = GetSizeFree();
    info.m_freeText = Shell().SizeText(info.m_free);
    if (PartInfo* part = dynamic_cast<PartInfo*>(&info)) {
        const wchar_t letter = GetDriveLetter();
        part->m_letterText = letter ? CString(letter) + L":\\" : CString();
        part->m_fileSystemText = FileSystemName();
        part->m_percentText = hvdv::FreePercentText(info.m_free, info.m_size).c_str();
        part->m_rolesText = RolesText();
        part->m_volumeSize = -1;
        part->m_volumeFree = -1;
    }
}

bool CDiskviewPartition::MayHoldOtherSystemData()
{
    return !hvdv::OtherSystemDataText(LossTargetNow(), m_createdHere.load() != 0, ShellTexts()).empty();
}

std::wstring CDiskviewPartition::FoldersLostText()
{
    return hvdv::FoldersLostText(Host().FoldersOn(MountRoots()), ShellTexts());
}

std::vector<std::wstring> CDiskviewPartition::MountRoots()
{
    std::vector<std::wstring> roots = GetDrivePaths();
    if (const wchar_t letter = GetDriveLetter())
        roots.insert(roots.begin(), std::wstring(1, static_cast<wchar_t>(::towupper(letter))) + L":");
    return roots;
}

bool CDiskviewPartition::StartsComputer()
{
    const std::vector<DWORD> starting = Host().StartingEntries();
    return std::find(starting.begin(), starting.end(), GetId()) != starting.end();
}

bool CDiskviewPartition::ConfirmStartingChange(hvdv::StartingChange change)
{
    const std::wstring question = hvdv::StartingPartitionQuestionText(change, QuestionName(true), LossTargetNow().size,
                                                                      ShellTexts(), ShellSizes());
    return Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

int CDiskviewPartition::OfflineDiskHolding()
{
    CEal disk;
    if (!disk.ResetPointer(DriveNumber(), DriveKind()))
        return -1;
    return hvdv::DiskSetOffline(disk.GetState(), disk.GetDriveState()) ? DriveNumber() : -1;
}

bool CDiskviewPartition::Delete(CDiskviewDevice* askingRow)
{
    if (m_roles & hvdv::role::WindowsFolder)
        return false;
    // Offered only while no disk that holds it is offline; reached anyway, it says why and asks
    // the engine for nothing.
    if (const int offline = OfflineDiskHolding(); offline >= 0) {
        const hvdv::TextLoader load = ShellTexts();
        const std::wstring disk = hvdv::FormatText(load(IDS_DISK_NUMBER).c_str(), offline);
        const std::wstring refusal = hvdv::FormatText(load(IDS_REFUSED_DELETE_DISK_OFFLINE).c_str(),
                                                      QuestionName(false).c_str(), disk.c_str(), disk.c_str());
        Shell().ShowAppMessageText(refusal.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    hvdv::CAwaitingAnswer asking({this, askingRow});
    // Every deletion is asked for once, whatever the file system: data the program cannot read
    // is still data. The partition the computer starts from says so instead.
    const hvdv::LossTarget target = LossTargetNow();
    // A wipe this program ran overwrote it (its file system is gone, as the engine says too): the
    // question says so, and names neither the file system the wipe took nor another system's
    // data, nor data its members still hold (they hold the wipe's pattern). Else a partition
    // Windows cannot read, or whose file system the engine does not name, may hold another
    // system's data, as its format question says.
    const bool wipedOver = target.fileSystem.empty() && Host().WipedOver(FileSystemKeyNow());
    const std::wstring alsoLost = wipedOver ? std::wstring() : DeleteAlsoLoses();
    std::wstring otherSystem;
    if (wipedOver)
        otherSystem = hvdv::FormatText(ShellTexts()(IDS_DELETE_WIPED_OVER).c_str(), target.name.c_str());
    if (otherSystem.empty())
        otherSystem = UnreadableDataText();
    if (otherSystem.empty())
        otherSystem = hvdv::OtherSystemDataText(target, m_createdHere.load() != 0, ShellTexts());
    // The folders other volumes are mounted in on it go with it.
    const std::wstring folders = FoldersLostText();
    const bool starts = StartsComputer();
    if (starts && alsoLost.empty() && otherSystem.empty() && folders.empty()) {
        if (!ConfirmStartingChange(hvdv::StartingChange::Delete))
            return false;
    } else {
        // The question names what goes: label, letter, size and disks (of a whole volume).
        std::wstring question = starts
            ? hvdv::StartingPartitionQuestionText(hvdv::StartingChange::Delete, QuestionName(true), target.size,
                                                  ShellTexts(), ShellSizes())
            : hvdv::DeleteQuestionText(hvdv::SpaceWordOf(GetType()), QuestionName(true), target.size, ShellTexts(),
                                       ShellSizes());
        if (!folders.empty())
            question = folders + L"\n\n" + question;
        if (!otherSystem.empty())
            question = otherSystem + L"\n\n" + question;
        // A lost half of a mirror: the readable copy goes with it.
        if (!alsoLost.empty())
            question = alsoLost + L"\n\n" + question;
        // Only OK deletes: a box that could not be shown answers 0.
        if (Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return false;
    }
    asking.End();
    hvdv::COperationBracket busy(*this, hvdv::opcode::Delete);
    // Taken before the delete: a part of a volume in several parts names the volume's one row.
    const hvdv::ReportRowKey reportRow = ReportKey();
    const bool deleted = DeleteEntry();
    // The block and the report row go only with the partition itself: a delete the engine
    // refused ends in full, so the block, its report row and the details show it idle again.
    if (deleted) {
        busy.EndQuietly();
        Shell().RemoveReportRow(reportRow);
    }
    return deleted;
}

void CDiskviewPartition::Explore()
{
    const std::wstring path = hvdv::ExplorePath(GetDriveLetter(), GetVolumeUniqueName());
    // The shell's own answer to a missing path names no path; say which one is missing.
    if (!Shell().PathExists(path.c_str())) {
        const CString format = Shell().LoadText(IDS_EXPLORE_PATH_MISSING);
        Shell().ShowAppMessageText(hvdv::FormatText(static_cast<LPCWSTR>(format), path.c_str()).c_str(),
                                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_UNICODE;
    CWnd* main = AfxGetMainWnd();
    info.hwnd = main ? main->GetSafeHwnd() : nullptr;
    info.lpVerb = L"explore";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOW;
    Shell().OpenInShell(info);
}

// ---- operations ----

void CDiskviewPartition::Run()
{
    try {
        switch (StartedCode()) {
        case hvdv::opcode::QuickFormat:
        case hvdv::opcode::Format: Format(); break;
        case hvdv::opcode::WipeFreeSpace: WipeFreeSpace(); break;
        case hvdv::opcode::WipePartition: WipePartition(); break;
        case hvdv::opcode::RestartVolume:
            if (RestartVolume()) {
                RefreshVolume();
                // A restart may bring a copy up to date: the map reads every disk of the volume
                // again, off its thread (the rescan may wait for the copy), and follows the
                // resynchronisation from there, as after a reconnect.
                Host().PostRebuildAfterCopyStart();
            }
            break;
        default:
            // The view hands every code to every row; a code nobody named is its sender's fault.
            ASSERT_INVARIANT(hvdv::opcode::IsNamed(StartedCode()), "a partition's worker runs a named operation code");
            break;
        }
    } catch (...) {
        // The worker's run: a flow that throws ends here (the engine has reported its own
        // errors, and the worker's end hook leaves the busy state).
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}

int CDiskviewPartition::Done()
{
    m_formatDone.store(1);
    return 1;
}

hvdv::FormatRequest CDiskviewPartition::FormatRequestNow()
{
    hvdv::FormatRequest request;
    const wchar_t* label = GetVolumeLabel();
    request.label = label ? CString(label) : Shell().LoadText(kNoLabelText);
    request.partitionSize = GetSize();
    request.sectorSize = SectorSize();
    return request;
}

void CDiskviewPartition::Format()
{
    const hvdv::FormatRequest request = FormatRequestNow();
    hvdv::FormatAnswer answer;
    {
        // The dialog and the question that follows it both wait for the user.
        hvdv::CAwaitingAnswer asking({this});
        answer = Dialogs().AskFormat(request);
        // A format without a file system is no format at all.
        if (!answer.ok || answer.fileSystem.IsEmpty() || !ConfirmFormat())
            return;
    }
    hvdv::FormatChoice choice;
    choice.label = answer.label.IsEmpty() ? Shell().LoadText(kNoLabelText) : answer.label;
    choice.fileSystem = answer.fileSystem;
    choice.clusterSize = answer.clusterSize;
    choice.quick = answer.quick;
    choice.compress = answer.compress;
    choice.thirdOption = answer.thirdOption;
    if (choice.quick) {
        // The quick variant shows its own status for the whole format.
        OperationEnd();
        SetOperationCode(hvdv::opcode::QuickFormat);
        OperationStart(hvdv::opcode::QuickFormat);
    }
    RunLockedFormat(choice);
}

hvdv::LossTarget CDiskviewPartition::LossTargetNow()
{
    hvdv::LossTarget target;
    const hvdv::SpaceNaming naming = NamingNow();
    target.name = hvdv::SpaceQuestionName(naming, false, ShellTexts());
    target.named = !hvdv::TrimBoth(hvdv::SpaceNameText(naming.label, naming.letter)).empty();
    target.size = GetSize();
    target.used = std::max<__int64>(0, target.size - GetSizeFree());
    target.fileSystem = static_cast<LPCWSTR>(FileSystemName());
    return target;
}

hvdv::SpaceNaming CDiskviewPartition::NamingNow()
{
    hvdv::SpaceNaming naming;
    const wchar_t* label = GetVolumeLabel();
    naming.label = label ? label : L"";
    naming.letter = GetDriveLetter();
    naming.word = hvdv::SpaceWordOf(GetType());
    naming.disks.push_back(DriveNumber());
    return naming;
}

std::wstring CDiskviewPartition::QuestionName(bool withDisks)
{
    return hvdv::SpaceQuestionName(NamingNow(), withDisks, ShellTexts());
}

bool CDiskviewPartition::ConfirmFormat()
{
    // The folders other volumes are mounted in on it go with its file system; the folders it is
    // mounted in itself stay.
    const std::wstring folders = FoldersLostText();
    const hvdv::LossTarget target = LossTargetNow();
    std::wstring question;
    if (StartsComputer())
        question = hvdv::StartingPartitionQuestionText(hvdv::StartingChange::Format, QuestionName(true), target.size,
                                                       ShellTexts(), ShellSizes());
    else if (hvdv::FormatNeedsQuestion(target, m_createdHere.load() != 0))
        question = hvdv::FormatQuestionText(target, ShellTexts(), ShellSizes());
    else
        return true; // made here just now, without a file system: no folder can lie on it
    if (!folders.empty())
        question = folders + L"\n\n" + question;
    return Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

bool CDiskviewPartition::RunLockedFormat(const hvdv::FormatChoice& choice)
{
    struct WaitMark {
        CDiskviewPartition& space;
        ~WaitMark()
        {
            if (space.m_waitingForFormatLock.exchange(0))
                space.RequestUpdate(false);
        }
    } mark{*this};
    hvdv::CFormatLock lock([this] { return IsCancelRequested(); },
                           [this] {
                               m_waitingForFormatLock.store(1);
                               SetPercent(0);
                               RequestUpdate(false);
                           });
    if (!lock.IsHeld())
        return false;
    if (m_waitingForFormatLock.exchange(0)) {
        SetPercent(0);
        RequestUpdate(false);
    }
    m_formatDone.store(0);
    if (!CEal::Format(choice.label, choice.fileSystem, choice.clusterSize, choice.quick, choice.compress,
                      choice.thirdOption))
        return false;
    // The space holds a file system again: what a wipe noted of it ends here.
    Host().NoteFileSystem(FileSystemKeyNow(), static_cast<LPCWSTR>(FileSystemName()));
    return true;
}

bool CDiskviewPartition::FormatNewEntry(const hvdv::FormatChoice& choice, UINT defaultLabelId)
{
    if (choice.fileSystem.IsEmpty())
        return false;
    hvdv::FormatChoice used = choice;
    if (used.label.IsEmpty())
        used.label = Shell().LoadText(defaultLabelId);
    used.thirdOption = 1;
    hvdv::COperationBracket busy(*this, used.quick ? hvdv::opcode::QuickFormat : hvdv::opcode::Format);
    return RunLockedFormat(used);
}

void CDiskviewPartition::WipePartition()
{
    // The boot-files question waits for the user as the method dialog does: no wipe shows yet.
    hvdv::CAwaitingAnswer asking({this});
    bool asked = false;
    if (StartsComputer()) {
        if (!ConfirmStartingChange(hvdv::StartingChange::Wipe))
            return;
        asked = true;
    }
    const hvdv::LossTarget target = LossTargetNow();
    std::wstring note = hvdv::WipeNoteText(hvdv::PartitionWipeTarget(target), target, ShellTexts(), ShellSizes());
    // A volume some of whose members the wipe does not write: what is overwritten is said of the
    // members written, then each member left is named.
    if (const std::vector<int> written = WipeWrittenDisks(); !written.empty() && target.named)
        note = hvdv::WrittenMembersWipeNoteText(target, written, ShellTexts(), ShellSizes());
    if (const std::wstring unwritten = WipeLeavesUnwritten(); !unwritten.empty())
        note += L" " + unwritten;
    // The folders other volumes are mounted in on it go with its file system.
    const std::wstring folders = FoldersLostText();
    if (!folders.empty())
        note += L"\n\n" + folders;
    const int method = ConfirmedWipeMethod(asked, note);
    if (method < 0)
        return;
    // Nothing reads as running until the engine's first progress: a volume it cannot lock
    // (files open on it) is refused before that, and the refusal names the volume. For a close
    // it runs from here: the engine must not stop under it.
    asking.AwaitFirstProgress();
    m_wipeWritten.store(false);
    m_wipeName = QuestionName(true);
    // A wipe that stopped after its first step has still overwritten the file system: the volume
    // is read again then too.
    if (ScourPartition(static_cast<EStorageWipeMethode>(method), 0) || m_wipeWritten.load())
        RefreshVolume();
}

int CDiskviewPartition::ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error,
                                          int last)
{
    // From its first written step a wipe of the whole partition has taken its file system (the
    // engine's record says so from then on): the list, the block and the side panel show it
    // while the wipe still runs, not only at its end.
    // The delete question says so from then on too, also after a stop or a failure.
    if (error == 0 && !m_wipeWritten.exchange(true) && StartedCode() == hvdv::opcode::WipePartition) {
        Host().NoteWipedOver(FileSystemKeyNow());
        Host().PostRebuild();
    }
    return CDiskviewPartGui::ScourUserCallback(a, b, c, d, e, f, error, last);
}

void CDiskviewPartition::ReportError(EErrorType type, long code, long extra, int* answer)
{
    if (AnsweredForClose(answer))
        return;
    if (KeepPathRefusal(type, code, answer))
        return;
    // Stopped or failed once it had written, the wipe has taken the file system: the box says so,
    // after the engine's reason for a failure.
    if (type == eResult && GetOperationCode() == hvdv::opcode::WipePartition && m_wipeWritten.load()) {
        const bool failed = code != eCancelled;
        if (failed)
            CDiskviewPartGui::ReportError(type, code, extra, answer);
        Shell().ShowAppMessageText(
            hvdv::StoppedWipeText(hvdv::StoppedWipe::Space, m_wipeName, ShellTexts(), std::wstring(), failed).c_str(),
            MB_OK | MB_ICONEXCLAMATION);
        if (answer)
            *answer = IDOK;
        return;
    }
    // The engine switches no primary partition without room before it for a logical drive's
    // boot record: the box says so instead of "not supported".
    if (type == eResult && code == eNotSupported && m_switchingKind.load() && MenuKind() == hvdv::MenuObject::Primary) {
        const std::wstring refusal = hvdv::FormatText(
            static_cast<LPCWSTR>(Shell().LoadText(IDS_REFUSED_NO_ROOM_FOR_BOOT_RECORD)), QuestionName(true).c_str());
        Shell().ShowAppMessageText(refusal.c_str(), MB_OK | MB_ICONEXCLAMATION);
        if (answer)
            *answer = IDOK;
        return;
    }
    if (type == eResult && code == eBusy && extra == ERROR_SHARING_VIOLATION
        && GetOperationCode() == hvdv::opcode::WipePartition) {
        const std::wstring refusal = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_WIPE_VOLUME_IN_USE)),
                                                      QuestionName(true).c_str());
        Shell().ShowAppMessageText(refusal.c_str(), MB_OK | MB_ICONEXCLAMATION);
        if (answer)
            *answer = IDOK;
        return;
    }
    CDiskviewPartGui::ReportError(type, code, extra, answer);
}

void CDiskviewPartition::WipeFreeSpace()
{
    std::wstring note = hvdv::WipeNoteText(hvdv::WipeTarget::FreeSpace, LossTargetNow(), ShellTexts(), ShellSizes());
    if (const std::wstring unwritten = WipeLeavesUnwritten(); !unwritten.empty())
        note += L" " + unwritten;
    const int method = ConfirmedWipeMethod(false, note);
    if (method < 0)
        return;
    if (ScourPartition(static_cast<EStorageWipeMethode>(method), 1))
        RefreshVolume();
}

bool CDiskviewPartition::Defragment()
{
    const hvdv::OperationCode previous = GetOperationCode();
    SetOperationCode(hvdv::opcode::Defragment);
    RequestUpdate(false);
    int result = 0;
    {
        // The code goes back also when the defragmentation throws.
        struct RestoreCode {
            CDiskviewPartition& partition;
            hvdv::OperationCode code;
            ~RestoreCode() { partition.SetOperationCode(code); }
        } restore{*this, previous};
        result = Defrag();
    }
    RequestUpdate(false);
    return result != 0;
}

bool CDiskviewPartition::Eject()
{
    return EjectMedia() != 0;
}

// ---- resize and move ----

bool CDiskviewPartition::FreeRegionAt(int position, hvdv::EDeviceType kind, __int64& start, __int64& size)
{
    start = size = 0;
    if (position < 0)
        return false;
    // A bare engine object, not a space: nothing on the worker needs a window for a probe.
    CEalBridge probe;
    if (!probe.ResetPointer(DriveNumber(), DriveKind(), position, kind, 1) || !probe.CEal::CheckValidity())
        return false;
    start = probe.GetRegionStart();
    size = probe.GetRegionSize();
    return true;
}

hvdv::ResizeRequest CDiskviewPartition::GatherResizeLimits()
{
    hvdv::ResizeRequest r;
    r.fileSystemKnown = IsFileSystemKnown();
    // The engine makes only the file systems it moves smaller; any other keeps its size.
    if (const wchar_t* fs = GetFileSystemType(); fs != nullptr && *fs != 0 && !r.fileSystemKnown)
        r.keptFileSystem = fs;
    const int position = GetRegionPosition();
    const bool logical = GetType() == hvdv::eLogical;
    const hvdv::EDeviceType freeKind = logical ? hvdv::eExtendedFree : hvdv::eBasicUnallocated;
    // Only the region directly before the space can be taken: a free space two places back
    // lies behind another logical drive. The room runs from the start of the region before to
    // the end of the region after: a free space inside the extended partition leaves the room
    // of the logical drives' boot records, and the drive's own record moves with it, so the
    // drive may start where the free space before it starts and end where the one after it
    // ends (for a primary partition the regions touch it, and the room is their sizes).
    __int64 regionStart = 0, regionSize = 0;
    if (FreeRegionAt(position - 1, freeKind, regionStart, regionSize) && regionStart < GetStart())
        r.freeBefore = GetStart() - regionStart;
    if (FreeRegionAt(position + 1, freeKind, regionStart, regionSize)) {
        // The engine takes the room up to a GPT disk's backup table and an MBR table's reach:
        // the region shown may run past either (the disk's end, the room past the reach).
        const hvdv::EDeviceType drive = DriveKind();
        const bool mbrTable = drive == hvdv::eBasicDrive || drive == hvdv::eDynamicDrive;
        const __int64 reach = mbrTable ? hvdv::MbrTableReach(GetGeometry(3)) : 0;
        const hvdv::RoomAfter room = hvdv::PartitionRoomAfter(GetStart() + GetSize(), regionStart, regionSize,
                                                              GetMediaCapacity(), drive == hvdv::eGptDrive, reach);
        r.freeAfter = room.size;
        if (room.limit == hvdv::RoomLimit::TableReach)
            r.roomLimit = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_RESIZE_LIMIT_MBR_REACH)),
                                           static_cast<LPCWSTR>(Shell().SizeText(reach)))
                              .c_str();
        else if (room.limit == hvdv::RoomLimit::BackupTable)
            r.roomLimit = Shell().LoadText(IDS_RESIZE_LIMIT_GPT_BACKUP);
    }
    r.sizeLimit = hvdv::FileSystemLimitOf(*this);
    __int64 first = 0, second = 0;
    GetVolumeContingents(&first, &second);
    const __int64 minimum = GetVolumeMinSize();
    r.minimum = first > minimum ? first : minimum;
    // The starts are told from the disk's start, a logical drive's too: the user sees the disk,
    // not where its extended partition begins (r.base stays 0).
    r.size = GetSize();
    r.start = GetStart();
    // The second contingent stands where the dialog expects its largest size.
    r.maximum = second;
    return r;
}

bool CDiskviewPartition::ConfirmResizeMove(const hvdv::ResizeRequest& limits, const hvdv::ResizeAnswer& answer,
                                           __int64 moveOffset)
{
    // The question names the partition and both sizes: the user confirms the size typed. A move
    // is named as one, with the start it leaves and the one the engine gives it (the starts as
    // the dialog shows them, from the disk's start).
    auto size = [](__int64 bytes) { return std::wstring(static_cast<LPCWSTR>(Shell().SizeText(bytes))); };
    const std::wstring name = QuestionName(true);
    std::wstring question;
    if (moveOffset == 0) {
        question = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_CONFIRM_RESIZE_NAMED)), name.c_str(),
                                    size(limits.size).c_str(), size(answer.size).c_str());
    } else {
        const __int64 roomEnd = limits.start + limits.size + limits.freeAfter;
        const __int64 placed = hvdv::MovedPartitionStart(limits.start + moveOffset, answer.size,
                                                         limits.start - limits.freeBefore, roomEnd);
        const __int64 to = (placed < 0 ? limits.start + moveOffset : placed) - limits.base;
        const std::wstring from = size(limits.start - limits.base);
        question = answer.size == limits.size
            ? hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_CONFIRM_MOVE_NAMED)), name.c_str(),
                               from.c_str(), size(to).c_str(), size(answer.size).c_str())
            : hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_CONFIRM_MOVE_RESIZE_NAMED)), name.c_str(),
                               from.c_str(), size(to).c_str(), size(limits.size).c_str(), size(answer.size).c_str());
    }
    return Shell().ShowAppMessageText(question.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CDiskviewPartition::ResizeMove(CDiskviewDevice* askingRow)
{
    bool defragmentOffered = IsFileSystemKnown();
    hvdv::ResizeRequest limits;
    hvdv::ResizeAnswer answer;
    // Until the user has confirmed, neither the partition nor the row that asks shows a resize.
    hvdv::CAwaitingAnswer asking({this, askingRow});
    for (;;) {
        limits = GatherResizeLimits();
        limits.fileSystemKnown = defragmentOffered;
        answer = Dialogs().AskResize(limits);
        if (!answer.ok)
            return;
        if (!(answer.defragmentFirst && defragmentOffered))
            break;
        asking.End();
        Defragment();
        asking.Resume();
        defragmentOffered = false;
    }
    __int64 moveOffset = answer.start - limits.start + limits.base;
    // A start that the engine would place where the partition is now is no move.
    if (moveOffset != 0
        && hvdv::MovedPartitionStart(limits.start + moveOffset, answer.size, limits.start - limits.freeBefore,
                                     limits.start + limits.size + limits.freeAfter)
            == limits.start)
        moveOffset = 0;
    const __int64 sizeDelta = answer.size - limits.size;
    // OK with nothing changed changes nothing: no question, no engine call, no report.
    if (moveOffset == 0 && sizeDelta == 0)
        return;
    if (!ConfirmResizeMove(limits, answer, moveOffset))
        return;
    asking.End();
    const bool fileSystemKnown = IsFileSystemKnown();
    if (!ResizePartition(moveOffset, sizeDelta))
        return;   // the engine has shown why
    CEal::Rescan(0);
    ResetPointer(DriveNumber(), DriveKind(), GetNumber(), GetType(), 0);
    if (fileSystemKnown && sizeDelta != 0) {
        m_formatDone.store(0);
        if (CheckDisk()) {
            for (int wait = 0; wait < kCheckWaits && !IsFormatDone(); ++wait)
                ::Sleep(kCheckWaitMs);
        }
        // The warning follows every check, finished or not: the engine reports nothing of what
        // the check found, so the user is asked to look at the file system before using it.
        int answerCheck = MB_OK;   // the answer word comes in as the box's buttons
        ReportError(static_cast<EErrorType>(kCompletionReport), kCheckWarningCode, 0, &answerCheck);
        CEal::Rescan(0);
        ::Sleep(kCheckWaitMs);
        CEal::Rescan(0);
        ResetPointer(DriveNumber(), DriveKind(), GetNumber(), GetType(), 0);
    }
    // The completion message carries no system error: the resize succeeded. It tells a move as
    // a move.
    const long done = moveOffset == 0 ? kResizeDoneCode : sizeDelta == 0 ? kMoveDoneCode : kMoveResizeDoneCode;
    int answerDone = MB_OK;
    ReportError(static_cast<EErrorType>(kCompletionReport), done, 0, &answerDone);
}

// ---- letters, mount folders and label ----

void CDiskviewPartition::ChangeLettersAndPaths(CDiskviewDevice* askingRow)
{
    hvdv::LettersRequest request;
    request.freeLetters = CEal::GetUnusedDriveLetter();
    for (const std::wstring& path : GetDrivePaths())
        request.mountPaths.push_back(CString(path.c_str()));
    for (const _MOUNTPOINT& point : CollectVolumesDriveLetter_s())
        if (point.inUse)
            request.usedLetters.push_back(point.letter);
    const wchar_t* label = GetVolumeLabel();
    request.label = label ? CString(label) : CString();
    request.letter = GetDriveLetter();
    request.letterAllowed =
        (static_cast<unsigned>(m_roles) & (hvdv::role::BootFiles | hvdv::role::WindowsFolder | hvdv::role::PageFile)) == 0;
    request.fileSystemAllowed = IsFileSystemKnown();
    hvdv::LettersAnswer answer;
    {
        // Until the user has said OK, neither the space nor the row that asks shows an operation.
        hvdv::CAwaitingAnswer asking({this, askingRow});
        answer = Dialogs().AskLetters(request);
    }
    if (!answer.ok || !ConfirmUnreachedFolders(answer))
        return;
    // Each change only after the one before it succeeded: the engine has shown why the label
    // or the letter failed.
    const hvdv::TextLoader load = ShellTexts();
    std::vector<std::wstring> done;
    bool ok = true;
    if (answer.labelChanged) {
        ok = SetVolumeLabelW(answer.label) != 0;
        if (ok)
            done.push_back(hvdv::FormatText(load(IDS_LETTERS_DONE_LABEL).c_str(), static_cast<LPCWSTR>(answer.label)));
    }
    if (ok && answer.letterChanged) {
        ok = AssignDriveLetter(answer.letter) != 0;
        if (ok)
            done.push_back(answer.letter ? hvdv::FormatText(load(IDS_LETTERS_DONE_LETTER).c_str(), answer.letter)
                                         : load(IDS_LETTERS_DONE_NO_LETTER));
    }
    if (ok && answer.pathsChanged)
        ChangeMountFolders(answer, done);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
}

bool CDiskviewPartition::ConfirmUnreachedFolders(const hvdv::LettersAnswer& answer)
{
    // The roots the volume keeps: its letter as answered, its folders less those removed, with
    // those added. While it keeps one, the folders on it are reached through it.
    const std::vector<std::wstring> roots = MountRoots();
    const wchar_t letter = answer.letterChanged ? answer.letter : GetDriveLetter();
    std::size_t kept = letter != 0 ? 1 : 0;
    if (answer.pathsChanged) {
        kept += answer.addedPaths.size();
        for (const std::wstring& path : GetDrivePaths())
            kept += std::none_of(answer.removedPaths.begin(), answer.removedPaths.end(),
                                 [&path](const CString& removed) {
                                     return _wcsicmp(static_cast<LPCWSTR>(removed), path.c_str()) == 0;
                                 })
                ? 1
                : 0;
    } else {
        kept += GetDrivePaths().size();
    }
    if (kept > 0)
        return true;
    // None left: the folders stay in its file system, but nothing reaches them meanwhile.
    const std::wstring folders = hvdv::FoldersLostText(Host().FoldersOn(roots), ShellTexts());
    if (folders.empty())
        return true;
    const std::wstring question = hvdv::FormatText(ShellTexts()(IDS_LETTERS_HOST_UNREACHED).c_str(),
                                                   QuestionName(true).c_str(), folders.c_str());
    return Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

void CDiskviewPartition::ChangeMountFolders(const hvdv::LettersAnswer& answer, std::vector<std::wstring>& done)
{
    // Removals first: a folder moved elsewhere must be free before it is taken again.
    struct Step {
        bool add;
        CString path;
    };
    std::vector<Step> steps;
    for (const CString& path : answer.removedPaths)
        steps.push_back({false, path});
    for (const CString& path : answer.addedPaths)
        steps.push_back({true, path});
    const hvdv::TextLoader load = ShellTexts();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::wstring path = static_cast<LPCWSTR>(step.path);
        // The engine's refusal is kept, not shown: its own words name neither the folder nor
        // what was done before it.
        m_pathRefusal.store(0);
        m_keepingPathRefusal.store(1);
        const bool ok = (step.add ? AddDrivePaths(step.path) : RemDrivePaths(step.path)) != 0;
        m_keepingPathRefusal.store(0);
        if (ok) {
            done.push_back(hvdv::FormatText(
                load(step.add ? IDS_LETTERS_DONE_PATH_ADDED : IDS_LETTERS_DONE_PATH_REMOVED).c_str(), path.c_str()));
            continue;
        }
        std::wstring notDone
            = hvdv::FormatText(load(step.add ? IDS_LETTERS_PATH_NOT_ADDED : IDS_LETTERS_PATH_NOT_REMOVED).c_str(),
                               path.c_str(), MountFolderRefusalText(path, step.add, m_pathRefusal.load()).c_str());
        for (size_t rest = i + 1; rest < steps.size(); ++rest)
            notDone += L"\n"
                + hvdv::FormatText(load(IDS_LETTERS_PATH_NOT_TRIED).c_str(), static_cast<LPCWSTR>(steps[rest].path));
        std::wstring doneText;
        for (const std::wstring& line : done)
            doneText += (doneText.empty() ? L"" : L"\n") + line;
        if (doneText.empty())
            doneText = load(IDS_LETTERS_NOTHING_DONE);
        const std::wstring text = hvdv::FormatText(load(IDS_LETTERS_PARTLY_DONE).c_str(), QuestionName(true).c_str(),
                                                   doneText.c_str(), notDone.c_str());
        Shell().ShowAppMessageText(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
}

std::wstring CDiskviewPartition::MountFolderRefusalText(const std::wstring& path, bool add, long code)
{
    const hvdv::TextLoader load = ShellTexts();
    switch (code) {
    case eFsNotSupported: {
        // The folder must lie on an NTFS volume: the deepest one mounted on its path, which is
        // named by the folder it is mounted at when that is deeper than a letter.
        const std::wstring root = Host().MountRootOf(path);
        if (root.size() > 2)
            return hvdv::FormatText(load(IDS_PATH_REASON_NOT_NTFS_AT).c_str(), root.c_str());
        return hvdv::FormatText(load(IDS_PATH_REASON_NOT_NTFS).c_str(),
                                static_cast<wchar_t>(::towupper(path.empty() ? L'?' : path[0])));
    }
    case eLetterInUse: return load(IDS_PATH_REASON_TAKEN);
    case eInvalidArgument: return load(add ? IDS_PATH_REASON_INVALID : IDS_PATH_REASON_NOT_MOUNTED);
    case eBusy: return load(IDS_PATH_REASON_BUSY);
    default: return hvdv::FormatText(load(IDS_PATH_REASON_CODE).c_str(), static_cast<int>(code));
    }
}

bool CDiskviewPartition::KeepPathRefusal(EErrorType type, long code, int* answer)
{
    if (type != eResult || m_keepingPathRefusal.load() == 0)
        return false;
    m_pathRefusal.store(code);
    if (answer)
        *answer = IDOK;
    return true;
}

// ---- properties ----

hvdv::VolumePropertiesRequest CDiskviewPartition::PropertiesRequest()
{
    PartInfo info;
    GetInfo(info);
    const bool whole = info.m_multiPart != 0;
    const __int64 size = whole ? info.m_volumeSize : info.m_size;
    const __int64 free = whole ? info.m_volumeFree : info.m_free;
    const CString sizeText = whole ? info.m_volumeSizeText : info.m_sizeText;
    const CString freeText = whole ? info.m_volumeFreeText : info.m_freeText;
    const CString percentText = whole ? info.m_volumePercentText : info.m_percentText;
    const hvdv::TextLoader text = [](unsigned id) {
        return std::wstring(static_cast<LPCWSTR>(Shell().LoadText(id)));
    };
    const hvdv::SizeFormatter sizeOf = [](unsigned __int64 bytes) {
        return std::wstring(static_cast<LPCWSTR>(Shell().SizeText(static_cast<__int64>(bytes))));
    };

    hvdv::VolumePropertiesRequest r;
    r.title = info.m_title;
    r.subtitle = info.m_letterText;
    r.totalSize = static_cast<double>(size);
    r.usedSize = static_cast<double>(size > free ? size - free : 0);
    r.usedColour = info.m_colour;
    r.warning = IsBusyNow() || GetState() != hvdv::eStateHealthy;
    r.values[0] = info.m_kindText;
    r.values[1] = info.m_driveKindText;
    r.values[2] = info.m_statusText;
    r.values[3] = sizeText;
    // A file system no one can read has no free space, details or chart to show.
    r.chart = !info.m_dataUnreadable;
    if (!info.m_dataUnreadable)
        r.values[4] = hvdv::FillTexts(text(IDS_VOLUME_FREE_SPACE),
                                      {static_cast<LPCWSTR>(freeText), static_cast<LPCWSTR>(percentText)})
                          .c_str();
    std::wstring fileSystemLine
        = hvdv::FillTexts(text(IDS_VOLUME_FILE_SYSTEM), {static_cast<LPCWSTR>(info.m_fileSystemText)});

    const CString fs = info.m_fileSystemText;
    const bool ntfs = fs.Left(4) == L"NTFS";
    const bool fat = !ntfs && fs.Left(3) == L"FAT";
    _SVolumeData data{};
    if (!info.m_dataUnreadable && ((ntfs && FillNtfsInfos(&data)) || (fat && FillFatInfos(&data)))) {
        const hvdv::VolumeDetails d = ntfs ? hvdv::NtfsDetails(data, text, sizeOf) : hvdv::FatDetails(data, text, sizeOf);
        fileSystemLine += d.heading;
        r.values[6] = d.number.c_str();
        r.values[7] = d.lines[0].c_str();
        r.values[8] = d.lines[1].c_str();
        for (int i = 0; i < 4; ++i)
            r.extra[i] = d.lines[2 + i].c_str();
    }
    if (!info.m_healthNote.IsEmpty())
        fileSystemLine += L"\r\n" + std::wstring(static_cast<LPCWSTR>(info.m_healthNote));
    r.values[5] = fileSystemLine.c_str();
    return r;
}

void CDiskviewPartition::ShowProperties()
{
    Dialogs().ShowVolumeProperties(PropertiesRequest());
}
