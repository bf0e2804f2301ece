// Shared pieces of the dialog tests: the real resource library as the resource handle, and
// pixel helpers.
#pragma once

#include "DialogsFramework.h"

#include <string>

namespace dialogtests {

// Loads quonrs.dll from beside the test as a data file and makes it the resource handle for
// the life of the object; the previous handle comes back afterwards.
class ResourceLibraryScope
{
public:
    ResourceLibraryScope();
    ~ResourceLibraryScope();
    ResourceLibraryScope(const ResourceLibraryScope&) = delete;
    ResourceLibraryScope& operator=(const ResourceLibraryScope&) = delete;
    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
};

std::wstring BesideTest(const wchar_t* name);
// The string from the resource library.
std::wstring Text(UINT id);
// Pixel (x, y) of bitmap id of the resource library, as a COLORREF.
COLORREF BitmapPixel(HMODULE module, UINT id, int x, int y);
SIZE BitmapSize(HMODULE module, UINT id);

// Whether one colour channel clearly leads: 'r', 'g' or 'b'.
char DominantChannel(COLORREF colour);

} // namespace dialogtests
