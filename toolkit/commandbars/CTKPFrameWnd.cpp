/*
 * Routes the frame's queued and window messages through its command bars before the framework's
 * own handling, lets keys meant for a toolkit edit field pass untranslated, and hands shortcut
 * translation to the shortcut manager when that manager has a default table.
 */
#include "CTKPFrameWnd.h"
#include "CTKPCommandBars.h"
#include "CTKPShortcutManager.h"

IMPLEMENT_DYNCREATE(CTKPFrameWnd, CFrameWnd)

BOOL CTKPFrameWnd::IsKeyForEditField(const MSG* message, HWND focus)
{
    if (message == nullptr || focus == nullptr || message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    // Tab, Enter and Escape stay with the frame, so they still reach accelerators and the command
    // bars.
    if (message->wParam == VK_TAB || message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)
        return FALSE;
    // The edit control kind is linked only into programs that use it.
    CRuntimeClass* editClass = CRuntimeClass::FromName("CTKPEdit");
    // A window without a permanent framework object gives null here and never counts as a field.
    CWnd* window = CWnd::FromHandlePermanent(focus);
    return editClass != nullptr && window != nullptr && window->IsKindOf(editClass);
}

BOOL CTKPFrameWnd::PreTranslateMessage(MSG* message)
{
    // FALSE lets the key be dispatched straight to the field, past the frame's accelerators and
    // the command bars.
    if (IsKeyForEditField(message, ::GetFocus()))
        return FALSE;
    if (CFrameWnd::PreTranslateMessage(message))
        return TRUE;
    return m_pCommandBars != nullptr && m_pCommandBars->PreTranslateFrameMessage(message);
}

LRESULT CTKPFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A message the command bars handle ends here with their result, and the frame's own handling
    // never sees it.
    if (m_pCommandBars != nullptr && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, &result))
        return result;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CTKPFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // With a default table in the shortcut manager only the manager translates shortcuts.
    if (m_pCommandBars != nullptr && m_pCommandBars->GetShortcutManager()->GetDefaultAccelerator() != nullptr &&
        m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    return TRUE;
}

void CTKPFrameWnd::SetPreviewMode(BOOL preview)
{
    if (m_pCommandBars != nullptr)
        m_pCommandBars->HideBarsForPreview(preview);
}
