#pragma once
// The operation-flow tests' fixtures: the map over a small disk set with the scripted dialogs,
// and the fixtures of the refused and cancelled operations built on it.
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewFreespace.h"
#include "CFormatLock.h"
#include "COperationBracket.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "DiskSetFixtures.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"
#include "ScreenCapture.h"
#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace operationflowtest {

// Disk 1: a boot partition, a FAT32 and an exFAT partition, a gap, an extended partition with
// one logical drive and free room, and unallocated room at the end. Disk 2: a basic disk with
// a primary, room, and the partition of the Windows folder (letter C, as under Wine). Disk 3: a dynamic disk with a simple volume and room.
inline std::wstring FlowDiskSet()
{
    return L"volume id=s type=simple fs=NTFS label=\"Simple\" letter=S used=1G\n"
           L"disk number=1 type=basic capacity=100G\n"
           L"partition start=1M size=10G fs=NTFS label=\"Boot\" letter=K used=1G unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"opflow-boot"))
        + L"\n"
          L"partition start=10241M size=10G fs=FAT32 label=\"Data\" letter=D used=1G\n"
          L"partition start=20481M size=10G fs=exFAT label=\"Other\" letter=O used=1G\n"
          L"extended start=40G size=30G\n"
          L"logical start=40961M size=10G fs=NTFS label=\"Log\" letter=L used=1G paths=\"K:\\\\mnt\\\\old\"\n"
          L"disk number=2 type=basic capacity=50G\n"
          L"partition start=1M size=10G fs=NTFS label=\"Two\" letter=T used=1G\n"
          L"partition start=20G size=5G fs=NTFS label=\"Win\" letter=C used=1G\n"
          L"disk number=3 type=dynamic capacity=20G\n"
          L"part volume=s start=1M size=4G\n";
}

class OperationFlowTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        m_diskSet = FlowDiskSet();
        return m_diskSet.c_str();
    }

public:
    CDiskviewBasic* Basic(int number) { return dynamic_cast<CDiskviewBasic*>(RowOfDisk(number)); }
    CDiskviewDynamic* Dynamic(int number) { return dynamic_cast<CDiskviewDynamic*>(RowOfDisk(number)); }

    // The used space with that label on the disk (primaries, logicals, volume parts).
    CDiskviewPartition* Space(int disk, const wchar_t* label)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i) {
            auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(i));
            if (part && part->GetVolumeLabel() && CString(part->GetVolumeLabel()) == label)
                return part;
        }
        return nullptr;
    }
    CString Text(UINT id) { return m_shell.LoadText(id); }
    // The question before a format names the volume: a composed box, without a string id.
    static constexpr UINT kFormatQuestion = 0;
    std::vector<UINT> BoxIds()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        std::vector<UINT> ids;
        for (const auto& b : m_shell.boxes)
            ids.push_back(b.id);
        return ids;
    }
    void ClearBoxes()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        m_shell.boxes.clear();
    }

    std::wstring m_diskSet;
};

inline hvdv::FormatAnswer FormatTo(const wchar_t* fs, int quick, const wchar_t* label = L"New")
{
    hvdv::FormatAnswer a;
    a.ok = true;
    a.label = label;
    a.fileSystem = fs;
    a.clusterSize = 0;
    a.quick = quick;
    return a;
}

} // namespace operationflowtest

// The delete and wipe questions that name their space are composed texts: recorded with id 0.
const UINT kNamingQuestion = 0;

namespace operationflowtest {

// One basic disk whose data partition has open files, beside one that has none.
class InUseFormatTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=20G fs=NTFS label=\"Open\" letter=D used=7G inuse=1\n"
               L"partition start=20481M size=10G fs=NTFS label=\"Idle\" letter=E used=3G\n";
    }

public:
    const PartInfo* ReportRow(DWORD id) const
    {
        for (const PartInfo& row : m_shell.reportRows)
            if (row.m_id == id)
                return &row;
        return nullptr;
    }
};

// One basic disk: the active partition, a second primary (a MiB after it: room for a logical
// drive's boot record), an extended partition with a logical drive, and unallocated room at the
// end.
class SwitchAndCancelTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Act\" letter=K used=1G active=1\n"
               L"partition start=10242M size=10G fs=NTFS label=\"Other\" letter=O used=1G\n"
               L"extended start=21G size=20G\n"
               L"logical start=21505M size=5G fs=NTFS label=\"Log\" letter=L used=1G\n";
    }

public:
    PartInfo LastUpdate(DWORD id)
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        auto found = m_shell.updatedRows.find(id);
        return found == m_shell.updatedRows.end() ? PartInfo() : found->second;
    }
    std::vector<long> EngineErrorCodes()
    {
        std::vector<long> codes;
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            codes.push_back(e.code);
        return codes;
    }
};

// One basic disk on the screen: a partition the engine will not delete (it holds the running
// system) and an extended partition without logical drives.
class RefusedDeleteTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Sys\" letter=S used=1G system=1\n"
               L"extended start=20G size=20G\n";
    }

public:
    PartInfo LastUpdate(DWORD id)
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        auto found = m_shell.updatedRows.find(id);
        return found == m_shell.updatedRows.end() ? PartInfo() : found->second;
    }
    // The block's own part as the screen shows it: where none of its children lies (an
    // extended partition draws its state around its logical drives and free spaces; the
    // children keep their own state). Covered pixels read as 0.
    static std::vector<COLORREF> Shown(CDiskviewPartGui* block)
    {
        testsupport::ScreenGrab grab(block->GetSafeHwnd(), testsupport::ScreenGrab::Area::Client);
        CRect r;
        block->GetClientRect(&r);
        std::vector<CRect> children;
        for (HWND child = ::GetWindow(block->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child))
                continue;
            CRect c;
            ::GetWindowRect(child, &c);
            ::MapWindowPoints(nullptr, block->GetSafeHwnd(), reinterpret_cast<POINT*>(&c), 2);
            children.push_back(c);
        }
        std::vector<COLORREF> pixels;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                bool covered = false;
                for (const CRect& c : children)
                    covered = covered || c.PtInRect(CPoint(x, y));
                pixels.push_back(covered ? 0 : grab.At({x, y}));
            }
        return pixels;
    }
    static int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += testsupport::Near(a[i], b[i], 3) ? 0 : 1;
        return n;
    }
};

} // namespace operationflowtest
