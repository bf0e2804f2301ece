/*
 * Loads, copies, transforms and draws 32-bit images with alpha. PNG resources and files go through
 * CTKPGraphicBitmapPng. 32-bit bitmap resources and icon-file entries have their BITMAPINFOHEADER
 * checked and their pixels copied into a new DIB section, and other bitmaps go to LoadImageW.
 * Pixel transforms share TransformBitmap32, which reads a bitmap with ReadBitmapBits32, edits the
 * bytes and builds a new DIB. Blending and transparent copies use CTKPMsimg32's system functions
 * when the version record allows, and otherwise the GDI replacements here. File and pixel sizes
 * are capped at kMaxFileBytes.
 */
#include "TKBitmap32.h"
#include "CTKPCompatibleDC.h"
#include "CTKPMsimg32.h"
#include "OsVersionInfo.h"
#include "CTKPUxTheme.h"
#include "CTKPGraphicBitmapPng.h"
#include <commctrl.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The first common-controls version whose image lists draw 32-bit images with alpha.
const WORD kComCtlMajorWithAlpha = 6;

// Files read whole are limited to this size; icons and bitmaps of the toolkit are far smaller.
const LONGLONG kMaxFileBytes = 64ll * 1024 * 1024;

// Reads at most `limit` bytes from the start of the file, but refuses any file larger than
// kMaxFileBytes even when only a prefix is wanted. Example: with a limit of 4, a 1000-byte file
// yields 4 bytes, a 2-byte file yields 2, and an empty file succeeds with none. A short read
// counts as failure.
bool ReadWholeFile(LPCWSTR fileName, std::vector<BYTE>& data, DWORD limit = static_cast<DWORD>(kMaxFileBytes))
{
    HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kMaxFileBytes;
    if (ok) {
        // After the cap the size fits a DWORD, and the smaller of it and the limit is read.
        const DWORD wanted = static_cast<DWORD>(size.QuadPart) < limit ? static_cast<DWORD>(size.QuadPart) : limit;
        data.resize(wanted);
        DWORD read = 0;
        ok = wanted == 0 || (ReadFile(file, data.data(), wanted, &read, nullptr) && read == wanted);
    }
    CloseHandle(file);
    return ok;
}

bool HasPngSignature(const BYTE* p, size_t size)
{
    // Only the first four bytes of the PNG signature are compared.
    return size >= 4 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G';
}

// The bytes of a resource, or null.
const BYTE* ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD* size)
{
    *size = 0;
    // *size is zeroed first, so callers see 0 on every failure. A null module gives null.
    if (module == nullptr)
        return nullptr;
    HRSRC info = FindResourceW(module, name, type);
    if (info == nullptr)
        return nullptr;
    HGLOBAL handle = LoadResource(module, info);
    // The locked bytes live in the loaded module image and are never freed here.
    const BYTE* bytes = handle ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
    if (bytes != nullptr)
        *size = SizeofResource(module, info);
    return bytes;
}

// A 40-byte BI_RGB header of a 32-bit image whose pixels (width x |height| x 4 bytes) fit in
// `available` bytes after the header. Other header kinds would be read with shifted pixels.
bool IsUsable32BitHeader(const BITMAPINFOHEADER& h, ULONGLONG available)
{
    // Zero or negative widths, zero heights and LONG_MIN are rejected; LONG_MIN because its
    // negation would overflow.
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biCompression != BI_RGB ||
        h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == LONG_MIN)
        return false;
    const ULONGLONG height = h.biHeight < 0 ? -static_cast<LONGLONG>(h.biHeight) : h.biHeight;
    // The product is taken in 64 bits so large dimensions cannot wrap. Example: 16 x -16 needs
    // 16*16*4 = 1024 bytes after the header.
    const ULONGLONG bytes = static_cast<ULONGLONG>(h.biWidth) * height * 4;
    return bytes <= available && bytes <= static_cast<ULONGLONG>(kMaxFileBytes);
}

