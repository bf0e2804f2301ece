// What the command bars tell their site and take from it: the new-toolbar message, the menu id,
// the expand and toolbar-list popups of a dock row shared by two toolbars, and editing commands
// that a focused toolkit text field takes before the frame.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPEdit.h"
#include "CTKPPopupBar.h"
#include "MessagePump.h"

#include <commctrl.h>
#include <algorithm>
#include <vector>

namespace {

// The records of TKP_CBN_CREATEBAR that reach a window, copied while they are sent.
class CreateBarRecorder {
public:
    explicit CreateBarRecorder(HWND window) : m_window(window)
    {
        ::SetWindowSubclass(m_window, &Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~CreateBarRecorder() { ::RemoveWindowSubclass(m_window, &Proc, 1); }

    struct Record {
        CTKPCommandBar* bar;
        BOOL popup;
        int position;
        CString title;
        UINT barId;
    };
    std::vector<Record> records;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        if (message == TKP_CBN_CREATEBAR && lParam != 0) {
            const auto* sent = reinterpret_cast<const TKPCREATEBARSTRUCT*>(lParam);
            reinterpret_cast<CreateBarRecorder*>(data)->records.push_back(
                {sent->pCommandBar, sent->bPopup, sent->nPosition, sent->strTitle, sent->nBarId});
        }
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }

    HWND m_window;
};

class CommandBarsSiteTest : public BarsFrameFixture {};

TEST_F(CommandBarsSiteTest, AddingAToolbarTellsTheSiteAndTheMenuBarKeepsItsMenuId)
{
    EXPECT_EQ(UINT{BarsTestFrame::kMenuId}, m_frame->Bars()->GetMenuId());
    CreateBarRecorder recorder(m_hwnd);
    CTKPCommandBar* added = m_frame->Bars()->Add(L"Tools", 7320, tkpBarLeft);
    ASSERT_NE(nullptr, added);
    ASSERT_EQ(1u, recorder.records.size());
    const CreateBarRecorder::Record& record = recorder.records[0];
    EXPECT_EQ(added, record.bar);
    EXPECT_TRUE(record.popup);
    EXPECT_EQ(int{tkpBarLeft}, record.position);
    EXPECT_STREQ(L"Tools", record.title);
    EXPECT_EQ(7320u, record.barId);
}

class DockRowTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        BarsFrameFixture::SetUp();
        m_second = static_cast<CTKPToolBar*>(m_frame->Bars()->Add(L"Second", 7330, tkpBarTop));
        ASSERT_NE(nullptr, m_second);
        m_second->GetControls()->Add(tkpControlButton, 57610, L"&Find");
        m_second->GetControls()->Add(tkpControlButton, 57611, L"&Replace");
        // Docked just right of the standard toolbar: the two share its row.
        CRect standard;
        m_frame->toolBar->GetWindowRect(&standard);
        CRect place(standard.right + 4, standard.top, standard.right + 100, standard.bottom);
        CTKPDockBar* top = m_frame->Bars()->GetDockBar(tkpBarTop);
        ASSERT_TRUE(m_frame->Bars()->DockCommandBar(m_second, &place, top));
        m_frame->RecalcLayout();
        testsupport::PumpMessages();
        ASSERT_EQ(top->GetRowOf(m_frame->toolBar), top->GetRowOf(m_second));
    }
    CTKPToolBar* m_second = nullptr;
};

TEST_F(DockRowTest, TheExpandPopupHoldsWhatDidNotFitInAnyBarOfTheRow)
{
    m_frame->Bars()->SetCustomizeAvail(TRUE);
    CTKPControl* standardLast = m_frame->toolBar->GetControls()->FindControlById(57607);
    CTKPControl* secondLast = m_second->GetControls()->FindControlById(57611);
    ASSERT_NE(nullptr, standardLast);
    ASSERT_NE(nullptr, secondLast);
    standardLast->SetHideFlags(tkpHideWrap);
    secondLast->SetHideFlags(tkpHideWrap);
    m_second->GetControls()->FindControlById(57610)->SetHideFlags(tkpHideWrap | 0x10);   // hidden by the user too

    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    m_frame->toolBar->FillExpandPopup(popup);
    std::vector<int> ids;
    CTKPControl* addRemove = nullptr;
    for (int i = 0; i < popup->GetControlCount(); ++i) {
        CTKPControl* control = popup->GetControlAt(i);
        if (control->GetID() == static_cast<int>(CTKPToolBar::kIdAddRemoveList))
            addRemove = control;
        else
            ids.push_back(control->GetID());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<int>{57607, 57611}), ids);
    ASSERT_NE(nullptr, addRemove);
    CTKPCommandBar* list = addRemove->GetCommandBar();
    ASSERT_NE(nullptr, list);
    std::vector<CString> titles;
    for (int i = 0; i < list->GetControlCount(); ++i) {
        if (list->GetControlAt(i)->GetType() == tkpControlPopup)
            titles.push_back(list->GetControlAt(i)->GetCaptionRaw());
    }
    ASSERT_EQ(2u, titles.size());
    const bool standardFirst = titles[0].Find(L"Standard") != -1;
    EXPECT_EQ(standardFirst ? CString(L"&1 Standard") : CString(L"&1 Second"), titles[0]);
    EXPECT_EQ(standardFirst ? CString(L"&2 Second") : CString(L"&2 Standard"), titles[1]);
    popup->InternalRelease();
}

