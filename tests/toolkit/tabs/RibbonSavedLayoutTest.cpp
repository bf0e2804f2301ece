#include <gtest/gtest.h>
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "RibbonTestFrame.h"
#include "SavedStateFixtures.h"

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

} // namespace
