#include <gtest/gtest.h>
#include <utility>
#include "CTKPCommandBars.h"
#include "CTKPControlCustom.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPRibbonBarQuickAccessButtons.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "RibbonTestFrame.h"
#include "SavedStateFixtures.h"

#include <functional>
#include <vector>

namespace {

const UINT kRibbonBarId = 59419;
const int kIdRedo = RibbonTestFrame::kIdRedo;

RibbonTestFrame* OpenFrame(const IniStore& ini)
{
    auto* frame = new RibbonTestFrame();
    if (!frame->CreateWithRibbon())
        return nullptr;
    frame->ribbon->SetBarID(kRibbonBarId);
    frame->Bars()->SetStateStore(ini.Store());
    testsupport::PumpMessages();
    return frame;
}

void CloseFrame(RibbonTestFrame* frame)
{
    ::DestroyWindow(frame->GetSafeHwnd());
    testsupport::PumpMessages();
}

std::vector<int> QuickAccessIds(CTKPRibbonBar* ribbon)
{
    std::vector<int> ids;
    CTKPRibbonQuickAccessControls* list = ribbon->GetQuickAccessControls();
    for (int i = 0; i < list->GetCount(); ++i)
        ids.push_back(list->GetControlAt(i)->GetID());
    return ids;
}

// How often the control stands in the ribbon's own collection, at its own index.
int PlacesInRibbon(CTKPRibbonBar* ribbon, CTKPControl* control)
{
    int places = 0;
    CTKPControls* controls = ribbon->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        if (controls->GetControlAt(i) == control) {
            ++places;
            EXPECT_EQ(i, control->GetIndex());
        }
    }
    return places;
}

int BarCount(CTKPCommandBars* bars)
{
    return bars->GetCount();
}

// The user moved the quick-access bar below the ribbon, dropped "Undo" and added "Redo"; the
// frame closes with its layout saved and a new frame opens it again.
TEST(RibbonSavedLayoutTest, ACustomisedQuickAccessBarSurvivesSaveCloseAndOpen)
{
    IniStore ini;
    {
        RibbonTestFrame* frame = OpenFrame(ini);
        ASSERT_NE(nullptr, frame);
        CTKPRibbonQuickAccessControls* list = frame->ribbon->GetQuickAccessControls();
        list->Remove(list->GetControlAt(1));
        frame->AddQuickAccess(kIdRedo, L"Redo");
        frame->ribbon->SetQuickAccessBelowRibbon(TRUE);
        ASSERT_EQ((std::vector<int>{RibbonTestFrame::kIdSave, kIdRedo}), QuickAccessIds(frame->ribbon));
        frame->Bars()->SaveBarLayout(L"Ribbon");
        CloseFrame(frame);
    }

    RibbonTestFrame* frame = OpenFrame(ini);
    ASSERT_NE(nullptr, frame);
    HWND hwnd = frame->GetSafeHwnd();
    CTKPRibbonBar* ribbon = frame->ribbon;
    const int barsBefore = BarCount(frame->Bars());
    frame->Bars()->LoadBarLayout(L"Ribbon", TRUE);
    testsupport::PumpMessages();

    EXPECT_EQ(barsBefore, BarCount(frame->Bars()));
    EXPECT_EQ((std::vector<int>{RibbonTestFrame::kIdSave, kIdRedo}), QuickAccessIds(ribbon));
    EXPECT_TRUE(ribbon->IsQuickAccessBelowRibbon());
    // The ribbon's own structure is the one it was made with, each part once in its collection.
    EXPECT_EQ(1, PlacesInRibbon(ribbon, ribbon->GetControlTab()));
    EXPECT_EQ(1, PlacesInRibbon(ribbon, ribbon->GetQuickAccessCustomizeButton()));
    EXPECT_EQ(1, PlacesInRibbon(ribbon, ribbon->GetQuickAccessMoreButton()));
    EXPECT_EQ(static_cast<CTKPCommandBar*>(ribbon), ribbon->GetControlTab()->GetParent());
    CTKPRibbonQuickAccessControls* list = ribbon->GetQuickAccessControls();
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(1, PlacesInRibbon(ribbon, list->GetControlAt(i))) << i;
    EXPECT_EQ(2, ribbon->GetTabCount());

    // The layout and drawing walk the quick-access buttons: the bar lays out and paints whole.
    frame->RecalcLayout();
    ribbon->OnRecalcLayout();
    CRect client;
    ribbon->GetClientRect(&client);
    testsupport::DibCanvas canvas(client.Width(), client.Height());
    ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    const CRect customize = ribbon->GetQuickAccessCustomizeButton()->GetRect();
    EXPECT_FALSE(customize.IsRectEmpty());
    EXPECT_GE(customize.top, ribbon->GetControlTab()->GetRect().bottom);
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}

