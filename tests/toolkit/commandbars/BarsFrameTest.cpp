/*
 * Checks how the frame's bars are laid out, when toolbar tips appear, the chevron and close
 * button, the add-or-remove lists, focus tracking, caption placement, button creation and command
 * updates. Most tests work on the fixture's frame, change one option or control and read the
 * result back through getters. Several tests put back the options, types or flags they changed.
 * The ToolBarButtonsTest cases build their own AnsweringFrame with the fake look and destroy its
 * window at the end, because that frame's answers decide how buttons and the expand popup are
 * made.
 */
#include "BarsFrameTestSupport.h"

using namespace barsframetest;

TEST_F(BarsFrameTest, BarsAreLaidOutInTheTopDockBarAboveTheStatusBar)
{
    CTKPDockBar* top = m_frame->Bars()->GetDockBar(tkpBarTop);
    ASSERT_NE(nullptr, top);
    const CRect topRect = ClientRectOf(top);
    const CRect menuRect = ClientRectOf(m_frame->menuBar);
    const CRect toolRect = ClientRectOf(m_frame->toolBar);
    // The top dock bar must start at the frame's top edge and have some height.
    EXPECT_EQ(0, topRect.top);
    EXPECT_GT(topRect.Height(), 0);
    // The menu bar has its row alone; the toolbar is on the next row.
    EXPECT_EQ(0, top->GetRowOf(m_frame->menuBar));
    EXPECT_EQ(1, top->GetRowOf(m_frame->toolBar));
    EXPECT_LE(menuRect.bottom, toolRect.top);
    EXPECT_EQ(topRect.Width(), menuRect.Width());   // whole row, stretched
    EXPECT_GE(toolRect.Height(), 22);
    CRect client;
    m_frame->GetClientRect(&client);
    const CRect status = ClientRectOf(&m_frame->statusBar);
    // The status bar must end at the bottom of the frame's client area.
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(4, m_frame->statusBar.GetPaneCount());
    // The toolbar resource: four buttons, the separator before the third as a group start.
    CTKPControls* buttons = m_frame->toolBar->GetControls();
    // Collects only permanent controls, so an expand button added by the layout is not counted;
    // the separator in the resource adds no id here and instead marks 57603 as starting a group.
    std::vector<int> ids;
    for (int i = 0; i < buttons->GetCount(); ++i) {
        if (!buttons->GetControlAt(i)->IsTemporary())
            ids.push_back(buttons->GetControlAt(i)->GetID());
    }
    EXPECT_EQ((std::vector<int>{57600, 57601, 57603, 57607}), ids);
    EXPECT_TRUE(buttons->FindControlById(57603)->GetBeginGroup());
}

