#pragma once
// The arithmetic of engine progress on a space or drive: the continue rule, the repaint
// throttle, the wipe and defragment percentages and the answers to the engine's prompts.
// Plain values in, plain values out; the callbacks of the model objects (on worker threads)
// apply them to their own fields. Any thread.
#include <windows.h>
#include <atomic>

namespace hvdv {

// Go on (1) while an operation runs on the object and no cancel was asked for.
bool ContinueRule(bool workerRunning, bool busy, bool cancelRequested);

// At most one repaint per interval. The tick counter may wrap. Any thread: when two threads
// ask at once, only one of them is told the repaint is due.
class CRepaintThrottle {
public:
    explicit CRepaintThrottle(DWORD intervalMs = 250) : m_interval(intervalMs) {}
    // True (and the tick remembered) when more than the interval has passed since the last.
    bool Due(DWORD now);
    void Reset() { m_last.store(0); }
    DWORD Last() const { return m_last.load(); }
    void SetLast(DWORD tick) { m_last.store(tick); }
    DWORD Interval() const { return m_interval; }

    CRepaintThrottle(const CRepaintThrottle&) = delete;
    CRepaintThrottle& operator=(const CRepaintThrottle&) = delete;

private:
    const DWORD m_interval;
    std::atomic<DWORD> m_last{0};
};

// A step of a space wipe (a, b, c, d, e, f of the engine's wipe callback: a of b bytes of all
// the passes written, in pass c of d), taken when the throttle interval has passed. stop is set
// when the engine reports nothing to do (b + d + f = 0). Otherwise answers the new percent of
// the whole wipe, a x e of b x f, in every pass (the previous percent when b or f is 0); never
// 0 once the wipe runs.
int WipeSpacePercent(int previous, long long a, long long b, long long c, long long d, DWORD e,
                     DWORD f, bool* stop);

// A step of a whole-disk wipe: 100 on the last call, else (a + c + e) of (b + d + f).
int WipeDiskPercent(long long a, long long b, long long c, long long d, DWORD e, DWORD f, int last,
                    bool* stop);

// NDiskEditor progress: done of total, truncated; 0 when done is 0 or total unknown.
int EditorPercent(long long done, long long total);

struct PromptBox {
    UINT textId = 0;    // 0 = no box
    UINT flags = 0;
};

PromptBox PromptBoxFor(int reason);

// The engine answer for the button the user pressed: 3 abort/cancel, 1 retry, 2 continue,
// 0 otherwise.
int PromptAnswer(int reason, int button);

// The answer a box with these buttons (the MB_TYPEMASK part of the flags) gives for an operation
// that is to stop, without showing it: Cancel where the box has it, else No, else Abort, else OK.
int StoppingAnswer(UINT buttons);

} // namespace hvdv
