#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBarsOptions.h"
#include "BitmapFile.h"
#include "CTKPControlEdit.h"
#include "CTKPPopupBar.h"
#include "DibCanvas.h"
#include "MoreThemesFixture.h"
#include "RibbonFrameFixture.h"
#include "RibbonPictureCell.h"
#include "RibbonScreenshot.h"

using TKPPaintThemes::CTKPRibbonTheme;
using testsupport::DibCanvas;

namespace {

// Saves a canvas as a BMP beside the other screenshots (build/screenshots).
void SaveForReview(const DibCanvas& canvas, LPCWSTR name)
{
    DIBSECTION section = {};
    ::GetObjectW(canvas.Bitmap(), sizeof(section), &section);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = canvas.Width();
    header.biHeight = -canvas.Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    WCHAR module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\..\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    testsupport::WriteBitmapFile((folder + L"\\" + name).c_str(), header, section.dsBm.bmBits);
}

// The ribbon test frame over the shipped Office 2007 module, with a third tab "Controls" shown:
// a group joining two buttons and a split button in one run, and a plain group with a split
// button, an edit with spin buttons and a button.
class RibbonControlScreenTest : public RibbonFrameOnModuleFixture {
protected:
    void SetUp() override
    {
        RibbonFrameOnModuleFixture::SetUp();
        m_theme = dynamic_cast<CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
        ASSERT_NE(nullptr, m_theme);
        CTKPRibbonTab* tab = m_ribbon->AddTab(L"&Controls", 3);
        m_joined = m_frame->AddGroup(tab, L"Joined", 31, {210}, FALSE);
        m_joined->layoutInRow = TRUE;
        m_joined->SetControlsGrouping(TRUE);
        m_joinedSplit = MakeSplit(m_joined, 2, L"Split");
        m_fields = m_frame->AddGroup(tab, L"Fields", 32, {150}, FALSE);
        m_plainSplit = MakeSplit(m_fields, 0, L"Options");
        m_edit = static_cast<CTKPControlEdit*>(m_fields->ReplaceControl(1, tkpControlEdit));
        m_edit->ShowSpinButtons(TRUE);
        m_edit->SetEditText(L"12");
        m_ribbon->SetCurrentTab(2);
        m_frame->RecalcLayout();
        m_ribbon->OnRecalcLayout();
        testsupport::PumpMessages();
    }

    CTKPControl* MakeSplit(RibbonTestGroup* group, size_t index, LPCWSTR caption)
    {
        CTKPControl* split = group->ReplaceControl(index, tkpControlSplitButtonPopup);
        split->SetCaption(caption);
        split->SetStyle(tkpButtonCaption);
        return split;
    }

    // The bar's client area as it paints it.
    void Print(CWnd* bar, DibCanvas& canvas)
    {
        ::SendMessageW(bar->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    }

    // The lowest channel average of the rectangle's pixels.
    static int Darkest(const DibCanvas& canvas, const CRect& rect)
    {
        int darkest = 255;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                darkest = std::min(darkest, (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
            }
        return darkest;
    }

    COLORREF Cell(LPCWSTR name, int state, int states, CPoint offset = CPoint(0, 0))
    {
        return PictureCell(m_theme, name, state, states, offset);
    }

    CTKPRibbonTheme* m_theme = nullptr;
    RibbonTestGroup* m_joined = nullptr;
    RibbonTestGroup* m_fields = nullptr;
    CTKPControl* m_joinedSplit = nullptr;
    CTKPControl* m_plainSplit = nullptr;
    CTKPControlEdit* m_edit = nullptr;
};

TEST_F(RibbonControlScreenTest, AJoinedRunASplitButtonAndASpinEditOnTheRibbon)
{
    CTKPControl* first = m_joined->GetLayoutItems()[0].control;
    CTKPControl* second = m_joined->GetLayoutItems()[1].control;
    second->SetSelected(1);
    m_plainSplit->SetSelected(1);
    ::RedrawWindow(m_ribbon->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect client;
    m_ribbon->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    Print(m_ribbon, canvas);

    // The run: an idle left segment, a hot centre one, the split button's centre part and the
    // right-hand drop part.
    const CPoint middle(0, first->GetRect().CenterPoint().y);
    ASSERT_FALSE(first->GetRect().IsRectEmpty());
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPECIALLEFT", 0, 7), canvas.Pixel(first->GetRect().left + 3, middle.y));
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPECIALCENTER", 1, 7), canvas.Pixel(second->GetRect().left + 3, middle.y));
    const CRect split = m_joinedSplit->GetRect();
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPECIALSPLITCENTER", 0, 7), canvas.Pixel(split.left + 3, middle.y));
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", 0, 7), canvas.Pixel(split.right - 9, middle.y - 5));
    // The plain split button is hot in both parts.
    const CRect plain = m_plainSplit->GetRect();
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPLIT22", 0, 6), canvas.Pixel(plain.left + 3, plain.CenterPoint().y));
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPLITDROPDOWN22", 0, 6), canvas.Pixel(plain.right - 9, plain.top + 5));
    // The edit's spin buttons at its right.
    const CRect spin = m_edit->GetBuddyButtonRect();
    ASSERT_FALSE(spin.IsRectEmpty());
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSPIN", 0, 10, CPoint(-5, 0)), canvas.Pixel(spin.right - 14, spin.top + 3));
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSPIN", 5, 10, CPoint(-5, 0)), canvas.Pixel(spin.right - 14, spin.bottom - 3));
    RibbonScreenshot(m_frame, L"ribbon_controls.bmp");
}

TEST_F(RibbonControlScreenTest, APopupMenuWithACheckedAndADisabledItem)
{
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 101, L"&Open");
    ::AppendMenuW(menu, MF_STRING | MF_CHECKED, 102, L"&Checked");
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, 103, L"&Disabled");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 104, L"&Last");
    CMenu wrapper;
    wrapper.Attach(menu);
    ASSERT_TRUE(popup->LoadMenu(&wrapper, TRUE));
    wrapper.Detach();
    ::DestroyMenu(menu);
    // The frame enables every command it is asked about: this one stays as the test sets it.
    CTKPControl* disabled = popup->GetControls()->GetControlAt(2);
    disabled->SetFlags(disabled->GetFlags() | tkpFlagManualUpdate);
    disabled->SetEnabled(FALSE);
    CPoint at(60, 160);
    m_frame->ClientToScreen(&at);
    ASSERT_TRUE(popup->Popup(at.x, at.y, nullptr));
    popup->SetSelected(0);
    testsupport::PumpMessages();

