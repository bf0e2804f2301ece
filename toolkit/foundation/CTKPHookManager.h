#pragma once
#include "Framework.h"
#include <map>
#include <vector>

class CTKPHookManagerHookAble;

// CTKPHookManager: hands the messages of any window to registered receivers before the window's
// own procedure. The first receiver of a window subclasses it; removing the last one puts the
// window procedure back, and so does the window's destruction (before its own WM_NCDESTROY
// handling runs). Receivers are asked newest first. Receivers may add or remove receivers, and
// destroy the window, while they are being asked: removed receivers are not asked again and a
// sink emptied during its own dispatch is freed when the dispatch ends.
// One process-wide instance (HookManagerInstance), used from the user-interface thread only.
class CTKPHookManager {
public:
    class CHookSink {
    public:
        CHookSink(HWND hwnd, WNDPROC oldProc) : m_hWnd(hwnd), m_oldWndProc(oldProc) {}
        bool Contains(CTKPHookManagerHookAble* receiver) const;

        std::vector<CTKPHookManagerHookAble*> m_receivers;   // oldest first
        HWND m_hWnd;
        WNDPROC m_oldWndProc;
        int m_nDispatching = 0;
        bool m_bDetached = false;
    };

    CTKPHookManager() = default;
    ~CTKPHookManager();
    CTKPHookManager(const CTKPHookManager&) = delete;
    CTKPHookManager& operator=(const CTKPHookManager&) = delete;

    void AddHook(HWND hwnd, CTKPHookManagerHookAble* receiver);
    void RemoveHook(HWND hwnd, CTKPHookManagerHookAble* receiver);
    void RemoveHookAble(CTKPHookManagerHookAble* receiver);

    CHookSink* FindSink(HWND hwnd) const;

private:
    static LRESULT CALLBACK SinkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(CHookSink* sink, UINT message, WPARAM wParam, LPARAM lParam);
    void RemoveReceiver(CHookSink* sink, CTKPHookManagerHookAble* receiver);
    // Restores the window procedure, deletes auto-delete receivers and frees the sink unless it
    // is being dispatched (then the dispatch frees it).
    void DestroySink(CHookSink* sink);

    std::map<HWND, CHookSink*> m_sinks;
    // Windows whose procedure was subclassed again above a sink that is gone: the sink's procedure
    // still sits in their chain and forwards to the procedure it replaced until the window dies.
    std::map<HWND, WNDPROC> m_forwards;
};

CTKPHookManager& HookManagerInstance();
