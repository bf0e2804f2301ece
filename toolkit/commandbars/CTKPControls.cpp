/*
 * Keeps the ordered controls of one command bar. It creates controls by type and id, and adds,
 * inserts, moves, retypes and removes them. It keeps each control's index, list and parent in step
 * with its position and tells the parent bar after each change. It also builds controls from a
 * Windows menu, asking the owner window first through TKP_CBN_ messages. It walks the controls for
 * keyboard navigation, finds and hit-tests them, and duplicates them. It keeps an original copy to
 * tell whether the list changed. Layout is handed to CTKPControlsLayout. Removed controls are
 * detached and released with InternalRelease.
 */
#include "CTKPControls.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPControlButton.h"
#include "CTKPControlCheckBox.h"
#include "CTKPControlComboBox.h"
#include "CTKPControlComboBoxGalleryPopupBar.h"
#include "CTKPControlComboBoxList.h"
#include "CTKPControlComboBoxPopupBar.h"
#include "CTKPControlCustom.h"
#include "CTKPControlEdit.h"
#include "CTKPControlGallery.h"
#include "CTKPControlLabel.h"
#include "CTKPControlRadioButton.h"
#include "CTKPControlRecentFileList.h"
#include "CTKPControlSelector.h"
#include "CTKPControlOleItems.h"
#include "CTKPControlToolbars.h"
#include "CTKPControlWindowList.h"
#include "CTKPControlWorkspaceActions.h"
#include "CTKPCustomizeImagePalette.h"
#include "CTKPDialogBar.h"
#include "CTKPMenuBar.h"
#include "CTKPPopupToolBar.h"
#include "CTKPToolBar.h"
#include "CTKPFrameWnd.h"
#include "CTKPControlsLayout.h"
#include "CTKPControlPopup.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPResourceManager.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CTKPControls, CCmdTarget)

namespace {
// Buffer size for menu item text, terminator included.
const UINT kMenuTextLimit = 1024;
// Compared exactly with a menu item's caption to pick the OLE items control.
const WCHAR kOleVerbsCaption[] = L"<<OLE VERBS GO HERE>>";
// Masks passed to IsVisible while walking with the keyboard. GetVisibleCount passes tkpHideWrap
// the same way so that wrapped controls still count. The second mask adds tkpHideExpand.
const DWORD kHideMaskKeyboard = tkpHidePopup;
const DWORD kHideMaskKeyboardRarelyUsed = tkpHidePopup | tkpHideExpand;

BOOL IsPopupType(int type)
{
    return type == tkpControlPopup || type == tkpControlButtonPopup || type == tkpControlSplitButtonPopup;
}

// Kinds that live in later parts of the toolkit are made by class name, so that this
// collection does not depend on them; a kind that the program does not link makes nothing.
CTKPControl* CreateByClassName(LPCSTR className)
{
    // CreateObject returns null for a class name it cannot find. An object of the wrong kind is
    // deleted, so the caller sees null in both cases.
    CObject* object = CRuntimeClass::CreateObject(className);
    if (object == nullptr)
        return nullptr;
    if (!object->IsKindOf(RUNTIME_CLASS(CTKPControl))) {
        delete object;
        return nullptr;
    }
    return static_cast<CTKPControl*>(object);
}
}

CTKPControls::CTKPControls() = default;

CTKPControls::~CTKPControls()
{
    // The bar may be half destroyed when it lets go of its controls: it is not called back.
    m_pParent = nullptr;
    RemoveAll();
    ClearOriginalControls();
}

// ---- factory ----

