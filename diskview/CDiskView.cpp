#include "CDiskView.h"

#include "CDiskMapDialogs.h"
#include "CDiskMapShell.h"
#include "CEalBridge.h"
#include "CLetterReservation.h"
#include "COperationBracket.h"
#include "VolumeSizeRules.h"
#include "WindowThread.h"
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewDynamicGpt.h"
#include "CDiskviewGpt.h"
#include "CDiskviewOptical.h"
#include "CDiskviewPartition.h"
#include "CDiskviewRaw.h"
#include "CDriveGadget.h"
#include "CExclusiveLock.h"
#include "CLibConfig.h"
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "ReconcileRows.h"
#include "QuonrsIds.h"

#include <algorithm>
#include <memory>
#include <vector>

CDiskView* g_diskView = nullptr;

namespace {

int RowHeight() { return hvdv::CLibConfig::Current()->RowHeight(); }

const int kUsableDisk = 5;   // engine state of a disk that takes new volumes

} // namespace

BEGIN_MESSAGE_MAP(CDiskView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(kMsgSelectEntry, OnSelectEntryMessage)
    ON_MESSAGE(kMsgCheckWidth, OnCheckWidthMessage)
END_MESSAGE_MAP()

CDiskView::CDiskView()
{
    hvdv::RegisterGadgetWindowClass(hvdv::CLibConfig::Current()->DiskViewClass());
    // The rows and blocks, thousands on a large set, have no command states: the idle pass that
    // follows every timer tick and input stops at the view.
    m_nFlags |= WF_NOIDLECHILDREN;
    g_diskView = this;
}

CDiskView::~CDiskView()
{
    {
        hvdv::CExclusiveLock lock(&m_rowLock);
        m_rows.Clear();
    }
    if (g_diskView == this)
        g_diskView = nullptr;
}

BOOL CDiskView::CreateView(CWnd* parent, const RECT& rect, UINT id)
{
    return CreateEx(0, hvdv::CLibConfig::Current()->DiskViewClass(), L"",
                    WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent, id);
}

// ---- rows ----

int CDiskView::RescanEngine() { return CEal::Rescan(1); }

int CDiskView::DriveCount() { return CEal::GetDriveCount(); }

int CDiskView::DriveKind(int index)
{
    return hvdv::NormaliseDriveType(static_cast<int>(CEal::GetDriveTypeW(index, 0)));
}

int CDiskView::DriveNumber(int index) { return CEal::GetDriveNumber(index, 0); }

CDiskViewDrive* CDiskView::MakeRow(int kind, int number)
{
    switch (static_cast<hvdv::EDeviceType>(kind)) {
    case hvdv::eRawDrive: return new CDiskviewRaw(number);
    case hvdv::eBasicDrive: return new CDiskviewBasic(number);
    case hvdv::eGptDrive: return new CDiskviewGpt(number);
    case hvdv::eDynamicDrive: return new CDiskviewDynamic(number);
    case hvdv::eDynamicGptDrive: return new CDiskviewDynamicGpt(number);
    case hvdv::eOpticalDrive: return new CDiskviewOptical(number, hvdv::eOpticalDrive);
    case hvdv::eOpticalWriter: return new CDiskviewOptical(number, hvdv::eOpticalWriter);
    default: return nullptr;   // removable drives and unknown kinds get no row
    }
}

CDiskViewDrive* CDiskView::CreateDriveRow(int index)
{
    return MakeRow(DriveKind(index), DriveNumber(index));
}

void CDiskView::LayOutRow(CDiskViewDrive* row, int index)
{
    const int height = RowHeight();
    CRect rect(0, index * height, hvdv::CLibConfig::Current()->DefaultRowWidth(), (index + 1) * height);
    if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        rect.right = client.Width() > 0 ? client.Width() : rect.right;
        // All rows are as wide as the widest content (PlaceRows): a new row starts as wide as the
        // rows laid out before it need, so it is not laid out a second time when widened.
        if (m_mostSpacesLaid > 0)
            rect.right = std::max<int>(rect.right, ContentWidthFor(m_mostSpacesLaid));
    }
    if (!row->GetSafeHwnd() && GetSafeHwnd())
        row->CreateRow(this, rect, 1);
    // Refresh reconciles the row's spaces, places them in the row, hands the report rows and
    // repaints the row when its picture changed.
    row->Refresh();
    m_mostSpacesLaid = std::max(m_mostSpacesLaid, row->SpaceCount());
}

