// The paint manager's shadow settings decide which shadows a menu of the menu bar casts: none
// when shadows are off, the popup's own two strips, and with options 3 also the item that opened
// it, which the popup's strips then leave clear. Its animation setting turns the bars' control
// fades on.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPCommandBarAnimation.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPShadowsManager.h"
#include "FakePaintManager.h"
#include "MessagePump.h"

namespace {

class ShadowOptionsTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        BarsFrameFixture::SetUp();
        ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &m_dropShadow, 0);
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(TRUE), 0);
    }
    void TearDown() override
    {
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(m_dropShadow)), 0);
        BarsFrameFixture::TearDown();
    }
    BOOL m_dropShadow = FALSE;
};

TEST_F(ShadowOptionsTest, TheOptionsDecideWhichShadowsAMenuCasts)
{
    CTKPShadowsManager* shadows = GetShadowsManager();
    const CTKPShadowsManager::ScopedAlphaShadow solid(*shadows, FALSE);
    CTKPPaintManager* look = m_frame->Bars()->GetPaintManager();
    CTKPMenuBar* bar = m_frame->menuBar;
    CTKPControl* item = bar->GetControlAt(0);
    // Solid shadows (no layered windows) need the light option; options 3 add the item's own.
    const struct { BOOL show; int options; size_t popupStrips; size_t itemStrips; } cases[] = {
        { TRUE, 0, 0, 0 }, { TRUE, 1, 2, 0 }, { TRUE, 3, 2, 2 }, { FALSE, 3, 0, 0 },
    };
    for (const auto& c : cases) {
        look->m_showShadows = c.show;
        look->m_shadowOptions = c.options;
        ASSERT_TRUE(bar->SetPopuped(0, TRUE));
        testsupport::PumpMessages();
        CTKPCommandBar* popup = item->GetCommandBar();
        ASSERT_NE(nullptr, popup);
        const auto popupStrips = shadows->GetShadows(popup);
        EXPECT_EQ(c.popupStrips, popupStrips.size()) << c.show << " " << c.options;
        EXPECT_EQ(c.itemStrips, shadows->GetShadows(bar).size()) << c.show << " " << c.options;
        if (c.options == 3 && c.show) {
            // The popup's strip below does not cover the item it opened from.
            CRect itemRect = item->GetRect();
            bar->ClientToScreen(&itemRect);
            for (auto* strip : popupStrips) {
                CRect stripRect;
                strip->GetWindowRect(&stripRect);
                CRect overlap;
                if (!overlap.IntersectRect(stripRect, itemRect))
                    continue;
                overlap.OffsetRect(-stripRect.left, -stripRect.top);
                HRGN region = ::CreateRectRgn(0, 0, 0, 0);
                ASSERT_NE(ERROR, ::GetWindowRgn(strip->GetSafeHwnd(), region));
                EXPECT_FALSE(::RectInRegion(region, &overlap));
                ::DeleteObject(region);
            }
        }
        bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        testsupport::PumpMessages();
        EXPECT_TRUE(shadows->GetShadows(popup).empty());
    }
    look->m_shadowOptions = 0;
    look->m_showShadows = TRUE;
}

// Toolbar buttons as plain squares of one colour.
class SquarePaintManager : public FakePaintManager {
public:
    CSize DrawControlToolBarParent(CDC* dc, CTKPControl* control, BOOL draw) override
    {
        if (draw)
            dc->FillSolidRect(control->GetRect(), fill);
        return CSize(22, 22);
    }
    COLORREF fill = RGB(255, 255, 255);
};

TEST_F(ShadowOptionsTest, ThePaintManagersAnimationSettingFadesAControlOnABarThatDidNotAsk)
{
    CTKPToolBar* bar = m_frame->toolBar;
    SquarePaintManager* look = new SquarePaintManager();
    bar->SetPaintManager(look);
    bar->OnRecalcLayout();
    testsupport::PumpMessages();
    CTKPCommandBarAnimation* animation = bar->GetAnimation();
    ASSERT_FALSE(animation->IsAnimationEnabled());
    CTKPControl* button = bar->GetControlAt(0);
    const CRect rect = button->GetRect();
    for (BOOL on : {FALSE, TRUE}) {
        look->m_animateControls = on;
        bar->Redraw();
        bar->UpdateWindow();   // the cached picture of the whole bar, when animating
        look->fill = look->fill == RGB(255, 0, 0) ? RGB(255, 255, 255) : RGB(255, 0, 0);   // a new look
        bar->Redraw(&rect, TRUE);
        EXPECT_EQ(on ? 1 : 0, animation->GetAnimationCount()) << on;
        EXPECT_TRUE(testsupport::PumpUntil([&] { return animation->GetAnimationCount() == 0; }, 3000));
    }
}

} // namespace