CTKPControl* CTKPControls::CreateControlOfType(int type, int id)
{
    CTKPControl* control = nullptr;
    switch (type) {
    case tkpControlButton:
        // Four button ids become placeholder classes made by name, so a button added with
        // kIdToolbarList becomes a CTKPControlToolbars. If that class cannot be made, the result
        // is null and Add returns null.
        if (id == kIdWindowList)
            control = CreateByClassName("CTKPControlWindowList");
        else if (id == kIdWorkspaceActions)
            control = CreateByClassName("CTKPControlWorkspaceActions");
        else if (id == kIdRecentFileList)
            control = CreateByClassName("CTKPControlRecentFileList");
        else if (id == kIdToolbarList)
            control = CreateByClassName("CTKPControlToolbars");
        else
            control = new CTKPControlButton();
        break;
    case tkpControlPopup:
    case tkpControlButtonPopup:
    case tkpControlSplitButtonPopup:
        control = CTKPControlPopup::CreateControlPopup(type);
        break;
    case tkpControlComboBox: control = CreateByClassName("CTKPControlComboBox"); break;
    case tkpControlEdit: control = CreateByClassName("CTKPControlEdit"); break;
    case tkpControlCustom: control = CreateByClassName("CTKPControlCustom"); break;
    case tkpControlLabel: control = CreateByClassName("CTKPControlLabel"); break;
    case tkpControlCheckBox: control = CreateByClassName("CTKPControlCheckBox"); break;
    case tkpControlGallery: control = CreateByClassName("CTKPControlGallery"); break;
    case tkpControlRadioButton: control = CreateByClassName("CTKPControlRadioButton"); break;
    default: break;
    }
    // The type is stored on every control made here, including those made by class name, which do
    // not set it themselves.
    if (control != nullptr)
        control->SetType(type);
    return control;
}

void CTKPControls::RegisterControlClasses()
{
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CTKPControl),
        RUNTIME_CLASS(CTKPControlButton),
        RUNTIME_CLASS(CTKPControlPopup),
        RUNTIME_CLASS(CTKPControlWindowList),
        RUNTIME_CLASS(CTKPControlWorkspaceActions),
        RUNTIME_CLASS(CTKPControlRecentFileList),
        RUNTIME_CLASS(CTKPControlToolbars),
        RUNTIME_CLASS(CTKPControlOleItems),
        RUNTIME_CLASS(CTKPControlComboBox),
        RUNTIME_CLASS(CTKPControlComboBoxPopupBar),
        RUNTIME_CLASS(CTKPControlComboBoxList),
        RUNTIME_CLASS(CTKPControlComboBoxGalleryPopupBar),
        RUNTIME_CLASS(CTKPControlEdit),
        RUNTIME_CLASS(CTKPControlCustom),
        RUNTIME_CLASS(CTKPControlLabel),
        RUNTIME_CLASS(CTKPControlCheckBox),
        RUNTIME_CLASS(CTKPControlGallery),
        RUNTIME_CLASS(CTKPControlRadioButton),
        RUNTIME_CLASS(CTKPControlSelector),
        RUNTIME_CLASS(CTKPControls),
        RUNTIME_CLASS(CTKPCommandBars),
        RUNTIME_CLASS(CTKPCommandBar),
        RUNTIME_CLASS(CTKPToolBar),
        RUNTIME_CLASS(CTKPMenuBar),
        RUNTIME_CLASS(CTKPPopupBar),
        RUNTIME_CLASS(CTKPPopupToolBar),
        RUNTIME_CLASS(CTKPCustomizeImagePalette),
        RUNTIME_CLASS(CTKPDialogBar),
        RUNTIME_CLASS(CTKPFrameWnd),
    };
    // AfxClassInit adds each class to the module's class list, which is what CreateByClassName's
    // name lookup searches.
    for (CRuntimeClass* runtimeClass : classes)
        AfxClassInit(runtimeClass);
}

// ---- context ----

CTKPCommandBars* CTKPControls::GetCommandBars() const
{
    // The parent bar's command bars win. m_pCommandBars serves lists without a parent, such as
    // copies made by Duplicate.
    if (m_pParent != nullptr) {
        CTKPCommandBars* commandBars = m_pParent->FindCommandBars();
        if (commandBars != nullptr)
            return commandBars;
    }
    return m_pCommandBars;
}

// Lookup order: the parent bar, then the command bars, then the global paint manager.
CTKPPaintManager* CTKPControls::GetPaintManager() const
{
    if (m_pParent != nullptr)
        return m_pParent->GetPaintManager();
    CTKPCommandBars* commandBars = GetCommandBars();
    return commandBars != nullptr ? commandBars->GetPaintManager() : GetGlobalPaintManager();
}

void CTKPControls::SetParentBar(CTKPCommandBar* parent)
{
    m_pParent = parent;
    // Only parents are updated here. Nothing is reindexed and the bar is not notified.
    for (CTKPControl* control : m_controls)
        control->SetParent(parent);
}

// ---- adding ----

