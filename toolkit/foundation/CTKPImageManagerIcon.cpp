/*
 * Holds one icon of a set as a row of image slots: normal, disabled, hot, checked and pressed
 * images, plus faded, shadow and disabled images generated from them. The state getters fall back
 * from hot to normal and from checked or pressed to hot. Generated images are built on first use
 * by TransformImage, which works on 32-bit top-down pixel copies. Setting the normal image clears
 * every slot and refreshes the owning set, while setting another state drops only the generated
 * images. Serialize writes each supplied slot as two bitmap records, and loading checks every
 * record's header and sizes before copying pixels.
 */
#include "CTKPImageManagerIcon.h"
#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPImageManagerImageList.h"
#include "TKBitmap32.h"

#include <cmath>
#include <commctrl.h>
#include <functional>
#include <vector>

IMPLEMENT_DYNAMIC(CTKPImageManagerIcon, CCmdTarget)

namespace {

// Maps a pixel in the 0x00RRGGBB layout to a new colour; the callers keep the source alpha byte
// and use only the low 24 bits of the result.
typedef std::function<DWORD(DWORD)> PixelTransform;

// A stored bitmap is at most this big; anything larger is a damaged stream.
const int kMaxStoredDimension = 4096;
// Upper bound on the pixel byte count a record may announce; a larger count throws before any
// section is made.
const ULONGLONG kMaxStoredPixelBytes = 64ull * 1024 * 1024;
// The largest header accepted: the info header plus a full 256-entry colour table.
const DWORD kMaxHeaderBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

BITMAPINFOHEADER TopDown32Header(int width, int height)
{
    // A negative height makes the DIB top-down, so index 0 is the top-left pixel; 32-bit rows need
    // no padding, so the buffer is exactly width * height DWORDs.
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

bool ReadPixels32(HBITMAP bitmap, int& width, int& height, std::vector<DWORD>& pixels)
{
    BITMAP bm = {};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return false;
    width = bm.bmWidth;
    height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    BITMAPINFOHEADER header = TopDown32Header(width, height);
    pixels.assign(static_cast<size_t>(width) * height, 0);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return rows == height;
}

HBITMAP CreateFromPixels32(int width, int height, const std::vector<DWORD>& pixels)
{
    BITMAPINFOHEADER header = TopDown32Header(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
        memcpy(bits, pixels.data(), pixels.size() * sizeof(DWORD));
    return bitmap;
}

// A copy of the image with the transform applied to its visible pixels: every pixel of an alpha
// bitmap (alpha kept), the pixels of an icon whose mask bit is 0.
void TransformImage(const IconImageHandle& source, IconImageHandle& target, const PixelTransform& transform)
{
    // The target is cleared first, so every failure path leaves it empty.
    target.Clear();
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    if (source.HasBitmap()) {
        if (!ReadPixels32(source.GetBitmap(), width, height, pixels))
            return;
        for (DWORD& pixel : pixels)
            pixel = (pixel & 0xFF000000u) | (transform(pixel) & 0x00FFFFFFu);
        target.SetBitmap(CreateFromPixels32(width, height, pixels));
        return;
    }
    if (source.GetIcon() == nullptr)
        return;
    ICONINFO info = {};
    if (!GetIconInfo(source.GetIcon(), &info))
        return;
    int maskWidth = 0, maskHeight = 0;
    std::vector<DWORD> mask;
    // The mask is read at the colour bitmap's width, so mask[i] lines up with pixels[i] row by
    // row; a mask at least as tall as the colour bitmap is accepted.
    if (info.hbmColor != nullptr && ReadPixels32(info.hbmColor, width, height, pixels) &&
        ReadPixels32(info.hbmMask, maskWidth, maskHeight, mask) && maskWidth == width && maskHeight >= height) {
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Only pixels with a mask value of 0, the ones drawn from the colour bitmap, are
            // transformed.
            if ((mask[i] & 0x00FFFFFFu) == 0)
                pixels[i] = (pixels[i] & 0xFF000000u) | (transform(pixels[i]) & 0x00FFFFFFu);
        }
        HBITMAP color = CreateFromPixels32(width, height, pixels);
        // The original mask is paired with the new colour bitmap. CreateIconIndirect copies both,
        // so the colour bitmap is deleted right after.
        ICONINFO made = {TRUE, 0, 0, info.hbmMask, color};
        if (color != nullptr)
            target.SetIcon(CreateIconIndirect(&made));
        if (color != nullptr)
            DeleteObject(color);
    } else {
        // A monochrome icon, or one whose bitmaps cannot be read, gets an untransformed copy.
        target.SetIcon(CopyIcon(source.GetIcon()));
    }
    // GetIconInfo hands back new bitmaps, which the caller must delete.
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
}

// Channels of the 0x00RRGGBB layout GetDIBits produces, with blue in the low byte, unlike a
// COLORREF, which keeps red in the low byte.
inline int Red(DWORD pixel) { return (pixel >> 16) & 0xFF; }
inline int Green(DWORD pixel) { return (pixel >> 8) & 0xFF; }
inline int Blue(DWORD pixel) { return pixel & 0xFF; }
inline DWORD Pixel(int red, int green, int blue)
{
    return (static_cast<DWORD>(red) << 16) | (static_cast<DWORD>(green) << 8) | static_cast<DWORD>(blue);
}

// ---- stored bitmaps ----

void StoreBitmapRecord(CArchive& ar, HBITMAP bitmap)
{
    BITMAP bm = {};
    // A missing bitmap is a single zero count, which LoadBitmapRecord reads as no bitmap.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(bm), &bm) == 0) {
        ar.WriteCount(0);
        return;
    }
    // Monochrome bitmaps such as masks stay at 1 bpp; every other depth is stored at 32 bpp.
    const int bitsPerPixel = bm.bmBitsPixel == 1 ? 1 : 32;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    const DWORD entries = bitsPerPixel == 4 ? 16 : bitsPerPixel == 8 ? 256 : 3;
    const DWORD headerBytes = sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD);
    std::vector<BYTE> header(headerBytes, 0);
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = bm.bmWidth;
    // Always stored bottom-up with a positive height, whatever the source's orientation.
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = static_cast<WORD>(bitsPerPixel);
    info->biCompression = BI_RGB;
    // Rows are padded to 4 bytes: a 16-pixel row is 4 bytes at 1 bpp and 64 bytes at 32 bpp.
    const DWORD stride = ((static_cast<DWORD>(bm.bmWidth) * bitsPerPixel + 31) / 32) * 4;
    info->biSizeImage = stride * height;
    std::vector<BYTE> pixels(info->biSizeImage, 0);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(header.data()), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A record is a count and the header, then a count and the pixels.
    ar.WriteCount(headerBytes);
    ar.Write(header.data(), headerBytes);
    ar.WriteCount(pixels.size());
    ar.Write(pixels.data(), static_cast<UINT>(pixels.size()));
}

