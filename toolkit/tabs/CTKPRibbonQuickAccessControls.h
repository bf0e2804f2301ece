#pragma once
// CTKPRibbonQuickAccessControls: the ordered quick-access list of a ribbon bar. Each entry is
// also a control of the ribbon's own collection, inserted just before the quick-access customize
// button's place (at the list's count with a system button, else count - 1, clamped to the
// collection); the ribbon's collection keeps index and parent, this list only the order. A second
// collection holds the commands the customize menu offers (filled by the application).
// User-interface thread only.
#include "CTKPControls.h"

class CTKPRibbonBar;

class CTKPRibbonQuickAccessControls : public CTKPControls {
    DECLARE_DYNCREATE(CTKPRibbonQuickAccessControls)
public:
    CTKPRibbonQuickAccessControls();
    ~CTKPRibbonQuickAccessControls() override;

    // Takes the entry out of the list and out of the ribbon's collection.
    void Remove(CTKPControl* control) override;
    void OnControlAdded(CTKPControl* control) override;
    void RefreshIndexes() override {}
    // Appends a copy of the control (the caller keeps its own).
    CTKPControl* AddCopy(CTKPControl* control);
    void RemoveAllEntries();
    // The ribbon collection index where a new entry goes for a list of `count` entries.
    static int MirrorIndex(int count, BOOL hasSystemButton, int collectionCount);

    void SetRibbonBar(CTKPRibbonBar* ribbon) { m_pRibbon = ribbon; }
    CTKPRibbonBar* GetRibbonBar() const { return m_pRibbon; }
    CTKPControls* GetOfferedCommands() const { return m_pOffered; }

private:
    CTKPRibbonBar* m_pRibbon = nullptr;
    CTKPControls* m_pOffered = nullptr;
};