void CDiskView::Rebuild()
{
    ASSERT_INVARIANT(hvdv::OnWindowThread(GetSafeHwnd()),
                     "the view rebuilds its row windows on its own thread (workers post the rebuild)");
    hvdv::CDiskMapShell::Current().ClearReport();
    std::vector<CDiskViewDrive*> rowsBefore, rowsAfter;
    CSize totalBefore, totalAfter;
    {
        hvdv::CExclusiveLock lock(&m_rowLock);
        for (int i = 0; i < RowCount(); ++i)
            rowsBefore.push_back(Row(i));
        totalBefore = GetTotalSize();
        m_inLayout = true;
        m_mostSpacesLaid = 0;
        try {
            RescanEngine();
            int laid = 0;
            hvdv::ReconcileRows(
                m_rows, DriveCount(), [this](int index) { return CreateDriveRow(index); },
                [this, &laid](CDiskViewDrive* row) { LayOutRow(row, laid++); });
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
            // The rows seen so far stay; the next rebuild tries again.
        }
        m_inLayout = false;
        UpdateScrollBars();
        PlaceRows();
        for (int i = 0; i < RowCount(); ++i)
            rowsAfter.push_back(Row(i));
        totalAfter = GetTotalSize();
    }
    // The rows repaint themselves when they changed; the view only when rows came or went.
    if (GetSafeHwnd() && (rowsBefore != rowsAfter || totalBefore != totalAfter))
        Invalidate(FALSE);
    hvdv::CDiskMapShell::Current().SortReport();
}

// ---- forwarders and direct calls ----

void CDiskView::Forward(int code)
{
    for (int i = RowCount() - 1; i >= 0; --i)
        if (CDiskViewDrive* row = Row(i))
            row->StartOperation(code);
    CheckContentWidth();
}

void CDiskView::CancelOperations()
{
    for (int i = RowCount() - 1; i >= 0; --i)
        if (CDiskViewDrive* row = Row(i))
            row->RequestCancel();
}

void CDiskView::ExploreVolume()
{
    for (int i = RowCount() - 1; i >= 0; --i) {
        CDiskViewDrive* row = Row(i);
        for (int s = row->FlatSpaceCount() - 1; s >= 0; --s)
            if (auto* used = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(s)); used && used->IsSelected())
                used->Explore();
    }
}

HMENU CDiskView::LoadContextMenu()
{
    for (int i = RowCount() - 1; i >= 0; --i)
        if (CDiskViewDrive* row = Row(i))
            if (HMENU menu = row->LoadSelectionMenu())
                return menu;
    return nullptr;
}

void CDiskView::ShowDriveProperties()
{
    for (int i = RowCount() - 1; i >= 0; --i) {
        if (CDiskViewDrive* row = Row(i); row && row->IsSelected()) {
            row->ShowProperties();
            return;
        }
    }
}

void CDiskView::ShowVolumeProperties()
{
    for (int i = RowCount() - 1; i >= 0; --i) {
        CDiskViewDrive* row = Row(i);
        // The last selected used space of the row, scanning from the end.
        for (int s = row ? row->FlatSpaceCount() - 1 : -1; s >= 0; --s) {
            if (auto* used = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(s)); used && used->IsSelected()) {
                used->ShowProperties();
                break;
            }
        }
    }
}

bool CDiskView::StartViewCommand(DWORD command)
{
    // The running flag is checked before the command is stored, so a running flow keeps
    // the command it runs.
    if (IsRunning() || IsThreadActive())
        return false;
    m_pendingCommand = command;
    return Start() != nullptr;
}

void CDiskView::Run()
{
    try {
        RunVolumeCommand(m_pendingCommand);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        // The flow stopped half way (the engine has reported its error), before the rows were
        // refreshed: the map is rebuilt from what the engine has now. Posted: this is the
        // view's worker.
        if (HWND hwnd = GetSafeHwnd())
            ::PostMessageW(hwnd, WM_COMMAND, kCmdRebuild, 0);
    }
}

