// The warning, defragment-advice and wipe-method dialogs, run modally and driven by scripts.
#include "CDefragDlg.h"
#include "CScourSecurity.h"
#include "CScourSettings.h"
#include "CTKPColorManager.h"
#include "CVdsWarningDlg.h"
#include "DialogsTestSupport.h"
#include "ModalDriver.h"
#include "WindowProbe.h"
#include "QuonrsIds.h"
#include "InputMessages.h"
#include "DibCanvas.h"
#include "ScreenCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace dialogtests;

namespace {

// Each test builds its dialog itself and drives it through RunModal. SetUp stops the test before
// its body when the resource module is missing, since the expected strings and bitmaps are read
// from it. TearDown calls ForgetScripts after every test, so a script that one test queued is
// dropped before the next test runs.
class ModalDialogTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    void TearDown() override { ForgetScripts(); }
    ResourceLibraryScope m_resources;
};

// What a dialog answers to WM_CTLCOLORSTATIC for one of its controls, and the DC's mode.
struct ColourAnswer
{
    // The value the dialog returned for the message, read as a brush handle.
    HBRUSH brush;
    // The DC's background mode after the handler ran. AskControlColour sets it to OPAQUE first, so
    // TRANSPARENT here means the handler changed it.
    int bkMode;
    // The DC's text colour after the handler ran. It is preset to the unusual RGB(1, 2, 3), so any
    // other value was set by the handler.
    COLORREF textColour;
};
// The colour message goes straight to the dialog, with a fresh window DC as wParam and the
// control's handle as lParam. Mode and colour are read back before the DC is released. For
// example, a handler that only calls SetBkMode(TRANSPARENT) and returns the null brush gives {null
// brush, TRANSPARENT, RGB(1, 2, 3)}.
ColourAnswer AskControlColour(HWND dialog, int id, UINT message = WM_CTLCOLORSTATIC)
{
    HDC dc = GetDC(dialog);
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(1, 2, 3));
    const HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageW(dialog, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))));
    ColourAnswer answer{brush, GetBkMode(dc), GetTextColor(dc)};
    ReleaseDC(dialog, dc);
    return answer;
}

// A stock object, so it needs no freeing and can be held for the whole run. A dialog that answers
// with it leaves the control's background unpainted.
const HBRUSH kNullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));

} // namespace

// Three rows: ticked then OK, cleared then OK, and ticked then Cancel. Each row expects the
// clicked button as the modal result. m_nDoNotShowAgain is compared only when the dialog ended
// with IDOK, so row one expects 1 and row two expects 0.
TEST_F(ModalDialogTest, VdsWarningShowsItsTextsAndKeepsTheCheckBox)
{
    struct Row
    {
        bool tick;
        int button;
        INT_PTR result;
        int flag;
    };
    const Row rows[] = {{true, IDOK, IDOK, 1}, {false, IDOK, IDOK, 0}, {true, IDCANCEL, IDCANCEL, 0}};
    for (const Row& row : rows) {
        // A fresh dialog for every row, so a flag set in one row cannot carry into the next.
        CVdsWarningDlg dialog;
        // The script runs while the dialog is modal. Its final Click is what closes the dialog and
        // gives RunModal its return value.
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            EXPECT_EQ(Text(IDS_RESCUE_NO_DISK_SERVICE), GetText(hWnd, IDC_DISK_SERVICE_FIRST_TEXT));
            EXPECT_EQ(Text(IDS_RESCUE_DISK_SERVICE_SILENT), GetText(hWnd, IDC_DISK_SERVICE_SECOND_TEXT));
            // The warning line is transparent whatever asks; the other texts are the frame work's.
            EXPECT_EQ(kNullBrush, AskControlColour(hWnd, IDC_NOTE).brush);
            EXPECT_EQ(TRANSPARENT, AskControlColour(hWnd, IDC_NOTE).bkMode);
            // Asked with WM_CTLCOLORBTN as well, to show that the note answers with the null brush
            // whichever colour message asks.
            EXPECT_EQ(kNullBrush, AskControlColour(hWnd, IDC_NOTE, WM_CTLCOLORBTN).brush);
            // Another static text in the same dialog gets a different brush, so the transparency
            // belongs to the note alone.
            EXPECT_NE(kNullBrush, AskControlColour(hWnd, IDC_DISK_SERVICE_FIRST_TEXT).brush);
            CheckDlgButton(hWnd, IDC_DONT_ASK_AGAIN, row.tick ? BST_CHECKED : BST_UNCHECKED);
            Click(hWnd, row.button);
        });
        EXPECT_EQ(row.result, result);
        if (row.result == IDOK) {
            EXPECT_EQ(row.flag, dialog.m_nDoNotShowAgain);
        }
    }
}

