#pragma once
// CTKPRibbonGroupControlPopup: the button that stands for a group the reduction collapsed to its
// smallest form; it opens the group in a popup. On a ribbon it finds the group it shows by its own
// id, so a copy on the quick-access bar opens the same group.
#include "CTKPControlPopup.h"

class CTKPRibbonGroup;

class CTKPRibbonGroupControlPopup : public CTKPControlPopup {
    DECLARE_SERIAL(CTKPRibbonGroupControlPopup)
public:
    CTKPRibbonGroupControlPopup();
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    BOOL IsVisible(DWORD skipHideFlags = 0) const override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;
    void SetParent(CTKPCommandBar* parent) override;
    BOOL OnSetPopup(BOOL open) override;

    void SetGroup(CTKPRibbonGroup* group) { m_pGroup = group; }
    CTKPRibbonGroup* GetGroup() const { return m_pGroup; }
    CTKPRibbonGroup* GetShownGroup() const { return m_pShowGroup; }
    void SetShownGroup(CTKPRibbonGroup* group) { m_pShowGroup = group; }

    static constexpr DWORD kFlags = 8;

private:
    CTKPRibbonGroup* m_pGroup = nullptr;
    CTKPRibbonGroup* m_pShowGroup = nullptr;
};