void CDiskView::RunVolumeCommand(DWORD command)
{
    if (!hvdv::CDiskMapDialogs::Current().ConfirmDiskService())
        return;
    switch (command) {
    case hvdv::mask::ExtendVolume: ResizeVolume(1); break;
    case hvdv::mask::ResizeVolume2: ResizeVolume(2); break;
    case hvdv::mask::AddMirror: AddMirrorToVolume(); break;
    default: CreateMultiDiskVolume(command); break;
    }
    CheckContentWidth();
}

// ---- volumes with parts on several disks ----

namespace {

// Every dynamic row, walked under the row lock (workers call these: a rebuild cannot destroy
// the rows meanwhile).
template <class F>
void ForEachDynamicRow(CDiskView& view, F&& f)
{
    hvdv::CExclusiveLock lock(&view.RowLock());
    for (int i = 0; i < view.RowCount(); ++i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(view.Row(i)))
            f(row);
}

} // namespace

void CDiskView::BeginVolumeOperation(DWORD unique, int code)
{
    hvdv::CSpaceSnapshot marked;
    ForEachDynamicRow(*this, [unique, code, &marked](CDiskviewDynamic* row) {
        row->BeginVolumeOperation(unique, code, marked);
    });
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    hvdv::CSpaceSnapshot& kept = m_busyVolumes[unique];
    for (CDiskviewPartGui* entry : marked)
        kept.Add(entry);
}

hvdv::CSpaceSnapshot CDiskView::TakeBusyVolume(DWORD unique)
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

hvdv::CSpaceSnapshot CDiskView::FindVolumePart(DWORD unique)
{
    hvdv::CSpaceSnapshot found;
    hvdv::CExclusiveLock lock(&m_rowLock);
    for (int i = RowCount() - 1; i >= 0 && found.empty(); --i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i)))
            found = row->PartOfVolume(unique);
    return found;
}

void CDiskView::EndVolumeOperation(DWORD unique)
{
    hvdv::CSpaceSnapshot marked = TakeBusyVolume(unique);
    if (marked.empty()) {
        ForEachDynamicRow(*this, [unique](CDiskviewDynamic* row) { row->EndVolumeOperation(unique); });
        return;
    }
    for (CDiskviewPartGui* entry : marked)
        entry->CDiskviewPartGui::OperationEnd();
}

void CDiskView::ResetVolumeOperation(DWORD unique)
{
    hvdv::CSpaceSnapshot marked = TakeBusyVolume(unique);
    for (CDiskviewPartGui* entry : marked)
        entry->CDiskviewPartGui::ResetOperationState();
    ForEachDynamicRow(*this, [unique](CDiskviewDynamic* row) {
        hvdv::CExclusiveLock lock(&row->ChildLock());
        for (int v = 0; v < row->VolumeCount(); ++v)
            if (CDiskviewVolume* part = row->Volume(v); part && part->VolumeUnique() == unique)
                part->CDiskviewPartGui::ResetOperationState();
    });
}

void CDiskView::CancelVolumeOperation(DWORD unique)
{
    hvdv::CExclusiveLock lock(&m_busyVolumesLock);
    const auto it = m_busyVolumes.find(unique);
    if (it == m_busyVolumes.end())
        return;
    for (CDiskviewPartGui* entry : it->second)
        entry->SetCancelRequest(true);
}

void CDiskView::NotifyVolumeRows(DWORD unique)
{
    ForEachDynamicRow(*this, [unique](CDiskviewDynamic* row) {
        if (row->HoldsVolume(unique))
            hvdv::CDriveGadget::NotifyGadget(row, hvdv::CDriveGadget::kCmdRefresh, true);
    });
}

