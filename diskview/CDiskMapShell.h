#pragma once
// The library's own shell: used until the application installs its implementation, by the
// benchmark and by tests. Texts come from the frame work's resource handle, sizes with the
// unit strings IDS_UNIT_BYTES to IDS_UNIT_TB (loaded once per resource module), boxes are plain
// message boxes on the active window, context menus plain Windows menus; the frame and report
// calls do nothing.
#include "IDiskMapShell.h"
#include "CReplaceable.h"

#include <array>
#include <mutex>
#include <string>

namespace hvdv {

class CDiskMapShell : public IDiskMapShell, public CReplaceable<IDiskMapShell, CDiskMapShell> {
public:
    int ShowAppMessage(UINT textId, UINT flags) override;
    CString LoadText(UINT textId) override;
    CString SizeText(__int64 bytes) override;
    bool IsWipingEnabled() override { return m_wiping; }
    bool IsKettleEnvironment() override { return false; }
    CString TargetRoot() override { return CString(); }
    PlatformFacts Platform() override;
    bool GradientStyle() override { return m_gradient; }
    UINT TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner) override;
    void ShowDiskDetails(const DeviceInfo&) override {}
    void ShowPartitionDetails(const DeviceInfo&) override {}
    void RebuildTaskPanelLinks() override {}
    void RefreshViews() override {}
    void OpenInShell(SHELLEXECUTEINFOW& info) override;
    bool HasReportList() override { return false; }
    void ClearReport() override {}
    void SortReport() override {}
    void AddReportRowIfMissing(const DeviceInfo&) override {}
    void SelectReportRow(DWORD) override {}
    void UpdateReportRows(DWORD, const DeviceInfo&) override {}
    void RemoveReportRow(DWORD) override {}

    void SetWipingEnabled(bool on) { m_wiping = on; }
    void SetGradientStyle(bool on) { m_gradient = on; }

protected:
    static constexpr unsigned kUnitCount = 5;
    using UnitTexts = std::array<std::wstring, kUnitCount>;
    // The unit texts (bytes, KB, MB, GB, TB) through LoadText, loaded once per resource
    // module (tests and the program may switch modules) and kept; safe from any thread.
    UnitTexts SizeUnits();

private:
    std::mutex m_unitLock;
    HINSTANCE m_unitModule = nullptr;
    bool m_unitsLoaded = false;
    UnitTexts m_units;
    bool m_wiping = true;
    bool m_gradient = false;
};

} // namespace hvdv
