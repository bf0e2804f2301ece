/*
 * Implements a command bar's keyboard handling. HandleKeyDown sorts each key into navigation,
 * mnemonic or keyboard-tip handling and answers kKeyHandled or kKeyPassOn. ProcessSpecialKey turns
 * the logical keys (next, previous, up, down, execute, escape, first, last) into selection, popup
 * and tracking changes on the bar. The selection and the open popup are both held on the bar as
 * control indices, m_nSelected and m_nPopuped, with -1 for none. Keyboard tips are created here
 * for the bar's controls and for other visible bars, handed to the command-bar set, narrowed
 * character by character in OnKeyboardTipChar, and deleted once they no longer match.
 */
#include "CTKPCommandBarKeyboard.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBarKeys.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPPopupPlacement.h"
#include "CTKPShortcutManager.h"
#include "CFrameWnd.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

using Bar = CTKPCommandBar;

namespace {
const UINT kMsgTrackingKey = 0x285A;
const DWORD kFlagSkipFocus = 0x02;
} // namespace

int CTKPCommandBarKeyboard::HandleKeyDown(UINT key, LPARAM flags)
{
    CFrameWnd* frame = m_bar.m_hWnd ? m_bar.GetTopLevelFrame() : nullptr;
    // In customise or help mode the bar takes no keys; while suspended, it swallows them.
    if (m_bar.IsCustomizeMode() || (frame && frame->IsInHelpMode()))
        return Bar::kKeyPassOn;
    if (m_bar.m_nSuspend > 0)
        return Bar::kKeyHandled;
    // The site window sees each remaining key first, as a message record plus the bar pointer,
    // whatever the bar does with the key afterwards.
    MSG record = { m_bar.m_hWnd, WM_KEYDOWN, key, flags, 0, { 0, 0 } };
    if (CWnd* site = m_bar.GetSiteWindow())
        site->SendMessage(kMsgTrackingKey, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(&m_bar));
    // A focused selected control gets the key first; any answer other than handled or passed on
    // lets the bar's own handling continue.
    if (CTKPControl* selected = m_bar.GetControlAt(m_bar.m_nSelected)) {
        if (selected->IsFocused()) {
            const int answer = selected->OnHookKeyDown(key, flags);
            if (answer == Bar::kKeyHandled || answer == Bar::kKeyPassOn)
                return answer;
        }
    }
    if (!m_bar.m_hWnd)
        return Bar::kKeyHandled;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (key) {
    // Ctrl+Tab on a normal bar moves keyboard activation to another bar of the set, with Shift
    // reversing the direction; plain Tab steps the selection within this bar.
    case VK_TAB:
        if (control && m_bar.m_barType == Bar::kTypeNormal && m_bar.m_pCommandBars)
            m_bar.m_pCommandBars->ActivateBarByKeyboard(&m_bar, shift ? -1 : 1);
        else
            m_bar.ProcessSpecialKey(shift ? Bar::kKeyPrevious : Bar::kKeyNext);
        return Bar::kKeyHandled;
    case VK_RETURN:
        m_bar.ProcessSpecialKey(Bar::kKeyExecute);
        return Bar::kKeyHandled;
    case VK_ESCAPE:
        m_bar.ProcessSpecialKey(Bar::kKeyEscape);
        return Bar::kKeyHandled;
    case VK_SPACE:
        // Space on a menu bar closes any open popup and asks the site for its window menu through
        // a posted system command. On other bars, Space falls through to the later checks.
        if (m_bar.m_barType == Bar::kTypeMenuBar) {
            m_bar.SetPopuped(-1);
            if (CWnd* site = m_bar.GetSiteWindow())
                site->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
            return Bar::kKeyHandled;
        }
        break;
    default:
        break;
    }
    const HWND focus = ::GetFocus();
    // Keys aimed at a focused child window of the bar go on to that window unchanged.
    if (focus && ::IsChild(m_bar.m_hWnd, focus))
        return Bar::kKeyPassOn;
    // Arrow keys map to logical keys according to the bar's orientation and right-to-left layout;
    // -1 means the key is not an arrow.
    const int code = CTKPCommandBarKeys::ArrowToSpecialKey(key, m_bar.IsHorizontal(), m_bar.IsLayoutRTL());
    if (code != -1) {
        m_bar.ProcessSpecialKey(code);
        return Bar::kKeyHandled;
    }
    return HandleCharacterKey(key, control);
}

