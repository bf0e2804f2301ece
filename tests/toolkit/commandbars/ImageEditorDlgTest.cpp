/*
 * Tests the toolkit image editor dialog: picking palette colours, drawing with the pencil, line
 * and rectangle tools, undo, redo and moving, the colour picker, the idle pass that sets toolbar
 * buttons from the dialog in both a modeless and a modal loop, sizing of the picture, tooltip
 * text, an icon round trip, the depth of the bars' image lists by common-controls version, and the
 * cursor of each tool. Most tests share a modeless dialog over a host window; commands are sent as
 * WM_COMMAND and then WM_KICKIDLE, so the button update runs as it would in a modal loop.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "CTKPImageEditorDlg.h"
#include "ScreenCapture.h"
#include "CTKPResourceManager.h"
#include <algorithm>
#include <commctrl.h>
#include <set>
#include "TKBitmap32.h"
#include "CTKPUxTheme.h"
#include <vector>

using testsupport::ScreenGrab;

namespace {

class ImageEditorDlgTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dialog.CreateModeless(&m_host));
        m_dialog.ShowWindow(SW_SHOWNOACTIVATE);
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        testsupport::PumpMessages();
    }
    void ClickPicture(CPoint pixel)
    {
        CRect client;
        m_dialog.GetPicture().GetClientRect(&client);
        const CSize image = m_dialog.GetPicture().GetImageSize();
        // Scales an image pixel to client coordinates and adds 2 to land inside the cell instead
        // of on its edge: with a 160 pixel client and a 16 pixel image, pixel 4 gives 4 * 160 / 16
        // + 2 = 42.
        const POINT at = {pixel.x * client.Width() / image.cx + 2, pixel.y * client.Height() / image.cy + 2};
        testsupport::PostClick(m_dialog.GetPicture().GetSafeHwnd(), at);
        testsupport::PumpMessages();
    }
    // A command, then the idle pass a modal loop makes once its queue is empty.
    void Command(UINT id)
    {
        m_dialog.SendMessage(WM_COMMAND, id, 0);
        testsupport::PumpMessages();
        Idle();
    }
    // MSGF_DIALOGBOX is the code a modal dialog's loop passes with WM_KICKIDLE when its queue runs
    // dry.
    void Idle() { m_dialog.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0); }
    // The tool bar (or move bar) window that has the button.
    static HWND BarOf(HWND dialog, UINT id)
    {
        // Walks the dialog's toolbar-class children in turn; TB_COMMANDTOINDEX gives -1 for an id
        // a bar lacks, so the first bar that holds the id is returned, else nullptr.
        for (HWND bar = ::FindWindowExW(dialog, nullptr, TOOLBARCLASSNAMEW, nullptr); bar != nullptr;
             bar = ::FindWindowExW(dialog, bar, TOOLBARCLASSNAMEW, nullptr))
            if (::SendMessageW(bar, TB_COMMANDTOINDEX, id, 0) >= 0)
                return bar;
        return nullptr;
    }
    static bool Checked(HWND dialog, UINT id) { return ::SendMessageW(BarOf(dialog, id), TB_ISBUTTONCHECKED, id, 0) != 0; }
    static bool Enabled(HWND dialog, UINT id) { return ::SendMessageW(BarOf(dialog, id), TB_ISBUTTONENABLED, id, 0) != 0; }
    testsupport::CFrameworkTestHost m_host;
    CTKPImageEditorDlg m_dialog{ nullptr, TRUE };
};

TEST_F(ImageEditorDlgTest, PaletteCellsPickTheColourAndThePencilDrawsWithIt)
{
    CTKPImageEditorPicker* red = m_dialog.GetPaletteCell(10);
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, red->GetSafeHwnd());
    EXPECT_EQ(9202, red->GetDlgCtrlID());
    // Black is expected before any cell is clicked.
    EXPECT_EQ(RGB(0, 0, 0), m_dialog.GetDrawingColor());   // the first cell is selected at start
    // A button down inside a cell is enough to pick its colour; the test expects red from cell 10.
    testsupport::PostMouse(red->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, POINT{3, 3});
    testsupport::PumpMessages();
    EXPECT_EQ(RGB(255, 0, 0), m_dialog.GetDrawingColor());
    EXPECT_TRUE(red->IsSelected());
    EXPECT_FALSE(m_dialog.GetPaletteCell(0)->IsSelected());
    ClickPicture(CPoint(4, 6));
    EXPECT_EQ(RGB(255, 0, 0), m_dialog.GetPicture().PickAt(CPoint(4, 6)));
    Command(CTKPImageEditorDlg::kCmdUndo);
    // Undo takes the pixel back to the transparent value, not to a colour.
    EXPECT_EQ(CTKPImageEditorPicture::kTransparent, m_dialog.GetPicture().PickAt(CPoint(4, 6)));
    Command(CTKPImageEditorDlg::kCmdRedo);
    EXPECT_EQ(RGB(255, 0, 0), m_dialog.GetPicture().PickAt(CPoint(4, 6)));
    Command(CTKPImageEditorPicture::kMoveRight);
    // kMoveRight shifts the whole image one pixel, so the red pixel is now found at x 5.
    EXPECT_EQ(RGB(255, 0, 0), m_dialog.GetPicture().PickAt(CPoint(5, 6)));
}

TEST_F(ImageEditorDlgTest, TheColourPickerFillsTheCustomCellAndReturnsToThePreviousTool)
{
    testsupport::PostMouse(m_dialog.GetPaletteCell(12)->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                           POINT{0, 0});   // green
    Command(CTKPImageEditorDlg::kCmdLine);
    ClickPicture(CPoint(1, 1));
    // The line was the tool in use before the picker, so it is the one expected back.
    Command(CTKPImageEditorDlg::kCmdPicker);
    EXPECT_EQ(CTKPImageEditorPicture::kToolPicker, m_dialog.GetCurrentTool());
    ClickPicture(CPoint(1, 1));
    // The picked green goes to the custom cell, which also becomes the selected cell.
    EXPECT_EQ(RGB(0, 255, 0), m_dialog.GetCustomCell().GetColor());
    EXPECT_TRUE(m_dialog.GetCustomCell().IsSelected());
    EXPECT_EQ(CTKPImageEditorPicture::kToolLine, m_dialog.GetCurrentTool());
}

TEST_F(ImageEditorDlgTest, TheIdlePassTakesTheButtonStatesFromTheDialog)
{
    HWND dialog = m_dialog.GetSafeHwnd();
    // A first idle pass so the start state is on the buttons before any command.
    Idle();
    const UINT tools[] = { CTKPImageEditorDlg::kCmdPencil, CTKPImageEditorDlg::kCmdFill, CTKPImageEditorDlg::kCmdPicker,
                           CTKPImageEditorDlg::kCmdLine, CTKPImageEditorDlg::kCmdRectangle, CTKPImageEditorDlg::kCmdEllipse };
    for (UINT chosen : tools) {
        SCOPED_TRACE(chosen);
        Command(chosen);
        for (UINT tool : tools)
            EXPECT_EQ(tool == chosen, Checked(dialog, tool)) << tool;
    }
    // The picker hands back to the ellipse; a check set on the bar by hand does not survive.
    ::SendMessageW(BarOf(dialog, CTKPImageEditorDlg::kCmdFill), TB_CHECKBUTTON, CTKPImageEditorDlg::kCmdFill, TRUE);
    Idle();
    // The idle pass sets the checks again from the dialog, so a check made on the bar alone is
    // undone.
    EXPECT_FALSE(Checked(dialog, CTKPImageEditorDlg::kCmdFill));
    EXPECT_TRUE(Checked(dialog, CTKPImageEditorDlg::kCmdEllipse));

    Command(CTKPImageEditorDlg::kCmdPencil);
    // With nothing drawn yet there is nothing to undo or redo.
    EXPECT_FALSE(Enabled(dialog, CTKPImageEditorDlg::kCmdUndo));
    EXPECT_FALSE(Enabled(dialog, CTKPImageEditorDlg::kCmdRedo));
    ClickPicture(CPoint(3, 3));
    Idle();
    EXPECT_TRUE(Enabled(dialog, CTKPImageEditorDlg::kCmdUndo));
    EXPECT_FALSE(Enabled(dialog, CTKPImageEditorDlg::kCmdRedo));
    Command(CTKPImageEditorDlg::kCmdUndo);
    EXPECT_FALSE(Enabled(dialog, CTKPImageEditorDlg::kCmdUndo));
    EXPECT_TRUE(Enabled(dialog, CTKPImageEditorDlg::kCmdRedo));
    // Buttons without an update handler stay as they are.
    EXPECT_TRUE(Enabled(dialog, CTKPImageEditorDlg::kCmdClear));
    EXPECT_TRUE(Enabled(dialog, CTKPImageEditorPicture::kMoveLeft));
}

TEST(ImageEditorModalTest, TheModalLoopsIdlePassChecksTheChosenTool)
{
    testsupport::CFrameworkTestHost host;
    CTKPImageEditorDlg dialog(&host, TRUE);
    bool pencilAtStart = false, lineChecked = false;
    testsupport::ModalScript script;
    // If a step does not pass in time, cancelling lets DoModal return instead of hanging the run.
    script.OnAbort([&] { ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    script.Then("pencil", [&] {
            // Waits until the modal dialog exists and is shown before reading its buttons.
            if (dialog.GetSafeHwnd() == nullptr || !::IsWindowVisible(dialog.GetSafeHwnd()))
                return false;
            pencilAtStart = ImageEditorDlgTest::Checked(dialog.GetSafeHwnd(), CTKPImageEditorDlg::kCmdPencil);
            if (!pencilAtStart)
                return false;
            ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, CTKPImageEditorDlg::kCmdLine, 0);
            return true;
        })
        .Then("line", [&] {
            lineChecked = ImageEditorDlgTest::Checked(dialog.GetSafeHwnd(), CTKPImageEditorDlg::kCmdLine) &&
                          !ImageEditorDlgTest::Checked(dialog.GetSafeHwnd(), CTKPImageEditorDlg::kCmdPencil);
            if (!lineChecked)
                return false;
            ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    script.Start();
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    script.Stop();
    // No step name is reported as timed out.
    EXPECT_EQ("", script.TimedOut());
    EXPECT_TRUE(pencilAtStart);
    EXPECT_TRUE(lineChecked);
}

TEST_F(ImageEditorDlgTest, ThePictureIsSizedToWholeCellsOfTheImage)
{
    testsupport::PostMouse(m_dialog.GetPaletteCell(14)->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                           POINT{0, 0});   // blue
    Command(CTKPImageEditorDlg::kCmdRectangle);
    HWND picture = m_dialog.GetPicture().GetSafeHwnd();
    CRect client;
    m_dialog.GetPicture().GetClientRect(&client);
    // One cell of a 16 pixel wide image: a 256 pixel client gives 16.
    const int cell = client.Width() / 16;
    testsupport::PostMouse(picture, WM_LBUTTONDOWN, MK_LBUTTON, POINT{2 * cell + 2, 2 * cell + 2});
    testsupport::PostMouse(picture, WM_MOUSEMOVE, MK_LBUTTON, POINT{13 * cell + 2, 13 * cell + 2});
    // A drag from cell 2, 2 to cell 13, 13 with the rectangle tool draws a blue outline between
    // them.
    testsupport::PostMouse(picture, WM_LBUTTONUP, 0, POINT{13 * cell + 2, 13 * cell + 2});
    testsupport::PumpMessages();
    Idle();
    // A synchronous repaint of the dialog and all its children so the screen grab below sees the
    // rectangle.
    m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpMessages();
    ScreenGrab grab(m_dialog.GetSafeHwnd());
    grab.SaveIfAsked(L"image-editor-dialog.bmp");
    CRect onScreen;
    m_dialog.GetPicture().GetWindowRect(&onScreen);
    CRect dialogRect;
    m_dialog.GetWindowRect(&dialogRect);
    // The centre of cell 2, 5, which lies on the rectangle's left side, turned into dialog-window
    // coordinates: with 16 pixel cells it is the picture's offset plus 40, 88.
    const CPoint frameCell = onScreen.TopLeft() - dialogRect.TopLeft() + CPoint(2 * cell + cell / 2, 5 * cell + cell / 2);
    EXPECT_EQ(RGB(0, 0, 255), grab.At(frameCell));
    CRect window;
    m_dialog.GetPicture().GetWindowRect(&window);
    // The window is whole cells plus one pixel: 16 cells of 10 pixels make 161.
    EXPECT_EQ(1, (window.Width() - 1) % 16 == 0 ? 1 : 0) << window.Width();
    EXPECT_EQ(1, (window.Height() - 1) % 16 == 0 ? 1 : 0) << window.Height();
}

TEST_F(ImageEditorDlgTest, TooltipsTakeTheSecondLineAndAreCutToTheRecord)
{
    NMTTDISPINFOA narrow = {};
    narrow.hdr.hwndFrom = m_host.GetSafeHwnd();
    narrow.hdr.idFrom = CTKPImageEditorDlg::kCmdPencil;
    narrow.hdr.code = TTN_NEEDTEXTA;
    // The buffer is filled with 'x' and has no terminator, so only the handler's own terminator
    // can end the text.
    std::fill(std::begin(narrow.szText), std::end(narrow.szText), 'x');
    m_dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow));
    // 79 characters plus the terminator fill the 80-character buffer, so a longer text is cut to
    // fit.
    EXPECT_EQ(79u, strlen(narrow.szText));
    // The text handed back starts with the tool name and its description, not with the line before
    // it.
    EXPECT_EQ(0, strncmp(narrow.szText, "Pencil: draws", 13));

    NMTTDISPINFOW wide = {};
    wide.hdr.hwndFrom = m_host.GetSafeHwnd();
    wide.hdr.idFrom = CTKPImageEditorDlg::kCmdLine;
    wide.hdr.code = TTN_NEEDTEXTW;
    m_dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    EXPECT_STREQ(L"Line", wide.szText);
}

TEST(ImageEditorIconTest, AnIconRoundTripsThroughTheEditor)
{
    // Never created as a window; SetIcon and GetIcon work on the picture alone.
    CTKPImageEditorDlg dialog(nullptr, FALSE);
    // A 16 x 16 icon, red on the left half, transparent on the right.
    BYTE andMask[16 * 4] = {};
    DWORD colour[16 * 16] = {};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The value 0x00FF0000 is red in the blue, green, red order of 32-bit bitmap memory.
            colour[y * 16 + x] = x < 8 ? 0x00FF0000 : 0;
            if (x >= 8)
                andMask[y * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    HBITMAP colourBitmap = ::CreateBitmap(16, 16, 1, 32, colour);
    HBITMAP maskBitmap = ::CreateBitmap(16, 16, 1, 1, andMask);
    ICONINFO info = { TRUE, 0, 0, maskBitmap, colourBitmap };
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colourBitmap);
    ::DeleteObject(maskBitmap);
    ASSERT_NE(nullptr, icon);
    dialog.SetIcon(icon);
    ::DestroyIcon(icon);
    EXPECT_EQ(CSize(16, 16), dialog.GetPicture().GetImageSize());
    EXPECT_EQ(RGB(255, 0, 0), dialog.GetPicture().PickAt(CPoint(2, 2)));
    // GetIcon hands back a new icon that the caller must destroy.
    HICON result = dialog.GetIcon();
    ASSERT_NE(nullptr, result);
    ::DestroyIcon(result);
}

// The visual-style service answering a chosen common-controls version while it lives.
class ComCtlVersionTheme : public CTKPUxTheme {
public:
    explicit ComCtlVersionTheme(DWORD version) : m_version(version) {}
    DWORD ComCtlVersion() override { return m_version; }

private:
    const DWORD m_version;
    // Declared after m_version, so the version is set before the theme is installed, and the theme
    // stays installed for as long as this object lives.
    CTKPUxTheme::Scoped m_installed{ *this };
};

TEST(ImageEditorToolImagesTest, TheToolBarsTakeAlphaImagesWhereTheCommonControlsDrawThem)
{
    const struct {
        DWORD version;
        int bits;   // of the bars' image lists
    } cases[] = {
        { MAKELONG(82, 5), 24 },   // the masked pictures (bitmap 9100)
        { MAKELONG(0, 6), 32 },    // the alpha pictures (bitmap 9101)
        { MAKELONG(10, 6), 32 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ComCtlVersionTheme theme(c.version);
        // IsComCtl32Version6 follows the installed theme, so version 5.82 counts as older than 6.
        EXPECT_EQ(c.bits == 32, IsComCtl32Version6() != FALSE);
        testsupport::CFrameworkTestHost host;
        CTKPImageEditorDlg dialog(nullptr, FALSE);
        ASSERT_TRUE(dialog.CreateModeless(&host));
        std::vector<int> counts;
        for (HWND bar = ::FindWindowExW(dialog.GetSafeHwnd(), nullptr, TOOLBARCLASSNAMEW, nullptr); bar != nullptr;
             bar = ::FindWindowExW(dialog.GetSafeHwnd(), bar, TOOLBARCLASSNAMEW, nullptr)) {
            HIMAGELIST list = reinterpret_cast<HIMAGELIST>(::SendMessageW(bar, TB_GETIMAGELIST, 0, 0));
            ASSERT_NE(nullptr, list);
            // The count of each bar is kept and sorted, since the bars are found in window order.
            counts.push_back(ImageList_GetImageCount(list));
            IMAGEINFO info = {};
            ASSERT_TRUE(ImageList_GetImageInfo(list, 0, &info));
            BITMAP described = {};
            ASSERT_NE(0, ::GetObjectW(info.hbmImage, sizeof(described), &described));
            // The first image's bitmap shows the list's depth: 24 bits for masked pictures, 32 for
            // alpha ones.
            EXPECT_EQ(c.bits, described.bmBitsPixel);
        }
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ((std::vector<int>{ 4, 16 }), counts);   // the move bar drops the twelve tools
        dialog.DestroyWindow();
        testsupport::PumpMessages();
    }
}

TEST_F(ImageEditorDlgTest, ThePictureShowsTheCursorOfTheCurrentTool)
{
    const struct {
        UINT command;
        UINT cursor;
    } cases[] = {
        { CTKPImageEditorDlg::kCmdPencil, CTKPImageEditorPicture::kCursorPencil },
        { CTKPImageEditorDlg::kCmdFill, CTKPImageEditorPicture::kCursorFill },
        { CTKPImageEditorDlg::kCmdPicker, CTKPImageEditorPicture::kCursorPicker },
        { CTKPImageEditorDlg::kCmdLine, CTKPImageEditorPicture::kCursorShapes },
        { CTKPImageEditorDlg::kCmdRectangle, CTKPImageEditorPicture::kCursorShapes },
        { CTKPImageEditorDlg::kCmdEllipse, CTKPImageEditorPicture::kCursorShapes },
    };
    HWND picture = m_dialog.GetPicture().GetSafeHwnd();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        HCURSOR expected = GetThreadResourceManager()->LoadCursor(c.cursor);
        ASSERT_NE(nullptr, expected);
        ::SetCursor(nullptr);
        // A mouse move in the client area; the picture answers TRUE once it has set the cursor.
        EXPECT_TRUE(::SendMessageW(picture, WM_SETCURSOR, reinterpret_cast<WPARAM>(picture), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        // The line, rectangle and ellipse tools share the shapes cursor.
        EXPECT_EQ(expected, ::GetCursor());
    }
    // Four different pictures for the four kinds of tool.
    std::set<HCURSOR> distinct;
    for (UINT id : { CTKPImageEditorPicture::kCursorShapes, CTKPImageEditorPicture::kCursorPicker,
                     CTKPImageEditorPicture::kCursorFill, CTKPImageEditorPicture::kCursorPencil })
        distinct.insert(GetThreadResourceManager()->LoadCursor(id));
    // Four distinct handles show that each kind of tool loads a cursor of its own.
    EXPECT_EQ(4u, distinct.size());
}

}  // namespace