// A DIB section from a checked header and its pixel bytes.
HBITMAP DibFromHeader(BITMAPINFOHEADER header, const BYTE* pixels)
{
    const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // The header is a by-value copy. biSizeImage is recomputed from width and |height|, so a
    // stored value is ignored, and the copy length below relies on IsUsable32BitHeader having
    // checked the available bytes.
    header.biSizeImage = static_cast<DWORD>(header.biWidth) * height * 4;
    header.biPlanes = 1;
    BITMAPINFO info = {};
    info.bmiHeader = header;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Pixels are copied only when the section has bits. The returned handle belongs to the caller.
    if (bitmap != nullptr && bits != nullptr)
        std::memcpy(bits, pixels, header.biSizeImage);
    return bitmap;
}

// Rebuilds a bitmap through a pixel transformation: read, transform, make a DIB of the same header.
template <typename Transform>
HBITMAP TransformBitmap32(HBITMAP source, Transform transform)
{
    BITMAPINFO* header = nullptr;
    BYTE* pixels = nullptr;
    UINT size = 0;
    // The screen DC only supplies GetDIBits with a device context.
    HDC screen = GetDC(nullptr);
    const BOOL read = ReadBitmapBits32(screen, source, &header, &pixels, &size);
    ReleaseDC(nullptr, screen);
    if (!read)
        return nullptr;
    HBITMAP result = nullptr;
    // The transform edits the pixels in place and may return false to produce no bitmap. The new
    // section reuses the read header, so it keeps the source's width, its positive height
    // (bottom-up rows) and its size.
    if (transform(header->bmiHeader, pixels)) {
        void* bits = nullptr;
        result = CreateDIBSection(nullptr, header, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (result != nullptr && bits != nullptr)
            std::memcpy(bits, pixels, size);
    }
    // Both buffers come from calloc and malloc in ReadBitmapBits32, so free is the matching
    // release.
    std::free(header);
    std::free(pixels);
    return result;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

BOOL IsResourceBitmap32Bit(UINT id)
{
    // The id form looks in the module named by AfxGetResourceHandle.
    return IsResourceBitmap32Bit(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

BOOL IsResourceBitmap32Bit(HMODULE module, LPCWSTR name)
{
    DWORD size = 0;
    const BYTE* bytes = ResourceBytes(module, name, RT_BITMAP, &size);
    if (bytes == nullptr || size < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof(header));
    // Only the bit count is checked. LoadResourceBitmap32 also requires a 40-byte BI_RGB header
    // with enough pixel bytes, so TRUE here can still be followed by a null load.
    return header.biBitCount == 32;
}

BOOL IsPngResource(HMODULE module, LPCWSTR name)
{
    DWORD size = 0;
    const BYTE* bytes = ResourceBytes(module, name, L"PNG", &size);
    // A PNG resource must be stored under the custom type "PNG" and its bytes must start with the
    // signature.
    return bytes != nullptr && HasPngSignature(bytes, size);
}

BOOL IsPngFile(LPCWSTR fileName)
{
    std::vector<BYTE> head;
    // Only the first four bytes of the file are read.
    return ReadWholeFile(fileName, head, 4) && HasPngSignature(head.data(), head.size());
}

BOOL IsBitmap32File(LPCWSTR fileName)
{
    std::vector<BYTE> head;
    // A BMP file starts with a BITMAPFILEHEADER, whose first two bytes are 'BM', followed by the
    // info header. Both must be present in full.
    if (!ReadWholeFile(fileName, head, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) ||
        head.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || head[0] != 'B' || head[1] != 'M')
        return FALSE;
    BITMAPINFOHEADER info;
    std::memcpy(&info, head.data() + sizeof(BITMAPFILEHEADER), sizeof(info));
    // Requires a 40-byte header and 32 bits per pixel; compression is not checked here.
    return info.biSize == sizeof(BITMAPINFOHEADER) && info.biBitCount == 32;
}

// The high word is the major version. Example: 0x60000 answers TRUE, 0x50051 answers FALSE.
BOOL IsComCtl32Version6()
{
    // Asked of the visual-style service, which knows the library version in use.
    return HIWORD(CTKPUxTheme::Current().ComCtlVersion()) >= kComCtlMajorWithAlpha;
}

HBITMAP LoadResourceBitmap32(UINT id)
{
    return LoadResourceBitmap32(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

HBITMAP LoadResourceBitmap32(HMODULE module, LPCWSTR name)
{
    DWORD size = 0;
    const BYTE* bytes = ResourceBytes(module, name, RT_BITMAP, &size);
    if (bytes == nullptr || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof(header));
    // size is at least the header size here, so the subtraction cannot wrap.
    if (!IsUsable32BitHeader(header, size - sizeof(BITMAPINFOHEADER)))
        return nullptr;
    // The pixels are taken to start right after the 40-byte header.
    return DibFromHeader(header, bytes + sizeof(BITMAPINFOHEADER));
}

HBITMAP LoadBitmapResource(HMODULE module, LPCWSTR name, BOOL* alpha)
{
    // A null module means the application's resource module.
    if (module == nullptr)
        module = AfxGetResourceHandle();
    BOOL dummy = FALSE;
    // alpha is optional; the local dummy lets every path write through it.
    if (alpha == nullptr)
        alpha = &dummy;
    *alpha = FALSE;

    // Order of attempts: a PNG resource, then a 32-bit RT_BITMAP through this file's own loader,
    // and finally LoadImageW for anything else, which reports no alpha.
    if (IsPngResource(module, name)) {
        CTKPGraphicBitmapPng png;
        if (!png.LoadFromResource(module, FindResourceW(module, name, L"PNG")))
            return nullptr;
        *alpha = png.HasAlpha();
        return static_cast<HBITMAP>(png.Detach());
    }
    if (IsResourceBitmap32Bit(module, name)) {
        HBITMAP bitmap = LoadResourceBitmap32(module, name);
        *alpha = bitmap != nullptr;
        return bitmap;
    }
    return static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE));
}

HBITMAP LoadBitmapFromFile(LPCWSTR fileName, BOOL* alpha)
{
    BOOL dummy = FALSE;
    if (alpha == nullptr)
        alpha = &dummy;
    *alpha = FALSE;
    if (IsPngFile(fileName)) {
        CTKPGraphicBitmapPng png;
        if (!png.LoadFromFile(fileName))
            return nullptr;
        *alpha = png.HasAlpha();
        return static_cast<HBITMAP>(png.Detach());
    }
    const BOOL is32 = IsBitmap32File(fileName);
    // Only 32-bit files get LR_CREATEDIBSECTION, so their pixels, alpha byte included, stay in a
    // DIB section.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, fileName, IMAGE_BITMAP, 0, 0,
        LR_LOADFROMFILE | LR_DEFAULTSIZE | (is32 ? LR_CREATEDIBSECTION : 0)));
    *alpha = bitmap != nullptr && is32;
    return bitmap;
}

HBITMAP LoadIconFileImage(LPCWSTR fileName, int width)
{
    std::vector<BYTE> file;
    // The ICO layout is a 6-byte header (reserved, type and count as little-endian words) followed
    // by 16-byte directory entries. A type of 1 marks an icon file.
    if (!ReadWholeFile(fileName, file) || file.size() < 6)
        return nullptr;
    const BYTE* p = file.data();
    // Words are assembled byte by byte, so alignment and host byte order do not matter.
    const WORD type = static_cast<WORD>(p[2] | (p[3] << 8));
    const WORD count = static_cast<WORD>(p[4] | (p[5] << 8));
    if (type != 1)
        return nullptr;
    for (WORD i = 0; i < count; ++i) {
        // Example: entry 2 starts at 6 + 2*16 = 38. A directory that runs past the end of the file
        // ends the search with null.
        const size_t at = 6 + static_cast<size_t>(i) * 16;
        if (at + 16 > file.size())
            return nullptr;
        const BYTE* e = p + at;
        // In the directory a width byte of 0 stands for 256.
        const int entryWidth = e[0] == 0 ? 256 : e[0];
        const WORD bitCount = static_cast<WORD>(e[6] | (e[7] << 8));
        DWORD bytes, offset;
        std::memcpy(&bytes, e + 8, 4);
        std::memcpy(&offset, e + 12, 4);
        // Only 32-bit entries are considered. A width of 0 accepts the first usable entry of any
        // size; any other width needs an exact match. In the next test, offset is compared with
        // the file size first, so file.size() - offset cannot wrap.
        if (bitCount != 32 || (width != 0 && entryWidth != width))
            continue;
        // The entry must lie inside the file; PNG-compressed entries are not bitmaps.
        if (offset > file.size() || bytes > file.size() - offset || bytes < sizeof(BITMAPINFOHEADER) ||
            HasPngSignature(p + offset, bytes))
            continue;
        BITMAPINFOHEADER header;
        std::memcpy(&header, p + offset, sizeof(header));
        // An entry's header height covers the colour rows plus the AND-mask rows, so it must be
        // positive and even. Example: a 32x32 entry stores 64, which is halved to 32 and then
        // needs 32*32*4 = 4096 colour bytes after the header.
        if (header.biHeight <= 0 || header.biHeight % 2 != 0)
            continue;
        header.biHeight /= 2;   // the AND mask follows the colour bytes
        if (!IsUsable32BitHeader(header, bytes - sizeof(BITMAPINFOHEADER)))
            continue;
        // The bottom-up colour rows are copied and the mask that follows them is ignored.
        return DibFromHeader(header, p + offset + sizeof(BITMAPINFOHEADER));
    }
    return nullptr;
}

HBITMAP Create32BitDIBSection(HDC dc, int width, int height, BYTE** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height makes a bottom-up DIB, whose first row in memory is the bottom row. *bits
    // receives the section's pixel pointer.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    if (bits != nullptr)
        *bits = static_cast<BYTE*>(p);
    return bitmap;
}

HBITMAP Create32BitTopDownDIBSection(HDC dc, int width, int height, DWORD** bits)
{
    // *bits is cleared first and set only on success. Non-positive sizes return null without
    // calling GDI.
    if (bits != nullptr)
        *bits = nullptr;
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes rows top-down, so pixel (x, y) is at index y*width + x, the indexing
    // DrawWithCoverageAlpha uses.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    if (bits != nullptr && bitmap != nullptr)
        *bits = static_cast<DWORD*>(p);
    return bitmap;
}

BOOL ReadBitmapBits32(HDC dc, HBITMAP bitmap, BITMAPINFO** header, BYTE** pixels, UINT* size)
{
    *header = nullptr;
    *pixels = nullptr;
    *size = 0;
    BITMAP bm = {};
    // Only 32-bit bitmaps with a positive width and height are read.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(bm), &bm) == 0 || bm.bmBitsPixel != 32 || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return FALSE;
    const ULONGLONG bytes = static_cast<ULONGLONG>(bm.bmWidth) * bm.bmHeight * 4;
    if (bytes > static_cast<ULONGLONG>(kMaxFileBytes))
        return FALSE;
    // calloc zero-fills the header fields that are not set below. The header buffer has room for
    // three RGBQUAD entries after the header.
    BITMAPINFO* info = static_cast<BITMAPINFO*>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 3 * sizeof(RGBQUAD)));
    BYTE* bits = static_cast<BYTE*>(std::malloc(static_cast<size_t>(bytes)));
    if (info == nullptr || bits == nullptr) {
        std::free(info);
        std::free(bits);
        return FALSE;
    }
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = bm.bmWidth;
    // A positive height asks for bottom-up rows, the same layout as the DIB that TransformBitmap32
    // builds from this header.
    info->bmiHeader.biHeight = bm.bmHeight;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(bytes);
    // Success requires every scan line to be copied. On failure both buffers are freed and the
    // outputs stay null. On success the caller owns them and releases them with free.
    if (GetDIBits(dc, bitmap, 0, bm.bmHeight, bits, info, DIB_RGB_COLORS) != bm.bmHeight) {
        std::free(info);
        std::free(bits);
        return FALSE;
    }
    *header = info;
    *pixels = bits;
    *size = static_cast<UINT>(bytes);
    return TRUE;
}

