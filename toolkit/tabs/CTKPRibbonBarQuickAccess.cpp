// The ribbon bar's quick-access bar: which controls may join it, the customize menu with its
// commands, and the popup of the controls that did not fit.
#include "CTKPRibbonBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControlLabel.h"
#include "CTKPControlToolbars.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPResourceManager.h"
#include "CTKPRibbonBarQuickAccessButtons.h"
#include "CTKPRibbonGroupControlPopup.h"
#include "CTKPRibbonQuickAccessControls.h"

namespace {
const UINT kMenuCustomizeButton = 9601;
const UINT kMenuOtherControl = 9602;
const UINT kNotCustomizableCaption = 9161;
const int kToolbarsIndexCustomize = 0;
const int kToolbarsIndexOther = 2;
const int kGalleryStyle = 2;
}

// The new target is referenced before the old one is released, so passing the current target again
// never drops it to zero in between; null only releases the old target.
void CTKPRibbonBar::SetContextTarget(CTKPControl* control)
{
    if (control != nullptr)
        control->InternalAddRef();
    if (m_pContextTarget != nullptr)
        m_pContextTarget->InternalRelease();
    m_pContextTarget = control;
}

CTKPControl* CTKPRibbonBar::FindQuickAccessEntry(const CTKPControl* control) const
{
    if (control == nullptr)
        return nullptr;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CTKPControl* entry = m_pQuickAccessControls->GetControlAt(i);
        // Entries match on id and type rather than on pointer, since added entries are clones;
        // only entries passing IsVisible(tkpHideWrap) count.
        if (entry->GetID() == control->GetID() && entry->GetType() == control->GetType() &&
            entry->IsVisible(tkpHideWrap))
            return entry;
    }
    return nullptr;
}

BOOL CTKPRibbonBar::IsAllowQuickAccessControl(CTKPControl* control) const
{
    if (control == nullptr)
        return FALSE;
    // Duplicates are refused unless allowed; a group popup may join only with a positive id, and
    // any other control only without tkpFlagNoMovable.
    if (!m_bAllowQuickAccessDuplicates && FindQuickAccessEntry(control) != nullptr)
        return FALSE;
    if (dynamic_cast<CTKPRibbonGroupControlPopup*>(control) != nullptr)
        return control->GetID() > 0;
    return (control->GetFlags() & tkpFlagNoMovable) == 0;
}

CTKPRibbonBar::MenuItemState CTKPRibbonBar::CustomizeMenuItemState(UINT id, const MenuContext& context)
{
    MenuItemState state;
    // Position items show only for controls that are in the bar or fixed: below when the bar sits
    // above, above when it sits below. Remove and add need customization and a movable control;
    // the caption item also needs offered commands, and the placeholder stays hidden.
    const BOOL placed = context.inQuickAccess || context.fixed;
    switch (id) {
    case kIdQuickAccessRemove:
        state.visible = context.inQuickAccess && !context.fixed && context.customizable;
        break;
    case kIdQuickAccessAdd:
        state.visible = !context.inQuickAccess && !context.fixed && context.customizable;
        break;
    case kIdQuickAccessBelow:
        state.visible = placed && !context.below;
        break;
    case kIdQuickAccessAbove:
        state.visible = placed && context.below;
        break;
    case kIdMinimize:
        state.visible = context.allowMinimize;
        state.checked = context.minimized;
        break;
    case kIdQuickAccessPlaceHolder:
        state.visible = FALSE;
        break;
    case kIdQuickAccessCaption:
        state.visible = context.customizable && context.hasOffered;
        break;
    default:
        break;
    }
    return state;
}

