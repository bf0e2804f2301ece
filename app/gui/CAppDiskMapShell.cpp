#include "CAppDiskMapShell.h"
#include "DialogHelpers.h"

#include "CLog.h"
#include "CMainFrame.h"
#include "ContextPopupTracking.h"
#include "CPhaseTimes.h"
#include "CReportView.h"
#include "CTrellisApp.h"
#include "MessageBoxes.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"

namespace {

const PartInfo* AsPartInfo(const hvdv::DeviceInfo& info)
{
    return dynamic_cast<const PartInfo*>(&info);
}

// Adds the time of a step to `total` while the phase record is kept.
class StepTime {
public:
    explicit StepTime(double& total) : m_total(total), m_start(CPhaseTimes::Enabled() ? CPhaseTimes::Now() : 0.0) {}
    ~StepTime()
    {
        if (CPhaseTimes::Enabled())
            m_total += CPhaseTimes::Now() - m_start;
    }
    StepTime(const StepTime&) = delete;
    StepTime& operator=(const StepTime&) = delete;

private:
    double& m_total;
    double m_start;
};

} // namespace

int CAppDiskMapShell::ShowAppMessage(UINT textId, UINT flags)
{
    return ::ShowAppMessage(textId, flags);
}

int CAppDiskMapShell::ShowAppMessageText(const CString& text, UINT flags)
{
    return ::ShowApplicationMessageText(text, flags);
}

CString CAppDiskMapShell::LoadText(UINT textId)
{
    // Kept once loaded (the same look-up as MAKECSTRRESOURCE); a missing text is still
    // reported in a box.
    CString text;
    if (KeptText(textId, text))
        return text;
    return MAKECSTRRESOURCE(textId);
}

CString CAppDiskMapShell::SizeText(__int64 bytes)
{
    // The program's own size format (rounded, the locale's decimal point) with the unit texts the
    // library shell keeps per resource module.
    const std::shared_ptr<const UnitTexts> units = SizeUnits();
    return FormatByteSize(static_cast<ULONGLONG>(bytes < 0 ? 0 : bytes), (*units)[0].c_str(), (*units)[1].c_str(),
                          (*units)[2].c_str(), (*units)[3].c_str(), (*units)[4].c_str());
}

bool CAppDiskMapShell::IsWipingEnabled()
{
    CTrellisApp* app = GetTrellisApp();
    return app != nullptr && app->IsWipingEnabled();
}

bool CAppDiskMapShell::IsKettleEnvironment()
{
    return ::IsKettleEnvironment() != FALSE;
}

hvdv::PlatformFacts CAppDiskMapShell::Platform()
{
    hvdv::PlatformFacts facts = hvdv::CDiskMapShell::Platform();
    facts.serverOs = IsServerOs() != FALSE;
    facts.windows7OrLater = IsWindows7OrLater() != FALSE;
    facts.windowsXp = IsWindowsXp() != FALSE;
    facts.windowsXpOrLater = IsWindowsXpOrLater() != FALSE;
    facts.server2003 = IsWindowsServer2003() != FALSE;
    facts.server2008 = IsWindowsServer2008() != FALSE;
    return facts;
}

CString CAppDiskMapShell::TargetRoot()
{
    LPWSTR root = GetTargetRoot();
    CString text(root != nullptr ? root : L"");
    delete[] root;
    return text;
}

bool CAppDiskMapShell::GradientStyle()
{
    CMainFrame* frame = GetMainFrame();
    return frame != nullptr && frame->ViewOption() == 1;
}

UINT CAppDiskMapShell::TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner)
{
    // As the toolkit's popup bar, with no command bars: the map's menus are not the frame's.
    return TrackContextPopup(popup, flags, screen, owner);
}

void CAppDiskMapShell::ShowDiskDetails(const hvdv::DeviceInfo& info)
{
    CMainFrame* frame = GetMainFrame();
    const auto* drive = dynamic_cast<const hvdv::DriveInfo*>(&info);
    if (frame != nullptr && drive != nullptr)
        frame->ShowDiskDetails(*drive);
}

void CAppDiskMapShell::ShowPartitionDetails(const hvdv::DeviceInfo& info)
{
    CMainFrame* frame = GetMainFrame();
    const PartInfo* part = AsPartInfo(info);
    if (frame != nullptr && part != nullptr)
        frame->ShowPartitionDetails(*part);
}

void CAppDiskMapShell::RebuildTaskPanelLinks()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->RebuildTaskPanelLinks();
}

void CAppDiskMapShell::RefreshViews()
{
    ::RefreshViews();
}

void CAppDiskMapShell::ShowStatusText(UINT textId)
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    // No text is loaded for 0: the loader would report a missing string.
    if (textId == 0)
        frame->StatusBar().SetPaneText(0, L"");
    else
        frame->SetStatusText(textId);
}

bool CAppDiskMapShell::HasReportList()
{
    return HasReportView();
}

// The list is reached through ChangeReportRows only: a worker's change at shutdown finds no
// list once the view is gone, instead of calling into a view freed after it was looked at.

void CAppDiskMapShell::ClearReport()
{
    // The map clears the list before a rebuild and sorts it once the rebuild has filled it:
    // the list collects the rows and is drawn once, after the sort, and not at all when the
    // rows are the ones it holds.
    StepTime time(m_reportListMs);
    ChangeReportRows([](CReportView& view) { view.BeginRefill(); });
}

void CAppDiskMapShell::SortReport()
{
    StepTime time(m_reportListMs);
    ChangeReportRows([](CReportView& view) { view.EndRefill(); });
}

void CAppDiskMapShell::AddReportRowIfMissing(const hvdv::DeviceInfo& info)
{
    StepTime time(m_reportListMs);
    const PartInfo* part = AsPartInfo(info);
    if (part != nullptr)
        ChangeReportRows([part](CReportView& view) { view.AddRowIfMissing(*part); });
}

void CAppDiskMapShell::SelectReportRow(const hvdv::ReportRowKey& key)
{
    RefreshReportViewAndSelect(key);
}

void CAppDiskMapShell::UpdateReportRows(DWORD id, const hvdv::DeviceInfo& info)
{
    const PartInfo* part = AsPartInfo(info);
    if (part != nullptr)
        ChangeReportRows([id, part](CReportView& view) { view.UpdateRowsById(id, *part); });
}

void CAppDiskMapShell::RemoveReportRow(const hvdv::ReportRowKey& key)
{
    RemoveReportRowByKey(key);
}

double CAppDiskMapShell::TakeReportListMs()
{
    const double ms = m_reportListMs;
    m_reportListMs = 0.0;
    return ms;
}

void CAppDiskMapShell::ReportBug(const wchar_t* what, long value)
{
    hvdv::CDiskMapShell::ReportBug(what, value);
    const int kAlways = 15;  // a fault of the program is logged whatever the threshold
    LogPrintf(&g_log, kAlways, L"MAP", L"disk map fault: %s (%ld)", what != nullptr ? what : L"", value);
}
