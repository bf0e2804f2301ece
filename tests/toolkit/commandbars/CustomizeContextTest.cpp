/*
 * Tests the customize sheet's right-click popup and the work it does on the control that is
 * picked: the entries and their group starts, the change-image palette and its glyphs, entry
 * states read for a right-clicked button, copying, pasting and editing images, the mouse filter
 * applied while the sheet is open, command routing between the sheet and its frame, and cleanup
 * when the modal loop throws. The fixture's toolbar buttons are the targets, and SetDragControl
 * picks the control that the context commands act on. Most tests drive the open sheet from a
 * ModalScript and check the results after DoModal returns.
 */
#include <gtest/gtest.h>
#include <string>
#include "BarsFrameFixture.h"
#include "CTKPControlPopup.h"
#include "CTKPCustomizeImageClipboard.h"
#include "CTKPCustomizeImagePalette.h"
#include "CTKPCustomizeSheet.h"
#include "CFrameworkTestHost.h"
#include "CTKPImageEditorDlg.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include <stdexcept>
#include <vector>
#include "CCmdUI.h"
#include "BitmapFile.h"
#include "InputMessages.h"

namespace {

using Sheet = CTKPCustomizeSheet;

// The expected widths fit 23 times the whole square root of the glyph count, plus 6: ten glyphs
// give three columns, 3 × 23 + 6 = 75; sixteen give four, 98; none gives 6.
TEST(CustomizePaletteWidthTest, GlyphsFormASquareOf23PixelCells)
{
    const struct {
        int glyphs;
        int width;
    } cases[] = { { 10, 75 }, { 9, 75 }, { 16, 98 }, { 1, 29 }, { 0, 6 } };
    // On failure the glyph count is printed, so the failing case can be seen.
    for (const auto& c : cases)
        EXPECT_EQ(c.width, Sheet::PaletteWidth(c.glyphs)) << c.glyphs;
}

// A 32-bit top-down bitmap of one colour and alpha.
HBITMAP SolidBitmap(int width, int height, DWORD argb)
{
    // A top-down header puts the first row first in memory, so the fill loop covers the picture
    // row by row from the top.
    BITMAPINFO info = {};
    info.bmiHeader = testsupport::TopDown32Header(width, height);
    DWORD* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    // Every one of the width times height 32-bit pixels gets the same value.
    for (int i = 0; i < width * height; ++i)
        bits[i] = argb;
    return bitmap;
}

// Puts a bitmap (and, for alpha pictures, the alpha marker) on the clipboard, nothing else.
void PutBitmap(HWND owner, HBITMAP bitmap, BOOL alphaMarker)
{
    // A failed open stops only this helper; the ASSERT then fails the calling test.
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    ::SetClipboardData(CF_BITMAP, bitmap);
    // A one-byte block under the registered format marks the bitmap as an alpha picture; after
    // SetClipboardData the system owns both handles.
    if (alphaMarker)
        ::SetClipboardData(::RegisterClipboardFormatW(CTKPCustomizeImageClipboard::kAlphaFormatName),
                           ::GlobalAlloc(GMEM_MOVEABLE, 1));
    ::CloseClipboard();
}

class CustomizeContextTest : public BarsFrameFixture {
protected:
    // The popup entry with that command id, or null when the popup has no such entry.
    CTKPControl* Entry(Sheet& sheet, UINT id) const
    {
        return sheet.GetContextPopup()->GetControls()->FindControlById(static_cast<int>(id));
    }
    // Buttons are counted over all of the toolbar's controls, by position.
    CTKPControl* Button(int index) const { return m_frame->toolBar->GetControlAt(index); }
    CTKPImageManager* Images() const { return m_frame->Bars()->GetImageManager(); }
};

// Checks the popup's layout, then fills the change-image palette from the glyphs and applies one
// glyph to a button.
TEST_F(CustomizeContextTest, ThePopupFollowsTheMenuAndTheGlyphsFillTheChangeImagePalette)
{
    Sheet sheet(m_frame->Bars());
    CTKPControls* entries = sheet.GetContextPopup()->GetControls();
    const UINT order[] = { 9123, 9124, 9125, 9126, 9127, 9128, 9129, 9130, 9131, 9132, 9133, 9134 };
    ASSERT_EQ(12, entries->GetCount());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(order[i]);
        CTKPControl* entry = entries->GetControlAt(i);
        EXPECT_EQ(static_cast<int>(order[i]), entry->GetID());
        // Only these three entries start a group; every other entry must not.
        const bool groupStart = order[i] == 9126 || order[i] == 9131 || order[i] == 9134;
        EXPECT_EQ(groupStart, entry->GetBeginGroup() != FALSE);
        EXPECT_NE(0u, entry->GetFlags() & tkpFlagManualUpdate);   // states come from the sheet alone
    }
    // The caption entry and the begin-group entry are the sheet's own control types, found by
    // command id.
    EXPECT_NE(nullptr, dynamic_cast<Sheet::CCustomizeEdit*>(Entry(sheet, Sheet::kCmdCaption)));
    EXPECT_NE(nullptr, dynamic_cast<Sheet::CCustomizeButton*>(Entry(sheet, Sheet::kCmdBeginGroup)));
    auto* change = dynamic_cast<CTKPControlPopup*>(Entry(sheet, Sheet::kCmdChangeImage));
    ASSERT_NE(nullptr, change);
    auto* palette = dynamic_cast<CTKPCustomizeImagePalette*>(change->GetCommandBar());
    ASSERT_NE(nullptr, palette);
    EXPECT_EQ(CTKPCustomizeImagePalette::kBarId, palette->GetBarID());

