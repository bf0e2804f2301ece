/*
 * Draws one theme bitmap into a device context as a nine-grid: each axis is cut into two fixed
 * ends and a stretched middle, and the nine pieces are copied with AlphaBlend for alpha images and
 * with BitBlt or StretchBlt otherwise. The public Draw methods pick a path: straight onto the
 * target, keyed (composed in a scratch bitmap, then the key colour dropped with TransparentBlt),
 * or alpha (composed in a 32-bit DIB whose alpha bytes are rewritten before blending). Each path
 * holds the store's lock, when there is a store, and DrawImage also swaps in a mirrored bitmap for
 * right-to-left contexts under it.
 */
#include "CTKPOffice2007Image.h"

#include "CTKPCompatibleDC.h"
#include "CTKPLockGuard.h"
#include "CTKPOffice2007Images.h"
#include "TKBitmap32.h"
#include <memory>

namespace {

const int kColorOnColor = COLORONCOLOR;
const BYTE kOpaque = 0xFF;

// One axis of the nine-grid: where the fixed ends stop. Ends longer than the extent share it
// in proportion to their sizes.
struct Split {
    int first;
    int last;
};

// When the two ends do not fit, they share the extent by their ratio: extent 10 with ends 8 and 4
// gives MulDiv(10, 8, 12) = 7 and 10 - 7 = 3. With both ends 0 the first test fails and the split
// stays {0, 0}, which keeps MulDiv from dividing by zero.
Split SplitAxis(int extent, int first, int last)
{
    if (first + last > 0 && extent <= first + last) {
        const int head = MulDiv(extent, first, first + last);
        return {head, extent - head};
    }
    // Ends that fit are kept as given, leaving a middle span of extent - first - last (possibly 0
    // when they fill it exactly).
    return {first, last};
}

// The three spans of an axis [from, to) with fixed ends.
void Spans(int from, int to, const Split& split, int edges[4])
{
    // The four edges bound the start, middle and end spans; for [0, 100) with split {7, 3} they
    // are 0, 7, 97, 100.
    edges[0] = from;
    edges[1] = from + split.first;
    edges[2] = to - split.last;
    edges[3] = to;
}

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { ::DeleteObject(bitmap); }
};
// Owns a GDI bitmap so every early return in the scratch-bitmap paths deletes it.
typedef std::unique_ptr<std::remove_pointer<HBITMAP>::type, BitmapDeleter> OwnedBitmap;

}  // namespace

CTKPOffice2007Image::CTKPOffice2007Image(CTKPOffice2007Images* store) : m_store(store) {}

CTKPOffice2007Image::~CTKPOffice2007Image()
{
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
}

BOOL CTKPOffice2007Image::LoadFromResource(HMODULE module, LPCWSTR resourceName)
{
    BOOL alpha = FALSE;
    HBITMAP bitmap = LoadBitmapResource(module, resourceName, &alpha);
    if (bitmap == nullptr)
        return FALSE;
    // If premultiplying fails, the straight-alpha bitmap is kept as it is.
    if (alpha) {
        // Alpha drawing expects premultiplied pixels; the resources hold straight alpha.
        HBITMAP premultiplied = PremultiplyAlphaBitmap(bitmap);
        if (premultiplied != nullptr) {
            ::DeleteObject(bitmap);
            bitmap = premultiplied;
        }
    }
    // Ownership of the bitmap passes to the image here; it is deleted on replacement or in the
    // destructor.
    SetBitmap(bitmap, alpha);
    return TRUE;
}

void CTKPOffice2007Image::SetBitmap(HBITMAP bitmap, BOOL alpha)
{
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    m_alpha = alpha;
    // A freshly set bitmap is unmirrored, so MirrorFor compares the next context against the
    // left-to-right state.
    m_mirrored = FALSE;
}

int CTKPOffice2007Image::GetWidth() const
{
    BITMAP info = {};
    return m_bitmap != nullptr && ::GetObjectW(m_bitmap, sizeof(info), &info) != 0 ? info.bmWidth : 0;
}

int CTKPOffice2007Image::GetHeight() const
{
    BITMAP info = {};
    return m_bitmap != nullptr && ::GetObjectW(m_bitmap, sizeof(info), &info) != 0 ? info.bmHeight : 0;
}

CRect CTKPOffice2007Image::GetSource(int state, int stateCount) const
{
    if (m_bitmap == nullptr || stateCount <= 0)
        return CRect(0, 0, 0, 0);
    // Integer division drops leftover rows: height 61 with 3 states gives 20-row pictures, and
    // state 1 is rows 20 to 40.
    const int height = GetHeight() / stateCount;
    return CRect(0, state * height, GetWidth(), (state + 1) * height);
}

