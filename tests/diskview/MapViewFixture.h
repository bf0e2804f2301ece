#pragma once
// The disk map in a host window over a fixture disk set, with a shell that records what the
// map asks of the application (boxes, report rows, faults) and scripted operation dialogs.
#include "CScriptedDialogs.h"
#include "CDiskView.h"
#include "CDiskViewConfig.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewVolume.h"
#include "CFrameworkTestHost.h"
#include "CLibConfig.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModelFixture.h"
#include "PartInfo.h"

#include <functional>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <vector>

class RecordingMapShell : public hvdv::CDiskMapShell {
public:
    struct Box {
        UINT id, flags;
        std::wstring text;   // a composed box's text (its id is 0)
    };
    // Row workers call these at the same time.
    int ShowAppMessage(UINT textId, UINT flags) override
    {
        std::lock_guard<std::mutex> hold(lock);
        boxes.push_back({textId, flags, std::wstring()});
        return AnswerTo(flags);
    }
    int ShowAppMessageText(const CString& text, UINT flags) override
    {
        std::lock_guard<std::mutex> hold(lock);
        boxes.push_back({0, flags, static_cast<LPCWSTR>(text)});
        return AnswerTo(flags);
    }
    // A box answers with one of its own buttons: a Yes stands for OK where the box has no Yes.
    int AnswerTo(UINT flags) const
    {
        const UINT type = flags & MB_TYPEMASK;
        return answer == IDYES && (type == MB_OK || type == MB_OKCANCEL) ? IDOK : answer;
    }
    bool HasReportList() override { return true; }
    void ClearReport() override { reportRows.clear(); }
    void AddReportRowIfMissing(const hvdv::DeviceInfo& info) override
    {
        if (const auto* part = dynamic_cast<const PartInfo*>(&info))
            reportRows.push_back(*part);
    }
    // What a shell window was asked to open, as the fields said.
    struct ShellOpen {
        DWORD size, mask;
        std::wstring verb, file;
        int show;
    };
    void OpenInShell(SHELLEXECUTEINFOW& info) override
    {
        std::lock_guard<std::mutex> hold(lock);
        opened.push_back({info.cbSize, info.fMask, info.lpVerb ? info.lpVerb : L"", info.lpFile ? info.lpFile : L"",
                          info.nShow});
    }
    // Every path is there but those named missing.
    bool PathExists(const wchar_t* path) override
    {
        std::lock_guard<std::mutex> hold(lock);
        return missingPaths.count(path) == 0;
    }
    // The details panel of the last selected drive (user-interface thread).
    void ShowDiskDetails(const hvdv::DeviceInfo& info) override
    {
        diskDetails = info;
        ++diskDetailsShown;
    }
    // The side panel's details, as last shown.
    void ShowPartitionDetails(const hvdv::DeviceInfo& info) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (const auto* part = dynamic_cast<const PartInfo*>(&info))
            shownDetails = *part;
    }
    // The latest record each report row was updated with.
    void UpdateReportRows(DWORD id, const hvdv::DeviceInfo& info) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (const auto* part = dynamic_cast<const PartInfo*>(&info))
            updatedRows[id] = *part;
        ::SetEvent(rowUpdated);
    }
    // The last update of the report row with that id (false when there was none).
    bool LastUpdateOf(DWORD id, PartInfo* out)
    {
        std::lock_guard<std::mutex> hold(lock);
        const auto found = updatedRows.find(id);
        if (found == updatedRows.end())
            return false;
        *out = found->second;
        return true;
    }
    void RemoveReportRow(const hvdv::ReportRowKey& key) override
    {
        std::lock_guard<std::mutex> hold(lock);
        removedRows.push_back(key.id);
    }
    // The side panel's links are built afresh: the test's probe looks at the map then.
    void RebuildTaskPanelLinks() override
    {
        if (linksProbe)
            linksProbe();
    }
    void ReportBug(const wchar_t* what, long value) override
    {
        std::lock_guard<std::mutex> hold(lock);
        bugs.push_back({what ? what : L"", value});
    }

    std::mutex lock;

    std::vector<Box> boxes;
    int answer = IDOK;
    std::vector<PartInfo> reportRows;
    std::vector<DWORD> removedRows;
    std::map<DWORD, PartInfo> updatedRows;
    PartInfo shownDetails;
    hvdv::DeviceInfo diskDetails;
    int diskDetailsShown = 0;
    // Set at every report-row update (auto-reset), for a thread that waits for one.
    HANDLE rowUpdated = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ~RecordingMapShell() override { ::CloseHandle(rowUpdated); }
    std::vector<ShellOpen> opened;
    std::set<std::wstring> missingPaths;
    std::vector<std::pair<std::wstring, long>> bugs;
    std::function<void()> linksProbe; // user-interface thread
};