HBITMAP CopyBitmap32(HBITMAP bitmap)
{
    // With an identity transform, the result is a new DIB holding the same pixels.
    return TransformBitmap32(bitmap, [](const BITMAPINFOHEADER&, BYTE*) { return true; });
}

HBITMAP PremultiplyAlphaBitmap(HBITMAP bitmap, BOOL* flag)
{
    return TransformBitmap32(bitmap, [flag](const BITMAPINFOHEADER& h, BYTE* pixels) {
        const size_t count = static_cast<size_t>(h.biWidth) * h.biHeight;
        // With a flag given, the pixels are scanned first. Any partly transparent alpha, or an
        // opaque pixel seen after a fully clear one, sets *flag. If none does, the pixels are left
        // unchanged and the result is a plain copy. A flag already TRUE on entry skips the scan.
        if (flag != nullptr) {
            bool seenClear = false;
            for (size_t i = 0; i < count && !*flag; ++i) {
                const BYTE a = pixels[i * 4 + 3];
                if ((a > 0 && a < 255) || (a == 255 && seenClear))
                    *flag = TRUE;
                seenClear = seenClear || a == 0;
            }
            if (!*flag)
                return true;
        }
        for (size_t i = 0; i < count; ++i) {
            BYTE* p = pixels + i * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
        }
        return true;
    });
}