void CDiskView::RelayoutVolumeRows(DWORD unique)
{
    ForEachDynamicRow(*this, [unique](CDiskviewDynamic* row) {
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
    CRegionsBusy(const hvdv::CSpaceSnapshot& regions, int code)
    {
        for (CDiskviewPartGui* region : regions)
            m_brackets.emplace_back(new hvdv::COperationBracket(*region, code));
    }

private:
    std::vector<std::unique_ptr<hvdv::COperationBracket>> m_brackets;
};

} // namespace

hvdv::CSpaceSnapshot CDiskView::FirstSelectedVolume()
{
    hvdv::CSpaceSnapshot first;
    hvdv::CExclusiveLock lock(&m_rowLock);
    for (int i = RowCount() - 1; i >= 0 && first.empty(); --i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i))) {
            hvdv::CSpaceSnapshot part = row->FirstSelectedVolume();
            if (!part.empty())
                first = std::move(part);
        }
    return first;
}

hvdv::CSpaceSnapshot CDiskView::RegionsOfDisks(const std::vector<int>& numbers)
{
    hvdv::CSpaceSnapshot regions;
    hvdv::CExclusiveLock lock(&m_rowLock);
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        if (!row || std::find(numbers.begin(), numbers.end(), row->GetNumber()) == numbers.end())
            continue;
        hvdv::CExclusiveLock rowLock(&row->ChildLock());
        for (int r = 0; r < row->UnallocatedCount(); ++r)
            regions.Add(row->Unallocated(r));
    }
    return regions;
}

std::vector<_DISK_INFO_ADV> CDiskView::CollectFreeRegions(__int64 minimum)
{
    std::vector<_DISK_INFO_ADV> disks;
    hvdv::CExclusiveLock lock(&m_rowLock);
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        if (!row || row->GetState() != kUsableDisk)
            continue;
        const __int64 free = row->UsableFreeSpace();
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

std::vector<_DISK_INFO_ADV> CDiskView::CollectVolumeDisks(DWORD unique, int mode)
{
    std::vector<_DISK_INFO_ADV> disks;
    hvdv::CExclusiveLock lock(&m_rowLock);
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        if (!row || row->GetState() != kUsableDisk)
            continue;
        _DISK_INFO_ADV d{};
        d.llMemberSize = row->VolumeShare(unique);
        d.nChosen = d.llMemberSize != 0 ? 1 : 0;
        d.llMinVolumeSize = row->GetVolumeMinSize();
        d.llFree = row->UsableFreeSpace();
        d.llMaxSize = d.llMemberSize + d.llFree;
        d.nDiskNumber = row->GetNumber();
        d.nRowIndex = i;
        d.nDriveKind = static_cast<int>(row->GetType());
        const bool keep = mode == 1 ? d.llFree >= d.llMinVolumeSize && d.llFree > 0 : d.llMemberSize != 0;
        if (keep)
            disks.push_back(d);
    }
    return disks;
}

void CDiskView::RefreshVolumeRows(DWORD unique)
{
    std::vector<HWND> rows;
    {
        hvdv::CExclusiveLock lock(&m_rowLock);
        for (int i = 0; i < RowCount(); ++i)
            if (auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i)); row && row->HoldsVolume(unique))
                rows.push_back(row->GetSafeHwnd());
    }
    // Sent outside the row lock: the user-interface thread may be waiting for it.
    for (HWND row : rows)
        if (row)
            ::SendMessageW(row, WM_COMMAND, hvdv::CDriveGadget::kCmdRefresh, 0);
    if (GetSafeHwnd())
        ::PostMessageW(GetSafeHwnd(), WM_COMMAND, kCmdRebuild, 0);
}