// Command bars without a window holding one ribbon made by class name: they write states the
// program itself would not write.
class WindowlessRibbonBars : public CTKPCommandBars {
public:
    explicit WindowlessRibbonBars(UINT barId)
    {
        ribbon = static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"));
        ribbon->SetBarID(barId);
        ribbon->SetCommandBars(this);
        ribbon->SetBuiltIn(FALSE);
        m_bars.push_back(ribbon);
    }
    CTKPRibbonBar* ribbon = nullptr;
};

CTKPControl* QuickAccessCommand(int id, LPCWSTR caption)
{
    CTKPControl* control = CTKPControls::CreateControlOfType(tkpControlButton, id);
    control->SetID(id);
    control->SetCaption(caption);
    return control;
}

// One of the ribbon's own parts, stored with flags that no longer mark it fixed.
CTKPControl* UnfixedPart(CTKPControl* part, int id)
{
    part->SetID(id);
    part->SetFlags(0);
    return part;
}

// The bar's own controls (not the buttons its layout adds for itself).
std::vector<int> ControlIds(CTKPCommandBar* bar)
{
    std::vector<int> ids;
    for (int i = 0; i < bar->GetControls()->GetCount(); ++i)
        if (!bar->GetControls()->GetControlAt(i)->IsTemporary())
            ids.push_back(bar->GetControls()->GetControlAt(i)->GetID());
    return ids;
}

