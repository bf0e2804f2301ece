// NEalControl: the simulated engine's control panel for tests and the benchmark (never used
// by the program). Lets a test load a disk set from text, set the step time, stop an
// operation at a chosen step, make the next call of an operation fail, queue changes that the
// next Rescan finds, and read counters and the call log.
#pragma once

#include "RovivadApi.h"

#include <windows.h>
#include <string>
#include <vector>

namespace NEalControl {

// Replaces the model by the disk set in `text`. On a fault the engine is left without disks
// and `error` (when given) gets the message naming the line. Returns non-zero on success.
ROVIVAD_API int LoadDiskSet(const wchar_t* text, std::wstring* error);
// The message of the last refused disk set (empty after a good one).
ROVIVAD_API std::wstring LastLoadError();
// The built-in disk set, in the disk-set format.
ROVIVAD_API std::wstring DefaultDiskSet();

// Milliseconds each step of a long operation takes.
ROVIVAD_API void SetStepDelay(DWORD ms);

// Called on the operation's thread at every step of every long operation, before the
// operation's callback: operation name (as in the call log), step number from 0, and the
// number of steps. A test blocks in it to hold an operation (a latch) or sets its cancel
// flag in it. Return non-zero to go on, 0 to make the step fail as a device error would.
// SetStepHook (and Reset) returns once no call of an earlier hook is running any more, so the
// earlier hook's context may be freed then; a hook must not replace the hook itself.
typedef int (*PStepHook)(void* context, const wchar_t* operation, int step, int steps);
ROVIVAD_API void SetStepHook(PStepHook hook, void* context);

// The next call of `operation` (a method name such as L"Format") fails with `code`
// (EResultCode), reported through ReportError with `extra` as the system code.
ROVIVAD_API void InjectFailure(const wchar_t* operation, long code, long extra);
// The next call of a callback-driven notice: during the next Format the engine calls the
// named problem callback (L"InsufficientRights", L"FsNotSupported", L"VolumeInUse",
// L"ClusterSizeTooSmall", L"VolumeTooBig") and fails; during the next ResizePartition
// L"PromptReadError" / L"PromptLocked" asks Prompt at step 1; during the next wipe
// L"WipeError" passes error 21 (device not ready) at step 1; the next CheckDisk with
// L"CheckDiskSilent" succeeds without calling Done (a check that never reports its end).
ROVIVAD_API void InjectNotice(const wchar_t* notice);

// Changes that happen outside the program; the next Rescan applies them in order.
// Disk-set text with one or more disks (and their partitions and volumes) that appear:
ROVIVAD_API int QueueDiskArrival(const wchar_t* diskSetText, std::wstring* error);
ROVIVAD_API void QueueDiskRemoval(int driveNumber);
ROVIVAD_API void QueueDriveState(int driveNumber, int state, int driveState);

// Waits until no resynchronisation of a returned mirror or RAID-5 copy runs (ReconnectDisk starts
// them on threads of their own), at most `timeoutMs`. Non-zero when none runs.
ROVIVAD_API int WaitForResyncs(DWORD timeoutMs);

struct SCounters {
    int rescans;            // Rescan calls
    int formatsRunning;     // Format calls running now
    int maxFormatsRunning;  // most Format calls that ever ran at once
    int reservedLetters;    // letters pre-saved and not freed
    int operationsRunning;  // long operations running now
};
ROVIVAD_API SCounters Counters();
ROVIVAD_API void ResetCounters();

struct SCall {
    std::wstring method;    // e.g. L"Format"
    std::wstring arguments; // e.g. L"label=Data fs=NTFS cluster=4096 quick=1 compress=0 option=1"
    std::wstring binding;   // e.g. L"disk 0 kind 0 index 1" or L"unbound"
    DWORD threadId;
};
ROVIVAD_API std::vector<SCall> CallLog();
ROVIVAD_API void ClearCallLog();

// Back to the state after loading: no hook, no injections, no queued changes, step delay from
// the environment, counters and log cleared, no reserved letters; a resynchronisation still
// running ends (its copy stays as far as it got) before Reset returns.
ROVIVAD_API void Reset();

} // namespace NEalControl