void CDiskView::CreateMultiDiskVolume(DWORD command)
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
    request.freeLetters = CEal::GetUnusedDriveLetter();
    const hvdv::CreateVolumeAnswer answer = hvdv::CDiskMapDialogs::Current().AskCreateVolume(request);
    if (!answer.finished || answer.members.empty())
        return;
    const wchar_t letter = answer.noLetter ? 0 : answer.letter;
    hvdv::CLetterReservation reservation(letter);   // freed whatever happens below
    std::vector<int> numbers;
    for (const _DISK_INFO_ADV& m : answer.members)
        numbers.push_back(m.nDiskNumber);
    const std::vector<SPair> pairs = hvdv::MemberPairs(answer.members);
    DWORD unique = 0;
    int created = 0;
    {
        CRegionsBusy busy(RegionsOfDisks(numbers), hvdv::opcode::NewPartition);
        CEalBridge bridge;
        switch (command) {
        case hvdv::mask::NewSpannedVolume: created = bridge.CreateSpannedVolume(pairs, answer.volumeSize, letter, &unique); break;
        case hvdv::mask::NewStripedVolume: created = bridge.CreateStripedVolume(pairs, answer.volumeSize, letter, &unique); break;
        case hvdv::mask::NewMirroredVolume: created = bridge.CreateMirroredVolume(pairs, answer.volumeSize, letter, &unique); break;
        default: created = bridge.CreateRaid5Volume(pairs, answer.volumeSize, letter, &unique); break;
        }
    }
    // The chosen rows are no longer selected as a whole and show the new layout (sent: the new
    // parts exist when this returns).
    std::vector<HWND> rows;
    {
        hvdv::CExclusiveLock lock(&m_rowLock);
        for (int i = 0; i < RowCount(); ++i)
            if (CDiskViewDrive* row = Row(i);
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
        return;   // the engine has shown why
    hvdv::CSpaceSnapshot found = FindVolumePart(unique);
    auto* part = dynamic_cast<CDiskviewVolume*>(found.front());
    if (!part)
        return;
    SelectEntryFromWorker(part->GetId());
    hvdv::CDiskMapShell::Current().SelectReportRow(part->IsPolyVolume() ? unique : part->GetId());
    if (!answer.format || answer.fileSystem.IsEmpty())
        return;
    part->FormatNewEntry(hvdv::FormatChoiceOf(answer), kNoLabel);
}

std::vector<_DISK_INFO_ADV> CDiskView::MirrorCandidates(CDiskviewVolume& part)
{
    std::vector<_DISK_INFO_ADV> candidates;
    for (const _DISK_INFO_ADV& d : CollectFreeRegions(part.VolumeSize()))
        if (d.nDiskNumber != part.DriveNumber())
            candidates.push_back(d);
    return candidates;
}

int CDiskView::MirrorDiskCount()
{
    const hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    return part ? static_cast<int>(MirrorCandidates(*part).size()) : 0;
}

void CDiskView::AddMirrorToVolume()
{
    const hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part)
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
    {
        CRegionsBusy busy(RegionsOfDisks({answer.diskNumber}), hvdv::opcode::DriveLetter);
        DWORD mirror = 0;
        CEalBridge bridge;
        if (!bridge.AddMirrorToVolume(answer.diskNumber, unique, &mirror))
            return;   // the engine has shown why
    }
    RefreshVolumeRows(unique);
}

bool CDiskView::AskVolumeSize(CDiskviewVolume& part, int mode, bool defragmentOffered, bool defragmentHere,
                              std::vector<_DISK_INFO_ADV>* candidates, hvdv::CreateVolumeAnswer* answer)
{
    const DWORD unique = part.VolumeUnique();
    for (;;) {
        *candidates = CollectVolumeDisks(unique, mode);
        if (candidates->empty())
            return false;
        hvdv::CreateVolumeRequest request;
        request.captionId = kVolumeSizeCaption;
        request.mode = mode == 1 ? hvdv::VolumeWizardMode::Extend : hvdv::VolumeWizardMode::Resize;
        request.disks = *candidates;
        request.defragmentOffered = defragmentOffered;
        *answer = hvdv::CDiskMapDialogs::Current().AskCreateVolume(request);
        if (!answer->finished)
            return false;
        if (!(answer->defragmentFirst && defragmentOffered) || !defragmentHere)
            return true;
        part.Defragment();
        defragmentOffered = false;
    }
}

