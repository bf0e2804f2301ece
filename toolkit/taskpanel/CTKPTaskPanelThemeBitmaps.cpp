/*
 * Supplies caption-button pictures in two ways. LoadStyleBitmaps finds the shell style library for
 * a colour scheme through GetShellStylePath, maps it as a data file, and loads eight consecutive
 * bitmap resources as premultiplied DIB sections, keeping all or none. LoadRecolouredPicture takes
 * a bitmap from the thread's resource manager, scales it to a height through CopyToDib32,
 * recolours it with RecolourPicture and premultiplies it. The returned bitmaps are created here
 * and handed to the caller.
 */
#include "CTKPTaskPanelThemeBitmaps.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPResourceManager.h"
#include "CTKPWinThemeWrapper.h"
#include "TKBitmap32.h"
#include <algorithm>
#include <cmath>

namespace {

const wchar_t kLunaStyleName[] = L"luna.msstyles";
const wchar_t kLunaFolder[] = L"\\Resources\\Themes\\Luna\\";
const wchar_t* const kSchemeFolders[] = {L"NormalColor", L"Homestead", L"Metallic"};
// Lightness above which a source pixel keeps its colour, unless the target colour is itself that
// light.
const double kLightPixel = 0.9;

// A 32-bit top-down copy of any bitmap, scaled to the size.
HBITMAP CopyToDib32(HBITMAP source, int width, int height)
{
    // Fails on an unreadable source or a non-positive size; COLORONCOLOR stretching drops or
    // repeats pixels rather than blending them, so the key colour stays exact.
    BITMAP info = {};
    if (::GetObjectW(source, sizeof(info), &info) == 0 || width <= 0 || height <= 0)
        return nullptr;
    DWORD* bits = nullptr;
    HBITMAP dib = Create32BitTopDownDIBSection(nullptr, width, height, &bits);
    if (dib == nullptr)
        return nullptr;
    HDC from = ::CreateCompatibleDC(nullptr), to = ::CreateCompatibleDC(nullptr);
    // Both bitmaps are selected out again before the DCs are deleted, so each can be selected
    // elsewhere afterwards.
    HGDIOBJ oldFrom = ::SelectObject(from, source), oldTo = ::SelectObject(to, dib);
    ::SetStretchBltMode(to, COLORONCOLOR);
    ::StretchBlt(to, 0, 0, width, height, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    ::SelectObject(from, oldFrom);
    ::SelectObject(to, oldTo);
    ::DeleteDC(from);
    ::DeleteDC(to);
    return dib;
}

} // namespace

CString CTKPTaskPanelThemeBitmaps::GetShellStylePath(const CString& styleFile, const CString& windowsDir, int scheme)
{
    // Only schemes 1 to 3 have a folder; any other number gives an empty path.
    if (scheme < 1 || scheme > 3)
        return CString();
    CString folder;
    CString lower = styleFile;
    lower.MakeLower();
    const int slash = styleFile.ReverseFind(L'\\');
    // The match is case-insensitive. A style file ending in luna.msstyles gives its own folder
    // followed by shell\<scheme folder>\shellstyle.dll. Any other style falls back to the Windows
    // directory's Luna folder, and with neither available the path is empty.
    if (lower.Find(kLunaStyleName) >= 0 && slash >= 0)
        folder = styleFile.Left(slash + 1);
    else if (!windowsDir.IsEmpty())
        folder = windowsDir + kLunaFolder;
    else
        return CString();
    return folder + L"shell\\" + kSchemeFolders[scheme - 1] + L"\\shellstyle.dll";
}

BOOL CTKPTaskPanelThemeBitmaps::LoadStyleBitmaps(int scheme, HBITMAP (&bitmaps)[kBitmapCount])
{
    CString styleFile;
    WCHAR name[MAX_PATH] = {};
    if (SUCCEEDED(CTKPWinThemeWrapper::GetCurrentThemeName(name, MAX_PATH, nullptr, 0, nullptr, 0)))
        styleFile = name;
    WCHAR windows[MAX_PATH] = {};
    // GetWindowsDirectoryW returns 0 on failure and a length of MAX_PATH or more when the buffer
    // is too small; both leave the Windows directory empty.
    const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
    const CString path =
        GetShellStylePath(styleFile, length > 0 && length < MAX_PATH ? CString(windows) : CString(), scheme);
    if (path.IsEmpty() || path.GetLength() >= MAX_PATH)
        return FALSE;
    // Only the library's resources are read: it is mapped as data and never run.
    HMODULE module = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr)
        return FALSE;
    HBITMAP loaded[kBitmapCount] = {};
    BOOL complete = TRUE;
    // Loading stops at the first missing bitmap or failed premultiply, leaving complete FALSE.
    for (int i = 0; i < kBitmapCount && complete; ++i) {
        loaded[i] = static_cast<HBITMAP>(
            ::LoadImageW(module, MAKEINTRESOURCEW(kFirstStyleBitmap + i), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        complete = loaded[i] != nullptr && CTKPTaskPanelPaintManager::PremultiplyAlpha(loaded[i]);
    }
    ::FreeLibrary(module);
    // On failure every bitmap already loaded is deleted and every output is null, so callers never
    // get a partial set.
    for (int i = 0; i < kBitmapCount; ++i) {
        if (!complete && loaded[i] != nullptr)
            ::DeleteObject(loaded[i]);
        bitmaps[i] = complete ? loaded[i] : nullptr;
    }
    return complete;
}

BOOL CTKPTaskPanelThemeBitmaps::RecolourPicture(HBITMAP dib, COLORREF colour)
{
    DIBSECTION section = {};
    if (dib == nullptr || ::GetObjectW(dib, sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBitsPixel != 32 || section.dsBm.bmBits == nullptr)
        return FALSE;
    // abs covers top-down sections, whose height is negative; rows are stepped by bmWidthBytes
    // from the first row in memory.
    const int width = section.dsBm.bmWidth, rows = std::abs(section.dsBm.bmHeight);
    BYTE* base = static_cast<BYTE*>(section.dsBm.bmBits);
    // The first pixel in memory is the key colour, compared without its alpha byte.
    const DWORD corner = *reinterpret_cast<DWORD*>(base) & 0x00FFFFFF;
    double h, s, targetL, cornerH, cornerS, cornerL;
    CTKPTaskPanelPaintManager::RGBtoHSL(colour, h, s, targetL);
    // DIB pixels hold red in bits 16-23 and blue in bits 0-7, so the channels are swapped into
    // COLORREF order before conversion.
    CTKPTaskPanelPaintManager::RGBtoHSL(RGB(corner >> 16, (corner >> 8) & 0xFF, corner & 0xFF), cornerH, cornerS,
                                        cornerL);
    for (int y = 0; y < rows; ++y) {
        DWORD* row = reinterpret_cast<DWORD*>(base + static_cast<size_t>(y) * section.dsBm.bmWidthBytes);
        for (int x = 0; x < width; ++x) {
            const DWORD pixel = row[x] & 0x00FFFFFF;
            // Key-coloured pixels become fully transparent zero.
            if (pixel == corner) {
                row[x] = 0;
                continue;
            }
            const COLORREF rgb = RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF);
            double ph, ps, pl;
            CTKPTaskPanelPaintManager::RGBtoHSL(rgb, ph, ps, pl);
            COLORREF result = rgb;
            // Pixels with lightness above 0.9 keep their colour unless the target is also that
            // light. The others take the target's hue and saturation, with lightness scaled by
            // target over key lightness. Example: key 0.5, target 0.3, pixel 0.4 gives 0.24;
            // results are capped at 1.
            if (pl <= kLightPixel || targetL > kLightPixel) {
                const double scale = cornerL > 0.0 ? targetL / cornerL : 1.0;
                result = CTKPTaskPanelPaintManager::HSLtoRGB(h, s, std::min(1.0, pl * scale));
            }
            // Written back opaque, in the DIB's channel order.
            row[x] = 0xFF000000 | (GetRValue(result) << 16) | (GetGValue(result) << 8) | GetBValue(result);
        }
    }
    return TRUE;
}

HBITMAP CTKPTaskPanelThemeBitmaps::LoadRecolouredPicture(UINT id, COLORREF colour, int height)
{
    CBitmap picture;
    if (!GetThreadResourceManager()->LoadBitmap(&picture, id))
        return nullptr;
    BITMAP info = {};
    picture.GetObject(sizeof(info), &info);
    if (info.bmHeight <= 0)
        return nullptr;
    // The width keeps the aspect ratio: a 32x16 picture at height 24 becomes 48 wide.
    const int width = MulDiv(info.bmWidth, height, info.bmHeight);
    HBITMAP dib = CopyToDib32(static_cast<HBITMAP>(picture.GetSafeHandle()), width, height);
    if (dib == nullptr)
        return nullptr;
    RecolourPicture(dib, colour);
    // Premultiplied after recolouring, because recolouring writes alpha 255 for drawn pixels and 0
    // for key pixels.
    CTKPTaskPanelPaintManager::PremultiplyAlpha(dib);
    return dib;
}