// Each row closes the dialog a different way. The close box is sent as WM_SYSCOMMAND/SC_CLOSE and
// must give IDCANCEL, the same as the Cancel button. The row name is streamed into the failure
// message so a failure says which way of closing broke.
TEST_F(ModalDialogTest, DefragAdviceAnswersOkOnlyForTheOkButton)
{
    struct Row
    {
        const char* name;
        std::function<void(HWND)> close;
        INT_PTR expected;
    };
    const Row rows[] = {
        {"OK", [](HWND hWnd) { Click(hWnd, IDOK); }, IDOK},
        {"Cancel", [](HWND hWnd) { Click(hWnd, IDCANCEL); }, IDCANCEL},
        {"close box", [](HWND hWnd) { SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    for (const Row& row : rows) {
        CDefragDlg dialog;
        EXPECT_EQ(row.expected, RunModal(dialog, [&](HWND hWnd) {
                      EXPECT_EQ(Text(IDS_DEFRAGMENT_ADVICE), GetText(hWnd, IDC_NOTE));
                      row.close(hWnd);
                  }))
            << row.name;
    }
}

TEST_F(ModalDialogTest, DefragAdviceDrawsItsBitmapUnscaledWithBlackTitle)
{
    // The bitmap's size bounds the points sampled below, so no sampled point lies outside both the
    // bitmap and the window.
    const SIZE bitmap = BitmapSize(m_resources.Module(), IDB_DEFRAGMENT_BACK);
    CDefragDlg dialog;
    RunModal(dialog, [&](HWND hWnd) {
        testsupport::WindowProbe probe(hWnd);
        ASSERT_GT(probe.Width(), 0);
        // The last column inside both the window and the bitmap. For example, a window 400 wide
        // over a bitmap 350 wide gives x = 349; a window 300 wide gives x = 299.
        const int x = (probe.Width() < bitmap.cx ? probe.Width() : bitmap.cx) - 1;
        const int y = (probe.Height() < bitmap.cy ? probe.Height() : bitmap.cy) - 1;
        // The same coordinates in the resource bitmap and on screen must hold the same pixel,
        // which only holds when the bitmap is drawn from the origin without scaling. The second
        // check samples an inner point.
        EXPECT_EQ(BitmapPixel(m_resources.Module(), 305, x, y), probe.Pixel(x, y));
        EXPECT_EQ(BitmapPixel(m_resources.Module(), 305, x / 3, y / 2), probe.Pixel(x / 3, y / 2));
        // Only when the window is taller than the bitmap: a point two pixels below the bitmap's
        // edge must show the colour manager's colour at index 15.
        if (probe.Height() > bitmap.cy) {
            EXPECT_EQ(ColorManagerInstance().ColorByIndex(15), probe.Pixel(5, bitmap.cy + 2));
        }
        if (probe.Width() > bitmap.cx) {
            EXPECT_EQ(ColorManagerInstance().ColorByIndex(15), probe.Pixel(bitmap.cx + 2, 5));
        }
        // The title is asked like the other controls; it must come back with black text and the
        // null brush.
        const ColourAnswer title = AskControlColour(hWnd, IDC_TITLE);
        EXPECT_EQ(RGB(0, 0, 0), title.textColour);
        EXPECT_EQ(kNullBrush, title.brush);
        Click(hWnd, IDCANCEL);
    });
}

// Its texts and buttons show from the start, with no key pressed: where each control lies, the
// screen shows more than the background picture that the dialog draws under them.
TEST_F(ModalDialogTest, DefragAdviceShowsItsTextsAndButtonsFromTheStart)
{
    CDefragDlg dialog;
    RunModal(dialog, [&](HWND hWnd) {
        RECT client = {};
        GetClientRect(hWnd, &client);
        POINT origin = {0, 0};
        ClientToScreen(hWnd, &origin);
        // The client area in screen coordinates: the client origin mapped to the screen, plus the
        // client size.
        const RECT screen = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
        testsupport::DibCanvas shown(client.right, client.bottom);
        // What is actually on screen, the child controls included.
        testsupport::GrabSettledScreen(shown, screen);
        // The background alone, as the dialog erases it.
        testsupport::DibCanvas background(client.right, client.bottom);
        // Only PRF_ERASEBKGND is passed, without PRF_CHILDREN, so the canvas receives the erased
        // background and none of the child controls.
        SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(background.Hdc()), PRF_ERASEBKGND);
        struct Row {
            const char* name;
            int id;
        };
        const Row rows[] = {{"title", IDC_TITLE}, {"advice", IDC_NOTE}, {"OK", IDOK}, {"Cancel", IDCANCEL}};
        for (const Row& row : rows) {
            RECT rect = {};
            GetWindowRect(GetDlgItem(hWnd, row.id), &rect);
            // Converts the control's screen rectangle to dialog client coordinates, which are the
            // coordinates both canvases use.
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rect), 2);
            int drawn = 0;
            // A single pixel that differs from the background counts as drawn.
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x)
                    drawn += shown.Pixel(x, y) != background.Pixel(x, y) ? 1 : 0;
            EXPECT_GT(drawn, 0) << row.name << " shows nothing over the background";
        }
        Click(hWnd, IDCANCEL);
    });
}