HBITMAP MirrorBitmap32(HBITMAP bitmap)
{
    return TransformBitmap32(bitmap, [](const BITMAPINFOHEADER& h, BYTE* pixels) {
        DWORD* p = reinterpret_cast<DWORD*>(pixels);
        for (LONG y = 0; y < h.biHeight; ++y) {
            DWORD* row = p + static_cast<size_t>(y) * h.biWidth;
            // Each row is reversed in place by swapping its ends inward. Example: width 5 swaps 0
            // with 4 and 1 with 3, and leaves 2. Row order is unchanged.
            for (LONG l = 0, r = h.biWidth - 1; l < r; ++l, --r) {
                const DWORD t = row[l];
                row[l] = row[r];
                row[r] = t;
            }
        }
        return true;
    });
}

COLORREF GetBitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return CLR_INVALID;
    HGDIOBJ old = SelectObject(dc, bitmap);
    // GetPixel answers CLR_INVALID for a point outside the bitmap.
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

SIZE GetIconSize(HICON icon)
{
    SIZE size = {0, 0};
    ICONINFO info = {};
    // GetIconInfo creates mask and colour bitmaps that the caller must delete, which is done below
    // on every path that got them.
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return size;
    BITMAP bm = {};
    if (info.hbmMask != nullptr && GetObjectW(info.hbmMask, sizeof(bm), &bm) != 0) {
        size.cx = bm.bmWidth;
        // A monochrome icon has no colour bitmap and stacks its two masks in one bitmap, so the
        // height is halved. Example: a 32x64 mask gives 32x32.
        size.cy = info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2;
    }
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return size;
}

