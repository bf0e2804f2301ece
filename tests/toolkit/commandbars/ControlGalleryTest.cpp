/*
 * Tests a gallery control that lays out fixed-size items in rows on a bar. Most tests use
 * GalleryModel, which puts the gallery on a windowless popup bar and lays it out in a chosen rect.
 * These tests check tooltips, row layout, label rows, the items area, scrolling, hit tests,
 * keyboard moves and prefix search. Further tests cover items held by an action, property exchange
 * and the fill state handed to the gallery painter. On a real popup bar from the fixture they
 * cover hover, click and the accessibility tree.
 */
#include "FieldBarFixture.h"
#include "CTKPControlAction.h"
#include "CTKPControlGallery.h"
#include "CTKPControlGalleryItem.h"
#include "CTKPControlGalleryItems.h"
#include "CTKPControlGalleryPaintManager.h"
#include "CTKPPropExchangeArchive.h"
#include "ExchangeRoundTrip.h"
#include "DibCanvas.h"
#include "ModelFixtures.h"
#include "InputMessages.h"

namespace {

// Item width and height in pixels; a 100-pixel items area fits two per row.
const int kItem = 40;

// A gallery without window on a popup bar object: items of 40 x 40 in a 100-pixel-wide area.
class GalleryModel {
public:
    // The scroll bar is hidden so the whole rect is for items. The items object is created here,
    // and the model keeps that reference until its destructor.
    explicit GalleryModel(CRect rect = CRect(0, 0, 100, 100))
    {
        m_bar = CTKPPopupBar::CreatePopupBar(nullptr);
        m_bar->SetPaintManager(new FakePaintManager());
        m_items = new CTKPControlGalleryItems();
        m_items->SetItemSize(CSize(kItem, kItem));
        gallery = static_cast<CTKPControlGallery*>(m_bar->GetControls()->AddControl(new CTKPControlGallery(), 900));
        gallery->ShowScrollBar(FALSE);
        gallery->SetItems(m_items);
        m_rect = rect;
    }
    // Releases the items the constructor created, then the bar the gallery was added to.
    ~GalleryModel()
    {
        m_items->InternalRelease();
        m_bar->InternalRelease();
    }
    // Items get IDs 100, 101 and onward, all with the same caption.
    GalleryModel& Items(int count)
    {
        for (int i = 0; i < count; ++i)
            m_items->AddItem(100 + i, L"Item");
        return *this;
    }
    GalleryModel& Label() { m_items->AddLabel(L"Group"); return *this; }
    // Sets the rect and computes the positions; the tests add their items and labels before
    // calling it.
    CTKPControlGallery* Lay()
    {
        gallery->SetRect(m_rect);
        gallery->RepositionItems();
        return gallery;
    }
    // Reads the laid-out position of item i in unscrolled content coordinates, whereas GetItemRect
    // answers in view coordinates.
    CRect At(int i) const { return CRect(gallery->GetPositions()[static_cast<size_t>(i)].rcItem); }
    CTKPControlGallery* gallery;

private:
    CTKPPopupBar* m_bar;
    CTKPControlGalleryItems* m_items;
    CRect m_rect;
};

TEST(ControlGalleryTooltipTest, TheItemUnderThePointGivesTheTipAndElseTheControl)
{
    // A 100 x 120 gallery with three items: two on the first row and one at (0,40,40,80), leaving
    // y 80 to 120 empty.
    GalleryModel model(CRect(0, 0, 100, 120));
    CTKPControlGallery* gallery = model.Items(3).Lay();
    gallery->SetTooltip(L"Colours");
    gallery->GetItem(1)->SetToolTip(L"Green");
    // The tool expected for an item is its command ID plus one, 101 + 1 for the second item.
    // Outside every item the tool is the gallery's own ID 900, with its tip and its whole rect.
    const struct {
        const char* name;
        CPoint point;
        int tool;
        const wchar_t* text;
        CRect rect;
    } cases[] = {
        { "second item", CPoint(60, 20), 101 + 1, L"Green", CRect(40, 0, 80, 40) },
        { "an item without a tip", CPoint(20, 20), 100 + 1, L"", CRect(0, 0, 40, 40) },
        { "below the items", CPoint(60, 100), 900, L"Colours", CRect(0, 0, 100, 120) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rect;
        CString text;
        EXPECT_EQ(c.tool, gallery->GetToolTipAt(c.point, rect, text));
        EXPECT_EQ(CString(c.text), text);
        EXPECT_EQ(c.rect, rect);
    }
    // The bar hands the item's tool to its tooltip context; no tip text gives no tool.
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(102, gallery->GetParent()->OnToolHitTest(CPoint(60, 20), &info));
    EXPECT_EQ(102u, info.uId);
    EXPECT_EQ(CRect(40, 0, 80, 40), CRect(info.rect));
    // The tip text is allocated for the caller, which frees it with free.
    EXPECT_STREQ(L"Green", info.lpszText);
    ::free(info.lpszText);
    // An item without tip text yields -1 even though the point lies on it.
    EXPECT_EQ(-1, gallery->GetParent()->OnToolHitTest(CPoint(20, 20), nullptr));
}

TEST(ControlGalleryLayoutTest, FortyPixelItemsLieTwoPerRowInAHundred)
{
    // Two items fit in 100 pixels, so the third starts a new row at y 40 and the total height is
    // two rows, 80.
    GalleryModel model;
    model.Items(3).Lay();
    EXPECT_EQ(CRect(0, 0, 40, 40), model.At(0));
    EXPECT_EQ(CRect(40, 0, 80, 40), model.At(1));
    EXPECT_EQ(CRect(0, 40, 40, 80), model.At(2));
    EXPECT_TRUE(model.gallery->GetPositions()[2].bBeginRow);
    EXPECT_FALSE(model.gallery->GetPositions()[1].bBeginRow);
    EXPECT_EQ(80, model.gallery->GetTotalHeight());
}

TEST(ControlGalleryLayoutTest, LabelsTakeAFullRowOrNothingWhenHidden)
{
    GalleryModel shown;
    shown.Items(1).Label().Items(1).Lay();
    // The label spans the full width from y 40 to 59, and the next item starts its own row at y
    // 60.
    EXPECT_EQ(CRect(0, 40, 100, 59), shown.At(1));
    EXPECT_EQ(CRect(0, 60, 40, 100), shown.At(2));
    EXPECT_EQ(-1, shown.gallery->HitTestItem(CPoint(50, 45)));   // on the label

    // With labels hidden, the label keeps its index 1 but gets an empty rect.
    GalleryModel hidden;
    hidden.Items(1).Label().Items(1);
    hidden.gallery->ShowLabels(FALSE);
    hidden.Lay();
    EXPECT_TRUE(hidden.At(1).IsRectEmpty());
    EXPECT_EQ(CRect(40, 0, 80, 40), hidden.At(2));   // the label left no gap
    // Indices count labels too, so the second real item is index 2.
    EXPECT_EQ(2, hidden.gallery->HitTestItem(CPoint(50, 10)));
}

TEST(ControlGalleryLayoutTest, BordersScrollColumnAndMarginsShrinkTheItemsArea)
{
    GalleryModel model;
    CTKPControlGallery* gallery = model.Items(1).Lay();
    // Borders take one pixel on each side, giving 1 to 99, and the margins (2,3,4,5) come off
    // that: left 1 + 2 = 3, top 1 + 3 = 4, right 99 - 4 = 95, bottom 99 - 5 = 94.
    gallery->ShowBorders(TRUE);
    gallery->SetMargins(CRect(2, 3, 4, 5));
    EXPECT_EQ(CRect(3, 4, 95, 94), gallery->GetItemsRect());
    gallery->ShowScrollBar(TRUE);
    const int column = ::GetSystemMetrics(SM_CXVSCROLL);
    // The scroll bar takes its system width off the items area's right edge and lies inside the
    // borders.
    EXPECT_EQ(95 - column, gallery->GetItemsRect().right);
    EXPECT_EQ(CRect(99 - column, 1, 99, 99), gallery->GetScrollBarRect());
}

TEST(ControlGalleryLayoutTest, HitTestsFollowTheScrollPosition)
{
    // Ten items in a 100 x 60 view: five rows of 40, two per row, with x 80 to 100 empty.
    GalleryModel model(CRect(0, 0, 100, 60));
    CTKPControlGallery* gallery = model.Items(10).Lay();
    // At scroll 40, view y 10 is content y 50 (second row, item 2) and view (50,50) is content y
    // 90 (third row, item 5). At scroll 0, view y 70 lies below the 60-pixel view, so it gives no
    // hit although content is there.
    struct Case { int scroll; CPoint point; int item; } cases[] = {
        {0, CPoint(10, 10), 0}, {0, CPoint(50, 10), 1}, {0, CPoint(90, 10), -1}, {0, CPoint(10, 50), 2},
        {40, CPoint(10, 10), 2}, {40, CPoint(50, 50), 5}, {0, CPoint(10, 70), -1},
    };
    for (const Case& c : cases) {
        gallery->SetScrollPos(c.scroll);
        EXPECT_EQ(c.item, gallery->HitTestItem(c.point)) << c.scroll << " " << c.point.x << "," << c.point.y;
    }
    gallery->SetScrollPos(40);
    EXPECT_EQ(CRect(0, 0, 40, 40), gallery->GetItemRect(2));
    EXPECT_TRUE(gallery->GetItemRect(0).IsRectEmpty());   // scrolled out of view
    // An index past the last item also gives an empty rect.
    EXPECT_TRUE(gallery->GetItemRect(99).IsRectEmpty());
}

TEST(ControlGalleryLayoutTest, ScrollingClampsToTheEndAndAFittingGalleryNeverScrolls)
{
    GalleryModel model(CRect(0, 0, 100, 60));
    CTKPControlGallery* gallery = model.Items(10).Lay();   // five rows of 40: 200 high, 60 visible
    // The cases run in order, each from the previous position. The highest position is 200 - 60 =
    // 140, so a thumb to 1000 clamps there. A line is one item height of 40 and a page is the
    // visible 60, so 40 + 60 = 100, then 160 clamps to 140. A negative thumb clamps to 0.
    struct Case { int code; int position; int expected; } cases[] = {
        {CTKPControlGallery::kScrollThumb, 1000, 140}, {CTKPControlGallery::kScrollTop, 0, 0},
        {CTKPControlGallery::kScrollLineDown, 0, 40},  {CTKPControlGallery::kScrollPageDown, 0, 100},
        {CTKPControlGallery::kScrollPageDown, 0, 140}, {CTKPControlGallery::kScrollLineUp, 0, 100},
        {CTKPControlGallery::kScrollThumb, -5, 0},     {CTKPControlGallery::kScrollBottom, 0, 140},
    };
    for (const Case& c : cases) {
        gallery->DoScroll(c.code, c.position);
        EXPECT_EQ(c.expected, gallery->GetScrollPos()) << c.code << " " << c.position;
    }
    // From the bottom at 140, one notch up gives 140 - 3 * 40 = 20.
    gallery->OnHookMouseWheel(0, WHEEL_DELTA, CPoint());
    EXPECT_EQ(20, gallery->GetScrollPos());   // three item heights up

    GalleryModel fitting(CRect(0, 0, 100, 100));
    // Four items make two rows, 80 high, inside 100, so there is nothing to scroll.
    CTKPControlGallery* small = fitting.Items(4).Lay();
    small->DoScroll(CTKPControlGallery::kScrollBottom, 0);
    EXPECT_EQ(0, small->GetScrollPos());
}

TEST(ControlGalleryKeysTest, ArrowsWalkRowsWrapWithinARowAndLeaveTheEdgesToTheBar)
{
    GalleryModel model(CRect(0, 0, 120, 400));
    CTKPControlGallery* gallery = model.Items(3).Label().Items(5).Lay();   // rows: 0 1 2 | label | 4 5 6 | 7 8
    // Width 120 fits three items per row, and index 3 is the label. Answer 1 means the gallery
    // used the key and 0 leaves it to the bar: down from 6 or 7 finds nothing below, and up from 0
    // and Tab from 8 stop at the edge. Left and right wrap inside a row (2 right gives 0, 7 left
    // gives 8). Down keeps the column across the label (0 to 4, 5 to 8), and Tab skips the label
    // (2 to 4).
    struct Case { int from; UINT key; int answer; int to; } cases[] = {
        {0, VK_RIGHT, 1, 1}, {2, VK_RIGHT, 1, 0},   {0, VK_LEFT, 1, 2}, {1, VK_LEFT, 1, 0},
        {0, VK_DOWN, 1, 4},  {5, VK_DOWN, 1, 8},    {6, VK_DOWN, 0, 6}, {7, VK_DOWN, 0, 7},
        {4, VK_UP, 1, 0},    {0, VK_UP, 0, 0},      {8, VK_UP, 1, 5},   {3 + 1, VK_HOME, 1, 0},
        {0, VK_END, 1, 8},   {2, VK_TAB, 1, 4},     {8, VK_TAB, 0, 8},  {7, VK_LEFT, 1, 8},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting selection, so the cases do not depend on each other.
        gallery->SetSelectedItem(c.from);
        EXPECT_EQ(c.answer, gallery->OnHookKeyDown(c.key, 0)) << c.from << " key " << c.key;
        EXPECT_EQ(c.to, gallery->GetSelectedItem()) << c.from << " key " << c.key;
    }
}

TEST(ControlGalleryKeysTest, PagesMoveByTheVisibleHeightAndSkipLabels)
{
    // One 40-pixel item per row: items 0 and 1 at y 0 and 40, the label at 80, then items 3 to 7
    // from 100 on.
    GalleryModel model(CRect(0, 0, 40, 100));   // one item per row, 100 visible
    CTKPControlGallery* gallery = model.Items(2).Label().Items(5).Lay();
    gallery->SetSelectedItem(0);
    gallery->OnHookKeyDown(VK_NEXT, 0);
    EXPECT_EQ(1, gallery->GetSelectedItem());   // item 3 ends 100 below item 0's bottom: too far
    // From item 1, whose bottom is 80, item 3 ends at 140, 60 below, while item 4 ends at 180, a
    // full 100 below, so item 3 is chosen.
    gallery->OnHookKeyDown(VK_NEXT, 0);
    EXPECT_EQ(3, gallery->GetSelectedItem());
    // Page up uses the same rule: from item 3 ending at 140, item 0 ends 100 above and is too far,
    // so item 1 is taken.
    gallery->OnHookKeyDown(VK_PRIOR, 0);
    EXPECT_EQ(1, gallery->GetSelectedItem());
}

TEST(ControlGalleryKeysTest, FindItemMatchesPrefixesCaseInsensitivelyAndWrapsOnce)
{
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->AddItem(1, L"Red");
    items->AddItem(2, L"Green");
    items->AddItem(3, L"Greenish");
    GalleryModel model;
    model.gallery->SetItems(items);
    // The test drops its reference right after SetItems and keeps using the items through the
    // gallery.
    items->InternalRelease();
    // The search begins after the start index and wraps round once, reaching the start item last.
    // From 1, "gr" gives 2; from 2 it wraps to 1; an exact "green" from 1 comes back to 1 itself.
    // Matching ignores case, a start of 99 still finds item 0, and text longer than every caption
    // finds nothing.
    struct Case { int start; LPCWSTR text; BOOL exact; int found; } cases[] = {
        {-1, L"gr", FALSE, 1}, {1, L"gr", FALSE, 2}, {2, L"gr", FALSE, 1}, {-1, L"GREEN", TRUE, 1},
        {1, L"green", TRUE, 1}, {-1, L"Greenishly", FALSE, -1}, {99, L"red", FALSE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, model.gallery->FindItem(c.start, c.text, c.exact)) << c.start << " " << CStringA(c.text).GetString();
}

TEST(ControlGalleryModelTest, ActionHeldItemsServeEveryGalleryOfTheCommand)
{
    ModelCommandBars bars;
    CTKPControlAction* action = bars.CreateAction(910);
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->AddItem(1, L"One");
    // The items are held by the action rather than set on the gallery, so the count comes from
    // whichever action the gallery is bound to.
    action->SetHeldObject(items);
    items->InternalRelease();
    CTKPControlGallery gallery;
    gallery.SetAction(action);
    EXPECT_EQ(1, gallery.GetItemCount());
    // Unbinding the action leaves the gallery with no items.
    gallery.SetAction(nullptr);
    EXPECT_EQ(0, gallery.GetItemCount());
}

TEST(ControlGalleryModelTest, ExchangeKeepsBordersEitherWay)
{
    for (BOOL borders : { FALSE, TRUE }) {
        CTKPControlGallery source;
        source.ShowBorders(borders);
        source.SetMargins(CRect(1, 2, 3, 4));
        CTKPControlGallery loaded;
        ExchangeRoundTrip(source, loaded);
        // Both values must survive the exchange, so a fixed default cannot pass by chance.
        EXPECT_EQ(borders, loaded.IsShowBorders());
    }
    CTKPControls controls;
    CTKPControl* made = controls.Add(tkpControlGallery, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTKPControlGallery)));
    EXPECT_FALSE(static_cast<CTKPControlGallery*>(made)->IsShowBorders());   // the constructor's value
}

// A gallery painter that keeps what the gallery told it about its background.
class FillRecorder : public CTKPControlGalleryPaintManager {
public:
    explicit FillRecorder(CTKPPaintManager* owner) : CTKPControlGalleryPaintManager(owner) {}
    // Keeps a copy of the state from the most recent fill and counts the calls.
    void FillControl(CDC*, CRect, const FillState& state) override
    {
        last = state;
        ++fills;
    }
    FillState last;
    int fills = 0;
};

// The painter learns the gallery's check, enabled state, borders and bar position, so a theme can
// fill a checked gallery in its selected colour.
TEST(ControlGalleryModelTest, TheBackgroundIsFilledWithTheGallerysState)
{
    GalleryModel model;
    CTKPControlGallery* gallery = model.Items(2).Lay();
    CTKPPaintManager* paint = gallery->GetPaintManager();
    ASSERT_NE(nullptr, paint);
    auto* recorder = new FillRecorder(paint);
    // Installed on the gallery's paint manager so that the following Draw calls reach the
    // recorder.
    paint->SetGalleryPaintManager(recorder);
    const struct {
        int checked;
        BOOL enabled, borders;
    } cases[] = {{0, TRUE, FALSE}, {1, TRUE, TRUE}, {1, FALSE, FALSE}};
    for (const auto& c : cases) {
        gallery->SetChecked(c.checked);
        gallery->SetEnabled(c.enabled);
        gallery->ShowBorders(c.borders);
        // Each case draws into a fresh 100 x 100 DIB.
        testsupport::DibCanvas canvas(100, 100);
        gallery->Draw(&canvas.Dc());
        EXPECT_EQ(c.checked != 0, recorder->last.checked != 0) << c.checked << c.enabled;
        EXPECT_EQ(c.enabled, recorder->last.enabled);
        EXPECT_EQ(c.borders, recorder->last.showBorders);
        // The model's bar is a popup bar, so every fill reports it.
        EXPECT_TRUE(recorder->last.onPopupBar);
    }
    // Three draws give exactly three fills, one per Draw.
    EXPECT_EQ(3, recorder->fills);
}

// A gallery on an open popup bar, driven with posted mouse messages.
class ControlGalleryTest : public FieldBarFixture {};

TEST_F(ControlGalleryTest, HoverSelectsAndAClickExecutesTheHotItem)
{
    MakePopup();
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->SetItemSize(CSize(kItem, kItem));
    for (int i = 0; i < 6; ++i)
        items->AddItem(100 + i, L"Item");
    CTKPControlGallery* gallery = Add(new CTKPControlGallery(), 920);
    gallery->SetItems(items);
    items->InternalRelease();
    gallery->ShowScrollBar(FALSE);
    // Six 40-pixel items in a 120-wide, 80-high gallery make two rows of three, with no scroll bar
    // taking width.
    gallery->SetWidth(120);
    gallery->SetHeight(80);
    Open();
    const CRect third = gallery->GetItemRect(2);
    ASSERT_FALSE(third.IsRectEmpty());
    const CPoint at = third.CenterPoint();
    HWND bar = m_popup->GetSafeHwnd();
    // Hovering over the third item makes it the selected one before any click.
    testsupport::PostMouse(bar, WM_MOUSEMOVE, 0, at);
    testsupport::PumpMessages();
    EXPECT_EQ(2, gallery->GetSelectedItem());
    // Codes from opening and hovering are cleared so that only the click's execute is counted.
    m_site.codes.clear();
    testsupport::PostClick(bar, at);
    testsupport::PumpMessages();
    EXPECT_EQ(1, std::count(m_site.codes.begin(), m_site.codes.end(), static_cast<UINT>(tkpNotifyExecute)));
}

TEST_F(ControlGalleryTest, AccessibilityShowsAListOfItemsWithNamesStatesAndHitTests)
{
    MakePopup();
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->SetItemSize(CSize(kItem, kItem));
    items->AddItem(100, L"&Red");
    // This item has no caption, only a tip.
    items->AddItem(101, L"")->SetToolTip(L"Green swatch");
    items->AddItem(102, L"Blue");
    CTKPControlGallery* gallery = Add(new CTKPControlGallery(), 930);
    gallery->SetItems(items);
    items->InternalRelease();
    gallery->ShowScrollBar(FALSE);
    Open();
    // Selection is by index (1 is the second item), while checking is by command ID (102 is the
    // third).
    gallery->SetSelectedItem(1);
    gallery->SetCheckedItem(102);
    CTKPAccessible& accessible = *gallery;
    long count = 0;
    EXPECT_EQ(S_OK, accessible.get_accChildCount(&count));
    EXPECT_EQ(3, count);
    // Child IDs are 1-based, so child 1 is item 0. The & is dropped from names and a captionless
    // item is named by its tip. The selected item is reported focused and the checked one
    // selected.
    struct Case { long child; long role; LPCWSTR name; long state; } cases[] = {
        {CHILDID_SELF, ROLE_SYSTEM_LIST, nullptr, -1},
        {1, ROLE_SYSTEM_LISTITEM, L"Red", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE},
        {2, ROLE_SYSTEM_LISTITEM, L"Green swatch", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED},
        {3, ROLE_SYSTEM_LISTITEM, L"Blue", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED},
    };
    for (const Case& c : cases) {
        VARIANT child = {};
        child.vt = VT_I4;
        child.lVal = c.child;
        VARIANT role = {};
        EXPECT_EQ(S_OK, accessible.get_accRole(child, &role));
        EXPECT_EQ(c.role, role.lVal) << c.child;
        // For the gallery itself only the role is checked.
        if (c.name == nullptr)
            continue;
        BSTR name = nullptr;
        EXPECT_EQ(S_OK, accessible.get_accName(child, &name));
        EXPECT_EQ(CString(c.name), CString(name)) << c.child;
        ::SysFreeString(name);
        VARIANT state = {};
        EXPECT_EQ(S_OK, accessible.get_accState(child, &state));
        EXPECT_EQ(c.state, state.lVal) << c.child;
    }
    CRect third = gallery->GetItemRect(2);
    // Accessibility hit tests take screen points, so the item rect is converted from the bar's
    // client coordinates.
    m_popup->ClientToScreen(&third);
    VARIANT hit = {};
    EXPECT_EQ(S_OK, accessible.accHitTest(third.CenterPoint().x, third.CenterPoint().y, &hit));
    EXPECT_EQ(3, hit.lVal);
    VARIANT first = {};
    first.vt = VT_I4;
    first.lVal = 1;
    // The default action on child 1 selects item 0.
    EXPECT_EQ(S_OK, accessible.accDoDefaultAction(first));
    EXPECT_EQ(0, gallery->GetSelectedItem());
}

}  // namespace