// Saved states written by hand load without handing anything of the loaded bars to the live
// ones: the live toolbar keeps its own controls, the ribbon keeps its structure, and the
// quick-access bar takes only entries the user could have put there.
TEST(RibbonSavedLayoutTest, TamperedLayoutsLeaveTheLiveBarsWhole)
{
    const UINT kToolBarId = 7301;
    const int kIdOne = 901, kIdTwo = 902;
    const std::vector<int> ownEntries{RibbonTestFrame::kIdSave, RibbonTestFrame::kIdUndo};
    struct Case {
        const char* name;
        UINT savedBarId;
        std::function<void(CTKPRibbonBar* saved)> tamper;
        std::vector<int> quickAccess; // the live ribbon's entries after loading
    } cases[] = {
        {"ribbon stored under an ordinary toolbar's id", kToolBarId,
         [](CTKPRibbonBar* saved) {
             saved->GetQuickAccessControls()->InsertControl(QuickAccessCommand(kIdRedo, L"Redo"), -1);
         },
         ownEntries},
        {"tab control among the quick-access entries",
         kRibbonBarId,
         [](CTKPRibbonBar* saved) {
             CTKPControls* list = saved->GetQuickAccessControls();
             list->InsertControl(QuickAccessCommand(RibbonTestFrame::kIdSave, L"Save"), -1);
             list->InsertControl(UnfixedPart(new CTKPRibbonControlTab(), 77), -1);
             list->InsertControl(QuickAccessCommand(kIdRedo, L"Redo"), -1);
         },
         {RibbonTestFrame::kIdSave, kIdRedo}},
        {"customize button among the quick-access entries",
         kRibbonBarId,
         [](CTKPRibbonBar* saved) {
             CTKPControls* list = saved->GetQuickAccessControls();
             list->InsertControl(UnfixedPart(new CTKPRibbonBarControlQuickAccessPopup(), 78), -1);
             list->InsertControl(QuickAccessCommand(kIdRedo, L"Redo"), -1);
         },
         {kIdRedo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        {
            WindowlessRibbonBars saving(c.savedBarId);
            saving.SetStateStore(ini.Store());
            c.tamper(saving.ribbon);
            saving.SaveBarLayout(L"Ribbon");
        }
        RibbonTestFrame* frame = OpenFrame(ini);
        ASSERT_NE(nullptr, frame);
        HWND hwnd = frame->GetSafeHwnd();
        CTKPRibbonBar* ribbon = frame->ribbon;
        CTKPCommandBar* toolBar = frame->Bars()->Add(L"Standard", static_cast<int>(kToolBarId), tkpBarTop);
        ASSERT_NE(nullptr, toolBar);
        toolBar->GetControls()->Add(tkpControlButton, kIdOne, L"One");
        toolBar->GetControls()->Add(tkpControlButton, kIdTwo, L"Two");
        const int ribbonControls = ribbon->GetControls()->GetCount();
        testsupport::PumpMessages();

        frame->Bars()->LoadBarLayout(L"Ribbon", TRUE);
        testsupport::PumpMessages();

        EXPECT_EQ((std::vector<int>{kIdOne, kIdTwo}), ControlIds(toolBar));
        for (int i = 0; i < toolBar->GetControls()->GetCount(); ++i)
            ASSERT_EQ(toolBar, toolBar->GetControls()->GetControlAt(i)->GetParent()) << i;
        EXPECT_EQ(c.quickAccess, QuickAccessIds(ribbon));
        CTKPRibbonQuickAccessControls* list = ribbon->GetQuickAccessControls();
        for (int i = 0; i < list->GetCount(); ++i) {
            CTKPControl* entry = list->GetControlAt(i);
            ASSERT_EQ(nullptr, dynamic_cast<CTKPRibbonControlTab*>(entry)) << i;
            ASSERT_EQ(nullptr, dynamic_cast<CTKPRibbonBarControlQuickAccessPopup*>(entry)) << i;
            EXPECT_EQ(1, PlacesInRibbon(ribbon, entry)) << i;
        }
        EXPECT_EQ(ribbonControls - static_cast<int>(ownEntries.size()) + static_cast<int>(c.quickAccess.size()),
                  ribbon->GetControls()->GetCount());
        EXPECT_EQ(1, PlacesInRibbon(ribbon, ribbon->GetControlTab()));
        // The bars go on working: every quick-access entry takes the keyboard selection, and the
        // toolbar goes away with its own controls.
        for (int i = 0; i < list->GetCount(); ++i)
            ribbon->SetSelected(list->GetControlAt(i)->GetIndex(), tkpSelectedKeyboard);
        ribbon->SetSelected(-1);
        frame->Bars()->Remove(toolBar);
        EXPECT_EQ(nullptr, frame->Bars()->GetToolBar(static_cast<int>(kToolBarId)));
        ::DestroyWindow(hwnd);
        testsupport::PumpMessages();
    }
}

static BOOL CALLBACK MatchChildId(HWND window, LPARAM found)
{
    auto* match = reinterpret_cast<std::pair<int, HWND>*>(found);
    if (::GetDlgCtrlID(window) != match->first)
        return TRUE;
    match->second = window;
    return FALSE;
}

static HWND DescendantWithId(HWND parent, int id)
{
    std::pair<int, HWND> match(id, nullptr);
    ::EnumChildWindows(parent, MatchChildId, reinterpret_cast<LPARAM>(&match));
    return match.second;
}

// The application's ribbon decides what a loaded quick-access bar holds, by its own settings:
// an application that allows duplicates keeps the command the user added twice, and the control
// that hosts the application's window comes back where the application put it.
TEST(RibbonSavedLayoutTest, TheApplicationsRibbonAdmitsTheLoadedEntries)
{
    const int kIdSave = RibbonTestFrame::kIdSave, kIdUndo = RibbonTestFrame::kIdUndo;
    const int kIdSlider = 4711;
    // What the application does on every start.
    auto allowDuplicates = [](RibbonTestFrame* frame) { frame->ribbon->AllowQuickAccessDuplicates(TRUE); };
    auto hostSlider = [](RibbonTestFrame* frame) {
        HWND slider = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 60, 18, frame->GetSafeHwnd(),
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdSlider)), nullptr, nullptr);
        CTKPControlCustom::RegisterHostWindow(slider);
        auto* custom = new CTKPControlCustom();
        custom->SetID(kIdSlider);
        custom->SetControl(slider);
        frame->ribbon->GetQuickAccessControls()->InsertControl(custom, -1);
    };
    struct Case {
        const char* name;
        std::function<void(RibbonTestFrame*)> start;
        std::function<void(RibbonTestFrame*)> customise; // what the user did before the save
        std::vector<int> quickAccess;
    } cases[] = {
        {"duplicates allowed",
         allowDuplicates,
         [](RibbonTestFrame* frame) { frame->AddQuickAccess(RibbonTestFrame::kIdSave, L"Save"); },
         {kIdSave, kIdUndo, kIdSave}},
        {"a hosted window", hostSlider, [](RibbonTestFrame*) {}, {kIdSave, kIdUndo, kIdSlider}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        {
            RibbonTestFrame* frame = OpenFrame(ini);
            ASSERT_NE(nullptr, frame);
            c.start(frame);
            c.customise(frame);
            ASSERT_EQ(c.quickAccess, QuickAccessIds(frame->ribbon));
            frame->Bars()->SaveBarLayout(L"Ribbon");
            CloseFrame(frame);
        }
        RibbonTestFrame* frame = OpenFrame(ini);
        ASSERT_NE(nullptr, frame);
        HWND hwnd = frame->GetSafeHwnd();
        c.start(frame);
        // The bar takes the hosted window as its child once it lays it out.
        const HWND slider = DescendantWithId(hwnd, kIdSlider);
        frame->Bars()->LoadBarLayout(L"Ribbon", TRUE);
        testsupport::PumpMessages();
        EXPECT_EQ(c.quickAccess, QuickAccessIds(frame->ribbon));
        CTKPRibbonQuickAccessControls* list = frame->ribbon->GetQuickAccessControls();
        for (int i = 0; i < list->GetCount(); ++i)
            EXPECT_EQ(1, PlacesInRibbon(frame->ribbon, list->GetControlAt(i))) << i;
        if (c.quickAccess.back() == kIdSlider) {
            auto* custom = dynamic_cast<CTKPControlCustom*>(list->GetControlAt(list->GetCount() - 1));
            ASSERT_NE(nullptr, custom);
            frame->RecalcLayout();
            frame->ribbon->OnRecalcLayout();
            ASSERT_NE(nullptr, slider);
            EXPECT_EQ(slider, custom->GetControl());
        }
        ::DestroyWindow(hwnd);
        testsupport::PumpMessages();
    }
}

