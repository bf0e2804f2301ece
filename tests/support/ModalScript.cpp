#include "ModalScript.h"

namespace testsupport {

namespace {
const wchar_t kClassName[] = L"TestModalScript";
const UINT_PTR kTimerId = 1;
} // namespace

ModalScript::ModalScript(UINT intervalMs, int maxTriesPerStep) : m_interval(intervalMs), m_maxTries(maxTriesPerStep)
{
    WNDCLASSW wc = {};
    if (!GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &wc)) {
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }
    m_hwnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ModalScript::~ModalScript()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

ModalScript& ModalScript::Then(const std::string& name, const std::function<bool()>& step)
{
    m_steps.push_back({ name, step });
    return *this;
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
    if (m_running)
        return;
    if (Finished()) {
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
    m_running = true;   // a step may itself run a modal loop that ticks again
    if (m_steps[m_next].run()) {
        ++m_next;
        m_tries = 0;
    } else if (++m_tries >= m_maxTries) {
        m_timedOut = m_steps[m_next].name;
        m_next = m_steps.size();
        if (m_abort)
            m_abort();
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
