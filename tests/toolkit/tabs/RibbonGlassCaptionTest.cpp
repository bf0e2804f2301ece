// The ribbon's caption on desktop composition (glass), through a stand-in composition service
// (Wine composes nothing) and a stand-in visual style for the glowing text.
#include <gtest/gtest.h>
#include "CTKPOffice2007Image.h"
#include "CScopeExit.h"
#include "CTKPOffice2007Images.h"
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPHookManager.h"
#include "CTKPHookManagerHookAble.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPRibbonTheme.h"
#include "DibCanvas.h"
#include "FakeDesktopComposition.h"
#include "FakeUxTheme.h"
#include "MessagePump.h"
#include "RibbonFrameFixture.h"
#include "RibbonScreenshot.h"
#include "TKBitmap32.h"

using testsupport::DibCanvas;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

class RibbonGlassCaptionTest : public RibbonFrameFixture {
protected:
    CTKPControl* CaptionButton(UINT id) const
    {
        return m_ribbon->GetControls()->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    }
    void Paint(DibCanvas& canvas) const
    {
        m_ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    }
    CRect Client() const
    {
        CRect client;
        m_ribbon->GetClientRect(&client);
        return client;
    }
    // The texts drawn through the visual style, by text.
    static int TextsDrawn(const FakeUxTheme& styles, const std::wstring& text)
    {
        int count = 0;
        for (const FakeUxTheme::TextDrawn& drawn : styles.texts)
            count += drawn.text == text ? 1 : 0;
        return count;
    }
};

// On glass the hook extends the frame over the ribbon's caption and leaves the caption buttons to
// the system: the ribbon makes none and keeps 100 pixels free for them.
TEST_F(RibbonGlassCaptionTest, TheGlassReachesOverTheCaptionAndTheSystemKeepsItsButtons)
{
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    CTKPRibbonFrameHook* hook = m_ribbon->GetFrameHook();
    ASSERT_TRUE(hook->IsDwmEnabled());
    EXPECT_TRUE(m_ribbon->IsDwmCaption());
    EXPECT_EQ(4, hook->GetTopBorder());
    ASSERT_FALSE(dwm.extensions.empty());
    const FakeDesktopComposition::Extension& last = dwm.extensions.back();
    EXPECT_EQ(m_hwnd, last.hwnd);
    EXPECT_EQ(0, last.left);
    EXPECT_EQ(0, last.right);
    EXPECT_EQ(hook->GetCaptionHeight(), last.top);
    EXPECT_EQ(m_ribbon->GetCaptionHeight(), last.top);
    EXPECT_EQ(0, last.bottom);
    for (UINT id : {CTKPRibbonCaptionLayout::kCommandClose, CTKPRibbonCaptionLayout::kCommandMaximize,
                    CTKPRibbonCaptionLayout::kCommandMinimize, CTKPRibbonCaptionLayout::kCommandRestore})
        EXPECT_EQ(nullptr, CaptionButton(id)) << std::hex << id;
    EXPECT_EQ(Client().right - CTKPRibbonCaptionLayout::kComposedButtonsWidth, m_ribbon->GetCaptionAreaRect().right);
    // The frame keeps no window region of the look: the glass is the system's.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ERROR, ::GetWindowRgn(m_hwnd, region));
    ::DeleteObject(region);
}

// On glass the hook leaves the frame's messages to the system but keeps the glass over the
// caption as the frame is sized, follows activation and runs a pending refresh.
TEST_F(RibbonGlassCaptionTest, OnGlassTheHookFollowsSizeActivationAndRefreshes)
{
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    CTKPRibbonFrameHook* hook = m_ribbon->GetFrameHook();
    ASSERT_TRUE(hook->IsDwmEnabled());
    const size_t before = dwm.extensions.size();
    CRect window;
    m_frame->GetWindowRect(&window);
    m_frame->SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height() + 20, SWP_NOMOVE | SWP_NOZORDER);
    testsupport::PumpMessages();
    ASSERT_GT(dwm.extensions.size(), before);
    EXPECT_EQ(m_ribbon->GetCaptionHeight(), dwm.extensions.back().top);

    m_frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(hook->IsActive());
    m_frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(hook->IsActive());

    const size_t beforeRefresh = dwm.extensions.size();
    hook->RequestRefresh();
    EXPECT_TRUE(hook->IsRefreshPending());
    testsupport::PumpMessages();
    EXPECT_FALSE(hook->IsRefreshPending());
    EXPECT_GT(dwm.extensions.size(), beforeRefresh);   // the frame was recalculated
}

