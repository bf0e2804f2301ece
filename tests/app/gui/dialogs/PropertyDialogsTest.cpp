// The drive and volume properties dialogs, run modally and driven by scripts.
#include "CDrivePropDlg.h"
#include "CVolumePropDlg.h"
#include "DialogHelpers.h"
#include "DialogsTestSupport.h"
#include "ModalDriver.h"
#include "SystemHelpers.h"
#include "WindowProbe.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

using namespace dialogtests;

namespace {

// Before each test, SetUp requires the resource library held by m_resources to have loaded and
// stops the test at once if it did not. After each test, TearDown calls ForgetScripts.
class PropertiesTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    void TearDown() override { ForgetScripts(); }
    ResourceLibraryScope m_resources;
};

// Sends WM_CTLCOLORSTATIC for control id as the dialog would get it and returns the text colour
// the handler left in the DC. The handler's brush comes back through pBrush. The DC is released
// before returning.
COLORREF TextBoxColour(HWND dialog, int id, HBRUSH* pBrush)
{
    HDC dc = GetDC(dialog);
    // A marker colour is set first, so a result of RGB(1, 2, 3) shows the handler never set a text
    // colour.
    SetTextColor(dc, RGB(1, 2, 3));
    *pBrush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))));
    const COLORREF colour = GetTextColor(dc);
    // The handler must leave the background mode opaque, so the text is drawn over its own
    // background.
    EXPECT_EQ(OPAQUE, GetBkMode(dc));
    ReleaseDC(dialog, dc);
    return colour;
}

} // namespace

// SharePercent is used divided by total times 100, so 40 of 100 gives 40 and 1 GiB of 4 GiB gives
// 25. A zero on either side gives 0 rather than a division result.
TEST(PropertiesShare, IsZeroWhenEitherSizeIsZero)
{
    EXPECT_FLOAT_EQ(40.0f, CVolumePropDlg::SharePercent(40.0, 100.0));
    EXPECT_FLOAT_EQ(0.0f, CVolumePropDlg::SharePercent(40.0, 0.0));
    EXPECT_FLOAT_EQ(0.0f, CVolumePropDlg::SharePercent(0.0, 100.0));
    EXPECT_FLOAT_EQ(25.0f, CVolumePropDlg::SharePercent(1024.0 * 1024 * 1024, 4096.0 * 1024 * 1024));
}

TEST_F(PropertiesTest, VolumePropertiesShowTheTextsAndTheUsedShare)
{
    struct Row
    {
        double total;
        double used;
        int warning;
        size_t slices;
        float firstSweep;
        COLORREF textColour;
    };
    // In the first row 400 of 1000 used is 40 percent, so the first slice sweeps 0.4 × 360 = 144
    // degrees. In the second row, with no total, the one slice sweeps the whole 360 degrees and
    // the warning turns the text red.
    const Row rows[] = {
        {1000.0, 400.0, 0, 2, 144.0f, RGB(0x40, 0x40, 0x40)},
        {0.0, 400.0, 1, 1, 360.0f, RGB(255, 0, 0)},   // no total: one full slice of the free colour
    };
    for (const Row& row : rows) {
        CVolumePropDlg dialog;
        dialog.m_dTotalSize = row.total;
        dialog.m_dUsedSize = row.used;
        dialog.m_nWarning = row.warning;
        // The used colour is ARGB. Item 0 of the chart must carry this exact value when there are
        // two slices.
        dialog.m_usedColor = 0xFF00AA00;
        dialog.m_strTitle = L"Volume title";
        dialog.m_strValues[0] = L"E:";
        dialog.m_strValues[5] = L"text box";
        dialog.m_strExtra[3] = L"last";
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            EXPECT_EQ(L"Volume title", GetText(hWnd, IDC_VOLUME_TITLE));
            EXPECT_EQ(L"E:", GetText(hWnd, IDC_VOLUME_KIND));
            EXPECT_EQ(L"text box", GetText(hWnd, IDC_VOLUME_FILE_SYSTEM));
            EXPECT_EQ(L"last", GetText(hWnd, IDC_VOLUME_EXTRA_FOURTH));
            // The chart is the child with id 1 and must be 210 × 150 pixels.
            HWND chart = GetDlgItem(hWnd, 1);
            ASSERT_NE(nullptr, chart);
            EXPECT_TRUE(IsWindowVisible(chart));
            RECT rc{};
            GetWindowRect(chart, &rc);
            EXPECT_EQ(210, rc.right - rc.left);
            EXPECT_EQ(150, rc.bottom - rc.top);
            // The slices are recomputed from the chart's own items, so the test checks the data
            // the dialog put into the chart, not its pixels.
            const auto slices = CGraphControl::ComputeSlices(dialog.Chart().Items(), 0.0f, 100.0f, 0.0f, 1);
            ASSERT_EQ(row.slices, slices.size());
            EXPECT_NEAR(row.firstSweep, slices[0].sweep, 0.01f);
            // Without a total the used item gets no slice, so its colour is only checked in the
            // two-slice row. Item 1 keeps the brown free colour in both rows.
            if (row.slices == 2) {
                EXPECT_EQ(0xFF00AA00u, dialog.Chart().Items().GetAt(0)->m_topColor);
            }
            EXPECT_EQ(0xFFA52A2Au, dialog.Chart().Items().GetAt(1)->m_topColor);
            HBRUSH brush = nullptr;
            EXPECT_EQ(row.textColour, TextBoxColour(hWnd, IDC_VOLUME_FILE_SYSTEM, &brush));
            EXPECT_EQ(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), brush);
            // Button 8 ends the dialog, and its id is what RunModal returns below.
            Click(hWnd, 8);
        });
        EXPECT_EQ(8, result);
    }
}