    CRect client;
    popup->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    Print(popup, canvas);
    CTKPControl* open = popup->GetControls()->GetControlAt(0);
    CTKPControl* checked = popup->GetControls()->GetControlAt(1);
    // The frame picture around the popup, the hot row's highlight, the checked item's box.
    EXPECT_EQ(RGB(134, 134, 134), canvas.Pixel(0, client.Height() / 2));
    EXPECT_EQ(RGB(134, 134, 134), canvas.Pixel(client.Width() / 2, 0));
    EXPECT_EQ(Cell(L"MENUSELECTEDITEM22", 0, 1), canvas.Pixel(open->GetRect().right - 6, open->GetRect().CenterPoint().y));
    // The checked item's box is the icon column moved right by half the gap to the text (8).
    const int kIconBoxShift = 4;
    const CRect box = checked->GetRect();
    EXPECT_EQ(Cell(L"MENUCHECKEDITEM", 0, 2), canvas.Pixel(box.left + kIconBoxShift + 5, box.top + 5));
    // The disabled item's text is grey (smoothed, so no pixel darker than the grey), the hot
    // one's dark.
    CRect text = disabled->GetRect(), hotText = open->GetRect();
    text.left += m_theme->GetPopupBarGripperWidth(popup);
    hotText.left = text.left;
    EXPECT_EQ(RGB(167, 167, 167), m_theme->GetColor(35));
    EXPECT_GE(Darkest(canvas, text), 150);
    EXPECT_LT(Darkest(canvas, text), 235);
    EXPECT_LT(Darkest(canvas, hotText), 100);
    RibbonScreenshot(m_frame, L"ribbon_controls_popup.bmp", popup);

    // The disabled item under the mouse shows the disabled highlight.
    popup->SetSelected(2);
    testsupport::PumpMessages();
    DibCanvas hotDisabled(client.Width(), client.Height());
    Print(popup, hotDisabled);
    EXPECT_EQ(Cell(L"MENUSELECTEDDISABLEDITEM22", 0, 1),
              hotDisabled.Pixel(disabled->GetRect().right - 6, disabled->GetRect().CenterPoint().y));
    popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    popup->InternalRelease();
    testsupport::PumpMessages();
}

TEST_F(RibbonControlScreenTest, KeyboardTipsOfTheRibbonGetTheCutCornerShape)
{
    m_frame->Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    m_frame->Bars()->ShowKeyboardTips(m_ribbon, 1);
    const std::vector<CTKPCommandBarKeyboardTip*>& tips = m_frame->Bars()->GetKeyboardTips();
    ASSERT_FALSE(tips.empty());
    for (CTKPCommandBarKeyboardTip* tip : tips) {
        CRect window;
        tip->GetWindowRect(&window);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(ERROR, ::GetWindowRgn(tip->GetSafeHwnd(), region)) << CStringA(tip->m_strTip).GetString();
        EXPECT_FALSE(::PtInRegion(region, 0, 0));
        EXPECT_FALSE(::PtInRegion(region, window.Width() - 1, window.Height() - 1));
        EXPECT_TRUE(::PtInRegion(region, 1, 0));
        EXPECT_TRUE(::PtInRegion(region, window.Width() / 2, window.Height() / 2));
        ::DeleteObject(region);
    }
    // For review: the ribbon with its tips painted over it, each in its own shape.
    CRect client;
    m_ribbon->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    Print(m_ribbon, canvas);
    for (CTKPCommandBarKeyboardTip* tip : tips) {
        CRect window;
        tip->GetWindowRect(&window);
        m_ribbon->ScreenToClient(&window);
        HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
        ::GetWindowRgn(tip->GetSafeHwnd(), shape);
        ::OffsetRgn(shape, window.left, window.top);
        ::SelectClipRgn(canvas.Hdc(), shape);
        ::SetViewportOrgEx(canvas.Hdc(), window.left, window.top, nullptr);
        m_theme->DrawKeyboardTip(&canvas.Dc(), tip, FALSE);
        ::SetViewportOrgEx(canvas.Hdc(), 0, 0, nullptr);
        ::SelectClipRgn(canvas.Hdc(), nullptr);
        ::DeleteObject(shape);
    }
    SaveForReview(canvas, L"ribbon_keyboard_tips.bmp");
    m_frame->Bars()->HideKeyboardTips();
}

}  // namespace