void CDiskView::ResizeVolume(int mode)
{
    const hvdv::CSpaceSnapshot first = FirstSelectedVolume();
    auto* part = dynamic_cast<CDiskviewVolume*>(first.front());
    if (!part)
        return;
    const DWORD unique = part->VolumeUnique();
    std::vector<_DISK_INFO_ADV> candidates;
    hvdv::CreateVolumeAnswer answer;
    const bool offered = mode == 2 && part->IsFileSystemKnown();
    if (!AskVolumeSize(*part, mode, offered, true, &candidates, &answer))
        return;
    std::vector<SPair> shares;
    const __int64 delta = hvdv::VolumeSizeShares(candidates, answer.members, answer.volumeSize, &shares);
    if (delta == 0)
        return;
    bool grown = false;
    {
        std::vector<int> numbers;
        if (mode == 1)
            for (const _DISK_INFO_ADV& m : answer.members)
                numbers.push_back(m.nDiskNumber);
        CRegionsBusy regions(RegionsOfDisks(numbers), hvdv::opcode::DriveLetter);
        hvdv::COperationBracket busy(*part, mode == 1 ? hvdv::opcode::Extend : hvdv::opcode::VolumeSize2);
        grown = part->GrowVolumeBy(shares, delta);
    }
    if (grown)
        RefreshVolumeRows(unique);
}

bool CDiskView::RunVolumeSizeWizard(DWORD unique, __int64* sizeDelta, bool* defragment, std::vector<SPair>* shares,
                                    int mode)
{
    hvdv::CSpaceSnapshot found = FindVolumePart(unique);
    auto* part = dynamic_cast<CDiskviewVolume*>(found.front());
    if (!part)
        return false;
    std::vector<_DISK_INFO_ADV> candidates;
    hvdv::CreateVolumeAnswer answer;
    const bool offered = defragment && *defragment && mode == 2;
    if (!AskVolumeSize(*part, mode, offered, false, &candidates, &answer))
        return false;
    if (defragment)
        *defragment = offered && answer.defragmentFirst;
    if (defragment && *defragment)
        return true;   // the caller defragments and asks again
    std::vector<SPair> list;
    const __int64 delta = hvdv::VolumeSizeShares(candidates, answer.members, answer.volumeSize, &list);
    if (sizeDelta)
        *sizeDelta = delta;
    if (shares)
        *shares = list;
    return true;
}

// ---- selection ----

void CDiskView::SelectEntry(DWORD id)
{
    ASSERT_INVARIANT(hvdv::OnWindowThread(GetSafeHwnd()),
                     "the selection changes on the view's own thread (workers use SelectEntryFromWorker)");
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            break;
        if (row->HasSelectedSpace(id))
            return;
    }
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->DeselectAll();
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->SelectSpace(id);
    // The other parts of a volume over several disks are marked as its members.
    const DWORD volume = VolumeOfEntry(id);
    if (volume == 0)
        return;
    for (int i = 0; i < RowCount(); ++i)
        if (auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i)))
            row->MarkVolumeMembers(volume);
}

DWORD CDiskView::VolumeOfEntry(DWORD id)
{
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        if (!row)
            continue;
        for (int v = 0; v < row->VolumeCount(); ++v) {
            CDiskviewVolume* part = row->Volume(v);
            if (part && part->IsPolyVolume() && (part->GetId() == id || part->VolumeUnique() == id))
                return part->VolumeUnique();
        }
    }
    return 0;
}

void CDiskView::SelectDrive(DWORD id)
{
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i)->GetId() == id && Row(i)->IsSelected())
            return;
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->DeselectAll();
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i)->GetId() == id)
            Row(i)->Select();
}

// ---- enabling ----

int CDiskView::UsableDynamicDisks(int drive)
{
    int disks = 0;
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        if (!row || row->GetState() != kUsableDisk || (drive != -1 && row->GetNumber() != drive))
            continue;
        if (row->UsableFreeSpace() > 0)
            ++disks;
    }
    return disks;
}

bool CDiskView::CanCreateVolume(DWORD mask, int drive)
{
    const int disks = mask == hvdv::mask::AddMirror ? MirrorDiskCount() : UsableDynamicDisks(drive);
    return hvdv::CanCreateVolumeWith(mask, disks, hvdv::CDiskMapShell::Current().Platform());
}

bool CDiskView::IsCommandEnabled(DWORD mask)
{
    return hvdv::IsViewCommandEnabled(
        mask, RowCount(), [this](DWORD m) { return CanCreateVolume(m, -1); },
        [this](int row, DWORD m) { return Row(row) && Row(row)->IsCommandEnabled(m); });
}