HICON CreateScaledIcon(HICON icon, int sourceWidth, int sourceHeight, int targetWidth)
{
    if (targetWidth == 0 || (sourceWidth == 0 && sourceHeight == 0) || sourceWidth == 0)
        return nullptr;
    // Equal widths copy the icon unchanged, even if the heights differ.
    if (sourceWidth == targetWidth)
        return CopyIcon(icon);
    // The height keeps the aspect ratio, rounded by MulDiv. Example: 32x24 scaled to width 16
    // gives height 12.
    const int targetHeight = MulDiv(sourceHeight, targetWidth, sourceWidth);
    HIMAGELIST list = ImageList_Create(targetWidth, targetHeight, ILC_COLOR32 | ILC_MASK, 1, 0);
    if (list == nullptr)
        return nullptr;
    HICON scaled = nullptr;
    // Index -1 appends the icon to a list whose image size is the target size. The icon taken back
    // is a new handle that outlives the list and belongs to the caller.
    if (ImageList_ReplaceIcon(list, -1, icon) >= 0)
        scaled = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ImageList_Destroy(list);
    return scaled;
}

namespace {

// Source over destination for a premultiplied source; sums are held at 255 so a source whose
// colour exceeds its alpha cannot wrap around.
BOOL AlphaBlendReplacement(HDC dest, const RECT& d, HDC source, const RECT& s)
{
    // The blend runs at the destination size, with the source region stretched to fit it.
    const int w = Width(d), h = Height(d);
    if (w <= 0 || h <= 0)
        return FALSE;
    HDC work = CreateCompatibleDC(dest);
    if (work == nullptr)
        return FALSE;
    BYTE *src = nullptr, *dst = nullptr, *out = nullptr;
    HBITMAP srcBmp = Create32BitDIBSection(dest, w, h, &src);
    HBITMAP dstBmp = Create32BitDIBSection(dest, w, h, &dst);
    HBITMAP outBmp = Create32BitDIBSection(dest, w, h, &out);
    BOOL ok = srcBmp && dstBmp && outBmp && src && dst && out;
    if (ok) {
        HGDIOBJ old = SelectObject(work, srcBmp);
        const int oldMode = SetStretchBltMode(work, COLORONCOLOR);
        ok = StretchBlt(work, 0, 0, w, h, source, s.left, s.top, Width(s), Height(s), SRCCOPY);
        SelectObject(work, dstBmp);
        ok = ok && StretchBlt(work, 0, 0, w, h, dest, d.left, d.top, w, h, SRCCOPY);
        // GdiFlush completes GDI's batched blits before the pixel bytes are read directly.
        GdiFlush();
        if (ok) {
            const size_t count = static_cast<size_t>(w) * h * 4;
            for (size_t i = 0; i < count; i += 4) {
                const int inverse = 255 - src[i + 3];
                for (int c = 0; c < 4; ++c) {
                    // Premultiplied source-over applied to all four bytes, alpha included.
                    // Example: source 100 with alpha 128 over destination 200 gives 100 +
                    // 200*127/255 = 199.
                    const int v = src[i + c] + dst[i + c] * inverse / 255;
                    out[i + c] = static_cast<BYTE>(v > 255 ? 255 : v);
                }
            }
            SelectObject(work, outBmp);
            // Only the blended result is written back to the destination.
            ok = BitBlt(dest, d.left, d.top, w, h, work, 0, 0, SRCCOPY);
        }
        SetStretchBltMode(work, oldMode);
        SelectObject(work, old);
    }
    if (srcBmp) DeleteObject(srcBmp);
    if (dstBmp) DeleteObject(dstBmp);
    if (outBmp) DeleteObject(outBmp);
    DeleteDC(work);
    return ok;
}

BOOL Copy(HDC dest, const RECT& d, HDC source, const RECT& s, DWORD rop)
{
    // Equal sizes use BitBlt; otherwise StretchBlt scales the source to the destination.
    if (Width(d) == Width(s) && Height(d) == Height(s))
        return BitBlt(dest, d.left, d.top, Width(d), Height(d), source, s.left, s.top, rop);
    return StretchBlt(dest, d.left, d.top, Width(d), Height(d), source, s.left, s.top, Width(s), Height(s), rop);
}

BOOL TransparentBltReplacement(HDC dest, const RECT& d, HDC source, const RECT& s, COLORREF transparent)
{
    // The working bitmaps are made at the source size, and Copy scales them to the destination at
    // the end.
    const int w = Width(s), h = Height(s);
    if (w <= 0 || h <= 0)
        return FALSE;
    HDC colourDc = CreateCompatibleDC(dest);
    HDC maskDc = CreateCompatibleDC(dest);
    HBITMAP colour = CreateCompatibleBitmap(dest, w, h);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    BOOL ok = colourDc && maskDc && colour && mask;
    if (ok) {
        HGDIOBJ oldColour = SelectObject(colourDc, colour);
        HGDIOBJ oldMask = SelectObject(maskDc, mask);
        // These destination colours control how the monochrome mask is converted under SRCAND:
        // white bits keep the destination, black bits clear it.
        const COLORREF oldBk = SetBkColor(dest, RGB(255, 255, 255));
        const COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));

