// Shared pieces of the dialog tests: the real resource library as the resource handle, pixel
// helpers and the texts of lists.
#pragma once

#include "DialogsFramework.h"
#include "ResourceLibraryScope.h"

#include <string>
#include <vector>

namespace dialogtests {

using testsupport::BesideTest;
using testsupport::ResourceLibraryScope;

// The string from the resource library.
std::wstring Text(UINT id);
// Pixel (x, y) of bitmap id of the resource library, as a COLORREF.
COLORREF BitmapPixel(HMODULE module, UINT id, int x, int y);
SIZE BitmapSize(HMODULE module, UINT id);

// Whether one colour channel clearly leads: 'r', 'g' or 'b'.
char DominantChannel(COLORREF colour);

// The texts of a list box or a combo box of a dialog or page, in list order.
std::vector<std::wstring> ListTexts(HWND dialog, int id);
std::vector<std::wstring> ComboTexts(HWND dialog, int id);
// The texts as standard strings, for comparisons that print them.
std::vector<std::wstring> Plain(const std::vector<CString>& texts);

} // namespace dialogtests