CTKPPopupBar* CTKPRibbonBar::CreateContextMenu(CTKPControl* control)
{
    CTKPCommandBars* commandBars = FindCommandBars();
    CWnd* site = GetSiteWindow();
    // With quick access off, the command bars' toolbars popup is returned after the site may
    // adjust it, and no context target is set.
    if (!m_bShowQuickAccess) {
        CTKPPopupBar* popup = commandBars != nullptr ? commandBars->GetToolbarsPopup() : nullptr;
        if (popup != nullptr && site != nullptr)
            site->SendMessage(TKP_CBN_TOOLBARSCONTEXTMENU, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(popup));
        return popup;
    }
    if (control == nullptr)
        return nullptr;
    const BOOL customizeButton = control == m_pQuickAccessCustomize;
    CMenu menu;
    // The customize button and other controls load different menu resources, and the toolbars list
    // is inserted at index 0 or 2 respectively.
    if (!GetThreadResourceManager()->LoadMenu(&menu, customizeButton ? kMenuCustomizeButton : kMenuOtherControl))
        return nullptr;
    CMenu* subMenu = menu.GetSubMenu(0);
    if (subMenu == nullptr)
        return nullptr;
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(commandBars);
    popup->SetOwner(this);
    popup->LoadMenu(subMenu);
    auto* toolbars = new CTKPControlToolbars();
    popup->GetControls()->InsertControl(toolbars, customizeButton ? kToolbarsIndexCustomize : kToolbarsIndexOther);
    toolbars->SetBeginGroup(TRUE);
    // The target is set before filling and kept after the menu closes, since OnControlNotify runs
    // the chosen command on it.
    SetContextTarget(control);
    FillCustomizeMenu(popup, control);
    if (site != nullptr)
        site->SendMessage(TKP_CBN_TOOLBARSCONTEXTMENU, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(popup));
    // The list of toolbars expands in place (nothing when the frame has no toolbars).
    for (int i = popup->GetControlCount() - 1; i >= 0; --i)
        popup->GetControlAt(i)->OnCalcDynamicSize(0);
    return popup;
}

void CTKPRibbonBar::FillCustomizeMenu(CTKPPopupBar* popup, CTKPControl* control)
{
    CTKPControls* offered = m_pQuickAccessControls->GetOfferedCommands();
    MenuContext context;
    context.inQuickAccess = IsQuickAccessControl(control);
    context.fixed = (control->GetFlags() & tkpFlagNoMovable) != 0;
    context.customizable = m_bAllowQuickAccessCustomization;
    context.below = m_bQuickAccessBelow;
    context.allowMinimize = m_bAllowMinimize;
    context.minimized = m_bMinimized;
    context.hasOffered = offered->GetCount() > 0;
    CTKPControls* items = popup->GetControls();
    for (int i = 0; i < items->GetCount(); ++i) {
        CTKPControl* item = items->GetControlAt(i);
        const UINT id = static_cast<UINT>(item->GetID());
        // Only ids from kIdQuickAccessRemove to kIdQuickAccessCaption are managed here; each gets
        // tkpFlagManualUpdate before its state is set.
        if (id < kIdQuickAccessRemove || id > kIdQuickAccessCaption)
            continue;
        item->SetFlags(item->GetFlags() | tkpFlagManualUpdate);
        const MenuItemState state = CustomizeMenuItemState(id, context);
        item->SetVisible(state.visible);
        item->SetChecked(state.checked);
        if (id == kIdQuickAccessAdd)
            item->SetEnabled(IsAllowQuickAccessControl(control));
        // Without customization the customize command takes a different caption.
        if (id == kIdQuickAccessCustomizeCommand && !context.customizable)
            item->LoadCaption(kNotCustomizableCaption);
        if (id == kIdQuickAccessCaption) {
            auto* label = new CTKPControlLabel();
            // The caption item is swapped for a label copy: inserting the label at i + 1 and
            // removing the item leaves the label at i, so the loop continues with the next item.
            items->InsertControl(label, i + 1);
            label->Copy(item, FALSE);
            label->SetType(tkpControlLabel);
            items->Remove(item);
            label->SetDefaultItem(TRUE);
            label->SetVisible(state.visible);
            item = label;
        }
        if (id == kIdQuickAccessPlaceHolder && context.customizable) {
            for (int c = 0; c < offered->GetCount(); ++c) {
                // Each offered command is inserted after the placeholder and checked when it is
                // already in the bar; the pre-increment keeps the loop from revisiting new
                // entries.
                auto* entry = new CControlQuickAccessCommand(m_pQuickAccessControls, offered->GetControlAt(c));
                entry->SetChecked(FindQuickAccessEntry(offered->GetControlAt(c)) != nullptr);
                items->InsertControl(entry, ++i);
            }
        }
    }
}