TEST_F(DockRowTest, AFloatingBarListsItselfAlone)
{
    m_frame->Bars()->SetCustomizeAvail(TRUE);
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(m_second));
    CTKPPopupBar* list = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    m_frame->Bars()->FillToolbarsPopup(m_second, list);
    ASSERT_GE(list->GetControlCount(), 1);
    EXPECT_STREQ(L"&1 Second", list->GetControlAt(0)->GetCaptionRaw());
    EXPECT_EQ(tkpControlButton, list->GetControlAt(list->GetControlCount() - 1)->GetType()) << "customize follows";
    EXPECT_EQ(2, list->GetControlCount());
    list->InternalRelease();
}

// A ribbon as the menu bar keeps the first row of the top dock bar alone, and the mouse over
// that dock bar goes to the frame. The menu bar stands in for the ribbon (type 3 without the
// whole-row flag, so only the ribbon rule keeps the row).
TEST_F(CommandBarsSiteTest, ARibbonKeepsItsRowAndTheFrameTakesTheMouseOverItsDockBar)
{
    CTKPDockBar* top = m_frame->Bars()->GetDockBar(tkpBarTop);
    CRect topRect;
    top->GetWindowRect(&topRect);
    const CPoint inside = topRect.CenterPoint();
    const LPARAM at = MAKELPARAM(inside.x, inside.y);
    EXPECT_EQ(HTCLIENT, top->SendMessage(WM_NCHITTEST, 0, at)) << "a plain menu bar";

    CTKPMenuBar* ribbon = m_frame->menuBar;
    ribbon->SetType(CTKPCommandBar::kTypeRibbon);
    ribbon->SetFlags(0, CTKPToolBar::kFlagStretch);
    EXPECT_EQ(HTTRANSPARENT, top->SendMessage(WM_NCHITTEST, 0, at));

    // Dropped with its centre inside the ribbon's row, a toolbar goes to the next row.
    CTKPToolBar* other = static_cast<CTKPToolBar*>(m_frame->Bars()->Add(L"Other", 7350, tkpBarLeft));
    ASSERT_NE(nullptr, other);
    other->GetControls()->Add(tkpControlButton, 57612, L"&Other");
    CRect ribbonRect;
    ribbon->GetWindowRect(&ribbonRect);
    CRect place(ribbonRect.right - 120, ribbonRect.top, ribbonRect.right - 20, ribbonRect.bottom);
    ASSERT_TRUE(m_frame->Bars()->DockCommandBar(other, &place, top));
    EXPECT_EQ(0, top->GetRowOf(ribbon));
    EXPECT_NE(0, top->GetRowOf(other));

    ribbon->SetType(CTKPCommandBar::kTypeMenuBar);
    ribbon->SetFlags(CTKPToolBar::kFlagStretch);
}

TEST_F(CommandBarsSiteTest, AFocusedTextFieldTakesItsEditingCommandsBeforeTheFrame)
{
    CTKPEdit field;
    ASSERT_TRUE(field.CreateField(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, m_frame));
    field.MoveWindow(10, 200, 120, 20);
    field.SetWindowText(L"partition");
    field.SetSel(0, 4);
    field.SetFocus();
    ASSERT_EQ(field.GetSafeHwnd(), ::GetFocus());

    auto reachedFrame = [this] {
        return std::count(m_frame->commands.begin(), m_frame->commands.end(), CTKPEdit::kIdCut);
    };
    m_frame->SendMessage(WM_COMMAND, CTKPEdit::kIdCut);
    EXPECT_STREQ(L"ition", field.ReadText());
    EXPECT_EQ(0, reachedFrame()) << "the field took the command";

    // Without the field's focus the frame has the command as before.
    m_frame->SetFocus();
    m_frame->SendMessage(WM_COMMAND, CTKPEdit::kIdCut);
    EXPECT_EQ(1, reachedFrame());
    EXPECT_STREQ(L"ition", field.ReadText());
    field.DestroyWindow();
}

} // namespace
