#pragma once
// Shared helpers of the disk-model tests: the simulated engine loaded with a small disk set,
// and the row factory the disk view uses.
#include "CDiskMapHost.h"
#include "CDiskviewBasic.h"
#include "CDiskviewDynamicGpt.h"
#include "CDiskviewGpt.h"
#include "CDiskviewOptical.h"
#include "CDiskviewRaw.h"
#include "CWorkerGraveyard.h"
#include "NEalControl.h"

#include <gtest/gtest.h>

// Index 0: basic disk 7 with three primaries (gaps between them), an extended partition with
// one logical drive and free space, and unallocated room at the end. Index 1: dynamic disk 3
// with a simple volume and one part of a spanned volume whose other part is on dynamic disk 2
// (index 2). Index 3: optical drive 5 with a medium.
inline const wchar_t* ModelDiskSet()
{
    return L"disk number=7 type=basic capacity=100G\n"
           L"partition start=1M size=10G fs=NTFS label=\"A\" letter=P used=1G\n"
           L"partition start=20G size=10G fs=NTFS label=\"B\" letter=Q used=2G\n"
           L"partition start=40G size=10G fs=FAT32 label=\"C\" letter=V used=3G\n"
           L"extended start=60G size=30G\n"
           L"logical start=61441M size=10G fs=NTFS label=\"L\" letter=W used=1G\n"
           L"volume id=simple type=simple fs=NTFS label=\"S\" letter=X used=1G\n"
           L"volume id=span type=spanned fs=NTFS label=\"T\" letter=Y used=1G\n"
           L"disk number=3 type=dynamic capacity=50G\n"
           L"part volume=simple start=1M size=4G\n"
           L"part volume=span start=8G size=5G\n"
           L"disk number=2 type=dynamic capacity=50G\n"
           L"part volume=span start=1M size=3G\n"
           L"disk number=5 type=optical caption=\"DVD\"\n"
           L"medium size=4706074624 fs=UDF label=\"DISC\" letter=R used=4706074624\n";
}

class ModelTest : public testing::Test {
protected:
    // A test counts what it parks in the graveyard from an empty one, and leaves none behind.
    void SetUp() override
    {
        ASSERT_EQ(0u, CWorkerGraveyard::Drain(kWorkersEndMs)) << "an earlier test left workers behind";
        Load(ModelDiskSet());
    }
    void TearDown() override
    {
        EXPECT_EQ(0u, CWorkerGraveyard::Drain(kWorkersEndMs)) << "workers of the test are still kept";
        NEalControl::Reset();
    }
    static const DWORD kWorkersEndMs = 20000;

    static void Load(const wchar_t* text)
    {
        NEalControl::Reset();
        NEalControl::SetStepDelay(0);
        std::wstring error;
        ASSERT_TRUE(NEalControl::LoadDiskSet(text, &error)) << testing::PrintToString(error);
    }
};

// Waits (woken by each ending worker thread) until the worker's thread has let go of it.
inline bool WaitUntilIdle(const CWorker& worker, DWORD timeoutMs = 10000)
{
    const DWORD start = ::GetTickCount();
    while (worker.IsThreadActive()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::WaitForSingleObject(CWorker::ThreadEndedEvent(), 50);
    }
    return true;
}

// A host of no map, for rows made outside one: it finds no rows, enables nothing and selects
// nothing, as the map's host does once the map is gone.
inline std::shared_ptr<IDiskMapHost> MaplessHost() { return std::make_shared<CDiskMapHost>(); }

// The row the disk view builds for drive index i (null for kinds without a row), with the host.
inline CDiskViewDrive* MakeRow(int index, const std::shared_ptr<IDiskMapHost>& host)
{
    const int number = CEal::GetDriveNumber(index, 0);
    switch (CEal::GetDriveTypeW(index, 0)) {
    case hvdv::eRawDrive: return new CDiskviewRaw(number, host);
    case hvdv::eBasicDrive: return new CDiskviewBasic(number, host);
    case hvdv::eGptDrive: return new CDiskviewGpt(number, host);
    case hvdv::eDynamicDrive: return new CDiskviewDynamic(number, host);
    case hvdv::eDynamicGptDrive: return new CDiskviewDynamicGpt(number, host);
    case hvdv::eOpticalDrive:
    case hvdv::eOpticalWriter: return new CDiskviewOptical(number, CEal::GetDriveTypeW(index, 0), host);
    default: return nullptr;
    }
}