void CTKPOffice2007Image::MirrorFor(CDC* dc)
{
    // Only alpha images that a look has marked mirrorable are flipped; others draw the same in
    // either layout.
    if (!m_alpha || !m_mirrorable || m_bitmap == nullptr)
        return;
    const BOOL mirroredDc = (::GetLayout(dc->GetSafeHdc()) & LAYOUT_RTL) != 0;
    if (mirroredDc == m_mirrored)
        return;
    // m_mirrored records which way the current bitmap faces, and the bitmap is flipped again only
    // when the context's layout differs, so alternating left-to-right and right-to-left draws flip
    // it back and forth.
    HBITMAP mirrored = MirrorBitmap32(m_bitmap);
    if (mirrored == nullptr)
        return;
    ::DeleteObject(m_bitmap);
    m_bitmap = mirrored;
    m_mirrored = mirroredDc;
}

void CTKPOffice2007Image::CopyPart(HDC target, HDC source, const CRect& dest, const CRect& src) const
{
    if (dest.IsRectEmpty() || src.IsRectEmpty())
        return;
    // Alpha images go through AlphaBlend, which stretches by itself; opaque ones use the cheaper
    // BitBlt when no scaling is needed.
    if (m_alpha)
        AlphaBlendOp(target, dest, source, src);
    else if (dest.Size() == src.Size())
        ::BitBlt(target, dest.left, dest.top, dest.Width(), dest.Height(), source, src.left, src.top, SRCCOPY);
    else
        ::StretchBlt(target, dest.left, dest.top, dest.Width(), dest.Height(), source, src.left, src.top,
                     src.Width(), src.Height(), SRCCOPY);
}

void CTKPOffice2007Image::DrawNineGrid(HDC target, HDC source, const CRect& dest, const CRect& src,
                                       CRect margins) const
{
    // When an axis is drawn at its source size the margins are dropped for it, so the end spans
    // are empty (CopyPart skips them) and the middle span copies the whole axis 1:1.
    if (dest.Width() == src.Width())
        margins.left = margins.right = 0;
    if (dest.Height() == src.Height())
        margins.top = margins.bottom = 0;
    int sx[4], sy[4], dx[4], dy[4];
    Spans(src.left, src.right, SplitAxis(src.Width(), margins.left, margins.right), sx);
    Spans(src.top, src.bottom, SplitAxis(src.Height(), margins.top, margins.bottom), sy);
    Spans(dest.left, dest.right, SplitAxis(dest.Width(), margins.left, margins.right), dx);
    Spans(dest.top, dest.bottom, SplitAxis(dest.Height(), margins.top, margins.bottom), dy);
    // COLORONCOLOR deletes stretched-away pixels instead of combining them, so the stretched edges
    // keep the source's colours; the caller's mode is restored afterwards.
    const int oldMode = ::SetStretchBltMode(target, kColorOnColor);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            CopyPart(target, source, CRect(dx[column], dy[row], dx[column + 1], dy[row + 1]),
                     CRect(sx[column], sy[row], sx[column + 1], sy[row + 1]));
    }
    ::SetStretchBltMode(target, oldMode);
}

std::unique_ptr<CTKPLockGuard> CTKPOffice2007Image::LockStore() const
{
    // Without a store there is no guard and no locking; otherwise the lock is held until the
    // returned guard is destroyed at the end of the drawing method.
    return m_store != nullptr ? std::make_unique<CTKPLockGuard>(m_store->GetLock()) : nullptr;
}

void CTKPOffice2007Image::DrawInto(CDC& target, const CRect& dest, const CRect& source, const CRect& margins) const
{
    // The compatible DC holds the image's bitmap while the nine pieces are copied from it; if it
    // cannot be made, nothing is drawn.
    CTKPCompatibleDC memory(&target, m_bitmap);
    if (memory.GetSafeHdc() != nullptr)
        DrawNineGrid(target.GetSafeHdc(), memory.GetSafeHdc(), dest, source, margins);
}

int CTKPOffice2007Image::DrawImage(CDC* dc, const CRect& target, const CRect& source, const CRect& margins)
{
    if (m_bitmap == nullptr || dc == nullptr || target.IsRectEmpty() || source.IsRectEmpty())
        return 0;
    // A target lower than the top and bottom margins together is left undrawn, and its height goes
    // back to the caller.
    if (target.Height() < margins.top + margins.bottom)
        return target.Height();
    const std::unique_ptr<CTKPLockGuard> guard = LockStore();
    // Mirroring happens under the lock because it deletes and replaces m_bitmap, which other draws
    // through the same store read.
    MirrorFor(dc);
    DrawInto(*dc, target, source, margins);
    return 0;
}

