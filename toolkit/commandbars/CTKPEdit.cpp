/*
 * Runs the text field of a command bar control. It creates a rich edit window when a rich edit
 * library loads and a plain edit otherwise, and reads text, sets colours and forwards keys to suit
 * that choice. WindowProc relays every message to the owning bar's tooltips, tracks IME
 * composition and reports focus, mouse, suggestion and destroy events to m_pOwner, which may
 * swallow button presses. A right click opens a cut, copy and paste popup drawn like the owner's
 * bar, and command routing answers the same three commands for update and execution. Change
 * notifications arrive reflected through OnChildNotify.
 */
#include "CTKPEdit.h"
#include "CCmdUI.h"
#include "CTKPToolTipContext.h"
#include "CTKPToolTipContextToolTip.h"
#include "CTKPCommandBars.h"
#include <richedit.h>
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "ContextPopupTracking.h"

IMPLEMENT_DYNAMIC(CTKPEdit, CEdit)

namespace {

const DWORD kTextModePlainSingleUndo = TM_PLAINTEXT | TM_SINGLELEVELUNDO;
// Code page 1200 is UTF-16LE in the rich edit text messages, matching the wide buffers used here.
const UINT kCodePageUnicode = 1200;
const UINT kFirstNavigationKey = VK_PRIOR;   // 33
const UINT kLastNavigationKey = VK_DELETE;   // 46

// The library is loaded once for the process and stays loaded.
int DetectRichEditVersion()
{
    // A function-local static runs the lambda once, with thread-safe initialization. The newer
    // library is tried first, and 0 means neither library loaded.
    static int version = [] {
        if (::LoadLibraryW(L"RICHED20.DLL") != nullptr)
            return 2;
        if (::LoadLibraryW(L"RICHED32.DLL") != nullptr)
            return 1;
        return 0;
    }();
    return version;
}

}  // namespace

int CTKPEdit::RichEditVersion()
{
    return DetectRichEditVersion();
}

CTKPEdit::~CTKPEdit()
{
    // Cleared first so the messages sent while the window is destroyed, such as WM_DESTROY and
    // WM_KILLFOCUS, never call back into the owner.
    m_pOwner = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CTKPEdit::CreateField(DWORD style, CWnd* parent)
{
    const int version = RichEditVersion();
    // The class name must match the library that loaded: version 2 uses RichEdit20W, version 1
    // uses RICHEDIT, and with neither the standard EDIT control is used.
    LPCWSTR windowClass = version == 2 ? L"RichEdit20W" : version == 1 ? L"RICHEDIT" : L"EDIT";
    HWND hwnd = ::CreateWindowExW(0, windowClass, L"", style, 0, 0, 0, 0, parent->GetSafeHwnd(), nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    // A window that cannot be subclassed is destroyed, so no unowned control is left under the
    // parent.
    if (hwnd == nullptr || !SubclassWindow(hwnd)) {
        if (hwnd != nullptr)
            ::DestroyWindow(hwnd);
        return FALSE;
    }
    if (version > 0) {
        // Rich edit controls send EN_CHANGE only when the event mask asks for it, and
        // OnChildNotify depends on that. Plain text with single-level undo makes them act like an
        // edit box.
        SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
        SendMessage(EM_SETTEXTMODE, kTextModePlainSingleUndo);
    }
    return TRUE;
}

CString CTKPEdit::ReadText() const
{
    if (m_hWnd == nullptr)
        return CString();
    if (RichEditVersion() == 2) {
        GETTEXTLENGTHEX lengthRequest = { GTL_NUMCHARS, kCodePageUnicode };
        // Asks for the length in UTF-16 characters, so the buffer holds the text plus its
        // terminator.
        const LRESULT length = SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthRequest));
        if (length <= 0)
            return CString();
        CString text;
        LPWSTR buffer = text.GetBuffer(static_cast<int>(length) + 1);
        GETTEXTEX request = {};
        request.cb = static_cast<DWORD>((length + 1) * sizeof(WCHAR));
        request.flags = GT_DEFAULT;
        request.codepage = kCodePageUnicode;
        const LRESULT copied = SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                           reinterpret_cast<LPARAM>(buffer));
        // A count outside 1..length is taken as no text, so the string length never exceeds the
        // buffer that was allocated.
        text.ReleaseBuffer(copied > 0 && copied <= length ? static_cast<int>(copied) : 0);
        return text;
    }
    CString text;
    // Version 1 and plain edit fields are read with WM_GETTEXT.
    GetWindowText(text);
    return text;
}

