/*
 * Implements a combo box that lives in a command bar: the constructor gives it its own list bar,
 * and the current selection is kept both in m_nOwnSel and in the drop-down, which wins whenever
 * one exists. In drop-down style the helper m_field owns a typing window; SetRect measures the
 * label and drop button, then places that window between them. Taking the focus or opening the
 * list records the selection in m_nSelAtFocus. Closing or losing focus without an execution
 * restores it and sends CBN_SELENDCANCEL, while OnExecute sends CBN_SELENDOK. Focus and an open
 * list each hold one thread mouse-manager lock, and OnMouseLeave refuses to clear the control
 * while any lock remains.
 */
#include "CTKPControlComboBox.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPImageManager.h"
#include <algorithm>
#include "CTKPCommandBar.h"
#include "CTKPControlComboBoxList.h"
#include "CTKPControls.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPaintManagerFont.h"
#include "CTKPPropExchange.h"

IMPLEMENT_SERIAL(CTKPControlComboBox, CTKPControlPopup, VERSIONABLE_SCHEMA | 0x15)

namespace {

// Insets of the field inside the control rectangle: PlaceWindow uses them for the typing window,
// and Draw widens them by one pixel to get the frame.
const int kFieldInsetLeft = 4;
const int kFieldInsetRight = 3;
const int kFieldInsetVertical = 3;
const int kLabelGap = 5;
// The m_nComboStyle value that asks IsCaptionVisible to show the caption as a label.
const int kComboStyleLabel = 1;
// Properties from this schema on are exchanged: hint, shell flags, auto-complete, icon id and row
// count.
const int kSchemaHint = 9;
// Property codes that OnActionChanging and OnActionChanged react to; other codes are ignored.
const int kActionEnabled = 0;
const int kActionVisibility = 2;
const int kActionHint = 4;
// When this bit is in the shell auto-complete flags, Tab returns kKeyPassOn instead of 0.
const int kShellUsesTab = 0x8;
const UINT kShowFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// Clamped at zero, so an unmatched decrement cannot make the count negative: a count of 0 with
// delta -1 stays 0.
void ChangeLockCount(int delta)
{
    CTKPMouseManager* mouse = GetThreadMouseManager();
    mouse->SetLockCount(std::max(0, mouse->GetLockCount() + delta));
}

}  // namespace

CTKPControlComboBox::CTKPControlComboBox()
{
    m_controlType = tkpControlComboBox;
    m_nWidth = kDefaultWidth;
    // Every combo box starts with its own list bar, which is told its owner before it is installed
    // as the popup bar.
    CTKPControlComboBoxList* list = new CTKPControlComboBoxList();
    list->SetOwnerCombo(this);
    SetCommandBar(list);
    // InternalRelease drops the reference taken by new once the list has been handed to
    // SetCommandBar.
    list->InternalRelease();
}

CTKPControlComboBox::~CTKPControlComboBox()
{
    // A focused control still holds one lock from SetFocused, and that lock is given back here.
    if (m_bFocused)
        ChangeLockCount(-1);
    if (CTKPControlComboBoxList* list = dynamic_cast<CTKPControlComboBoxList*>(m_pCommandBar)) {
        // The list is turned off and detached so it no longer calls back into a control that is
        // going away.
        list->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        list->SetOwnerCombo(nullptr);
    }
    m_field.DestroyObject();
}

// ---- list ----

CTKPControlComboBoxPopupBar* CTKPControlComboBox::GetDropDown() const
{
    // Returns null when the popup bar is missing or is not a combo popup bar; callers then fall
    // back to m_nOwnSel or to empty text.
    return m_pCommandBar != nullptr && m_pCommandBar->IsKindOf(RUNTIME_CLASS(CTKPControlComboBoxPopupBar))
               ? static_cast<CTKPControlComboBoxPopupBar*>(m_pCommandBar)
               : nullptr;
}

int CTKPControlComboBox::GetItemCount() const
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    return dropDown != nullptr ? dropDown->GetItemCount() : 0;
}

int CTKPControlComboBox::AddString(const CString& text)
{
    CTKPControlComboBoxList* list = dynamic_cast<CTKPControlComboBoxList*>(m_pCommandBar);
    // Returns -1 while there is no list bar or its list window has not been created yet; otherwise
    // LB_ADDSTRING's result, which is the new index or a negative error.
    if (list == nullptr || list->GetListWindow() == nullptr)
        return -1;
    return static_cast<int>(list->GetListBox().SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text))));
}

