#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBars;
class CTKPControlAction;

// CTKPControlActions: the command bars' actions, one per command id, in insertion order, each
// held by one reference. User-interface thread only.
class CTKPControlActions : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPControlActions)
public:
    explicit CTKPControlActions(CTKPCommandBars* commandBars = nullptr);
    ~CTKPControlActions() override;

    CTKPControlAction* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_actions.size()); }
    // None for ids of 0 or less or above the highest command id.
    CTKPControlAction* FindAction(int id) const;
    // The existing action of the id, or a new one whose prompt is the id's string.
    CTKPControlAction* Add(int id);
    // Every action lets go of its controls and is released.
    void RemoveAll();
    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }

private:
    std::vector<CTKPControlAction*> m_actions;
    CTKPCommandBars* m_pCommandBars;
};
