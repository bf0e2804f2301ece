/*
 * Moves button images between the image manager and the clipboard. Copy renders the icon as a
 * bitmap and puts it on the clipboard as CF_BITMAP. An icon with alpha becomes a clipped 32-bit
 * copy and gets a one-byte marker in a registered format. Any other icon is drawn on the
 * button-face colour. While the clipboard is still open, the image manager may add its own format.
 * Paste opens the clipboard once and tries the image manager's format first, read through a small
 * data object, then the bitmap. The paste helpers rely on Paste having opened the clipboard.
 */
#include "CTKPCustomizeImageClipboard.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "IconImageHandle.h"
#include <algorithm>
#include <commctrl.h>

namespace {
const int kAlphaBits = 32;

// The open clipboard's data of one format as a data object: what the image manager's paste reads.
class ClipboardFormatSource : public IDataObject {
public:
    explicit ClipboardFormatSource(UINT format) : m_format(format) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IDataObject) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // The clipboard keeps its own handle, so the bytes are copied into a new moveable block. With
    // pUnkForRelease null, the receiver frees that block.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (format == nullptr || medium == nullptr || format->cfFormat != m_format || !(format->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        HGLOBAL data = ::GetClipboardData(m_format);
        // A missing handle gives size 0, so nothing is locked and the call ends with E_FAIL.
        const SIZE_T size = data != nullptr ? ::GlobalSize(data) : 0;
        const void* bytes = size != 0 ? ::GlobalLock(data) : nullptr;
        if (bytes == nullptr)
            return E_FAIL;
        HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
        void* target = copy != nullptr ? ::GlobalLock(copy) : nullptr;
        if (target != nullptr) {
            memcpy(target, bytes, size);
            ::GlobalUnlock(copy);
        }
        ::GlobalUnlock(data);
        // Every path past here has unlocked both blocks; the copy is freed when it could not be
        // filled.
        if (target == nullptr) {
            if (copy != nullptr)
                ::GlobalFree(copy);
            return E_OUTOFMEMORY;
        }
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && format->cfFormat == m_format ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    UINT m_format;
};

// It is registered once, on the first call. The same name gives the same format id in every
// process, so a paste elsewhere can see the marker.
UINT AlphaFormat()
{
    static const UINT format = ::RegisterClipboardFormatW(CTKPCustomizeImageClipboard::kAlphaFormatName);
    return format;
}

// A positive height makes a bottom-up 32-bit BI_RGB section, so each pixel keeps an alpha byte.
HBITMAP CreateSection(CSize size, void** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kAlphaBits;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}
} // namespace

BOOL CTKPCustomizeImageClipboard::CanPaste()
{
    return ::IsClipboardFormatAvailable(CF_BITMAP);
}

// Transparent parts of the icon take the button-face colour. PasteBitmap masks that same colour,
// so such a picture pastes back with its transparency. The screen DC is released early because it
// is only needed to pick the bitmap's format.
HBITMAP CTKPCustomizeImageClipboard::DrawOnFace(CTKPImageManagerIcon* icon, CSize size)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all = { 0, 0, size.cx, size.cy };
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon->GetNormalImage().GetIcon()), 0, 0, 0,
                 size.cx, size.cy, DST_ICON | DSS_NORMAL);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

// Returns TRUE once the clipboard has been opened, whatever the individual SetClipboardData calls
// answer.
BOOL CTKPCustomizeImageClipboard::Copy(HWND owner, CTKPImageManager* images, UINT iconId, CTKPImageManagerIcon* icon)
{
    if (icon == nullptr || icon->GetNormalImage().IsEmpty())
        return FALSE;
    const BOOL alpha = icon->HasAlphaBitmap();
    const CSize size = icon->GetNormalImage().GetExtent();
    HBITMAP bitmap = alpha ? ClipAlphaBitmap(icon->GetNormalImage().GetBitmap(), size) : DrawOnFace(icon, size);
    if (bitmap == nullptr)
        return FALSE;
    if (!::OpenClipboard(owner)) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    ::EmptyClipboard();
    // On success the clipboard owns the bitmap; only a refused bitmap is deleted here.
    if (::SetClipboardData(CF_BITMAP, bitmap) == nullptr)
        ::DeleteObject(bitmap);
    if (alpha) {
        // Only the marker's presence matters; its single byte is never read.
        HGLOBAL marker = ::GlobalAlloc(GMEM_MOVEABLE, 1);
        if (marker != nullptr && ::SetClipboardData(AlphaFormat(), marker) == nullptr)
            ::GlobalFree(marker);
    }
    if (images != nullptr && images->GetIconSet(iconId) != nullptr)
        images->CopyIconSetToClipboard(iconId);
    ::CloseClipboard();
    return TRUE;
}