// Without composition nothing is extended and the ribbon draws its own caption buttons.
TEST_F(RibbonGlassCaptionTest, WithoutCompositionTheFrameIsShapedInstead)
{
    FakeDesktopComposition dwm;
    dwm.composited = FALSE;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    EXPECT_FALSE(m_ribbon->IsDwmCaption());
    EXPECT_TRUE(dwm.extensions.empty());
    EXPECT_NE(nullptr, CaptionButton(CTKPRibbonCaptionLayout::kCommandClose));
    // Nor is the system asked where its caption buttons are.
    const CRect caption = m_ribbon->GetCaptionRect();
    CPoint screen(caption.right - 30, caption.CenterPoint().y);
    m_ribbon->ClientToScreen(&screen);
    dwm.calls.clear();
    m_ribbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    EXPECT_TRUE(dwm.calls.empty());
}

// Over the system's caption buttons on glass the ribbon lets the point through to the frame: the
// buttons are the frame's, so it is the frame the system is asked about.
TEST_F(RibbonGlassCaptionTest, TheSystemsCaptionButtonsOnGlassTakeTheMouse)
{
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    const CRect caption = m_ribbon->GetCaptionRect();
    CPoint screen(caption.right - 30, caption.CenterPoint().y);
    m_ribbon->ClientToScreen(&screen);
    const LPARAM at = MAKELPARAM(screen.x, screen.y);
    const struct { LRESULT system; bool through; } cases[] = {
        {HTMINBUTTON, true}, {HTMAXBUTTON, true}, {HTCLOSE, true}, {HTHELP, true}, {HTCAPTION, false}, {0, false}};
    for (const auto& c : cases) {
        dwm.ClearHitTests();
        dwm.AnswerHitTest(m_hwnd, c.system);
        const LRESULT answer = m_ribbon->SendMessage(WM_NCHITTEST, 0, at);
        EXPECT_EQ(c.through, answer == HTTRANSPARENT) << c.system;
    }
    ASSERT_FALSE(dwm.calls.empty());
    EXPECT_EQ(static_cast<UINT>(WM_NCHITTEST), dwm.calls.back().message);
    EXPECT_EQ(m_hwnd, dwm.calls.back().hwnd);
}

// A control lies on glass when its ribbon's caption is composited and it meets the caption.
TEST_F(RibbonGlassCaptionTest, ControlsOnTheCompositedCaptionKnowIt)
{
    ASSERT_FALSE(m_ribbon->IsQuickAccessBelowRibbon());
    {
        FakeDesktopComposition dwm;
        m_frame->InstallFrameHook();
        testsupport::PumpMessages();
        ASSERT_TRUE(m_frame->save->IsVisible());
        EXPECT_TRUE(m_frame->save->IsOnDwmCaption());
        EXPECT_TRUE(CTKPControl::IsRectOnDwmCaption(m_ribbon, m_ribbon->GetCaptionRect()));
        EXPECT_FALSE(CTKPControl::IsRectOnDwmCaption(m_ribbon, m_ribbon->GetGroupsRect()));
        EXPECT_FALSE(CTKPControl::IsRectOnDwmCaption(nullptr, m_ribbon->GetCaptionRect()));
        m_ribbon->SetFrameHook(nullptr);
    }
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    EXPECT_FALSE(m_frame->save->IsOnDwmCaption());
    EXPECT_FALSE(CTKPControl::IsRectOnDwmCaption(m_ribbon, m_ribbon->GetCaptionRect()));
}

