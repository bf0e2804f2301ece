// Mnemonic stripping, right-to-left keys, window rectangles, the paint-first message wait and
// font faces.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include "MessagePump.h"
#include "MessageRecorder.h"
#include "TKWindowHelpers.h"

// Each case goes through both the copying form and the in-place form, which must agree. A doubled
// ampersand leaves one literal ampersand and a single one is dropped, so "&&&a" gives "&a" and
// "x&" gives "x". The 32-character buffer holds the longest input, "Save &As..." at 11 characters
// plus its terminator.
TEST(StripMnemonicsTest, AmpersandsTable)
{
    struct Case { const wchar_t* in; const wchar_t* out; } const cases[] = {
        {L"&File", L"File"}, {L"a&&b", L"a&b"}, {L"x&", L"x"}, {L"&&&a", L"&a"},
        {L"Save &As...", L"Save As..."}, {L"", L""}, {L"&&", L"&"}, {L"plain", L"plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.out), StripMnemonics(CString(c.in))) << "StripMnemonics";
        wchar_t buffer[32];
        wcscpy(buffer, c.in);
        StripMnemonicsInPlace(buffer);
        EXPECT_STREQ(c.out, buffer) << "in place";
    }
    // No result is checked here: the test only requires that a null pointer and the text-callback
    // marker pass through the in-place form without a fault.
    StripMnemonicsInPlace(nullptr);
    StripMnemonicsInPlace(LPSTR_TEXTCALLBACKW);
}

// Only left and right trade places, and only in a window with the right-to-left layout style. Up
// keeps its code, and a null window is treated as left to right.
TEST(WindowHelpersTest, ArrowKeysSwapOnlyInRightToLeftWindows)
{
    HWND ltr = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND rtl = CreateWindowExW(WS_EX_LAYOUTRTL, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    struct Case { HWND hwnd; UINT in; UINT out; } const cases[] = {
        {rtl, VK_LEFT, VK_RIGHT}, {rtl, VK_RIGHT, VK_LEFT}, {rtl, VK_UP, VK_UP},
        {ltr, VK_LEFT, VK_LEFT},  {ltr, VK_RIGHT, VK_RIGHT}, {nullptr, VK_LEFT, VK_LEFT},
    };
    for (const Case& c : cases) {
        UINT key = c.in;
        SwapArrowKeyForRtl(c.hwnd, key);
        EXPECT_EQ(c.out, key);
    }
    DestroyWindow(ltr);
    DestroyWindow(rtl);
}

TEST(WindowHelpersTest, RectanglesOfDestroyedWindowsAreEmpty)
{
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 20, 30, 40, 50, nullptr, nullptr, nullptr, nullptr);
    // A parentless popup is placed in screen coordinates and has no border. Its window rectangle
    // is therefore its position plus its size, 20+40 by 30+50, and its client rectangle starts at
    // zero.
    EXPECT_EQ(CRect(20, 30, 60, 80), WindowRectOrEmptyOfHandle(hwnd));
    EXPECT_EQ(CRect(0, 0, 40, 50), ClientRectOrEmptyOfHandle(hwnd));
    DestroyWindow(hwnd);
    // After destruction, and for a null handle, both helpers return an all-zero rectangle instead
    // of failing.
    EXPECT_TRUE(WindowRectOrEmptyOfHandle(hwnd).IsRectNull());
    EXPECT_TRUE(ClientRectOrEmptyOfHandle(hwnd).IsRectNull());
    EXPECT_TRUE(WindowRectOrEmptyOfHandle(nullptr).IsRectNull());
}

TEST(WindowHelpersTest, ActiveTopLevelWindowIsFoundFromAChild)
{
    HWND top = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOW);
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    // Becoming the foreground window can lag behind ShowWindow, so the test pumps until it has
    // happened before asking.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetForegroundWindow() == top; }));
    EXPECT_TRUE(IsTopLevelWindowActive(child));
    EXPECT_TRUE(IsTopLevelWindowActive(top));
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOW);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetForegroundWindow() == other; }));
    EXPECT_FALSE(IsTopLevelWindowActive(child));
    EXPECT_FALSE(IsTopLevelWindowActive(nullptr));
    DestroyWindow(other);
    DestroyWindow(top);
}

namespace {
// BeginPaint validates the update region, so one invalidation produces one WM_PAINT for the
// recorder to count.
LRESULT CALLBACK PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
}

TEST(WindowHelpersTest, PaintsFirstAndRepostsQuit)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PaintingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TKPaintCounter";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"TKPaintCounter", L"", WS_POPUP, 0, 0, 30, 30, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // The paint caused by showing the window is drained first, so the recorder counts only the one
    // from InvalidateRect.
    testsupport::PumpMessages();
    testsupport::MessageRecorder paints(hwnd, nullptr);
    paints.RecordOnly({WM_PAINT});
    InvalidateRect(hwnd, nullptr, FALSE);
    // The queue now holds a posted message and a pending paint. WM_PAINT is normally retrieved
    // only after posted messages, so the helper must dispatch the paint before it returns WM_USER
    // + 5.
    PostMessageW(hwnd, WM_USER + 5, 0, 0);

    MSG msg = {};
    ASSERT_TRUE(DispatchPaintAndGetMessage(&msg));
    EXPECT_EQ(1u, paints.Messages().size()) << "the pending paint ran before the message came back";
    EXPECT_EQ(static_cast<UINT>(WM_USER + 5), msg.message);

    PostQuitMessage(17);
    // On WM_QUIT the helper returns FALSE and posts the quit again with its exit code, 17 here, so
    // that an enclosing loop also ends.
    EXPECT_FALSE(DispatchPaintAndGetMessage(&msg));
    MSG again = {};
    ASSERT_TRUE(PeekMessageW(&again, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "quit was posted again";
    EXPECT_EQ(17u, again.wParam);
    DestroyWindow(hwnd);
}

namespace {
// Returns 1 so that enumeration continues; the face kept is whichever family came last.
int CALLBACK KeepLastFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    *reinterpret_cast<CString*>(param) = font->lfFaceName;
    return 1;
}
}

TEST(WindowHelpersTest, FontFacesAreFoundByEnumeration)
{
    LOGFONTW gui = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    CString someFace;
    LOGFONTW all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &all, &KeepLastFace, reinterpret_cast<LPARAM>(&someFace), 0);
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(someFace.IsEmpty());
    EXPECT_TRUE(IsFontFaceInstalled(someFace));
    CString upper = someFace;
    upper.MakeUpper();
    EXPECT_TRUE(IsFontFaceInstalled(upper)) << "case is ignored";
    EXPECT_FALSE(IsFontFaceInstalled(L"No Such Face 12345"));
    EXPECT_FALSE(IsFontFaceInstalled(L""));

    // Both expectations come from the same machine's fonts. The face is Arial when Arial is
    // installed and the stock GUI font's character set is at most 2; otherwise it is the stock
    // font's own face.
    const CString face = GetDefaultGuiFontFace(FALSE);
    if (IsFontFaceInstalled(L"Arial") && gui.lfCharSet <= 2)
        EXPECT_EQ(CString(L"Arial"), face);
    else
        EXPECT_EQ(CString(gui.lfFaceName), face);
}
