/*
 * Implements the control that owns a popup bar. It holds a counted reference to that bar, and its
 * input handlers mostly hand opening and closing to the parent bar's SetPopuped. OnSetPopup does
 * the actual work of showing or hiding the bar, its shadow and the pressed look. Split buttons
 * divide input between a command part and an arrow part: on a toolbar the command runs through a
 * press tracked over the paint manager's command rect, and inside a menu it runs on button-up.
 * Copy, IsEqual and ExchangeProperties carry the popup bar along by clone, by shared reference or
 * by id.
 */
#include "CTKPControlPopup.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchange.h"
#include "CTKPShadowsManager.h"

IMPLEMENT_SERIAL(CTKPControlPopup, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

CTKPControlPopup::CTKPControlPopup()
{
    m_controlType = kTypePopup;
}

CTKPControlPopup::~CTKPControlPopup()
{
    // Drops the reference taken in SetCommandBar.
    if (m_pCommandBar)
        m_pCommandBar->InternalRelease();
}

CTKPControlPopup* PASCAL CTKPControlPopup::CreateControlPopup(int type)
{
    CTKPControlPopup* control = new CTKPControlPopup();
    control->m_controlType = type;
    return control;
}

void CTKPControlPopup::SetCommandBar(CTKPCommandBar* bar)
{
    // Setting the same bar again returns early, so its reference is neither added nor released.
    if (bar == m_pCommandBar)
        return;
    // The new bar is referenced before the old one is released, and null simply clears the link.
    if (bar)
        bar->InternalAddRef();
    if (m_pCommandBar)
        m_pCommandBar->InternalRelease();
    m_pCommandBar = bar;
}

int CTKPControlPopup::SplitPartAt(int xOffset, int width, int arrowWidth)
{
    // With width 40 and arrowWidth 12, offsets 0 to 27 fall on the button part and offsets 28 and
    // above fall on the arrow part.
    return xOffset < width - arrowWidth ? kPartButton : kPartArrow;
}

bool CTKPControlPopup::IsParentPopupType() const
{
    CTKPCommandBar* bar = GetParent();
    return bar && bar->GetType() == CTKPCommandBar::kTypePopup;
}

BOOL CTKPControlPopup::OnSetPopup(BOOL open)
{
    CTKPCommandBar* bar = GetParent();
    // Opening is refused when there is no popup bar or the parent has no window. It is also
    // refused for a toolbar split button pressed on its command part, so that pressing the command
    // part does not drop the menu.
    if (!m_pCommandBar || (m_controlType == kTypeSplitButtonPopup && m_nPressedPart == kPartButton && open &&
                           !IsParentPopupType() && GetPressed()) ||
        !bar || !bar->GetSafeHwnd())
        return FALSE;
    if (!open) {
        // Closing clears the flag, removes the shadow, stops the popup bar's tracking and repaints
        // the parent to drop the pressed look.
        m_bPopup = FALSE;
        GetShadowsManager()->RemoveShadow(this);
        m_pCommandBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        RedrawParent(FALSE);
        return TRUE;
    }
    m_bPopup = TRUE;
    // The flag is set and the pending paints are flushed before the popup appears, so the control
    // is already drawn pressed beneath it.
    RedrawParent(FALSE);
    if (CWnd* site = bar->GetSiteWindow())
        site->UpdateWindow();
    bar->UpdateWindow();
    // A bar already tracking is left as it is; only an idle bar is popped up. If that popup fails,
    // the pressed state is rolled back.
    if (!m_pCommandBar->GetTrackingMode()) {
        if (!m_pCommandBar->Popup(this, bar->GetKeyboardSelectionValue() != 0)) {
            m_bPopup = FALSE;
            RedrawParent(FALSE);
            return FALSE;
        }
    }
    CTKPPopupBar* popup = dynamic_cast<CTKPPopupBar*>(m_pCommandBar);
    // No shadow is drawn for a popup whose parent is a popup bar at the floating position.
    const bool floatingPopupBar = bar->GetPosition() == CTKPCommandBar::kPositionFloating && IsParentPopupType();
    if (popup && popup->HasShadow() && m_bShowShadow && !floatingPopupBar)
        GetShadowsManager()->SetShadow(this);
    return TRUE;
}

void CTKPControlPopup::SetSelected(int selected)
{
    CTKPControlButton::SetSelected(selected);
    CTKPCommandBar* bar = GetParent();
    if (!m_pCommandBar || !bar)
        return;
    const bool barIsPopup = bar->GetPosition() == CTKPCommandBar::kPositionPopup;
    // Menu titles and items inside popup bars open as soon as they are selected while the parent
    // tracks popups, and close when they are deselected while open. Selection values at or above
    // tkpSelectedKeyboard open the popup in keyboard mode.
    if (m_controlType == kTypePopup || IsParentPopupType()) {
        if (selected && GetEnabled() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingPopup && !barIsPopup)
            bar->SetPopuped(GetIndex(), selected >= tkpSelectedKeyboard);
        else if (!selected && m_bPopup && !barIsPopup)
            bar->SetPopuped(-1);
    } else if (selected && bar->GetTrackingMode() == CTKPCommandBar::kTrackingPopup && GetEnabled()) {
        // Drop-down and split buttons on other bars only ever open on selection; deselecting does
        // not close them here.
        bar->SetPopuped(GetIndex(), selected >= tkpSelectedKeyboard);
    }
}

void CTKPControlPopup::OnClick(BOOL keyboard, CPoint point)
{
    if (!GetEnabled())
        return;
    CTKPCommandBar* bar = GetParent();
    if (!bar)
        return;
    const bool customize = bar->IsCustomizeMode();
    // In customise mode the click also marks this control as the one being dragged.
    if (customize && GetCommandBars())
        GetCommandBars()->SetDragControl(this);
    // Clicking an open popup on a non-popup bar closes it by ending the parent's tracking.
    if (m_bPopup && bar->GetPosition() != CTKPCommandBar::kPositionPopup && !customize) {
        bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        return;
    }
    if (m_controlType == kTypeSplitButtonPopup && !customize) {
        if (keyboard) {
            OnExecute();
            return;
        }
        // The toolbar arrow is one pixel wider than the paint manager's split-arrow width. For
        // example, a width of 11 gives an arrowWidth of 12.
        const int arrowWidth = GetPaintManager()->m_toolBarSplitArrowWidth + 1;
        m_nPressedPart = SplitPartAt(point.x - GetRect().left, GetRect().Width(), arrowWidth);
        // Inside a menu, the command part only cancels the parent's hover timer; the command
        // itself runs later in OnLButtonUp.
        if (IsParentPopupType()) {
            if (m_nPressedPart == kPartButton) {
                bar->KillTimer(CTKPCommandBar::kHoverTimerId);
                return;
            }
        } else if (m_nPressedPart == kPartButton) {
            // On a toolbar, the command part tracks a press over the paint manager's command rect.
            // Arrow-only styles skip the press but still do not open the popup.
            if (GetEffectiveStyle() != kStyleArrowOnly)
                TrackPress(GetPaintManager()->GetSplitButtonCommandRect(this));
            return;
        }
    }
    // In customise mode the popup is opened only if there is a bar to show.
    if (!customize || m_pCommandBar)
        bar->SetPopuped(GetIndex(), keyboard);
    if (customize)
        OnCustomizeMouseDown(point);
}

void CTKPControlPopup::OnLButtonUp(CPoint point)
{
    if (m_controlType != kTypeSplitButtonPopup || !IsParentPopupType() || !GetEnabled())
        return;
    // Menu split buttons use the popup arrow width without the extra pixel that toolbar clicks
    // add.
    const int arrowWidth = GetPaintManager()->m_popupSplitArrowWidth;
    if (point.x - GetRect().left < GetRect().Width() - arrowWidth && GetEffectiveStyle() != kStyleArrowOnly)
        OnExecute();
}

BOOL CTKPControlPopup::OnLButtonDblClk(CPoint point)
{
    // Only popup and drop-down button types get the special double-click behaviour; split buttons
    // behave like plain buttons.
    if (m_controlType != kTypePopup && m_controlType != kTypeButtonPopup)
        return CTKPControlButton::OnLButtonDblClk(point);
    CTKPCommandBar* bar = GetParent();
    if (!m_bPopup) {
        if (bar)
            bar->SetPopuped(GetIndex());
        return TRUE;
    }
    if (!m_pCommandBar)
        return TRUE;
    // An open popup runs its first default item that is both enabled and visible; if there is
    // none, the popup is expanded instead.
    for (int i = 0; i < m_pCommandBar->GetControlCount(); ++i) {
        CTKPControl* item = m_pCommandBar->GetControlAt(i);
        if (item->IsDefaultItem() && item->GetEnabled() && item->IsVisible()) {
            item->OnExecute();
            return TRUE;
        }
    }
    ExpandPopup();
    return TRUE;
}

void CTKPControlPopup::OnMouseMove(CPoint point)
{
    // The pressed part is tracked only for a toolbar split button while it is held down, and the
    // parent is redrawn only when the part under the cursor changes.
    if (m_controlType != kTypeSplitButtonPopup || IsParentPopupType() || !GetPressed())
        return;
    const CRect command = GetPaintManager()->GetSplitButtonCommandRect(this);
    const int part = command.PtInRect(point) ? kPartButton : kPartArrow;
    if (part != m_nPressedPart) {
        m_nPressedPart = part;
        RedrawParent(FALSE);
    }
}

void CTKPControlPopup::OnMouseHover()
{
    CTKPCommandBar* bar = GetParent();
    // Hovering opens the popup when the parent is tracking popups or is itself at the popup
    // position; otherwise the button's hover behaviour applies.
    if (m_pCommandBar && bar && GetEnabled() &&
        (bar->GetTrackingMode() == CTKPCommandBar::kTrackingPopup || bar->GetPosition() == CTKPCommandBar::kPositionPopup)) {
        bar->SetPopuped(GetIndex());
        return;
    }
    CTKPControlButton::OnMouseHover();
}

BOOL CTKPControlPopup::OnAccelerator()
{
    CTKPCommandBar* bar = GetParent();
    // With a popup bar, the accelerator opens it in keyboard mode. Without one, it runs the
    // command and reports the key as handled.
    if (m_pCommandBar && bar)
        return bar->SetPopuped(GetIndex(), TRUE);
    OnExecute();
    return TRUE;
}

BOOL CTKPControlPopup::OnUnderlineActivate()
{
    return OnAccelerator();
}

BOOL CTKPControlPopup::IsContainPopup(CTKPControlPopup* other)
{
    // Walks from the other control's bar up through its parent command bars. The result is TRUE
    // when this control's popup bar is on that chain, that is, when the other control lies inside
    // this popup at any depth. A null other gives FALSE.
    for (CTKPCommandBar* bar = other ? other->GetParent() : nullptr; bar; bar = bar->GetParentCommandBar())
        if (bar == m_pCommandBar)
            return TRUE;
    return FALSE;
}

void CTKPControlPopup::OnSubPopupChanged(CTKPControlPopup* other)
{
    if (!m_pCommandBar || !m_pCommandBar->IsVisible())
        return;
    // A change inside this popup closes its open sub-popup and clears its selection. A change
    // elsewhere makes this control the one popped up in its parent bar.
    if (IsContainPopup(other)) {
        m_pCommandBar->SetPopuped(-1);
        m_pCommandBar->SetSelected(-1);
    } else if (CTKPCommandBar* bar = GetParent()) {
        bar->SetPopuped(GetIndex());
    }
}

void CTKPControlPopup::AdjustExcludeRect(CRect& rect, BOOL vertical)
{
    GetPaintManager()->AdjustExcludeRect(rect, this, vertical);
}

void CTKPControlPopup::ExpandPopup()
{
    if (!m_bPopup)
        return;
    // Expansion applies only while the control is open and its bar is a popup-type CTKPPopupBar.
    if (CTKPPopupBar* popup = dynamic_cast<CTKPPopupBar*>(m_pCommandBar))
        if (popup->GetType() == CTKPCommandBar::kTypePopup)
            popup->ExpandBar();
}

BOOL CTKPControlPopup::IsEqual(CTKPControl* other) const
{
    if (!CTKPControlButton::IsEqual(other))
        return FALSE;
    const CTKPControlPopup* popup = dynamic_cast<const CTKPControlPopup*>(other);
    if (!popup)
        return FALSE;
    // A control without a popup bar matches any popup that passes the base check. A control with
    // one needs the other to have a bar with a matching control list.
    if (!m_pCommandBar)
        return TRUE;
    if (!popup->m_pCommandBar)
        return FALSE;
    return m_pCommandBar->GetControls()->Compare(popup->m_pCommandBar->GetControls());
}

void CTKPControlPopup::ExchangeProperties(CTKPPropExchange* px)
{
    // The button's own style value is not part of a popup's state.
    CTKPControl::ExchangeProperties(px);
    // The bar id is stored only for the three popup types that have a bar attached; all other
    // cases store 0.
    int barId = m_pCommandBar != nullptr && m_controlType >= kTypePopup && m_controlType <= kTypeSplitButtonPopup
                    ? static_cast<int>(m_pCommandBar->GetBarID())
                    : 0;
    ExchangePropInt(px, L"CommandBarId", barId, 0);
    if (px->IsLoading())
        m_nLoadedCommandBarId = static_cast<UINT>(barId);
    const int kSchemaPopupStyle = 5, kSchemaStyleInBase = 18;
    // Style is read or written only for schemas 5 through 17. For example, schema 10 exchanges it
    // and schema 18 does not.
    if (px->GetSchema() >= kSchemaPopupStyle && px->GetSchema() < kSchemaStyleInBase)
        ExchangePropInt(px, L"Style", m_buttonStyle, 0);
}

void CTKPControlPopup::Copy(CTKPControl* source, BOOL recursive)
{
    CTKPControlButton::Copy(source, recursive);
    const CTKPControlPopup* popup = dynamic_cast<const CTKPControlPopup*>(source);
    if (!popup)
        return;
    // A copy taken while a saved state loads is linked to its popup bar afterwards, as the
    // loaded control would be.
    m_nLoadedCommandBarId = popup->m_nLoadedCommandBarId;
    if (!popup->m_pCommandBar)
        return;
    // A recursive copy owns a deep clone of the source's bar, and the clone's own reference is
    // dropped once SetCommandBar holds one. A shallow copy shares the same bar.
    if (recursive) {
        CTKPCommandBar* clone = popup->m_pCommandBar->Clone(TRUE);
        SetCommandBar(clone);
        clone->InternalRelease();
    } else {
        SetCommandBar(popup->m_pCommandBar);
    }
}
