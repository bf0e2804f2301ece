#include "CDiskView.h"

#include "CDiskMapShell.h"
#include "WindowThread.h"
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewDynamicGpt.h"
#include "CDiskviewGpt.h"
#include "CDiskviewOptical.h"
#include "CDiskviewPartition.h"
#include "CDiskviewRaw.h"
#include "CDiskviewVolume.h"
#include "CDriveGadget.h"
#include "CExclusiveLock.h"
#include "CSpaceSnapshot.h"
#include "CLibConfig.h"
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "DiskContextMenu.h"
#include "DiskMapTexts.h"
#include "MirrorMembers.h"
#include "ReconcileRows.h"
#include "QuonrsIds.h"

#include <algorithm>
#include <vector>

CDiskView* g_diskView = nullptr;

namespace {

int RowHeight() { return hvdv::CLibConfig::Current()->RowHeight(); }

// The room around the note of a map without rows.
const int kEmptyNoteMargin = 12;

// The width of the band around the map that shows whether it has the keyboard focus.
const int kFocusFrameWidth = 2;

// The scroll position along one axis that shows [start, end) in a view of that length, moved
// the least distance from `position`; a stretch longer than the view shows its start.
int LeastScrollToShow(int position, int view, int start, int end)
{
    if (start < position || end - start > view)
        return start;
    if (end > position + view)
        return end - view;
    return position;
}

} // namespace

BEGIN_MESSAGE_MAP(CDiskView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_GETDLGCODE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrintMessage)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kMsgSelectEntry, OnSelectEntryMessage)
    ON_MESSAGE(kMsgCheckWidth, OnCheckWidthMessage)
    ON_MESSAGE(kMsgWorkerReleased, OnWorkerReleasedMessage)
    ON_MESSAGE(kMsgRescanAnswered, OnRescanAnsweredMessage)
    ON_MESSAGE(kMsgRebuildAfterCopyStart, OnRebuildAfterCopyStartMessage)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDiskView::CDiskView() : m_host(std::make_shared<CDiskMapHost>())
{
    hvdv::RegisterGadgetWindowClass(hvdv::CLibConfig::Current()->DiskViewClass());
    // The rows and blocks, thousands on a large set, have no command states: the idle pass that
    // follows every timer tick and input stops at the view.
    m_nFlags |= WF_NOIDLECHILDREN;
    m_host->Attach(this);
    g_diskView = this;
}

CDiskView::~CDiskView()
{
    // The rescan calls the view's RescanEngine: it ends before the view does.
    if (m_rescanThread.joinable())
        m_rescanThread.join();
    {
        hvdv::CExclusiveLock lock(&RowLock());
        m_rows.Clear();
        // Busy rows and spaces keep the host: their workers find no map from now on.
        m_host->Detach(this);
    }
    if (g_diskView == this)
        g_diskView = nullptr;
}

BOOL CDiskView::CreateView(CWnd* parent, const RECT& rect, UINT id)
{
    const BOOL made = CreateEx(0, hvdv::CLibConfig::Current()->DiskViewClass(), L"",
                               WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent, id);
    m_host->SetPostWindow(GetSafeHwnd());
    return made;
}

// ---- rows ----

int CDiskView::RescanEngine() { return CEal::Rescan(1); }

int CDiskView::DriveCount() { return CEal::GetDriveCount(); }

int CDiskView::DriveKind(int index) { return hvdv::NormaliseDriveType(CEal::GetDriveTypeW(index, 0)); }

int CDiskView::DriveNumber(int index) { return CEal::GetDriveNumber(index, 0); }

