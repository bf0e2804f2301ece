// The wipe-method dialog's warning shows the whole text it is given: a short one in the template's
// size, a long one in a warning grown to its height with everything below it moved down, and one
// longer than the work area allows in the room that is left, scrolling, where Tab reaches it.
// Focus, the default button and Escape stay as the template has them.
#include "CScourSecurity.h"
#include "DialogsTestSupport.h"
#include "InputMessages.h"
#include "ModalDriver.h"
#include "QuonrsIds.h"
#include "ScreenCapture.h"
#include "WindowProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dialogtests;

namespace {

class ScourWarningTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    void TearDown() override { ForgetScripts(); }
    ResourceLibraryScope m_resources;
};

// What the dialog shows once it is up.
struct Look {
    RECT window{}; // screen
    RECT client{}; // client coordinates
    RECT work{}; // the work area of the dialog's monitor
    RECT warning{}; // the control with IDC_NOTE, client coordinates
    RECT below[3]{}; // check box, OK, Cancel
    std::wstring warningClass;
    std::wstring warningText;
    int warningClientHeight = 0;
    int textHeight = 0; // the warning's text measured at its client width in its font
    bool scrollable = false; // a vertical scroll range larger than the page
    int focus = 0; // the id of the focused control
    int defaultId = 0;
    std::vector<int> tabOrder; // from the focused control on, once round
};

