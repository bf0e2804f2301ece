/*
 * A hidden message-only window owns a timer, and each WM_TIMER reaches Tick through WndProc, which
 * finds the object in the window's GWLP_USERDATA. Tick moves through the queued steps one at a
 * time: m_next is the current step and m_tries counts the ticks spent on it. Both reset to the
 * next step and zero on success. Steps should be queued before Start, because ticks run from
 * whatever loop pumps this thread, modal ones included. Stop kills the timer.
 */
#include "ModalScript.h"

#include <cwchar>

namespace testsupport {

namespace {
const wchar_t kClassName[] = L"TestModalScript";
const UINT_PTR kTimerId = 1;
} // namespace

ModalScript::ModalScript(UINT intervalMs, int maxTriesPerStep) : m_interval(intervalMs), m_maxTries(maxTriesPerStep)
{
    WNDCLASSW wc = {};
    // The class is registered only once per process; later instances find it through GetClassInfoW
    // and reuse it.
    if (!GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &wc)) {
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }
    m_hwnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Until this runs, the window's early messages find no pointer, which is why WndProc checks
    // for null.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ModalScript::~ModalScript()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

ModalScript& ModalScript::Then(const std::string& name, const std::function<bool()>& step)
{
    // Tick tells the two kinds of step apart by whether `dialog` is set.
    m_steps.push_back({name, step, nullptr});
    return *this;
}

ModalScript& ModalScript::OnDialog(const std::string& name, const std::function<void(HWND)>& script)
{
    m_steps.push_back({name, nullptr, script});
    return *this;
}

HWND ModalScript::FreshDialog() const
{
    struct Search {
        const std::set<HWND>* scripted;
        HWND found;
    } search{&m_dialogs, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) WINAPI -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            // A 16-character buffer holds the system dialog class name "#32770". Longer names are
            // cut short and then fail the comparison.
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window)
                || s->scripted->count(window))
                return TRUE;
            s->found = window;
            // Returning FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ModalScript::GiveUp(const std::string& name)
{
    m_timedOut = name;
    // Setting m_next to the size makes Finished true. m_tries stays at the limit, so the next tick
    // stops the timer and runs the abort action again, and the step's name is kept as the result.
    m_next = m_steps.size();
    if (m_abort)
        m_abort();
}

void ModalScript::Start()
{
    SetTimer(m_hwnd, kTimerId, m_interval, nullptr);
}

void ModalScript::Stop()
{
    KillTimer(m_hwnd, kTimerId);
}

void ModalScript::Tick()
{
    // While a step's run function is inside its own modal loop, ticks from that loop do nothing,
    // so the same step is never re-entered.
    if (m_running)
        return;
    if (Finished()) {
        if (m_stopWhenDone) {
            Stop();
            return;
        }
        // Every step ran: the modal loop should have ended by now.
        if (++m_tries >= m_maxTries) {
            if (m_timedOut.empty())
                m_timedOut = "loop did not end";
            Stop();
            if (m_abort)
                m_abort();
        }
        return;
    }
    if (m_steps[m_next].dialog) {
        const HWND dialog = FreshDialog();
        if (!dialog) {
            if (++m_tries >= m_maxTries)
                GiveUp(m_steps[m_next].name);
            return;
        }
        // Counted done first: the script may open a dialog that the next step scripts.
        const std::function<void(HWND)> script = m_steps[m_next].dialog;
        m_dialogs.insert(dialog);
        ++m_next;
        m_tries = 0;
        // m_running is not set here, so ticks from the dialog's own modal loop go on and run the
        // following steps.
        script(dialog);
        return;
    }
    m_running = true;   // a step may itself run a modal loop that ticks again
    if (m_steps[m_next].run()) {
        ++m_next;
        m_tries = 0;
    } else if (++m_tries >= m_maxTries) {
        GiveUp(m_steps[m_next].name);
    }
    m_running = false;
}

LRESULT CALLBACK ModalScript::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerId) {
        auto* script = reinterpret_cast<ModalScript*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (script)
            script->Tick();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace testsupport