CDiskViewDrive* CDiskView::MakeRow(int kind, int number)
{
    switch (static_cast<hvdv::EDeviceType>(kind)) {
    case hvdv::eRawDrive: return new CDiskviewRaw(number, m_host);
    case hvdv::eBasicDrive: return new CDiskviewBasic(number, m_host);
    case hvdv::eGptDrive: return new CDiskviewGpt(number, m_host);
    case hvdv::eDynamicDrive: return new CDiskviewDynamic(number, m_host);
    case hvdv::eDynamicGptDrive: return new CDiskviewDynamicGpt(number, m_host);
    case hvdv::eOpticalDrive: return new CDiskviewOptical(number, hvdv::eOpticalDrive, m_host);
    case hvdv::eOpticalWriter: return new CDiskviewOptical(number, hvdv::eOpticalWriter, m_host);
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

CDiskView::DiskIdentity CDiskView::IdentityOf(CDiskViewDrive& row)
{
    const wchar_t* caption = row.GetDeviceCaption();
    const wchar_t* serial = row.GetDeviceSerial();
    return {row.GetNumber(), caption ? caption : L"", serial ? serial : L""};
}

void CDiskView::Rebuild()
{
    ASSERT_INVARIANT(hvdv::OnWindowThread(GetSafeHwnd()),
                     "the view rebuilds its row windows on its own thread (workers post the rebuild)");
    // The rescan running now reconciles the rows when it answers.
    if (RescanRunning())
        return;
    // The rows' last look says whether a copy is being brought up to date (the map follows it),
    // which the engine's rescan may wait for; an operation that may have started one says so
    // before any look has seen it.
    if ((m_followingResync || m_copyMayRun) && GetSafeHwnd()) {
        RescanOffThread();
        return;
    }
    RebuildRows(true);
}

void CDiskView::RescanOffThread()
{
    hvdv::CDiskMapShell::Current().ShowStatusText(IDS_RESCAN_WAITS_FOR_RESYNC);
    const HWND window = GetSafeHwnd();
    m_rescanThread = std::thread([this, window] {
        const int answer = RescanEngine();
        ::PostMessageW(window, kMsgRescanAnswered, static_cast<WPARAM>(answer), 0);
    });
}

LRESULT CDiskView::OnRescanAnsweredMessage(WPARAM answer, LPARAM)
{
    if (m_rescanThread.joinable())
        m_rescanThread.join();
    // The waiting text goes either way.
    m_notReadShown = true;
    ShowRescanAnswer(answer != 0, IDS_RESCAN_NOT_READ_RESYNC);
    try {
        RebuildRows(false);
        // The selection and its links as the disks are now, as after a posted rebuild.
        hvdv::CDiskMapShell::Current().RefreshViews();
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

LRESULT CDiskView::OnRebuildAfterCopyStartMessage(WPARAM, LPARAM)
{
    m_copyMayRun = true;
    try {
        Rebuild();
        hvdv::CDiskMapShell::Current().RefreshViews();
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

void CDiskView::ShowRescanAnswer(bool read, UINT notReadTextId)
{
    if (!read) {
        hvdv::CDiskMapShell::Current().ShowStatusText(notReadTextId);
        m_notReadShown = true;
    } else if (m_notReadShown) {
        hvdv::CDiskMapShell::Current().ShowStatusText(0);
        m_notReadShown = false;
    }
}

void CDiskView::RebuildRows(bool rescan)
{
    hvdv::CDiskMapShell::Current().ClearReport();
    std::vector<CDiskViewDrive*> rowsBefore, rowsAfter;
    CSize totalBefore, totalAfter;
    // Only an operation running now leaves a rescan here without reading the disks.
    bool read = true;
    {
        hvdv::CExclusiveLock lock(&RowLock());
        // A disk whose kind changed (initialised, converted, wiped) gets a row of the new kind:
        // the disk stays selected in it, as it was in the row it replaces. The disk, not its
        // number: another disk that took the number after a rescan is not selected for it.
        std::vector<DiskIdentity> selectedDisks;
        for (int i = 0; i < RowCount(); ++i) {
            rowsBefore.push_back(Row(i));
            if (Row(i) && Row(i)->IsSelected())
                selectedDisks.push_back(IdentityOf(*Row(i)));
        }
        totalBefore = GetTotalSize();
        m_inLayout = true;
        m_mostSpacesLaid = 0;
        try {
            if (rescan)
                read = RescanEngine() != 0;
            // The disks' states may have changed with the rescan.
            m_host->VolumeFactsChanged();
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
        for (int i = 0; i < RowCount(); ++i) {
            rowsAfter.push_back(Row(i));
            CDiskViewDrive* row = Row(i);
            const bool wasSelected
                = std::find(selectedDisks.begin(), selectedDisks.end(), IdentityOf(*row)) != selectedDisks.end();
            if (wasSelected && std::find(rowsBefore.begin(), rowsBefore.end(), row) == rowsBefore.end())
                row->Select();
        }
        totalAfter = GetTotalSize();
    }
    // The rows repaint themselves when they changed; the view only when rows came or went.
    if (GetSafeHwnd() && (rowsBefore != rowsAfter || totalBefore != totalAfter))
        Invalidate(FALSE);
    UpdateEmptyNote();
    hvdv::CDiskMapShell::Current().SortReport();
    if (rescan)
        ShowRescanAnswer(read, IDS_RESCAN_NOT_READ_BUSY);
    // The rows' look now says whether a copy runs.
    m_copyMayRun = false;
    FollowResynchronisation();
}

std::vector<CDiskViewDrive*> CDiskView::RowsResynchronising()
{
    std::vector<CDiskViewDrive*> rows;
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        if (!row)
            continue;
        hvdv::CExclusiveLock lock(&row->ChildLock());
        for (int v = 0; v < row->VolumeCount(); ++v)
            if (CDiskviewVolume* part = row->Volume(v); part && part->IsResynchronising()) {
                rows.push_back(row);
                break;
            }
    }
    return rows;
}

void CDiskView::FollowResynchronisation()
{
    if (!GetSafeHwnd())
        return;
    bool any = false;
    {
        hvdv::CExclusiveLock lock(&RowLock());
        any = !RowsResynchronising().empty();
    }
    if (any && !m_followingResync)
        SetTimer(kResyncTimer, kResyncPollMs, nullptr);
    else if (!any && m_followingResync)
        KillTimer(kResyncTimer);
    m_followingResync = any;
}

void CDiskView::OnTimer(UINT_PTR id)
{
    if (id != kResyncTimer) {
        CScrollView::OnTimer(id);
        return;
    }
    {
        // A row's refresh binds its blocks again, which reads their members afresh, and repaints
        // what changed. It adds only the list rows the report lacks: the rows, details and task
        // links of its volume parts are written again here, the last time with the members the
        // end of the resynchronisation left.
        hvdv::CExclusiveLock lock(&RowLock());
        for (CDiskViewDrive* row : RowsResynchronising()) {
            row->Refresh();
            auto* dynamic = dynamic_cast<CDiskviewDynamic*>(row);
            if (!dynamic)
                continue;
            std::vector<CDiskviewVolume*> parts;
            {
                hvdv::CExclusiveLock childLock(&dynamic->ChildLock());
                for (int v = 0; v < dynamic->VolumeCount(); ++v)
                    if (CDiskviewVolume* part = dynamic->Volume(v))
                        parts.push_back(part);
            }
            // Outside the child lock: the report list may wait for its own thread.
            for (CDiskviewVolume* part : parts)
                part->RefreshDetails();
        }
    }
    FollowResynchronisation();
}

void CDiskView::SetEngineReport(const std::wstring& report) { m_engineReport = report; }

void CDiskView::UpdateEmptyNote()
{
    // Once the engine shows disks, what it said at its start no longer explains an empty map.
    if (RowCount() > 0)
        m_engineReport.clear();
    const std::wstring note = RowCount() > 0 ? std::wstring() : hvdv::EmptyMapText(m_engineReport, [](UINT id) {
        return std::wstring(static_cast<LPCWSTR>(hvdv::CDiskMapShell::Current().LoadText(id)));
    });
    if (note == m_emptyNote)
        return;
    m_emptyNote = note;
    if (GetSafeHwnd()) {
        ::SetWindowTextW(GetSafeHwnd(), note.c_str());
        Invalidate(FALSE);
    }
}

// ---- forwarders and direct calls ----

void CDiskView::Forward(hvdv::OperationCode code)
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

bool CDiskView::SelectionCommandIds(std::vector<UINT>& ids)
{
    ids.clear();
    HMENU menu = LoadContextMenu();
    if (menu == nullptr)
        return false;
    ids = hvdv::MenuCommandIds(::GetSubMenu(menu, 0));
    ::DestroyMenu(menu);
    return true;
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
    // the command it runs; the user is told why the new one does not start, as for a busy
    // drive.
    if (IsRunning() || IsThreadActive()) {
        hvdv::CDiskMapShell::Current().ShowAppMessage(IDS_DRIVE_BUSY, MB_ICONWARNING);
        return false;
    }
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
    VolumeFlows().Run(command);
    CheckContentWidth();
}

// ---- selection ----

void CDiskView::SelectEntry(DWORD id)
{
    ASSERT_INVARIANT(hvdv::OnWindowThread(GetSafeHwnd()),
                     "the selection changes on the view's own thread (workers use SelectEntryFromWorker)");
    m_host->SetWholeVolumeEntry(0);
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            break;
        if (row->HasSelectedSpace(id)) {
            ShowSelection();
            return;
        }
    }
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->DeselectAll();
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->SelectSpace(id);
    ShowSelection();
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
            // An entry's id only: a volume's unique number is another count and names no entry.
            if (part && part->IsPolyVolume() && part->GetId() == id)
                return part->VolumeUnique();
        }
    }
    return 0;
}

void CDiskView::SelectReportEntry(DWORD id)
{
    SelectEntry(id);
    if (VolumeOfEntry(id) != 0)
        m_host->SetWholeVolumeEntry(id);
}

CDiskView::MenuTargetFound CDiskView::SelectMenuTarget(UINT command)
{
    CDiskMapHost::MenuTarget target;
    if (!m_host->TakeMenuTarget(command, &target))
        return MenuTargetFound::None;
    // Selected as a click would select it, so the details and the report row follow.
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            continue;
        if (target.drive) {
            if (row->GetId() == target.id) {
                row->OnSelect();
                return MenuTargetFound::Selected;
            }
            continue;
        }
        for (int s = 0; s < row->FlatSpaceCount(); ++s) {
            if (CDiskviewPartGui* space = row->SpaceAt(s); space && space->GetId() == target.id) {
                space->SelectInView();
                if (target.wholeVolume)
                    m_host->SetWholeVolumeEntry(target.id);
                return MenuTargetFound::Selected;
            }
        }
    }
    // The entry is gone (a rebuild dropped it): the command finds nothing to act on.
    for (int i = 0; i < RowCount(); ++i)
        if (CDiskViewDrive* row = Row(i))
            row->DeselectAll();
    return MenuTargetFound::Gone;
}

std::vector<CDiskView::RunningOperation> CDiskView::RunningOperations()
{
    std::vector<RunningOperation> running;
    // The volume each entry was noted for (0: none), and whether the part that noted it runs the
    // volume's worker: the parts of one volume on several disks name one operation, in the words
    // of the part it was started from (the other parts may already read the volume without the
    // label its wipe took).
    struct Source {
        DWORD volume;
        bool worker;
    };
    std::vector<Source> sources;
    const auto note = [&running, &sources](hvdv::OperationCode code, std::wstring target, int percent, UINT taken = 0,
                                           DWORD volume = 0, bool worker = false) {
        const hvdv::RunningOperationName name = hvdv::RunningOperationNameOf(code);
        for (size_t i = 0; i < running.size(); ++i) {
            if (volume != 0 && sources[i].volume == volume && name.textId == running[i].textId) {
                if (worker && !sources[i].worker) {
                    running[i] = {name.textId, std::move(target), percent, name.stops, taken};
                    sources[i].worker = true;
                }
                return;
            }
            if (running[i].textId == name.textId && running[i].target == target)
                return;
        }
        running.push_back({name.textId, std::move(target), percent, name.stops, taken});
        sources.push_back({volume, worker});
    };
    const hvdv::TextLoader texts = CDiskviewPartGui::ShellTexts();
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            continue;
        // The busy flag brackets the operation itself (a worker that has ended it and is letting
        // go has nothing running any more); its dialog's question is not yet the operation, but
        // one whose engine call has begun is, before its first progress too.
        const hvdv::CSpaceSnapshot busy = row->SnapshotSpaces(
            [](CDiskviewPartGui* space) { return space->IsBusyFlag() && !space->IsAwaitingUser(); });
        const hvdv::OperationCode rowCode = row->GetOperationCode();
        const bool rowRuns = row->IsBusyFlag() && !row->IsAwaitingUser() && hvdv::opcode::IsNamed(rowCode);
        // An operation of the disk itself (a conversion, a whole-disk wipe) names the disk.
        const bool wholeDisk = rowCode == hvdv::opcode::ToBasic || rowCode == hvdv::opcode::ToDynamic
            || rowCode == hvdv::opcode::ToMbr || rowCode == hvdv::opcode::ToGpt || rowCode == hvdv::opcode::WipeDisk;
        bool named = false;
        for (CDiskviewPartGui* space : busy) {
            if (rowRuns && wholeDisk)
                break;
            hvdv::OperationCode code = space->GetOperationCode();
            if (!hvdv::opcode::IsNamed(code))
                code = rowCode;
            if (auto* used = dynamic_cast<CDiskviewPartition*>(space)) {
                // A wipe that has written took the label with the file system: it is named as it
                // was asked.
                const bool took = code == hvdv::opcode::WipePartition && used->WipeHasWritten();
                const auto* part = dynamic_cast<CDiskviewVolume*>(used);
                note(code, took ? used->WipeTargetName() : used->QuestionName(true), used->GetPercent(),
                     took ? IDS_CLOSE_WIPE_TOOK_FILE_SYSTEM : 0, part != nullptr ? part->VolumeUnique() : 0,
                     used->IsThreadActive());
            } else if (code == hvdv::opcode::WipeRegion)
                note(code, hvdv::DiskName(row->GetNumber(), texts), space->GetPercent());
            else
                continue; // a region held while its disk's operation runs: that operation is named
            named = true;
        }
        if (rowRuns && !named)
            note(rowCode, hvdv::DiskName(row->GetNumber(), texts),
                 rowCode == hvdv::opcode::WipeDisk ? row->GetPercent() : -1,
                 rowCode == hvdv::opcode::WipeDisk && row->WipeHasWritten() ? IDS_CLOSE_WIPE_TOOK_LAYOUT : 0);
    }
    return running;
}

bool CDiskView::AwaitsTheUser()
{
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            continue;
        if (row->IsAwaitingUser())
            return true;
        if (!row->SnapshotSpaces([](CDiskviewPartGui* space) { return space->IsAwaitingUser(); }).empty())
            return true;
    }
    return false;
}