int CTKPOffice2007Image::DrawImagePart(CDC* dc, const CRect& target, const CRect& source, const CRect& margins,
                                       COLORREF keyColour)
{
    if (target.Height() < margins.top + margins.bottom)
        return margins.top + margins.bottom;
    // Alpha images already carry their transparency, so the key colour is ignored for them.
    if (keyColour == kNoKeyColour || m_alpha)
        return DrawImage(dc, target, source, margins);
    return DrawKeyed(dc, target, source, margins, keyColour);
}

int CTKPOffice2007Image::DrawImageEx(CDC* dc, const CRect& target, const CRect& source, const CRect& margins,
                                     COLORREF keyColour, DWORD flags)
{
    if (target.Height() < margins.top + margins.bottom)
        return margins.top + margins.bottom;
    if ((flags & kDrawAlpha) == 0)
        return DrawImagePart(dc, target, source, margins, keyColour);
    // An alpha image already has an alpha channel, so it needs no composition step.
    if (m_alpha)
        return DrawImage(dc, target, source, margins);
    return DrawWithAlphaChannel(dc, target, source, margins, keyColour);
}

int CTKPOffice2007Image::DrawKeyed(CDC* dc, const CRect& target, const CRect& source, const CRect& margins,
                                   COLORREF keyColour)
{
    if (m_bitmap == nullptr || dc == nullptr || target.IsRectEmpty() || source.IsRectEmpty())
        return 0;
    const std::unique_ptr<CTKPLockGuard> guard = LockStore();
    HDC hdc = dc->GetSafeHdc();
    // The picture is composed off-screen at the target's size so the key colour can be dropped in
    // one TransparentBlt.
    OwnedBitmap composed(::CreateCompatibleBitmap(hdc, target.Width(), target.Height()));
    if (composed == nullptr)
        return 0;
    CTKPCompatibleDC memory(dc, composed.get());
    if (memory.GetSafeHdc() == nullptr)
        return 0;
    const CRect local(0, 0, target.Width(), target.Height());
    // Filling the scratch bitmap with the key colour first makes every pixel the picture leaves
    // uncovered transparent as well.
    const HBRUSH key = ::CreateSolidBrush(keyColour);
    ::FillRect(memory.GetSafeHdc(), &local, key);
    ::DeleteObject(key);
    DrawInto(memory, local, source, margins);
    // Any key-coloured pixel, from the fill or from the picture itself, is left out of the target.
    TransparentBltOp(hdc, target, memory.GetSafeHdc(), local, keyColour);
    return 0;
}

int CTKPOffice2007Image::DrawWithAlphaChannel(CDC* dc, const CRect& target, const CRect& source,
                                              const CRect& margins, COLORREF keyColour)
{
    if (m_bitmap == nullptr || dc == nullptr || target.IsRectEmpty() || source.IsRectEmpty())
        return 0;
    const std::unique_ptr<CTKPLockGuard> guard = LockStore();
    HDC hdc = dc->GetSafeHdc();
    BYTE* bits = nullptr;
    // A DIB section exposes its pixels in `bits`, so the alpha bytes can be rewritten in memory
    // after GDI has drawn into it.
    OwnedBitmap composed(Create32BitDIBSection(hdc, target.Width(), target.Height(), &bits));
    if (composed == nullptr || bits == nullptr)
        return 0;
    CTKPCompatibleDC memory(dc, composed.get());
    if (memory.GetSafeHdc() == nullptr)
        return 0;
    const CRect local(0, 0, target.Width(), target.Height());
    if (keyColour != kNoKeyColour) {
        const HBRUSH key = ::CreateSolidBrush(keyColour);
        ::FillRect(memory.GetSafeHdc(), &local, key);
        ::DeleteObject(key);
    }
    // GDI may batch drawing calls, so GdiFlush follows this draw before the pixels are read
    // directly.
    DrawInto(memory, local, source, margins);
    ::GdiFlush();
    // Key pixels become fully transparent, all others opaque (premultiplied: alpha 0 is all 0).
    const DWORD keyPixel = RGB(GetBValue(keyColour), GetGValue(keyColour), GetRValue(keyColour));
    // DIB pixels read as DWORDs are 0xAARRGGBB while a COLORREF is 0x00BBGGRR, which is why
    // keyPixel above swaps red and blue; for example COLORREF 0x00FF0000 (blue) matches pixel
    // 0x000000FF.
    DWORD* pixel = reinterpret_cast<DWORD*>(bits);
    // 32-bit rows carry no padding, so width times height covers every pixel whatever the row
    // order.
    for (int i = 0; i < target.Width() * target.Height(); ++i, ++pixel) {
        if (keyColour != kNoKeyColour && (*pixel & 0x00FFFFFF) == keyPixel)
            *pixel = 0;
        else
            *pixel = (*pixel & 0x00FFFFFF) | (static_cast<DWORD>(kOpaque) << 24);
    }
    AlphaBlendOp(hdc, target, memory.GetSafeHdc(), local);
    return 0;
}