hvdv::ChildAnswer CDiskView::CommandAnswers()
{
    std::vector<hvdv::ChildAnswer> rows;
    rows.reserve(static_cast<size_t>(RowCount()));
    for (int i = 0; i < RowCount(); ++i)
        rows.push_back(Row(i) ? Row(i)->CommandAnswers() : hvdv::ChildAnswer());
    return hvdv::ViewCommandAnswers(std::move(rows), UsableDynamicDisks(-1), MirrorDiskCount(),
                                    hvdv::CDiskMapShell::Current().Platform());
}

void CDiskView::EnumDriveInfo(const std::function<void(hvdv::DriveInfo&)>& callback)
{
    for (int i = 0; i < RowCount(); ++i) {
        hvdv::DriveInfo info;
        Row(i)->GetInfo(info);
        callback(info);
    }
}

// ---- geometry and scrolling ----

int CDiskView::GetContentWidth()
{
    // Asked by workers too (the width check after an operation): each row's lists are read
    // under its child lock.
    int most = 0;
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        hvdv::CExclusiveLock lock(&row->ChildLock());
        most = std::max(most, row->SpaceCount());
    }
    return ContentWidthFor(most);
}

int CDiskView::ContentWidthFor(int spaces)
{
    const hvdv::CLibConfig* c = hvdv::CLibConfig::Current();
    // The row's side margins count too, or the last block is clamped at exactly this width.
    return spaces * c->MinBlockWidth() + c->HeaderWidth() + 2 * c->RowMarginSide() + 1;
}

CSize CDiskView::GetWantedSize()
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    const CSize total = GetTotalSize();
    return CSize(std::min<int>(total.cx, client.Width()), std::min<int>(total.cy, client.Height()));
}

void CDiskView::UpdateScrollBars()
{
    const CSize total(GetContentWidth(), RowCount() * RowHeight());
    if (GetSafeHwnd()) {
        // Lines: a minimum block across, a row down. Bars set to the same sizes again are left
        // alone (every rescan comes here): setting them redraws them, slowly in a shown frame.
        const CSize line(hvdv::CLibConfig::Current()->MinBlockWidth(), RowHeight());
        int mode = 0;
        CSize nowTotal, nowPage, nowLine;
        GetDeviceScrollSizes(mode, nowTotal, nowPage, nowLine);
        if (m_scrollSizesSet && nowTotal == total && nowLine == line)
            return;
        m_scrollSizesSet = true;
        SetScrollSizes(MM_TEXT, total, CSize(0, 0), line);
    } else {
        m_totalLog = total;
        m_totalDev = total;
    }
}