// A toolbar's tip is its control's tool tip, with the shortcut when the options ask for it, and
// none while the options, a pressed control or a popup-type bar say so.
TEST_F(BarsFrameTest, ToolbarTipsFollowTheOptionsAndTheBarsState)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPControl* first = bar->GetControlAt(0);
    first->SetTooltip(L"New");
    first->SetShortcutText(L"Ctrl+N");
    const CPoint inside = first->GetRect().CenterPoint();
    CTKPCommandBarsOptions* options = m_frame->Bars()->GetCommandBarsOptions();
    struct Case {
        const char* name;
        BOOL screenTips, accelTips;
        int pressed, type;
        DWORD flags;
        const wchar_t* tip;   // null: no tip
        BOOL menuTips;
    } cases[] = {
        {"plain tip", TRUE, FALSE, 0, CTKPCommandBar::kTypeNormal, 0, L"New", FALSE},
        {"with its shortcut", TRUE, TRUE, 0, CTKPCommandBar::kTypeNormal, 0, L"New (Ctrl+N)", FALSE},
        {"tips off", FALSE, FALSE, 0, CTKPCommandBar::kTypeNormal, 0, nullptr, FALSE},
        {"a control pressed", TRUE, FALSE, 1, CTKPCommandBar::kTypeNormal, 0, nullptr, FALSE},
        {"popup-type bar", TRUE, FALSE, 0, CTKPCommandBar::kTypePopup, 0, nullptr, FALSE},
        {"popup-type bar, control asks", TRUE, FALSE, 0, CTKPCommandBar::kTypePopup, 0x40, L"New", FALSE},
        {"popup-type bar, tips in menus", TRUE, FALSE, 0, CTKPCommandBar::kTypePopup, 0, L"New", TRUE},
        {"tips in menus, but tips off", FALSE, FALSE, 0, CTKPCommandBar::kTypePopup, 0, nullptr, TRUE},
    };
    // The original flags are saved so that each case ORs its flag onto them, not onto the flags
    // left by the previous case.
    const DWORD flags = first->GetFlags();
    for (const Case& c : cases) {
        options->bToolBarScreenTips = c.screenTips;
        options->bToolBarAccelTips = c.accelTips;
        options->bShowPopupBarToolTips = c.menuTips;
        first->SetPressed(c.pressed);
        bar->SetType(c.type);
        first->SetFlags(flags | c.flags);
        TOOLINFOW info = {};
        info.cbSize = kToolInfoSize;
        // Returns the control's id and fills in text and rect when a tip applies, or -1 when none
        // applies; with accel tips on, "New" and "Ctrl+N" give "New (Ctrl+N)".
        const INT_PTR id = bar->OnToolHitTest(inside, &info);
        if (c.tip == nullptr) {
            EXPECT_EQ(-1, id) << c.name;
        } else {
            EXPECT_EQ(first->GetID(), id) << c.name;
            ASSERT_NE(nullptr, info.lpszText) << c.name;
            EXPECT_STREQ(c.tip, info.lpszText) << c.name;
            EXPECT_EQ(first->GetRect(), CRect(info.rect)) << c.name;
        }
        // Releases what the hit test put in info on every pass, including passes that gave no tip.
        ReleaseToolInfo(&info);
    }
    first->SetPressed(0);
    first->SetFlags(flags);
    bar->SetType(CTKPCommandBar::kTypeNormal);
    options->bShowPopupBarToolTips = FALSE;
}

// The bar's own buttons: the chevron is a keyboard stop whose popup opens against its right edge
// (it sits at the bar's end); the close button of a floating bar is for the mouse only.
TEST_F(BarsFrameTest, TheChevronIsAKeyboardStopAndTheCloseButtonIsNot)
{
    CTKPToolBar* bar = m_frame->toolBar;
    // The option keeps the expand button on the bar even when every button fits.
    m_frame->Bars()->GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(bar));
    testsupport::PumpMessages();
    bar->OnRecalcLayout();
    CTKPControl* expand = bar->GetExpandButton();
    CTKPControl* close = bar->GetControls()->FindControl(0, static_cast<int>(CTKPToolBar::kIdHideButton), FALSE, FALSE);
    ASSERT_NE(nullptr, expand);
    ASSERT_NE(nullptr, close);
    ASSERT_TRUE(expand->IsVisible());
    ASSERT_TRUE(close->IsVisible());
    // Walk the keyboard selection once round the bar and a little more.
    std::vector<CTKPControl*> reached;
    // Takes two more Right presses than there are controls, so every keyboard stop comes up at
    // least once; a control that Right skips never appears in reached.
    bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, TRUE, TRUE);
    for (int i = 0; i < bar->GetControlCount() + 2; ++i) {
        reached.push_back(bar->GetSelectedControl());
        bar->HandleKeyDown(VK_RIGHT, 0);
    }
    bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    auto wasReached
        = [&](CTKPControl* control) { return std::find(reached.begin(), reached.end(), control) != reached.end(); };
    const struct {
        const char* what;
        CTKPControl* control;
        bool stop;
        bool popupAtRightEdge;
    } cases[] = {
        {"chevron", expand, true, true},
        {"close button", close, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stop, wasReached(c.control)) << c.what;
        // Only the chevron's popup must be placed against the far side, because the chevron sits
        // at the bar's end.
        EXPECT_EQ(c.popupAtRightEdge,
                  (CTKPPopupBar::PlacementFlagsFor(c.control, FALSE) & CTKPPopupPlacement::kFarSide) != 0)
            << c.what;
    }
}

