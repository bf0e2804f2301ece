/*
 * Tests how controls get shared actions by id and how an action passes its texts and states to the
 * controls attached to it. Actions are added, found and removed through a CTKPControlActions list.
 * Each action strips accelerator text from its caption and falls back to the tooltip, notifies
 * attached controls only when a value changes, and reads as enabled in customize mode. RemoveAll
 * must end with every control detached, even a control that refuses to let go.
 */
#include <gtest/gtest.h>
#include "CTKPControlAction.h"
#include "CTKPControlActions.h"
#include "CTKPControls.h"
#include "ModelFixtures.h"

namespace {

// Actions are shared by every control of an id; the toolkit's own commands (9100-9299) and the
// special list ids (35000-35003) must never get one, or their controls would take texts and
// enabled states from an action nobody updates.
TEST(ControlActionsTest, ActionIdRange)
{
    // Each excluded band is tested at its edges, 9100/9299 and 35000/35003, alongside neighbours
    // just outside it. Every id at or below zero is refused, and 0x0FFFFFFE is the highest id
    // tested that still gets an action.
    struct Case { int id; bool gets; } cases[] = {
        {9099, true}, {9300, true}, {1, true}, {0x0FFFFFFE, true},
        {0, false}, {-5, false}, {9100, false}, {9299, false}, {35000, false}, {35003, false},
        {0x0FFFFFFF, false},
    };
    for (const Case& c : cases) {
        // Fresh bars for each case, so an action made in one case cannot be found in the next.
        ModelCommandBars bars;
        bars.EnableActions(TRUE);
        CTKPControls controls;
        controls.SetCommandBars(&bars);
        CTKPControl* control = controls.AddControl(new CTKPControl(), c.id);
        EXPECT_EQ(c.gets, control->GetAction() != nullptr) << c.id;
        // The control keeps its id whether or not it got an action.
        EXPECT_EQ(c.id, control->GetID()) << c.id;
    }
}

TEST(ControlActionsTest, WithoutActionsEnabledControlsKeepTheirOwnValues)
{
    ModelCommandBars bars;
    CTKPControls controls;
    controls.SetCommandBars(&bars);
    CTKPControl* control = controls.AddControl(new CTKPControl(), 120);
    EXPECT_EQ(nullptr, control->GetAction());
    // With actions off, adding a control creates no action in the list either.
    EXPECT_EQ(0, bars.GetActions()->GetCount());
    // A control without an action reports enabled state 1.
    EXPECT_EQ(1, control->GetEnabledState());
}

TEST(ControlActionsTest, FindActionRefusesIdsOutsideTheCommandRange)
{
    CTKPControlActions actions;
    CTKPControlAction* action = actions.Add(500);
    // Adding an id that already exists hands back the same action and does not grow the list.
    EXPECT_EQ(action, actions.Add(500));
    EXPECT_EQ(1, actions.GetCount());
    EXPECT_EQ(action, actions.FindAction(500));
    EXPECT_EQ(nullptr, actions.FindAction(0));
    // 0 and 0x0FFFFFFF fall outside the range FindAction accepts, so both come back null.
    EXPECT_EQ(nullptr, actions.FindAction(0x0FFFFFFF));
}

TEST(ControlActionsTest, CaptionIsCutAtTheTabAndARepeatNotifiesNobody)
{
    CTKPControlActions actions;
    CTKPControlAction* action = actions.Add(700);
    CountingControl* control = new CountingControl();
    control->SetAction(action);
    action->SetCaption(L"Open\tCtrl+O");
    EXPECT_EQ(CString(L"Open"), action->GetCaption());
    // One change of the caption gives the attached control exactly one changing and one changed
    // notice, both naming the caption property.
    EXPECT_EQ(std::vector<int>{CTKPControlAction::kPropertyCaption}, control->changing);
    EXPECT_EQ(std::vector<int>{CTKPControlAction::kPropertyCaption}, control->changed);
    action->SetCaption(L"Open\tCtrl+O");
    // Setting the same text again is not a change, so the count stays at one.
    EXPECT_EQ(1u, control->changed.size());
    // The action is detached before the control is released.
    control->SetAction(nullptr);
    control->InternalRelease();
}

TEST(ControlActionsTest, AttachedControlShowsTheActionsTexts)
{
    CTKPControlActions actions;
    CTKPControlAction* action = actions.Add(701);
    action->SetCaption(L"&Save");
    // The text before the newline becomes the description, and the text after it becomes the
    // tooltip.
    action->SetPrompt(L"Saves the layout\nSave layout");
    CTKPControl* control = new CTKPControl();
    control->SetCaption(L"Old caption");
    control->SetTooltip(L"Old tip");
    control->SetAction(action);
    EXPECT_EQ(CString(L"&Save"), control->GetCaption());
    EXPECT_EQ(CString(L"Save layout"), control->GetTooltip());
    EXPECT_EQ(CString(L"Saves the layout"), control->GetDescription());
    EXPECT_EQ(701, control->GetID());
    EXPECT_EQ(-1, control->GetEnabledState());
    action->SetEnabled(FALSE);
    EXPECT_FALSE(control->GetEnabled());
    control->SetAction(nullptr);
    // Detaching brings back the control's defaults: enabled 1, checked 0.
    EXPECT_EQ(1, control->GetEnabledState());
    EXPECT_EQ(0, control->GetCheckedState());
    control->InternalRelease();
}

TEST(ControlActionsTest, CaptionFallsBackToTheTooltip)
{
    // An empty caption takes the tooltip part of the prompt. A prompt without a newline ("Only")
    // serves as that tooltip, and an empty prompt leaves the caption empty.
    struct Case { LPCWSTR caption; LPCWSTR prompt; LPCWSTR expected; } cases[] = {
        {L"", L"Description\nTip", L"Tip"},
        {L"Caption", L"Description\nTip", L"Caption"},
        {L"", L"", L""},
        {L"", L"Only", L"Only"},
    };
    for (const Case& c : cases) {
        CTKPControlActions actions;
        CTKPControlAction* action = actions.Add(702);
        action->SetCaption(c.caption);
        action->SetPrompt(c.prompt);
        EXPECT_EQ(CString(c.expected), action->GetCaption()) << c.caption << "|" << c.prompt;
    }
}

TEST(ControlActionsTest, EnabledReadsOneInCustomizeMode)
{
    ModelCommandBars bars;
    CTKPControlAction* action = bars.CreateAction(703);
    action->SetEnabled(FALSE);
    EXPECT_FALSE(action->GetEnabled());
    // Customize mode makes every action read as enabled, whatever was set.
    bars.SetCustomizeMode(TRUE);
    EXPECT_TRUE(action->GetEnabled());
}

// A control whose SetAction ignores the request to let go.
class StubbornControl : public CTKPControl {
public:
    // Forwards only attaching calls, so SetAction(nullptr) leaves the action in place.
    void SetAction(CTKPControlAction* action) override
    {
        if (action != nullptr)
            CTKPControl::SetAction(action);
    }
};

TEST(ControlActionsTest, RemoveAllEndsWhenAControlDoesNotDetach)
{
    CTKPControlActions actions;
    CTKPControlAction* action = actions.Add(704);
    StubbornControl* stubborn = new StubbornControl();
    CTKPControl* plain = new CTKPControl();
    stubborn->SetAction(action);
    plain->SetAction(action);
    // RemoveAll must return even though one control ignores SetAction(nullptr).
    actions.RemoveAll();
    EXPECT_EQ(0, actions.GetCount());
    // The stubborn control still ends with no action after RemoveAll.
    EXPECT_EQ(nullptr, stubborn->GetAction());
    EXPECT_EQ(nullptr, plain->GetAction());
    stubborn->InternalRelease();
    plain->InternalRelease();
}

} // namespace