// A disk of a multi-disk volume as the volume dialogs answer it: chosen, dynamic, with its share.
inline _DISK_INFO_ADV Member(int disk, __int64 size)
{
    _DISK_INFO_ADV d{};
    d.nChosen = 1;
    d.nDiskNumber = disk;
    d.nDriveKind = hvdv::eDynamicDrive;
    d.llMemberSize = size;
    return d;
}

class MapViewTest : public ModelTest {
protected:
    // The disk set the fixture loads (the model fixture's by default).
    virtual const wchar_t* DiskSet() { return ModelDiskSet(); }

    void SetUp() override
    {
        ASSERT_EQ(0u, CWorkerGraveyard::Drain(kWorkersEndMs)) << "an earlier test left workers behind";
        Load(DiskSet());
        hvdv::CLibConfig::Current()->SetCurrent(&g_diskViewConfig);
        m_previousShell = hvdv::CDiskMapShell::Install(&m_shell);
        m_library = ::LoadLibraryExW(L"quonrs.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, m_library);
        m_previousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_library);
        m_host = MakeHost();
        m_view = MakeView();
        ASSERT_TRUE(m_view->CreateView(m_host, CRect(0, 0, 900, 500), 1));
        m_view->Rebuild();
        testsupport::PumpMessages();
    }

    void TearDown() override
    {
        WaitAllIdle();
        m_view->DestroyWindow();
        delete m_view;
        delete m_host;
        testsupport::PumpMessages();
        AfxSetResourceHandle(m_previousResources);
        ::FreeLibrary(m_library);
        hvdv::CDiskMapShell::Install(m_previousShell);
        ModelTest::TearDown();
    }

    virtual CDiskView* MakeView() { return new CDiskView; }
    // The map's top-level window, hidden unless a test shows it.
    virtual testsupport::CFrameworkTestHost* MakeHost() { return new testsupport::CFrameworkTestHost(900, 500, WS_POPUP); }

    // Workers send internal commands to the rows, so the test pumps while it waits.
    // Pumps until the worker has let go and the map has shown it (a worker's release reaches the
    // map as a posted message, which may come after the worker reads idle).
    bool WaitIdle(CWorker* worker)
    {
        return testsupport::PumpUntil(
            [this, worker] { return !worker->IsThreadActive() && !m_view->Host()->ReleasesPending(); }, 10000);
    }

    // Pumps until no worker of the view, its rows or their spaces runs. The rows are looked up
    // afresh after every pump: a rebuild in between may replace them.
    bool WaitAllIdle()
    {
        const bool idle = testsupport::PumpUntil(
            [this] { return !AnyWorkerActive() && !m_view->Host()->ReleasesPending(); }, 10000);
        testsupport::PumpMessages();
        return idle;
    }

    bool AnyWorkerActive()
    {
        if (m_view->IsThreadActive())
            return true;
        for (int i = 0; i < m_view->RowCount(); ++i) {
            CDiskViewDrive* row = m_view->Row(i);
            if (row->IsThreadActive())
                return true;
            for (int s = 0; s < row->FlatSpaceCount(); ++s)
                if (CDiskviewPartGui* space = row->SpaceAt(s); space && space->IsThreadActive())
                    return true;
        }
        return false;
    }