// The add-or-remove-buttons list: one check entry per button (a button the user removed comes
// back unchecked), toggling a button's visibility, and a separated reset entry at the end.
TEST_F(BarsFrameTest, ButtonListShowsHidesAndResetsTheToolbarsButtons)
{
    CTKPToolBar* bar = m_frame->toolBar;
    m_frame->Bars()->SetCustomizeAvail(TRUE);
    CTKPControls* controls = bar->GetControls();
    int buttons = 0;   // the bar's own buttons, not the expand button the layout added
    for (int i = 0; i < controls->GetCount(); ++i)
        buttons += controls->GetControlAt(i)->IsTemporary() ? 0 : 1;
    ASSERT_GE(buttons, 3);
    // Removes the second button but keeps its id, so its entry can still be matched after the list
    // is built.
    const int removedId = controls->GetControlAt(1)->GetID();
    controls->Remove(controls->GetControlAt(1));

    CTKPPopupBar* list = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    bar->FillButtonList(list->GetControls());
    CTKPControls* entries = list->GetControls();
    // One entry per button counted before the removal, plus the reset entry; with four buttons
    // that is five entries, and the reset entry is at index 4.
    ASSERT_EQ(buttons + 1, entries->GetCount());
    CTKPControl* reset = entries->GetControlAt(buttons);
    EXPECT_EQ(static_cast<int>(CTKPToolBar::kIdResetEntry), reset->GetID());
    EXPECT_TRUE(reset->GetBeginGroup());
    // The entry for the removed button must point at a hidden target and be unchecked, while entry
    // 0 stays checked.
    auto* removedEntry = dynamic_cast<CTKPToolBar::CControlButtonCustomize*>(entries->GetControlAt(1));
    ASSERT_NE(nullptr, removedEntry);
    ASSERT_NE(nullptr, removedEntry->GetTarget());
    EXPECT_EQ(removedId, removedEntry->GetTarget()->GetID());
    EXPECT_EQ(0, removedEntry->GetChecked());
    EXPECT_FALSE(removedEntry->GetTarget()->IsVisible());
    EXPECT_EQ(1, entries->GetControlAt(0)->GetChecked());

    // Executing an entry toggles its button: the removed one comes back and is checked, and the
    // first one is hidden.
    removedEntry->OnExecute();
    EXPECT_TRUE(removedEntry->GetTarget()->IsVisible());
    EXPECT_EQ(1, removedEntry->GetChecked());
    auto* firstEntry = static_cast<CTKPToolBar::CControlButtonCustomize*>(entries->GetControlAt(0));
    firstEntry->OnExecute();
    EXPECT_FALSE(firstEntry->GetTarget()->IsVisible());

    // The reset entry asks first; OK brings the shipped buttons back.
    testsupport::ModalScript script;
    // Fails until a window of the standard dialog class exists, then posts IDOK to it so the
    // confirmation returns OK.
    script.Then("confirm the reset", [] {
        HWND box = ::FindWindowW(L"#32770", nullptr);
        if (box == nullptr)
            return false;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    script.OnAbort([] {});
    script.Start();
    // OnExecute blocks on the confirmation; the script answers it from inside the dialog's loop.
    static_cast<CTKPToolBar::CControlButtonCustomize*>(reset)->OnExecute();
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    // After the reset, the first button that was hidden above is visible again.
    EXPECT_TRUE(bar->GetControls()->GetControlAt(0)->IsVisible());
    list->InternalRelease();
}

// The expand button's popup holds the buttons that did not fit and, below them, the
// add-or-remove-buttons entry whose list names this toolbar.
TEST_F(BarsFrameTest, ExpandPopupHoldsTheHiddenButtonsAndTheAddRemoveList)
{
    CTKPToolBar* bar = m_frame->toolBar;
    m_frame->Bars()->SetCustomizeAvail(TRUE);
    CTKPControl* last = bar->GetControlAt(bar->GetControlCount() - 1);
    // Marking the last control as wrapped makes it count as not fitting, so FillExpandPopup moves
    // it into the popup.
    last->SetHideFlags(tkpHideWrap);
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    bar->FillExpandPopup(popup);
    CTKPControls* controls = popup->GetControls();
    // Exactly two entries: the button that did not fit, shown in the popup, and the add-or-remove
    // entry that starts a group.
    ASSERT_EQ(2, controls->GetCount());
    EXPECT_EQ(last->GetID(), controls->GetControlAt(0)->GetID());
    EXPECT_TRUE(controls->GetControlAt(0)->IsVisible());
    CTKPControl* addRemove = controls->GetControlAt(1);
    EXPECT_EQ(static_cast<int>(CTKPToolBar::kIdAddRemoveList), addRemove->GetID());
    EXPECT_TRUE(addRemove->GetBeginGroup());
    CTKPCommandBar* toolbars = addRemove->GetCommandBar();
    ASSERT_NE(nullptr, toolbars);
    ASSERT_GE(toolbars->GetControlCount(), 1);
    CTKPControl* entry = toolbars->GetControlAt(0);
    EXPECT_EQ(CString(L"&1 Standard"), entry->GetCaptionRaw());
    ASSERT_NE(nullptr, entry->GetCommandBar()) << "the entry opens the toolbar's button list";
    int buttons = 0;
    for (int i = 0; i < bar->GetControlCount(); ++i)
        buttons += bar->GetControlAt(i)->IsTemporary() ? 0 : 1;
    // The button list under this toolbar's entry follows the same rule: one entry per permanent
    // button, then the reset entry.
    EXPECT_EQ(buttons + 1, entry->GetCommandBar()->GetControlCount()) << "one entry per button, then the reset entry";
    popup->InternalRelease();
    // Hide flags are cleared only after the popup has been released.
    last->SetHideFlags(0);
}

TEST_F(BarsFrameTest, FocusOnAToolbarEntersKeyboardTrackingAndRemembersTheWindowBefore)
{
    CWnd edit;
    // An edit child takes focus first, so the toolbar has a window to remember when focus moves to
    // it.
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 300, 100, 320), m_frame, 77));
    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());
    m_frame->toolBar->SetFocus();
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_frame->toolBar->GetTrackingMode());
    // The remembered window is the one focus should go back to; the test turns tracking off
    // itself.
    EXPECT_EQ(edit.m_hWnd, m_frame->toolBar->GetFocusReturnWindow());
    m_frame->toolBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    edit.DestroyWindow();
}

