#pragma once
// CTKPRibbonTab: one tab of the ribbon: a tab item of the ribbon's tab control that owns the
// groups shown while it is selected. A contextual tab carries a context colour (1 to 7) and the
// caption of its tab set; adjacent contextual tabs of one colour and caption share a header in the
// caption row. While the tab is shown in the popup of a minimised ribbon, its popup bar is set.
// Reference counted through the tab item; removing it from the tab control removes its groups.
#include "CTKPTabManagerItem.h"

class CTKPCommandBar;
class CTKPRibbonBar;
class CTKPRibbonGroup;
class CTKPRibbonGroups;
class CTKPRibbonTabContextHeader;

class CTKPRibbonTab : public CTKPTabManagerItem {
    DECLARE_DYNCREATE(CTKPRibbonTab)
public:
    enum { kContextNone = 0, kContextBlue = 1, kContextYellow, kContextGreen, kContextRed, kContextPurple,
           kContextCyan, kContextOrange };

    CTKPRibbonTab();
    ~CTKPRibbonTab() override;

    void Copy(CTKPRibbonTab* source);
    // Hiding the selected tab selects the next visible one.
    void SetVisible(BOOL visible) override;
    // Before the tab control releases it: the tab's groups go first.
    void OnRemoved() override;
    // Appends a group (the tab takes over the caller's reference).
    CTKPRibbonGroup* AddGroup(CTKPRibbonGroup* group);
    CTKPRibbonGroups* GetGroups() const { return m_pGroups; }
    CTKPRibbonBar* GetRibbonBar() const { return m_pRibbon; }
    void SetRibbonBar(CTKPRibbonBar* ribbon) { m_pRibbon = ribbon; }
    int GetContextColor() const { return m_nContextColor; }
    void SetContextColor(int colour) { m_nContextColor = colour; }
    CString GetContextCaption() const { return m_strContextCaption; }
    void SetContextCaption(LPCWSTR caption) { m_strContextCaption = caption; }
    int GetID() const { return m_nId; }
    void SetID(int id) { m_nId = id; }
    int GetExtra() const { return m_nExtra; }
    void SetExtra(int extra) { m_nExtra = extra; }
    CTKPRibbonTabContextHeader* GetContextHeader() const { return m_pContextHeader; }
    void SetContextHeader(CTKPRibbonTabContextHeader* header) { m_pContextHeader = header; }
    CTKPCommandBar* GetPopupBar() const { return m_pPopupBar; }
    void SetPopupBar(CTKPCommandBar* bar) { m_pPopupBar = bar; }

    // The colour's name in image keys ("BLUE" ... "ORANGE"); empty for other values.
    static CString GetContextColorName(int colour);

private:
    CTKPRibbonGroups* m_pGroups;
    CTKPRibbonBar* m_pRibbon = nullptr;
    int m_nContextColor = kContextNone;
    CString m_strContextCaption;
    int m_nId = 0;
    int m_nExtra = 0;
    CTKPRibbonTabContextHeader* m_pContextHeader = nullptr;
    CTKPCommandBar* m_pPopupBar = nullptr;
};
