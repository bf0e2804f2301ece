#pragma once
// The scrolling disk map: one row window per drive, stacked top to bottom, each row drawing its
// own spaces. It builds and rebuilds its rows from the engine's enumeration, lays them out and
// scrolls them, hands every disk command to the rows as an operation code (rows last to
// first), answers whether a command is enabled, and keeps the entry points of the commands
// that span several disks, run on a worker of its own.
//
// One instance exists; g_diskView points at it while it lives, for the user-interface thread.
// Rows and spaces reach the map through its host (CDiskMapHost), never through g_diskView.
// Threads: everything on the user-interface thread except the view worker's run. Rows are
// created and destroyed only by Rebuild, under the row lock; rows and workers ask for a rebuild
// through the host (IDiskMapHost::PostRebuild), which posts internal command 2049 to the view.
#include "Framework.h"
#include "CDiskMapHost.h"
#include "CDiskViewDrive.h"
#include "CMultiDiskVolumeFlows.h"
#include "CWorker.h"
#include "DiskCommandMasks.h"
#include "DiskMapRequests.h"
#include "DriveInfo.h"
#include "tCEntryContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CDiskView : public CScrollView, public CWorker, public IDiskMapRows {
public:
    CDiskView();
    ~CDiskView() override;

    // Creates the view window (class "HvDiskView") as a child of parent.
    BOOL CreateView(CWnd* parent, const RECT& rect, UINT id);

    // ---- rows ----
    // Reconciles the rows with the engine (after its rescan), sizes the scroll area and
    // places the rows; the report list is emptied first and sorted afterwards. While a copy of a
    // volume is being brought up to date the engine's rescan may wait for it (a rewritten disk
    // set is read once none is, up to 30 s): the rescan then runs on a thread of its own, the
    // status bar saying why, and the rows are reconciled once it has answered, so the window
    // paints and answers meanwhile. A rebuild asked for while such a rescan runs is that one. The
    // first rebuild after an operation that may have started a copy (kMsgRebuildAfterCopyStart)
    // rescans on its own thread too: the map follows the copy only once it has seen it. A rescan
    // that gave up (the engine left the disks unread) says so on the status bar until one reads
    // them.
    virtual void Rebuild();
    // Whether a rebuild's rescan runs on its own thread now, and whether the next one would
    // (user-interface thread). The main frame's close waits for the one running.
    bool RescanRunning() const { return m_rescanThread.joinable(); }
    bool RescanMayWait() const { return m_followingResync || m_copyMayRun || RescanRunning(); }
    // Asks the engine to re-read every device (the rescan that Rebuild reconciles with).
    virtual int RescanEngine();
    virtual int DriveCount();
    // The engine kind of drive index i; anything outside 14..21 is 22.
    virtual int DriveKind(int index);
    virtual int DriveNumber(int index);
    // A row for drive index i, or null for kinds that get none. A row fails to build only when
    // the process runs out of memory or window classes: that ends the rebuild (which reports it
    // and keeps every row), it is not a reason to skip one drive.
    CDiskViewDrive* CreateDriveRow(int index);
    // The row of that engine kind, made with the map's host (every row has one from the start).
    virtual CDiskViewDrive* MakeRow(int kind, int number);

    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    CDiskViewDrive* Row(int index) const override { return m_rows.At(index); }
    // The host's: a worker that outlives the map still takes it.
    CCriticalSection& RowLock() override { return m_host->RowLock(); }
    HWND MapWindow() const override { return GetSafeHwnd(); }
    // What the rows and spaces reach (each row is handed it as it is made).
    const std::shared_ptr<CDiskMapHost>& Host() const { return m_host; }

    // ---- forwarders: the operation code to every row, last to first ----
    void SetActivePartition() { Forward(hvdv::opcode::SetActive); }
    void ChangeDriveLetter() { Forward(hvdv::opcode::DriveLetter); }
    void DeletePartition() { Forward(hvdv::opcode::Delete); }
    void WipeFreeSpace() { Forward(hvdv::opcode::WipeFreeSpace); }
    void WipePartition() { Forward(hvdv::opcode::WipePartition); }
    void WipeDisk() { Forward(hvdv::opcode::WipeDisk); }
    void WipeUnallocatedSpace() { Forward(hvdv::opcode::WipeRegion); }
    void NewPartition() { Forward(hvdv::opcode::NewPartition); }
    void ResizePartition() { Forward(hvdv::opcode::Resize); }
    void FormatPartition() { Forward(hvdv::opcode::Format); }
    void ConvertLogicalToPrimary() { Forward(hvdv::opcode::LogicalToPrimary); }
    void ConvertPrimaryToLogical() { Forward(hvdv::opcode::PrimaryToLogical); }
    void ImportDynamicDisk() { Forward(hvdv::opcode::ImportDisk); }
    void EraseDiskFromDatabase() { Forward(hvdv::opcode::EraseFromDatabase); }
    void ReconnectDisk() { Forward(hvdv::opcode::Reconnect); }
    void RestartVolume() { Forward(hvdv::opcode::RestartVolume); }
    void BreakMirroredVolume() { Forward(hvdv::opcode::BreakMirror); }
    void RemoveMirrorFromVolume() { Forward(hvdv::opcode::RemoveMirror); }
    void InitAsBasicMbr() { Forward(hvdv::opcode::InitBasicMbr); }
    void InitAsDynamicMbr() { Forward(hvdv::opcode::InitDynamicMbr); }
    void InitAsBasicGpt() { Forward(hvdv::opcode::InitBasicGpt); }
    void InitAsDynamicGpt() { Forward(hvdv::opcode::InitDynamicGpt); }
    void ToBasic() { Forward(hvdv::opcode::ToBasic); }
    void ToDynamic() { Forward(hvdv::opcode::ToDynamic); }
    void ToMbr() { Forward(hvdv::opcode::ToMbr); }
    void ToGpt() { Forward(hvdv::opcode::ToGpt); }
    void EjectMedia() { Forward(hvdv::opcode::Eject); }
    // Every row's StartOperation with the code, last row first.
    virtual void Forward(hvdv::OperationCode code);

    // ---- direct row calls ----
    void CancelOperations();
    // Opens every selected used space in the Windows shell.
    void ExploreVolume();
    // The menu of the first row (last to first) that has a selection; null when none.
    HMENU LoadContextMenu();
    // The command ids of the selection's context menu, greyed or not; false (ids left empty) when
    // nothing with a menu is selected.
    bool SelectionCommandIds(std::vector<UINT>& ids);
    void ShowDriveProperties();

    // ---- commands over several disks (run on the view's worker) ----
    void CreateSpannedVolume() { StartViewCommand(hvdv::mask::NewSpannedVolume); }
    void CreateStripedVolume() { StartViewCommand(hvdv::mask::NewStripedVolume); }
    void CreateMirroredVolume() { StartViewCommand(hvdv::mask::NewMirroredVolume); }
    void CreateRaid5Volume() { StartViewCommand(hvdv::mask::NewRaid5Volume); }
    void AddMirror() { StartViewCommand(hvdv::mask::AddMirror); }
    void ExtendVolume() { StartViewCommand(hvdv::mask::ExtendVolume); }
    void ResizeVolumeMode2() { StartViewCommand(hvdv::mask::ResizeVolume2); }
    // Dropped while the view worker runs; the pending command then stays as it is.
    bool StartViewCommand(DWORD command);
    DWORD PendingCommand() const { return m_pendingCommand; }

    // ---- volumes with parts on several disks ----
    // Their operations, their candidate disks and the busy state of their parts.
    CMultiDiskVolumeFlows& VolumeFlows() { return m_host->VolumeFlows(); }
    // The unique number of the multi-part volume that the entry id names (a part's id or the
    // volume's number), 0 when none.
    DWORD VolumeOfEntry(DWORD id);

    // ---- selection ----
    void SelectEntry(DWORD id) override;
    // The entry as the report list chooses it: a volume over several disks is chosen as a whole,
    // so a command on it names no half (Remove Mirror then asks which copy goes).
    void SelectReportEntry(DWORD id);
    // Before the program asks whether a command is enabled: when the last context menu gave
    // it, the entry or drive that menu was opened for becomes the selection again (a worker may
    // have moved it while the menu was open). The kept target expires here, whatever the
    // command: any other command drops it. Answers what became of it.
    enum class MenuTargetFound { None, Selected, Gone };
    MenuTargetFound SelectMenuTarget(UINT command);
    // The operations running now, whichever worker runs them (a row's, a space's or the view's
    // own): each with its name (hvdv::RunningOperationNameOf), what it works on ("Data (G) on
    // Disk 1", "Disk 2"), its percentage (-1: none shown) and whether a cancel stops it. One still
    // waiting for the user's answer in its dialog has not started and is not listed, nor one that
    // has ended; one whose engine call has begun is, before its first progress too. The parts of
    // one volume on several disks are listed once. User-interface thread.
    struct RunningOperation {
        UINT textId = 0;
        std::wstring target;
        int percent = -1;
        bool stops = false;
        // What the operation has already taken for good, which stopping it does not give back
        // (a text naming the target), or 0.
        UINT takenTextId = 0;
    };
    std::vector<RunningOperation> RunningOperations();
    // Whether a command's flow still waits for the user's answer in its dialog or question (its
    // operation, if any, has not reached the engine): a close kept behind the dialog waits until
    // the flow has ended or its operation runs. User-interface thread.
    bool AwaitsTheUser();
    // The program closes once what runs has stopped or ended: asks every running operation that a
    // cancel stops to stop (the others run on); what it stopped shows no box after.
    void StopWhatStopsForClose();
    // SelectEntry on the view's own thread, waiting for it (a worker after a creation).
    void SelectEntryFromWorker(DWORD id) override;
    void SelectDrive(DWORD id) override;
    // Keyboard selection: left and right move to the neighbouring block of the row, up and
    // down to the drive above or below; answers whether the key was used.
    bool MoveSelection(UINT key);
    // The selected row (its header or one of its blocks) and block, or -1 / null.
    int SelectedRowIndex();
    // The context menu of the selected block at the block, else of the selected drive.
    void ShowSelectionMenu();
    // Scrolls the selected block, else the selected drive's header, wholly into view (the least
    // distance; one wider than the map shows its left end), so a command from the keyboard or
    // the list never runs on a block the user cannot see.
    void ShowSelection();

    // ---- enabling ----
    // Rescan, what reads the map idle, waits as well until the map has shown that a worker let
    // go of its row or space (kMsgWorkerReleased).
    bool IsCommandEnabled(DWORD mask) override;
    // Every mask's answer from one look at the rows: each row's busy state, selection and facts
    // are gathered once, then any number of masks is answered from them (the side panel asks
    // all of them). The same answers as IsCommandEnabled while nothing changes.
    hvdv::ChildAnswer CommandAnswers() override;
    // Usable dynamic disks (state 5, free room above 0) that the mask needs; drive -1: any.
    // AddMirror needs a disk with room for a mirror of the selected volume (MirrorDiskCount).
    bool CanCreateVolume(DWORD mask, int drive);

    void EnumDriveInfo(const std::function<void(hvdv::DriveInfo&)>& callback);

    // ---- geometry ----
    int GetContentWidth();
    CSize GetScrollSize() const { return GetTotalSize(); }
    // Scrolls (clamped to the scroll area) and places the rows there.
    void ScrollTo(CPoint position);
    // Scrolls the least distance that shows the rectangle (content coordinates) whole; one
    // larger than the client area shows its top left corner.
    void ScrollIntoView(const CRect& content);
    CSize GetWantedSize();
    void PlaceRows();
    void CheckContentWidth();
    // A row's worker asks for CheckContentWidth through the host (PostCheckWidth), which posts
    // kMsgCheckWidth to the view's window: it never touches the view, which may be closing
    // meanwhile (a window that is gone takes no message).

    // The view worker's run: the pending command over several disks.
    void Run() override;
    // The pending command over several disks (CMultiDiskVolumeFlows::Run), then the content
    // width is checked.
    void RunVolumeCommand(DWORD command);
    // Properties of the selected spaces and of the selected drive.
    void ShowVolumeProperties();
    // ---- a map without rows ----
    // What the engine said at its start (a disk set it refused): a map that has no row says it
    // below its word that no disk was found, until the engine shows disks (then it is dropped).
    void SetEngineReport(const std::wstring& report);
    // What the map says where its rows would be (also its window text, which a screen reader
    // reads); empty while it has rows.
    const std::wstring& EmptyMapNote() const { return m_emptyNote; }

    // The background beyond the rows, and the note of a map without rows.
    void OnDraw(CDC* dc) override;
    // The view belongs to whoever made it (a frame, the demo, a test), not to its window.
    void PostNcDestroy() override {}

    CDiskView(const CDiskView&) = delete;
    CDiskView& operator=(const CDiskView&) = delete;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrintMessage(WPARAM dc, LPARAM flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnSelectEntryMessage(WPARAM id, LPARAM);
    afx_msg LRESULT OnCheckWidthMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnWorkerReleasedMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnRescanAnsweredMessage(WPARAM answer, LPARAM);
    afx_msg LRESULT OnRebuildAfterCopyStartMessage(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR id);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // A disk as a rescan finds it again: its number, model and serial (the engine's identity
    // of a drive).
    struct DiskIdentity {
        int number;
        std::wstring caption, serial;
        bool operator==(const DiskIdentity& o) const
        {
            return number == o.number && caption == o.caption && serial == o.serial;
        }
    };
    static DiskIdentity IdentityOf(CDiskViewDrive& row);
    // Rebuild's reconciliation, after the engine's rescan when `rescan` (else after the one that
    // ran on its own thread).
    void RebuildRows(bool rescan);
    // The status bar after a rebuild's rescan: the text when the engine did not read the disks
    // again, cleared once a rescan has read them.
    void ShowRescanAnswer(bool read, UINT notReadTextId);
    // Starts the engine's rescan on a thread of its own, which posts kMsgRescanAnswered.
    void RescanOffThread();
    // The usable dynamic disks (state 5, free room above 0); drive -1: any.
    int UsableDynamicDisks(int drive);
    void UpdateScrollBars();
    // The content width rows of that many spaces need (blocks at their minimum, header, margins).
    static int ContentWidthFor(int spaces);
    void LayOutRow(CDiskViewDrive* row, int index);
    void FillBackground(HDC dc);
    // The note of a map without rows, after a rebuild: set, changed or removed.
    void UpdateEmptyNote();
    void DrawEmptyNote(HDC dc);
    // The band around the window's edge (outside the client area and the scroll bars, so rows
    // never cover it and scrolling never moves it): the focus colour while the map has the
    // keyboard focus, the background otherwise. Drawn into a DC in window coordinates.
    void DrawFocusFrame(HDC windowDc);
    // The band drawn now through the window's DC (after the focus moves, and after the scroll
    // bars' own non-client paint).
    void RedrawFocusFrame();
    // While a copy of a volume is being resynchronised the map follows its progress: the rows
    // that hold such a volume are refreshed on a timer, which stops when no copy is (checked
    // after every rebuild and every tick). The rows are walked under the row lock.
    void FollowResynchronisation();
    std::vector<CDiskViewDrive*> RowsResynchronising();
    static const UINT_PTR kResyncTimer = 0x5259;
    static const UINT kResyncPollMs = 500;

    // Made first and attached for the view's life; rows and spaces share it.
    std::shared_ptr<CDiskMapHost> m_host;
    hvdv::tCEntryContainer<CDiskViewDrive> m_rows;
    bool m_inSize = false;
    bool m_inLayout = false;
    // The most spaces of the rows the running rebuild has laid out so far.
    int m_mostSpacesLaid = 0;
    bool m_scrollSizesSet = false;   // the bars were given sizes once
    bool m_hasFocus = false;
    std::wstring m_engineReport;
    std::wstring m_emptyNote;
    volatile DWORD m_pendingCommand = 0;
    bool m_followingResync = false; // the resynchronisation timer runs
    // An operation may have started a copy that the map does not follow yet: the next rebuild
    // rescans off this thread. Cleared by the rebuild that looked at the rows afresh.
    bool m_copyMayRun = false;
    // The status bar says that the last rescan did not read the disks again.
    bool m_notReadShown = false;
    // A rebuild's rescan that may wait for a resynchronisation; joined when it has answered, or
    // when the view goes.
    std::thread m_rescanThread;
};

// The disk map while it exists.
extern CDiskView* g_diskView;
