#pragma once
// CTKPCustomizeOptionsPage: the customize sheet's page of menu and tooltip options (template
// 9118). Every click is stored in the command bars' options at once; the page keeps copies of the
// six options it shows. The caller owns the page and adds it with CTKPCustomizeSheet::AddPage.
// User-interface thread only.
#include "Framework.h"
#include "CPropertyPage.h"
#include "CTKPGroupLine.h"

class CTKPCommandBars;
class CTKPCommandBarsOptions;
class CTKPCustomizeSheet;

class CTKPCustomizeOptionsPage : public CPropertyPage {
public:
    static constexpr UINT kTemplateId = 9118;
    enum : UINT { kIdAlwaysFullMenus = 100, kIdFullMenusAfterDelay = 101, kIdResetUsage = 102,
                  kIdLargeIcons = 103, kIdScreenTips = 104, kIdShortcutsInTips = 105, kIdAnimation = 106,
                  kIdFirstGroupLine = 107, kIdSecondGroupLine = 108 };
    static constexpr UINT kResetUsageString = 9170;
    static constexpr UINT kFirstAnimationString = 9179;
    static constexpr int kAnimationCount = 6;

    explicit CTKPCustomizeOptionsPage(CTKPCustomizeSheet* sheet);
    CTKPCustomizeOptionsPage(const CTKPCustomizeOptionsPage&) = delete;
    CTKPCustomizeOptionsPage& operator=(const CTKPCustomizeOptionsPage&) = delete;

    // Stores a check box's new state in the options; TRUE when the bars must be laid out again.
    static BOOL ApplyCheck(CTKPCommandBarsOptions& options, UINT controlId, BOOL checked);
    // Whether a check box may be used with these options.
    static BOOL IsCheckEnabled(const CTKPCommandBarsOptions& options, UINT controlId);
    // Stores the animation choice; -1 (nothing chosen) leaves it alone.
    static void ApplyAnimation(CTKPCommandBarsOptions& options, int index);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTKPCommandBars* GetCommandBars() const;
    void UpdateEnabling();
    void OnCheckClicked(UINT controlId);
    void OnResetUsage();

    CTKPCustomizeSheet* m_pSheet;
    BOOL m_bAlwaysShowFullMenus;
    BOOL m_bShowFullAfterDelay;
    BOOL m_bLargeIcons;
    BOOL m_bToolBarScreenTips;
    BOOL m_bToolBarAccelTips;
    int m_nAnimationType;
    CTKPGroupLine m_groupLines[2];
};
