/*
 * Tests how a command bar gets its icon and button sizes from its own settings, its command bars'
 * options and fixed defaults. Also tests which borders a toolbar and a popup bar report when no
 * theme is registered. Every table case builds a fresh command bars object and bar, so no option
 * carries over to the next case.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPToolBar.h"
#include "FakePaintManager.h"

namespace {

// Icon and button sizes of a bar: its own when set, else what the command bars' options say,
// else 16 x 16 icons on 22 x 22 buttons.
TEST(BarMetricsTest, IconAndButtonSizesFollowTheBarThenTheOptions)
{
    // Each case holds the bar's own sizes, the option sizes it may fall back on, the large-icons
    // switch and the expected answers. An empty CSize means unset. Where the bar's own button size
    // is unset, the button is six pixels wider and taller than the icon, so 20 x 18 icons give 26
    // x 24 buttons.
    struct Case {
        const char* name;
        bool withCommandBars;
        int type;
        CSize ownIcons, ownButtons, optionIcons, optionLargeIcons, optionPopupIcons;
        BOOL largeIcons;
        CSize icons, buttons;
    } cases[] = {
        {"no command bars", false, CTKPCommandBar::kTypeNormal, {}, {}, {}, {}, {16, 16}, FALSE, {16, 16}, {22, 22}},
        {"popup without command bars", false, CTKPCommandBar::kTypePopup, {}, {}, {}, {}, {16, 16}, FALSE, {16, 16}, {22, 22}},
        {"own icons", false, CTKPCommandBar::kTypeNormal, {24, 24}, {}, {}, {}, {16, 16}, FALSE, {24, 24}, {30, 30}},
        {"own buttons", true, CTKPCommandBar::kTypeNormal, {}, {40, 30}, {}, {}, {16, 16}, FALSE, {16, 16}, {40, 30}},
        {"options unset", true, CTKPCommandBar::kTypeNormal, {}, {}, {}, {}, {16, 16}, FALSE, {16, 16}, {22, 22}},
        {"option icons", true, CTKPCommandBar::kTypeNormal, {}, {}, {20, 18}, {}, {16, 16}, FALSE, {20, 18}, {26, 24}},
        {"large icons doubled", true, CTKPCommandBar::kTypeNormal, {}, {}, {}, {}, {16, 16}, TRUE, {32, 32}, {38, 38}},
        {"large icon size", true, CTKPCommandBar::kTypeNormal, {}, {}, {}, {24, 24}, {16, 16}, TRUE, {24, 24}, {30, 30}},
        {"large icons, own buttons", true, CTKPCommandBar::kTypeNormal, {}, {22, 22}, {}, {}, {16, 16}, TRUE, {16, 16}, {22, 22}},
        {"popup icons", true, CTKPCommandBar::kTypePopup, {}, {}, {}, {}, {20, 20}, TRUE, {20, 20}, {26, 26}},
    };
    for (const Case& c : cases) {
        CTKPCommandBars commandBars;
        CTKPCommandBarsOptions* options = commandBars.GetCommandBarsOptions();
        options->szIcons = c.optionIcons;
        options->szLargeIcons = c.optionLargeIcons;
        options->szPopupIcons = c.optionPopupIcons;
        options->bLargeIcons = c.largeIcons;
        CTKPCommandBar bar;
        bar.SetType(c.type);
        // Without this call the bar has no options to read, so the option fields set above cannot
        // change its answer.
        if (c.withCommandBars)
            bar.SetCommandBars(&commandBars);
        bar.SetIconSize(c.ownIcons);
        bar.SetButtonSize(c.ownButtons);
        EXPECT_EQ(c.icons, bar.GetIconSize()) << c.name;
        EXPECT_EQ(c.buttons, bar.GetButtonSize()) << c.name;
    }
}

TEST(BarMetricsTest, AToolBarAndAPopupBarAnswerTheStandardSizesBeforeAnyIsSet)
{
    CTKPToolBar toolBar;
    EXPECT_EQ(CSize(16, 16), toolBar.GetIconSize());
    EXPECT_EQ(CSize(22, 22), toolBar.GetButtonSize());
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    EXPECT_EQ(CSize(16, 16), popup->GetIconSize());
    EXPECT_EQ(CSize(22, 22), popup->GetButtonSize());
    // The popup comes from CreatePopupBar, not the stack, and is let go with InternalRelease.
    popup->InternalRelease();
}

// A program that registered no look at all still lays its bars out with the default theme's
// borders instead of failing.
TEST(BarMetricsTest, BordersWithoutAnyRegisteredThemeAreTheDefaultThemes)
{
    // Registers no paint manager for the default theme for this scope and drops the global one, so
    // the bars below find their borders with none to ask.
    ScopedThemeRegistration none(CTKPPaintManager::themeDefault, nullptr);
    ReleaseGlobalPaintManager();
    ASSERT_EQ(nullptr, GetGlobalPaintManager());
    CTKPToolBar toolBar;
    EXPECT_EQ(CRect(2, 2, 2, 2), toolBar.GetBorders());
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    EXPECT_EQ(CRect(3, 3, 3, 3), popup->GetBorders());
    popup->InternalRelease();
}

}  // namespace
