#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Steps run from a timer, so that they also run inside a modal loop the code under test runs
// (a popup menu, a drag). Each step answers true when it is done; a step that answers false is
// tried again on the next tick, up to a limit, after which the script records the step as timed
// out and runs the abort action (which should end the modal loop). When every step is done and
// the loop still runs after as many ticks, the script records "loop did not end" and aborts too,
// so a loop that never ends fails its test instead of hanging it. User-interface thread only.
class ModalScript {
public:
    explicit ModalScript(UINT intervalMs = 30, int maxTriesPerStep = 100);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& Then(const std::string& name, const std::function<bool()>& step);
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
    };
    HWND m_hwnd = nullptr;
    UINT m_interval;
    int m_maxTries;
    int m_tries = 0;
    size_t m_next = 0;
    bool m_running = false;
    std::vector<Step> m_steps;
    std::function<void()> m_abort;
    std::string m_timedOut;
};

} // namespace testsupport