CTKPControl* CTKPControls::Add(int type, int id, LPCWSTR caption, int before, BOOL temporary)
{
    CTKPControl* control = CreateControlOfType(type, id);
    if (control == nullptr)
        return nullptr;
    // A popup gets a new popup bar. With a positive id, the menu resource of that id is loaded,
    // and its first item's text becomes the caption when none is given. That first item's submenu
    // fills the bar.
    if (IsPopupType(type)) {
        CTKPControlPopup* popup = static_cast<CTKPControlPopup*>(control);
        CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(GetCommandBars());
        if (id > 0) {
            CMenu menu;
            if (GetThreadResourceManager()->LoadMenu(&menu, static_cast<UINT>(id)) && menu.GetMenuItemCount() > 0) {
                CString title;
                menu.GetMenuString(0, title, MF_BYPOSITION);
                if (caption == nullptr || caption[0] == 0)
                    control->SetCaption(title);
                CMenu* sub = menu.GetSubMenu(0);
                if (sub != nullptr)
                    bar->LoadMenu(sub, TRUE);
            }
        }
        popup->SetCommandBar(bar);
        // Releases the reference this method holds from CreatePopupBar once the popup has the bar.
        bar->InternalRelease();
    }
    return AddControl(control, id, caption, before, temporary);
}

CTKPControl* CTKPControls::AddControl(CTKPControl* control, int id, LPCWSTR caption, int before, BOOL temporary)
{
    if (control == nullptr)
        return nullptr;
    if (caption != nullptr && caption[0] != 0)
        control->SetCaption(caption);
    control->SetTemporary(temporary);
    // A control that already has an action keeps it. Otherwise it reuses the action for its id, or
    // keeps a plain id when there are no command bars, actions are off or the id is not allowed.
    // Failing all of those, it gets a new action.
    if (control->GetAction() == nullptr) {
        CTKPCommandBars* commandBars = GetCommandBars();
        CTKPControlAction* action = commandBars != nullptr ? commandBars->FindAction(id) : nullptr;
        if (action != nullptr)
            control->SetAction(action);
        else if (commandBars == nullptr || !commandBars->IsActionsEnabled() || !CTKPControl::IsActionIdAllowed(id))
            control->SetID(id);
        else
            control->SetAction(commandBars->CreateAction(id));
    }
    return InsertControl(control, before);
}

CTKPControl* CTKPControls::InsertControl(CTKPControl* control, int before)
{
    if (control == nullptr)
        return nullptr;
    // Any before outside 0..count-1 appends. For example, before 3 in a list of 3 puts the control
    // last.
    if (before < 0 || before >= GetCount())
        m_controls.push_back(control);
    else
        m_controls.insert(m_controls.begin() + before, control);
    OnControlAdded(control);
    return control;
}

CTKPControl* CTKPControls::AddClone(CTKPControl* control, int before, BOOL recursive)
{
    if (control == nullptr)
        return nullptr;
    return InsertControl(control->Clone(recursive), before);
}

void CTKPControls::OnControlAdded(CTKPControl* control)
{
    (void)control;
    // Every index is rewritten, so each control's index equals its position after any insert.
    RefreshIndexes();
    if (m_pParent != nullptr)
        m_pParent->OnControlsChanged();
}

void CTKPControls::OnControlRemoved(CTKPControl* control)
{
    (void)control;
    if (m_pParent != nullptr)
        m_pParent->OnControlsChanged();
}

void CTKPControls::RefreshIndexes()
{
    int index = 0;
    for (CTKPControl* control : m_controls) {
        control->SetIndex(index++);
        control->SetControls(this);
        control->SetParent(m_pParent);
    }
}

BOOL CTKPControls::IsLocked(CTKPControl* control) const
{
    (void)control;
    // Never locked here. RemoveAll still asks for each control, so a subclass's locked controls
    // survive it.
    return FALSE;
}

void CTKPControls::OnStateLoaded() {}

// ---- removing ----

void CTKPControls::DetachControl(CTKPControl* control)
{
    // The links are cleared before OnRemoved runs, so the control is already outside the list when
    // it is told.
    control->SetControls(nullptr);
    control->SetParent(nullptr);
    control->ClearAction();
    control->OnRemoved();
}

void CTKPControls::Remove(CTKPControl* control)
{
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    // The selection is cleared while the control's index is still correct, and only when the bar
    // has a window.
    if (m_pParent != nullptr && m_pParent->GetSelectedIndex() == control->GetIndex() &&
        m_pParent->GetSafeHwnd() != nullptr)
        m_pParent->SetSelected(-1);
    m_controls.erase(it);
    DetachControl(control);
    RefreshIndexes();
    OnControlRemoved(control);
    // Released last, so the control is still valid while OnControlRemoved runs.
    control->InternalRelease();
}

