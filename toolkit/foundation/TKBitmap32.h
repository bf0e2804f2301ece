#pragma once
#include "Framework.h"
#include <functional>

// 32-bit bitmaps with per-pixel alpha: loading them from resources and files, copying,
// premultiplying and mirroring them, and the two msimg32 operations (AlphaBlend, TransparentBlt)
// with the replacements used where the system lacks them.
// Every bitmap made here is a DIB section of 32 bits per pixel, BI_RGB, one plane, bytes
// B, G, R, A. Every routine answers null or FALSE when a resource, file, DC, DIB section or
// buffer cannot be had, frees what it allocated, and never reads past the data it was given.
// Any thread may call them with its own DCs and bitmaps.

// Resource and file tests.
BOOL IsResourceBitmap32Bit(UINT id);                         // in the frame work's resource handle
BOOL IsResourceBitmap32Bit(HMODULE module, LPCWSTR name);
BOOL IsPngResource(HMODULE module, LPCWSTR name);            // type "PNG", starting 0x89 'P' 'N' 'G'
BOOL IsPngFile(LPCWSTR fileName);
BOOL IsBitmap32File(LPCWSTR fileName);                        // 14-byte file header + 40-byte info header, 32 bpp
BOOL IsComCtl32Version6();

// Loading.
HBITMAP LoadResourceBitmap32(UINT id);                       // from the frame work's resource handle
HBITMAP LoadResourceBitmap32(HMODULE module, LPCWSTR name);
// A PNG resource, else a 32-bit bitmap resource (alpha), else LoadImageW (no alpha).
// module null: the frame work's current resource handle.
HBITMAP LoadBitmapResource(HMODULE module, LPCWSTR name, BOOL* alpha);
HBITMAP LoadBitmapFromFile(LPCWSTR fileName, BOOL* alpha);
// The first 32-bit image of an .ico file with the wanted width (any width for 0), its AND mask dropped.
HBITMAP LoadIconFileImage(LPCWSTR fileName, int width);

// Copies and conversions.
HBITMAP Create32BitDIBSection(HDC dc, int width, int height, BYTE** bits);   // bottom-up
// A 32-bit BI_RGB section whose first row is the top one; bits (when not null) receives the
// pixels, width * height values. Null for an empty size or when the system refuses.
HBITMAP Create32BitTopDownDIBSection(HDC dc, int width, int height, DWORD** bits);
inline HBITMAP Create32BitTopDownDIBSection(HDC dc, int width, int height, BYTE** bits)
{
    DWORD* pixels = nullptr;
    HBITMAP bitmap = Create32BitTopDownDIBSection(dc, width, height, &pixels);
    if (bits != nullptr)
        *bits = reinterpret_cast<BYTE*>(pixels);
    return bitmap;
}
// The bitmap's header (a 52-byte buffer) and pixels (bottom-up rows) in new buffers that the
// caller frees with free(); FALSE, with nothing allocated, unless the bitmap has 32 bits per pixel.
BOOL ReadBitmapBits32(HDC dc, HBITMAP bitmap, BITMAPINFO** header, BYTE** pixels, UINT* size);
HBITMAP CopyBitmap32(HBITMAP bitmap);
// A copy with B, G, R multiplied by A / 255 (rounded down). With `flag` (set to 0 by the caller):
// the flag becomes 1 when the alpha is really used (a pixel with alpha 1-254, or an opaque pixel
// after a clear one in memory order); while it stays 0 the copy keeps the unmultiplied pixels.
HBITMAP PremultiplyAlphaBitmap(HBITMAP bitmap, BOOL* flag = nullptr);
HBITMAP MirrorBitmap32(HBITMAP bitmap);
COLORREF GetBitmapPixel(HBITMAP bitmap, int x, int y);
SIZE GetIconSize(HICON icon);
HICON CreateScaledIcon(HICON icon, int sourceWidth, int sourceHeight, int targetWidth);

// Drawing, through CTKPMsimg32::Current() or, without its entry, a replacement of our own.
// The alpha operation expects a premultiplied source.
BOOL AlphaBlendOp(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect);
BOOL TransparentBltOp(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect, COLORREF transparent);
// Draws a part of a (premultiplied) 32-bit bitmap with its alpha; a source size of 0 x 0 means
// the destination size, unstretched.
BOOL DrawBitmapPartAlpha(CDC* dc, HBITMAP bitmap, int x, int y, int width, int height, int sourceX, int sourceY,
                         int sourceWidth, int sourceHeight);
// Sets the alpha of every pixel of the rectangle to 0xFF (for drawing on a composited caption).
BOOL MakeRectOpaque(HDC dc, const RECT& rect);
BOOL MakeRectOpaque(CDC* dc, const RECT& rect);
// Runs `draw` (given a DC in the same logical coordinates) for the rectangle and composes what it
// drew over the DC's pixels with an alpha channel: opaque where it drew, untouched where it did
// not. GDI drawing (icons, text) leaves the alpha byte of a 32-bit surface at 0, which a
// composited caption shows as glass. The coverage is read from drawing twice, over black and over
// white.
BOOL DrawWithCoverageAlpha(HDC dc, const RECT& rect, const std::function<void(HDC)>& draw);
// DrawWithCoverageAlpha where the DC can be read back; where it cannot (a metafile or printer
// DC) `draw` runs on the DC itself, so what it draws still shows, without the alpha.
void DrawWithCoverageAlphaOrPlain(HDC dc, const RECT& rect, const std::function<void(HDC)>& draw);