// Split and menu buttons on the quick-access bar keep their menus across a save and a load.
TEST(RibbonSavedLayoutTest, QuickAccessMenusSurviveSaveCloseAndOpen)
{
    const int kIdSplit = 6001, kIdMenu = 6002;
    struct Entry {
        int id;
        int type;
        std::vector<int> items;
    };
    const Entry entries[] = {
        {kIdSplit, CTKPControlPopup::kTypeSplitButtonPopup, {6011, 6012}},
        {kIdMenu, CTKPControlPopup::kTypeButtonPopup, {6021}},
    };
    IniStore ini;
    {
        RibbonTestFrame* frame = OpenFrame(ini);
        ASSERT_NE(nullptr, frame);
        for (const Entry& entry : entries) {
            auto* control = static_cast<CTKPControlPopup*>(CTKPControls::CreateControlOfType(entry.type, entry.id));
            control->SetID(entry.id);
            control->SetCaption(L"Menu");
            CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(frame->Bars());
            for (int item : entry.items)
                popup->GetControls()->Add(tkpControlButton, item, L"Item");
            control->SetCommandBar(popup);
            popup->InternalRelease();
            frame->ribbon->GetQuickAccessControls()->InsertControl(control, -1);
        }
        frame->Bars()->SaveBarLayout(L"Ribbon");
        CloseFrame(frame);
    }

    RibbonTestFrame* frame = OpenFrame(ini);
    ASSERT_NE(nullptr, frame);
    HWND hwnd = frame->GetSafeHwnd();
    frame->Bars()->LoadBarLayout(L"Ribbon", TRUE);
    testsupport::PumpMessages();

    CTKPRibbonQuickAccessControls* list = frame->ribbon->GetQuickAccessControls();
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.id);
        CTKPControl* loaded = nullptr;
        for (int i = 0; i < list->GetCount() && loaded == nullptr; ++i)
            if (list->GetControlAt(i)->GetID() == entry.id)
                loaded = list->GetControlAt(i);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(entry.type, loaded->GetType());
        CTKPCommandBar* popup = loaded->GetCommandBar();
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(entry.items, ControlIds(popup));
    }
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}

} // namespace