void CDiskView::StopWhatStopsForClose()
{
    m_host->SetClosing();
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            continue;
        const hvdv::CSpaceSnapshot busy = row->SnapshotSpaces([](CDiskviewPartGui* space) {
            return space->IsBusyFlag() && !space->IsAwaitingUser()
                && hvdv::RunningOperationNameOf(space->GetOperationCode()).stops;
        });
        for (CDiskviewPartGui* space : busy)
            space->RequestOperationCancel();
        if (row->IsBusyFlag() && !row->IsAwaitingUser() && hvdv::RunningOperationNameOf(row->GetOperationCode()).stops)
            row->SetCancelRequest(true);
    }
}

void CDiskView::SelectDrive(DWORD id)
{
    m_host->SetWholeVolumeEntry(0);
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i)->GetId() == id && Row(i)->IsSelected()) {
            ShowSelection();
            return;
        }
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->DeselectAll();
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i)->GetId() == id)
            Row(i)->Select();
    ShowSelection();
}

// ---- enabling ----

int CDiskView::UsableDynamicDisks(int drive)
{
    int disks = 0;
    for (int i = 0; i < RowCount(); ++i) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(Row(i));
        // One rule with the wizards' candidates and the engine's refusals.
        if (!row || !hvdv::DiskTakesChanges(row->GetState(), static_cast<int>(row->GetDriveState()))
            || (drive != -1 && row->GetNumber() != drive))
            continue;
        if (row->UsableFreeSpace() > 0)
            ++disks;
    }
    return disks;
}