// The caption on glass: black (the glass shows through), the title drawn glowing through the
// "WINDOW" style in a buffered paint 5 pixels wider than the title, over the caption's own pixels.
TEST_F(RibbonGlassCaptionTest, TheTitleGlowsOnTheGlass)
{
    FakeUxTheme styles;
    FakeDesktopComposition dwm;
    m_frame->SetWindowText(L"Glass Title");
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    const CRect title = m_ribbon->GetCaptionTextRect();
    ASSERT_FALSE(title.IsRectEmpty());
    const CRect client = Client();
    DibCanvas canvas(client.Width(), client.Height());
    styles.texts.clear();
    styles.buffers.clear();
    styles.buffersEnded = 0;
    Paint(canvas);

    ASSERT_EQ(1, TextsDrawn(styles, L"Glass Title"));
    const FakeUxTheme::TextDrawn* drawn = nullptr;
    for (const FakeUxTheme::TextDrawn& text : styles.texts)
        drawn = text.text == L"Glass Title" ? &text : drawn;
    EXPECT_EQ(L"WINDOW", drawn->themeClass);
    EXPECT_EQ(1, drawn->part);
    EXPECT_EQ(1, drawn->state);
    EXPECT_EQ(0x8824u, drawn->flags);
    EXPECT_EQ(static_cast<DWORD>(0x2800), drawn->options.dwFlags);
    EXPECT_EQ(8, drawn->options.iGlowSize);
    EXPECT_EQ(title, CRect(drawn->rect));
    CRect buffer = title;
    buffer.InflateRect(5, 0);
    ASSERT_FALSE(styles.buffers.empty());
    EXPECT_EQ(buffer, CRect(styles.buffers.back()));
    EXPECT_EQ(static_cast<int>(styles.buffers.size()), styles.buffersEnded);

    // Black caption around the title, also inside the buffer's margin (the caption was copied
    // into the buffer, not the buffer's own colour), and the text's ink inside the title.
    EXPECT_EQ(kBlack, canvas.Pixel(m_ribbon->GetCaptionAreaRect().right + 50, title.CenterPoint().y));
    EXPECT_EQ(kBlack, canvas.Pixel(title.left - 3, title.CenterPoint().y));
    EXPECT_EQ(kBlack, canvas.Pixel(title.right + 3, title.CenterPoint().y));
    EXPECT_GT(canvas.Count(title, styles.textInk), 10);
    EXPECT_EQ(0, canvas.Count(buffer, FakeUxTheme::kUnpaintedBuffer));

    // Inactive: the inactive state of the part.
    m_ribbon->GetFrameHook()->SetActive(FALSE);
    styles.texts.clear();
    Paint(canvas);
    ASSERT_EQ(1, TextsDrawn(styles, L"Glass Title"));
    for (const FakeUxTheme::TextDrawn& text : styles.texts) {
        if (text.text == L"Glass Title") {
            EXPECT_EQ(2, text.state);
        }
    }
    m_ribbon->GetFrameHook()->SetActive(TRUE);
    RibbonScreenshot(m_frame, L"ribbon_glass_caption.bmp");
}

// A maximised frame, or a system without visual styles, gets plain text: white on the maximised
// frame's glass, black otherwise; nothing goes through the style.
TEST_F(RibbonGlassCaptionTest, PlainTitleWhenMaximisedOrWithoutStyles)
{
    FakeUxTheme styles;
    FakeDesktopComposition dwm;
    m_frame->SetWindowText(L"Glass Title");
    m_frame->InstallFrameHook();
    m_frame->ShowWindow(SW_MAXIMIZE);
    testsupport::PumpMessages();
    m_ribbon->OnRecalcLayout();
    ASSERT_TRUE(m_frame->IsZoomed());
    ASSERT_EQ(static_cast<CWnd*>(m_frame), m_ribbon->GetParentFrame());
    const CRect title = m_ribbon->GetCaptionTextRect();
    ASSERT_FALSE(title.IsRectEmpty());
    const CRect client = Client();
    DibCanvas maximised(client.Width(), client.Height());
    styles.texts.clear();
    styles.buffers.clear();
    Paint(maximised);
    EXPECT_EQ(0, TextsDrawn(styles, L"Glass Title"));
    EXPECT_TRUE(styles.buffers.empty());
    EXPECT_GT(maximised.Count(title, kWhite), 10);

    m_frame->ShowWindow(SW_RESTORE);
    testsupport::PumpMessages();
    m_ribbon->OnRecalcLayout();
    styles.appThemed = false;
    styles.texts.clear();
    styles.buffers.clear();
    DibCanvas unthemed(client.Width(), client.Height());
    Paint(unthemed);
    EXPECT_EQ(0, TextsDrawn(styles, L"Glass Title"));
    EXPECT_TRUE(styles.buffers.empty());
    EXPECT_EQ(0, unthemed.Count(m_ribbon->GetCaptionTextRect(), kWhite));
}