void SkipBytes(CArchive& ar, ULONGLONG count)
{
    // Consumes the bytes in 4 KB pieces so the stream stays in step; EnsureRead throws if the
    // stream ends early.
    BYTE scratch[4096];
    while (count > 0) {
        const UINT chunk = count > sizeof(scratch) ? static_cast<UINT>(sizeof(scratch)) : static_cast<UINT>(count);
        ar.EnsureRead(scratch, chunk);
        count -= chunk;
    }
}

bool IsUsableHeader(const BITMAPINFOHEADER& info)
{
    const int height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    const WORD bpp = info.biBitCount;
    return info.biSize == sizeof(BITMAPINFOHEADER) && info.biWidth > 0 && info.biWidth <= kMaxStoredDimension &&
           height > 0 && height <= kMaxStoredDimension && info.biPlanes == 1 &&
           (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) &&
           (info.biCompression == BI_RGB || (info.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) &&
           info.biClrUsed <= 256;
}

// The sizes in a stored record are not trusted: the header must describe a plausible DIB, and
// no more pixel bytes are copied than the DIB section holds.
HBITMAP LoadBitmapRecord(CArchive& ar)
{
    const DWORD headerBytes = static_cast<DWORD>(ar.ReadCount());
    // A zero header count marks an absent bitmap, as StoreBitmapRecord and StoreImage write it.
    if (headerBytes == 0)
        return nullptr;
    if (headerBytes < sizeof(BITMAPINFOHEADER) || headerBytes > kMaxHeaderBytes)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // The buffer is always the maximum size and zero-filled, so colour entries past a short header
    // read as zeros.
    std::vector<BYTE> header(kMaxHeaderBytes, 0);
    ar.EnsureRead(header.data(), headerBytes);
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
    const ULONGLONG pixelBytes = ar.ReadCount();
    if (!IsUsableHeader(*info) || pixelBytes > kMaxStoredPixelBytes)
        AfxThrowArchiveException(CArchiveException::badSchema);
    const ULONGLONG height = info->biHeight < 0 ? -static_cast<LONGLONG>(info->biHeight) : info->biHeight;
    // Computed in 64 bits: a 4096-wide 32-bpp row is 16384 bytes, and 4096 such rows make 64 MB.
    const ULONGLONG stride = ((static_cast<ULONGLONG>(info->biWidth) * info->biBitCount + 31) / 32) * 4;
    const ULONGLONG dibBytes = stride * height;
    // A biSizeImage of 0 falls back to the announced pixel count.
    ULONGLONG imageBytes = info->biSizeImage != 0 ? info->biSizeImage : pixelBytes;
    info->biSizeImage = 0;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        // A bitmap that cannot be created still has its pixel bytes skipped, so the next record is
        // read from the right place.
        SkipBytes(ar, pixelBytes);
        return nullptr;
    }
    // Copies the smallest of the announced, declared and allocated sizes: 5000 bytes announced
    // into a 4096-byte section copies 4096 and skips 904.
    ULONGLONG copy = pixelBytes;
    if (copy > imageBytes)
        copy = imageBytes;
    if (copy > dibBytes)
        copy = dibBytes;
    // If a read throws, the guard deletes the section; it is dismissed once the record has been
    // fully consumed.
    CScopeExit dropBitmap([bitmap] { DeleteObject(bitmap); });
    ar.EnsureRead(bits, static_cast<UINT>(copy));
    SkipBytes(ar, pixelBytes - copy);
    dropBitmap.Dismiss();
    return bitmap;
}

