// The program's task-panel look: which bitmaps it takes, when it blends, the drawn caption when
// the caption bitmaps are missing, and the colour of a disabled group's caption, read back as
// pixels from a memory canvas.
#include <gtest/gtest.h>
#include <memory>
#include "AppGuiScratch.h"
#include "CFrameworkTestHost.h"
#include "CTKPColorManager.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTaskPanelPaintManager.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "QuonrsIds.h"

namespace {

// The main frame's list, in role order.
const UINT kProgramBitmaps[CTaskPanelPaintManager::kBitmapCount] = {
    IDB_TASK_EXPAND,          IDB_TASK_COLLAPSE,           IDB_TASK_CAPTION_LEFT,        IDB_TASK_CAPTION_MIDDLE,
    IDB_TASK_CAPTION_RIGHT,   IDB_TASK_FRAME_LEFT,         IDB_TASK_FRAME_RIGHT,         IDB_TASK_FRAME_BOTTOM_LEFT,
    IDB_TASK_FRAME_BOTTOM_MIDDLE, IDB_TASK_FRAME_BOTTOM_RIGHT, IDB_TASK_COLLAPSED_LEFT,   IDB_TASK_COLLAPSED_MIDDLE,
    IDB_TASK_COLLAPSED_RIGHT};
const UINT kPlainBitmap = IDB_LIST_SMALL;  // the report list's small images: 24 bits, no alpha
const UINT kEmpty = static_cast<UINT>(-1);
const int kCaptionBitmapHeight = 25;
// The caption pieces: a gradient whose last line is this colour, the outer top corners clear.
const COLORREF kCaptionBottomLine = RGB(30, 60, 120);
const COLORREF kCanvasFill = RGB(200, 210, 220);

class TaskPanelThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_resources = ::LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, m_resources);
        AfxSetResourceHandle(m_resources);
        m_host = std::make_unique<testsupport::CFrameworkTestHost>(300, 300, WS_POPUP | WS_VISIBLE);
        m_panel = std::make_unique<CTKPTaskPanel>();
        ASSERT_TRUE(m_panel->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 300), m_host.get(), 1));
        m_theme = new CTaskPanelPaintManager;
        m_panel->SetPanelPaintManager(m_theme);
        m_panel->SetAnimation(1);
        m_group = m_panel->AddPanelGroup(IDS_GROUP_COMMANDS);
        m_group->SetCaption(L"Commands");
        m_group->SetExpandable(FALSE);
        testsupport::PumpMessages();
    }

    void TearDown() override
    {
        m_panel.reset();
        m_host.reset();
        AfxSetResourceHandle(::GetModuleHandleW(nullptr));
        if (m_resources != nullptr)
            ::FreeLibrary(m_resources);
    }

    void UseBitmaps(const UINT (&ids)[CTaskPanelPaintManager::kBitmapCount])
    {
        m_theme->SetBitmaps(ids);
    }

    HMODULE m_resources = nullptr;
    std::unique_ptr<testsupport::CFrameworkTestHost> m_host;
    std::unique_ptr<CTKPTaskPanel> m_panel;
    CTaskPanelPaintManager* m_theme = nullptr;  // owned by the panel
    CTKPTaskPanelGroup* m_group = nullptr;
};

} // namespace

