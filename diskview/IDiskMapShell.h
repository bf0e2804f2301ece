#pragma once
// What the disk map asks of the application around it: message boxes, texts and size texts,
// settings and Windows version facts, its context menus shown, the details panel and
// task-panel links of the main frame, and the report list. The disk-map library must not depend on the application, so
// the application installs its implementation (CDiskMapShell::Install) before the disk map
// is built; until then the library's own CDiskMapShell answers with plain Win32 behaviour and
// no main frame or report list.
// Threads: texts, sizes, settings and version facts from any thread; boxes from any thread
// (serialised by the implementation); context menus, the frame and report calls on the
// user-interface thread.
#include "Framework.h"
#include "DiskCommandRules.h"
#include "ReportRowKey.h"

#include <shellapi.h>
#include <wchar.h>

namespace hvdv {

class DeviceInfo;

class IDiskMapShell {
public:
    virtual ~IDiskMapShell() = default;

    // ---- boxes and texts ----
    virtual int ShowAppMessage(UINT textId, UINT flags) = 0;
    // The same box with a text already composed (a message that names a path or a disk).
    virtual int ShowAppMessageText(const CString& text, UINT flags) = 0;
    virtual CString LoadText(UINT textId) = 0;
    virtual CString SizeText(__int64 bytes) = 0;

    // ---- settings and system facts ----
    virtual bool IsWipingEnabled() = 0;
    virtual bool IsKettleEnvironment() = 0;
    virtual CString TargetRoot() = 0;
    virtual PlatformFacts Platform() = 0;
    // The main frame's display toggle: gradient blocks when set.
    virtual bool GradientStyle() = 0;

    // ---- context menus ----
    // Shows the popup menu at the screen point for the owner window, modally, with the flags of
    // TrackPopupMenu (TPM_*), and answers what TrackPopupMenu answers: with TPM_RETURNCMD the
    // chosen command, 0 when none, and nothing is sent. Greyed items cannot be picked.
    virtual UINT TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner) = 0;

    // ---- main frame ----
    virtual void ShowDiskDetails(const DeviceInfo& info) = 0;
    virtual void ShowPartitionDetails(const DeviceInfo& info) = 0;
    virtual void RebuildTaskPanelLinks() = 0;
    virtual void RefreshViews() = 0;
    // The main frame's status bar says what the map waits for (a text id; 0: nothing). A map
    // without a frame shows it nowhere.
    virtual void ShowStatusText(UINT textId) { (void)textId; }
    // Opens a shell window as described (the explore command of a volume).
    virtual void OpenInShell(SHELLEXECUTEINFOW& info) = 0;
    // Whether a file or folder is there on this machine (a volume's path before it is opened).
    virtual bool PathExists(const wchar_t* path) = 0;

    // ---- report list ----
    // Whether there is a report list to fill (the rows skip the records otherwise).
    virtual bool HasReportList() = 0;
    virtual void ClearReport() = 0;
    virtual void SortReport() = 0;
    virtual void AddReportRowIfMissing(const DeviceInfo& info) = 0;
    // The row of the key (a space's ReportKey) is selected; the default key selects none.
    virtual void SelectReportRow(const ReportRowKey& key) = 0;
    // The rows made from the space with this id take the record.
    virtual void UpdateReportRows(DWORD id, const DeviceInfo& info) = 0;
    virtual void RemoveReportRow(const ReportRowKey& key) = 0;

    // ---- faults of the program itself ----
    // A caller handed the map something no routine is written for (an operation code without a
    // routine): written to the debugger output; the application may show it as well.
    virtual void ReportBug(const wchar_t* what, long value)
    {
        wchar_t line[256];
        ::_snwprintf(line, 255, L"disk map fault: %ls (%ld)\n", what ? what : L"", value);
        line[255] = 0;
        ::OutputDebugStringW(line);
    }
};

} // namespace hvdv