int CTKPCommandBarKeyboard::HandleCharacterKey(UINT key, bool controlHeld)
{
    // Keys that produce no character are swallowed without a beep.
    if (::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) == 0)
        return Bar::kKeyHandled;
    CTKPCommandBars* commandBars = m_bar.FindCommandBars();
    // While keyboard tips are shown, characters choose tips rather than mnemonics.
    if (commandBars && commandBars->GetKeyboardTipsLevel(&m_bar) > 0) {
        OnKeyboardTipChar(key);
        return Bar::kKeyHandled;
    }
    // A docked normal toolbar lets frame accelerators take the key before its own mnemonics.
    const bool dockedToolBar = m_bar.m_barType == Bar::kTypeNormal && m_bar.m_barPosition != Bar::kPositionPopup;
    if (dockedToolBar && m_bar.m_pCommandBars && m_bar.m_pCommandBars->OnFrameAccel(key))
        return Bar::kKeyHandled;
    if (controlHeld)
        return Bar::kKeyHandled;
    BOOL unique = FALSE;
    // No mnemonic match beeps, except for a lone Shift or Ctrl press. A match is selected, and a
    // unique one is also activated at once.
    const int index = FindAccelerator(key, unique);
    if (index == -1) {
        if (key != VK_SHIFT && key != VK_CONTROL)
            ::MessageBeep(0);
        return Bar::kKeyHandled;
    }
    m_bar.SetSelected(index, tkpSelectedKeyboard);
    if (unique) {
        if (CTKPControl* control = m_bar.GetControlAt(index))
            control->OnUnderlineActivate();
    }
    return Bar::kKeyHandled;
}

int CTKPCommandBarKeyboard::FindAccelerator(UINT key, BOOL& unique)
{
    const DWORD kReachableMask = 0x08;
    // captions stays indexed by control index. Controls that are unreachable, skip focus or are
    // disabled keep an empty caption, so the indices still line up.
    std::vector<CString> captions(m_bar.GetControlCount());
    for (int i = 0; i < m_bar.GetControlCount(); ++i) {
        CTKPControl* control = m_bar.GetControlAt(i);
        if (control->IsVisible(kReachableMask) && !(control->GetFlags() & kFlagSkipFocus) && control->GetEnabled())
            captions[i] = control->GetCaption();
    }
    if (captions.empty())
        return -1;
    std::vector<WCHAR> candidates;
    // Candidate characters come from the current keyboard layout first, then from each installed
    // layout (at most 16) without and with Shift. The first candidate that finds a match wins.
    candidates.push_back(CTKPCommandBarKeys::KeyCharIn(key, ::GetKeyboardLayout(0), false));
    HKL layouts[16];
    const int layoutCount = ::GetKeyboardLayoutList(16, layouts);
    for (int i = 0; i < layoutCount; ++i) {
        candidates.push_back(CTKPCommandBarKeys::KeyCharIn(key, layouts[i], false));
        candidates.push_back(CTKPCommandBarKeys::KeyCharIn(key, layouts[i], true));
    }
    for (WCHAR character : candidates) {
        if (!character)
            continue;
        // The search starts from the current selection, or from -1 when nothing is selected.
        const int start = m_bar.m_nSelected < 0 ? -1 : m_bar.m_nSelected;
        const CTKPCommandBarKeys::CMnemonicResult result = CTKPCommandBarKeys::FindMnemonic(captions, start, character);
        if (result.index != -1) {
            unique = result.unique;
            return result.index;
        }
    }
    return -1;
}