TEST_F(PropertiesTest, VolumeChartPaintsTheUsedShareInItsColour)
{
    CVolumePropDlg dialog;
    dialog.m_dTotalSize = 1000.0;
    dialog.m_dUsedSize = 400.0;
    dialog.m_usedColor = 0xFF00AA00;
    RunModal(dialog, [&](HWND hWnd) {
        // The chart is 210 x 150: the ellipse's centre lies near (104, 53); the used share runs
        // clockwise from three o'clock over 144 degrees, the free share (brown) fills the rest.
        testsupport::WindowProbe probe(GetDlgItem(hWnd, 1));
        ASSERT_EQ(210, probe.Width());
        // Washed towards the light side colour by the gradient, but still green.
        const COLORREF used = probe.Pixel(174, 71);
        EXPECT_GT(GetGValue(used), GetRValue(used) + 30);
        EXPECT_GT(GetGValue(used), GetBValue(used) + 30);
        EXPECT_EQ('r', DominantChannel(probe.Pixel(50, 30)));
        Click(hWnd, 8);
    });
}

TEST_F(PropertiesTest, VolumePropertiesFontsAndBackground)
{
    CVolumePropDlg dialog;
    RunModal(dialog, [&](HWND hWnd) {
        HDC dc = GetDC(hWnd);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(hWnd, dc);
        LOGFONTW title{};
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(hWnd, IDC_VOLUME_TITLE, WM_GETFONT, 0, 0)),
                   sizeof(title), &title);
        // Font heights are negative logical units derived from point sizes. At 96 dpi, 11 points
        // gives -MulDiv(11, 96, 72) = -15, and 8 points gives -11.
        EXPECT_EQ(-MulDiv(11, dpi, 72), title.lfHeight);
        EXPECT_EQ(FW_BOLD, title.lfWeight);
        LOGFONTW fixed{};
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(hWnd, IDC_VOLUME_FILE_SYSTEM, WM_GETFONT, 0, 0)),
                   sizeof(fixed), &fixed);
        EXPECT_EQ(-MulDiv(8, dpi, 72), fixed.lfHeight);
        EXPECT_STREQ(L"Courier", fixed.lfFaceName);

        testsupport::WindowProbe probe(hWnd);
        // The expected background depends on theming: white when the app is themed and active, the
        // button face colour otherwise. It is sampled three pixels in from the top-right corner.
        const COLORREF expected = IsAppThemedAndActive() ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(expected, probe.Pixel(probe.Width() - 3, 3));
        // Here the dialog is closed through the system menu command instead of a button, and its
        // result is not checked.
        SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
}

TEST_F(PropertiesTest, DrivePropertiesTextsGeometryAndUnallocatedShare)
{
    CDrivePropDlg dialog;
    // Of 100 MiB, 25 MiB are free, so the first slice covers 25 percent, that is 90 degrees, and
    // carries the white colour. The rest carries brown at half alpha.
    dialog.SetDiskSize(100 * 1048576LL);
    dialog.SetFreeSize(25 * 1048576LL);
    dialog.SetGeometryText(1024, 255, 63, 512);
    dialog.m_strSerialNumber = L"SN-1";
    dialog.m_strState = L"Healthy";
    // The geometry text is built as soon as SetGeometryText is called, before the dialog runs.
    EXPECT_EQ(CString(L"CHS: 1024/255/63, BPS: 512"), dialog.m_strGeometry);
    // The size text must match FormatSizeText of the same byte count.
    EXPECT_EQ(FormatSizeText(100 * 1048576ULL), dialog.m_strDiskSize);
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ(L"CHS: 1024/255/63, BPS: 512", GetText(hWnd, IDC_DISK_GEOMETRY));
        EXPECT_EQ(std::wstring(FormatSizeText(25 * 1048576ULL)), GetText(hWnd, IDC_DISK_UNALLOCATED));
        EXPECT_EQ(L"SN-1", GetText(hWnd, IDC_DISK_SERIAL_NUMBER));
        EXPECT_EQ(L"Healthy", GetText(hWnd, IDC_DISK_STATE));
        ASSERT_NE(nullptr, GetDlgItem(hWnd, 1));
        const auto slices = CGraphControl::ComputeSlices(dialog.Chart().Items(), 0.0f, 100.0f, 0.0f, 1);
        ASSERT_EQ(2u, slices.size());
        EXPECT_NEAR(90.0f, slices[0].sweep, 0.01f);
        EXPECT_EQ(0xFFFFFFFFu, dialog.Chart().Items().GetAt(0)->m_topColor);
        EXPECT_EQ(0x7FA52A2Au, dialog.Chart().Items().GetAt(1)->m_topColor);
        HBRUSH brush = nullptr;
        EXPECT_EQ(RGB(0x40, 0x40, 0x40), TextBoxColour(hWnd, IDC_DISK_STATE, &brush));
        Click(hWnd, 8);
    });
    EXPECT_EQ(8, result);
}

// With nothing free the first item gets no slice. The only slice is item 1, sweeping the full
// circle.
TEST_F(PropertiesTest, DriveWithoutUnallocatedSpaceShowsOneSlice)
{
    CDrivePropDlg dialog;
    dialog.SetDiskSize(100 * 1048576LL);
    dialog.SetFreeSize(0);
    RunModal(dialog, [&](HWND hWnd) {
        const auto slices = CGraphControl::ComputeSlices(dialog.Chart().Items(), 0.0f, 100.0f, 0.0f, 1);
        ASSERT_EQ(1u, slices.size());
        EXPECT_EQ(1, slices[0].item);
        EXPECT_FLOAT_EQ(360.0f, slices[0].sweep);
        Click(hWnd, 8);
    });
}
