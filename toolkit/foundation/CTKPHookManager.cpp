/*
 * Subclasses windows for receivers. Each window gets one sink that holds its former procedure and
 * its receivers, and SinkWindowProc, found through the singleton, offers each message to the
 * receivers newest first and then to the former procedure. A sink is destroyed when its last
 * receiver leaves or at WM_NCDESTROY. The former procedure goes back if SinkWindowProc is still
 * installed; otherwise it is kept in m_forwards, so SinkWindowProc keeps passing messages on. A
 * sink still dispatching is freed only when its dispatch ends.
 */
#include "CTKPHookManager.h"
#include "CTKPHookManagerHookAble.h"

#include <algorithm>

bool CTKPHookManager::CHookSink::Contains(CTKPHookManagerHookAble* receiver) const
{
    return std::find(m_receivers.begin(), m_receivers.end(), receiver) != m_receivers.end();
}

CTKPHookManager::~CTKPHookManager()
{
    // DestroySink erases each sink's map entry, so this loop always shrinks.
    while (!m_sinks.empty())
        DestroySink(m_sinks.begin()->second);
}

CTKPHookManager::CHookSink* CTKPHookManager::FindSink(HWND hwnd) const
{
    auto found = m_sinks.find(hwnd);
    return found != m_sinks.end() ? found->second : nullptr;
}

void CTKPHookManager::AddHook(HWND hwnd, CTKPHookManagerHookAble* receiver)
{
    if (hwnd == nullptr || receiver == nullptr || !IsWindow(hwnd))
        return;
    CHookSink* sink = FindSink(hwnd);
    if (sink == nullptr) {
        auto forward = m_forwards.find(hwnd);
        if (forward != m_forwards.end()) {
            // The sink procedure is still in the chain: take it up again where it stands.
            sink = new CHookSink(hwnd, forward->second);
            m_forwards.erase(forward);
            m_sinks[hwnd] = sink;
        } else {
            // The sink is registered before SinkWindowProc is installed, so the first message
            // routed there finds it and the saved former procedure.
            const WNDPROC oldProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
            sink = new CHookSink(hwnd, oldProc);
            m_sinks[hwnd] = sink;
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SinkWindowProc));
        }
    }
    // A receiver added twice is held once, so one removal drops it.
    if (!sink->Contains(receiver))
        sink->m_receivers.push_back(receiver);
}

void CTKPHookManager::RemoveReceiver(CHookSink* sink, CTKPHookManagerHookAble* receiver)
{
    auto found = std::find(sink->m_receivers.begin(), sink->m_receivers.end(), receiver);
    if (found == sink->m_receivers.end())
        return;
    // Erased before the delete, so DestroySink, which deletes the auto-delete receivers still
    // listed, cannot delete it again.
    sink->m_receivers.erase(found);
    if (receiver->m_bAutoDelete)
        delete receiver;
    if (sink->m_receivers.empty())
        DestroySink(sink);
}

void CTKPHookManager::RemoveHook(HWND hwnd, CTKPHookManagerHookAble* receiver)
{
    if (CHookSink* sink = FindSink(hwnd))
        RemoveReceiver(sink, receiver);
}

void CTKPHookManager::RemoveHookAble(CTKPHookManagerHookAble* receiver)
{
    // Collect first: a removal may free its sink.
    std::vector<CHookSink*> holding;
    for (const auto& entry : m_sinks) {
        if (entry.second->Contains(receiver))
            holding.push_back(entry.second);
    }
    // An auto-delete receiver is deleted with its first removal; take it out of the rest first.
    for (size_t i = 1; i < holding.size(); ++i) {
        CHookSink* sink = holding[i];
        sink->m_receivers.erase(std::find(sink->m_receivers.begin(), sink->m_receivers.end(), receiver));
        if (sink->m_receivers.empty())
            DestroySink(sink);
    }
    if (!holding.empty())
        RemoveReceiver(holding[0], receiver);
}

void CTKPHookManager::DestroySink(CHookSink* sink)
{
    // From here on FindSink misses this window, and SinkWindowProc uses m_forwards or
    // DefWindowProcW.
    m_sinks.erase(sink->m_hWnd);
    if (!sink->m_bDetached) {
        // The flag makes a second call skip the restore and tells a running Dispatch to stop
        // asking receivers.
        sink->m_bDetached = true;
        if (IsWindow(sink->m_hWnd)) {
            const WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(sink->m_hWnd, GWLP_WNDPROC));
            // Restoring under a later subclasser would cut it out of the chain.
            if (current == &SinkWindowProc)
                SetWindowLongPtrW(sink->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sink->m_oldWndProc));
            else
                m_forwards[sink->m_hWnd] = sink->m_oldWndProc;
        }
    }
    std::vector<CTKPHookManagerHookAble*> receivers;
    // Emptied before the deletes, so a running Dispatch finds none of these receivers through
    // Contains.
    receivers.swap(sink->m_receivers);
    for (CTKPHookManagerHookAble* receiver : receivers) {
        if (receiver->m_bAutoDelete)
            delete receiver;
    }
    // While a Dispatch is running on the sink, Dispatch deletes it once its count returns to zero.
    if (sink->m_nDispatching == 0)
        delete sink;
}

LRESULT CTKPHookManager::Dispatch(CHookSink* sink, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied out first, because at WM_NCDESTROY, or after a receiver empties the sink, the sink
    // may be deleted.
    const HWND hwnd = sink->m_hWnd;
    const WNDPROC oldProc = sink->m_oldWndProc;
    if (message == WM_NCDESTROY) {
        DestroySink(sink);
        return CallWindowProcW(oldProc, hwnd, message, wParam, lParam);
    }
    // A snapshot, newest first; a receiver removed meanwhile is skipped.
    const std::vector<CTKPHookManagerHookAble*> receivers(sink->m_receivers.rbegin(), sink->m_receivers.rend());
    ++sink->m_nDispatching;
    bool handled = false;
    LRESULT result = 0;
    for (CTKPHookManagerHookAble* receiver : receivers) {
        if (sink->m_bDetached || !sink->Contains(receiver))
            continue;
        // A receiver that throws counts as not handled, and the next one is asked.
        int answer = CTKPHookManagerHookAble::kNotHandled;
        try {
            answer = receiver->OnHookMessage(hwnd, message, wParam, lParam, result);
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        // kHandled returns the receiver's result without calling the former procedure; kPassOn
        // stops asking receivers but lets the former procedure run; any other answer asks the next
        // receiver.
        if (answer == CTKPHookManagerHookAble::kHandled) {
            handled = true;
            break;
        }
        if (answer == CTKPHookManagerHookAble::kPassOn)
            break;
    }
    --sink->m_nDispatching;
    // Only the outermost dispatch frees a detached sink.
    if (sink->m_bDetached && sink->m_nDispatching == 0)
        delete sink;
    if (handled)
        return result;
    return CallWindowProcW(oldProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CTKPHookManager::SinkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CTKPHookManager& manager = HookManagerInstance();
    CHookSink* sink = manager.FindSink(hwnd);
    if (sink != nullptr)
        return manager.Dispatch(sink, message, wParam, lParam);
    auto forward = manager.m_forwards.find(hwnd);
    if (forward == manager.m_forwards.end())
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC oldProc = forward->second;
    if (message == WM_NCDESTROY)
        manager.m_forwards.erase(forward);
    return CallWindowProcW(oldProc, hwnd, message, wParam, lParam);
}

CTKPHookManager& HookManagerInstance()
{
    // SinkWindowProc reaches the manager only through this instance.
    static CTKPHookManager instance;
    return instance;
}