void CDiskView::PlaceRows()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int width = std::max<int>(GetContentWidth(), client.Width());
    const int height = RowHeight();
    const CPoint scroll = GetScrollPosition();
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row || !row->GetSafeHwnd())
            continue;
        // A row already in its place is left alone: moving it would lay its blocks out again.
        const CRect wanted(-scroll.x, i * height - scroll.y, -scroll.x + width, (i + 1) * height - scroll.y);
        CRect now;
        ::GetWindowRect(row->GetSafeHwnd(), &now);
        ::MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&now), 2);
        if (now != wanted)
            ::SetWindowPos(row->GetSafeHwnd(), nullptr, wanted.left, wanted.top, width, height,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CDiskView::ScrollTo(CPoint position)
{
    ScrollToPosition(position);
    PlaceRows();
    Invalidate(FALSE);
}

void CDiskView::CheckContentWidth()
{
    hvdv::CExclusiveLock lock(&m_rowLock);
    if (GetSafeHwnd() && GetTotalSize().cx < GetContentWidth())
        ::PostMessageW(GetSafeHwnd(), WM_COMMAND, kCmdRebuild, 0);
}

void CDiskView::OnSize(UINT type, int cx, int cy)
{
    if (m_inSize)
        return;
    m_inSize = true;
    CScrollView::OnSize(type, cx, cy);   // the standard scroll-bar step
    PlaceRows();
    m_inSize = false;
}

void CDiskView::FillBackground(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    client.right = std::max<int>(client.right, GetTotalSize().cx);
    client.bottom = std::max<int>(client.bottom, GetTotalSize().cy);
    ::SetBkColor(dc, hvdv::CLibConfig::Current()->ViewBackColour());
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
}

BOOL CDiskView::OnEraseBkgnd(CDC* dc)
{
    if (dc)
        FillBackground(dc->GetSafeHdc());
    return TRUE;
}

void CDiskView::OnDraw(CDC* dc)
{
    if (dc)
        FillBackground(dc->GetSafeHdc());
}

void CDiskView::SelectEntryFromWorker(DWORD id)
{
    HWND hwnd = GetSafeHwnd();
    if (!hwnd)
        return;
    if (hvdv::OnWindowThread(hwnd))
        SelectEntry(id);
    else
        ::SendMessageW(hwnd, kMsgSelectEntry, id, 0);
}

LRESULT CDiskView::OnSelectEntryMessage(WPARAM id, LPARAM)
{
    try {
        SelectEntry(static_cast<DWORD>(id));
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

LRESULT CDiskView::OnCheckWidthMessage(WPARAM, LPARAM)
{
    try {
        CheckContentWidth();
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

BOOL CDiskView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0 && LOWORD(wParam) == kCmdRebuild) {
        try {
            Rebuild();
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        return TRUE;
    }
    return CScrollView::OnCommand(wParam, lParam);
}

// ---- keyboard ----

namespace {

// The shown blocks of a row from left to right (the extended partition's children, not the
// extended block itself).
std::vector<CDiskviewPartGui*> BlocksLeftToRight(CDiskViewDrive* row)
{
    std::vector<std::pair<LONG, CDiskviewPartGui*>> found;
    for (int i = 0; i < row->FlatSpaceCount(); ++i) {
        CDiskviewPartGui* space = row->SpaceAt(i);
        if (!space || !space->IsShown())
            continue;
        CRect r;
        space->GetWindowRect(&r);
        found.push_back({r.left, space});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CDiskviewPartGui*> blocks;
    for (const auto& f : found)
        blocks.push_back(f.second);
    return blocks;
}

} // namespace

int CDiskView::SelectedRowIndex()
{
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i)->IsSelected() || Row(i)->HasSelectedSpace(static_cast<DWORD>(-1)))
            return i;
    return -1;
}

bool CDiskView::MoveSelection(UINT key)
{
    if (RowCount() == 0)
        return false;
    int rowIndex = SelectedRowIndex();
    if (key == VK_UP || key == VK_DOWN) {
        rowIndex = rowIndex < 0 ? 0 : rowIndex + (key == VK_UP ? -1 : 1);
        if (rowIndex < 0 || rowIndex >= RowCount())
            return true;
        Row(rowIndex)->OnSelect();
        return true;
    }
    if (key != VK_LEFT && key != VK_RIGHT)
        return false;
    if (rowIndex < 0)
        rowIndex = 0;
    CDiskViewDrive* row = Row(rowIndex);
    const std::vector<CDiskviewPartGui*> blocks = BlocksLeftToRight(row);
    if (blocks.empty())
        return true;
    int at = -1;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->IsSelected())
            at = static_cast<int>(i);
    int next = at < 0 ? (key == VK_RIGHT ? 0 : static_cast<int>(blocks.size()) - 1) : at + (key == VK_RIGHT ? 1 : -1);
    if (next < 0 || next >= static_cast<int>(blocks.size()))
        return true;
    blocks[static_cast<size_t>(next)]->SelectInView();
    return true;
}

void CDiskView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_APPS || (key == VK_F10 && ::GetKeyState(VK_SHIFT) < 0)) {
        const int rowIndex = SelectedRowIndex();
        if (rowIndex >= 0) {
            CDiskViewDrive* row = Row(rowIndex);
            for (int i = 0; i < row->FlatSpaceCount(); ++i)
                if (CDiskviewPartGui* space = row->SpaceAt(i); space && space->IsSelected()) {
                    CRect r;
                    space->GetClientRect(&r);
                    space->ShowContextMenu(r.CenterPoint());
                    return;
                }
            row->ShowContextMenu(CPoint(40, 40));
        }
        return;
    }
    if (!MoveSelection(key))
        CWnd::OnKeyDown(key, repeat, flags);
}

UINT CDiskView::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}