// The headers of contextual tab sets on glass: their captions glow too.
TEST_F(RibbonGlassCaptionTest, ContextHeaderCaptionsGlowOnTheGlass)
{
    FakeUxTheme styles;
    FakeDesktopComposition dwm;
    CTKPRibbonTab* format = m_ribbon->AddTab(L"Format", 3);
    format->SetContextColor(CTKPRibbonTab::kContextGreen);
    format->SetContextCaption(L"Volume Tools");
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    ASSERT_EQ(1u, m_ribbon->GetContextHeaders().size());
    const CRect client = Client();
    DibCanvas canvas(client.Width(), client.Height());
    styles.texts.clear();
    Paint(canvas);
    ASSERT_EQ(1, TextsDrawn(styles, L"Volume Tools"));
    for (const FakeUxTheme::TextDrawn& text : styles.texts) {
        if (text.text != L"Volume Tools")
            continue;
        EXPECT_EQ(0x8824u, text.flags);
        EXPECT_EQ(8, text.options.iGlowSize);
        CRect expected = m_ribbon->GetContextHeaders()[0]->m_rcRect;
        expected.left += 6;
        EXPECT_EQ(expected, CRect(text.rect));
    }
}

// The title is as wide as the frame's text in the caption font, plus 20.
TEST_F(RibbonGlassCaptionTest, TheTitleIsMeasuredInTheCaptionFont)
{
    m_frame->SetWindowText(L"Frame title");
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    auto* look = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, look);
    // A caption font far larger than the bar's, so that a title measured in another font shows.
    CFont& caption = look->GetCaptionFont();
    LOGFONTW original = {};
    caption.GetLogFont(&original);
    LOGFONTW large = original;
    large.lfHeight = -30;
    caption.DeleteObject();
    caption.CreateFontIndirect(&large);
    m_ribbon->OnRecalcLayout();
    CClientDC dc(m_ribbon);
    CFont* old = dc.SelectObject(&caption);
    const int expected = dc.GetTextExtent(CString(L"Frame title")).cx + 20;
    dc.SelectObject(old);
    const int measured = m_ribbon->GetCaptionTextRect().Width();
    caption.DeleteObject();
    caption.CreateFontIndirect(&original);
    EXPECT_EQ(expected, measured);
}

TEST(RibbonTitlePlacementTest, TheTitleMovesBesideTheHeadersOrTheHeadersGo)
{
    const CRect area(100, 0, 700, 30);
    struct Case {
        const char* what;
        CRect title;
        std::vector<CRect> headers;
        BOOL placed;
        CRect expectedTitle;
        std::vector<CRect> expectedHeaders;
    };
    const Case cases[] = {
        {"apart: nothing moves", CRect(400, 0, 500, 30), {CRect(200, 4, 300, 30)}, TRUE, CRect(400, 0, 500, 30),
         {CRect(200, 4, 300, 30)}},
        {"span left of the title's centre: right of the span", CRect(300, 0, 400, 30), {CRect(250, 4, 350, 30)}, TRUE,
         CRect(350, 0, 450, 30), {CRect(250, 4, 350, 30)}},
        {"span right of the title's centre: left of the span", CRect(300, 0, 400, 30), {CRect(350, 4, 450, 30)}, TRUE,
         CRect(250, 0, 350, 30), {CRect(350, 4, 450, 30)}},
        {"no room right: the area's right end, the headers pushed left", CRect(600, 0, 700, 30),
         {CRect(560, 4, 690, 30)}, TRUE, CRect(600, 0, 700, 30), {CRect(470, 4, 600, 30)}},
        {"no room left: the area's left end, the headers pushed right", CRect(100, 0, 200, 30),
         {CRect(110, 4, 240, 30)}, TRUE, CRect(100, 0, 200, 30), {CRect(200, 4, 330, 30)}},
    };
    for (const Case& c : cases) {
        CRect title = c.title;
        std::vector<CRect> headers = c.headers;
        EXPECT_EQ(c.placed, CTKPRibbonCaptionLayout::PlaceTitleBesideHeaders(title, headers, area, 6, 30)) << c.what;
        EXPECT_EQ(c.expectedTitle, title) << c.what;
        EXPECT_EQ(c.expectedHeaders, headers) << c.what;
    }
    // Headers that fit on neither side with the title: no placement; the title stays.
    CRect title(150, 0, 250, 30);
    std::vector<CRect> headers = {CRect(120, 4, 280, 30)};
    EXPECT_FALSE(CTKPRibbonCaptionLayout::PlaceTitleBesideHeaders(title, headers, CRect(100, 0, 300, 30), 6, 30));
    EXPECT_EQ(CRect(150, 0, 250, 30), title);
}

}  // namespace

#include "CTKPImageManager.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPTabPaintManager.h"
#include "IconImageHandle.h"
#include "SolidIcon.h"