// A 32-bit copy of at most `size` of the source's top-left corner: a pasted picture never
// reaches past the icon.
HBITMAP CTKPCustomizeImageClipboard::ClipAlphaBitmap(HBITMAP source, CSize size)
{
    BITMAP described = {};
    if (source == nullptr || ::GetObjectW(source, sizeof(described), &described) == 0)
        return nullptr;
    // Taking the absolute height also covers top-down sources, whose heights are negative.
    // Example: a 32x16 strip clipped to a 16x16 icon gives a 16x16 copy of its left half.
    const CSize clipped(std::min<LONG>(size.cx, described.bmWidth), std::min<LONG>(size.cy, std::abs(described.bmHeight)));
    if (clipped.cx <= 0 || clipped.cy <= 0)
        return nullptr;
    void* bits = nullptr;
    HBITMAP copy = CreateSection(clipped, &bits);
    if (copy == nullptr)
        return nullptr;
    HDC from = ::CreateCompatibleDC(nullptr);
    HDC to = ::CreateCompatibleDC(nullptr);
    // The source must not be selected into another DC at the same time, or this selection fails.
    HGDIOBJ oldFrom = ::SelectObject(from, source);
    HGDIOBJ oldTo = ::SelectObject(to, copy);
    ::BitBlt(to, 0, 0, clipped.cx, clipped.cy, from, 0, 0, SRCCOPY);
    ::SelectObject(from, oldFrom);
    ::SelectObject(to, oldTo);
    ::DeleteDC(from);
    ::DeleteDC(to);
    ::GdiFlush();
    return copy;
}

UINT CTKPCustomizeImageClipboard::Paste(HWND owner, CTKPImageManager* images, CSize iconSize)
{
    if (images == nullptr || iconSize.cx <= 0 || iconSize.cy <= 0 || !::OpenClipboard(owner))
        return 0;
    UINT id = 0;
    // The own format comes first. A 0 from it falls through to the bitmap, so one paste tries both
    // before the clipboard closes.
    if (::IsClipboardFormatAvailable(CTKPImageManager::GetClipboardFormat()))
        id = PasteOwnFormat(images);
    if (id == 0 && ::IsClipboardFormatAvailable(CF_BITMAP))
        id = PasteBitmap(images, iconSize);
    ::CloseClipboard();
    return id;
}

UINT CTKPCustomizeImageClipboard::PasteOwnFormat(CTKPImageManager* images)
{
    ClipboardFormatSource source(CTKPImageManager::GetClipboardFormat());
    return images->PasteIconSetFromClipboard(&source);
}

UINT CTKPCustomizeImageClipboard::PasteBitmap(CTKPImageManager* images, CSize iconSize)
{
    // The handle belongs to the clipboard and is not deleted here. The alpha path works on its own
    // clipped copy.
    HBITMAP bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    if (bitmap == nullptr)
        return 0;
    if (::IsClipboardFormatAvailable(AlphaFormat())) {
        HBITMAP clipped = ClipAlphaBitmap(bitmap, iconSize);
        if (clipped == nullptr)
            return 0;
        IconImageHandle image;
        image.SetBitmap(clipped);
        return images->AddIconWithNewId(image);
    }
    // A plain bitmap is cut into icons of the icon size; anything but one image is refused.
    HIMAGELIST list = ImageList_Create(iconSize.cx, iconSize.cy, ILC_COLOR24 | ILC_MASK, 1, 1);
    if (list == nullptr)
        return 0;
    UINT id = 0;
    // The image list cuts the bitmap into icon-width pieces. For example, a 48x16 bitmap with
    // 16x16 icons gives three images and is refused. Button-face pixels become the mask.
    if (ImageList_AddMasked(list, bitmap, ::GetSysColor(COLOR_BTNFACE)) != -1 && ImageList_GetImageCount(list) == 1) {
        HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
        if (icon != nullptr) {
            IconImageHandle image(icon);
            id = images->AddIconWithNewId(image);
        }
    }
    // The list is destroyed on every path once it has been created, including when AddMasked
    // fails.
    ImageList_Destroy(list);
    return id;
}
