#pragma once
// The quick-access bar's own controls: the customize button (9603) that opens the customize
// menu, the "more" button (9611) that opens the controls the layout hid, the popup of the more
// button, and one offered-command entry of the customize menu.
#include "CTKPControlButton.h"
#include "CTKPControlPopup.h"
#include "CTKPPopupToolBar.h"
#include "CTKPRibbonBar.h"

class CTKPRibbonQuickAccessControls;

class CTKPRibbonBarControlQuickAccessPopup : public CTKPControlPopup {
    DECLARE_DYNCREATE(CTKPRibbonBarControlQuickAccessPopup)
public:
    CTKPRibbonBarControlQuickAccessPopup();
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    BOOL OnSetPopup(BOOL open) override;

    static constexpr DWORD kFlags = 24;
    static constexpr int kWidthNumerator = 13, kWidthDenominator = 22;
};

class CTKPRibbonBar::CControlQuickAccessMorePopup : public CTKPControlPopup {
public:
    CControlQuickAccessMorePopup();
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    BOOL OnSetPopup(BOOL open) override;
};

class CTKPRibbonBar::CMorePopupToolBar : public CTKPPopupToolBar {
public:
    explicit CMorePopupToolBar(CTKPRibbonBar* ribbon);
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    CRect GetBorders() override { return CRect(kBorder, kBorder, kBorder, kBorder); }
    void DrawCommandBar(CDC* dc, CRect clip) override;

    static constexpr int kBorder = 3;
    static constexpr int kWrapWidth = 300;

private:
    CTKPRibbonBar* m_pRibbon;
};

class CTKPRibbonBar::CControlQuickAccessCommand : public CTKPControlButton {
public:
    CControlQuickAccessCommand(CTKPRibbonQuickAccessControls* quickAccess, CTKPControl* offered);
    ~CControlQuickAccessCommand() override;
    void OnExecute() override;
    CTKPControl* GetOffered() const { return m_pOffered; }

private:
    CTKPRibbonQuickAccessControls* m_pQuickAccess;
    CTKPControl* m_pOffered;
};