BOOL CTKPCommandBarKeyboard::MoveBetweenRows(int code)
{
    CTKPControl* selected = m_bar.GetControlAt(m_bar.m_nSelected);
    // With nothing selected, Down selects the first reachable control and Up the last.
    if (!selected) {
        const int index = m_bar.m_pControls->FindNextIndex(-1, code == Bar::kKeyDown ? 1 : -1, TRUE, FALSE, FALSE);
        if (index != -1)
            m_bar.SetSelected(index, tkpSelectedKeyboard);
        return TRUE;
    }
    // A selected, enabled control with a popup bar does not move between rows; Down executes it
    // through ProcessSpecialKey.
    if (selected->GetEnabled() && selected->GetCommandBar()) {
        if (code == Bar::kKeyDown)
            return m_bar.ProcessSpecialKey(Bar::kKeyExecute);
        // Up closes the control's own popup; the bar stays open.
        if (m_bar.m_nPopuped == m_bar.m_nSelected)
            m_bar.SetPopuped(-1);
        return TRUE;
    }
    // Otherwise the nearest row beyond the current one in the key's direction wins, and within it
    // the control whose left edge is closest. Example: current row top 0 and left 40, rows at 24
    // and 48; Down picks row 24 and there prefers left 30 (distance 10) over left 60 (distance
    // 20).
    const CRect row = selected->GetRowRect();
    const int left = selected->GetRect().left;
    int best = -1;
    int bestRow = code == Bar::kKeyDown ? INT_MAX : INT_MIN;
    int bestDistance = INT_MAX;
    for (int i = 0; i < m_bar.GetControlCount(); ++i) {
        CTKPControl* control = m_bar.GetControlAt(i);
        if (!control->IsVisible() || (control->GetFlags() & kFlagSkipFocus))
            continue;
        const int top = control->GetRowRect().top;
        const bool beyond = code == Bar::kKeyDown ? top > row.top : top < row.top;
        if (!beyond)
            continue;
        const bool nearerRow = code == Bar::kKeyDown ? top < bestRow : top > bestRow;
        const int distance = std::abs(control->GetRect().left - left);
        if (nearerRow || (top == bestRow && distance < bestDistance)) {
            best = i;
            bestRow = top;
            bestDistance = distance;
        }
    }
    if (best != -1)
        m_bar.SetSelected(best, tkpSelectedKeyboard);
    return TRUE;
}