RECT PlaceOf(HWND dialog, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

Look LookAt(HWND dialog)
{
    Look look;
    GetWindowRect(dialog, &look.window);
    GetClientRect(dialog, &look.client);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    look.work = monitor.rcWork;
    HWND warning = GetDlgItem(dialog, IDC_NOTE);
    look.warning = PlaceOf(dialog, warning);
    const int below[3] = {IDC_DONT_ASK_AGAIN, IDOK, IDCANCEL};
    for (int i = 0; i < 3; ++i)
        look.below[i] = PlaceOf(dialog, GetDlgItem(dialog, below[i]));
    wchar_t name[64] = {};
    GetClassNameW(warning, name, 64);
    look.warningClass = name;
    look.warningText = testsupport::WindowTextOf(warning);
    RECT client{};
    GetClientRect(warning, &client);
    look.warningClientHeight = client.bottom;
    look.textHeight = testsupport::TextHeightIn(warning, look.warningText);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_ALL;
    look.scrollable = (GetWindowLongW(warning, GWL_STYLE) & WS_VSCROLL) && GetScrollInfo(warning, SB_VERT, &scroll)
        && scroll.nMax - scroll.nMin + 1 > static_cast<int>(scroll.nPage);
    look.focus = GetDlgCtrlID(GetFocus());
    look.defaultId = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    HWND first = GetFocus();
    HWND at = first;
    do {
        look.tabOrder.push_back(GetDlgCtrlID(at));
        at = GetNextDlgTabItem(dialog, at, FALSE);
    } while (at != nullptr && at != first && look.tabOrder.size() < 20);
    return look;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The dialog with this warning text, looked at, kept for review when asked, then ended by the key
// or button given.
Look OpenWith(const std::wstring& target, const wchar_t* picture, INT_PTR* result, std::function<void(HWND)> end)
{
    CScourSecurity dialog(nullptr, 0);
    dialog.m_strTarget = target.c_str();
    Look look;
    *result = RunModal(dialog, [&](HWND hWnd) {
        look = LookAt(hWnd);
        testsupport::ScreenGrab(hWnd).SaveIfAsked(picture);
        end(hWnd);
    });
    return look;
}

std::wstring Lines(const wchar_t* line, int count)
{
    std::wstring text
        = L"All data on Disk 3, ST2000DM001-1CH164 (1.82 TB) is overwritten: every partition and volume on it "
          L"is lost and cannot be recovered.\n";
    for (int i = 0; i < count; ++i)
        text += L"\n" + std::wstring(line);
    return text;
}

} // namespace

TEST_F(ScourWarningTest, TheWarningShowsItsWholeTextWithinTheWorkArea)
{
    INT_PTR result = 0;
    const Look plain = OpenWith(L"", L"wipe-template", &result, [](HWND hWnd) { Click(hWnd, IDCANCEL); });
    ASSERT_EQ(IDCANCEL, result);
    enum Fit { kTemplate, kGrown, kScrolling };
    struct Row {
        const char* name;
        std::wstring text;
        Fit fit;
        std::function<void(HWND)> end; // how the user leaves it
    };
    const Row rows[] = {
        {"short text", L"All data on the volume Data (G) (250 GB) is overwritten and cannot be recovered.", kTemplate,
         [](HWND) { testsupport::PostKey(GetFocus(), VK_ESCAPE); }},
        {"a disk with three volumes", Lines(L"Scratch (T) is lost.", 3), kGrown,
         [](HWND hWnd) { Click(hWnd, IDCANCEL); }},
        {"a label with an ampersand, a long line",
         Lines(L"R&D Archive (R) on Disks 2, 3 and 4 stays readable on Disks 2 "
               L"and 4 without redundancy. Warning: the S.M.A.R.T. data of Disk "
               L"4 predict its failure.",
               2),
         kGrown, [](HWND) { testsupport::PostKey(GetFocus(), VK_ESCAPE); }},
        {"more volumes than the screen holds", Lines(L"Scratch (T) is lost.", 200), kScrolling,
         [](HWND) { testsupport::PostKey(GetFocus(), VK_ESCAPE); }},
        {"escape from the scrolling text", Lines(L"Scratch (T) is lost.", 200), kScrolling,
         [](HWND hWnd) {
             SetFocus(GetDlgItem(hWnd, IDC_NOTE));
             testsupport::PostKey(GetFocus(), VK_ESCAPE);
         }},
        {"the scrolling text scrolled from the keyboard", Lines(L"Scratch (T) is lost.", 200), kScrolling,
         [](HWND hWnd) {
             // Tab reaches it (the tab order above); Page Down scrolls it.
             HWND note = GetDlgItem(hWnd, IDC_NOTE);
             SendMessageW(note, WM_KEYDOWN, VK_NEXT, 0);
             SendMessageW(note, WM_KEYUP, VK_NEXT, 0);
             EXPECT_GT(SendMessageW(note, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
             testsupport::PostKey(GetFocus(), VK_ESCAPE);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Look look
            = OpenWith(row.text, (std::wstring(L"wipe-") + std::to_wstring(&row - rows)).c_str(), &result, row.end);
        EXPECT_EQ(IDCANCEL, result);
        // The whole warning lies in the client area above the check box and the buttons, the
        // dialog within the work area; focus, tab order and the default button as in the template.
        EXPECT_TRUE(Inside(look.warning, look.client));
        for (const RECT& below : look.below) {
            EXPECT_LE(look.warning.bottom, below.top);
            EXPECT_TRUE(Inside(below, look.client));
        }
        EXPECT_TRUE(Inside(look.window, look.work));
        EXPECT_EQ(plain.focus, look.focus);
        // A text that scrolls is reached with Tab right after the method, so the keys scroll it too.
        std::vector<int> tabOrder = plain.tabOrder;
        if (row.fit == kScrolling)
            tabOrder.insert(tabOrder.begin() + 1, IDC_NOTE);
        EXPECT_EQ(tabOrder, look.tabOrder);
        EXPECT_EQ(IDOK, look.defaultId);
        // What lies below the warning keeps its distance from the dialog's bottom.
        EXPECT_EQ(plain.client.bottom - plain.below[1].top, look.client.bottom - look.below[1].top);
        if (row.fit == kScrolling) {
            // The room that is left, and the text in it, scrolling.
            EXPECT_EQ(L"Edit", look.warningClass);
            EXPECT_EQ(Height(look.work), Height(look.window));
            EXPECT_TRUE(look.scrollable);
            std::wstring shown = look.warningText;
            for (size_t at = shown.find(L"\r\n"); at != std::wstring::npos; at = shown.find(L"\r\n", at))
                shown.erase(at, 1);
            EXPECT_EQ(row.text, shown);
            continue;
        }
        EXPECT_EQ(L"Static", look.warningClass);
        EXPECT_EQ(row.text, look.warningText);
        EXPECT_GE(look.warningClientHeight, look.textHeight);
        if (row.fit == kTemplate) {
            EXPECT_EQ(Height(plain.window), Height(look.window));
            EXPECT_EQ(Height(plain.warning), Height(look.warning));
        } else {
            // Grown by as much as the text needs, no more.
            EXPECT_EQ(look.textHeight, look.warningClientHeight);
            EXPECT_EQ(Height(plain.window) + Height(look.warning) - Height(plain.warning), Height(look.window));
        }
    }
}