void StoreImage(CArchive& ar, const IconImageHandle& image)
{
    // Every image is two records: a bitmap writes its own record then an empty one, and an icon
    // writes its colour record then its mask record.
    if (image.HasBitmap()) {
        StoreBitmapRecord(ar, image.GetBitmap());
        ar.WriteCount(0);
        return;
    }
    ICONINFO info = {};
    if (image.GetIcon() == nullptr || !GetIconInfo(image.GetIcon(), &info) || info.hbmColor == nullptr) {
        // An icon without a colour bitmap, or no image at all, becomes two empty records; the mask
        // GetIconInfo made is still deleted.
        if (info.hbmMask != nullptr)
            DeleteObject(info.hbmMask);
        ar.WriteCount(0);
        ar.WriteCount(0);
        return;
    }
    StoreBitmapRecord(ar, info.hbmColor);
    StoreBitmapRecord(ar, info.hbmMask);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

HICON IconFromBitmaps(HBITMAP color, HBITMAP mask)
{
    BITMAP bm = {};
    if (GetObjectW(color, sizeof(bm), &bm) == 0)
        return nullptr;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // The icon is built through a one-image masked image list, which takes the colour and mask and
    // returns a new icon; the inputs stay with the caller.
    HIMAGELIST list = ImageList_Create(bm.bmWidth, height, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (list == nullptr)
        return nullptr;
    HICON icon = nullptr;
    // ImageList_Add returns the index of the added image, which is 0 for the first one in a new
    // list.
    if (ImageList_Add(list, color, mask) == 0)
        icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ImageList_Destroy(list);
    return icon;
}

void LoadImage(CArchive& ar, IconImageHandle& image)
{
    image.Clear();
    HBITMAP first = LoadBitmapRecord(ar);
    // If reading the second record throws, the guard deletes the first bitmap.
    CScopeExit dropFirst([first] {
        if (first != nullptr)
            DeleteObject(first);
    });
    HBITMAP second = LoadBitmapRecord(ar);
    dropFirst.Dismiss();
    if (first == nullptr) {
        if (second != nullptr)
            DeleteObject(second);
        return;
    }
    // A first record alone is an alpha bitmap and goes to the image; both records rebuild an icon,
    // after which both bitmaps are deleted here.
    if (second == nullptr) {
        image.SetBitmap(first);
        return;
    }
    image.SetIcon(IconFromBitmaps(first, second));
    DeleteObject(first);
    DeleteObject(second);
}

// Not every GDI draws an icon given a negative width; the icon is drawn normally onto a mirrored
// copy of the background, which is then mirrored back.
void DrawIconMirrored(HDC target, int x, int y, HICON icon, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    if (memory != nullptr && bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // The background is copied into the memory bitmap flipped horizontally: the destination
        // starts at width - 1 with a negative width.
        StretchBlt(memory, width - 1, 0, -width, height, target, x, y, width, height, SRCCOPY);
        DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
        // The flipped result is copied back flipped again, so the background is restored and the
        // icon appears mirrored.
        StretchBlt(target, x + width - 1, y, -width, height, memory, 0, 0, width, height, SRCCOPY);
        SelectObject(memory, old);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    if (memory != nullptr)
        DeleteDC(memory);
}

}  // namespace

CTKPImageManagerIcon::CTKPImageManagerIcon(UINT id, int width, int height) : m_nID(id), m_nWidth(width), m_nHeight(height)
{
}

CTKPImageManagerIcon::~CTKPImageManagerIcon() = default;

IconImageHandle& CTKPImageManagerIcon::GetHotImage()
{
    // Hot falls back to normal; checked and pressed fall back to hot, and so to normal.
    return m_images[kHot].IsEmpty() ? m_images[kNormal] : m_images[kHot];
}

IconImageHandle& CTKPImageManagerIcon::GetCheckedImage()
{
    return m_images[kChecked].IsEmpty() ? GetHotImage() : m_images[kChecked];
}

IconImageHandle& CTKPImageManagerIcon::GetPressedImage()
{
    return m_images[kPressed].IsEmpty() ? GetHotImage() : m_images[kPressed];
}

IconImageHandle& CTKPImageManagerIcon::GetDisabledImage(BOOL generate)
{
    // A supplied disabled image wins. Otherwise the generated one is returned, built on demand
    // only when generate is TRUE; with FALSE the slot returned may be empty.
    if (!m_images[kDisabled].IsEmpty())
        return m_images[kDisabled];
    if (generate && m_images[kDisabledGenerated].IsEmpty())
        CreateDisabledImage();
    return m_images[kDisabledGenerated];
}

BOOL CTKPImageManagerIcon::HasDisabledImage() const
{
    return !m_images[kDisabled].IsEmpty() || !m_images[kDisabledGenerated].IsEmpty();
}

IconImageHandle& CTKPImageManagerIcon::GetFadedImage()
{
    if (m_images[kFaded].IsEmpty()) {
        const IconImageHandle& normal = m_images[kNormal];
        // On a low-colour screen an icon is copied unchanged instead of lightened.
        if (!normal.HasBitmap() && IsLowColorDC(nullptr)) {
            m_images[kFaded].CopyFrom(normal);
        } else {
            TransformImage(normal, m_images[kFaded], [](DWORD p) {
                // Moves each channel 30% toward white: 0 becomes 76 and 200 becomes 216.
                const auto lighten = [](int c) { return static_cast<int>(0.3 * 255 + 0.7 * c); };
                return Pixel(lighten(Red(p)), lighten(Green(p)), lighten(Blue(p)));
            });
        }
    }
    return m_images[kFaded];
}

IconImageHandle& CTKPImageManagerIcon::GetShadowImage()
{
    if (m_images[kShadow].IsEmpty()) {
        const COLORREF base = ColorManagerInstance().ColorByIndex(31);
        // Each channel of the colour manager's entry is scaled to three quarters (200 becomes
        // 150), and that one colour paints every visible pixel of the hot image.
        const DWORD shadow = Pixel(static_cast<int>(GetRValue(base) * 0.75), static_cast<int>(GetGValue(base) * 0.75),
                                   static_cast<int>(GetBValue(base) * 0.75));
        TransformImage(GetHotImage(), m_images[kShadow], [shadow](DWORD) { return shadow; });
    }
    return m_images[kShadow];
}

IconImageHandle& CTKPImageManagerIcon::GetImageByState(int state)
{
    switch (state) {
    case stateDisabled: return GetDisabledImage(TRUE);
    case stateHot: return GetHotImage();
    case stateChecked: return GetCheckedImage();
    case statePressed: return GetPressedImage();
    // Unknown states get the normal image.
    default: return GetNormalImage();
    }
}

void CTKPImageManagerIcon::CreateDisabledImage(COLORREF dark, COLORREF light)
{
    const bool blend = dark != static_cast<COLORREF>(-1) && light != static_cast<COLORREF>(-1);
    TransformImage(m_images[kNormal], m_images[kDisabledGenerated], [=](DWORD p) {
        // Brightness uses the usual luma weights. With both colours given, it blends from dark
        // (for black) to light (for white); otherwise grey is 255 times its square root, so a 128
        // grey becomes 180.
        const double b = (0.299 * Red(p) + 0.587 * Green(p) + 0.114 * Blue(p)) / 255.0;
        if (blend) {
            return Pixel(static_cast<int>((1 - b) * GetRValue(dark) + b * GetRValue(light)),
                         static_cast<int>((1 - b) * GetGValue(dark) + b * GetGValue(light)),
                         static_cast<int>((1 - b) * GetBValue(dark) + b * GetBValue(light)));
        }
        const int grey = static_cast<int>(255 * std::sqrt(b));
        return Pixel(grey, grey, grey);
    });
}

void CTKPImageManagerIcon::DropGeneratedImages()
{
    // Generated images are derived from the supplied ones and are built again on next use.
    m_images[kFaded].Clear();
    m_images[kShadow].Clear();
    m_images[kDisabledGenerated].Clear();
}

void CTKPImageManagerIcon::SetNormalImage(const IconImageHandle& image)
{
    IconImageHandle copy;
    copy.CopyFrom(image);
    TakeNormalImage(copy);
}

void CTKPImageManagerIcon::TakeNormalImage(IconImageHandle& image)
{
    // The image may be one of this icon's own: it is taken out before the slots are cleared.
    IconImageHandle kept;
    kept.TakeFrom(image);
    // Every slot is cleared, so state images made for the old normal image go with it.
    for (IconImageHandle& slot : m_images)
        slot.Clear();
    m_images[kNormal].TakeFrom(kept);
    const CSize extent = m_images[kNormal].GetExtent();
    // An empty or zero-sized image keeps the previous width and height.
    if (extent.cx > 0 && extent.cy > 0) {
        m_nWidth = extent.cx;
        m_nHeight = extent.cy;
    }
    m_bScaled = FALSE;
    // The owning set, if any, refreshes after the normal image has changed.
    if (m_pIconSet != nullptr)
        m_pIconSet->RefreshAll();
}

void CTKPImageManagerIcon::TakeStateImage(Slot slot, IconImageHandle& image)
{
    IconImageHandle kept;
    kept.TakeFrom(image);
    // The generated images may come from the replaced image (the shadow from hot, the disabled
    // image from normal), so they are dropped.
    DropGeneratedImages();
    m_images[slot].TakeFrom(kept);
}

void CTKPImageManagerIcon::SetImageOfState(int state, const IconImageHandle& image)
{
    // States outside stateNormal to statePressed are ignored, and no copy is made.
    if (state < stateNormal || state > statePressed)
        return;
    IconImageHandle copy;
    copy.CopyFrom(image);
    TakeImageOfState(state, copy);
}

void CTKPImageManagerIcon::TakeImageOfState(int state, IconImageHandle& image)
{
    switch (state) {
    case stateNormal: TakeNormalImage(image); break;
    case stateDisabled: TakeStateImage(kDisabled, image); break;
    case stateHot: TakeStateImage(kHot, image); break;
    case stateChecked: TakeStateImage(kChecked, image); break;
    case statePressed: TakeStateImage(kPressed, image); break;
    default: break;
    }
}

int CTKPImageManagerIcon::GetMirrorMode() const
{
    // The mode comes from the icon's own manager through its set, or from the global instance when
    // there is none.
    if (m_pIconSet != nullptr && m_pIconSet->GetImageManager() != nullptr)
        return m_pIconSet->GetImageManager()->GetMirrorMode();
    return ImageManagerInstance().GetMirrorMode();
}

void CTKPImageManagerIcon::Draw(CDC* dc, CPoint point, IconImageHandle& image, int width, int height)
{
    if (dc == nullptr)
        return;
    if (width == 0)
        width = m_nWidth;
    // Height 0 keeps the aspect ratio: a 16x24 icon drawn 32 wide is 48 tall.
    if (height == 0)
        height = m_nWidth != 0 ? width * m_nHeight / m_nWidth : 0;
    // An icon that belongs to an image list draws through the list, and the image argument is
    // ignored.
    if (m_pImageList != nullptr) {
        m_pImageList->DrawEntry(dc->GetSafeHdc(), m_nID, point.x, point.y, width, height);
        return;
    }
    if (image.IsEmpty())
        return;
    if (!image.HasBitmap()) {
        const int mode = GetMirrorMode();
        const bool mirror = mode == 1 || (mode == 2 && IsDCRightToLeft(dc));
        if (mirror)
            DrawIconMirrored(dc->GetSafeHdc(), point.x, point.y, image.GetIcon(), width, height);
        else
            DrawIconEx(dc->GetSafeHdc(), point.x, point.y, image.GetIcon(), width, height, 0, nullptr, DI_NORMAL);
        return;
    }
    HBITMAP premultiplied = image.GetPremultipliedBitmap();
    if (premultiplied == nullptr)
        return;
    const CSize extent = image.GetExtent();
    // Top clipping applies only at the natural height. With y = -4 and height 16, 12 rows are
    // drawn at y = 0 from source row 4, and a 16-pixel extent gives 16 - 4 * 16 / 16 = 12 source
    // rows.
    if (point.y < 0 && height == m_nHeight) {
        // Only the rows below the top of the DC: the source starts at row -y.
        const int skip = -point.y;
        if (skip >= height)
            return;
        DrawBitmapPartAlpha(dc, premultiplied, point.x, 0, width, height - skip, 0, skip, extent.cx,
                            extent.cy - skip * extent.cy / height);
        return;
    }
    DrawBitmapPartAlpha(dc, premultiplied, point.x, point.y, width, height, 0, 0, extent.cx, extent.cy);
}

void CTKPImageManagerIcon::DrawMonochrome(CDC* dc, CPoint point, IconImageHandle& image, int width, int height,
                                          COLORREF color)
{
    // Only icons are drawn in one colour; a bitmap image returns without drawing.
    if (dc == nullptr || image.HasBitmap() || image.GetIcon() == nullptr)
        return;
    if (width == 0)
        width = m_nWidth;
    if (height == 0)
        height = m_nWidth != 0 ? width * m_nHeight / m_nWidth : 0;
    if (width <= 0 || height <= 0)
        return;
    HDC target = dc->GetSafeHdc();
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    if (memory != nullptr && bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        RECT all = {0, 0, width, height};
        // The icon is drawn on white in a memory bitmap, then DrawStateW with DSS_MONO paints the
        // result in the brush colour.
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(memory, 0, 0, image.GetIcon(), width, height, 0, nullptr, DI_NORMAL);
        SelectObject(memory, old);
        HBRUSH brush = CreateSolidBrush(color);
        DrawStateW(target, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, point.x, point.y, width, height,
                   DST_BITMAP | DSS_MONO);
        DeleteObject(brush);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    if (memory != nullptr)
        DeleteDC(memory);
}

void CTKPImageManagerIcon::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Stores the height and version, then the five supplied images as record pairs; generated
        // images are never saved.
        ar << static_cast<LONG>(m_nHeight) << static_cast<LONG>(kSerializeVersion);
        StoreImage(ar, m_images[kNormal]);
        StoreImage(ar, m_images[kDisabled]);
        StoreImage(ar, m_images[kHot]);
        StoreImage(ar, m_images[kChecked]);
        StoreImage(ar, m_images[kPressed]);
        return;
    }
    LONG height = 0, version = 0;
    ar >> height >> version;
    // A height outside 0 to kMaxStoredSide marks a damaged stream.
    if (height < 0 || height > kMaxStoredSide)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_nHeight = height;
    for (IconImageHandle& slot : m_images)
        slot.Clear();
    LoadImage(ar, m_images[kNormal]);
    LoadImage(ar, m_images[kDisabled]);
    LoadImage(ar, m_images[kHot]);
    // Older streams hold fewer images: up to version 7 only normal, disabled and hot; up to
    // version 16 the checked image as well.
    if (version > 7)
        LoadImage(ar, m_images[kChecked]);
    if (version > 16)
        LoadImage(ar, m_images[kPressed]);
}