bool CDiskView::CanCreateVolume(DWORD mask, int drive)
{
    const int disks = mask == hvdv::mask::AddMirror ? VolumeFlows().MirrorDiskCount() : UsableDynamicDisks(drive);
    return hvdv::CanCreateVolumeWith(mask, disks, hvdv::CDiskMapShell::Current().Platform());
}

bool CDiskView::IsCommandEnabled(DWORD mask)
{
    if (mask == hvdv::mask::Rescan && m_host->ReleasesPending())
        return false;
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
    hvdv::ChildAnswer answers
        = hvdv::ViewCommandAnswers(std::move(rows), UsableDynamicDisks(-1), VolumeFlows().MirrorDiskCount(),
                                   hvdv::CDiskMapShell::Current().Platform());
    if (!m_host->ReleasesPending())
        return answers;
    // A worker has let go and the map has not shown it yet: the map does not read idle.
    return [answers](DWORD mask) { return mask != hvdv::mask::Rescan && answers(mask); };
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

void CDiskView::ScrollIntoView(const CRect& content)
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const CPoint now = GetScrollPosition();
    const CPoint wanted(LeastScrollToShow(now.x, client.Width(), content.left, content.right),
                        LeastScrollToShow(now.y, client.Height(), content.top, content.bottom));
    if (wanted != now)
        ScrollTo(wanted);
}