void CTKPEdit::ApplyColors(COLORREF text, COLORREF back)
{
    // The colours are stored even without a window. Only a rich edit field receives them as
    // formats; a plain edit field is only repainted.
    m_textColour = text;
    m_backColour = back;
    if (m_hWnd == nullptr)
        return;
    if (RichEditVersion() > 0) {
        CHARFORMAT2W format = {};
        // Version 1 knows only the shorter CHARFORMATW and has no background mask, so both the
        // size and the mask shrink for it.
        format.cbSize = RichEditVersion() == 2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
        format.dwMask = CFM_COLOR | (RichEditVersion() == 2 ? CFM_BACKCOLOR : 0);
        format.crTextColor = text;
        format.crBackColor = back;
        SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
        SendMessage(EM_SETBKGNDCOLOR, 0, back);
    }
    Invalidate(FALSE);
}

BOOL CTKPEdit::TakeEditingKey(UINT key)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The high bit of GetKeyState is set when Ctrl was down at the time the current input message
    // was generated.
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool clipboardKey = control && (key == 'C' || key == 'V' || key == 'X' || key == 'Z');
    // Backspace counts, plus every key from Page Up through Delete (Page Down, End, Home, the
    // arrows and Insert).
    const bool editingKey = key == VK_BACK || (key >= kFirstNavigationKey && key <= kLastNavigationKey);
    if (!clipboardKey && !editingKey)
        return FALSE;
    // The field gets the key as a bare WM_KEYDOWN with no repeat or scan data, and TRUE tells the
    // caller the key was taken.
    SendMessage(WM_KEYDOWN, key, 0);
    return TRUE;
}

// The bar's tooltips keep working while the mouse is over the field.
void CTKPEdit::RelayToBarTooltips(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No owner, no bar, no bar window or no command bars each mean that nothing is relayed.
    CTKPCommandBar* bar = m_pOwner != nullptr ? m_pOwner->GetFieldBar() : nullptr;
    CTKPCommandBars* commandBars = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->FindCommandBars() : nullptr;
    if (commandBars != nullptr && commandBars->GetToolTipContext() != nullptr)
        commandBars->GetToolTipContext()->RelayWindowMessage(bar, message, wParam, lParam);
}

