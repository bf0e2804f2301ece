/*
 * Tests a ribbon bar's saved state and structure without any window. Ribbons are made by class
 * name, the same way a saved layout makes them. A state round trip writes a ribbon's properties to
 * a memory file through an archive-backed property exchange at a chosen schema, then reads them
 * into a fresh ribbon. The tests check flags, quick-access entries and their place among the
 * ribbon's controls, cleanup after a cut-short load, schema-dependent fields, structural controls,
 * heights and tab clamping. Every ribbon made here is freed with InternalRelease, not delete.
 */
#include <gtest/gtest.h>
#include "CArchive.h"
#include "CMemFile.h"
#include "CTKPControls.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonControls.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPRibbonControlSystemPopupBarListCaption.h"
#include "CTKPRibbonControlSystemPopupBarListItem.h"
#include "CTKPRibbonControlSystemRecentFileList.h"
#include "CTKPRibbonGroupControlPopup.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonSystemPopupBar.h"
#include "CTKPRibbonSystemPopupBarPage.h"
#include "CTKPRibbonTabPopupToolBar.h"
#include "CTKPControlButton.h"

namespace {

// A ribbon made as a saved layout makes it: by class name, without a window.
CTKPRibbonBar* MakeRibbon()
{
    // CreateObject returns a CObject; the cast relies on this name giving a CTKPRibbonBar, which
    // RibbonClassesAreMadeByClassName checks.
    return static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"));
}

// The returned control has no parent yet. Inserting it into a quick-access list hands it to the
// ribbon, which then frees it on release.
CTKPControl* Command(int id, LPCWSTR caption)
{
    CTKPControl* control = CTKPControls::CreateControlOfType(tkpControlButton, id);
    control->SetID(id);
    control->SetCaption(caption);
    return control;
}

// The schema decides which fields are written. A state must be loaded with the same schema it was
// stored with, or the fields read will not line up with those written.
void Store(CTKPRibbonBar* ribbon, CMemFile& file, int schema)
{
    CArchive archive(&file, CArchive::store);
    CTKPPropExchangeArchive px(archive);
    px.SetSchema(schema);
    ribbon->ExchangeProperties(&px);
}

void Load(CTKPRibbonBar* ribbon, CMemFile& file, int schema)
{
    // Store leaves the file position at the end of the data, so the load must rewind first or it
    // reads nothing.
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load);
    CTKPPropExchangeArchive px(archive);
    px.SetSchema(schema);
    ribbon->ExchangeProperties(&px);
}

// Round trip at schema 21: two quick-access entries plus the below-ribbon and minimised flags go
// out with one ribbon and come back in another.
TEST(RibbonStateTest, FlagsAndQuickAccessEntriesSurviveTheSavedState)
{
    CTKPRibbonBar* source = MakeRibbon();
    ASSERT_NE(nullptr, source);
    source->GetQuickAccessControls()->InsertControl(Command(501, L"Save"), -1);
    source->GetQuickAccessControls()->InsertControl(Command(502, L"Undo"), -1);
    source->SetQuickAccessBelowRibbon(TRUE);
    source->SetRibbonMinimized(TRUE);
    const int schema = 21;
    CMemFile file;
    Store(source, file, schema);

    CTKPRibbonBar* loaded = MakeRibbon();
    // Counted before the load, so the check after it measures only the two entries the load added.
    const int ownControls = loaded->GetControls()->GetCount();
    Load(loaded, file, schema);
    EXPECT_TRUE(loaded->IsQuickAccessBelowRibbon());
    EXPECT_TRUE(loaded->IsRibbonMinimized());
    CTKPRibbonQuickAccessControls* list = loaded->GetQuickAccessControls();
    ASSERT_EQ(2, list->GetCount());
    EXPECT_EQ(501, list->GetControlAt(0)->GetID());
    EXPECT_EQ(CString(L"Undo"), list->GetControlAt(1)->GetCaption());
    // Each entry is also one of the ribbon's controls, in list order before its own controls.
    EXPECT_EQ(ownControls + 2, loaded->GetControls()->GetCount());
    // The loaded entries sit at indices 0 and 1 of the ribbon's controls, ahead of the controls
    // the ribbon made for itself.
    EXPECT_EQ(list->GetControlAt(0), loaded->GetControls()->GetControlAt(0));
    EXPECT_EQ(list->GetControlAt(1), loaded->GetControls()->GetControlAt(1));
    // A loaded entry's parent is the ribbon itself, not the quick-access list.
    EXPECT_EQ(loaded, list->GetControlAt(1)->GetParent());
    loaded->InternalRelease();
    source->InternalRelease();
}

