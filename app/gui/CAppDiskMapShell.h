// The application's answers to what the disk map asks of it: texts and boxes from the resource
// library, the program's settings, context menus as the toolkit's popup bar, and the main
// frame's details panel, links and report list.
// Installed by the main frame while it lives. Frame and report calls arrive on the user-interface
// thread; texts, settings and boxes may come from any thread.
#pragma once

#include "CDiskMapShell.h"

class CAppDiskMapShell : public hvdv::CDiskMapShell {
public:
    int ShowAppMessage(UINT textId, UINT flags) override;
    int ShowAppMessageText(const CString& text, UINT flags) override;
    CString LoadText(UINT textId) override;
    CString SizeText(__int64 bytes) override;
    bool IsWipingEnabled() override;
    bool IsKettleEnvironment() override;
    CString TargetRoot() override;
    // The program's Windows version tests (the rescue environment passes the server tests; a
    // test the system cannot answer is reported); the version numbers alone stay the library's.
    hvdv::PlatformFacts Platform() override;
    bool GradientStyle() override;
    UINT TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner) override;
    void ShowDiskDetails(const hvdv::DeviceInfo& info) override;
    void ShowPartitionDetails(const hvdv::DeviceInfo& info) override;
    void RebuildTaskPanelLinks() override;
    void RefreshViews() override;
    void ShowStatusText(UINT textId) override;
    bool HasReportList() override;
    void ClearReport() override;
    void SortReport() override;
    void AddReportRowIfMissing(const hvdv::DeviceInfo& info) override;
    void SelectReportRow(const hvdv::ReportRowKey& key) override;
    void UpdateReportRows(DWORD id, const hvdv::DeviceInfo& info) override;
    void RemoveReportRow(const hvdv::ReportRowKey& key) override;
    // Also written to the program's log.
    void ReportBug(const wchar_t* what, long value) override;

    // Milliseconds spent clearing, filling and sorting the report list since the last call;
    // counted only while the phase record is kept.
    double TakeReportListMs();

private:
    double m_reportListMs = 0.0;
};
