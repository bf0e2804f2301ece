#pragma once
// The library's own shell: used until the application installs its implementation, by the
// benchmark and by tests. Texts come from the frame work's resource handle (each kept once
// loaded, per resource module), sizes with the unit strings IDS_UNIT_BYTES to IDS_UNIT_TB,
// boxes are plain message boxes on the active window, context menus plain Windows menus; the
// frame and report calls do nothing.
#include "IDiskMapShell.h"
#include "CReplaceable.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace hvdv {

class CDiskMapShell : public IDiskMapShell, public CReplaceable<IDiskMapShell, CDiskMapShell> {
public:
    int ShowAppMessage(UINT textId, UINT flags) override;
    int ShowAppMessageText(const CString& text, UINT flags) override;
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
    bool PathExists(const wchar_t* path) override;
    bool HasReportList() override { return false; }
    void ClearReport() override {}
    void SortReport() override {}
    void AddReportRowIfMissing(const DeviceInfo&) override {}
    void SelectReportRow(const ReportRowKey&) override { }
    void UpdateReportRows(DWORD, const DeviceInfo&) override {}
    void RemoveReportRow(const ReportRowKey&) override { }

    void SetWipingEnabled(bool on) { m_wiping = on; }
    void SetGradientStyle(bool on) { m_gradient = on; }

protected:
    static constexpr unsigned kUnitCount = 5;
    using UnitTexts = std::array<std::wstring, kUnitCount>;
    // The unit texts (bytes, KB, MB, GB, TB) through LoadText, loaded once per resource
    // module (tests and the program may switch modules) and kept; safe from any thread.
    std::shared_ptr<const UnitTexts> SizeUnits();
    // String textId as CString::LoadString finds it (the resource module, then the
    // executable), kept once loaded: a rescan asks for the same few texts for every block, and
    // a loaded module's strings do not change. Kept per resource module: a switch of the
    // module (AfxSetResourceHandle, even to the same handle) drops what was kept. False, and
    // nothing kept, when neither module has the string. Safe from any thread.
    bool KeptText(UINT textId, CString& text);

private:
    // What was loaded from the resource handle is kept for one setting of it.
    struct ResourceKey {
        HINSTANCE module = nullptr;
        LONG serial = 0;
        bool operator==(const ResourceKey& other) const { return module == other.module && serial == other.serial; }
        bool operator!=(const ResourceKey& other) const { return !(*this == other); }
    };
    static ResourceKey CurrentResourceKey();

    std::mutex m_textLock;
    ResourceKey m_textKey;
    std::unordered_map<UINT, CString> m_texts;
    std::mutex m_unitLock;
    ResourceKey m_unitKey;
    std::shared_ptr<const UnitTexts> m_units;
    bool m_wiping = true;
    bool m_gradient = false;
};

} // namespace hvdv
