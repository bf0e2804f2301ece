#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "CTKPColorManager.h"
#include "CTKPDialogBar.h"
#include "CTKPReBar.h"
#include "CTKPOffice2003Theme.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "OpenMenuShot.h"
#include "ScreenCapture.h"
#include "CTKPKeyboardManager.h"
#include "MoreThemesFixture.h"

#include <cstdio>
#include <string>

using TKPPaintThemes::CTKPOffice2003Theme;
using testsupport::DibCanvas;
using testsupport::Near;

namespace {

// The test frame drawn with the Office 2003 look in each Luna scheme and in the classic one: the
// dock bars start with the dock gradient's first colour, the hot button shows the hot gradient,
// and a picture of the frame is kept for review (build/screenshots).
TEST(ThemeScreenshotTest, TestFrameInEachScheme)
{
    const struct { int scheme; const wchar_t* name; } schemes[] = {
        {CTKPColorManager::kLunaBlue, L"normalcolor"},
        {CTKPColorManager::kLunaOlive, L"homestead"},
        {CTKPColorManager::kLunaSilver, L"metallic"},
        {CTKPColorManager::kLunaNone, L"classic"},
    };
    for (const auto& s : schemes) {
        LunaSchemeOverride forced(s.scheme);
        CTKPOffice2003Theme* theme = new CTKPOffice2003Theme();
        theme->RefreshMetrics();
        const COLORREF dockStart = theme->DockGradient().Start().Effective();
        const COLORREF hotTop = theme->HotGradient().Start().Effective();
        const BOOL luna = theme->IsLuna();
        BarsTestFrame* frame = new BarsTestFrame();
        ASSERT_TRUE(frame->CreateWithBars(theme));
        const HWND hwnd = frame->GetSafeHwnd();
        ::SendMessageW(hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        frame->toolBar->OnUpdateCmdUI();
        frame->toolBar->SetSelected(0, tkpSelectedMouse);
        frame->statusBar.SetPaneText(0, L"Ready");
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        CRect window;
        frame->GetWindowRect(&window);
        DibCanvas canvas(window.Width(), window.Height());
        EXPECT_TRUE(testsupport::GrabSettledScreen(canvas, window));
        EXPECT_TRUE(testsupport::WriteScreenshot(canvas, std::wstring(L"office2003-") + s.name + L".bmp"));

        CRect top;
        frame->Bars()->GetDockBar(tkpBarTop)->GetWindowRect(&top);
        const CPoint dockPixel(top.left - window.left + 1, top.top - window.top + 1);
        EXPECT_TRUE(Near(dockStart, canvas.Pixel(dockPixel.x, dockPixel.y), 8))
            << s.scheme << " " << std::hex << canvas.Pixel(dockPixel.x, dockPixel.y);
        CRect button = frame->toolBar->GetControlAt(0)->GetRect();
        frame->toolBar->ClientToScreen(&button);
        const COLORREF hot = canvas.Pixel(button.CenterPoint().x - window.left, button.top + 1 - window.top);
        if (luna)
            EXPECT_TRUE(Near(hotTop, hot, 12)) << s.scheme << " " << std::hex << hot;
        else
            EXPECT_EQ(theme->GetColor(31), hot) << std::hex << hot;
        // The status panes are framed in the theme's status pane colour.
        CRect pane;
        frame->statusBar.SendMessage(SB_GETRECT, 1, reinterpret_cast<LPARAM>(&pane));
        frame->statusBar.ClientToScreen(&pane);
        CRect statusClient;
        frame->statusBar.GetClientRect(&statusClient);
        frame->statusBar.ClientToScreen(&statusClient);
        EXPECT_EQ(theme->StatusPaneColour(),
                  canvas.Pixel(pane.left - window.left, statusClient.CenterPoint().y - window.top)) << s.scheme;
        ::DestroyWindow(hwnd);
        testsupport::PumpMessages();
    }
}

// An open menu of the test frame in the blue scheme: the popup is drawn with the Office 2003
// look (menu frame colour 43, the icon column's toolbar gradient) and kept for review.
TEST(ThemeScreenshotTest, OpenMenuInTheBlueScheme)
{
    LunaSchemeOverride forced(CTKPColorManager::kLunaBlue);
    CTKPOffice2003Theme* theme = new CTKPOffice2003Theme();
    theme->RefreshMetrics();
    const COLORREF menuFrame = theme->GetColor(43);
    BarsTestFrame* frame = new BarsTestFrame();
    ASSERT_TRUE(frame->CreateWithBars(theme));
    const HWND hwnd = frame->GetSafeHwnd();
    testsupport::PumpMessages();
    const OpenMenuShot shot = ShootWithOpenMenu(frame, L"office2003-normalcolor-menu.bmp", {VK_DOWN, VK_DOWN});
    ASSERT_NE(nullptr, shot.canvas);
    EXPECT_TRUE(shot.saved);
    const COLORREF frameSeen = shot.At(CPoint(shot.popup.left, shot.popup.CenterPoint().y));
    EXPECT_EQ(menuFrame, frameSeen) << std::hex << frameSeen;
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}


// The test frame in the blue scheme with a dialog bar docked at the left (hosting a list box) and
// a rebar holding a toolbar band: the dialog bar's caption strip is drawn by the theme's dialog
// gripper, and both pictures are kept for review.
TEST(ThemeScreenshotTest, DialogBarAndReBarInTheBlueScheme)
{
    LunaSchemeOverride forced(CTKPColorManager::kLunaBlue);
    CTKPOffice2003Theme* theme = new CTKPOffice2003Theme();
    theme->RefreshMetrics();
    BarsTestFrame* frame = new BarsTestFrame();
    ASSERT_TRUE(frame->CreateWithBars(theme));
    const HWND hwnd = frame->GetSafeHwnd();
    CTKPReBar* reBar = new CTKPReBar();
    ASSERT_TRUE(reBar->Create(frame));
    CTKPToolBar* banded = static_cast<CTKPToolBar*>(frame->Bars()->Add(L"Banded", 7301, tkpBarTop));
    ASSERT_NE(nullptr, banded);
    ASSERT_TRUE(banded->LoadToolBar(BarsTestFrame::kToolBarId, TRUE));
    banded->OnRecalcLayout();
    CTKPDialogBar* dialogBar = new CTKPDialogBar();
    dialogBar->SetTitle(L"Disks");
    dialogBar->SetBarID(7302);
    dialogBar->SetDockedSize(CSize(160, 200));
    ASSERT_TRUE(frame->Bars()->AddToolBar(dialogBar, tkpBarLeft));
    CListBox list;
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 10, 10), dialogBar, 100);
    for (const wchar_t* entry : {L"Disk 0", L"Disk 1", L"CD-ROM 0"})
        list.AddString(entry);
    dialogBar->SetChild(&list);
    frame->RecalcLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    CRect window;
    frame->GetWindowRect(&window);
    DibCanvas canvas(window.Width(), window.Height());
    EXPECT_TRUE(testsupport::GrabSettledScreen(canvas, window));
    EXPECT_TRUE(testsupport::WriteScreenshot(canvas, L"office2003-dialogbar-rebar.bmp"));

    // The caption strip is the toolbar gradient of an inactive dialog bar; the rebar sits above
    // the dock bars and holds the band.
    CRect bar;
    dialogBar->GetWindowRect(&bar);
    const COLORREF strip = canvas.Pixel(bar.left - window.left + 20, bar.top - window.top + CTKPDialogBar::kMargin + 1);
    EXPECT_TRUE(Near(theme->ToolBarGradient().Start().Effective(), strip, 12)) << std::hex << strip;
    EXPECT_EQ(0, reBar->FindBand(banded));
    CRect reBarRect, topDock;
    reBar->GetWindowRect(&reBarRect);
    frame->Bars()->GetDockBar(tkpBarTop)->GetWindowRect(&topDock);
    EXPECT_GT(reBarRect.Height(), 0);
    EXPECT_LE(reBarRect.bottom, topDock.top) << "the rebar is laid out first, above the dock bars";
    // The band's toolbar laid its buttons out inside the band.
    EXPECT_FALSE(banded->GetControlAt(0)->GetRect().IsRectEmpty());
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
    delete reBar;
}

}  // namespace