namespace {

// The ribbon look draws its tabs as the tab picture with the caption: its tab paint manager shows
// no icons, so a tab's image does not show; an application that switches icons on gets the
// tab's icon from the control's image manager.
TEST_F(RibbonGlassCaptionTest, TabIconsShowOnlyOnceTheTabPaintManagerShowsIcons)
{
    const UINT kIconId = 48214;
    const COLORREF kIconColour = RGB(200, 30, 40);
    IconImageHandle image;
    image.SetIcon(SolidIcon(16, kIconColour));
    ASSERT_TRUE(ImageManagerInstance().SetIcon(image, kIconId, 16));
    // The process-wide manager outlives this test: its icon goes with it.
    const CScopeExit forgetIcon([=] { ImageManagerInstance().RemoveIconSet(kIconId); });
    CTKPTabPaintManager* tabs = m_ribbon->GetControlTab()->GetPaintManager();
    ASSERT_NE(nullptr, tabs);
    EXPECT_FALSE(tabs->GetOptions().showIcons);
    m_frame->home->SetImageIndex(static_cast<int>(kIconId));
    m_ribbon->OnRecalcLayout();
    const CRect client = Client();
    DibCanvas plain(client.Width(), client.Height());
    Paint(plain);
    EXPECT_EQ(0, plain.Count(m_frame->home->GetRect(), kIconColour));

    tabs->GetOptions().showIcons = TRUE;
    tabs->OnPropertyChanged();
    m_ribbon->OnRecalcLayout();
    DibCanvas withIcons(client.Width(), client.Height());
    Paint(withIcons);
    const int shown = withIcons.Count(m_frame->home->GetRect(), kIconColour);
    tabs->GetOptions().showIcons = FALSE;
    tabs->OnPropertyChanged();
    m_frame->home->SetImageIndex(-1);
    EXPECT_EQ(16 * 16, shown);
}

}  // namespace

namespace {

// The alpha byte of a canvas pixel (the canvas is a top-down 32-bit DIB section).
int AlphaAt(const DibCanvas& canvas, CPoint point)
{
    DIBSECTION section = {};
    ::GetObjectW(canvas.Bitmap(), sizeof(section), &section);
    const DWORD* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    return static_cast<int>(bits[point.y * canvas.Width() + point.x] >> 24);
}

class RibbonGlassPicturesTest : public RibbonFrameOnModuleFixture {
protected:
    void SetUp() override
    {
        RibbonFrameOnModuleFixture::SetUp();
        // Pictures without an alpha channel of their own, so that only the drawing on glass
        // gives them one.
        for (const auto& picture : {std::make_pair(L"RIBBONQUICKACCESSBUTTON", CSize(22, 4 * 22)),
                                    std::make_pair(L"RIBBONQUICKACCESSAREA", CSize(40, 22)),
                                    std::make_pair(L"FRAMESYSTEMBUTTON", CSize(40, 3 * 40)),
                                    std::make_pair(L"FRAMESYSTEMBUTTON52", CSize(52, 3 * 52)),
                                    std::make_pair(L"TOOLBARBUTTONS22", CSize(24, 4 * 24))}) {
            CTKPOffice2007Image* image = GetOffice2007Images()->LoadImage(picture.first);
            ASSERT_NE(nullptr, image) << picture.first;
            image->SetBitmap(OpaqueBitmap(picture.second), FALSE);
        }
    }
    static HBITMAP OpaqueBitmap(CSize size)
    {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
        HDC memory = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        HBRUSH brush = ::CreateSolidBrush(RGB(10, 200, 10));
        const RECT all = {0, 0, size.cx, size.cy};
        ::FillRect(memory, &all, brush);
        ::DeleteObject(brush);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return bitmap;
    }
    // The alpha bytes at the quick-access area, the customize button, the system button and the
    // hot quick-access button (inside its picture's corner, away from its icon and caption), with
    // the caption composited or not.
    std::vector<int> CaptionAlphas(BOOL composited)
    {
        FakeDesktopComposition dwm;
        dwm.composited = composited;
        m_frame->InstallFrameHook();
        testsupport::PumpMessages();
        EXPECT_EQ(composited, m_ribbon->IsDwmCaption());
        m_frame->save->SetSelected(TRUE);
        CRect client;
        m_ribbon->GetClientRect(&client);
        DibCanvas canvas(client.Width(), client.Height());
        m_ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
        const CRect customize = m_ribbon->GetQuickAccessCustomizeButton()->GetRect();
        const CRect quickAccess = m_ribbon->GetQuickAccessRect();
        const CPoint areaPoint(quickAccess.left - 8, customize.CenterPoint().y);
        const std::vector<int> alphas = {AlphaAt(canvas, areaPoint), AlphaAt(canvas, customize.CenterPoint()),
                                         AlphaAt(canvas, m_frame->systemButton->GetRect().CenterPoint()),
                                         AlphaAt(canvas, m_frame->save->GetRect().TopLeft() + CSize(2, 2))};
        m_frame->save->SetSelected(FALSE);
        m_ribbon->SetFrameHook(nullptr);
        testsupport::PumpMessages();
        return alphas;
    }
};

// On glass the pictures of the caption get an alpha channel, opaque where they are drawn, so the
// glass does not show through them; off glass they are drawn as everywhere else.
TEST_F(RibbonGlassPicturesTest, CaptionPicturesOnGlassAreOpaque)
{
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), CaptionAlphas(TRUE));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), CaptionAlphas(FALSE));
}

}  // namespace

