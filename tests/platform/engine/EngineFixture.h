// Shared fixture of the engine tests: a fresh engine state per test, steps without delay,
// and a CEal that records what the engine reports and answers.
#pragma once

#include "CEal.h"
#include "NEal.h"
#include "NEalControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

const __int64 MiB = 1LL << 20;
const __int64 GiB = 1LL << 30;
const __int64 TiB = 1LL << 40;
const __int64 kThreeTb = 3000592982016LL; // a 3 TB disk of 512-byte sectors
const __int64 kMbrReach = 2 * TiB; // 2^32 sectors of 512 bytes: what an MBR table reaches

// Records every callback and error; answers can be scripted.
class CRecordingEal : public CEal {
public:
    std::vector<std::wstring> calls;
    std::vector<std::pair<int, long>> errors;  // (type, code)
    int stopAtProgress = -1;                   // answer 0 to the n-th progress call of any kind
    int progressCalls = 0;
    int inUseAnswer = 1;
    int waitAnswer = 0;
    NDiskEditor::EPromptAnswer promptAnswer = NDiskEditor::eCancel;
    DWORD callbackThread = 0;
    __int64 lastWipe[2] = {0, 0};  // bytes written / to write of the last wipe call

    int Progress(int percent) override { return Note(L"Progress " + std::to_wstring(percent)); }
    int Done() override { return Note(L"Done"); }
    int StructurProgress(int percent) override { return Note(L"StructurProgress " + std::to_wstring(percent)); }
    int StructurDone() override { calls.push_back(L"StructurDone"); return 1; }
    int InsufficientRights() override { calls.push_back(L"InsufficientRights"); return 1; }
    int FsNotSupported() override { calls.push_back(L"FsNotSupported"); return 1; }
    int VolumeInUse() override { calls.push_back(L"VolumeInUse"); return inUseAnswer; }
    int Output(void*) override { calls.push_back(L"Output"); return 1; }
    int ClusterSizeTooSmall() override { calls.push_back(L"ClusterSizeTooSmall"); return 1; }
    int VolumeTooBig() override { calls.push_back(L"VolumeTooBig"); return 1; }
    int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD, DWORD, long error, int last) override
    {
        if (error) {
            calls.push_back(L"WipeError " + std::to_wstring(error));
            return 1;
        }
        lastWipe[0] = a;
        lastWipe[1] = b;
        return Note(L"Wipe pass " + std::to_wstring(c) + L"/" + std::to_wstring(d) + (last ? L" last" : L""));
    }
    int Callback(EAction action, DWORD value) override
    {
        return Note(L"Defrag " + std::to_wstring((int)action) + L" " + std::to_wstring(value));
    }
    int HVDIWaitForNewDevice(int percent, DWORD) override
    {
        calls.push_back(L"Wait " + std::to_wstring(percent));
        callbackThread = GetCurrentThreadId();
        return waitAnswer;
    }
    int Progress(__int64 done, __int64 total) override
    {
        return Note(L"Moved " + std::to_wstring(done * 100 / (total ? total : 1)));
    }
    NDiskEditor::EPromptAnswer Prompt(NDiskEditor::EPromptReason reason) override
    {
        calls.push_back(L"Prompt " + std::to_wstring((int)reason));
        return promptAnswer;
    }
    void ReportError(EErrorType type, long code, long, int* answer) override
    {
        errors.push_back({(int)type, code});
        if (answer) *answer = IDOK;
    }

private:
    int Note(const std::wstring& call)
    {
        calls.push_back(call);
        callbackThread = GetCurrentThreadId();
        return progressCalls++ == stopAtProgress ? 0 : 1;
    }
};

// A region of a disk as the engine reports it.
struct SRegion {
    __int64 start, size;
    bool operator==(const SRegion& o) const { return start == o.start && size == o.size; }
};

inline void PrintTo(const SRegion& r, std::ostream* os) { *os << r.start << "+" << r.size; }

// The regions of this kind on the disk, in the engine's order.
inline std::vector<SRegion> Regions(int drive, hvdv::EDeviceType kind)
{
    std::vector<SRegion> out;
    for (int i = 0; CEal::CheckValidity(drive, hvdv::eUnknown, i, kind); ++i) {
        CEal r;
        r.ResetPointer(drive, hvdv::eUnknown, i, kind, 0);
        out.push_back({r.GetRegionStart(), r.GetRegionSize()});
    }
    return out;
}

