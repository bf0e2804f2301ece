/*
 * Watches the current thread's window-position changes through a WH_CALLWNDPROC hook while a
 * field's auto-complete is active. One watcher owns the hook at a time in the process. Start stops
 * any previous owner, installs the hook and registers with the keyboard manager; Stop undoes this
 * and untrusts any tracked suggestion window. When a window of the suggestion class is shown, the
 * mouse manager trusts it and the field receives kMsgSuggestionsShown. When that window is hidden,
 * it is untrusted again, and while it is tracked, mouse wheel messages are passed on.
 */
#include "CTKPControlComboBoxAutoCompleteWnd.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"

namespace {

LPCWSTR const kSuggestionClass = L"Auto-Suggest Dropdown";
const int kClassNameChars = 64;

// The hook and the field that owns it; one at a time in the process.
struct Watch {
    HHOOK hook = nullptr;
    CTKPControlComboBoxAutoCompleteWnd* owner = nullptr;
};

Watch& CurrentWatch()
{
    // Created on first use and shared by every instance and by the static hook callback, which has
    // no other way to reach its owner.
    static Watch watch;
    return watch;
}

}  // namespace

CTKPControlComboBoxAutoCompleteWnd::CTKPControlComboBoxAutoCompleteWnd(HWND field) : m_hField(field) {}

CTKPControlComboBoxAutoCompleteWnd::~CTKPControlComboBoxAutoCompleteWnd()
{
    Stop();
}

void CTKPControlComboBoxAutoCompleteWnd::Start()
{
    Watch& watch = CurrentWatch();
    // Starting again while already the owner keeps the existing hook.
    if (watch.owner == this)
        return;
    if (watch.owner != nullptr)
        watch.owner->Stop();
    watch.hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProcHook, nullptr, ::GetCurrentThreadId());
    // If the hook cannot be installed, the previous owner stays stopped and no one owns the watch.
    if (watch.hook == nullptr)
        return;
    watch.owner = this;
    GetThreadKeyboardManager()->AddTrackedBar(this);
}

void CTKPControlComboBoxAutoCompleteWnd::Stop()
{
    Watch& watch = CurrentWatch();
    // Only the owner unhooks; calls from any other instance, including every destructor, do
    // nothing.
    if (watch.owner != this)
        return;
    ::UnhookWindowsHookEx(watch.hook);
    watch.hook = nullptr;
    watch.owner = nullptr;
    GetThreadKeyboardManager()->RemoveTrackedBar(this);
    if (m_hSuggestions != nullptr)
        GetThreadMouseManager()->RemoveTrustedWindow(m_hSuggestions);
    m_hSuggestions = nullptr;
}

BOOL CTKPControlComboBoxAutoCompleteWnd::IsWatching() const
{
    return CurrentWatch().owner == this;
}

int CTKPControlComboBoxAutoCompleteWnd::OnHookMessage(HWND, UINT message, WPARAM&, LPARAM&, LRESULT&)
{
    if (message == WM_MOUSEWHEEL && m_hSuggestions != nullptr)
        return kPassOn;
    return kNotHandled;
}

void CTKPControlComboBoxAutoCompleteWnd::OnWindowPosChanging(HWND window, const WINDOWPOS* position)
{
    WCHAR className[kClassNameChars] = {};
    // Windows whose class name cannot be read or does not match are ignored.
    if (::GetClassNameW(window, className, kClassNameChars) == 0 || ::lstrcmpW(className, kSuggestionClass) != 0)
        return;
    // Only a show of a new window or a hide of the tracked one changes the state; repeated shows
    // of the same window do nothing.
    if ((position->flags & SWP_SHOWWINDOW) != 0 && m_hSuggestions != window) {
        m_hSuggestions = window;
        GetThreadMouseManager()->AddTrustedWindow(window);
        if (::IsWindow(m_hField))
            ::SendMessageW(m_hField, kMsgSuggestionsShown, 0, 0);
    } else if ((position->flags & SWP_HIDEWINDOW) != 0 && m_hSuggestions == window) {
        GetThreadMouseManager()->RemoveTrustedWindow(window);
        m_hSuggestions = nullptr;
    }
}

LRESULT CALLBACK CTKPControlComboBoxAutoCompleteWnd::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam)
{
    Watch& watch = CurrentWatch();
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call != nullptr && call->message == WM_WINDOWPOSCHANGING && watch.owner != nullptr)
        watch.owner->OnWindowPosChanging(call->hwnd, reinterpret_cast<const WINDOWPOS*>(call->lParam));
    // Every message is passed on to the next hook, whether it was handled or not.
    return ::CallNextHookEx(watch.hook, code, wParam, lParam);
}