TEST_F(TaskPanelThemeTest, BitmapSetsDecideBlendingAndCaptionHeight)
{
    struct Row {
        const char* name;
        UINT swapRole;  // a role whose id is replaced, or kBitmapCount for none
        UINT swapId;
        bool alpha;
        bool captionBitmaps;
    };
    static const Row rows[] = {
        {"the program's set", CTaskPanelPaintManager::kBitmapCount, 0, true, true},
        {"one plain bitmap", CTaskPanelPaintManager::kFrameBottom, kPlainBitmap, false, true},
        {"caption middle missing", CTaskPanelPaintManager::kCaptionMiddle, kEmpty, true, false},
    };
    for (const Row& row : rows) {
        UINT ids[CTaskPanelPaintManager::kBitmapCount];
        std::copy(std::begin(kProgramBitmaps), std::end(kProgramBitmaps), ids);
        if (row.swapRole < CTaskPanelPaintManager::kBitmapCount)
            ids[row.swapRole] = row.swapId;
        UseBitmaps(ids);
        EXPECT_EQ(row.alpha, m_theme->IsAlpha()) << row.name;
        EXPECT_EQ(row.captionBitmaps, m_theme->HasBitmap(CTaskPanelPaintManager::kCaptionMiddle)) << row.name;
        // The caption is as tall as the caption's left piece.
        EXPECT_EQ(kCaptionBitmapHeight, m_theme->CaptionHeight()) << row.name;
    }
    // 0 keeps what a position holds; -1 empties it.
    UINT keep[CTaskPanelPaintManager::kBitmapCount] = {};
    UseBitmaps(keep);
    EXPECT_FALSE(m_theme->HasBitmap(CTaskPanelPaintManager::kCaptionMiddle));
    EXPECT_TRUE(m_theme->HasBitmap(CTaskPanelPaintManager::kCaptionLeft));
    keep[CTaskPanelPaintManager::kCaptionLeft] = kEmpty;
    UseBitmaps(keep);
    EXPECT_EQ(0, m_theme->CaptionHeight());
}

TEST_F(TaskPanelThemeTest, CaptionBitmapsAreBlendedOverTheBackgroundOrCopiedWhole)
{
    const CRect caption(10, 10, 210, 10 + kCaptionBitmapHeight);
    struct Row {
        const char* name;
        UINT plainRole;
        COLORREF corner;  // the clear top-left corner pixel of the caption
    };
    static const Row rows[] = {
        // Blended: the clear corner shows the canvas; copied: it is the bitmap's own black.
        {"alpha", CTaskPanelPaintManager::kBitmapCount, kCanvasFill},
        {"copy", CTaskPanelPaintManager::kFrameBottom, RGB(0, 0, 0)},
    };
    for (const Row& row : rows) {
        UINT ids[CTaskPanelPaintManager::kBitmapCount];
        std::copy(std::begin(kProgramBitmaps), std::end(kProgramBitmaps), ids);
        if (row.plainRole < CTaskPanelPaintManager::kBitmapCount)
            ids[row.plainRole] = kPlainBitmap;
        UseBitmaps(ids);
        m_group->SetExpandable(FALSE);
        m_group->SetExpandedFlag(TRUE);
        testsupport::DibCanvas canvas(240, 60, kCanvasFill);
        m_theme->DrawCaptionButton(&canvas.Dc(), m_group, caption);
        EXPECT_EQ(row.corner, canvas.Pixel(caption.left, caption.top)) << row.name;
        // The caption's last line, along the left, stretched middle and right pieces.
        for (int x : {caption.left + 3, caption.CenterPoint().x, caption.right - 3})
            EXPECT_EQ(kCaptionBottomLine, canvas.Pixel(x, caption.bottom - 1)) << row.name << " x " << x;
        // Nothing outside the caption.
        EXPECT_EQ(kCanvasFill, canvas.Pixel(caption.left - 1, caption.top + 5)) << row.name;
        EXPECT_EQ(kCanvasFill, canvas.Pixel(caption.left + 5, caption.bottom)) << row.name;

        // A collapsed group's caption is two lines shorter: its last line is not drawn.
        m_group->SetExpandedFlag(FALSE);
        testsupport::DibCanvas collapsed(240, 60, kCanvasFill);
        m_theme->DrawCaptionButton(&collapsed.Dc(), m_group, caption);
        EXPECT_EQ(kCanvasFill, collapsed.Pixel(caption.CenterPoint().x, caption.bottom - 1)) << row.name;
        EXPECT_EQ(kCaptionBottomLine, collapsed.Pixel(caption.CenterPoint().x, caption.bottom - 3)) << row.name;
    }
}

