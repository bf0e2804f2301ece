/*
 * Paints real windows and reads their pixels back from a screen capture. The first test fills a
 * popup with a combo box, an edit with spin buttons and a gallery of colour swatches, sets their
 * values once it is open, forces a full repaint, then checks the field backgrounds, two swatches
 * and the combo's text. The second subclasses a static window as the image editor's magnified
 * grid, draws with the line and ellipse tools through mouse messages, flood-fills, and checks
 * picked colours, the undo count, painted cells and the transparency checkerboard.
 */
#include "FieldBarFixture.h"
#include "InputMessages.h"
#include "ScreenCapture.h"
#include <cstdlib>
#include "CTKPControlComboBox.h"
#include "CTKPControlEdit.h"
#include "CTKPControlGallery.h"
#include "CTKPControlGalleryItem.h"
#include "CTKPControlGalleryItems.h"
#include "CTKPDefaultTheme.h"
#include "CTKPImageEditorPicture.h"

using testsupport::ScreenGrab;

namespace {

// A swatch cell: the item's id is its colour.
class SwatchItem : public CTKPControlGalleryItem {
public:
    // Fills the cell inset by 3 pixels with the colour stored as the item's id, so the centre of a
    // cell always shows its colour. A selected cell also gets a one-pixel navy frame just inside
    // its edge, which falls in that 3-pixel margin and never covers the fill.
    void Draw(CDC* dc, CTKPControlGallery*, CRect rect, BOOL, BOOL selected, BOOL, BOOL) override
    {
        CRect inner = rect;
        inner.DeflateRect(3, 3);
        dc->FillSolidRect(inner, static_cast<COLORREF>(GetID()));
        if (selected)
            dc->Draw3dRect(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), RGB(0, 0, 128), RGB(0, 0, 128));
    }
};

class RichControlsPopupTest : public FieldBarFixture {};

TEST_F(RichControlsPopupTest, APopupWithAComboAnEditAndAGalleryPaintsEachPart)
{
    MakePopup(new TKPPaintThemes::CTKPDefaultTheme());
    CTKPControlComboBox* combo = Add(new CTKPControlComboBox(), 801);
    combo->SetCaption(L"&Volume");
    combo->SetDropDownListStyle(TRUE);
    combo->SetWidth(220);
    combo->AddString(L"System (C:)");
    combo->AddString(L"Data (D:)");
    CTKPControlEdit* edit = Add(new CTKPControlEdit(), 802);
    edit->SetCaption(L"&Size (GB)");
    edit->ShowSpinButtons(TRUE);
    edit->SetWidth(220);
    CTKPControlGallery* gallery = Add(new CTKPControlGallery(), 803);
    gallery->SetBeginGroup(TRUE);
    gallery->SetWidth(220);
    gallery->SetHeight(84);
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->SetItemSize(CSize(40, 40));
    // The label takes the first entry, which puts swatch n at item index n + 1: rect 1 holds
    // swatches[0] and rect 5 holds swatches[4].
    items->AddLabel(L"Partition colours");
    const COLORREF swatches[] = { RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 80, 200), RGB(230, 180, 30),
                                  RGB(120, 60, 160), RGB(30, 170, 170), RGB(240, 120, 40), RGB(90, 90, 90) };
    for (COLORREF colour : swatches) {
        SwatchItem* item = new SwatchItem();
        // The COLORREF is stored as the id so that Draw can read it back as the fill colour.
        item->SetID(static_cast<int>(colour));
        items->AddItem(item);
    }
    gallery->SetItems(items);
    // The items already went to the gallery through SetItems; this drops the test's own reference.
    items->InternalRelease();
    Open(60, 60);
    combo->SetCurSel(0);
    edit->SetEditText(L"12");
    gallery->SetSelectedItem(2);
    // RDW_UPDATENOW with RDW_ALLCHILDREN paints the popup and its child edit windows at once, and
    // pumping the queue lets any remaining painting finish before the capture is taken.
    m_popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpMessages();

    ScreenGrab grab(m_popup->GetSafeHwnd());
    grab.SaveIfAsked(L"rich-controls-popup.bmp");
    CRect window;
    m_popup->GetWindowRect(&window);
    // Turns a child window's screen position into a point in the popup's capture: the child's
    // top-left minus the popup's top-left, plus an offset into the child.
    auto inWindow = [&](HWND child, CPoint offset) {
        CRect rect;
        ::GetWindowRect(child, &rect);
        return rect.TopLeft() - window.TopLeft() + offset;
    };
    // The fields show their texts on the window colour, the gallery its swatches.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), grab.At(inWindow(combo->GetEditCtrl()->GetSafeHwnd(), CPoint(100, 2))));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), grab.At(inWindow(edit->GetEditCtrl()->GetSafeHwnd(), CPoint(60, 2))));
    // Item rects are used directly as points in the popup's capture, and a rect's centre lies
    // inside the 3-pixel inset fill rather than on the selection frame.
    const CRect first = gallery->GetItemRect(1);
    EXPECT_EQ(swatches[0], grab.At(first.CenterPoint()));
    const CRect fifth = gallery->GetItemRect(5);
    EXPECT_EQ(swatches[4], grab.At(fifth.CenterPoint()));
    EXPECT_EQ(CString(L"System (C:)"), WindowText(combo->GetEditCtrl()->GetSafeHwnd()));
}

