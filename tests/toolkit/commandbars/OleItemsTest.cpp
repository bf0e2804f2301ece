// The "<<OLE VERBS GO HERE>>" entry of a menu: it becomes the OLE-items placeholder, which stands
// aside for the verbs of the selected item of the frame's active document.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CDocument.h"
#include "CTKPControlOleItems.h"
#include "CTKPOleVerbSource.h"
#include "CTKPPopupBar.h"
#include "CView.h"
#include "MessagePump.h"

namespace {

// A document with one embedded item whose verbs are Edit and Open.
class OleDocument : public CDocument, public CTKPOleVerbSource {
public:
    BOOL selected = TRUE;
    int state = 0;
    BOOL GetSelectedItemState(int& itemState) const override
    {
        itemState = state;
        return selected;
    }
    void AppendVerbs(HMENU menu, UINT firstId, UINT) const override
    {
        HMENU verbs = ::CreatePopupMenu();
        ::AppendMenuW(verbs, MF_STRING, firstId, L"&Edit");
        ::AppendMenuW(verbs, MF_STRING, firstId + 1, L"&Open");
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(verbs), L"Bitmap &Object");
    }
};

// A view of that document (deletes itself with its window).
class OleView : public CView {
public:
    explicit OleView(CDocument* document) { m_pDocument = document; }
    void OnDraw(CDC*) override {}
};

class OleItemsTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        BarsFrameFixture::SetUp();
        m_menu = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 57634, L"&Copy");
        ::AppendMenuW(menu, MF_STRING, CTKPControlOleItems::kFirstVerbCommand, L"<<OLE VERBS GO HERE>>");
        CMenu wrapper;
        wrapper.Attach(menu);
        m_menu->LoadMenu(&wrapper, TRUE);
        wrapper.Detach();
        ::DestroyMenu(menu);
    }
    void TearDown() override
    {
        m_menu->InternalRelease();
        m_frame->SetActiveView(nullptr);
        BarsFrameFixture::TearDown();
    }
    void ShowDocument()
    {
        OleView* view = new OleView(&m_document);
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), m_frame, 4711));
        m_frame->SetActiveView(view, FALSE);
    }
    CTKPControl* Placeholder() const { return m_menu->GetControlAt(1); }
    // Runs the pass made before the menu shows.
    void Expand() { Placeholder()->OnCalcDynamicSize(0); }

    CTKPPopupBar* m_menu = nullptr;
    OleDocument m_document;
};

TEST_F(OleItemsTest, TheMenuEntryMakesThePlaceholder)
{
    ASSERT_EQ(2, m_menu->GetControlCount());
    EXPECT_TRUE(Placeholder()->IsKindOf(RUNTIME_CLASS(CTKPControlOleItems)));
    EXPECT_EQ(tkpControlButton, Placeholder()->GetType());
    // Without an OLE document nothing shows in its place.
    Expand();
    EXPECT_FALSE(Placeholder()->IsVisible());
    EXPECT_EQ(2, m_menu->GetControlCount());
}

TEST_F(OleItemsTest, TheSelectedItemsVerbsStandInItsPlace)
{
    ShowDocument();
    for (int pass = 0; pass < 2; ++pass) {   // a second pass replaces the entry
        Expand();
        EXPECT_FALSE(Placeholder()->IsVisible());
        ASSERT_EQ(3, m_menu->GetControlCount()) << pass;
        CTKPControl* entry = m_menu->GetControlAt(2);
        EXPECT_EQ(tkpControlPopup, entry->GetType());
        EXPECT_STREQ(L"Bitmap &Object", entry->GetCaptionRaw());
        EXPECT_STREQ(CTKPControlOleItems::kEntryParameter, entry->GetParameter());
        CTKPCommandBar* verbs = entry->GetCommandBar();
        ASSERT_NE(nullptr, verbs);
        ASSERT_EQ(2, verbs->GetControlCount());
        EXPECT_EQ(static_cast<int>(CTKPControlOleItems::kFirstVerbCommand), verbs->GetControlAt(0)->GetID());
        EXPECT_EQ(static_cast<int>(CTKPControlOleItems::kFirstVerbCommand) + 1, verbs->GetControlAt(1)->GetID());
    }
}

TEST_F(OleItemsTest, NoVerbsForAnOpenItemNoSelectionOrWhileCustomising)
{
    ShowDocument();
    const struct { const char* name; BOOL selected; int state; BOOL customise; bool visible; } cases[] = {
        {"item open in its own window", TRUE, CTKPOleVerbSource::kStateOpen, FALSE, false},
        {"nothing selected", FALSE, 0, FALSE, false},
        {"customising", TRUE, 0, TRUE, true},
    };
    for (const auto& c : cases) {
        m_document.selected = c.selected;
        m_document.state = c.state;
        m_frame->Bars()->SetCustomizeMode(c.customise);
        Expand();
        EXPECT_EQ(c.visible, Placeholder()->IsVisible() != FALSE) << c.name;
        EXPECT_EQ(2, m_menu->GetControlCount()) << c.name;
    }
    m_frame->Bars()->SetCustomizeMode(FALSE);
}

} // namespace