        BitBlt(colourDc, 0, 0, w, h, source, s.left, s.top, SRCCOPY);
        // The mask is white where the colour bitmap shows the transparent colour.
        SetBkColor(colourDc, transparent);
        // In a colour-to-monochrome blit, pixels that equal the source DC's background colour
        // become white bits and all others become black.
        BitBlt(maskDc, 0, 0, w, h, colourDc, 0, 0, SRCCOPY);
        // The mask is converted with white bits becoming black and black bits becoming white, so
        // SRCAND blackens the transparent pixels of the colour copy. If the transparent colour is
        // black, those pixels are already black.
        if (transparent != RGB(0, 0, 0)) {
            SetBkColor(colourDc, RGB(0, 0, 0));
            SetTextColor(colourDc, RGB(255, 255, 255));
            BitBlt(colourDc, 0, 0, w, h, maskDc, 0, 0, SRCAND);
        }
        const RECT whole = {0, 0, w, h};
        // AND with the mask clears the destination under the opaque pixels. OR with the colour
        // copy then paints them, while the black transparent pixels leave the destination as it
        // was.
        ok = Copy(dest, d, maskDc, whole, SRCAND) && Copy(dest, d, colourDc, whole, SRCPAINT);

        SetBkColor(dest, oldBk);
        SetTextColor(dest, oldText);
        SelectObject(colourDc, oldColour);
        SelectObject(maskDc, oldMask);
    }
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    if (colourDc) DeleteDC(colourDc);
    if (maskDc) DeleteDC(maskDc);
    return ok;
}

} // namespace