TEST_F(TaskPanelThemeTest, WithoutCaptionBitmapsTheCaptionIsDrawnWithItsGrip)
{
    UINT ids[CTaskPanelPaintManager::kBitmapCount];
    std::copy(std::begin(kProgramBitmaps), std::end(kProgramBitmaps), ids);
    ids[CTaskPanelPaintManager::kCaptionRight] = kEmpty;
    UseBitmaps(ids);
    const CRect caption(10, 10, 210, 36);
    const int middle = caption.top + caption.Height() / 2;
    m_group->SetExpandable(TRUE);
    m_group->SetExpandedFlag(TRUE);
    testsupport::DibCanvas canvas(240, 60, kCanvasFill);
    const CRect text = m_theme->DrawCaptionButton(&canvas.Dc(), m_group, caption);
    EXPECT_EQ(caption.left + 14, text.left);

    // Five rows of grip dots, two pixels apart, from four above the middle.
    const COLORREF dark = CTaskPanelPaintManager::kGripDark;
    const COLORREF light = CTaskPanelPaintManager::kGripLight;
    const int x = caption.left;
    for (int row = 0; row < 5; ++row) {
        const int y = middle - 4 + row * 2;
        EXPECT_EQ(dark, canvas.Pixel(x + 4, y)) << "row " << row;
        EXPECT_EQ(dark, canvas.Pixel(x + 7, y)) << "row " << row;
        EXPECT_EQ(light, canvas.Pixel(x + 5, y + 1)) << "row " << row;
        EXPECT_EQ(light, canvas.Pixel(x + 8, y + 1)) << "row " << row;
    }
    // A one-pixel black frame.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(caption.left, caption.top));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(caption.right - 1, caption.bottom - 1));
    // Expanded: the triangle points down, filled in the caption text colour; its tip row is
    // narrower than its base row.
    const COLORREF triangle = m_theme->CaptionTextColour();
    EXPECT_EQ(triangle, canvas.Pixel(x + 18, middle - 2));
    EXPECT_EQ(triangle, canvas.Pixel(x + 15, middle - 2));
    EXPECT_NE(triangle, canvas.Pixel(x + 15, middle + 1));

    // Collapsed: it points right.
    m_group->SetExpandedFlag(FALSE);
    testsupport::DibCanvas collapsed(240, 60, kCanvasFill);
    m_theme->DrawCaptionButton(&collapsed.Dc(), m_group, caption);
    EXPECT_EQ(triangle, collapsed.Pixel(x + 18, middle));
    EXPECT_NE(triangle, collapsed.Pixel(x + 20, middle - 3));
    EXPECT_NE(triangle, collapsed.Pixel(x + 15, middle - 2));
}

TEST_F(TaskPanelThemeTest, ADisabledGroupsCaptionTakesTheDisabledColour)
{
    UseBitmaps(kProgramBitmaps);
    m_panel->RepositionPanel(FALSE);
    testsupport::PumpMessages();
    const CRect caption = m_group->GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    const COLORREF disabled = ColorManagerInstance().ColorByIndex(17);
    ASSERT_NE(m_theme->CaptionTextColour(), disabled);
    struct Row {
        BOOL enabled;
        COLORREF present;
        COLORREF absent;
    };
    const Row rows[] = {
        {TRUE, m_theme->CaptionTextColour(), disabled},
        {FALSE, disabled, m_theme->CaptionTextColour()},
    };
    for (const Row& row : rows) {
        m_group->SetEnabled(row.enabled);
        testsupport::DibCanvas canvas(240, caption.bottom + 10, kCanvasFill);
        EXPECT_EQ(0, m_theme->DrawGroupCaption(&canvas.Dc(), m_group, TRUE));
        // The text lies from 13 right of the caption's left edge, 5 below its top.
        const CRect text(caption.left + 13, caption.top + 5, caption.right - 13, caption.bottom);
        EXPECT_GT(canvas.Count(text, row.present), 0) << row.enabled;
        EXPECT_EQ(0, canvas.Count(text, row.absent)) << row.enabled;
    }
    // Measuring draws nothing and answers the caption height.
    testsupport::DibCanvas untouched(240, caption.bottom + 10, kCanvasFill);
    EXPECT_EQ(kCaptionBitmapHeight, m_theme->DrawGroupCaption(&untouched.Dc(), m_group, FALSE));
    EXPECT_EQ(untouched.Width() * untouched.Height(),
              untouched.Count(CRect(0, 0, untouched.Width(), untouched.Height()), kCanvasFill));
}

