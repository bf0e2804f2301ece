// Shared fixture of the engine tests: a fresh engine state per test, steps without delay,
// and a CEal that records what the engine reports and answers.
#pragma once

#include "CEal.h"
#include "NEal.h"
#include "NEalControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