// The disks that hold a part of the volume with this letter, in drive order.
inline std::vector<int> DisksOf(wchar_t letter)
{
    std::vector<int> disks;
    for (int i = 0; i < CEal::GetDriveCount(); ++i) {
        const int number = CEal::GetDriveNumber(i, 0);
        for (int index = 0; CEal::CheckValidity(number, hvdv::eUnknown, index, hvdv::eVolumePart); ++index) {
            CEal part;
            part.ResetPointer(number, hvdv::eUnknown, index, hvdv::eVolumePart, 0);
            if (part.GetDriveLetter() == letter) {
                disks.push_back(number);
                break;
            }
        }
    }
    return disks;
}

// A missing disk is connected again: an outside change that the next rescan finds. The disk
// then reads offline until it is reconnected.
inline void ConnectAgain(int drive)
{
    NEalControl::QueueDriveState(drive, hvdv::eStateOffline, hvdv::eStateHealthy);
    ASSERT_EQ(1, CEal::Rescan(0));
}

// Binds `eal` to the first part of the volume with this letter; false when there is none.
inline bool BindVolume(CEal& eal, wchar_t letter)
{
    for (int i = 0; i < CEal::GetDriveCount(); ++i) {
        const int number = CEal::GetDriveNumber(i, 0);
        for (int index = 0; CEal::CheckValidity(number, hvdv::eUnknown, index, hvdv::eVolumePart); ++index) {
            eal.ResetPointer(number, hvdv::eUnknown, index, hvdv::eVolumePart, 0);
            if (eal.GetDriveLetter() == letter)
                return true;
        }
    }
    return false;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEalControl::Reset();
        NEalControl::SetStepDelay(0);
        std::wstring error;
        ASSERT_TRUE(NEalControl::LoadDiskSet(NEalControl::DefaultDiskSet().c_str(), &error)) << Narrow(error);
    }
    void TearDown() override { NEalControl::Reset(); }

    static void Load(const wchar_t* text)
    {
        std::wstring error;
        ASSERT_TRUE(NEalControl::LoadDiskSet(text, &error)) << Narrow(error);
    }

    static std::string Narrow(const std::wstring& text)
    {
        std::string out;
        for (wchar_t c : text) out += c < 128 ? (char)c : '?';
        return out;
    }

    // Runs an operation through `engine`: it answers `code` (0: done) as its one error and a
    // result that says the same, and a refused operation changes nothing the program can read.
    static void ExpectOutcome(CRecordingEal& engine, const std::function<int(CRecordingEal&)>& run, long code)
    {
        const std::wstring before = Fingerprint();
        EXPECT_EQ(code ? 0 : 1, run(engine));
        if (code) {
            ASSERT_EQ(1u, engine.errors.size());
            EXPECT_EQ(code, engine.errors[0].second);
            EXPECT_EQ(before, Fingerprint());
        } else {
            EXPECT_TRUE(engine.errors.empty());
        }
    }

    // Everything the program can read about every space, one line each: what must not change
    // when an operation is refused.
    static std::wstring Fingerprint()
    {
        std::wstring out;
        static const hvdv::EDeviceType kinds[] = {hvdv::eBasicPrimary, hvdv::eExtended, hvdv::eLogical,
                                                  hvdv::eExtendedFree, hvdv::eVolumePart, hvdv::eBasicUnallocated};
        for (int i = 0; i < CEal::GetDriveCount(); ++i) {
            int number = CEal::GetDriveNumber(i, 0);
            out += L"disk " + std::to_wstring(number) + L" type " + std::to_wstring(CEal::GetDriveTypeW(i, 0)) + L"\n";
            for (hvdv::EDeviceType kind : kinds)
                for (int index = 0; CEal::CheckValidity(number, hvdv::eUnknown, index, kind); ++index) {
                    CEal s;
                    s.ResetPointer(number, hvdv::eUnknown, index, kind, 0);
                    const wchar_t* fs = s.GetFileSystemType();
                    const wchar_t* label = s.GetVolumeLabel();
                    wchar_t letter = s.GetDriveLetter();
                    out += std::to_wstring(kind) + L"/" + std::to_wstring(index) + L" " + std::to_wstring(s.GetRegionStart()) +
                           L"+" + std::to_wstring(s.GetRegionSize()) + L" " + (fs ? fs : L"-") + L" " +
                           (label ? label : L"-") + L" " + (letter ? std::wstring(1, letter) : L"-") + L" " +
                           std::to_wstring(s.GetDVolumeType()) + (s.IsMarkedAsActivePartition() ? L" active" : L"") + L"\n";
                }
        }
        return out;
    }

    static int CountOf(int drive, hvdv::EDeviceType kind)
    {
        int n = 0;
        while (CEal::CheckValidity(drive, hvdv::eUnknown, n, kind)) ++n;
        return n;
    }
};
