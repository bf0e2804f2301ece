/*
 * Draws a group line into an off-screen DIB and finds, on the middle row, the column where its
 * etched line begins, for an empty caption, a caption drawn left to right and the same caption
 * right to left. The line is told by a shadow pixel lying directly over a highlight pixel.
 */
#include <gtest/gtest.h>
#include "CTKPGroupLine.h"
#include "DibCanvas.h"

namespace {

using testsupport::DibCanvas;

// Where the etched line starts, and that it is shadow over highlight at the middle.
int LineStart(DibCanvas& canvas, int middle)
{
    // Scans from the left; the first column with shadow at middle and highlight one row below
    // wins.
    for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.Pixel(x, middle) == ::GetSysColor(COLOR_BTNSHADOW)
            && canvas.Pixel(x, middle + 1) == ::GetSysColor(COLOR_BTNHIGHLIGHT))
            return x;
    // -1 when no column has the pair.
    return -1;
}

TEST(GroupLineTest, EtchedLineStartsSixPixelsAfterTheCaptionAndRunsToTheEdge)
{
    const int kWidth = 200, kHeight = 16, kMiddle = kHeight / 2;
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const CRect rect(0, 0, kWidth, kHeight);

    DibCanvas bare(kWidth, kHeight);
    CTKPGroupLine::Draw(bare.Hdc(), rect, L"", font, FALSE);
    EXPECT_EQ(0, LineStart(bare, kMiddle));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), bare.Pixel(kWidth - 1, kMiddle));
    // The row above the middle still holds the canvas fill, so the line is a single shadow and
    // highlight pair.
    EXPECT_EQ(DibCanvas::kDefaultFill, bare.Pixel(kWidth / 2, kMiddle - 1));   // one line pair only

    DibCanvas captioned(kWidth, kHeight);
    CTKPGroupLine::Draw(captioned.Hdc(), rect, L"Other", font, FALSE);
    // The caption is measured with the same font Draw was given, so the expected start is its
    // width plus kLineGap.
    HGDIOBJ old = ::SelectObject(captioned.Hdc(), font);
    SIZE extent = {};
    ::GetTextExtentPoint32W(captioned.Hdc(), L"Other", 5, &extent);
    ::SelectObject(captioned.Hdc(), old);
    EXPECT_EQ(extent.cx + CTKPGroupLine::kLineGap, LineStart(captioned, kMiddle));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), captioned.Pixel(kWidth - 1, kMiddle));

    DibCanvas rightToLeft(kWidth, kHeight);
    CTKPGroupLine::Draw(rightToLeft.Hdc(), rect, L"Other", font, TRUE);
    EXPECT_EQ(0, LineStart(rightToLeft, kMiddle));
    // Right to left the line starts at 0 and the caption takes the right end, so that end is not
    // shadow.
    EXPECT_NE(::GetSysColor(COLOR_BTNSHADOW), rightToLeft.Pixel(kWidth - 1, kMiddle));   // the caption's side
}

} // namespace
