/*
 * Small helpers for the dialog tests that read resources and dialog controls. Text turns a string
 * resource into a std::wstring. BitmapPixel and BitmapSize each load the bitmap from the given
 * module afresh and delete it before returning. DominantChannel sorts a colour by its strongest
 * channel. ListTexts and ComboTexts share one loop that counts the items of a control and then
 * reads each one.
 */
#include "DialogsTestSupport.h"

#include "ResourceLoader.h"

namespace dialogtests {

std::wstring Text(UINT id)
{
    return std::wstring(static_cast<LPCWSTR>(MAKECSTRRESOURCE(id)));
}

COLORREF BitmapPixel(HMODULE module, UINT id, int x, int y)
{
    // The bitmap is loaded on every call and deleted at the end, so no handle outlives the call.
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The screen DC only serves as the template for the memory DC, so it is released straight
    // away.
    ReleaseDC(nullptr, screen);
    // The bitmap must be selected into a DC before GetPixel can read it, and the old object is put
    // back before the DC is deleted.
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF colour = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return colour;
}

SIZE BitmapSize(HMODULE module, UINT id)
{
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    BITMAP info{};
    // If the load fails, info keeps its zeroed state and the result is {0, 0}.
    GetObjectW(bitmap, sizeof(info), &info);
    DeleteObject(bitmap);
    return SIZE{info.bmWidth, info.bmHeight};
}

char DominantChannel(COLORREF colour)
{
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    // A channel counts as dominant only when it beats both others by more than 60: (200, 100, 90)
    // gives 'r', but (200, 150, 90) gives '?'.
    if (r > g + 60 && r > b + 60)
        return 'r';
    if (g > r + 60 && g > b + 60)
        return 'g';
    if (b > r + 60 && b > g + 60)
        return 'b';
    return '?';
}

namespace {

std::vector<std::wstring> ItemTexts(HWND dialog, int id, UINT countMessage, UINT textMessage)
{
    std::vector<std::wstring> texts;
    // LB_ERR and CB_ERR are -1, so a failed count runs the loop zero times and returns an empty
    // vector.
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, id, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Zeroed, so an item that copies nothing reads back as an empty string.
        wchar_t buffer[256] = {};
        SendDlgItemMessageW(dialog, id, textMessage, i, reinterpret_cast<LPARAM>(buffer));
        texts.emplace_back(buffer);
    }
    return texts;
}

} // namespace

std::vector<std::wstring> ListTexts(HWND dialog, int id)
{
    return ItemTexts(dialog, id, LB_GETCOUNT, LB_GETTEXT);
}

std::vector<std::wstring> ComboTexts(HWND dialog, int id)
{
    return ItemTexts(dialog, id, CB_GETCOUNT, CB_GETLBTEXT);
}

std::vector<std::wstring> Plain(const std::vector<CString>& texts)
{
    std::vector<std::wstring> result;
    for (const CString& text : texts)
        result.emplace_back(static_cast<LPCWSTR>(text));
    return result;
}

} // namespace dialogtests