BOOL AlphaBlendOp(HDC dest, const RECT& d, HDC source, const RECT& s)
{
    CTKPMsimg32& blits = CTKPMsimg32::Current();
    // The system AlphaBlend is used when present and either the system is Windows 2000 or later or
    // the source rectangle starts at 0,0. The blend is source-over with constant alpha 255 and
    // per-pixel alpha, which takes premultiplied source pixels.
    if (blits.HasAlphaBlend() && (tkp::GetOsVersionInfo().IsWin2000OrLater() || (s.left == 0 && s.top == 0))) {
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return blits.AlphaBlend(dest, d, source, s, blend);
    }
    return AlphaBlendReplacement(dest, d, source, s);
}

BOOL TransparentBltOp(HDC dest, const RECT& d, HDC source, const RECT& s, COLORREF transparent)
{
    CTKPMsimg32& blits = CTKPMsimg32::Current();
    // The system TransparentBlt is used only on Windows 2000 or later.
    if (blits.HasTransparentBlt() && tkp::GetOsVersionInfo().IsWin2000OrLater())
        return blits.TransparentBlt(dest, d, source, s, transparent);
    return TransparentBltReplacement(dest, d, source, s, transparent);
}

// Sets the alpha byte of every pixel in the rectangle to 255 and leaves the colours unchanged: the
// area is copied into a 32-bit DIB, edited and copied back.
BOOL MakeRectOpaque(HDC dc, const RECT& rect)
{
    const int w = Width(rect), h = Height(rect);
    if (w <= 0 || h <= 0)
        return FALSE;
    HDC work = CreateCompatibleDC(dc);
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(dc, w, h, &bits);
    BOOL ok = work && bitmap && bits;
    if (ok) {
        HGDIOBJ old = SelectObject(work, bitmap);
        ok = BitBlt(work, 0, 0, w, h, dc, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        // Starting at byte 3 and stepping by 4 visits only alpha bytes. The loop is skipped if the
        // first copy failed.
        for (size_t i = 3; ok && i < static_cast<size_t>(w) * h * 4; i += 4)
            bits[i] = 0xFF;
        ok = ok && BitBlt(dc, rect.left, rect.top, w, h, work, 0, 0, SRCCOPY);
        SelectObject(work, old);
    }
    if (bitmap) DeleteObject(bitmap);
    if (work) DeleteDC(work);
    return ok;
}

BOOL MakeRectOpaque(CDC* dc, const RECT& rect)
{
    // A null CDC answers FALSE.
    return dc != nullptr && MakeRectOpaque(dc->GetSafeHdc(), rect);
}

namespace {
BYTE Channel(DWORD pixel, int shift) { return static_cast<BYTE>((pixel >> shift) & 0xFF); }

// The pixel drawn over black and over white, put over `under`: the difference between the two
// is what showed through; over black the colour is already multiplied by its coverage.
DWORD ComposeOver(DWORD overBlack, DWORD overWhite, DWORD under)
{
    // shown is the sum of the per-channel white-minus-black differences, from 0 to 765. Alpha is
    // 255 minus its rounded third. Examples: identical passes give alpha 255; black over 0 and
    // white over 255 gives shown 765 and alpha 0.
    int shown = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        shown += std::max(0, std::min(255, static_cast<int>(Channel(overWhite, shift)) - Channel(overBlack, shift)));
    const int alpha = 255 - (shown + 1) / 3;
    DWORD result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const int source = shift == 24 ? alpha : Channel(overBlack, shift);
        // Over black the colour is already multiplied by its coverage, so each byte is colour +
        // under*(255-alpha)/255, rounded and clamped. Example: 64 over under 200 with alpha 128
        // gives 64 + 100 = 164. The alpha byte combines alpha with the under alpha in the same
        // way.
        const int value = std::min(255, source + (Channel(under, shift) * (255 - alpha) + 127) / 255);
        result |= static_cast<DWORD>(value) << shift;
    }
    return result;
}
} // namespace