void CTKPControlComboBox::ResetContent()
{
    if (CTKPControlComboBoxList* list = dynamic_cast<CTKPControlComboBoxList*>(m_pCommandBar))
        list->GetListBox().SendMessage(LB_RESETCONTENT);
    // The entries and the own selection are cleared without any CBN_SELCHANGE.
    m_nOwnSel = -1;
}

int CTKPControlComboBox::GetCurSel() const
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    return dropDown != nullptr ? dropDown->GetCurSel() : m_nOwnSel;
}

void CTKPControlComboBox::SetCurSel(int index)
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    // Returns early only when both the own selection and the drop-down's already equal index. With
    // own 2, list 3 and index 2, the list is still updated and CBN_SELCHANGE sent.
    if (index == m_nOwnSel && (dropDown == nullptr || index == dropDown->GetCurSel()))
        return;
    m_nOwnSel = index;
    if (dropDown != nullptr)
        dropDown->SetCurSel(index);
    OnSelChanged();
}

void CTKPControlComboBox::OnSelChanged()
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    // m_bUpdating stops OnFieldChange from auto-completing or re-syncing the list while the
    // selection writes the text. In list style no text is written; the step is only a redraw and
    // the notice.
    m_bUpdating = TRUE;
    if (m_bDropDown && dropDown != nullptr)
        SetEditText(dropDown->GetItemText(dropDown->GetCurSel()));
    m_bUpdating = FALSE;
    RedrawParent(FALSE);
    NotifySite(CBN_SELCHANGE);
}

void CTKPControlComboBox::SyncListWithText()
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    // Only a control with a field and a drop-down has text to match against the list.
    if (dropDown == nullptr || !m_bDropDown)
        return;
    const CString text = GetEditText();
    const int exact = dropDown->FindStringExact(0, text);
    if (exact >= 0) {
        dropDown->SetCurSel(exact);
        return;
    }
    // An empty text makes no prefix search.
    const int prefix = text.IsEmpty() ? -1 : dropDown->FindString(0, text);
    if (prefix >= 0) {
        dropDown->SetTopIndex(prefix);
        dropDown->SetCurSel(prefix);
    }
    dropDown->SetCurSel(-1);
}

// ---- text ----

CString CTKPControlComboBox::GetEditText()
{
    // With a field, the text is the field's own. In list style it is the selected entry's text, or
    // empty without a drop-down.
    if (m_bDropDown)
        return m_field.GetText();
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    return dropDown != nullptr ? dropDown->GetItemText(GetCurSel()) : CString();
}

void CTKPControlComboBox::SetEditText(const CString& text)
{
    m_field.SetText(text);
    // Colours are re-applied after every text change.
    m_field.ApplyColors(this);
}

CString CTKPControlComboBox::GetEditHint() const
{
    return CTKPControlEditField::HintOrTooltip(m_strEditHint, this);
}

void CTKPControlComboBox::SetEditHint(const CString& hint)
{
    // The bar is redrawn because, in list style, Draw paints the hint itself when no entry is
    // selected.
    m_strEditHint = hint;
    m_field.SetHint(GetEditHint());
    m_field.ApplyColors(this);
    RedrawParent(FALSE);
}

void CTKPControlComboBox::SetDropDownListStyle(BOOL dropDown)
{
    m_bDropDown = dropDown;
    if (dropDown) {
        // Only the field object is made here; its window comes from the next SetRect on a bar
        // window.
        m_field.CreateObject(this);
        m_field.SetHint(GetEditHint());
    } else {
        m_field.DestroyObject();
    }
}

void CTKPControlComboBox::EnableShellAutoComplete(int flags)
{
    // The flags are stored even when zero, but ApplyShellAutoComplete runs only for non-zero
    // flags.
    m_field.m_nShellAutoCompleteFlags = flags;
    if (flags != 0)
        m_field.ApplyShellAutoComplete();
}

// ---- layout ----

BOOL CTKPControlComboBox::IsOnPopupBar() const
{
    return CTKPControlEditField::IsOnPopupBar(m_pParent);
}