void CTKPControls::RemoveAt(int index)
{
    Remove(GetControlAt(index));
}

void CTKPControls::RemoveAll()
{
    // Walking backwards keeps the indexes not yet visited valid as items are erased. The bar is
    // told once at the end, not once per control.
    for (int index = GetCount() - 1; index >= 0; --index) {
        CTKPControl* control = m_controls[static_cast<size_t>(index)];
        if (IsLocked(control))
            continue;
        m_controls.erase(m_controls.begin() + index);
        DetachControl(control);
        control->InternalRelease();
    }
    RefreshIndexes();
    if (m_pParent != nullptr)
        m_pParent->OnControlsChanged();
}

// ---- reordering and kinds ----

void CTKPControls::MoveControl(CTKPControl* control, int before)
{
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    int current = static_cast<int>(it - m_controls.begin());
    // before counts positions before the control is taken out. In A B C D E, moving B before 4
    // gives 3 after erasing, so the list becomes A C D B E and B still lands before E.
    if (before > current)
        --before;
    m_controls.erase(it);
    if (before < 0 || before >= GetCount())
        m_controls.push_back(control);
    else
        m_controls.insert(m_controls.begin() + before, control);
    RefreshIndexes();
    if (m_pParent != nullptr)
        m_pParent->OnControlsChanged();
}

CTKPControl* CTKPControls::SetControlType(CTKPControl* control, int type)
{
    if (control == nullptr || !ContainsControl(control))
        return nullptr;
    // Between popup types the same object is kept and only its type changes, so its command bar
    // stays.
    if (IsPopupType(control->GetType()) && IsPopupType(type)) {
        control->SetType(type);
        return control;
    }
    CTKPControl* replacement = CreateControlOfType(type, control->GetID());
    if (replacement == nullptr)
        return nullptr;
    // The replacement goes in right after the old control so Copy can still read it. Removing the
    // old one then leaves the replacement at its position. If the type cannot be made, the list is
    // unchanged and null is returned.
    InsertControl(replacement, control->GetIndex() + 1);
    replacement->Copy(control, FALSE);
    replacement->SetType(type);
    Remove(control);
    return replacement;
}

CTKPControl* CTKPControls::SetControlTypeAt(int index, int type)
{
    return SetControlType(GetControlAt(index), type);
}

// ---- lookup ----

CTKPControl* CTKPControls::GetControlAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_controls[static_cast<size_t>(index)];
}

CTKPControl* CTKPControls::GetNextControl(const CTKPControl* control) const
{
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end() || it + 1 == m_controls.end())
        return nullptr;
    return *(it + 1);
}