LRESULT CTKPEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RelayToBarTooltips(message, wParam, lParam);
    switch (message) {
    case WM_IME_STARTCOMPOSITION:
        m_bComposing = TRUE;
        break;
    case WM_IME_ENDCOMPOSITION:
        m_bComposing = FALSE;
        break;
    case WM_SETFOCUS: {
        // The base handling runs first, so the field already has focus when the owner is told.
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (m_pOwner != nullptr)
            m_pOwner->OnFieldSetFocus();
        return result;
    }
    case WM_KILLFOCUS: {
        // Losing focus ends any composition that the IME did not close itself.
        m_bComposing = FALSE;
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (m_pOwner != nullptr)
            m_pOwner->OnFieldKillFocus();
        return result;
    }
    case WM_DESTROY:
        if (m_pOwner != nullptr)
            m_pOwner->OnFieldDestroy();
        break;
    case TKP_WM_ISTOOLPART:
        return 1;   // the bar's rectangle tools count the field as part of the bar
    case kMsgSuggestionsShown:
        if (m_pOwner != nullptr)
            m_pOwner->OnFieldSuggestionsShown();
        return 0;
    case WM_MOUSEMOVE:
        if (m_pOwner != nullptr)
            m_pOwner->OnFieldMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // If the owner handles the press, it is swallowed and the edit never sees it.
        if (m_pOwner != nullptr && m_pOwner->OnFieldButtonDown(message, point))
            return 0;
        if (message == WM_RBUTTONDOWN) {
            // Focus moves to the field first, so the menu's commands act on this field.
            if (::GetFocus() != m_hWnd)
                SetFocus();
            ClientToScreen(&point);
            if (ShowContextMenu(point))
                return 0;
        }
        break;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CTKPEdit::ShowContextMenu(CPoint screenPoint)
{
    CString cutText;
    // With no window or no Cut string resource there is no menu, and the click goes on to the
    // edit.
    if (m_hWnd == nullptr || !cutText.LoadString(kIdCut))
        return FALSE;
    // A select-all still waiting in the queue is done first.
    MSG pending;
    while (::PeekMessageW(&pending, m_hWnd, EM_SETSEL, EM_SETSEL, PM_REMOVE))
        ::DispatchMessageW(&pending);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Cut and Copy need a selection; Paste needs text on the clipboard in either ANSI or Unicode
    // form.
    const BOOL selection = start != end;
    const BOOL text = ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    CTKPCommandBar* bar = m_pOwner != nullptr ? m_pOwner->GetFieldBar() : nullptr;
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(bar != nullptr ? bar->GetCommandBars() : nullptr);
    // The menu looks like the bar the field lies on.
    if (CTKPPaintManager* look = bar != nullptr ? bar->GetPaintManager() : nullptr) {
        // The popup shares the bar's paint manager, so the reference count is raised first.
        look->InternalAddRef();
        popup->SetPaintManager(look);
    }
    struct Entry { UINT id; BOOL enabled; } entries[] = { { kIdCut, selection }, { kIdCopy, selection }, { kIdPaste, text } };
    for (const Entry& entry : entries) {
        CString prompt;
        prompt.LoadString(entry.id);
        CTKPControl* control = popup->GetControls()->Add(tkpControlButton, static_cast<int>(entry.id));
        control->SetPrompt(prompt);
        control->SetEnabled(entry.enabled);
        control->SetFlags(control->GetFlags() | tkpFlagManualUpdate);
    }
    CTKPMouseManager* mouse = GetThreadMouseManager();
    const int lock = mouse->GetLockCount();
    // The mouse manager's lock count drops by one, never below zero, while the menu runs, and is
    // restored to its old value afterwards.
    mouse->SetLockCount(lock > 0 ? lock - 1 : 0);
    UINT flags = kTrackReturnCmd | kTrackNoNotify | kTrackRecursive;
    if (bar != nullptr && bar->IsLayoutRTL())
        flags |= kTrackRightAlign;
    // The field's own bar stays open under the menu.
    if (bar != nullptr)
        ++bar->m_nHoldCount;
    // The chosen command id comes back as the result. Any id other than the three clipboard
    // commands, including 0, does nothing below.
    const UINT chosen = TrackPopupBar(popup, flags, screenPoint.x, screenPoint.y, bar != nullptr ? bar->GetSiteWindow() : nullptr);
    popup->InternalRelease();
    if (bar != nullptr)
        --bar->m_nHoldCount;
    mouse->SetLockCount(lock);
    // The field or the bar may have been destroyed while the menu ran, so each is checked before
    // use.
    if (::IsWindow(m_hWnd)) {
        if (chosen == kIdCut)
            SendMessage(WM_CUT);
        else if (chosen == kIdCopy)
            SendMessage(WM_COPY);
        else if (chosen == kIdPaste)
            SendMessage(WM_PASTE);
    }
    if (bar != nullptr && ::IsWindow(bar->GetSafeHwnd())) {
        bar->Redraw();
        bar->OnUpdateCmdUI();
    }
    // TRUE even when nothing was chosen, because the menu has used the click.
    return TRUE;
}

BOOL CTKPEdit::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    static const struct { UINT id; UINT message; } kEditCommands[] = {
        { kIdCut, WM_CUT }, { kIdCopy, WM_COPY }, { kIdPaste, WM_PASTE } };
    // The three clipboard commands are answered here whenever the field has a window; other ids
    // fall through to normal routing.
    for (const auto& command : kEditCommands) {
        if (command.id != id || m_hWnd == nullptr)
            continue;
        if (code == CN_UPDATE_COMMAND_UI) {
            if (CCmdUI* ui = static_cast<CCmdUI*>(extra)) {
                int start = 0;
                int end = 0;
                GetSel(start, end);
                const BOOL text = ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
                // Mirrors the context menu: Paste follows the clipboard, and Cut and Copy follow
                // the selection.
                ui->Enable(id == kIdPaste ? text : start != end);
            }
            return TRUE;
        }
        if (code == CN_COMMAND) {
            // In MFC, a non-null handler info only asks whether a handler exists, so TRUE is
            // returned without sending anything.
            if (handlerInfo == nullptr)
                SendMessage(command.message);
            return TRUE;
        }
    }
    return CEdit::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CTKPEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The reflected EN_CHANGE goes to the owner and is marked handled, so the parent does not
    // process it too.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        if (m_pOwner != nullptr)
            m_pOwner->OnFieldChange();
        return TRUE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, result);
}