// A button that counts how many of its kind are alive.
class CountedButton : public CTKPControlButton {
    // The dynamic-creation macros give this class a runtime class, so a load can make
    // CountedButtons again from the class stored with each entry.
    DECLARE_DYNCREATE(CountedButton)
public:
    CountedButton() { ++s_live; }
    ~CountedButton() override { --s_live; }
    // Goes up in the constructor and down in the destructor, so a value of zero means no
    // CountedButton is alive.
    static int s_live;
};
int CountedButton::s_live = 0;
IMPLEMENT_DYNCREATE(CountedButton, CTKPControlButton)

// Saved data cut short inside the second entry: the first entry was read when the load fails, and
// nothing read stays behind once both ribbons are gone.
TEST(RibbonStateTest, DamagedQuickAccessDataLeavesNothingBehind)
{
    const int schema = 21;
    CMemFile file;
    {
        CTKPRibbonBar* source = MakeRibbon();
        for (int id : {501, 502}) {
            CTKPControl* control = new CountedButton();
            control->SetID(id);
            control->SetCaption(L"A caption long enough to cut inside");
            source->GetQuickAccessControls()->InsertControl(control, -1);
        }
        Store(source, file, schema);
        source->InternalRelease();
    }
    // Releasing the source freed both of its entries, so any live count from here on comes only
    // from the load.
    ASSERT_EQ(0, CountedButton::s_live);
    const ULONGLONG whole = file.GetLength();
    // Cutting 40 bytes off the end is meant to land inside the second entry; the long caption
    // makes that entry's data longer than the cut.
    const ULONGLONG kCutBytes = 40;
    ASSERT_GT(whole, kCutBytes);
    file.SetLength(whole - kCutBytes);

    CTKPRibbonBar* loaded = MakeRibbon();
    BOOL thrown = FALSE;
    try {
        Load(loaded, file, schema);
    } catch (CException* error) {
        error->Delete();
        thrown = TRUE;
    }
    EXPECT_TRUE(thrown);
    loaded->InternalRelease();
    // The first entry, already made when the load failed, must have been freed along with the
    // ribbon.
    EXPECT_EQ(0, CountedButton::s_live);
}

TEST(RibbonStateTest, OlderStatesDoNotCarryTheMinimisedFlag)
{
    CTKPRibbonBar* source = MakeRibbon();
    source->SetRibbonMinimized(TRUE);
    // Schema 18 is older than the minimised flag, so the flag is neither written nor read at that
    // schema.
    const int oldSchema = 18;
    CMemFile file;
    Store(source, file, oldSchema);
    CTKPRibbonBar* loaded = MakeRibbon();
    Load(loaded, file, oldSchema);
    EXPECT_FALSE(loaded->IsRibbonMinimized());
    loaded->InternalRelease();
    source->InternalRelease();
}

TEST(RibbonStateTest, RemovingAQuickAccessEntryFromTheRibbonTakesItOffTheList)
{
    CTKPRibbonBar* ribbon = MakeRibbon();
    CTKPControl* entry = ribbon->GetQuickAccessControls()->InsertControl(Command(501, L"Save"), -1);
    ASSERT_TRUE(ribbon->GetControls()->ContainsControl(entry));
    // Removing an entry through the ribbon's controls also drops it from the quick-access list,
    // since the two collections hold the same control.
    ribbon->GetControls()->Remove(entry);
    EXPECT_EQ(0, ribbon->GetQuickAccessControls()->GetCount());
    ribbon->InternalRelease();
}

TEST(RibbonStateTest, StructuralControlsAreTheRibbonsOwn)
{
    CTKPRibbonBar* ribbon = MakeRibbon();
    auto* controls = static_cast<CTKPRibbonControls*>(ribbon->GetControls());
    // The tab control, the customize and more buttons and the scroll buttons are structural; a
    // quick-access entry added later is not.
    EXPECT_TRUE(controls->IsStructuralControl(ribbon->GetControlTab()));
    EXPECT_TRUE(controls->IsStructuralControl(ribbon->GetQuickAccessCustomizeButton()));
    EXPECT_TRUE(controls->IsStructuralControl(ribbon->GetQuickAccessMoreButton()));
    EXPECT_TRUE(controls->IsStructuralControl(ribbon->GetScrollButton(TRUE)));
    CTKPControl* entry = ribbon->GetQuickAccessControls()->InsertControl(Command(501, L"Save"), -1);
    EXPECT_FALSE(controls->IsStructuralControl(entry));
    ribbon->InternalRelease();
}

TEST(RibbonStateTest, HeightsFollowTheTabsAndAFixedGroupsHeight)
{
    CTKPRibbonBar* ribbon = MakeRibbon();
    const TKPRibbonMetrics& metrics = ribbon->GetMetrics();
    EXPECT_EQ(metrics.tabHeight, ribbon->GetTabsHeight());
    // For example, with button height 22, caption height 18 and an inset of 4, the groups height
    // is 3*22+18+4 = 88.
    EXPECT_EQ(3 * metrics.buttonHeight + metrics.groupCaptionHeight + CTKPRibbonBar::kGroupsInset,
              ribbon->CalcGroupsHeight());
    ribbon->ShowTabs(FALSE);
    EXPECT_EQ(CTKPRibbonBar::kTabsHeightHidden, ribbon->GetTabsHeight());
    ribbon->SetFixedGroupsHeight(120);
    // A fixed groups height replaces the calculated one.
    EXPECT_EQ(120, ribbon->CalcGroupsHeight());
    // No tab selected: no groups area.
    EXPECT_EQ(0, ribbon->GetGroupsHeight());
    ribbon->InternalRelease();
}