BOOL CTKPControls::ContainsControl(const CTKPControl* control) const
{
    return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

CTKPControl* CTKPControls::FindControl(int type, int id, BOOL visibleOnly, BOOL recursive) const
{
    // Type 0 matches any type and id -1 any id. A control is tested before the controls of its own
    // bar, which are searched depth-first. A bar whose controls are this list is skipped so the
    // search does not loop into itself.
    for (CTKPControl* control : m_controls) {
        if ((type == 0 || control->GetType() == type) && (id == -1 || control->GetID() == id) &&
            (!visibleOnly || control->IsVisible()))
            return control;
        if (!recursive)
            continue;
        CTKPCommandBar* bar = control->GetCommandBar();
        if (bar != nullptr && bar->GetControls() != nullptr && bar->GetControls() != this) {
            CTKPControl* found = bar->GetControls()->FindControl(type, id, visibleOnly, recursive);
            if (found != nullptr)
                return found;
        }
    }
    return nullptr;
}

CTKPControl* CTKPControls::HitTest(CPoint point) const
{
    for (CTKPControl* control : m_controls) {
        // The first visible control in list order whose rect holds the point wins, so earlier
        // controls win where rects overlap.
        if (control->IsVisible() && control->GetRect().PtInRect(point))
            return control;
    }
    return nullptr;
}

int CTKPControls::GetVisibleCount(BOOL includeWrapped) const
{
    DWORD mask = includeWrapped ? static_cast<DWORD>(tkpHideWrap) : 0;
    return static_cast<int>(std::count_if(m_controls.begin(), m_controls.end(),
                                          [mask](CTKPControl* control) { return control->IsVisible(mask); }));
}

// Any step is reduced to one place in its direction. With 5 controls, start 3 and step 1, it tests
// 4, wraps to 0, 1 and 2, and gives -1 on reaching 3. With start -1 it tests 0 to 4 once and does
// not wrap. It returns -1 when the list is empty or the step is 0.
int CTKPControls::FindNextIndex(int start, int step, BOOL skipFlagged, BOOL skipBeginGroup,
                                BOOL ignoreRarelyUsedHide) const
{
    const int count = GetCount();
    if (count <= 0 || step == 0)
        return -1;
    step = step > 0 ? 1 : -1;
    const bool fromNone = start < 0 || start >= count;
    const DWORD mask = ignoreRarelyUsedHide ? kHideMaskKeyboardRarelyUsed : kHideMaskKeyboard;
    int index = fromNone ? (step > 0 ? -1 : count) : start;
    bool wrapped = false;
    for (;;) {
        index += step;
        if (index < 0 || index >= count) {
            // A walk that began before the first (or after the last) control has nothing to
            // come back to; any other walk goes round once.
            if (fromNone || wrapped)
                return -1;
            wrapped = true;
            index = index < 0 ? count - 1 : 0;
        }
        // The start is never returned, even when it would qualify. Coming back to it ends a walk
        // after its single wrap.
        if (!fromNone && index == start)
            return -1;
        CTKPControl* control = m_controls[static_cast<size_t>(index)];
        if (!control->IsVisible(mask))
            continue;
        if (skipFlagged && (control->GetFlags() & tkpFlagSkipFocus) != 0)
            continue;
        if (skipBeginGroup && control->GetBeginGroup())
            continue;
        return index;
    }
}

// ---- copies ----

CTKPControls* CTKPControls::Duplicate(BOOL recursive) const
{
    // Temporary controls, such as generated menu entries, are left out of the copy. The copy's
    // m_pCommandBars takes the place of its missing parent.
    CTKPControls* copy = new CTKPControls();
    copy->m_pCommandBars = GetCommandBars();
    for (CTKPControl* control : m_controls) {
        if (!control->IsTemporary())
            copy->AddClone(control, -1, recursive);
    }
    return copy;
}

void CTKPControls::CreateOriginalControls()
{
    ClearOriginalControls();
    m_pOriginalControls = Duplicate(TRUE);
}

void CTKPControls::SetOriginalControls(CTKPControls* original)
{
    ClearOriginalControls();
    // The list takes over the given copy, and ClearOriginalControls or the destructor releases it
    // later.
    m_pOriginalControls = original;
}

void CTKPControls::ClearOriginalControls()
{
    if (m_pOriginalControls != nullptr)
        m_pOriginalControls->InternalRelease();
    m_pOriginalControls = nullptr;
}

BOOL CTKPControls::Compare(const CTKPControls* other) const
{
    // Controls are compared position by position, temporary ones included, unlike IsChanged.
    if (other == nullptr || other->GetCount() != GetCount())
        return FALSE;
    for (int i = 0; i < GetCount(); ++i) {
        if (!m_controls[static_cast<size_t>(i)]->IsEqual(other->m_controls[static_cast<size_t>(i)]))
            return FALSE;
    }
    return TRUE;
}

BOOL CTKPControls::IsChanged() const
{
    // Without a snapshot the list counts as changed. Temporary controls are dropped from both
    // sides, so expanded placeholders never count as a change.
    if (m_pOriginalControls == nullptr)
        return TRUE;
    std::vector<CTKPControl*> mine, original;
    for (CTKPControl* control : m_controls) {
        if (!control->IsTemporary())
            mine.push_back(control);
    }
    for (CTKPControl* control : m_pOriginalControls->m_controls) {
        if (!control->IsTemporary())
            original.push_back(control);
    }
    if (mine.size() != original.size())
        return TRUE;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (!mine[i]->IsEqual(original[i]))
            return TRUE;
    }
    return FALSE;
}

// ---- controls from a Windows menu ----

BOOL CTKPControls::AddMenuItems(CMenu* menu)
{
    return menu != nullptr && AddMenuItems(menu->GetSafeHmenu());
}