TEST_F(BarsFrameTest, ChevronStaysWhileTheAddRemoveOptionIsOnAndFloatingBarsShowIt)
{
    CTKPToolBar* bar = m_frame->toolBar;
    // Docked, with the option on and then off, the frame is laid out again and the expand button
    // must show only while the option is on.
    for (BOOL always : {TRUE, FALSE}) {
        m_frame->Bars()->GetCommandBarsOptions()->bShowExpandButtonAlways = always;
        m_frame->Bars()->RecalcFrameLayout(FALSE);
        testsupport::PumpMessages();
        CTKPControl* expand = bar->GetExpandButton();
        const bool shown = expand != nullptr && expand->IsVisible();
        EXPECT_EQ(always != FALSE, shown) << "docked, option " << always;
        if (shown) {
            CRect client;
            bar->GetClientRect(&client);
            // When shown, the expand button has the fixed width kExpandButtonLength, stays inside
            // the client area, and every other visible control ends at or before its left edge.
            EXPECT_EQ(int{CTKPToolBar::kExpandButtonLength}, expand->GetRect().Width());
            EXPECT_LE(expand->GetRect().right, client.right);
            for (int i = 0; i < bar->GetControlCount(); ++i) {
                CTKPControl* control = bar->GetControlAt(i);
                if (control != expand && control->IsVisible())
                    EXPECT_LE(control->GetRect().right, expand->GetRect().left) << i;
            }
        }
    }
    m_frame->Bars()->GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    m_frame->Bars()->FloatCommandBar(bar);
    testsupport::PumpMessages();
    ASSERT_TRUE(bar->IsFloating());
    bar->OnRecalcLayout();
    CTKPControl* expand = bar->GetExpandButton();
    CTKPControl* close = bar->GetControls()->FindControl(0, static_cast<int>(CTKPToolBar::kIdHideButton), FALSE, FALSE);
    ASSERT_NE(nullptr, expand);
    ASSERT_NE(nullptr, close);
    EXPECT_TRUE(expand->IsVisible());
    // Floating, the close button starts exactly at the expand button's right edge and on the same
    // top line.
    EXPECT_EQ(close->GetRect().left, expand->GetRect().right);
    EXPECT_EQ(close->GetRect().top, expand->GetRect().top);
}