    // The 160-pixel glyph bitmap gives ten glyphs; the palette shows them in rows of three.
    EXPECT_EQ(10, sheet.GetGlyphCount());
    sheet.FillImagePalette(palette);
    EXPECT_EQ(10, palette->GetControlCount());
    EXPECT_EQ(75, palette->GetMRUWidth());
    // The seventh palette button (index 6) shows icon 7, so the glyph icon ids run from 1 to 10
    // and 7 is a valid id for ApplyGlyph.
    EXPECT_EQ(7, palette->GetControlAt(6)->GetIconId());

    // Picking a glyph gives the selected button a copy of it as its own icon.
    m_frame->Bars()->SetDragControl(Button(1));
    // The picked control is the one set by SetDragControl just above; without it there would be no
    // button to change.
    EXPECT_TRUE(sheet.ApplyGlyph(7));
    const int custom = Button(1)->GetCustomIconId();
    EXPECT_GT(custom, 0);
    ASSERT_NE(nullptr, Images()->GetIconSet(static_cast<UINT>(custom)));
    EXPECT_EQ(Images()->GetIconSet(static_cast<UINT>(custom))->GetIcon(16), Button(1)->GetImage(16));
    EXPECT_FALSE(sheet.ApplyGlyph(11));   // no such glyph
}