// The editor's magnified grid in a window, drawn with the mouse.
TEST(ImageEditorWindowTest, TheGridMapsTheMouseToPixelsAndShowsTransparencyAsACheckerboard)
{
    // Each grid cell is 12 pixels, and the window is 16 cells plus one pixel on each side, 193
    // pixels in all.
    const int kCell = 12;
    testsupport::CFrameworkTestHost host(300, 300);
    host.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 16 * kCell + 1,
                                    16 * kCell + 1, host.GetSafeHwnd(), nullptr, nullptr, nullptr);
    CTKPImageEditorPicture picture;
    ASSERT_TRUE(picture.SubclassWindow(window));
    picture.SetDrawingColor(RGB(200, 0, 0));
    picture.SetCurrentTool(CTKPImageEditorPicture::kToolLine);
    // Maps a grid cell to its centre pixel, so cell (2, 2) becomes (2 * 12 + 6, 2 * 12 + 6) = (30,
    // 30).
    auto at = [&](int x, int y) { return POINT{x * kCell + kCell / 2, y * kCell + kCell / 2}; };
    testsupport::PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 2));
    testsupport::PostMouse(window, WM_MOUSEMOVE, MK_LBUTTON, at(13, 2));
    testsupport::PostMouse(window, WM_LBUTTONUP, 0, at(13, 2));
    picture.SetCurrentTool(CTKPImageEditorPicture::kToolEllipse);
    testsupport::PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 5));
    testsupport::PostMouse(window, WM_MOUSEMOVE, MK_LBUTTON, at(12, 14));
    testsupport::PostMouse(window, WM_LBUTTONUP, 0, at(12, 14));
    testsupport::PumpMessages();
    picture.SetDrawingColor(RGB(0, 0, 200));
    // Grid point (7, 9) lies inside the ellipse dragged from cell (3, 5) to (12, 14), so the fill
    // is bounded by its outline.
    picture.FillAt(CPoint(7, 9), RGB(0, 0, 200));
    picture.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpMessages();
    // Cell (13, 2) is the end point of the line dragged from (2, 2).
    EXPECT_EQ(RGB(200, 0, 0), picture.PickAt(CPoint(13, 2)));
    EXPECT_EQ(2, picture.GetUndoCount() - 1);   // line, ellipse, fill

    ScreenGrab grab(window);
    grab.SaveIfAsked(L"image-editor-picture.bmp");
    // 5 * 12 + 6 = 66 is the middle of cell 5 on row 2, part-way along the line.
    EXPECT_EQ(RGB(200, 0, 0), grab.At(CPoint(5 * kCell + 6, 2 * kCell + 6)));   // on the line
    EXPECT_EQ(RGB(0, 0, 200), grab.At(CPoint(7 * kCell + 6, 9 * kCell + 6)));   // inside the filled ellipse
    // Pixels (1, 1) and (5, 1) lie in the untouched corner. The test needs them in different
    // checkerboard squares, showing the two colours in either order.
    const COLORREF a = grab.At(CPoint(1, 1));                                    // transparent corner
    const COLORREF b = grab.At(CPoint(5, 1));
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == 0xEBEBEB && b == 0xFFFFFF) || (a == 0xFFFFFF && b == 0xEBEBEB));
    // The picture is detached from the window before the window is destroyed.
    picture.UnsubclassWindow();
    ::DestroyWindow(window);
}

}  // namespace