BOOL CTKPRibbonBar::OnQuickAccessCommand(UINT id, CTKPControl* target)
{
    // Returns FALSE for unknown ids and for remove or add without a usable target.
    switch (id) {
    case kIdQuickAccessRemove:
        if (target == nullptr)
            return FALSE;
        m_pQuickAccessControls->Remove(target);
        return TRUE;
    case kIdQuickAccessAdd: {
        if (target == nullptr || !IsAllowQuickAccessControl(target))
            return FALSE;
        // m_bAddingQuickAccess is TRUE only while the clone is prepared and inserted; layout is
        // then delayed and recalculated.
        m_bAddingQuickAccess = TRUE;
        CTKPControl* copy = target->Clone(FALSE);
        // The clone starts no group and is visible and unhidden; galleries take kGalleryStyle and
        // others tkpButtonAutomatic, and a style change marks the layout as changed.
        copy->SetBeginGroup(FALSE);
        copy->SetVisible(TRUE);
        copy->SetHideFlags(0);
        const int style = copy->GetType() == tkpControlGallery ? kGalleryStyle : tkpButtonAutomatic;
        if (copy->GetStyle() != style) {
            copy->SetStyle(style);
            m_bLayoutChanged = TRUE;
        }
        m_pQuickAccessControls->InsertControl(copy, -1);
        m_bAddingQuickAccess = FALSE;
        DelayLayout();
        OnRecalcLayout();
        return TRUE;
    }
    case kIdQuickAccessCustomizeCommand: {
        CWnd* owner = GetOwnerWindow();
        if (owner == nullptr)
            return FALSE;
        // The owner is notified first; only a zero reply sends the command as WM_COMMAND.
        if (owner->SendMessage(TKP_CBN_NOTIFY, kIdQuickAccessCustomizeCommand, 0) == 0)
            owner->SendMessage(WM_COMMAND, kIdQuickAccessCustomizeCommand, 0);
        return TRUE;
    }
    case kIdQuickAccessBelow:
    // Both position commands and the minimize toggle always report the command as handled.
    case kIdQuickAccessAbove:
        SetQuickAccessBelowRibbon(id == kIdQuickAccessBelow);
        return TRUE;
    case kIdMinimize:
        SetRibbonMinimized(!m_bMinimized);
        return TRUE;
    default:
        return FALSE;
    }
}

CTKPCommandBar* CTKPRibbonBar::CreateMoreQuickAccessBar()
{
    // The more popup gets unwrapped clones of each wrapped quick-access control, then of the
    // customize button, so it shows the controls the layout wrapped.
    auto* popup = new CMorePopupToolBar(this);
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CTKPControl* control = m_pQuickAccessControls->GetControlAt(i);
        if ((control->GetHideFlags() & tkpHideWrap) == 0)
            continue;
        CTKPControl* copy = popup->GetControls()->AddClone(control);
        copy->SetHideFlags(copy->GetHideFlags() & ~static_cast<DWORD>(tkpHideWrap));
    }
    if (m_pQuickAccessCustomize != nullptr) {
        CTKPControl* copy = popup->GetControls()->AddClone(m_pQuickAccessCustomize);
        copy->SetHideFlags(copy->GetHideFlags() & ~static_cast<DWORD>(tkpHideWrap));
    }
    return popup;
}
