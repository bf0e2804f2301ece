#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "CTKPColorManager.h"
#include "CTKPControlComboBox.h"
#include "CTKPControlEdit.h"
#include "CTKPControlGallery.h"
#include "CTKPControlGalleryItems.h"
#include "CTKPKeyboardManager.h"
#include "CTKPNativeXPTheme.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPWhidbeyTheme.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "MoreThemesFixture.h"
#include "OpenMenuShot.h"
#include "ScreenCapture.h"
#include "FakeUxTheme.h"
#include <memory>

using testsupport::DibCanvas;
using testsupport::Near;

namespace {

const int kComboId = 9101, kEditId = 9102, kGalleryId = 9103;
// Tall enough for the column of up, down and more buttons beside the items.
const int kGalleryWidth = 140, kGalleryHeight = 64;
const int kGalleryItems = 24, kGalleryItemSize = 20;

// The toolbar of the test frame gets a combo box, an edit box and a gallery after its buttons.
void AddFieldControls(CTKPToolBar* toolBar)
{
    CTKPControls* controls = toolBar->GetControls();
    auto* combo = static_cast<CTKPControlComboBox*>(controls->AddControl(new CTKPControlComboBox(), kComboId));
    combo->SetWidth(110);
    combo->AddString(L"Basic");
    combo->AddString(L"Dynamic");
    combo->SetEditText(L"Basic");
    combo->SetBeginGroup(TRUE);
    auto* edit = static_cast<CTKPControlEdit*>(controls->AddControl(new CTKPControlEdit(), kEditId));
    edit->SetWidth(90);
    edit->SetEditText(L"Volume");
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->SetItemSize(CSize(kGalleryItemSize, kGalleryItemSize));
    for (int i = 0; i < kGalleryItems; ++i)
        items->AddItem(200 + i, L"Item");
    auto* gallery = static_cast<CTKPControlGallery*>(controls->AddControl(new CTKPControlGallery(), kGalleryId));
    gallery->SetItems(items);
    items->InternalRelease();
    gallery->SetWidth(kGalleryWidth);
    gallery->SetHeight(kGalleryHeight);
}

// Opens the test frame with the look, its toolbar carrying the field controls, and keeps a
// picture of it with every bar closed (file).
BarsTestFrame* OpenFrame(CTKPPaintManager* theme, const std::wstring& file)
{
    BarsTestFrame* frame = new BarsTestFrame();
    if (!frame->CreateWithBars(theme))
        return nullptr;
    AddFieldControls(frame->toolBar);
    frame->RecalcLayout();
    ::SendMessageW(frame->GetSafeHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
    frame->toolBar->OnUpdateCmdUI();
    frame->statusBar.SetPaneText(0, L"Ready");
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    testsupport::PumpMessages();
    CRect window;
    frame->GetWindowRect(&window);
    DibCanvas canvas(window.Width(), window.Height());
    testsupport::GrabScreen(canvas, window);
    testsupport::WriteScreenshot(canvas, file);
    return frame;
}

CPoint ScreenPoint(CWnd* window, CPoint client)
{
    window->ClientToScreen(&client);
    return client;
}

// The test frame with the Office 2007 look and the shipped theme module: the status bar starts
// with its top line, the open menu is framed in the menu border colour. Kept as
// build/screenshots/theme5-office2007.bmp.
TEST(MoreThemesScreenshotTest, Office2007TestFrame)
{
    StoreOnThemeModule module;
    auto* theme = new TKPPaintThemes::CTKPOffice2007Theme();
    theme->RefreshMetrics();
    const COLORREF statusLine = theme->GetStatusBarShadowColor();
    const COLORREF menuFrame = theme->GetColor(43);
    BarsTestFrame* frame = OpenFrame(theme, L"theme5-office2007.bmp");
    ASSERT_NE(nullptr, frame);
    const OpenMenuShot shot = ShootWithOpenMenu(frame, L"theme5-office2007-menu.bmp");
    ASSERT_NE(nullptr, shot.canvas);
    CRect status;
    frame->statusBar.GetClientRect(&status);
    EXPECT_EQ(statusLine, shot.At(ScreenPoint(&frame->statusBar, CPoint(status.CenterPoint().x, 0))));
    EXPECT_EQ(menuFrame, shot.At(CPoint(shot.popup.left, shot.popup.CenterPoint().y)));
    ::DestroyWindow(frame->GetSafeHwnd());
    testsupport::PumpMessages();
}

// Whidbey in the blue scheme: the top dock bar starts with the beige dock gradient.
TEST(MoreThemesScreenshotTest, WhidbeyTestFrame)
{
    LunaSchemeOverride blue(CTKPColorManager::kLunaBlue);
    auto* theme = new TKPPaintThemes::CTKPWhidbeyTheme();
    theme->RefreshMetrics();
    const COLORREF dockStart = theme->DockGradient().Start().Effective();
    const COLORREF menuFrame = theme->GetColor(43);
    BarsTestFrame* frame = OpenFrame(theme, L"theme4-whidbey.bmp");
    ASSERT_NE(nullptr, frame);
    const OpenMenuShot shot = ShootWithOpenMenu(frame, L"theme4-whidbey-menu.bmp");
    ASSERT_NE(nullptr, shot.canvas);
    CWnd* top = frame->Bars()->GetDockBar(tkpBarTop);
    EXPECT_TRUE(Near(dockStart, shot.At(ScreenPoint(top, CPoint(1, 1))), 8));
    EXPECT_EQ(menuFrame, shot.At(CPoint(shot.popup.left, shot.popup.CenterPoint().y)));
    ::DestroyWindow(frame->GetSafeHwnd());
    testsupport::PumpMessages();
}

// Floats the frame's toolbar and keeps a picture of its floating window (file).
void ShootFloatingToolBar(BarsTestFrame* frame, const std::wstring& file)
{
    ASSERT_TRUE(frame->Bars()->FloatCommandBar(frame->toolBar));
    ASSERT_TRUE(frame->toolBar->IsFloating());
    const HWND floating = ::GetAncestor(frame->toolBar->GetSafeHwnd(), GA_ROOT);
    ASSERT_NE(nullptr, floating);
    ASSERT_NE(frame->GetSafeHwnd(), floating);
    ::RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    testsupport::PumpMessages();
    CRect window;
    ::GetWindowRect(floating, &window);
    ASSERT_FALSE(window.IsRectEmpty());
    DibCanvas canvas(window.Width(), window.Height());
    testsupport::GrabScreen(canvas, window);
    testsupport::WriteScreenshot(canvas, file);
}

// The native look with the visual style this system has (Wine's own) and without any: the open
// menu is framed in the shadow colour with flat menus, else in the face colour of the classic
// raised frame; without a style the dock bar is face-coloured as in the default look.
TEST(MoreThemesScreenshotTest, NativeXPTestFrame)
{
    for (const bool withStyle : {true, false}) {
        std::unique_ptr<NoUxTheme> none(withStyle ? nullptr : new NoUxTheme());
        auto* theme = new TKPPaintThemes::CTKPNativeXPTheme();
        theme->RefreshMetrics();
        const BOOL themed = theme->IsThemed();
        const COLORREF face = theme->GetColor(COLOR_3DFACE);
        const COLORREF popupFrame = themed && theme->HasFlatMenus() ? theme->GetColor(COLOR_3DSHADOW) : face;
        const std::wstring name = withStyle ? L"theme3-nativexp" : L"theme3-nativexp-nostyle";
        BarsTestFrame* frame = OpenFrame(theme, name + L".bmp");
        ASSERT_NE(nullptr, frame);
        const OpenMenuShot shot = ShootWithOpenMenu(frame, name + L"-menu.bmp");
        ASSERT_NE(nullptr, shot.canvas);
        EXPECT_EQ(popupFrame, shot.At(CPoint(shot.popup.left, shot.popup.CenterPoint().y))) << withStyle;
        ShootFloatingToolBar(frame, name + L"-floating.bmp");
        if (!withStyle) {
            EXPECT_FALSE(themed);
            CWnd* top = frame->Bars()->GetDockBar(tkpBarTop);
            CRect dock;
            top->GetClientRect(&dock);
            EXPECT_EQ(face, shot.At(ScreenPoint(top, CPoint(dock.right - 2, 1))));
        }
        ::DestroyWindow(frame->GetSafeHwnd());
        testsupport::PumpMessages();
    }
}

}  // namespace
