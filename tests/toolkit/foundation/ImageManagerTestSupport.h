#pragma once
// The image-manager tests' pictures: alpha bitmaps, icons and strips made in memory, and the
// readers of what a manager or an icon holds.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <utility>
#include <vector>
#include "CTKPColorManager.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPPropExchangeEnumerator.h"
#include "CTKPPropExchangeIniFile.h"
#include "DibCanvas.h"
#include "IconImageHandle.h"
#include "TKBitmap32.h"

using testsupport::DibCanvas;

using testsupport::Near;

namespace imagemanagertest {

const DWORD kOpaqueOrange = 0xFFC86432; // A R G B: 255, 200, 100, 50

inline HBITMAP MakeAlphaBitmap(int width, int height, DWORD argb)
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, width, height, &bits);
    for (int i = 0; i < width * height; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = argb;
    return bitmap;
}

// Pixels of a bitmap as top-down A R G B values.
inline std::vector<DWORD> ReadPixels(HBITMAP bitmap, int* width = nullptr)
{
    BITMAP bm = {};
    GetObjectW(bitmap, sizeof(bm), &bm);
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (width != nullptr)
        *width = bm.bmWidth;
    return pixels;
}

// An icon of one colour whose left `visibleColumns` columns are visible (mask bit 0).
inline HICON MakeIcon(int size, COLORREF color, int visibleColumns)
{
    HBITMAP colorBitmap = MakeAlphaBitmap(
        size, size, 0x00000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
    std::vector<BYTE> maskBits(static_cast<size_t>((size + 15) / 16 * 2) * size, 0xFF);
    const int stride = (size + 15) / 16 * 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < visibleColumns; ++x)
            maskBits[y * stride + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
    HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 0, 0, mask, colorBitmap};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colorBitmap);
    DeleteObject(mask);
    return icon;
}

// The colour and mask pixels of an icon, top-down.
inline void ReadIcon(HICON icon, std::vector<DWORD>& color, std::vector<DWORD>& mask)
{
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    color = ReadPixels(info.hbmColor);
    mask = ReadPixels(info.hbmMask);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

inline IconImageHandle AlphaImage(int width, int height, DWORD argb)
{
    IconImageHandle image;
    image.SetBitmap(MakeAlphaBitmap(width, height, argb));
    return image;
}

inline CTKPImageManagerIcon* NewIcon(int width = 16) { return new CTKPImageManagerIcon(1, width); }

// Writes an icon record by hand: height, version, then `images` empty images.
inline void WriteHeader(CArchive& ar, LONG version) { ar << static_cast<LONG>(16) << version; }

// ---- the image manager ------------------------------------------------------------------------

inline COLORREF DrawnColor(CTKPImageManager& manager, UINT id, int width)
{
    CTKPImageManagerIcon* icon = manager.FindIcon(id, width);
    if (icon == nullptr)
        return CLR_INVALID;
    DibCanvas canvas(width, width, RGB(1, 2, 3));
    icon->Draw(&canvas.Dc(), CPoint(0, 0), icon->GetNormalImage(), width, width);
    return canvas.Pixel(0, 0);
}

inline HBITMAP PlainStrip(int images, int size, const COLORREF* colors)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, images * size, size);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int i = 0; i < images; ++i) {
        RECT r = {i * size, 0, (i + 1) * size, size};
        HBRUSH brush = CreateSolidBrush(colors[i]);
        FillRect(memory, &r, brush);
        DeleteObject(brush);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A data object that serves one HGLOBAL block in the manager's clipboard format.
class BlockDataObject : public IDataObject {
public:
    explicit BlockDataObject(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) { }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (format->cfFormat != CTKPImageManager::GetClipboardFormat() || m_bytes.empty())
            return DV_E_FORMATETC;
        HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, m_bytes.size());
        memcpy(GlobalLock(global), m_bytes.data(), m_bytes.size());
        GlobalUnlock(global);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = global;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::vector<BYTE> m_bytes;
};

// An icon red on its left half and blue on its right half, drawn by a manager in each mirror mode.
// A 16 x 16 icon, red on its left half and blue on its right, to tell mirrored drawing apart.
inline IconImageHandle MakeHalvesIcon()
{
    HBITMAP color = MakeAlphaBitmap(16, 16, 0);
    std::vector<DWORD> pixels(256);
    for (int i = 0; i < 256; ++i)
        pixels[i] = (i % 16) < 8 ? 0x00FF0000 : 0x000000FF;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    SetDIBits(screen, color, 0, 16, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<BYTE> maskBits(2 * 16, 0);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
    ICONINFO iconInfo = {TRUE, 0, 0, mask, color};
    IconImageHandle image;
    image.SetIcon(CreateIconIndirect(&iconInfo));
    DeleteObject(color);
    DeleteObject(mask);

    return image;
}

// A whole-manager state of one set, stored under the id given, with the pixels of a 16-pixel
// icon of the colour.
inline void StoreOneSet(CMemFile& file, int storedId, DWORD argb)
{
    CTKPImageManager source;
    source.SetIcon(AlphaImage(16, 16, argb), 12);
    CArchive ar(&file, CArchive::store);
    CTKPPropExchangeArchive px(ar);
    CTKPPropExchangeEnumerator* sets = px.GetEnumerator(L"IconSet");
    POSITION pos = sets->Start(1);
    CTKPPropExchange* item = sets->Next(pos);
    ExchangePropInt(item, L"Id", storedId);
    source.ExchangeIconSet(12, item);
    ReleasePropExchangeSection(item);
    DeletePropExchangeEnumerator(sets);
}

} // namespace imagemanagertest
