#pragma once
// CTKPControlComboBoxAutoCompleteWnd: the watch a text field keeps on the shell's auto-complete
// suggestion list while it has the focus. One thread hook (WH_CALLWNDPROC, one per process at a
// time, owned by the focused field) sees the "Auto-Suggest Dropdown" window being shown or hidden:
// a shown list is recorded, made a trusted window of the mouse manager (clicks in it do not close
// the bars' popups) and announced to the field with message 0x2872 (a combo box then closes its
// own list); a hidden one is forgotten. While the watch runs the object also receives the keyboard
// manager's hooked messages and lets the mouse wheel through to a shown list.
// User-interface thread only.
#include "CTKPHookManagerHookAble.h"
#include "Framework.h"

class CTKPControlComboBoxAutoCompleteWnd : public CTKPHookManagerHookAble {
public:
    static constexpr UINT kMsgSuggestionsShown = 0x2872;

    explicit CTKPControlComboBoxAutoCompleteWnd(HWND field);
    ~CTKPControlComboBoxAutoCompleteWnd() override;

    void Start();
    void Stop();
    BOOL IsWatching() const;
    HWND GetSuggestionList() const { return m_hSuggestions; }
    HWND GetField() const { return m_hField; }

    int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;

    // The hook procedure (public so that tests can drive it with chosen records).
    static LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);

private:
    void OnWindowPosChanging(HWND window, const WINDOWPOS* position);

    HWND m_hField;
    HWND m_hSuggestions = nullptr;
};