    // Waits until no block fades any more (their fade-in after the first paint); false when one
    // still fades after five seconds.
    bool WaitUntilFadesEnd()
    {
        return testsupport::PumpUntil(
            [this] {
                for (int i = 0; i < m_view->RowCount(); ++i) {
                    CDiskViewDrive* row = m_view->Row(i);
                    for (int s = 0; s < row->FlatSpaceCount(); ++s)
                        if (CDiskviewPartGui* space = row->SpaceAt(s); space && space->Fade().Running())
                            return false;
                }
                return true;
            },
            5000);
    }

    // Runs a row command as the menu would send it and waits for the row and the rebuild.
    void Send(hvdv::OperationCode code)
    {
        m_view->Forward(code);
        testsupport::PumpMessages();
        WaitAllIdle();
    }

    void Click(CWnd* window, CPoint client)
    {
        testsupport::PostClick(window->GetSafeHwnd(), client);
        testsupport::PumpMessages();
    }

    void ClickSpace(CDiskviewPartGui* space)
    {
        CRect r;
        space->GetClientRect(&r);
        Click(space, r.CenterPoint());
    }

    void ClickHeader(CDiskViewDrive* row) { Click(row, CPoint(40, 40)); }

    // A disk command on a fresh map: the disk set reloaded, no dialog answer and no engine call
    // left over, the disk's row selected by its header and the code sent.
    void SendToDiskOfFreshMap(int disk, hvdv::OperationCode code)
    {
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        ClickHeader(RowOfDisk(disk));
        Send(code);
    }

public:   // for the lambdas of table tests
    // The fixture's disk set loaded afresh, once every worker is done, and the map rebuilt over it.
    void Reload()
    {
        WaitAllIdle();
        Load(DiskSet());
        m_view->Rebuild();
        // A map that followed a resynchronisation reads the disks again off its own thread: its
        // rows are those of the new set once that rescan has answered.
        EXPECT_TRUE(testsupport::PumpUntil([this] { return !m_view->RescanRunning(); }, 20000));
        testsupport::PumpMessages();
    }


    // The row of the drive with that number, or null.
    CDiskViewDrive* RowOfDisk(int number)
    {
        for (int i = 0; i < m_view->RowCount(); ++i)
            if (m_view->Row(i)->GetNumber() == number)
                return m_view->Row(i);
        return nullptr;
    }

    // The first space of that kind on the disk's row, or null.
    template <typename T> T* First(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
            if (T* space = dynamic_cast<T*>(row->SpaceAt(i)))
                return space;
        return nullptr;
    }

    // The dynamic row of the disk with that number, or null.
    CDiskviewDynamic* Disk(int number) { return dynamic_cast<CDiskviewDynamic*>(RowOfDisk(number)); }

    // The part of the volume with that label on the dynamic disk, or null.
    CDiskviewVolume* Part(int disk, const wchar_t* label)
    {
        CDiskviewDynamic* row = Disk(disk);
        for (int i = 0; row && i < row->VolumeCount(); ++i)
            if (CString(row->Volume(i)->GetVolumeLabel()) == label)
                return row->Volume(i);
        return nullptr;
    }

    static int Calls(const wchar_t* method)
    {
        int n = 0;
        for (const NEalControl::SCall& c : NEalControl::CallLog())
            n += c.method == method ? 1 : 0;
        return n;
    }

    static std::wstring ArgumentsOf(const wchar_t* method)
    {
        for (const NEalControl::SCall& c : NEalControl::CallLog())
            if (c.method == method)
                return c.arguments;
        return std::wstring();
    }

    RecordingMapShell m_shell;
    // The operation dialogs, scripted (installed for the test's lifetime).
    CScriptedDialogs m_dialogs;
    hvdv::IDiskMapShell* m_previousShell = nullptr;
    HINSTANCE m_library = nullptr;
    HINSTANCE m_previousResources = nullptr;
    testsupport::CFrameworkTestHost* m_host = nullptr;
    CDiskView* m_view = nullptr;
};