TEST(RibbonStateTest, CurrentTabIsClampedToTheTabs)
{
    CTKPRibbonBar* ribbon = MakeRibbon();
    // With no tabs yet, selecting index 0 selects nothing rather than failing.
    ribbon->SetCurrentTab(0);
    EXPECT_EQ(nullptr, ribbon->GetSelectedTab());
    ribbon->AddTab(L"One");
    ribbon->AddTab(L"Two");
    CTKPRibbonTab* third = ribbon->AddTab(L"Three");
    // Out-of-range indexes clamp: 99 becomes 2, the last of three tabs, and -1 becomes 0, as the
    // next step shows.
    ribbon->SetCurrentTab(99);
    EXPECT_EQ(third, ribbon->GetSelectedTab());
    ribbon->SetCurrentTab(-1);
    EXPECT_EQ(ribbon->GetTab(0), ribbon->GetSelectedTab());
    // GetTab does not clamp; it returns null outside 0 to 2.
    EXPECT_EQ(nullptr, ribbon->GetTab(3));
    EXPECT_EQ(nullptr, ribbon->GetTab(-1));
    // Hiding the selected tab selects the next visible one.
    ribbon->GetTab(0)->SetVisible(FALSE);
    EXPECT_EQ(ribbon->GetTab(1), ribbon->GetSelectedTab());
    ribbon->InternalRelease();
}

}  // namespace

namespace {

// The ribbon's classes are made by class name (saved layouts, copies); each name gives its class.
TEST(RibbonStateTest, RibbonClassesAreMadeByClassName)
{
    struct Case { LPCWSTR name; CRuntimeClass* runtimeClass; };
    const Case cases[] = {
        {L"CTKPRibbonBar", RUNTIME_CLASS(CTKPRibbonBar)},
        {L"CTKPRibbonTab", RUNTIME_CLASS(CTKPRibbonTab)},
        {L"CTKPRibbonControlTab", RUNTIME_CLASS(CTKPRibbonControlTab)},
        {L"CTKPRibbonTabPopupToolBar", RUNTIME_CLASS(CTKPRibbonTabPopupToolBar)},
        {L"CTKPRibbonGroupControlPopup", RUNTIME_CLASS(CTKPRibbonGroupControlPopup)},
        {L"CTKPRibbonControlSystemButton", RUNTIME_CLASS(CTKPRibbonControlSystemButton)},
        {L"CTKPRibbonSystemPopupBar", RUNTIME_CLASS(CTKPRibbonSystemPopupBar)},
        {L"CTKPRibbonSystemPopupBarPage", RUNTIME_CLASS(CTKPRibbonSystemPopupBarPage)},
        {L"CTKPRibbonControlSystemPopupBarButton", RUNTIME_CLASS(CTKPRibbonControlSystemPopupBarButton)},
        {L"CTKPRibbonControlSystemPopupBarListItem", RUNTIME_CLASS(CTKPRibbonControlSystemPopupBarListItem)},
        {L"CTKPRibbonControlSystemPopupBarListCaption", RUNTIME_CLASS(CTKPRibbonControlSystemPopupBarListCaption)},
        {L"CTKPRibbonControlSystemRecentFileList", RUNTIME_CLASS(CTKPRibbonControlSystemRecentFileList)},
    };
    for (const Case& c : cases) {
        CObject* object = CRuntimeClass::CreateObject(c.name);
        ASSERT_NE(nullptr, object) << CString(c.name).GetString();
        EXPECT_EQ(c.runtimeClass, object->GetRuntimeClass());
        // Every class listed here is freed through its reference count, so the CObject is cast to
        // CCmdTarget and released rather than deleted.
        static_cast<CCmdTarget*>(object)->InternalRelease();
    }
    // The bar and the system button both declare kSchema as their class schema, so the states they
    // write carry the same schema number.
    EXPECT_EQ(CTKPRibbonBar::kSchema, RUNTIME_CLASS(CTKPRibbonBar)->m_wSchema);
    EXPECT_EQ(CTKPRibbonBar::kSchema, RUNTIME_CLASS(CTKPRibbonControlSystemButton)->m_wSchema);
    EXPECT_TRUE(RUNTIME_CLASS(CTKPRibbonTab)->IsDerivedFrom(RUNTIME_CLASS(CTKPTabManagerItem)));
}

}  // namespace