// A right click on a button opens the popup; the states read from its entries must match that
// button, and clicking an entry must change that button only.
TEST_F(CustomizeContextTest, ARightClickOpensThePopupWithTheControlsStatesAndItsEntriesChangeTheControl)
{
    CTKPCommandBars* bars = m_frame->Bars();
    Sheet sheet(bars);
    CTKPControl* second = Button(1);
    // Begin group is cleared and a text-only style is set, so the entry states read for the second
    // button differ from those for the first.
    second->SetBeginGroup(FALSE);
    second->SetCustomStyle(tkpButtonCaption);
    CTKPPopupBar* popup = sheet.GetContextPopup();
    // Entry rectangles are used as points inside the popup's own window, which is where the clicks
    // are posted.
    auto entryCenter = [&](UINT id) { return Entry(sheet, id)->GetRect().CenterPoint(); };
    auto click = [&](CPoint point) {
        testsupport::PostClick(popup->GetSafeHwnd(), point);
    };
    // The right click is posted to the toolbar at the button's centre; the sheet's loop delivers
    // it later.
    auto rightClick = [&](CTKPControl* control) {
        const CPoint at = control->GetRect().CenterPoint();
        testsupport::PostMouse(m_frame->toolBar->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    };
    auto popupShown = [&] { return popup->GetSafeHwnd() != nullptr && ::IsWindowVisible(popup->GetSafeHwnd()); };

    // One snapshot of entry states for each right-clicked button, taken while the popup is open.
    struct Seen {
        BOOL reset, resetImage, copyImage, beginGroup, textOnlyChecked, defaultChecked;
        CString caption;
    } onSecond = {}, onFirst = {};
    BOOL closeEnabled = FALSE;
    // The caption is read from the editor entry, so it shows what the popup loaded for that
    // button.
    auto read = [&](Seen& seen) {
        seen.reset = Entry(sheet, Sheet::kCmdReset)->GetEnabled();
        seen.resetImage = Entry(sheet, Sheet::kCmdResetImage)->GetEnabled();
        seen.copyImage = Entry(sheet, Sheet::kCmdCopyImage)->GetEnabled();
        seen.beginGroup = Entry(sheet, Sheet::kCmdBeginGroup)->GetEnabled();
        seen.textOnlyChecked = Entry(sheet, Sheet::kCmdTextOnly)->GetChecked();
        seen.defaultChecked = Entry(sheet, Sheet::kCmdDefaultStyle)->GetChecked();
        seen.caption = static_cast<Sheet::CCustomizeEdit*>(Entry(sheet, Sheet::kCmdCaption))->GetEditText();
    };

    testsupport::ModalScript script;
    // Tracked popups are closed first, so the cancel can end the sheet's loop even when a popup is
    // still open.
    script.OnAbort([&] {
        GetThreadMouseManager()->CloseTrackedBars();
        ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    script.Then("sheet", [&] { return sheet.GetSafeHwnd() != nullptr && ::IsWindowVisible(sheet.GetSafeHwnd()); })
        .Then("right click on the second button", [&] { rightClick(second); return true; })
        .Then("states of the second button", [&] {
            // Returns false until the popup has come up for the second button.
            if (!popupShown())
                return false;
            read(onSecond);
            click(entryCenter(Sheet::kCmdBeginGroup));
            return true;
        })
        .Then("begin group ran", [&] { return !popupShown() && second->GetBeginGroup(); })
        .Then("right click on the first button", [&] { rightClick(Button(0)); return true; })
        .Then("states of the first button", [&] {
            if (!popupShown())
                return false;
            read(onFirst);
            // A new name typed into the caption editor and confirmed with Enter.
            auto* editor = static_cast<Sheet::CCustomizeEdit*>(Entry(sheet, Sheet::kCmdCaption));
            editor->SetEditText(L"Renamed");
            // OnExecute stands in for pressing Enter in the caption editor, which applies the
            // typed name to the picked button.
            editor->OnExecute();
            click(entryCenter(Sheet::kCmdImageAndText));
            return true;
        })
        .Then("image and text ran", [&] { return !popupShown() && Button(0)->GetCustomStyle() == tkpButtonIconAndCaption; })
        .Then("close", [&] {
            // Read before the click, while the sheet is still running its command updates.
            closeEnabled = ::IsWindowEnabled(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL));
            ::SendMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    testsupport::PumpMessages();

    EXPECT_EQ("", script.TimedOut());
    EXPECT_TRUE(onSecond.reset);                 // a custom style
    EXPECT_FALSE(onSecond.resetImage);           // no custom icon
    EXPECT_TRUE(onSecond.copyImage);             // a button with an icon
    EXPECT_TRUE(onSecond.beginGroup);
    EXPECT_TRUE(onSecond.textOnlyChecked);
    EXPECT_FALSE(onSecond.defaultChecked);
    EXPECT_EQ(second->GetCaption(), onSecond.caption);
    EXPECT_FALSE(onFirst.reset);
    EXPECT_FALSE(onFirst.beginGroup);            // the first control of its bar
    EXPECT_TRUE(onFirst.defaultChecked);
    EXPECT_TRUE(second->GetBeginGroup());
    EXPECT_EQ(CString(L"Renamed"), Button(0)->GetCustomCaption());
    EXPECT_EQ(tkpButtonIconAndCaption, Button(0)->GetCustomStyle());
    EXPECT_TRUE(closeEnabled);   // the popup's command updates find the sheet's own buttons handled
}

// One image goes from button 0 to button 2 through the clipboard, then plain bitmaps and alpha
// pictures are pasted to check which sizes are taken.
TEST_F(CustomizeContextTest, ACopiedImagePastesOntoAnotherButtonAndPlainBitmapsMustHoldExactlyOneImage)
{
    CTKPCommandBars* bars = m_frame->Bars();
    Sheet sheet(bars);
    CTKPControl* from = Button(0);
    CTKPControl* to = Button(2);
    ASSERT_NE(nullptr, from->GetImage(16));

    // Copy acts on the picked control, so the source is set before the copy and the target before
    // the paste.
    bars->SetDragControl(from);
    ASSERT_TRUE(sheet.ExecuteContextCommand(Sheet::kCmdCopyImage));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CTKPImageManager::GetClipboardFormat()));
    bars->SetDragControl(to);
    // A paste gives the target a custom icon of its own (id above 0), not the source's icon
    // object.
    ASSERT_TRUE(sheet.ExecuteContextCommand(Sheet::kCmdPasteImage));
    const int pasted = to->GetCustomIconId();
    ASSERT_GT(pasted, 0);
    EXPECT_NE(from->GetImage(16), to->GetImage(16));
    EXPECT_NE(nullptr, to->GetImage(16));
    // Reset image drops the custom icon, returning the custom icon id to 0.
    EXPECT_TRUE(sheet.ExecuteContextCommand(Sheet::kCmdResetImage));
    EXPECT_EQ(0, to->GetCustomIconId());

    // A plain bitmap taller than the icon is cut to size, but one wider than the icon (40 against
    // 16) is refused; an alpha picture larger in both directions is cut to 16×16.
    const struct {
        const char* name;
        int width, height;
        BOOL alpha;
        BOOL taken;
    } cases[] = {
        { "one image", 16, 16, FALSE, TRUE },
        { "taller than the icon: clipped", 16, 40, FALSE, TRUE },
        { "two images wide", 40, 16, FALSE, FALSE },
        { "alpha, larger than the icon: clipped", 300, 200, TRUE, TRUE },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard holds only this bitmap each time, so the paste cannot fall back to the
        // manager's format from the earlier copy.
        PutBitmap(m_hwnd, SolidBitmap(c.width, c.height, 0xFF2040A0), c.alpha);
        const int before = to->GetCustomIconId();
        // A refused paste leaves the custom icon id as it was.
        EXPECT_EQ(c.taken, sheet.ExecuteContextCommand(Sheet::kCmdPasteImage));
        if (!c.taken) {
            EXPECT_EQ(before, to->GetCustomIconId());
            continue;
        }
        // Each accepted paste makes a new custom icon, so the id changes even when the button
        // already had one.
        ASSERT_NE(before, to->GetCustomIconId());
        CTKPImageManagerIcon* icon = to->GetImage(16);
        ASSERT_NE(nullptr, icon);
        const CSize extent = icon->GetNormalImage().GetExtent();
        EXPECT_EQ(16, extent.cx);
        EXPECT_EQ(16, extent.cy);
        // The result is an alpha picture exactly when the alpha marker was on the clipboard.
        EXPECT_EQ(c.alpha, icon->HasAlphaBitmap());
    }
    ::OpenClipboard(m_hwnd);
    ::EmptyClipboard();
    ::CloseClipboard();
}

// Two edits through the button editor: the first makes a custom icon, the second paints into that
// same icon.
TEST_F(CustomizeContextTest, TheImageEditorChangesTheButtonsOwnIcon)
{
    CTKPCommandBars* bars = m_frame->Bars();
    Sheet sheet(bars);
    CTKPControl* button = Button(1);
    bars->SetDragControl(button);
    const COLORREF kInk = RGB(0, 128, 0);
    auto paintOnce = [&](CPoint pixel) {
        // The editor is found by dialog class and title, and its MFC object through the permanent
        // handle map.
        HWND found = ::FindWindowW(L"#32770", L"Button Editor");
        auto* editor = found != nullptr ? dynamic_cast<CTKPImageEditorDlg*>(CWnd::FromHandlePermanent(found)) : nullptr;
        if (editor == nullptr || !::IsWindowVisible(found))
            return false;
        // One pencil stroke on a single pixel, then OK, which keeps the change.
        editor->GetPicture().StartStroke(CTKPImageEditorPicture::kToolPencil, pixel, kInk);
        editor->GetPicture().EndStroke();
        ::PostMessageW(found, WM_COMMAND, IDOK, 0);
        return true;
    };
    // Opens the editor from the context command and paints one dot there.
    auto editAt = [&](const std::string& name, CPoint point) {
        // A script for each edit; the edit-image command blocks until the editor closes, so the
        // painting has to come from the script.
        testsupport::ModalScript script;
        script.OnAbort([] {
            if (HWND found = ::FindWindowW(L"#32770", L"Button Editor"))
                ::PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
        });
        script.Then(name, [&paintOnce, point] { return paintOnce(point); });
        script.Start();
        // The command returns true when the edit was applied, which here follows the OK sent by
        // paintOnce.
        EXPECT_TRUE(sheet.ExecuteContextCommand(Sheet::kCmdEditImage));
        script.Stop();
        EXPECT_EQ("", script.TimedOut()) << name;
    };
    editAt("first edit", CPoint(3, 3));
    const int custom = button->GetCustomIconId();
    ASSERT_GT(custom, 0);

    // A second edit replaces the image of that same custom icon.
    editAt("second edit", CPoint(5, 5));
    // The second edit keeps the same custom icon id instead of making a new icon.
    EXPECT_EQ(custom, button->GetCustomIconId());

    // Both strokes are in the icon the button now draws.
    CTKPImageManagerIcon* icon = button->GetImage(16);
    ASSERT_NE(nullptr, icon);
    // A second editor object with no parent is used only to read the drawn icon's pixels.
    CTKPImageEditorDlg reader(nullptr, TRUE);
    HICON drawn = icon->GetNormalImage().GetIcon();
    ASSERT_NE(nullptr, drawn);
    reader.SetIcon(drawn);
    EXPECT_EQ(kInk, reader.GetPicture().PickAt(CPoint(3, 3)));
    EXPECT_EQ(kInk, reader.GetPicture().PickAt(CPoint(5, 5)));
    // A pixel neither stroke touched does not have the ink colour, so the two dots did not come
    // from a fill.
    EXPECT_NE(kInk, reader.GetPicture().PickAt(CPoint(8, 8)));
}

// Checks which mouse messages the sheet lets through while it is open, and how a swallowed click
// treats an open context popup.
TEST_F(CustomizeContextTest, ClicksBeneathTheSheetAreSwallowedAndCloseTheOpenContextPopupFirst)
{
    Sheet sheet(m_frame->Bars());
    CTKPPopupBar* popup = sheet.GetContextPopup();
    auto popupShown = [&] { return popup->GetSafeHwnd() != nullptr && ::IsWindowVisible(popup->GetSafeHwnd()); };
    // FilterMouseMessage takes screen points, so each client point is turned into a screen point
    // for its window.
    auto screen = [](HWND window, CPoint client) {
        ::ClientToScreen(window, &client);
        return POINT{ client.x, client.y };
    };
    testsupport::CFrameworkTestHost outside;
    struct Seen {
        const char* what;
        BOOL passes;
        BOOL expected;
    };
    std::vector<Seen> seen;
    // The frame-click result starts as TRUE, so it can only pass if the close step reads the popup
    // as shut.
    BOOL popupClickPasses = FALSE, popupOpenAfterItsOwnClick = FALSE, popupOpenAfterFrameClick = TRUE;
    const CPoint frameClient(400, 400);   // below the bars, on the frame itself
    testsupport::ModalScript script;
    script.OnAbort([&] {
        GetThreadMouseManager()->CloseTrackedBars();
        ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    script.Then("sheet", [&] { return sheet.GetSafeHwnd() != nullptr && ::IsWindowVisible(sheet.GetSafeHwnd()); })
        .Then("rules", [&] {
            HWND bar = m_frame->toolBar->GetSafeHwnd();
            const CPoint onButton = Button(0)->GetRect().CenterPoint();
            // On the frame itself a button press is swallowed, but a move passes; presses on the
            // toolbar, the sheet and a window outside the frame pass.
            seen.push_back({ "frame", sheet.FilterMouseMessage(WM_LBUTTONDOWN, m_hwnd, screen(m_hwnd, frameClient)), FALSE });
            seen.push_back({ "frame, move", sheet.FilterMouseMessage(WM_MOUSEMOVE, m_hwnd, screen(m_hwnd, frameClient)), TRUE });
            seen.push_back({ "toolbar", sheet.FilterMouseMessage(WM_LBUTTONDOWN, bar, screen(bar, onButton)), TRUE });
            seen.push_back({ "sheet", sheet.FilterMouseMessage(WM_LBUTTONDOWN, sheet.GetSafeHwnd(), screen(sheet.GetSafeHwnd(), CPoint(5, 5))), TRUE });
            seen.push_back({ "outside", sheet.FilterMouseMessage(WM_LBUTTONDOWN, outside.GetSafeHwnd(), screen(outside.GetSafeHwnd(), CPoint(5, 5))), TRUE });
            // The right click that opens the popup for the next step.
            testsupport::PostMouse(bar, WM_RBUTTONDOWN, MK_RBUTTON, onButton);
            return true;
        })
        .Then("popup", [&] {
            if (!popupShown())
                return false;
            HWND popupWindow = popup->GetSafeHwnd();
            // A press on the popup itself passes and leaves the popup open.
            popupClickPasses = sheet.FilterMouseMessage(WM_LBUTTONDOWN, popupWindow, screen(popupWindow, CPoint(3, 3)));
            popupOpenAfterItsOwnClick = popupShown();
            // The press on the frame with the popup open is still swallowed; whether it closed the
            // popup is checked in the next step.
            seen.push_back({ "frame, popup open", sheet.FilterMouseMessage(WM_LBUTTONDOWN, m_hwnd, screen(m_hwnd, frameClient)), FALSE });
            return true;
        })
        .Then("close", [&] {
            // Messages are pumped first so the popup's closing has taken effect before it is read.
            testsupport::PumpMessages();
            popupOpenAfterFrameClick = popupShown();
            GetThreadMouseManager()->CloseTrackedBars();
            ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    testsupport::PumpMessages();
    EXPECT_EQ("", script.TimedOut());
    ASSERT_EQ(6u, seen.size());
    for (const Seen& s : seen)
        EXPECT_EQ(s.expected != FALSE, s.passes != FALSE) << s.what;
    EXPECT_TRUE(popupClickPasses);
    EXPECT_TRUE(popupOpenAfterItsOwnClick);
    EXPECT_FALSE(popupOpenAfterFrameClick);   // swallowed, yet it closed the popup
}

// The test frame that also records the commands it is asked to run through command routing.
class RoutingFrame : public BarsTestFrame {
public:
    std::vector<UINT> routed;

protected:
    // A null handler-info marks a real run of the command, not a check for a handler, so only runs
    // are recorded, and only for ids from 9000 up.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == CN_COMMAND && info == nullptr && id >= kFirstRecorded)
            routed.push_back(id);
        return BarsTestFrame::OnCmdMsg(id, code, extra, info);
    }

private:
    static const UINT kFirstRecorded = 9000;   // the sheet's own commands and the program's
};

// A command element that remembers what its update handler said.
class RecordingCmdUI : public CCmdUI {
public:
    // Setting m_bEnableChanged records that a handler answered, as CCmdUI::Enable does, so the
    // answer is kept rather than set aside.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        enabled = on;
    }
    void SetCheck(int check) override { checked = check; }
    BOOL enabled = TRUE;
    int checked = 0;
};

// A frame of its own is built here because the recording frame has to be the sheet's site.
TEST(CustomizeSheetRoutingTest, CommandsOfTheSiteSentToTheSheetReachTheSiteAndItsOwnStayWithIt)
{
    const UINT kSiteCommand = 32901;
    // The frame is left to its window; the test destroys only the window at the end.
    auto* frame = new RoutingFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    ASSERT_TRUE(frame->CreateWithBars(look));
    HWND frameWindow = frame->GetSafeHwnd();
    testsupport::PumpMessages();
    // greyedEnabled starts TRUE, so only a handler reached through the sheet can make it FALSE.
    BOOL greyedEnabled = TRUE, checkedState = 0;
    {
        Sheet sheet(frame->Bars());
        testsupport::ModalScript script;
        script.OnAbort([&] { ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
        script.Then("sheet", [&] { return sheet.GetSafeHwnd() != nullptr && ::IsWindowVisible(sheet.GetSafeHwnd()); })
            .Then("commands", [&] {
                ::SendMessageW(sheet.GetSafeHwnd(), WM_COMMAND, kSiteCommand, 0);
                // Begin group without a selected control: the sheet's own, it changes nothing.
                ::SendMessageW(sheet.GetSafeHwnd(), WM_COMMAND, Sheet::kCmdBeginGroup, 0);
                // Each update is asked of the sheet, not of the frame, to show that the sheet
                // passes the site's update requests on.
                RecordingCmdUI greyed;
                greyed.m_nID = BarsTestFrame::kGreyedCommand;
                greyed.DoUpdate(&sheet, FALSE);
                greyedEnabled = greyed.enabled;
                RecordingCmdUI checked;
                checked.m_nID = BarsTestFrame::kCheckedCommand;
                checked.DoUpdate(&sheet, FALSE);
                checkedState = checked.checked;
                ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
                return true;
            });
        script.Start();
        sheet.DoModal();
        script.Stop();
        EXPECT_EQ("", script.TimedOut());
    }
    testsupport::PumpMessages();
    // Only the site's command reached the frame; begin group was handled by the sheet alone and
    // never routed there.
    EXPECT_EQ((std::vector<UINT>{ kSiteCommand }), frame->routed);
    EXPECT_FALSE(greyedEnabled);   // the site's update handlers answer through the sheet
    EXPECT_EQ(1, checkedState);
    ::DestroyWindow(frameWindow);
    testsupport::PumpMessages();
}

// A sheet whose loop fails after it has started.
class FailingSheet : public Sheet {
public:
    using Sheet::Sheet;
    // Once fail is set, the next check of the loop throws instead of answering.
    BOOL ContinueModal() override
    {
        if (fail)
            throw std::runtime_error("loop failed");
        return Sheet::ContinueModal();
    }
    bool fail = false;
};

// The thrown loop must still close the sheet, take off all of its hooks, leave customize mode and
// let a new sheet open.
TEST_F(CustomizeContextTest, AnExceptionInTheLoopStillClosesTheSheetAndRemovesItsHooks)
{
    CTKPCommandBars* bars = m_frame->Bars();
    HWND sheetWindow = nullptr;
    int hooksWhileOpen = 0;
    {
        // The sheet lives in this block, so its destructor has run before the checks below.
        FailingSheet sheet(bars);
        testsupport::ModalScript script;
        script.Then("fail", [&] {
            if (sheet.GetSafeHwnd() == nullptr)
                return false;
            hooksWhileOpen = Sheet::GetInstalledHookCount();
            sheetWindow = sheet.GetSafeHwnd();
            // The posted WM_NULL wakes the loop so it checks ContinueModal again and throws.
            sheet.fail = true;
            ::PostMessageW(sheetWindow, WM_NULL, 0, 0);
            return true;
        });
        script.Start();
        EXPECT_THROW(sheet.DoModal(), std::runtime_error);
        script.Stop();
    }
    // Three hooks are in place while the sheet is open, and none remain once it has thrown.
    EXPECT_EQ(3, hooksWhileOpen);
    EXPECT_EQ(0, Sheet::GetInstalledHookCount());
    EXPECT_FALSE(Sheet::IsOpen());
    EXPECT_FALSE(bars->IsCustomizeMode());
    EXPECT_EQ(nullptr, bars->GetCustomizeSheet());
    EXPECT_FALSE(::IsWindow(sheetWindow));
    // Nothing of the failed sheet is left behind: the next one opens.
    Sheet next(bars);
    // The next sheet has to open and close normally, which shows nothing of the failed sheet was
    // left in place.
    testsupport::ModalScript closer;
    closer.OnAbort([&] { ::PostMessageW(next.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    bool reopened = false;
    closer.Then("close", [&] {
        if (next.GetSafeHwnd() == nullptr)
            return false;
        reopened = true;
        ::PostMessageW(next.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    closer.Start();
    next.DoModal();
    closer.Stop();
    EXPECT_EQ("", closer.TimedOut());
    EXPECT_TRUE(reopened);
}

} // namespace
