/*
 * Tests the base command bar control's own rules. These cover how prompts and captions split into
 * description, tip, caption and shortcut, and how enabled, checked and style values fall back
 * through an action or the bar. They also cover when a caption is shown, which image manager a
 * control uses, and how a submenu caption yields a command ID. Hide flags and accessibility are
 * tested as well. Two tests place a bar in a real host window: one checks accessible locations in
 * screen coordinates and one resizes a control by its edge during customization.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CScopeExit.h"
#include "MessagePump.h"
#include "CTKPCommandBar.h"
#include "CTKPControlAction.h"
#include "CTKPControls.h"
#include "IconImageHandle.h"
#include "CTKPImageManager.h"
#include "CTKPPopupBar.h"
#include "ModelFixtures.h"

namespace {

TEST(ControlTest, SetPromptSplitsDescriptionTipAndCaption)
{
    // A prompt with no newline serves as description, tip and caption. With newlines its parts are
    // description, tip and caption, and the tip stands in when no caption part follows. An
    // existing caption is kept, and an empty prompt leaves description and tip empty.
    struct Case { LPCWSTR caption; LPCWSTR prompt; LPCWSTR description; LPCWSTR tip; LPCWSTR expectCaption; } cases[] = {
        {L"", L"Only", L"Only", L"Only", L"Only"},
        {L"", L"Desc\nTip", L"Desc", L"Tip", L"Tip"},
        {L"", L"Desc\nTip\nCaption", L"Desc", L"Tip", L"Caption"},
        {L"Mine", L"Desc\nTip\nCaption", L"Desc", L"Tip", L"Mine"},
        {L"Mine", L"", L"", L"", L"Mine"},
    };
    for (const Case& c : cases) {
        CTKPControl control;
        control.SetCaption(c.caption);
        control.SetPrompt(c.prompt);
        EXPECT_EQ(CString(c.description), control.GetDescription()) << c.prompt;
        EXPECT_EQ(CString(c.tip), control.GetTooltip()) << c.prompt;
        EXPECT_EQ(CString(c.expectCaption), control.GetCaption()) << c.prompt;
    }
}

TEST(ControlTest, CaptionKeepsTheTextAfterTheTabAsShortcut)
{
    CTKPControl control;
    // Text after the tab becomes the shortcut, while the caption keeps its & marker.
    control.SetCaption(L"&Open\tCtrl+O");
    EXPECT_EQ(CString(L"&Open"), control.GetCaption());
    EXPECT_EQ(CString(L"Ctrl+O"), control.GetShortcutText());
    // A custom caption wins over later SetCaption calls until ResetCustomization drops it.
    control.SetCustomCaption(L"My &Open");
    control.SetCaption(L"Other");
    EXPECT_EQ(CString(L"My &Open"), control.GetCaption());
    control.ResetCustomization();
    EXPECT_EQ(CString(L"Other"), control.GetCaption());
}

TEST(ControlTest, EnabledMinusOneFollowsTheActionOrCountsAsEnabled)
{
    CTKPControl alone;
    // A control with no action treats -1 as enabled.
    alone.SetEnabled(-1);
    EXPECT_TRUE(alone.GetEnabled());

    ModelCommandBars bars;
    CTKPControlAction* action = bars.CreateAction(300);
    CTKPControl* follower = new CTKPControl();
    // Once bound to an action, enabled and checked reflect the action's current values, so later
    // changes on the action show at once.
    follower->SetAction(action);
    action->SetEnabled(FALSE);
    EXPECT_FALSE(follower->GetEnabled());
    action->SetEnabled(TRUE);
    EXPECT_TRUE(follower->GetEnabled());
    action->SetChecked(TRUE);
    EXPECT_EQ(1, follower->GetChecked());
    follower->SetAction(nullptr);
    follower->InternalRelease();
}

TEST(ControlTest, EffectiveStyleFallbackChain)
{
    // The first value that is set wins: a custom style other than -1, then a nonzero style, then a
    // nonzero fallback, then the bar's default. For example -1, 0, 2, 3 gives the fallback 2.
    struct Case { int custom; int style; int fallback; int barDefault; int expected; } cases[] = {
        {-1, 0, 0, 0, 0},
        {-1, 0, 0, 3, 3},
        {-1, 0, 2, 3, 2},
        {-1, 1, 2, 3, 1},
        {4, 1, 2, 3, 4},
        {0, 1, 2, 3, 0},  // a custom style of 0 is a choice, not "none"
    };
    for (const Case& c : cases) {
        // A bar is needed because its default is the last link of the chain.
        CTKPCommandBar* bar = new CTKPCommandBar();
        bar->SetDefaultButtonStyle(c.barDefault);
        CTKPControl* control = bar->GetControls()->AddControl(new CTKPControl(), 10);
        control->SetCustomStyle(c.custom);
        control->SetStyle(c.style);
        control->SetFallbackStyle(c.fallback);
        EXPECT_EQ(c.expected, control->GetEffectiveStyle()) << c.custom << c.style << c.fallback << c.barDefault;
        bar->InternalRelease();
    }
}

TEST(ControlTest, CaptionVisibleByTypeAndStyle)
{
    const int kIdWithIcon = 4100, kIdWithoutIcon = 4101;
    // An icon is registered only for 4100, so the icon flag picks the ID. Plain buttons show the
    // caption only without an icon, while popup, label, check box and radio types show it even
    // with one. Combo boxes and edits hide it by default. Explicit caption styles override all of
    // that, and tkpButtonIcon hides it even when there is no icon.
    struct Case { int type; int style; bool icon; bool visible; } cases[] = {
        {tkpControlButton, 0, false, true},   {tkpControlButton, 0, true, false},
        {tkpControlButtonPopup, 0, true, false}, {tkpControlSplitButtonPopup, 0, false, true},
        {tkpControlPopup, 0, true, true},     {tkpControlLabel, 0, true, true},
        {tkpControlCheckBox, 0, true, true},  {tkpControlRadioButton, 0, true, true},
        {tkpControlComboBox, 0, false, false}, {tkpControlEdit, 0, false, false},
        {tkpControlButton, tkpButtonCaption, true, true}, {tkpControlButton, tkpButtonIcon, false, false},
        {tkpControlButton, tkpButtonIconAndCaption, true, true},
        {tkpControlComboBox, tkpButtonIconAboveCaption, false, true},
    };
    ModelCommandBars bars;
    CTKPImageManager* images = new CTKPImageManager();
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    ASSERT_TRUE(images->SetIcon(IconImageHandle(icon, FALSE), kIdWithIcon, 16));
    bars.SetImageManager(images);
    for (const Case& c : cases) {
        CTKPControls controls;
        controls.SetCommandBars(&bars);
        // Each case uses a new collection bound to the bars, so the image lookup goes through the
        // bars' manager.
        CTKPControl* control = controls.AddControl(new CTKPControl(), c.icon ? kIdWithIcon : kIdWithoutIcon, L"&Go");
        control->SetType(c.type);
        control->SetStyle(c.style);
        EXPECT_EQ(c.visible, control->IsCaptionVisible() != FALSE) << c.type << "/" << c.style << "/" << c.icon;
    }
    // Without caption text there is nothing to show, even with the caption style.
    CTKPControl empty;
    empty.SetStyle(tkpButtonCaption);
    EXPECT_FALSE(empty.IsCaptionVisible());
}

// A bar answers its own image manager, else its command bars', and ends at the process-wide one;
// a control on it finds its icon there.
TEST(ControlTest, ImageManagerChainEndsAtTheProcessWideManager)
{
    const UINT kIconId = 47311;
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    ASSERT_TRUE(ImageManagerInstance().SetIcon(IconImageHandle(icon, FALSE), kIconId, 16));
    // The process-wide manager outlives this test: its icon goes with it.
    const CScopeExit forgetIcon([=] { ImageManagerInstance().RemoveIconSet(kIconId); });
    ModelCommandBars bars;
    CTKPImageManager* barsImages = new CTKPImageManager();
    bars.SetImageManager(barsImages);

    CTKPCommandBar* alone = new CTKPCommandBar();
    CTKPCommandBar* owned = new CTKPCommandBar();
    CTKPImageManager* ownImages = new CTKPImageManager();
    owned->SetImageManager(ownImages);
    CTKPCommandBar* inBars = new CTKPCommandBar();
    inBars->SetCommandBars(&bars);
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    // Only the process-wide manager holds icon 47311, so a control finds the icon just where its
    // bar falls through to that manager. A bar's own manager or the bars' manager answers first. A
    // windowless popup with no command bars also ends at the process-wide one.
    const struct { const char* name; CTKPCommandBar* bar; CTKPImageManager* expected; bool icon; } kCases[] = {
        {"alone", alone, &ImageManagerInstance(), true},
        {"own manager", owned, ownImages, false},
        {"in command bars", inBars, barsImages, false},
        {"popup alone", popup, &ImageManagerInstance(), true},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.expected, c.bar->GetImageManager()) << c.name;
        CTKPControl* control = c.bar->GetControls()->AddControl(new CTKPControl(), static_cast<int>(kIconId));
        EXPECT_EQ(c.expected, control->GetImageManager()) << c.name;
        EXPECT_EQ(c.icon, control->GetImage(16) != nullptr) << c.name;
    }
    for (CTKPCommandBar* bar : {alone, owned, inBars, static_cast<CTKPCommandBar*>(popup)})
        bar->InternalRelease();
}

TEST(ControlTest, CaptionAlwaysVisibleOnAPopupBar)
{
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    CTKPControl* control = popup->GetControls()->AddControl(new CTKPControl(), 10);
    control->SetStyle(tkpButtonIcon);
    // On a popup bar the caption shows even with the icon-only style.
    EXPECT_TRUE(control->IsCaptionVisible());
    popup->InternalRelease();
}

TEST(ControlTest, SubmenuCaptionNumberIsOnlyTakenWhenItIsACommandId)
{
    // Only decimal digits after a tab count, the value must lie from 1 to 268435454, and the tab
    // needs at least one character before it; the caption is then the text before the tab. In
    // every other case the result is 0 and the caption stays empty.
    struct Case { LPCWSTR text; int id; LPCWSTR caption; } cases[] = {
        {L"&Tools\t32771", 32771, L"&Tools"},
        {L"&Tools\tCtrl+T", 0, L""},
        {L"&Tools\t12abc", 0, L""},
        {L"&Tools\t-5", 0, L""},
        {L"&Tools\t0", 0, L""},
        {L"&Tools\t4294967297", 0, L""},   // would wrap round to 1 in 32 bits
        {L"&Tools\t268435455", 0, L""},    // above the highest command id
        {L"&Tools\t268435454", 268435454, L"&Tools"},
        {L"\t32771", 0, L""},               // no character before the tab
        {L"&Tools\t", 0, L""},
    };
    for (const Case& c : cases) {
        CString caption;
        EXPECT_EQ(c.id, CTKPControl::ParseSubmenuCommandId(c.text, &caption)) << c.text;
        EXPECT_EQ(CString(c.caption), caption) << c.text;
    }
}

TEST(ControlTest, HiddenWhileAHideFlagOutsideTheMaskIsSet)
{
    CTKPControl control;
    // A wrap hide flag hides the control unless the mask passed to IsVisible includes that flag.
    control.SetHideFlags(tkpHideWrap);
    EXPECT_FALSE(control.IsVisible());
    EXPECT_TRUE(control.IsVisible(tkpHideWrap));
    // Hiding through SetVisible is not masked away.
    control.SetVisible(FALSE);
    EXPECT_FALSE(control.IsVisible(tkpHideWrap));
    control.SetVisible(TRUE);
    control.SetHideFlags(tkpHideExpand);
    control.SetExpanded(0);
    EXPECT_TRUE(control.IsVisible());
}

TEST(ControlTest, AccessibleNameRoleAndState)
{
    CTKPControl control;
    control.SetCaption(L"&Save\tCtrl+S");
    // The accessible name drops the & but keeps the tab and the shortcut.
    EXPECT_EQ(CString(L"Save\tCtrl+S"), control.GetAccessibleName());
    EXPECT_EQ(12, control.GetAccessibleRole());  // menu item outside toolbars
    control.SetEnabled(FALSE);
    control.SetChecked(1);
    EXPECT_EQ(0x100000 | 0x1 | 0x10, control.GetAccessibleState());
}

} // namespace

namespace {

TEST(ControlAccessibleTest, LocationAndHitTestInScreenCoordinates)
{
    // A visible host gives the bar a real window, so client-to-screen conversion has real
    // coordinates to work with.
    testsupport::CFrameworkTestHost host(300, 200, WS_POPUP | WS_VISIBLE);
    CTKPCommandBar* bar = new CTKPCommandBar();
    ASSERT_TRUE(bar->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(20, 30, 220, 90), &host, 0));
    CTKPControl* control = bar->GetControls()->AddControl(new CTKPControl(), 10, L"&Go");
    // The control rect is in bar client coordinates, and the bar sits at (20,30) in the host, so
    // the expected screen rect is converted through the bar.
    control->SetRect(CRect(10, 5, 40, 25));
    CRect expected(10, 5, 40, 25);
    bar->ClientToScreen(&expected);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    IAccessible* accessible = control->GetAccessible();
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, accessible->accLocation(&left, &top, &width, &height, self));
    EXPECT_EQ(expected, CRect(left, top, left + width, top + height));
    VARIANT hit;
    // Inside the rect the hit test fills an integer VARIANT; five pixels right of it, it returns
    // S_FALSE with an empty VARIANT.
    EXPECT_EQ(S_OK, accessible->accHitTest(expected.left + 1, expected.top + 1, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(S_FALSE, accessible->accHitTest(expected.right + 5, expected.top, &hit));
    EXPECT_EQ(VT_EMPTY, hit.vt);
    IDispatch* parent = nullptr;
    // The parent comes back as a counted reference that the test releases.
    ASSERT_EQ(S_OK, accessible->get_accParent(&parent));
    EXPECT_NE(nullptr, parent);
    if (parent != nullptr)
        parent->Release();
    long children = -1;
    EXPECT_EQ(S_OK, accessible->get_accChildCount(&children));
    EXPECT_EQ(0, children);
    VARIANT other;
    other.vt = VT_I4;
    other.lVal = 2;
    BSTR name = nullptr;
    // The control has no children, so any child ID other than self is rejected.
    EXPECT_EQ(E_INVALIDARG, accessible->get_accName(other, &name));
    bar->DestroyWindow();
    bar->InternalRelease();
}

} // namespace

namespace {

// Fixes the smallest width a resize may produce at 50.
class MinWidthControl : public CTKPControl {
public:
    int GetCustomizeMinWidth() const override { return 50; }
};

TEST(ControlCustomizeTest, ResizeFromTheEdgeSetsTheWidth)
{
    // The control spans x 10 to 60. Dragging the right edge from 60 to 90 gives 50 + 30 = 80, and
    // dragging the left edge from 11 to 0 moves the left to 0 and gives 60. Dragging the right
    // edge to 20 would leave 10, which is raised to 50. A width of 0 means no width was ever set.
    struct Case { CPoint press; std::vector<std::pair<UINT, int>> messages; int expected; } cases[] = {
        {CPoint(60, 10), {{WM_MOUSEMOVE, 90}, {WM_LBUTTONUP, 90}}, 80},       // right edge dragged right
        {CPoint(11, 10), {{WM_MOUSEMOVE, 0}, {WM_LBUTTONUP, 0}}, 60},         // left edge dragged left
        {CPoint(60, 10), {{WM_MOUSEMOVE, 20}, {WM_LBUTTONUP, 20}}, 50},       // never below the minimum
        {CPoint(60, 10), {{WM_MOUSEMOVE, 90}, {WM_KEYDOWN, VK_ESCAPE}}, 0},   // Escape cancels
        {CPoint(30, 10), {{WM_MOUSEMOVE, 90}, {WM_LBUTTONUP, 90}}, 0},        // not at an edge
    };
    for (const Case& c : cases) {
        testsupport::CFrameworkTestHost host(300, 200, WS_POPUP | WS_VISIBLE);
        CTKPCommandBar* bar = new CTKPCommandBar();
        ASSERT_TRUE(bar->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 40), &host, 0));
        CTKPControl* control = bar->GetControls()->AddControl(new MinWidthControl(), 10, L"&Find");
        control->SetRect(CRect(10, 5, 60, 25));
        // The messages are posted before the resize starts, so OnCustomizeResize finds them queued
        // and returns without any real input.
        for (const auto& m : c.messages) {
            LPARAM where = m.first == WM_KEYDOWN ? 0 : MAKELPARAM(m.second, 10);
            ::PostMessageW(bar->GetSafeHwnd(), m.first, m.first == WM_KEYDOWN ? m.second : 0, where);
        }
        control->OnCustomizeResize(c.press);
        EXPECT_EQ(c.expected, control->GetWidth()) << c.press.x << " -> " << c.messages[0].second;
        // Capture must be released whatever ended the drag.
        EXPECT_EQ(nullptr, ::GetCapture());
        // Messages the resize did not take, as when the press missed an edge, are drained before
        // the bar is destroyed.
        testsupport::PumpMessages();
        bar->DestroyWindow();
        bar->InternalRelease();
    }
}

} // namespace
