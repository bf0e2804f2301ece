/*
 * Replaces the theme API with a recorder. Theme handles are made up from a counter and mapped back
 * to their class names, and drawing and text calls are logged with their class, part and state.
 * Answers come from maps and fields the test sets beforehand. Text is also drawn into the DC in
 * textInk, and buffered painting uses a real memory DC and bitmap that EndBufferedPaint copies
 * back to the target. Each BeginBufferedPaint needs its EndBufferedPaint, which frees the buffer.
 */
#include "FakeUxTheme.h"
#include <algorithm>
#include <cwchar>

namespace {
// TMT_BORDERCOLOR, the one colour property the fake knows.
const int kBorderColourProperty = 3801;
// TMT_FLATMENUS, the one system boolean the fake knows.
const int kFlatMenusProperty = 1001;
// Each handle is this value plus the count of opens, so the first open answers 0x1001 and the
// second 0x1002.
const UINT_PTR kFirstFakeHandle = 0x1000;
}

FakeUxTheme::FakeUxTheme()
    : CTKPUxTheme(m_noEntries),
      module(GetModuleHandleW(nullptr)),
      comCtlVersion(CTKPWinThemeWrapperSharedData::Instance().ComCtlVersion())
{
}

HTHEME FakeUxTheme::OpenThemeData(HWND, LPCWSTR classList)
{
    lastClass = classList;
    classes.push_back(classList);
    // Handles are never reused and closing keeps the class, so ClassOf also works for closed
    // handles.
    return reinterpret_cast<HTHEME>(kFirstFakeHandle + ++opened);
}

HRESULT FakeUxTheme::CloseThemeData(HTHEME theme)
{
    // Closing only counts and remembers the handle.
    ++closed;
    lastClosed = theme;
    return S_OK;
}

HRESULT FakeUxTheme::GetThemeColor(HTHEME, int, int, int property, COLORREF* colour)
{
    // Colours set by the test win. Otherwise only the border property answers, with borderColour,
    // and any other property fails with E_INVALIDARG.
    const auto found = colours.find(property);
    if (found != colours.end()) {
        *colour = found->second;
        return S_OK;
    }
    if (property != kBorderColourProperty)
        return E_INVALIDARG;
    *colour = borderColour;
    return S_OK;
}

HRESULT FakeUxTheme::GetCurrentThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR, int)
{
    if (!themeActive)
        return E_FAIL;
    // Copies are cut to the buffer sizes and always terminated, which needs sizes of at least one.
    wcsncpy(file, fileName.c_str(), fileChars - 1);
    file[fileChars - 1] = 0;
    wcsncpy(colour, colourName.c_str(), colourChars - 1);
    colour[colourChars - 1] = 0;
    return S_OK;
}

HRESULT FakeUxTheme::DrawThemeBackground(HTHEME theme, HDC, int part, int state, const RECT* rect, const RECT* clip)
{
    // The call is only recorded; nothing is drawn.
    drawn.push_back({ClassOf(theme), part, state, rect != nullptr ? *rect : RECT{}, clip != nullptr ? *clip : RECT{}});
    return S_OK;
}

HRESULT FakeUxTheme::GetThemePartSize(HTHEME theme, HDC, int part, int, LPCRECT, THEMESIZE, SIZE* size)
{
    // Looked up by class and part; the state is ignored and unknown pairs fail with E_FAIL.
    const auto found = partSizes.find({ClassOf(theme), part});
    if (found == partSizes.end())
        return E_FAIL;
    *size = found->second;
    return S_OK;
}

BOOL FakeUxTheme::GetThemeSysBool(HTHEME, int boolId)
{
    return boolId == kFlatMenusProperty ? flatMenus : FALSE;
}

std::wstring FakeUxTheme::ClassOf(HANDLE theme) const
{
    // Inverts OpenThemeData, so 0x1001 gives index 0. The unsigned subtraction wraps for null or
    // smaller handles, and the resulting huge index yields an empty name.
    const UINT_PTR index = reinterpret_cast<UINT_PTR>(theme) - (kFirstFakeHandle + 1);
    return index < classes.size() ? classes[index] : std::wstring();
}

HRESULT FakeUxTheme::DrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags,
                                     LPRECT rect, const DTTOPTS* options)
{
    // A negative length means a zero-terminated text.
    TextDrawn record = {ClassOf(theme), part, state, length < 0 ? std::wstring(text) : std::wstring(text, length),
                        flags, rect != nullptr ? *rect : RECT{}, options != nullptr ? *options : DTTOPTS{}};
    texts.push_back(record);
    if (rect != nullptr) {
        // The text is drawn for real in textInk and the DC's text colour is then restored, so
        // pixel tests can find the text.
        const COLORREF old = ::SetTextColor(dc, textInk);
        ::DrawTextW(dc, text, length, rect, flags);
        ::SetTextColor(dc, old);
    }
    return S_OK;
}

HPAINTBUFFER FakeUxTheme::BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT, BP_PAINTPARAMS*,
                                             HDC* paintDc)
{
    buffers.push_back(*rect);
    Buffer* buffer = new Buffer{target, *rect, ::CreateCompatibleDC(target), nullptr, nullptr};
    // The bitmap is sized to the rectangle: {10, 20, 50, 40} gives a 40 x 20 bitmap. After the
    // origin shift below, its pixel (0, 0) is the target's (10, 20).
    buffer->bitmap = ::CreateCompatibleBitmap(target, rect->right - rect->left, rect->bottom - rect->top);
    buffer->oldBitmap = ::SelectObject(buffer->dc, buffer->bitmap);
    // The buffer answers to the target's coordinates, as the system's does.
    ::SetWindowOrgEx(buffer->dc, rect->left, rect->top, nullptr);
    // Filled with kUnpaintedBuffer so parts the caller leaves unpainted show up after the copy.
    HBRUSH unpainted = ::CreateSolidBrush(kUnpaintedBuffer);
    ::FillRect(buffer->dc, rect, unpainted);
    ::DeleteObject(unpainted);
    m_openBuffers.push_back(buffer);
    *paintDc = buffer->dc;
    return reinterpret_cast<HPAINTBUFFER>(buffer);
}

HRESULT FakeUxTheme::EndBufferedPaint(HPAINTBUFFER handle, BOOL updateTarget)
{
    Buffer* buffer = reinterpret_cast<Buffer*>(handle);
    const auto found = std::find(m_openBuffers.begin(), m_openBuffers.end(), buffer);
    // Unknown or already ended handles are refused before the pointer is used.
    if (found == m_openBuffers.end())
        return E_INVALIDARG;
    m_openBuffers.erase(found);
    ++buffersEnded;
    const RECT& r = buffer->rect;
    // The source point is also the rectangle's corner, because the buffer DC uses the target's
    // coordinates.
    if (updateTarget)
        ::BitBlt(buffer->target, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer->dc, r.left, r.top, SRCCOPY);
    ::SelectObject(buffer->dc, buffer->oldBitmap);
    ::DeleteObject(buffer->bitmap);
    ::DeleteDC(buffer->dc);
    delete buffer;
    return S_OK;
}