TEST_F(BarsFrameTest, CaptionsGoUnderTheIconsOfToolbarsAsTheBarOrTheOptionsSay)
{
    CTKPControl* button = m_frame->toolBar->GetControlAt(0);
    CTKPControl* menuItem = m_frame->menuBar->GetControlAt(0);
    const struct {
        int barSetting;
        BOOL option;
        bool below;
    } cases[] = {{2, FALSE, false}, {2, TRUE, true}, {0, TRUE, false}, {1, FALSE, true}};
    for (const auto& c : cases) {
        m_frame->Bars()->GetCommandBarsOptions()->bShowTextBelowIcons = c.option;
        m_frame->toolBar->SetTextBelowIcons(c.barSetting);
        EXPECT_EQ(c.below, button->GetEffectiveStyle() == tkpButtonIconAboveCaption) << c.barSetting << c.option;
        EXPECT_NE(tkpButtonIconAboveCaption, menuItem->GetEffectiveStyle()) << c.barSetting << c.option;
    }
}

TEST(ToolBarButtonsTest, TheSiteDecidesHowButtonsAreMade)
{
    // Uses its own AnsweringFrame instead of the fixture's frame, so the frame's answers decide
    // what kind of control each id becomes.
    AnsweringFrame* frame = new AnsweringFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    ASSERT_TRUE(frame->CreateWithBars(look));
    const HWND hwnd = frame->GetSafeHwnd();
    auto* bar = static_cast<CTKPToolBar*>(frame->Bars()->Add(L"Extra", AnsweringFrame::kExtraBar, tkpBarTop));
    ASSERT_NE(nullptr, bar);
    // Four ids, one of them 0, give three controls: the 0 makes no control and instead marks the
    // next one, at index 1, as starting a group.
    const UINT ids[] = {57600, 0, AnsweringFrame::kPopupId, AnsweringFrame::kSuppliedId};
    bar->SetButtons(ids, 4);
    ASSERT_EQ(3, bar->GetControlCount());
    EXPECT_EQ(tkpControlButton, bar->GetControlAt(0)->GetType());
    CTKPControl* popup = bar->GetControlAt(1);
    EXPECT_EQ(tkpControlButtonPopup, popup->GetType());
    EXPECT_EQ(tkpButtonIconAndCaption, popup->GetStyle());
    EXPECT_TRUE(popup->GetBeginGroup());
    EXPECT_EQ(CString(L"Given"), bar->GetControlAt(2)->GetCaptionRaw());
    // created holds the ids the frame was asked about, in order; the 0 is not among them.
    EXPECT_EQ((std::vector<int>{57600, AnsweringFrame::kPopupId, AnsweringFrame::kSuppliedId}), frame->created);
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}

