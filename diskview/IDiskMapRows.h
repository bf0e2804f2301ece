#pragma once
// The disk map as its host and the operations over several disks reach it: the rows, walked
// under the row lock (a rebuild cannot destroy a row meanwhile), the map's window, the enabling
// and the selection. The map offers them; its host offers the same and finds no map once the map
// is gone.
// Threads: IsCommandEnabled, SelectEntry and SelectDrive on the map's thread; the rest from any
// thread, the rows under the row lock.
#include "DiskCommandRules.h"
#include "Framework.h"

class CDiskViewDrive;

class IDiskMapRows {
public:
    // Internal command posted to the map's window: rebuild the rows from the engine.
    enum { kCmdRebuild = 2049 };
    // Sent or posted to the map's window by other threads: select the entry (wParam, its id);
    // check the content width (a row's worker after an operation); show the commands' states
    // afresh (a worker has let go of its row or space); the rescan of a rebuild has answered
    // (wParam, its answer) on the thread it ran on; rebuild the rows after an operation that may
    // have started bringing a copy of a volume up to date (its rescan then runs off the map's
    // thread, as while the map follows a copy).
    enum : UINT {
        kMsgSelectEntry = WM_APP + 0x149,
        kMsgCheckWidth = WM_APP + 0x14A,
        kMsgWorkerReleased = WM_APP + 0x14B,
        kMsgRescanAnswered = WM_APP + 0x14C,
        kMsgRebuildAfterCopyStart = WM_APP + 0x14D
    };

    virtual CCriticalSection& RowLock() = 0;
    virtual int RowCount() const = 0;
    virtual CDiskViewDrive* Row(int index) const = 0;
    // The map's window, null when it has none.
    virtual HWND MapWindow() const = 0;
    virtual bool IsCommandEnabled(DWORD mask) = 0;
    // Every mask's answer from one look at the rows (CDiskView::CommandAnswers).
    virtual hvdv::ChildAnswer CommandAnswers() = 0;
    virtual void SelectEntry(DWORD id) = 0;
    virtual void SelectDrive(DWORD id) = 0;
    // SelectEntry on the map's own thread, waiting for it (a worker after a creation).
    virtual void SelectEntryFromWorker(DWORD id) = 0;

protected:
    ~IDiskMapRows() = default;
};