BOOL CTKPControls::AddMenuItems(HMENU menu)
{
    // Returns TRUE for any valid menu, even when no item makes a control. Items whose information
    // cannot be read are skipped.
    if (menu == nullptr || !IsMenu(menu))
        return FALSE;
    const int count = GetMenuItemCount(menu);
    BOOL beginGroup = FALSE;
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        // A popup item's id is not a command; only plain items with id 0 act as separators.
        if ((info.fType & MFT_SEPARATOR) != 0 || (info.wID == 0 && info.hSubMenu == nullptr)) {
            beginGroup = TRUE;
            continue;
        }
        CTKPControl* control = AddMenuItem(menu, position);
        if (control != nullptr && beginGroup)
            control->SetBeginGroup(TRUE);
        if (control != nullptr)
            beginGroup = FALSE;
    }
    return TRUE;
}

namespace {
CString GetMenuItemText(HMENU menu, int position)
{
    WCHAR buffer[kMenuTextLimit] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = buffer;
    // The buffer starts zeroed and cch leaves room for the terminator, so the text is always
    // terminated. Longer texts are cut, and a failed read gives an empty string.
    info.cch = kMenuTextLimit - 1;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return CString();
    return CString(buffer);
}
}

CTKPControl* CTKPControls::AddMenuItem(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
    if (menu == nullptr || !GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return nullptr;
    CString caption = GetMenuItemText(menu, position);
    CTKPControl* control = MakeMenuItemControl(menu, position, info, caption);
    if (control == nullptr)
        return nullptr;

    // Either break moves the control to a new row, and a bar break also begins a group.
    if ((info.fType & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0)
        control->SetFlags(control->GetFlags() | tkpFlagWrapRow);
    if ((info.fType & MFT_MENUBARBREAK) != 0)
        control->SetBeginGroup(TRUE);
    // The menu's checked and disabled states are copied only onto controls without an action.
    if (control->GetAction() == nullptr) {
        if ((info.fState & MFS_CHECKED) != 0)
            control->SetChecked(1);
        if ((info.fState & (MFS_DISABLED | MFS_GRAYED)) != 0)
            control->SetEnabled(FALSE);
    }
    return control;
}

CTKPControl* CTKPControls::MakeMenuItemControl(HMENU menu, int position, const MENUITEMINFOW& info, CString caption)
{
    // A submenu item's wID is not used. "View\t32771" gives id 32771 and caption "View", while a
    // caption without a valid number gives id 0 and is kept whole.
    int id = static_cast<int>(info.wID);
    int type = info.hSubMenu != nullptr ? tkpControlPopup : tkpControlButton;
    if (info.hSubMenu != nullptr) {
        CString shortened;
        id = CTKPControl::ParseSubmenuCommandId(caption, &shortened);
        if (id != 0)
            caption = shortened;
    } else if (id == kIdMenuSkipped) {
        // Items with kIdMenuSkipped make no control.
        return nullptr;
    }

    CWnd* owner = m_pParent != nullptr ? m_pParent->GetOwnerWindow() : nullptr;
    TKPCREATECONTROLSTRUCT request = {};
    request.nId = id;
    request.pCommandBar = m_pParent;
    request.hMenu = menu;
    request.nIndex = position;
    request.strCaption = caption;
    request.controlType = type;
    request.buttonStyle = 0;
    // A nonzero reply to TKP_CBN_CREATECONTROL means the owner's changes to id, caption and type
    // are taken. A control the owner supplies in pControl is used as it is, and the type, popup
    // and action steps are skipped.
    BOOL offered = owner != nullptr && owner->GetSafeHwnd() != nullptr &&
                   owner->SendMessage(TKP_CBN_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)) != 0;
    CTKPControl* control = nullptr;
    if (offered) {
        id = request.nId;
        caption = request.strCaption;
        type = request.controlType;
        control = request.pControl;
    }
    CTKPCommandBars* commandBars = GetCommandBars();
    if (control == nullptr) {
        // The OLE items control is made only when the caption is exactly the placeholder text.
        // Other items with that id become ordinary controls.
        if (type == tkpControlButton && id == kIdMenuRecentFile)
            control = CreateByClassName("CTKPControlRecentFileList");
        else if (type == tkpControlButton && id == kIdOleVerbs && caption == kOleVerbsCaption)
            control = CreateByClassName("CTKPControlOleItems");
        else
            control = CreateControlOfType(type, id);
        if (control == nullptr)
            return nullptr;
        control->SetType(type);
        if (IsPopupType(type))
            AttachMenuPopup(static_cast<CTKPControlPopup*>(control), owner, id, caption, info.hSubMenu);
        if (offered && request.buttonStyle != 0)
            control->SetStyle(request.buttonStyle);

        // Same action rule as AddControl, except that an action with an empty caption takes the
        // menu's caption. Without an action, the id and caption go on the control directly.
        CTKPControlAction* action = commandBars != nullptr ? commandBars->FindAction(id) : nullptr;
        if (action == nullptr && commandBars != nullptr && commandBars->IsActionsEnabled() &&
            CTKPControl::IsActionIdAllowed(id))
            action = commandBars->CreateAction(id);
        if (action != nullptr) {
            control->SetAction(action);
            if (action->GetCaption().IsEmpty())
                action->SetCaption(caption);
        } else {
            control->SetID(id);
            control->SetCaption(caption);
        }
    }
    // GetMenuDefaultItem returns (UINT)-1 when there is no default item. Cast to int that is -1,
    // which never equals a position.
    if (static_cast<int>(GetMenuDefaultItem(menu, TRUE, 0)) == position)
        control->SetDefaultItem(TRUE);
    AppendControl(control);
    request.pControl = control;
    // TKP_CBN_CONTROLCREATED is sent with pControl set, whether the owner or this list made the
    // control.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(TKP_CBN_CONTROLCREATED, 0, reinterpret_cast<LPARAM>(&request));
    return control;
}

void CTKPControls::AttachMenuPopup(CTKPControlPopup* popup, CWnd* owner, int id, const CString& caption,
                                   HMENU subMenu)
{
    TKPCREATEBARSTRUCT request = {};
    request.bPopup = TRUE;
    request.nBarId = static_cast<UINT>(id);
    request.strTitle = caption;
    // The owner may supply the bar through TKP_CBN_CREATEBAR. Otherwise a popup bar is made,
    // titled with the caption without its mnemonics, and filled from the submenu. Without a
    // submenu, it is filled from the first submenu of the menu resource with this id.
    CTKPCommandBar* bar = nullptr;
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr &&
        owner->SendMessage(TKP_CBN_CREATEBAR, 0, reinterpret_cast<LPARAM>(&request)) != 0)
        bar = request.pCommandBar;
    if (bar != nullptr) {
        popup->SetCommandBar(bar);
        bar->InternalRelease();
        return;
    }
    // The popup is linked first, so that the submenu's items already reach this bar's owner.
    bar = CTKPPopupBar::CreatePopupBar(GetCommandBars());
    bar->SetTitle(CTKPPaintManager::StripMnemonics(caption));
    popup->SetCommandBar(bar);
    bar->InternalRelease();
    CMenu resourceMenu;
    HMENU source = subMenu;
    if (source == nullptr && id > 0 && GetThreadResourceManager()->LoadMenu(&resourceMenu, static_cast<UINT>(id)))
        source = GetSubMenu(resourceMenu.GetSafeHmenu(), 0);
    if (source != nullptr) {
        CMenu wrapper;
        // Attaching and then detaching borrows the HMENU. A CMenu destroys its attached menu when
        // destroyed, and the menu still belongs to its source.
        wrapper.Attach(source);
        bar->LoadMenu(&wrapper, TRUE);
        wrapper.Detach();
    }
}

// ---- layout ----

CSize CTKPControls::CalcDynamicSize(CDC* dc, int length, DWORD mode, const CRect& margins, int minimumLength)
{
    // A new layout object is built for each call and holds no state between calls.
    CTKPControlsLayout layout(this, dc);
    return layout.CalcDynamicSize(length, mode, margins, minimumLength);
}

CSize CTKPControls::CalcPopupSize(CDC* dc, int maxHeight, int left)
{
    CTKPControlsLayout layout(this, dc);
    return layout.CalcPopupSize(maxHeight, left);
}

void CTKPControls::MoveLaidOutRowsDown(int dy, const CTKPControl* except)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        // Controls with empty rects have not been laid out and stay where they are. The moved rect
        // becomes both the control's rect and its row rect.
        if (control == except || control->GetRect().IsRectEmpty())
            continue;
        CRect rect = control->GetRect();
        rect.OffsetRect(0, dy);
        control->SetRect(rect);
        control->SetRowRect(rect);
    }
}