TEST_F(TaskPanelThemeTest, ItemAndLinkTextsTakeColoursEighteenAndThirteen)
{
    const COLORREF itemText = ColorManagerInstance().ColorByIndex(18);
    const COLORREF linkText = ColorManagerInstance().ColorByIndex(13);
    // Set again with every metrics refresh (a colour-scheme change among them).
    for (int refresh = 0; refresh < 2; ++refresh) {
        for (const CTKPTaskPanelGroupColors* colours : {&m_theme->m_groupNormal, &m_theme->m_groupSpecial}) {
            EXPECT_EQ(itemText, colours->clrItemText.Effective()) << refresh;
            EXPECT_EQ(linkText, colours->clrLinkText.Effective()) << refresh;
        }
        m_theme->RefreshMetrics();
    }
}

TEST_F(TaskPanelThemeTest, TheFacesFrameCornersKeepThePanelBehindThem)
{
    // The program's frame pieces are solid; a round button's picture as the bottom corners gives
    // them clear pixels (one in from the corner piece's top-left and top-right corners).
    const UINT kRoundPicture = IDB_TASK_EXPAND;
    const int kRoundSize = 16;
    UINT ids[CTaskPanelPaintManager::kBitmapCount];
    std::copy(std::begin(kProgramBitmaps), std::end(kProgramBitmaps), ids);
    ids[CTaskPanelPaintManager::kFrameBottomLeft] = kRoundPicture;
    ids[CTaskPanelPaintManager::kFrameBottomRight] = kRoundPicture;
    UseBitmaps(ids);
    ASSERT_TRUE(m_theme->IsAlpha());
    m_group->SetExpandedFlag(TRUE);
    m_group->AddTextItem(L"Disk 1");
    for (int i = 0; i < 4; ++i)
        m_group->AddTextItem(L"");
    m_panel->RepositionPanel(FALSE);
    testsupport::PumpMessages();
    const CRect client = m_group->GetClientRect();
    ASSERT_GT(client.Height(), 3 * kRoundSize);
    const COLORREF face = m_theme->GetGroupColors(m_group)->clrClient.Start().Effective();
    ASSERT_NE(kCanvasFill, face);

    testsupport::DibCanvas canvas(240, client.bottom + 10, kCanvasFill);
    m_theme->DrawGroupClientFace(&canvas.Dc(), m_group);
    const int cornerTop = client.bottom - kRoundSize;
    // The corners' clear pixels show what was on the screen.
    EXPECT_EQ(kCanvasFill, canvas.Pixel(client.left + 1, cornerTop + 1));
    EXPECT_EQ(kCanvasFill, canvas.Pixel(client.right - 2, cornerTop + 1));
    // Beside the corners, above them and in the middle the face is the group's.
    EXPECT_EQ(face, canvas.Pixel(client.left + kRoundSize + 4, cornerTop + 1));
    EXPECT_EQ(face, canvas.Pixel(client.left + 2, cornerTop - 4));
    EXPECT_EQ(face, canvas.Pixel(client.right - 3, cornerTop - 4));
    EXPECT_EQ(face, canvas.Pixel(client.CenterPoint().x, client.bottom - 12));
    // The frame's own pieces: the left and right edges and the bottom line.
    const COLORREF frame = canvas.Pixel(client.left, client.top + 5);
    EXPECT_NE(face, frame);
    EXPECT_NE(kCanvasFill, frame);
    EXPECT_EQ(frame, canvas.Pixel(client.right - 1, client.top + 5));
    EXPECT_EQ(frame, canvas.Pixel(client.CenterPoint().x, client.bottom - 1));
}

