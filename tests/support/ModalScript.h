#pragma once
#include <windows.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// Steps run from a timer, so that they also run inside a modal loop the code under test runs
// (a popup menu, a drag). Each step answers true when it is done; a step that answers false is
// tried again on the next tick, up to a limit, after which the script records the step as timed
// out and runs the abort action (which should end the modal loop). When every step is done and
// the loop still runs after as many ticks, the script records "loop did not end" and aborts too,
// so a loop that never ends fails its test instead of hanging it. User-interface thread only.
//
// A step may also script the next dialog box of the thread (OnDialog): it waits until a dialog
// box it has not scripted before is up (visible and enabled), then runs its script on it. The
// script runs after the step is counted done, so a dialog that the script opens in turn (a
// button that shows a box) is scripted by the following step from inside that dialog's loop.
class ModalScript {
public:
    explicit ModalScript(UINT intervalMs = 30, int maxTriesPerStep = 100);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& Then(const std::string& name, const std::function<bool()>& step);
    ModalScript& OnDialog(const std::string& name, const std::function<void(HWND)>& script);
    // The dialog boxes scripted so far may be scripted again (after a modal run their windows
    // are gone, and a new one may be given the same handle).
    void ForgetDialogs() { m_dialogs.clear(); }
    // Once every step has run the timer stops, instead of watching that the loop ends: for
    // dialog scripts that come and go while the test goes on, each queued as it is needed.
    void StopWhenDone() { m_stopWhenDone = true; }
    void OnAbort(const std::function<void()>& abort) { m_abort = abort; }
    void Start();
    bool Finished() const { return m_next >= m_steps.size(); }
    // Stops the watch after the last step (the loop under test has ended).
    void Stop();
    // The name of the step that timed out, empty when none did.
    const std::string& TimedOut() const { return m_timedOut; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Tick();

    struct Step {
        std::string name;
        std::function<bool()> run;
        std::function<void(HWND)> dialog; // set for OnDialog steps
    };
    // The first dialog box of this thread that is up and was not scripted yet; null when none.
    HWND FreshDialog() const;
    // The current step timed out: it and the rest are dropped, the abort action runs.
    void GiveUp(const std::string& name);
    HWND m_hwnd = nullptr;
    UINT m_interval;
    int m_maxTries;
    int m_tries = 0;
    size_t m_next = 0;
    bool m_running = false;
    std::vector<Step> m_steps;
    std::function<void()> m_abort;
    std::string m_timedOut;
    std::set<HWND> m_dialogs;
    bool m_stopWhenDone = false;
};

} // namespace testsupport
