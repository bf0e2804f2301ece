/*
 * Keeps the shared state of one command and pushes each change to the controls that follow it.
 * Each setter returns early when the value is unchanged. Otherwise it calls OnChanging on every
 * control, stores the value and calls OnChanged. Enabled, checked and icon changes then redraw the
 * controls' parent bars, while visible and caption changes mark the controls for layout.
 * AddControl clears a control's own values so that it falls back to the action, and RemoveControl
 * gives it fixed enabled and checked values back. The held object keeps one reference from the
 * action until it is replaced or the action is destroyed.
 */
#include "CTKPControlAction.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControlActions.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CTKPControlAction, CCmdTarget)

CTKPControlAction::CTKPControlAction(CTKPControlActions* owner)
    : m_pOwner(owner)
{
}

CTKPControlAction::~CTKPControlAction()
{
    if (m_pHeldObject != nullptr)
        m_pHeldObject->InternalRelease();
}

// Setting the object already held does nothing. The new object gains its reference before the old
// one is released, and passing null only releases the current one.
void CTKPControlAction::SetHeldObject(CCmdTarget* object)
{
    if (object == m_pHeldObject)
        return;
    if (object != nullptr)
        object->InternalAddRef();
    if (m_pHeldObject != nullptr)
        m_pHeldObject->InternalRelease();
    m_pHeldObject = object;
}

CTKPCommandBars* CTKPControlAction::GetCommandBars() const
{
    return m_pOwner != nullptr ? m_pOwner->GetCommandBars() : nullptr;
}

BOOL CTKPControlAction::GetEnabled() const
{
    CTKPCommandBars* commandBars = GetCommandBars();
    // The stored flag is left untouched, so it shows again once customise mode ends.
    if (commandBars != nullptr && commandBars->IsCustomizeMode())
        return TRUE;
    return m_bEnabled;
}

void CTKPControlAction::SetEnabled(BOOL enabled)
{
    if (m_bEnabled == enabled)
        return;
    OnChanging(kPropertyEnabled);
    m_bEnabled = enabled;
    OnChanged(kPropertyEnabled);
    RedrawControls();
}

void CTKPControlAction::SetChecked(BOOL checked)
{
    if (m_bChecked == checked)
        return;
    OnChanging(kPropertyChecked);
    m_bChecked = checked;
    OnChanged(kPropertyChecked);
    RedrawControls();
}

void CTKPControlAction::SetVisible(BOOL visible)
{
    if (m_bVisible == visible)
        return;
    OnChanging(kPropertyVisible);
    m_bVisible = visible;
    OnChanged(kPropertyVisible);
    MarkBarsForLayout();
}

void CTKPControlAction::SetIconId(int iconId)
{
    if (m_nIconId == iconId)
        return;
    OnChanging(kPropertyIcon);
    m_nIconId = iconId;
    OnChanged(kPropertyIcon);
    RedrawControls();
}

CString CTKPControlAction::GetCaption() const
{
    return m_strCaption.IsEmpty() ? m_strTooltip : m_strCaption;
}

void CTKPControlAction::SetCaption(LPCWSTR caption)
{
    CString text(caption != nullptr ? caption : L"");
    // Only the part before the first tab is kept, so "Open\tCtrl+O" is stored as "Open". The
    // comparison happens after the cut, so a caption that differs only in its shortcut part sends
    // no change events.
    int tab = text.Find(L'\t');
    if (tab >= 0)
        text = text.Left(tab);
    if (text == m_strCaption)
        return;
    OnChanging(kPropertyCaption);
    m_strCaption = text;
    OnChanged(kPropertyCaption);
    MarkBarsForLayout();
}

void CTKPControlAction::SetPrompt(LPCWSTR prompt)
{
    CString text(prompt != nullptr ? prompt : L"");
    // A null or empty prompt leaves both texts as they were.
    if (text.IsEmpty())
        return;
    // "Opens a file\nOpen" gives the description "Opens a file" and the tooltip "Open". Without a
    // newline, both get the whole text. No change events are sent either way.
    int newline = text.Find(L'\n');
    if (newline < 0) {
        m_strDescription = text;
        m_strTooltip = text;
        return;
    }
    m_strDescription = text.Left(newline);
    m_strTooltip = text.Mid(newline + 1);
}

CTKPControl* CTKPControlAction::GetControl(int index) const
{
    if (index < 0 || index >= GetControlCount())
        return nullptr;
    return m_controls[static_cast<size_t>(index)];
}

void CTKPControlAction::AddControl(CTKPControl* control)
{
    // Null and duplicate controls are ignored, so each control appears in the list only once.
    if (control == nullptr)
        return;
    if (std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end())
        return;
    m_controls.push_back(control);
    // The control now follows the action instead of keeping its own values.
    control->m_nEnabled = -1;
    control->m_nChecked = -1;
    control->m_nId = m_nId;
    control->m_strCaption.Empty();
    control->m_strTooltipText.Empty();
    control->m_strDescriptionText.Empty();
    control->m_strCategory.Empty();
    control->m_strShortcutText.Empty();
}

void CTKPControlAction::RemoveControl(CTKPControl* control)
{
    // A control not in the list is ignored. A removed control gets enabled 1 and checked 0 as its
    // own values, while its cleared texts stay empty.
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    control->m_nEnabled = 1;
    control->m_nChecked = 0;
}

BOOL CTKPControlAction::DetachAllControls()
{
    // Each round must take one control out: a control whose SetAction does not let go would
    // otherwise keep this loop running for ever, so it is taken out by force.
    BOOL clean = TRUE;
    while (!m_controls.empty()) {
        CTKPControl* control = m_controls.front();
        control->SetAction(nullptr);
        // If SetAction left the control in the list, it is removed here directly, its action
        // pointer is cleared and the result becomes FALSE.
        if (std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end()) {
            clean = FALSE;
            RemoveControl(control);
            control->m_pAction = nullptr;
        }
    }
    return clean;
}

void CTKPControlAction::OnChanged(int property)
{
    // A copy is walked so that handlers that add or remove controls cannot invalidate the loop.
    std::vector<CTKPControl*> controls = m_controls;
    for (CTKPControl* control : controls)
        control->OnActionChanged(property);
}

void CTKPControlAction::OnChanging(int property)
{
    std::vector<CTKPControl*> controls = m_controls;
    for (CTKPControl* control : controls)
        control->OnActionChanging(property);
}

void CTKPControlAction::RedrawControls()
{
    for (CTKPControl* control : m_controls)
        control->RedrawParent(FALSE);
}

void CTKPControlAction::MarkBarsForLayout()
{
    for (CTKPControl* control : m_controls)
        control->SetChanged();
}