TEST_F(TaskPanelThemeTest, AnOpeningGroupFadesInTheLastTwoLinesOfItsCaptionPieces)
{
    // A two-line middle piece leaves the caption's lower lines to the faded edge alone: the base
    // caption draws it at the top, the faded edge puts those same two lines at the bottom.
    struct Row {
        const char* name;
        UINT plainRole;
    };
    static const Row rows[] = {
        {"alpha", CTaskPanelPaintManager::kBitmapCount},
        {"copy", CTaskPanelPaintManager::kFrameBottom},
    };
    for (const Row& row : rows) {
        UINT ids[CTaskPanelPaintManager::kBitmapCount];
        std::copy(std::begin(kProgramBitmaps), std::end(kProgramBitmaps), ids);
        ids[CTaskPanelPaintManager::kCaptionMiddle] = IDB_TASK_COLLAPSED_MIDDLE;
        if (row.plainRole < CTaskPanelPaintManager::kBitmapCount)
            ids[row.plainRole] = kPlainBitmap;
        UseBitmaps(ids);
        const bool alpha = row.plainRole == CTaskPanelPaintManager::kBitmapCount;
        ASSERT_EQ(alpha, m_theme->IsAlpha()) << row.name;
        m_group->SetCaption(L"");
        m_group->SetExpandable(TRUE);
        m_group->SetExpandedFlag(FALSE);
        for (int i = 0; i < 4; ++i)
            m_group->AddTextItem(L"");
        m_panel->RepositionPanel(FALSE);
        // Opening, half way: the animation is stepped here, not by the panel's timer.
        m_panel->SetAnimation(tkpAnimationOn);
        m_group->SetExpandedFlag(TRUE);
        m_group->SetExpanding(TRUE);
        m_panel->RepositionPanel(TRUE);
        m_group->OnAnimate(2);
        ASSERT_TRUE(m_group->IsExpanding()) << row.name;
        const int shown = m_group->GetClientRect().Height();
        const int full = m_group->GetClientHeight();
        ASSERT_GT(shown, 0) << row.name;
        ASSERT_LT(shown, full) << row.name;

        const CRect caption = m_group->GetCaptionRect();
        testsupport::DibCanvas canvas(240, caption.bottom + 40, kCanvasFill);
        m_theme->DrawGroupCaption(&canvas.Dc(), m_group, TRUE);
        const int x = caption.CenterPoint().x;
        // The middle piece's two lines as the caption draws them at full strength.
        const COLORREF first = canvas.Pixel(x, caption.top);
        const COLORREF second = canvas.Pixel(x, caption.top + 1);
        ASSERT_NE(kCanvasFill, second) << row.name;
        // Between them and the faded lines the caption's middle is bare.
        EXPECT_EQ(kCanvasFill, canvas.Pixel(x, caption.top + 5)) << row.name;
        EXPECT_EQ(kCanvasFill, canvas.Pixel(x, caption.bottom - 3)) << row.name;
        if (alpha) {
            // Blended at the share of the client shown: part way from the canvas to full strength.
            for (const auto& line : {std::make_pair(caption.bottom - 2, first), std::make_pair(caption.bottom - 1, second)}) {
                const COLORREF faded = canvas.Pixel(x, line.first);
                EXPECT_NE(kCanvasFill, faded) << row.name << " y " << line.first;
                EXPECT_NE(line.second, faded) << row.name << " y " << line.first;
                EXPECT_LT(GetBValue(faded), GetBValue(kCanvasFill)) << row.name << " y " << line.first;
                EXPECT_GT(GetBValue(faded), GetBValue(line.second)) << row.name << " y " << line.first;
            }
        } else {
            // Copied as they are.
            EXPECT_EQ(first, canvas.Pixel(x, caption.bottom - 2)) << row.name;
            EXPECT_EQ(second, canvas.Pixel(x, caption.bottom - 1)) << row.name;
        }
        // Nothing of the caption pieces below the caption.
        for (int probe : {static_cast<int>(caption.left) + 3, x, static_cast<int>(caption.right) - 3})
            EXPECT_EQ(kCanvasFill, canvas.Pixel(probe, caption.bottom + 4)) << row.name << " x " << probe;
        m_group->SetExpanding(FALSE);
        m_panel->SetAnimation(tkpAnimationOff);
    }
}