void CTKPControlComboBox::MeasureParts()
{
    CTKPPaintManager* paintManager = GetPaintManager();
    // Both widths are recomputed from zero on each call; without a paint manager they stay zero.
    m_nLabelWidth = 0;
    m_nDropButtonWidth = 0;
    if (paintManager == nullptr)
        return;
    LOGFONTW iconFont = {};
    paintManager->GetIconFont().Font().GetLogFont(&iconFont);
    // The button width is derived from half the icon font height, at least 1: an lfHeight of -16
    // passes 8.
    m_nDropButtonWidth = CTKPPaintManager::ComboDropButtonWidth(std::max(1L, std::abs(iconFont.lfHeight) / 2));
    if (IsOnPopupBar())
        m_nLabelWidth = paintManager->GetPopupBarGripperWidth(m_pParent) + paintManager->m_popupTextIndent;
    if (!IsCaptionVisible() || GetCaption().IsEmpty())
        return;
    const int textWidth = CTKPControlEditField::MeasureLabelText(paintManager, m_pParent, GetCaption());
    // The caption's measured width plus a 5-pixel gap is added to the label width.
    m_nLabelWidth += textWidth + kLabelGap;
}

void CTKPControlComboBox::SetRect(CRect rect)
{
    HWND barWindow = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    // A field window left over from another bar window is destroyed before anything else.
    m_field.DestroyStaleWindow(barWindow, m_bRecreate);
    // Work is skipped only when the rectangle is unchanged and, with a field, its window exists,
    // so a lost window is rebuilt at the next layout even at the same size.
    if (rect == m_rcControl && (!m_bDropDown || m_field.HasWindow()))
        return;
    m_rcControl = rect;
    MeasureParts();
    // Widths are still measured for Draw when there is no field or no bar window to place it in.
    if (!m_bDropDown || barWindow == nullptr)
        return;
    // On failure the control stays without a window and is not placed.
    if (!m_field.EnsureWindowIn(m_pParent, GetEnabled()))
        return;
    m_field.PrepareWindow(this);
    PlaceWindow();
}

