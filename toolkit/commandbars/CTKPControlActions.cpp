/*
 * Owns the command bars' actions and releases them all when destroyed. Add reuses the existing
 * action of an id. Otherwise it creates one, fills its description and tooltip from the string
 * resource of the same id when that loads, and appends it.
 */
#include "CTKPControlActions.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPResourceManager.h"

IMPLEMENT_DYNAMIC(CTKPControlActions, CCmdTarget)

CTKPControlActions::CTKPControlActions(CTKPCommandBars* commandBars)
    : m_pCommandBars(commandBars)
{
}

CTKPControlActions::~CTKPControlActions()
{
    RemoveAll();
}

CTKPControlAction* CTKPControlActions::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_actions[static_cast<size_t>(index)];
}

CTKPControlAction* CTKPControlActions::FindAction(int id) const
{
    // Ids of 0 or less, or above kMaxCommandId, never match. Add therefore creates a new action on
    // every call with such an id, for example twice for id 0.
    if (id <= 0 || id > CTKPControl::kMaxCommandId)
        return nullptr;
    for (CTKPControlAction* action : m_actions) {
        if (action->GetId() == id)
            return action;
    }
    return nullptr;
}

CTKPControlAction* CTKPControlActions::Add(int id)
{
    CTKPControlAction* existing = FindAction(id);
    if (existing != nullptr)
        return existing;
    CTKPControlAction* action = new CTKPControlAction(this);
    action->SetId(id);
    CString prompt;
    if (id > 0 && GetThreadResourceManager()->LoadString(&prompt, static_cast<UINT>(id)))
        action->SetPrompt(prompt);
    m_actions.push_back(action);
    return action;
}

void CTKPControlActions::RemoveAll()
{
    std::vector<CTKPControlAction*> actions;
    // The list is swapped out first, so the collection is already empty while controls detach and
    // actions are released.
    actions.swap(m_actions);
    for (CTKPControlAction* action : actions) {
        action->DetachAllControls();
        action->InternalRelease();
    }
}