void CDiskView::CheckContentWidth()
{
    hvdv::CExclusiveLock lock(&RowLock());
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
    if (!dc)
        return;
    FillBackground(dc->GetSafeHdc());
    DrawEmptyNote(dc->GetSafeHdc());
}

void CDiskView::DrawEmptyNote(HDC dc)
{
    if (m_emptyNote.empty())
        return;
    CRect room;
    GetClientRect(&room);
    room.DeflateRect(kEmptyNoteMargin, kEmptyNoteMargin);
    const HGDIOBJ font = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    // A path without blanks in the engine's words breaks where the room ends.
    ::DrawTextW(dc, m_emptyNote.c_str(), -1, &room, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    ::SetTextColor(dc, colour);
    ::SetBkMode(dc, mode);
    ::SelectObject(dc, font);
}

void CDiskView::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The band is taken from the window's edge before the scroll bars get their room, so it
    // runs round them too and the rows, children of the client area, never cover it.
    if (params)
        ::InflateRect(&params->rgrc[0], -kFocusFrameWidth, -kFocusFrameWidth);
    CScrollView::OnNcCalcSize(calcValidRects, params);
}

void CDiskView::OnNcPaint()
{
    CScrollView::OnNcPaint();
    RedrawFocusFrame();
}

LRESULT CDiskView::OnPrintMessage(WPARAM dc, LPARAM flags)
{
    const LRESULT result = Default();
    if ((flags & PRF_NONCLIENT) && dc)
        DrawFocusFrame(reinterpret_cast<HDC>(dc));
    return result;
}