void CTKPControlComboBox::PlaceWindow()
{
    if (!m_field.HasWindow())
        return;
    // With rect 0..100 by 0..22, no label, no icon and a 12-pixel button: left 4, right 85, width
    // 81, height 16. Negative sizes clamp to 0.
    const int left = m_rcControl.left + m_nLabelWidth + kFieldInsetLeft + GetEditIconSpace();
    const int right = m_rcControl.right - m_nDropButtonWidth - kFieldInsetRight;
    ::SetWindowPos(m_field.GetWindow()->GetSafeHwnd(), nullptr, left, m_rcControl.top + kFieldInsetVertical,
                   std::max(0, right - left), std::max(0, m_rcControl.Height() - 2 * kFieldInsetVertical),
                   kShowFlags | (IsVisible() && m_pParent != nullptr ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CTKPControlComboBox::SetHideFlags(DWORD hideFlags)
{
    m_dwHideFlags = hideFlags;
    // The window's visibility follows the new flags at once, and the bar is then asked to lay out
    // again.
    if (m_field.HasWindow())
        m_field.GetWindow()->ShowWindow(IsVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
    MarkLayoutChanged();
}

void CTKPControlComboBox::SetParent(CTKPCommandBar* parent)
{
    // The field window belongs to the old bar's window, so a real parent change destroys it; the
    // next SetRect rebuilds it on the new bar.
    if (parent != m_pParent) {
        if (m_field.HasWindow())
            m_field.DestroyWindow();
        CTKPControlComboBoxList* list = dynamic_cast<CTKPControlComboBoxList*>(m_pCommandBar);
        CWnd* site = parent != nullptr ? parent->GetSiteWindow() : nullptr;
        // The list window's owner is moved to the new bar's site window. The base call comes last,
        // because these steps still read the old m_pParent.
        if (list != nullptr && list->GetListWindow() != nullptr && site != nullptr)
            ::SetWindowLongPtrW(list->GetListWindow(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(site->GetSafeHwnd()));
    }
    CTKPControlPopup::SetParent(parent);
}

void CTKPControlComboBox::OnCalcDynamicSize(DWORD layoutFlags)
{
    // A vertically docked bar hides the combo box through kHideVertical; any other layout clears
    // that bit.
    if (layoutFlags & tkpLayoutVertDock)
        m_dwHideFlags |= kHideVertical;
    else
        m_dwHideFlags &= ~kHideVertical;
}

// ---- state ----

BOOL CTKPControlComboBox::IsCaptionVisible() const
{
    return CTKPControlEditField::IsLabelShown(this, m_nComboStyle == kComboStyleLabel);
}

BOOL CTKPControlComboBox::IsEqual(CTKPControl* other) const
{
    // Equal only if the base comparison holds and the other control is also a combo box.
    return CTKPControlPopup::IsEqual(other) && other->IsKindOf(RUNTIME_CLASS(CTKPControlComboBox));
}

void CTKPControlComboBox::SetEnabled(BOOL enabled)
{
    m_nEnabled = enabled;
    // The window's enable state follows GetEnabled rather than the raw value just stored.
    if (m_field.HasWindow())
        m_field.GetWindow()->EnableWindow(GetEnabled());
    m_field.ApplyColors(this);
    RedrawParent(FALSE);
}

void CTKPControlComboBox::SetSelected(int selected)
{
    CTKPControlPopup::SetSelected(selected);
    // Losing the bar's selection (0) also drops the focus, which then restores or keeps the
    // selection as SetFocused decides.
    if (selected == 0 && m_bFocused)
        SetFocused(FALSE);
    m_field.ApplyColors(this);
}

void CTKPControlComboBox::SetFocused(BOOL focused)
{
    // Calls with the current state do nothing, so each gain pairs with one loss and the lock count
    // stays balanced.
    if (focused == m_bFocused)
        return;
    m_bFocused = focused;
    if (focused) {
        // The selection at focus is what a cancel restores; m_bExecuted is cleared so a later loss
        // without execution counts as a cancel.
        m_nSelAtFocus = GetCurSel();
        m_bExecuted = FALSE;
        if (m_field.HasWindow() && ::GetFocus() != m_field.GetWindow()->GetSafeHwnd())
            m_field.GetWindow()->SetFocus();
        if (m_pParent != nullptr) {
            // An idle bar is put into keyboard tracking so this control can hold the bar's
            // keyboard selection.
            if (m_pParent->GetTrackingMode() == CTKPCommandBar::kTrackingOff)
                m_pParent->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
            m_pParent->SetSelected(m_nIndex, tkpSelectedKeyboard);
        }
        ChangeLockCount(1);
        NotifySite(CBN_SETFOCUS);
    } else {
        // The selection is restored only in list style, with no execution and no open list; with a
        // field the current choice stays.
        if (!m_bExecuted && !m_bPopup && !m_bDropDown) {
            SetCurSel(m_nSelAtFocus);
            NotifySite(CBN_SELENDCANCEL);
        }
        // Keyboard focus is moved out of the field to the bar's site window, but only when the
        // field still has it.
        if (m_field.HasWindow() && ::GetFocus() == m_field.GetWindow()->GetSafeHwnd() && m_pParent != nullptr) {
            if (CWnd* site = m_pParent->GetSiteWindow())
                site->SetFocus();
        }
        ChangeLockCount(-1);
        NotifySite(CBN_KILLFOCUS);
    }
    RedrawParent(FALSE);
}

void CTKPControlComboBox::RestoreAtFocus()
{
    // Resets the own selection, the list and, with a field, the text to their state at focus.
    // m_bUpdating prevents a re-sync, and no CBN_SELCHANGE is sent.
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    m_nOwnSel = m_nSelAtFocus;
    if (dropDown != nullptr)
        dropDown->SetCurSel(m_nSelAtFocus);
    if (m_bDropDown) {
        m_bUpdating = TRUE;
        SetEditText(m_field.GetTextAtFocus());
        m_bUpdating = FALSE;
    }
    RedrawParent(FALSE);
}

void CTKPControlComboBox::OnActionChanging(int property)
{
    if (property == kActionHint)
        m_field.RemoveShownHint();
}

void CTKPControlComboBox::OnActionChanged(int property)
{
    if (property == kActionEnabled) {
        SetEnabled(m_nEnabled);
    } else if (property == kActionVisibility) {
        if (m_field.HasWindow()) {
            // The window is shown only if the bar's own window is visible too, so a hidden bar
            // does not reveal it.
            const BOOL show = IsVisible() && m_pParent != nullptr && ::IsWindowVisible(m_pParent->GetSafeHwnd());
            m_field.GetWindow()->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
    } else if (property == kActionHint) {
        SetEditHint(m_strEditHint);
    }
}

// ---- drawing ----

CTKPImageManagerIcon* CTKPControlComboBox::GetEditIcon() const
{
    const int kIconWidth = 16;
    // Ids of 0 or below mean no icon; otherwise the 16-pixel icon of that set is used, if the
    // image manager has one.
    CTKPImageManager* images = m_nEditIconId > 0 ? GetImageManager() : nullptr;
    CTKPImageManagerIconSet* set = images != nullptr ? images->GetIconSet(static_cast<UINT>(m_nEditIconId)) : nullptr;
    return set != nullptr ? set->GetIcon(kIconWidth) : nullptr;
}

int CTKPControlComboBox::GetEditIconSpace() const
{
    const int kIconGap = 2;
    CTKPImageManagerIcon* icon = GetEditIcon();
    // The icon width plus 2 pixels, for example 18 for a 16-wide icon; PlaceWindow and Draw shift
    // the text by this much.
    return icon != nullptr ? icon->GetWidth() + kIconGap : 0;
}

// The edit icon sits at the field's left, centred vertically; the text starts after it.
void CTKPControlComboBox::DrawEditIcon(CDC* dc, const CRect& field)
{
    CTKPImageManagerIcon* icon = GetEditIcon();
    if (icon == nullptr)
        return;
    // Centred vertically: an 18-pixel field and a 16-pixel icon put the icon one pixel below the
    // field's top.
    const CPoint at(field.left + 1, field.top + (field.Height() - icon->GetHeight()) / 2);
    icon->Draw(dc, at, GetEnabled() ? icon->GetNormalImage() : icon->GetDisabledImage());
}

void CTKPControlComboBox::Draw(CDC* dc)
{
    CTKPControlPopup::Draw(dc);
    // The inset area is widened by one pixel on each side to form the frame, for example left 3
    // and top 2 for a control at 0,0 without a label.
    CRect field(m_rcControl.left + m_nLabelWidth + kFieldInsetLeft - 1, m_rcControl.top + kFieldInsetVertical - 1,
                m_rcControl.right - kFieldInsetRight + 1, m_rcControl.bottom - kFieldInsetVertical + 1);
    if (IsOnPopupBar()) {
        // Popup rows draw as menu entries: the field and its button are drawn here.
        dc->FillSolidRect(field, ::GetSysColor(COLOR_WINDOW));
        dc->Draw3dRect(field, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
        // The drop button is shown pushed while the list is open and inactive when disabled.
        CRect button(field.right - m_nDropButtonWidth - 1, field.top + 1, field.right - 1, field.bottom - 1);
        ::DrawFrameControl(dc->GetSafeHdc(), &button, DFC_SCROLL,
                           DFCS_SCROLLCOMBOBOX | (m_bPopup ? DFCS_PUSHED : 0) | (GetEnabled() ? 0 : DFCS_INACTIVE));
    }
    DrawEditIcon(dc, field);
    // With a field, its window draws the text, so painting stops after the icon.
    if (m_bDropDown)
        return;
    // The text runs from after the icon space to just before the drop button.
    CRect text(field.left + 1 + GetEditIconSpace(), field.top + 1, field.right - m_nDropButtonWidth - 2, field.bottom - 1);
    const BOOL focused = GetEnabled() && m_bFocused;
    if (focused)
        dc->FillSolidRect(CRect(text.left - 1, text.top + 1, text.right - 1, text.bottom - 1), ::GetSysColor(COLOR_HIGHLIGHT));
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    CString shown = dropDown != nullptr ? dropDown->GetItemText(GetCurSel()) : CString();
    COLORREF colour = !GetEnabled() ? ::GetSysColor(COLOR_GRAYTEXT)
                                    : ::GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // An enabled, unfocused control with no selected entry shows the hint in grey instead.
    if (shown.IsEmpty() && !focused && GetEnabled()) {
        shown = GetEditHint();
        colour = ::GetSysColor(COLOR_GRAYTEXT);
    }
    CTKPPaintManager* paintManager = GetPaintManager();
    CFont* font = paintManager != nullptr ? paintManager->GetControlFont(m_pParent, FALSE) : nullptr;
    // The font is selected only when the paint manager gives one, and the previous font is put
    // back afterwards.
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(colour);
    dc->DrawText(shown, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old != nullptr)
        dc->SelectObject(old);
}

// ---- keys, clicks and the list ----

int CTKPControlComboBox::OnHookKeyDown(UINT key, LPARAM)
{
    // Recorded for every key, so AutoComplete does not refill text right after Delete or
    // Backspace.
    m_bDeleting = key == VK_DELETE || key == VK_BACK;
    CTKPEdit* field = m_field.HasWindow() ? m_field.GetWindow() : nullptr;
    // During IME composition every key is passed on to the field.
    if (field != nullptr && field->IsComposing())
        return CTKPCommandBar::kKeyPassOn;
    const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    switch (key) {
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
        // Escape closes an open list and puts back the focus-time selection and text before
        // dropping the focus; on popup bars the key is consumed.
        if (m_bPopup && m_pCommandBar != nullptr)
            m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        RestoreAtFocus();
        m_bExecuted = TRUE;   // nothing more to cancel: the selection is back
        SetFocused(FALSE);
        return IsOnPopupBar() ? CTKPCommandBar::kKeyHandled : 0;
    case VK_TAB:
        return (m_field.m_nShellAutoCompleteFlags & kShellUsesTab) ? CTKPCommandBar::kKeyPassOn : 0;
    default:
        break;
    }
    // Alt+Up, Alt+Down or a plain F4 toggle the list: an open list is closed, otherwise the bar is
    // asked to pop this control up.
    if ((alt && (key == VK_UP || key == VK_DOWN)) || (key == VK_F4 && !alt)) {
        if (m_bPopup && m_pCommandBar != nullptr)
            m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        else if (m_pParent != nullptr)
            m_pParent->SetPopuped(m_nIndex);
        return CTKPCommandBar::kKeyHandled;
    }
    const bool listKey = key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
    // Page and arrow keys without Alt go first to the field's suggestion list, when it takes them.
    if (listKey && !alt && m_field.SendKeyToSuggestions(key))
        return CTKPCommandBar::kKeyHandled;
    // Without a field every key goes to the list; with a field only page and arrow keys without
    // Alt do.
    if (dropDown != nullptr && ((field != nullptr && listKey && !alt) || field == nullptr)) {
        dropDown->ProcessListKey(key);
        return CTKPCommandBar::kKeyHandled;
    }
    // Any other key is offered to the field as an editing key; if the field refuses it, the key is
    // passed on.
    if (field != nullptr && field->TakeEditingKey(key))
        return CTKPCommandBar::kKeyHandled;
    return CTKPCommandBar::kKeyPassOn;
}

BOOL CTKPControlComboBox::OnHookMouseWheel(UINT, short delta, CPoint)
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    // The wheel moves the selection only while the control is focused and its list is closed: a
    // positive delta moves one entry up, any other delta one entry down.
    if (!m_bFocused || m_bPopup || dropDown == nullptr)
        return FALSE;
    dropDown->ProcessListKey(delta > 0 ? VK_UP : VK_DOWN);
    return TRUE;
}

void CTKPControlComboBox::OnClick(BOOL keyboard, CPoint point)
{
    if (m_field.HasWindow() && m_field.GetWindow()->IsComposing())
        return;
    // In customize mode the control is clicked like any other control, with no focus and no list.
    if (m_pParent != nullptr && m_pParent->IsCustomizeMode()) {
        CTKPControl::OnClick(keyboard, point);
        return;
    }
    if (keyboard) {
        if (!GetEnabled())
            return;
        // From the keyboard, an enabled control first takes the focus and executes on the next
        // activation.
        if (m_bFocused)
            OnExecute();
        else
            SetFocused(TRUE);
        return;
    }
    // A mouse click on the open list of a focused control just closes that list.
    if (m_bPopup && m_bFocused) {
        if (m_pCommandBar != nullptr)
            m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        return;
    }
    CTKPControlPopup::OnClick(keyboard, point);
}

BOOL CTKPControlComboBox::OnSetPopup(BOOL open)
{
    if (open) {
        // Opening records the selection and clears m_bExecuted, as taking the focus does, so a
        // close without a choice can restore the selection.
        m_bExecuted = FALSE;
        m_nSelAtFocus = GetCurSel();
        if (m_field.HasWindow() && ::GetFocus() != m_field.GetWindow()->GetSafeHwnd())
            m_field.GetWindow()->SetFocus();
        return CTKPControlPopup::OnSetPopup(TRUE);
    }
    // Read before m_bPopup is cleared, so the cancel notice is sent only when a list was actually
    // open.
    const BOOL wasOpen = m_bPopup;
    if (m_pCommandBar != nullptr)
        m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    m_bPopup = FALSE;
    // The recorded selection is put back only when nothing executed and neither the focus nor a
    // field keeps the current one.
    if (!m_bExecuted && !m_bFocused && !m_bDropDown)
        SetCurSel(m_nSelAtFocus);
    if (wasOpen && !m_bExecuted)
        NotifySite(CBN_SELENDCANCEL);
    RedrawParent(FALSE);
    return TRUE;
}

void CTKPControlComboBox::OnDropDownOpened()
{
    m_bPopup = TRUE;
    NotifySite(CBN_DROPDOWN);
    // Each open takes a lock that OnDropDownClosed gives back; the list then selects the entry
    // that matches the field's text.
    ChangeLockCount(1);
    SyncListWithText();
}

void CTKPControlComboBox::OnDropDownClosed()
{
    m_bPopup = FALSE;
    NotifySite(CBN_CLOSEUP);
    ChangeLockCount(-1);
    RedrawParent(FALSE);
}

void CTKPControlComboBox::PickFromList(int index)
{
    // Only m_nOwnSel is written here; GetCurSel, used by OnExecute, still reads the drop-down's
    // selection when one exists.
    m_nOwnSel = index;
    OnSelChanged();
    OnExecute();
}

void CTKPControlComboBox::OnExecute()
{
    const int selection = GetCurSel();
    // CBN_SELENDOK is sent only for a valid selection chosen from an open list, or in list style
    // while focused.
    if (selection >= 0 && (m_bPopup || (!m_bDropDown && m_bFocused)))
        NotifySite(CBN_SELENDOK);
    m_bExecuted = TRUE;
    // The executed selection becomes the focus-time one, so a later close or focus loss does not
    // undo it.
    m_nSelAtFocus = selection;
    if (m_bPopup && m_pCommandBar != nullptr)
        m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    CTKPControlPopup::OnExecute();
}

// ---- the field's events ----

BOOL CTKPControlComboBox::OnMouseLeave()
{
    // Any lock, from the focus or an open list, keeps the control: with a count of 1 it returns
    // FALSE without calling the base.
    return GetThreadMouseManager()->GetLockCount() > 0 ? FALSE : CTKPControlPopup::OnMouseLeave();
}

void CTKPControlComboBox::OnFieldSetFocus()
{
    // In customize mode the field's focus is not turned into control focus.
    if (m_pParent != nullptr && m_pParent->IsCustomizeMode())
        return;
    m_field.RememberTextAtFocus();
    // Setting m_bDeleting stops the first change after focus from auto-completing; the text kept
    // just above is what Escape restores.
    m_bDeleting = TRUE;
    SyncListWithText();
    m_field.OfferSiteForFocusReturn(m_pParent);
    m_field.ApplyColors(this);
    // The control takes the focus before the whole text is selected.
    SetFocused(TRUE);
    m_field.SelectAllAtFocus();
}

void CTKPControlComboBox::OnFieldKillFocus()
{
    m_field.EndFocus(this);
    // When the field loses focus, an open list is closed.
    if (m_bPopup && m_pCommandBar != nullptr)
        m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
}

void CTKPControlComboBox::AutoComplete()
{
    CTKPControlComboBoxPopupBar* dropDown = GetDropDown();
    // Auto-completion is skipped during programmatic updates, when it is disabled, right after a
    // deletion, and without a list.
    if (m_bUpdating || !m_bAutoComplete || m_bDeleting || dropDown == nullptr)
        return;
    CTKPEdit* field = m_field.GetWindow();
    const CString typed = m_field.GetText();
    int start = 0;
    int end = 0;
    field->GetSel(start, end);
    // Text is completed only when the text is non-empty and the caret sits at its end with no
    // selection. Typed "ab" with the caret at 2 and an entry "abcd" becomes "abcd" with characters
    // 2 to 4 selected, so the next key replaces the completed part.
    if (!typed.IsEmpty() && start == end && end == typed.GetLength()) {
        const int found = dropDown->FindString(0, typed);
        if (found >= 0) {
            const CString item = dropDown->GetItemText(found);
            // The change the completion itself causes must not complete again.
            m_bDeleting = TRUE;
            field->SetWindowText(item);
            m_field.MarkDirty();
            field->SetSel(item.GetLength(), typed.GetLength(), TRUE);
            field->SendMessage(EM_SCROLLCARET);
        }
    }
    m_bDeleting = TRUE;
}

void CTKPControlComboBox::OnFieldChange()
{
    m_field.MarkDirty();
    CTKPEdit* field = m_field.GetWindow();
    // Auto-complete, list sync and CBN_EDITCHANGE happen only for changes made while the field has
    // keyboard focus; all changes mark the field dirty and refresh it.
    if (field != nullptr && ::GetFocus() == field->GetSafeHwnd()) {
        AutoComplete();
        if (!m_bUpdating)
            SyncListWithText();
        NotifySite(CBN_EDITCHANGE);
    }
    m_field.RefreshAfterChange(this);
}

void CTKPControlComboBox::OnFieldSuggestionsShown()
{
    // When the shell's suggestion list appears, the control's own list is closed.
    if (m_bPopup && m_pCommandBar != nullptr)
        m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
}

void CTKPControlComboBox::OnFieldDestroy()
{
    // The field's content is read into its cache while the window still exists.
    m_field.ReadIntoCache();
}

void CTKPControlComboBox::OnFieldMouseMove(CPoint point)
{
    m_field.ForwardMouseMove(m_pParent, point);
}

// ---- saved state and copies ----

void CTKPControlComboBox::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPControlPopup::ExchangeProperties(px);
    // The style is exchanged through a local copy and applied at the end, because
    // SetDropDownListStyle creates or destroys the field.
    BOOL dropDown = m_bDropDown;
    ExchangePropBool(px, L"DropDown", dropDown, TRUE);
    ExchangePropInt(px, L"Width", m_nWidth, 0);
    if (px->IsLoading())
        RequireSavedLength(m_nWidth);
    ExchangePropInt(px, L"ComboStyle", m_nComboStyle, 0);
    if (px->GetSchema() >= kSchemaHint) {
        ExchangePropString(px, L"EditHint", m_strEditHint, L"");
        ExchangePropInt(px, L"ShellAutoCompleteFlags", m_field.m_nShellAutoCompleteFlags, 0);
        ExchangePropBool(px, L"AutoComplete", m_bAutoComplete, FALSE);
        ExchangePropInt(px, L"EditIconId", m_nEditIconId, 0);
        ExchangePropInt(px, L"DropDownItemCount", m_nDropDownItemCount, kDefaultDropDownItemCount);
        // A stored row count below one would give the list no height.
        m_nDropDownItemCount = std::max(1, m_nDropDownItemCount);
    }
    m_field.ExchangeEditStyle(px);
    if (px->IsLoading()) {
        // The edit style and shell flags just read are kept across SetDropDownListStyle and
        // written back; auto-complete is then applied with them.
        const DWORD editStyle = m_field.m_dwEditStyle;
        const int shellFlags = m_field.m_nShellAutoCompleteFlags;
        SetDropDownListStyle(dropDown);
        m_field.m_dwEditStyle = editStyle;
        m_field.m_nShellAutoCompleteFlags = shellFlags;
        m_field.ApplyShellAutoComplete();
        // The loaded list is pointed at this control again.
        if (CTKPControlComboBoxList* list = dynamic_cast<CTKPControlComboBoxList*>(m_pCommandBar))
            list->SetOwnerCombo(this);
    }
}

void CTKPControlComboBox::Copy(CTKPControl* source, BOOL recursive)
{
    // Combo settings are copied only from another combo box, never from this one. The style is set
    // before the edit style so the field exists, and text is copied only when there is a field.
    if (source != nullptr && source != this && source->IsKindOf(RUNTIME_CLASS(CTKPControlComboBox))) {
        CTKPControlComboBox* combo = static_cast<CTKPControlComboBox*>(source);
        m_nComboStyle = combo->m_nComboStyle;
        m_strEditHint = combo->m_strEditHint;
        SetDropDownListStyle(combo->m_bDropDown);
        m_field.m_dwEditStyle = combo->m_field.m_dwEditStyle;
        if (m_bDropDown)
            SetEditText(combo->GetEditText());
        m_bAutoComplete = combo->m_bAutoComplete;
        m_field.m_nShellAutoCompleteFlags = combo->m_field.m_nShellAutoCompleteFlags;
        m_nEditIconId = combo->m_nEditIconId;
        m_nDropDownItemCount = combo->m_nDropDownItemCount;
    }
    // Every combo box owns its list (the entries, the selection): the drop-down is always cloned.
    (void)recursive;
    CTKPControlPopup::Copy(source, TRUE);
    // The width is taken from the source after the base copy, and the cloned list is re-owned by
    // this control.
    if (source != nullptr)
        m_nWidth = source->GetWidth();
    if (CTKPControlComboBoxList* list = dynamic_cast<CTKPControlComboBoxList*>(m_pCommandBar))
        list->SetOwnerCombo(this);
}
