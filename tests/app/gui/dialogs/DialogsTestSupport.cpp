#include "DialogsTestSupport.h"

#include "ResourceLoader.h"

namespace dialogtests {

std::wstring BesideTest(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    std::wstring result(path, slash ? slash + 1 : path);
    return result + name;
}

ResourceLibraryScope::ResourceLibraryScope()
{
    m_module = LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    m_previous = AfxGetResourceHandle();
    if (m_module)
        AfxSetResourceHandle(m_module);
}

ResourceLibraryScope::~ResourceLibraryScope()
{
    AfxSetResourceHandle(m_previous);
    if (m_module)
        FreeLibrary(m_module);
}

std::wstring Text(UINT id)
{
    return std::wstring(static_cast<LPCWSTR>(MAKECSTRRESOURCE(id)));
}

COLORREF BitmapPixel(HMODULE module, UINT id, int x, int y)
{
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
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
    GetObjectW(bitmap, sizeof(info), &info);
    DeleteObject(bitmap);
    return SIZE{info.bmWidth, info.bmHeight};
}

char DominantChannel(COLORREF colour)
{
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    if (r > g + 60 && r > b + 60)
        return 'r';
    if (g > r + 60 && g > b + 60)
        return 'g';
    if (b > r + 60 && b > g + 60)
        return 'b';
    return '?';
}

} // namespace dialogtests