#include "CTKPCommandBars.h"

namespace {

// The frame's border thickness for its styles.
int FrameBorder(HWND frame)
{
    CRect adjusted(0, 0, 0, 0);
    ::AdjustWindowRectEx(&adjusted, static_cast<DWORD>(::GetWindowLongW(frame, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(frame, GWL_EXSTYLE)));
    return -adjusted.left;
}

class RibbonGlassFrameTest : public RibbonGlassCaptionTest {
protected:
    CRect WindowRect() const
    {
        CRect window;
        ::GetWindowRect(m_hwnd, &window);
        return window;
    }
    CRect ClientOnScreen() const
    {
        CRect client;
        ::GetClientRect(m_hwnd, &client);
        ::MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }
    CRect RibbonOnScreen(CRect rect) const
    {
        m_ribbon->ClientToScreen(&rect);
        return rect;
    }
    LRESULT FrameHitTest(CPoint screen) const
    {
        return ::SendMessageW(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    // The quick-access bar's save button shows this picture, as an icon only.
    void GiveSaveButtonPicture(IconImageHandle& picture) const
    {
        CTKPImageManager* images = new CTKPImageManager();
        EXPECT_TRUE(images->SetIcon(picture, RibbonTestFrame::kIdSave, 16));
        m_frame->Bars()->SetImageManager(images);
        m_frame->save->SetStyle(tkpButtonIcon);
    }
    BOOL HasRegion() const
    {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const BOOL has = ::GetWindowRgn(m_hwnd, region) != ERROR;
        ::DeleteObject(region);
        return has;
    }
};

// On glass the ribbon's caption takes the place of the system's: the frame's client area reaches
// up to the window's top (a maximised frame, which overhangs the screen, keeps its top border),
// so the system draws no second caption above the ribbon's; the sides and bottom keep the border.
TEST_F(RibbonGlassFrameTest, OnGlassTheClientAreaReachesTheFramesTop)
{
    const struct {
        const char* what;
        BOOL composited;
        BOOL maximised;
        BOOL topBorder;
    } cases[] = {
        {"glass", TRUE, FALSE, FALSE},
        {"glass, maximised", TRUE, TRUE, TRUE},
        {"no composition", FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        FakeDesktopComposition dwm;
        dwm.composited = c.composited;
        m_frame->InstallFrameHook();
        if (c.maximised)
            m_frame->ShowWindow(SW_MAXIMIZE);
        testsupport::PumpMessages();
        ASSERT_EQ(c.maximised, m_frame->IsZoomed()) << c.what;
        const int border = FrameBorder(m_hwnd);
        const CRect window = WindowRect();
        const CRect client = ClientOnScreen();
        EXPECT_EQ(window.top + (c.topBorder ? border : 0), client.top) << c.what;
        EXPECT_EQ(window.left + border, client.left) << c.what;
        EXPECT_EQ(window.right - border, client.right) << c.what;
        EXPECT_EQ(window.bottom - border, client.bottom) << c.what;
        CRect ribbon;
        m_ribbon->GetWindowRect(&ribbon);
        EXPECT_EQ(client.top, ribbon.top) << c.what;
        if (c.composited) {
            EXPECT_EQ(m_ribbon->GetCaptionHeight(), dwm.extensions.back().top) << c.what;
        }
        if (c.maximised)
            m_frame->ShowWindow(SW_RESTORE);
        m_ribbon->SetFrameHook(nullptr);
        testsupport::PumpMessages();
    }
}

// On glass the system has the first word on the frame's hit tests (its caption buttons); where
// it has none the frame answers as the ribbon's caption and the borders say.
TEST_F(RibbonGlassFrameTest, OnGlassTheFramesHitTestsAskTheSystemFirst)
{
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    ASSERT_TRUE(m_ribbon->IsDwmCaption());
    const CRect window = WindowRect();
    const int border = FrameBorder(m_hwnd);
    // The system's buttons in the room the ribbon leaves them at the frame's top right.
    const int kButton = 30, kButtonHeight = 20;
    const CRect close(window.right - border - kButton, window.top + 1, window.right - border,
                      window.top + 1 + kButtonHeight);
    const CRect maximise(close.left - kButton, close.top, close.left, close.bottom);
    const CRect minimise(maximise.left - kButton, close.top, maximise.left, close.bottom);
    dwm.AnswerHitTest(m_hwnd, HTCLOSE, close);
    dwm.AnswerHitTest(m_hwnd, HTMAXBUTTON, maximise);
    dwm.AnswerHitTest(m_hwnd, HTMINBUTTON, minimise);
    const CRect caption = RibbonOnScreen(m_ribbon->GetCaptionRect());
    const CRect area = RibbonOnScreen(m_ribbon->GetCaptionAreaRect());
    const CRect groups = RibbonOnScreen(m_ribbon->GetGroupsRect());
    const struct {
        const char* what;
        CPoint at;
        LRESULT expected;
    } cases[] = {
        {"close", close.CenterPoint(), HTCLOSE},
        {"maximise", maximise.CenterPoint(), HTMAXBUTTON},
        {"minimise", minimise.CenterPoint(), HTMINBUTTON},
        {"caption", CPoint(area.right - 20, caption.CenterPoint().y), HTCAPTION},
        {"caption's top edge", CPoint(area.right - 20, window.top + 2), HTTOP},
        {"left border", CPoint(window.left + 1, window.CenterPoint().y), HTLEFT},
        {"bottom border", CPoint(window.CenterPoint().x, window.bottom - 1), HTBOTTOM},
        {"groups", groups.CenterPoint(), HTCLIENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, FrameHitTest(c.at)) << c.what;
    // The ribbon, which lies over the system's buttons, lets the mouse through to them.
    EXPECT_EQ(HTTRANSPARENT,
              m_ribbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y)));
    EXPECT_EQ(0, dwm.CallsFor(m_ribbon->GetSafeHwnd()));
}

// The desktop may turn composition off and on while the frame lives: the frame follows, from
// glass to the look's region and own caption buttons and back.
TEST_F(RibbonGlassFrameTest, TheFrameFollowsCompositionTurningOffAndOn)
{
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    CTKPRibbonFrameHook* hook = m_ribbon->GetFrameHook();
    ASSERT_TRUE(hook->IsDwmEnabled());
    const struct {
        const char* what;
        BOOL composited;
    } steps[] = {{"off", FALSE}, {"on", TRUE}, {"off again", FALSE}};
    for (const auto& step : steps) {
        dwm.composited = step.composited;
        const size_t extended = dwm.extensions.size();
        m_frame->SendMessage(WM_DWMCOMPOSITIONCHANGED, 0, 0);
        testsupport::PumpMessages();
        EXPECT_EQ(step.composited, hook->IsDwmEnabled()) << step.what;
        EXPECT_EQ(step.composited, m_ribbon->IsDwmCaption()) << step.what;
        EXPECT_EQ(!step.composited, CaptionButton(CTKPRibbonCaptionLayout::kCommandClose) != nullptr) << step.what;
        EXPECT_EQ(!step.composited, HasRegion()) << step.what;
        EXPECT_EQ(step.composited, dwm.extensions.size() > extended) << step.what;
        // Either way the ribbon's caption is the frame's: the client area starts at its top.
        const CRect window = WindowRect();
        const int border = FrameBorder(m_hwnd);
        EXPECT_EQ(CRect(window.left + border, window.top, window.right - border, window.bottom - border),
                  ClientOnScreen())
            << step.what;
    }
}

// On glass the system is offered the frame's messages first; the frame's destruction goes on to
// the frame (here a receiver older than the ribbon's hook, asked after it as the frame's own
// procedure is) whatever the system answers.
TEST_F(RibbonGlassFrameTest, OnGlassTheFramesDestructionReachesTheFrame)
{
    struct DestroyProbe : CTKPHookManagerHookAble {
        int destroys = 0;
        int OnHookMessage(HWND, UINT message, WPARAM&, LPARAM&, LRESULT&) override
        {
            destroys += message == WM_DESTROY ? 1 : 0;
            return kNotHandled;
        }
    } frameItself;
    HookManagerInstance().AddHook(m_hwnd, &frameItself);
    FakeDesktopComposition dwm;
    dwm.handled.push_back(WM_DESTROY);
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    ASSERT_TRUE(m_ribbon->GetFrameHook()->IsDwmEnabled());
    ::DestroyWindow(m_hwnd);
    testsupport::PumpMessages();
    EXPECT_EQ(1, frameItself.destroys);
    HookManagerInstance().RemoveHookAble(&frameItself);
}

// GDI leaves the alpha byte at 0, which glass shows through: the frame's icon and the icons of
// the quick-access bar on the glass caption are opaque where they are drawn, and the glass beside
// them stays clear.
TEST_F(RibbonGlassFrameTest, IconsOnTheGlassCaptionAreOpaque)
{
    const COLORREF kFrameIcon = RGB(30, 160, 60), kSaveIcon = RGB(200, 30, 40);
    HICON frameIcon = SolidIcon(16, kFrameIcon);
    m_frame->SetIcon(frameIcon, FALSE);
    // The frame's icon shows when there is no system button.
    m_ribbon->GetControls()->Remove(m_frame->systemButton);
    m_frame->systemButton = nullptr;
    IconImageHandle image;
    image.SetIcon(SolidIcon(16, kSaveIcon));
    GiveSaveButtonPicture(image);
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    ASSERT_TRUE(m_frame->save->IsOnDwmCaption());

    const CRect client = Client();
    DibCanvas canvas(client.Width(), client.Height());
    Paint(canvas);
    const CRect caption = m_ribbon->GetCaptionRect();
    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    const CPoint frameIconAt(caption.left + 10 + iconSize / 2, caption.top + caption.Height() / 2);
    const struct {
        const char* what;
        CPoint at;
        int alpha;
    } cases[] = {
        {"frame icon", frameIconAt, 255},
        {"glass beside the frame icon", CPoint(caption.left + 4, frameIconAt.y), 0},
        {"quick-access icon", m_frame->save->GetRect().CenterPoint(), 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.alpha, AlphaAt(canvas, c.at)) << c.what;
    EXPECT_EQ(kFrameIcon, canvas.Pixel(frameIconAt.x, frameIconAt.y));
    m_frame->SetIcon(nullptr, FALSE);
    ::DestroyIcon(frameIcon);
}

// A DC that cannot be read back (a metafile, a printer) leaves no alpha to compose: the icons on
// the glass caption are drawn plain there rather than not at all. The quick-access icon stands for
// both caption icons: the frame's is drawn by DrawIconEx, which Wine does not record in a metafile.
TEST_F(RibbonGlassFrameTest, IconsOnTheGlassCaptionShowWhenTheirAlphaCannotBeComposed)
{
    const COLORREF kSaveIcon = RGB(200, 30, 40);
    BYTE* bits = nullptr;
    HBITMAP picture = Create32BitDIBSection(nullptr, 16, 16, &bits);
    ASSERT_NE(nullptr, picture);
    for (int i = 0; i < 16 * 16; ++i)
        reinterpret_cast<DWORD*>(bits)[i]
            = 0xFF000000 | GetRValue(kSaveIcon) << 16 | GetGValue(kSaveIcon) << 8 | GetBValue(kSaveIcon);
    IconImageHandle image;
    image.SetBitmap(picture);
    GiveSaveButtonPicture(image);
    FakeDesktopComposition dwm;
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    ASSERT_TRUE(m_frame->save->IsOnDwmCaption());

    HDC recorder = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, recorder);
    m_ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(recorder), PRF_CLIENT);
    HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder);
    ASSERT_NE(nullptr, metafile);
    const CRect client = Client();
    DibCanvas played(client.Width(), client.Height());
    ASSERT_TRUE(played.Play(metafile));
    ::DeleteEnhMetaFile(metafile);
    const CPoint icon = m_frame->save->GetRect().CenterPoint();
    EXPECT_EQ(kSaveIcon, played.Pixel(icon.x, icon.y));
    EXPECT_EQ(kBlack, played.Pixel(m_ribbon->GetCaptionAreaRect().right - 2, icon.y)) << "the glass in the caption";
}

} // namespace
