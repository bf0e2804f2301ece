/*
 * Runs a popup bar modally as a context menu. TrackContextPopup builds a popup bar from a menu and
 * passes it to TrackPopupBar. TrackPopupBar applies site, owner, right-to-left alignment, the
 * tracking flags and the answer slot, and prepares the thread's mouse manager. It then opens the
 * popup and waits in the command bars' tracking loop, or in its own message loop when there are no
 * command bars. Once set, the answer slot and the tracked-bar lock are undone on every exit. The
 * HMENU overload wraps the handle only for the call and detaches it afterwards.
 */
#include "ContextPopupTracking.h"
#include "CWinThread.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPopupPlacement.h"

namespace {
static_assert(kTrackRecursive == TPM_RECURSE && kTrackRightButton == TPM_RIGHTBUTTON &&
                  kTrackRightAlign == TPM_RIGHTALIGN && kTrackNoNotify == TPM_NONOTIFY &&
                  kTrackReturnCmd == TPM_RETURNCMD,
              "the tracking flags keep the values of TrackPopupMenu's");

// The popup's own loop: it runs until the popup leaves tracking. The popup is never activated
// and takes no capture: the keyboard manager's hook brings it the keys, the mouse manager's hook
// closes it on a click outside.
void RunPopupLoop(CTKPPopupBar* popup)
{
    CTKPModalLoopGuard guard(nullptr, popup->GetSafeHwnd());
    MSG msg;
    while (popup->GetTrackingMode() != CTKPCommandBar::kTrackingOff && guard.Pump(msg)) {
        // If tracking ended while Pump waited, the message is posted back to its window, so the
        // outer loop gets it instead of losing it.
        if (popup->GetTrackingMode() == CTKPCommandBar::kTrackingOff) {
            ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message == WM_KICKIDLE)
            continue;
        if (AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool KeyboardContextMenu()
{
    const MSG* current = CWnd::GetCurrentMessage();
    // An lParam of -1 marks a context menu opened from the keyboard, which is when keyboard cues
    // are switched on.
    return current && current->message == WM_CONTEXTMENU && current->lParam == -1;
}
} // namespace

BOOL IsRightToLeftOwner(HWND window)
{
    const DWORD kRightToLeftStyles = WS_EX_LAYOUTRTL | WS_EX_RIGHT;
    return window && (::GetWindowLongW(window, GWL_EXSTYLE) & kRightToLeftStyles) != 0;
}

UINT TrackPopupBar(CTKPPopupBar* popup, UINT flags, int x, int y, CWnd* site, LPCRECT exclude, CWnd* owner)
{
    if (!popup)
        return 0;
    CTKPCommandBars* commandBars = popup->GetCommandBars();
    if (commandBars && KeyboardContextMenu())
        commandBars->ShowKeyboardCues(TRUE);
    CWnd* siteWindow = site ? site : popup->GetSiteWindow();
    popup->SetSiteOverride(siteWindow ? siteWindow->GetSafeHwnd() : nullptr);
    popup->SetOwner(owner);
    // The owner decides right-to-left alignment; without an owner the site window does.
    const HWND ownerWindow = owner ? owner->GetSafeHwnd() : siteWindow ? siteWindow->GetSafeHwnd() : nullptr;
    if (IsRightToLeftOwner(ownerWindow))
        flags |= kTrackRightAlign;
    UINT answer = 0;
    // The popup holds the address of the local answer, so the slot is cleared before both returns
    // below.
    if (flags & kTrackReturnCmd)
        popup->SetReturnCmdSlot(&answer);
    else
        answer = 1;
    popup->SetTrackingOptions((flags & kTrackRightButton) != 0, (flags & kTrackNoNotify) != 0,
                              (flags & kTrackRecursive) != 0);
    popup->SetPlacementFlags((flags & kTrackRightAlign) ? (CTKPPopupPlacement::kFarSide | CTKPPopupPlacement::kBelow)
                                                        : CTKPPopupPlacement::kBelow);
    CTKPMouseManager* mouse = GetThreadMouseManager();
    // A recursive track closes only the bars not held and locks the rest so the outer popup stays.
    // A normal track closes every tracked bar and drops the capture.
    if (flags & kTrackRecursive) {
        mouse->CloseUnheldTrackedBars();
        mouse->LockTrackedBars(TRUE);
    } else {
        mouse->CloseTrackedBars();
        ::ReleaseCapture();
    }
    // A popup that cannot open undoes the lock and the slot and answers 0.
    if (!popup->Popup(x, y, exclude)) {
        if (flags & kTrackRecursive)
            mouse->LockTrackedBars(FALSE);
        popup->SetReturnCmdSlot(nullptr);
        return 0;
    }
    if (commandBars)
        commandBars->RunTrackingLoop(popup);
    else
        RunPopupLoop(popup);
    if (flags & kTrackRecursive)
        mouse->LockTrackedBars(FALSE);
    popup->SetReturnCmdSlot(nullptr);
    return answer;
}

UINT TrackContextPopup(HMENU menu, UINT flags, POINT screen, HWND owner)
{
    CMenu wrapper;
    wrapper.Attach(menu);
    CWnd* window = CWnd::FromHandle(owner);
    const UINT answer = TrackContextPopup(&wrapper, flags, screen.x, screen.y, window, nullptr, window, nullptr);
    wrapper.Detach();
    return answer;
}

UINT TrackContextPopup(CMenu* menu, UINT flags, int x, int y, CWnd* site, LPCRECT exclude, CWnd* owner,
                       CTKPCommandBars* commandBars)
{
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(commandBars);
    popup->SetSiteOverride(site ? site->GetSafeHwnd() : nullptr);
    popup->SetOwner(owner);
    // A menu that cannot be loaded releases the new popup and answers 0 without tracking.
    if (!popup->LoadMenu(menu, TRUE)) {
        popup->InternalRelease();
        return 0;
    }
    if (commandBars && KeyboardContextMenu())
        commandBars->ShowKeyboardCues(TRUE);
    const UINT answer = TrackPopupBar(popup, flags, x, y, site, exclude, owner);
    popup->InternalRelease();
    return answer;
}