void CDiskView::OnSetFocus(CWnd* oldWnd)
{
    CScrollView::OnSetFocus(oldWnd);
    m_hasFocus = true;
    RedrawFocusFrame();
}

void CDiskView::OnKillFocus(CWnd* newWnd)
{
    CScrollView::OnKillFocus(newWnd);
    m_hasFocus = false;
    RedrawFocusFrame();
}

void CDiskView::RedrawFocusFrame()
{
    // Only the band, drawn at once: the client area and its rows are not painted again.
    const HDC dc = ::GetWindowDC(GetSafeHwnd());
    if (!dc)
        return;
    DrawFocusFrame(dc);
    ::ReleaseDC(GetSafeHwnd(), dc);
}

void CDiskView::DrawFocusFrame(HDC windowDc)
{
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    const COLORREF colour = m_hasFocus ? ::GetSysColor(COLOR_HIGHLIGHT) : hvdv::CLibConfig::Current()->ViewBackColour();
    const int w = kFocusFrameWidth;
    const RECT sides[] = {
        {window.left, window.top, window.right, window.top + w},
        {window.left, window.bottom - w, window.right, window.bottom},
        {window.left, window.top + w, window.left + w, window.bottom - w},
        {window.right - w, window.top + w, window.right, window.bottom - w},
    };
    const COLORREF back = ::SetBkColor(windowDc, colour);
    for (const RECT& side : sides)
        ::ExtTextOutW(windowDc, 0, 0, ETO_OPAQUE, &side, nullptr, 0, nullptr);
    ::SetBkColor(windowDc, back);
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

LRESULT CDiskView::OnWorkerReleasedMessage(WPARAM, LPARAM)
{
    // The links were last shown while the worker still held its object, which refused every
    // command then; the menus and bars ask afresh when they open or idle.
    m_host->ReleaseShown();
    try {
        hvdv::CDiskMapShell::Current().RebuildTaskPanelLinks();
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
            // An operation changed the map: the side panel shows the selection as it is now
            // (a row that replaced another brings its own kind and commands).
            hvdv::CDiskMapShell::Current().RefreshViews();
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

void CDiskView::ShowSelection()
{
    const int rowIndex = GetSafeHwnd() ? SelectedRowIndex() : -1;
    if (rowIndex < 0)
        return;
    CDiskViewDrive* row = Row(rowIndex);
    CRect shown;
    row->GetWindowRect(&shown);
    shown.right = shown.left + hvdv::CLibConfig::Current()->HeaderWidth();
    for (int i = 0; i < row->FlatSpaceCount(); ++i)
        if (CDiskviewPartGui* space = row->SpaceAt(i); space && space->IsSelected() && space->GetSafeHwnd()) {
            space->GetWindowRect(&shown);
            break;
        }
    ScreenToClient(&shown);
    shown.OffsetRect(GetScrollPosition());
    ScrollIntoView(shown);
}

void CDiskView::ShowSelectionMenu()
{
    const int rowIndex = SelectedRowIndex();
    if (rowIndex < 0)
        return;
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

void CDiskView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_APPS) {
        ShowSelectionMenu();
        return;
    }
    if (!MoveSelection(key))
        CWnd::OnKeyDown(key, repeat, flags);
}

void CDiskView::OnContextMenu(CWnd*, CPoint point)
{
    // Shift+F10 is a system key: it comes as the menu request the default handling makes of it
    // (at no point), not as a key.
    const CPoint kFromKeyboard(-1, -1);
    if (point == kFromKeyboard)
        ShowSelectionMenu();
}

UINT CDiskView::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}