BOOL CTKPCommandBarKeyboard::ProcessSpecialKey(int code)
{
    CTKPCommandBars* commandBars = m_bar.FindCommandBars();
    if ((code == Bar::kKeyNext || code == Bar::kKeyPrevious) && commandBars)
        commandBars->HideKeyboardTips();
    const bool popupToolBar = m_bar.m_barPosition == Bar::kPositionPopup && m_bar.m_barType == Bar::kTypeNormal;
    CTKPControl* selected = m_bar.GetControlAt(m_bar.m_nSelected);
    // While the selected control's popup is open on a popup toolbar, Next is left unhandled and
    // Previous acts as Up, closing that popup.
    if (popupToolBar && m_bar.m_nPopuped != -1 && m_bar.m_nPopuped == m_bar.m_nSelected) {
        if (code == Bar::kKeyNext)
            return FALSE;
        if (code == Bar::kKeyPrevious)
            code = Bar::kKeyUp;
    }
    // A popup that opens beside its control opens with the key that points away from the bar too.
    if (code == Bar::kKeyUp && m_bar.m_nPopuped == -1 && (popupToolBar || !m_bar.GetParentCommandBar()) && selected &&
        selected->GetEnabled() && selected->GetCommandBar() &&
        !(CTKPPopupBar::PlacementFlagsFor(selected, m_bar.IsLayoutRTL()) & CTKPPopupPlacement::kBelow))
        code = Bar::kKeyDown;
    // On popup toolbars and floating bars, Up and Down move between rows of controls instead of
    // opening or closing popups.
    if ((popupToolBar || m_bar.m_barPosition == Bar::kPositionFloating) && (code == Bar::kKeyUp || code == Bar::kKeyDown))
        return MoveBetweenRows(code);
    switch (code) {
    case Bar::kKeyNext:
    case Bar::kKeyPrevious: {
        const int step = code == Bar::kKeyNext ? 1 : -1;
        // Next and Previous search from the current selection; a -1 result leaves the selection as
        // it is.
        const int index = m_bar.m_pControls->FindNextIndex(m_bar.m_nSelected, step, TRUE, FALSE, FALSE);
        if (index != -1)
            m_bar.SetSelected(index, code == Bar::kKeyNext ? tkpSelectedKeyboard : tkpSelectedKeyboard + 1);
        return TRUE;
    }
    case Bar::kKeyUp:
        // Up is handled only when a popup is open: it closes the popup and returns the bar to
        // keyboard tracking.
        if (m_bar.m_nPopuped == -1)
            return FALSE;
        m_bar.SetPopuped(-1);
        m_bar.SetTrackingMode(Bar::kTrackingKeyboard, FALSE, TRUE);
        return TRUE;
    case Bar::kKeyDown:
        if (selected)
            m_bar.SetPopuped(m_bar.m_nSelected, TRUE);
        return TRUE;
    case Bar::kKeyEscape:
        return LeaveOneLevel(commandBars);
    case Bar::kKeyExecute:
        // Execute reselects the control by keyboard before clicking it.
        if (selected) {
            m_bar.SetSelected(m_bar.m_nSelected, tkpSelectedKeyboard);
            selected->OnClick(TRUE);
        }
        return TRUE;
    case Bar::kKeyFirst:
    case Bar::kKeyLast: {
        const int index = m_bar.m_pControls->FindNextIndex(-1, code == Bar::kKeyFirst ? 1 : -1, TRUE, FALSE, FALSE);
        if (index != -1)
            m_bar.SetSelected(index, tkpSelectedKeyboard);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CTKPCommandBarKeyboard::LeaveOneLevel(CTKPCommandBars* commandBars)
{
    const int kTipsLevelTwo = 2;
    // Tips at level 2 or deeper step back one level. level is 0 without a command-bar set, so
    // commandBars is non-null inside the branch.
    const int level = commandBars ? commandBars->GetKeyboardTipsLevel(&m_bar) : 0;
    if (level >= kTipsLevelTwo) {
        commandBars->ShowKeyboardTips(&m_bar, level - 1);
        return TRUE;
    }
    // Otherwise keyboard tracking moves to the parent bar, if any, and ends on this bar.
    CTKPCommandBar* parent = m_bar.GetParentCommandBar();
    if (parent)
        parent->SetTrackingMode(Bar::kTrackingKeyboard, FALSE, TRUE);
    m_bar.SetTrackingMode(Bar::kTrackingOff);
    return TRUE;
}

void CTKPCommandBarKeyboard::CreateKeyboardTips()
{
    const DWORD kGalleryType = 10;
    const int kAnchorDx = 12;
    const int kAnchorDy = 11;
    CTKPCommandBars* commandBars = m_bar.FindCommandBars();
    if (!commandBars)
        return;
    for (int i = 0; i < m_bar.GetControlCount(); ++i) {
        CTKPControl* control = m_bar.GetControlAt(i);
        const CString caption = control->GetCaption();
        // Tips go only to visible, captioned controls that do not skip focus and are not
        // gallery-type. Each tip is anchored 12 pixels right of the control's left edge and 11
        // above its bottom.
        if (!control->IsVisible() || caption.IsEmpty() || (control->GetFlags() & kFlagSkipFocus) ||
            control->GetType() == static_cast<int>(kGalleryType))
            continue;
        const CRect rect = control->GetRect();
        auto* tip = new CTKPCommandBarKeyboardTip(commandBars, control, caption,
                                                  CPoint(rect.left + kAnchorDx, rect.bottom - kAnchorDy), 0,
                                                  control->GetEnabled());
        // An action's own keyboard-tip text replaces the caption-based text.
        if (control->GetAction() && !control->GetAction()->GetKeyboardTip().IsEmpty())
            tip->m_strTip = control->GetAction()->GetKeyboardTip();
        commandBars->AddKeyboardTip(tip);
    }
    // Only a top-level bar adds tips for the other visible bars of the set, labelled with their
    // titles at their windows' top-left corners.
    if (m_bar.GetParentCommandBar())
        return;
    for (int i = 0; i < commandBars->GetCount(); ++i) {
        CTKPCommandBar* bar = commandBars->GetAt(i);
        if (bar == &m_bar || !bar->GetSafeHwnd() || !::IsWindowVisible(bar->GetSafeHwnd()))
            continue;
        CRect window;
        bar->GetWindowRect(&window);
        commandBars->AddKeyboardTip(
            new CTKPCommandBarKeyboardTip(commandBars, bar, bar->GetTitle(), window.TopLeft(), 0, TRUE));
    }
}

void CTKPCommandBarKeyboard::OnKeyboardTip(CTKPCommandBarKeyboardTip* tip)
{
    // A control tip activates the control as its underlined key would. A bar tip starts keyboard
    // tracking on that bar and shows its first-level tips.
    if (CTKPControl* control = dynamic_cast<CTKPControl*>(tip->m_pTarget)) {
        control->OnUnderlineActivate();
        return;
    }
    CTKPCommandBar* bar = dynamic_cast<CTKPCommandBar*>(tip->m_pTarget);
    CTKPCommandBars* commandBars = m_bar.FindCommandBars();
    if (bar && commandBars) {
        bar->SetTrackingMode(Bar::kTrackingKeyboard, TRUE, TRUE);
        commandBars->ShowKeyboardTips(bar, 1);
    }
}

void CTKPCommandBarKeyboard::OnKeyboardTipChar(UINT key)
{
    CTKPCommandBars* commandBars = m_bar.FindCommandBars();
    if (!commandBars)
        return;
    // tips is its own vector, so removing entries from the set in the loop below does not disturb
    // the loop.
    const std::vector<CTKPCommandBarKeyboardTip*> tips = commandBars->GetKeyboardTips();
    std::vector<CString> labels;
    for (CTKPCommandBarKeyboardTip* tip : tips)
        labels.push_back(tip->m_strTip);
    const int typed = commandBars->GetKeyboardTipsTyped();
    const CTKPCommandBarKeyboardTip::CTypedMatch match = CTKPCommandBarKeyboardTip::MatchTyped(
        labels, typed, [key](WCHAR c) { return MatchMnemonicKey(c, key) != FALSE; });
    // A character that no tip continues beeps, except for a lone Shift or Ctrl press.
    if (match.index == -1) {
        if (key != VK_SHIFT && key != VK_CONTROL)
            ::MessageBeep(0);
        return;
    }
    CTKPCommandBarKeyboardTip* tip = tips[match.index];
    // A complete match fires the tip when it is enabled and beeps on a disabled one.
    if (match.complete) {
        if (tip->m_bEnabled)
            m_bar.OnKeyboardTip(tip);
        else
            ::MessageBeep(0);
        return;
    }
    // The typed characters so far narrow the tips down to those that begin with them.
    const CString typedText = labels[match.index].Left(typed + 1);
    // Example: with tips FA, FB and H and nothing typed, if F matches at FA, typedText is F and
    // typed becomes 1. FB stays, while H is removed, its window destroyed and the tip deleted.
    commandBars->SetKeyboardTipsTyped(typed + 1);
    for (CTKPCommandBarKeyboardTip* other : tips) {
        if (other->m_strTip.Left(typed + 1).CompareNoCase(typedText) == 0)
            continue;
        commandBars->RemoveKeyboardTip(other);
        if (other->GetSafeHwnd())
            other->DestroyWindow();
        delete other;
    }
}
