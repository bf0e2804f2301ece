/*
 * Routes keyboard input to the thread's open command bars. AddTrackedBar installs a keyboard hook
 * and a window-procedure hook for the calling thread, and RemoveTrackedBar drops both once the
 * list is empty. KeyboardHookProc passes each key to OnKey, which either closes all bars on a
 * first ALT press or asks the bars newest first through NotifyTrackedBars. CallWndProcHookProc
 * closes the bars through the thread's mouse manager when the application is deactivated.
 */
#include "CTKPKeyboardManager.h"
#include "CTKPHookManagerHookAble.h"
#include "CTKPMouseManager.h"

#include <algorithm>

namespace {

THREAD_LOCAL(CTKPKeyboardManager, g_threadKeyboardManager)

const LPARAM kAltContextBit = 1 << 29;
// These, with kAltContextBit (bit 29, set while ALT is held), are the keyboard hook's lParam
// flags: bit 30 marks a key that was already down, so an auto-repeat, and bit 31 marks a key being
// released.
const LPARAM kPreviousStateBit = 1 << 30;
const LPARAM kTransitionBit = static_cast<LPARAM>(1u << 31);

}  // namespace

CTKPKeyboardManager* GetThreadKeyboardManager()
{
    return g_threadKeyboardManager.GetData();
}

CTKPKeyboardManager::~CTKPKeyboardManager()
{
    Unhook();
}

void CTKPKeyboardManager::Unhook()
{
    if (m_hKeyboardHook != nullptr)
        UnhookWindowsHookEx(m_hKeyboardHook);
    if (m_hCallWndProcHook != nullptr)
        UnhookWindowsHookEx(m_hCallWndProcHook);
    // Cleared after unhooking so that a second call, such as the destructor after
    // RemoveTrackedBar, never unhooks a handle twice.
    m_hKeyboardHook = nullptr;
    m_hCallWndProcHook = nullptr;
}

void CTKPKeyboardManager::AddTrackedBar(CTKPHookManagerHookAble* bar)
{
    const DWORD thread = GetCurrentThreadId();
    // Hooks are installed even when bar is null; a bar already listed is not added again.
    if (m_hKeyboardHook == nullptr)
        m_hKeyboardHook = SetWindowsHookExW(WH_KEYBOARD, &KeyboardHookProc, nullptr, thread);
    if (m_hCallWndProcHook == nullptr)
        m_hCallWndProcHook = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProcHookProc, nullptr, thread);
    if (bar != nullptr && std::find(m_trackedBars.begin(), m_trackedBars.end(), bar) == m_trackedBars.end())
        m_trackedBars.push_back(bar);
}

void CTKPKeyboardManager::RemoveTrackedBar(CTKPHookManagerHookAble* bar)
{
    auto found = std::find(m_trackedBars.begin(), m_trackedBars.end(), bar);
    if (found != m_trackedBars.end())
        m_trackedBars.erase(found);
    // Runs even when bar was not listed, so removing from an empty list still unhooks.
    if (m_trackedBars.empty())
        Unhook();
}

LRESULT CTKPKeyboardManager::NotifyTrackedBars(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A snapshot, newest first: a bar may close bars (itself included) while it is asked.
    const std::vector<CTKPHookManagerHookAble*> bars(m_trackedBars.rbegin(), m_trackedBars.rend());
    for (CTKPHookManagerHookAble* bar : bars) {
        if (std::find(m_trackedBars.begin(), m_trackedBars.end(), bar) == m_trackedBars.end())
            continue;
        WPARAM w = wParam;
        LPARAM l = lParam;
        LRESULT result = 0;
        const int answer = bar->OnHookMessage(nullptr, message, w, l, result);
        // kPassOn lets the key through (0); any answer other than kNotHandled swallows it (1).
        // When no bar answers, the loop ends and the key is swallowed as well.
        if (answer != CTKPHookManagerHookAble::kNotHandled)
            return answer == CTKPHookManagerHookAble::kPassOn ? 0 : 1;
    }
    return 1;
}

LRESULT CTKPKeyboardManager::OnKey(WPARAM key, LPARAM flags, bool& swallow)
{
    swallow = false;
    // Key releases pass untouched, as does every key while no bar is tracked.
    if (m_trackedBars.empty() || (flags & kTransitionBit) != 0)
        return 0;
    // A first ALT press, while the mouse manager's lock count is not above 0, closes every bar and
    // is swallowed; its auto-repeats pass.
    if ((flags & kAltContextBit) != 0 && key == VK_MENU && GetThreadMouseManager()->GetLockCount() <= 0) {
        if ((flags & kPreviousStateBit) != 0)
            return 0;
        GetThreadMouseManager()->CloseTrackedBars();
        swallow = true;
        return 1;
    }
    ++m_nKeysHandled;
    // Keeps IsHandlingKey true for the length of the notification; the destructor lowers the count
    // even when a bar throws.
    struct Handled {
        int& count;
        ~Handled() { --count; }
    } handled{m_nKeysHandled};
    swallow = NotifyTrackedBars(WM_KEYDOWN, key, flags) != 0;
    return swallow ? 1 : 0;
}

LRESULT CALLBACK CTKPKeyboardManager::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CTKPKeyboardManager* manager = g_threadKeyboardManager.GetDataNA();
    if (code == HC_ACTION && manager != nullptr) {
        try {
            bool swallow = false;
            const LRESULT result = manager->OnKey(wParam, lParam, swallow);
            // A swallowed key returns OnKey's result without reaching the next hook; exceptions
            // are traced and the key passes on, so none leaves the hook procedure.
            if (swallow)
                return result;
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    return CallNextHookEx(manager != nullptr ? manager->m_hKeyboardHook : nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CTKPKeyboardManager::CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CTKPKeyboardManager* manager = g_threadKeyboardManager.GetDataNA();
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // WM_ACTIVATEAPP with wParam 0 arrives when the application is being deactivated.
    if (code == HC_ACTION && message != nullptr && message->message == WM_ACTIVATEAPP && message->wParam == 0) {
        try {
            GetThreadMouseManager()->CloseTrackedBars();
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    return CallNextHookEx(manager != nullptr ? manager->m_hCallWndProcHook : nullptr, code, wParam, lParam);
}
