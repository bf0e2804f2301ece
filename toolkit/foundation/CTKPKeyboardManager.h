#pragma once
#include "Framework.h"
#include <vector>

class CTKPHookManagerHookAble;

// CTKPKeyboardManager: one per thread (GetThreadKeyboardManager). While at least one command bar
// is tracked it holds a keyboard hook, which hands every key going down to the tracked bars
// (newest first) and closes them on a first ALT press, and a window-procedure hook, which closes
// them when the application loses activation. It also carries the command bars' hook counter
// (raised around their modal mouse loops) and the show-full-menus state of expanded popups.
// Every call is made on the owning thread.
class CTKPKeyboardManager : public CNoTrackObject {
public:
    CTKPKeyboardManager() = default;
    ~CTKPKeyboardManager() override;

    void AddTrackedBar(CTKPHookManagerHookAble* bar);
    void RemoveTrackedBar(CTKPHookManagerHookAble* bar);
    // 0 lets the key pass, 1 swallows it.
    LRESULT NotifyTrackedBars(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL IsTrackingBars() const { return !m_trackedBars.empty(); }
    BOOL IsHooked() const { return m_hKeyboardHook != nullptr && m_hCallWndProcHook != nullptr; }
    // Whether a tracked bar is handling a key the hook brought it. The key is still in the
    // thread's queue then: a modal loop started meanwhile would read it again.
    BOOL IsHandlingKey() const { return m_nKeysHandled > 0; }

    // While above 0 the task panel ignores hovering and tooltips.
    void IncrementHookCounter() { ++m_nHookCounter; }
    void DecrementHookCounter() { --m_nHookCounter; }
    int GetHookCounter() const { return m_nHookCounter; }
    void SetShowFullMenus(BOOL show) { m_bShowFullMenus = show; }
    BOOL IsShowFullMenus() const { return m_bShowFullMenus; }

    // The hook procedures (public so that tests can drive them with chosen records).
    static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam);

private:
    void Unhook();
    LRESULT OnKey(WPARAM key, LPARAM flags, bool& swallow);

    HHOOK m_hKeyboardHook = nullptr;
    HHOOK m_hCallWndProcHook = nullptr;
    std::vector<CTKPHookManagerHookAble*> m_trackedBars;   // newest last
    int m_nHookCounter = 0;
    int m_nKeysHandled = 0;
    BOOL m_bShowFullMenus = FALSE;
};

CTKPKeyboardManager* GetThreadKeyboardManager();
