#pragma once
#include "Framework.h"
#include <vector>

class CTKPTaskPanel;
class CTKPTaskPanelItem;
class CTKPPropExchange;

// CTKPTaskPanelItems: an ordered collection of task-panel items holding one reference to each.
// Removal takes the item out of the array before anyone is told, so an owner that removes items
// from inside a removal notification (code 10) never sees a half-removed entry, and loops over
// the collection re-read the count after every call that may notify.
// User-interface thread of the panel only.
class CTKPTaskPanelItems : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPTaskPanelItems)
public:
    explicit CTKPTaskPanelItems(CTKPTaskPanel* panel, CCmdTarget* owner = nullptr);
    ~CTKPTaskPanelItems() override;

    // Sets the id (and with it caption and tooltip), appends, repositions with animation.
    CTKPTaskPanelItem* Add(CTKPTaskPanelItem* item, UINT id);
    // An index below 0 or above the count appends.
    CTKPTaskPanelItem* InsertAt(int index, CTKPTaskPanelItem* item);
    void Move(CTKPTaskPanelItem* item, int index);
    void RemoveAt(int index);
    void Remove(CTKPTaskPanelItem* item);
    void RemoveAll(BOOL reposition = TRUE);

    int GetCount() const { return static_cast<int>(m_arrItems.size()); }
    CTKPTaskPanelItem* GetAt(int index) const;
    int IndexOf(const CTKPTaskPanelItem* item) const;
    // The next visible index from index in direction (+1/-1), or -1.
    int GetNextVisibleIndex(int index, int direction) const;
    CTKPTaskPanelItem* GetFirstVisibleItem() const;
    CTKPTaskPanelItem* GetLastVisibleItem() const;

    CTKPTaskPanel* GetPanel() const { return m_pPanel; }
    void SetPanel(CTKPTaskPanel* panel) { m_pPanel = panel; }
    CCmdTarget* GetOwner() const { return m_pOwner; }

    // Writes or reads every item under "Item" entries; reading removes all items first.
    void ExchangeProperties(CTKPPropExchange* px);
    // The only class this collection creates when loading.
    virtual CRuntimeClass* GetItemRuntimeClass() const;

private:
    void Detach(CTKPTaskPanelItem* item);
    void ExchangeEntries(CTKPPropExchange* px);
    BOOL ReadStoredClass(CTKPPropExchange* section) const;
    BOOL LoadEntry(CTKPPropExchange* section);
    BOOL StoreEntry(CTKPPropExchange* section, CTKPTaskPanelItem* item);
    void Reposition(BOOL animate) const;

    CTKPTaskPanel* m_pPanel;
    std::vector<CTKPTaskPanelItem*> m_arrItems;
    CCmdTarget* m_pOwner;
};