// Draws the callback twice, once over black and once over white. From the difference it infers
// per-pixel coverage and composes the drawing onto the rectangle's current contents. Answers
// FALSE, having drawn nothing onto dc, when setup fails or the rectangle is empty.
BOOL DrawWithCoverageAlpha(HDC dc, const RECT& rect, const std::function<void(HDC)>& draw)
{
    const int w = Width(rect), h = Height(rect);
    if (dc == nullptr || w <= 0 || h <= 0)
        return FALSE;
    DWORD* passes[2] = {nullptr, nullptr};
    DWORD* under = nullptr;
    HBITMAP bitmaps[3]
        = {Create32BitTopDownDIBSection(dc, w, h, &passes[0]), Create32BitTopDownDIBSection(dc, w, h, &passes[1]),
           Create32BitTopDownDIBSection(dc, w, h, &under)};
    HDC work = CreateCompatibleDC(dc);
    BOOL ok = work != nullptr && passes[0] != nullptr && passes[1] != nullptr && under != nullptr;
    const size_t count = static_cast<size_t>(w) * h;
    if (ok) {
        HGDIOBJ old = SelectObject(work, bitmaps[2]);
        // under starts as a copy of what dc currently shows in the rectangle.
        ok = BitBlt(work, 0, 0, w, h, dc, rect.left, rect.top, SRCCOPY);
        const DWORD backgrounds[2] = {0x00000000, 0x00FFFFFF};
        for (int pass = 0; ok && pass < 2; ++pass) {
            SelectObject(work, bitmaps[pass]);
            // Flushing before the bytes are filled makes sure earlier GDI work on this DIB has
            // landed.
            GdiFlush();
            std::fill(passes[pass], passes[pass] + count, backgrounds[pass]);
            const int saved = SaveDC(work);
            // The viewport offset lets the callback draw in dc's own coordinates:
            // rect.left,rect.top lands at 0,0 of the work bitmap. SaveDC and RestoreDC undo
            // whatever the callback changes, so the second pass starts the same way.
            SetViewportOrgEx(work, -rect.left, -rect.top, nullptr);
            draw(work);
            RestoreDC(work, saved);
        }
        // Flushing lets the second pass's drawing reach the bits before they are read.
        GdiFlush();
        for (size_t i = 0; ok && i < count; ++i)
            under[i] = ComposeOver(passes[0][i], passes[1][i], under[i]);
        SelectObject(work, bitmaps[2]);
        ok = ok && BitBlt(dc, rect.left, rect.top, w, h, work, 0, 0, SRCCOPY);
        SelectObject(work, old);
    }
    for (HBITMAP bitmap : bitmaps) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
    if (work != nullptr)
        DeleteDC(work);
    return ok;
}

void DrawWithCoverageAlphaOrPlain(HDC dc, const RECT& rect, const std::function<void(HDC)>& draw)
{
    // The fallback draws once, straight onto dc and without coverage alpha.
    if (!DrawWithCoverageAlpha(dc, rect, draw))
        draw(dc);
}

BOOL DrawBitmapPartAlpha(CDC* dc, HBITMAP bitmap, int x, int y, int width, int height, int sourceX, int sourceY,
                         int sourceWidth, int sourceHeight)
{
    if (dc == nullptr || bitmap == nullptr)
        return FALSE;
    // A zero source size means the same size as the destination, so no stretching.
    if (sourceWidth == 0 && sourceHeight == 0) {
        sourceWidth = width;
        sourceHeight = height;
    }
    CTKPCompatibleDC source(dc, bitmap);
    if (source.GetSafeHdc() == nullptr)
        return FALSE;
    const RECT destRect = {x, y, x + width, y + height};
    const RECT sourceRect = {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight};
    // The call goes through AlphaBlendOp, so the bitmap's pixels are blended as premultiplied
    // alpha.
    return AlphaBlendOp(dc->GetSafeHdc(), destRect, source.GetSafeHdc(), sourceRect);
}