// Opening the expand button asks the site for a popup first; without one a popup toolbar is made.
TEST(ToolBarButtonsTest, ExpandPopupComesFromTheSiteWhenItSuppliesOne)
{
    AnsweringFrame* frame = new AnsweringFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    ASSERT_TRUE(frame->CreateWithBars(look));
    const HWND hwnd = frame->GetSafeHwnd();
    auto* bar = static_cast<CTKPToolBar*>(frame->Bars()->Add(L"Extra", AnsweringFrame::kExtraBar, tkpBarTop));
    ASSERT_NE(nullptr, bar);
    const UINT ids[] = {57600, 57601};
    bar->SetButtons(ids, 2);
    // The layout makes the expand button; the second button then counts as not fitting.
    bar->CalcDockingLayout(32000, tkpLayoutHorzDock | tkpLayoutCommit);
    bar->GetControlAt(1)->SetHideFlags(tkpHideWrap);
    auto* expand = dynamic_cast<CTKPToolBar::CControlButtonExpand*>(bar->GetExpandButton());
    ASSERT_NE(nullptr, expand);
    for (BOOL supply : {FALSE, TRUE}) {
        frame->supplyExpandPopup = supply;
        // Each pass opens the expand popup with the frame's answer set, then closes popups; the
        // popup stays attached to the button so it can be examined.
        expand->OnSetPopup(TRUE);
        frame->Bars()->ClosePopups();
        CTKPCommandBar* popup = expand->GetCommandBar();
        ASSERT_NE(nullptr, popup);
        // A supplied popup is recognised by its title "Supplied", otherwise it must be a
        // CTKPPopupToolBar; either way its first control must be the button that did not fit.
        EXPECT_EQ(supply, popup->GetTitle() == L"Supplied");
        EXPECT_EQ(!supply, popup->IsKindOf(RUNTIME_CLASS(CTKPPopupToolBar)) != FALSE);
        ASSERT_GE(popup->GetControlCount(), 1);
        EXPECT_EQ(57601, popup->GetControlAt(0)->GetID()) << "the button that did not fit";
    }
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}

TEST_F(BarsFrameTest, StatusPaneCommandUpdateDisablesAPane)
{
    // After the update pass pane 3 must be disabled and empty while pane 1 stays enabled and pane
    // 2 reads "CAPS LOCK"; the same 32-character buffer is reused for both reads.
    m_frame->statusBar.OnUpdateCmdUI(m_frame, TRUE);
    EXPECT_NE(0u, m_frame->statusBar.GetPaneStyle(3) & SBPS_DISABLED);
    EXPECT_EQ(0u, m_frame->statusBar.GetPaneStyle(1) & SBPS_DISABLED);
    WCHAR shown[32] = {};
    m_frame->statusBar.SendMessage(SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"CAPS LOCK", shown);
    m_frame->statusBar.SendMessage(SB_GETTEXTW, 3, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"", shown);
}

TEST_F(BarsFrameTest, StatusPromptTextReachesTheFreePane)
{
    ::SendMessageW(m_frame->statusBar.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Rescans every disk"));
    EXPECT_EQ(CString(L"Rescans every disk"), m_frame->statusBar.GetPaneText(0));
}

TEST_F(BarsFrameTest, ToolbarCommandUpdateGreysItsButton)
{
    ::SendMessageW(m_hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    m_frame->toolBar->OnUpdateCmdUI();
    CTKPControl* greyed = m_frame->toolBar->GetControls()->FindControlById(BarsTestFrame::kGreyedCommand);
    ASSERT_NE(nullptr, greyed);
    EXPECT_FALSE(greyed->GetEnabled());
    EXPECT_TRUE(m_frame->toolBar->GetControls()->FindControlById(57600)->GetEnabled());
}