// The mapping between rows and method codes is not the identity: row 0 is method 2, row 2 is
// method 0, and row 5 is method 6. Method 5 has no row. Each pair is checked in both directions,
// together with the row's two string ids.
TEST(ScourMethods, RowsAndMethodCodesMapBothWays)
{
    struct Row
    {
        int row;
        int method;
        UINT text;
        UINT description;
    };
    static const Row kRows[] = {{0, 2, IDS_WIPE_SCHNEIER, IDS_WIPE_SCHNEIER_DESCRIPTION},
                                {1, 1, IDS_WIPE_RANDOM, IDS_WIPE_RANDOM_DESCRIPTION},
                                {2, 0, IDS_WIPE_FAST, IDS_WIPE_FAST_DESCRIPTION},
                                {3, 3, IDS_WIPE_DOD_ECE, IDS_WIPE_DOD_ECE_DESCRIPTION},
                                {4, 4, IDS_WIPE_DOD, IDS_WIPE_DOD_DESCRIPTION},
                                {5, 6, IDS_WIPE_GUTMANN, IDS_WIPE_GUTMANN_DESCRIPTION}};
    for (const Row& row : kRows) {
        EXPECT_EQ(row.method, CScourSecurity::RowToMethod(row.row));
        EXPECT_EQ(row.row, CScourSecurity::MethodToRow(row.method));
        EXPECT_EQ(row.text, CScourSecurity::RowText(row.row));
        EXPECT_EQ(row.description, CScourSecurity::RowDescription(row.row));
    }
    // Unknown method codes preselect method 4; unknown rows show row 0's texts.
    EXPECT_EQ(4, CScourSecurity::MethodToRow(5));
    // A negative code falls back to row 4 just like the unlisted 5.
    EXPECT_EQ(4, CScourSecurity::MethodToRow(-1));
    // Row 9, past the last row, shows row 0's text; a negative row shows row 0's description.
    EXPECT_EQ(static_cast<UINT>(IDS_WIPE_SCHNEIER), CScourSecurity::RowText(9));
    EXPECT_EQ(static_cast<UINT>(IDS_WIPE_SCHNEIER_DESCRIPTION), CScourSecurity::RowDescription(-1));
}

namespace {

// The settings of askScourMethod, kept in a map while it lives; writes are counted.
class FakeScourSettings : public CScourSettings
{
public:
    // Returns nDefault for any entry not in the map, so an empty map acts like settings that have
    // never been saved.
    int GetInt(LPCWSTR entry, int nDefault) override
    {
        auto it = values.find(entry);
        return it == values.end() ? nDefault : it->second;
    }
    // Every write is counted, so a test can assert that nothing was saved (writes == 0) whatever
    // values it preset.
    void WriteInt(LPCWSTR entry, int value) override
    {
        values[entry] = value;
        ++writes;
    }

    std::map<std::wstring, int> values;
    int writes = 0;

private:
    // Declared last, so it is constructed after values and writes exist and destroyed before them;
    // the fake is installed exactly while it can answer.
    Scoped m_installed{*this};
};

// Adds the settings fake to the modal fixture. Each test gets a fresh, empty map.
class AskScourTest : public ModalDialogTest
{
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
    }
    FakeScourSettings m_settings;
};

// CB_GETCURSEL gives the index of the selected combo row, or CB_ERR (-1) when none is selected.
int SelectedRow(HWND hWnd)
{
    return static_cast<int>(SendDlgItemMessageW(hWnd, IDC_WIPE_METHOD, CB_GETCURSEL, 0, 0));
}

} // namespace

// With ShowScourSecurity set, askScourMethod returns the stored code 7 without opening the dialog,
// even though no row maps to 7. The queued script only records whether a dialog appeared.
TEST_F(AskScourTest, RememberedMethodIsUsedWithoutAsking)
{
    m_settings.values[L"ShowScourSecurity"] = 1;
    m_settings.values[L"ScourSecurity"] = 7;
    bool shown = false;
    OnNextDialog([&](HWND hWnd) {
        shown = true;
        Click(hWnd, IDCANCEL);
    });
    EXPECT_EQ(7, askScourMethod());
    EXPECT_FALSE(shown);
    EXPECT_EQ(0, m_settings.writes);
}

// Cancel returns the stored code 5 itself, not method 4 of the preselected row, and saves nothing.
// The list holds all six rows.
TEST_F(AskScourTest, CancelAnswersFiveAndWritesNothing)
{
    m_settings.values[L"ScourSecurity"] = 5;   // unknown: row 4 is preselected
    bool shown = false;
    OnNextDialog([&](HWND hWnd) {
        shown = true;
        EXPECT_EQ(4, SelectedRow(hWnd));
        EXPECT_EQ(Text(IDS_WIPE_DOD_DESCRIPTION), GetText(hWnd, IDC_WIPE_METHOD_DESCRIPTION));
        EXPECT_EQ(6, static_cast<int>(SendDlgItemMessageW(hWnd, IDC_WIPE_METHOD, CB_GETCOUNT, 0, 0)));
        Click(hWnd, IDCANCEL);
    });
    EXPECT_EQ(5, askScourMethod());
    EXPECT_TRUE(shown);
    EXPECT_EQ(0, m_settings.writes);
}

// Row one: stored method 0 preselects row 2, choosing row 5 returns and saves method 6, and the
// tick saves ShowScourSecurity as 1. Row three skips the choice, so OK keeps method 1.
TEST_F(AskScourTest, ChosenMethodAndCheckBoxAreRemembered)
{
    struct Row
    {
        int stored;
        int preselected;
        int choose;
        bool tick;
        int expected;
    };
    const Row rows[] = {
        {0, 2, 5, true, 6},    // stored method 0 is row 2; row 5 is method 6
        {6, 5, 0, false, 2},
        {1, 1, -1, false, 1},  // OK without a change keeps the preselected method
    };
    for (const Row& row : rows) {
        // Cleared for every row, so a value saved in one row cannot decide the next.
        m_settings.values.clear();
        m_settings.values[L"ScourSecurity"] = row.stored;
        OnNextDialog([&](HWND hWnd) {
            EXPECT_EQ(row.preselected, SelectedRow(hWnd));
            EXPECT_EQ(Text(CScourSecurity::RowDescription(row.preselected)),
                      GetText(hWnd, IDC_WIPE_METHOD_DESCRIPTION));
            if (row.choose >= 0) {
                // The description must follow the new selection at once, before OK is pressed.
                testsupport::ChooseListEntry(hWnd, IDC_WIPE_METHOD, row.choose);
                EXPECT_EQ(Text(CScourSecurity::RowDescription(row.choose)), GetText(hWnd, IDC_WIPE_METHOD_DESCRIPTION));
            }
            CheckDlgButton(hWnd, IDC_DONT_ASK_AGAIN, row.tick ? BST_CHECKED : BST_UNCHECKED);
            Click(hWnd, IDOK);
        });
        EXPECT_EQ(row.expected, askScourMethod());
        // The map's operator[] inserts 0 for a missing entry, so an unticked row passes whether 0
        // was written or nothing was written.
        EXPECT_EQ(row.tick ? 1 : 0, m_settings.values[L"ShowScourSecurity"]);
        EXPECT_EQ(row.expected, m_settings.values[L"ScourSecurity"]);
    }
}

TEST_F(ModalDialogTest, ScourWarningLineIsTransparent)
{
    // Built directly with a null parent and method 0 rather than through askScourMethod, so that
    // only the colour answers are examined.
    CScourSecurity dialog(nullptr, 0);
    RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ(kNullBrush, AskControlColour(hWnd, IDC_NOTE).brush);
        EXPECT_EQ(TRANSPARENT, AskControlColour(hWnd, IDC_NOTE).bkMode);
        EXPECT_NE(kNullBrush, AskControlColour(hWnd, IDC_WIPE_METHOD_DESCRIPTION).brush);
        Click(hWnd, IDCANCEL);
    });
}
