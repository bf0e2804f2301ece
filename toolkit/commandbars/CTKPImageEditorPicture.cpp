/*
 * Holds the editor's image and paints it as a magnified control. CAlphaBitmap wraps a 32-bit
 * bottom-up DIB section whose bits are read and written directly. Every edit follows the same
 * order. BeginChange records the current image as the pre-stroke snapshot, Replace installs a new
 * copy, and Commit moves the snapshot onto the undo list and clears redo. Undo and Redo swap whole
 * images between the current slot and the two lists. The mouse handlers map client points to image
 * pixels and ask the owning dialog, when there is one, for the tool and colour. Imports and pastes
 * all go through DrawOutsideBitmap.
 */
#include "CTKPImageEditorPicture.h"
#include "CTKPBufferDC.h"
#include "CTKPCompatibleDC.h"
#include "CTKPResourceManager.h"
#include <algorithm>
#include <cwchar>
#include <olectl.h>
#include <shlwapi.h>
#include "TKBitmap32.h"
#include "CTKPImageEditorDlg.h"

namespace {

const COLORREF kCheckerGrey = 0xEBEBEB;
const COLORREF kCheckerWhite = 0xFFFFFF;
const int kCheckerSquare = 4;
const BYTE kOpaque = 0xFF;
// Pictures from the picture loader that are larger than this, in pixels on either side, are
// refused before anything is rendered.
const int kMaxImportSide = 4096;   // larger pictures from the picture loader are refused
const int kHimetricPerInch = 2540;
const int kScreenDpi = 96;
const int kMaxClipboardFormatName = 256;
LPCWSTR const kAlphaClipboardFormat = L"Alpha Bitmap Image";

// Builds a DIB pixel with alpha in the top byte and red, green and blue below it, which is the
// reverse of COLORREF's byte order.
DWORD PackPixel(COLORREF colour, BYTE alpha)
{
    return (static_cast<DWORD>(alpha) << 24) | (static_cast<DWORD>(GetRValue(colour)) << 16) |
           (static_cast<DWORD>(GetGValue(colour)) << 8) | GetBValue(colour);
}

COLORREF UnpackColour(DWORD pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Whether a .bmp file holds all the pixel rows its headers announce: the system loader reads a
// short file as if the missing rows were black, which the editor refuses instead.
bool IsCompleteBitmapFile(LPCWSTR path)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    DWORD read = 0;
    DWORD readInfo = 0;
    const DWORD size = ::GetFileSize(file, nullptr);
    const bool headers = ::ReadFile(file, &header, sizeof(header), &read, nullptr) && read == sizeof(header) &&
                         ::ReadFile(file, &info, sizeof(info), &readInfo, nullptr) && readInfo == sizeof(info);
    ::CloseHandle(file);
    // A file is refused if its headers cannot be read whole, its type field does not match, its
    // info header is too small, its width is not positive, its height is zero or it has more than
    // one plane.
    if (!headers || header.bfType != 0x4D42 || info.biSize < sizeof(BITMAPINFOHEADER) || info.biWidth <= 0 ||
        info.biHeight == 0 || info.biPlanes != 1)
        return false;
    if (info.biCompression != BI_RGB && info.biCompression != BI_BITFIELDS)
        return true;   // compressed rows: the loader checks them as it decodes
    // Each row is padded to a multiple of four bytes. For example, width 10 at 24 bits gives
    // (240+31)/32 = 8 words, so 32 bytes. A negative height means top-down rows, so its absolute
    // value is the row count.
    const unsigned long long stride = ((static_cast<unsigned long long>(info.biWidth) * info.biBitCount + 31) / 32) * 4;
    const unsigned long long rows = static_cast<unsigned long long>(info.biHeight < 0 ? -static_cast<long long>(info.biHeight)
                                                                                      : info.biHeight);
    // The pixel data starts at bfOffBits and must fit within the file size. The 64-bit arithmetic
    // keeps a huge width or height from wrapping.
    return static_cast<unsigned long long>(header.bfOffBits) + stride * rows <= size;
}

}  // namespace

// ---- CAlphaBitmap ----

BOOL CTKPImageEditorPicture::CAlphaBitmap::CreateImage(int width, int height)
{
    // The bitmap is only attached once creation succeeds. On failure the DIB is deleted here, so
    // no handle leaks.
    if (width <= 0 || height <= 0)
        return FALSE;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;   // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || !Attach(bitmap)) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        return FALSE;
    }
    m_bits = static_cast<DWORD*>(bits);
    m_width = width;
    m_height = height;
    return TRUE;
}

CTKPImageEditorPicture::CAlphaBitmap* CTKPImageEditorPicture::CAlphaBitmap::CloneImage() const
{
    CAlphaBitmap* copy = new CAlphaBitmap();
    if (!copy->CreateImage(m_width, m_height)) {
        delete copy;
        return nullptr;
    }
    ::GdiFlush();
    // GdiFlush makes pending GDI drawing reach the bits before they are copied word for word. The
    // copy also keeps the alpha flag.
    std::copy(m_bits, m_bits + static_cast<size_t>(m_width) * m_height, copy->m_bits);
    copy->m_bAlpha = m_bAlpha;
    return copy;
}

DWORD* CTKPImageEditorPicture::CAlphaBitmap::PixelAt(int x, int y) const
{
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    // Rows are stored bottom-up, so image row y is memory row height-1-y. With height 16, y=0 is
    // the last row in memory. Out-of-range coordinates give null, and every accessor then does
    // nothing or returns a fallback.
    return m_bits + static_cast<size_t>(m_height - 1 - y) * m_width + x;
}

COLORREF CTKPImageEditorPicture::CAlphaBitmap::GetPixelColor(int x, int y) const
{
    ::GdiFlush();
    const DWORD* pixel = PixelAt(x, y);
    return pixel != nullptr ? UnpackColour(*pixel) : CLR_INVALID;
}

void CTKPImageEditorPicture::CAlphaBitmap::SetPixelColor(int x, int y, COLORREF colour)
{
    ::GdiFlush();
    if (DWORD* pixel = PixelAt(x, y))
        *pixel = PackPixel(colour, 0);
}

BYTE CTKPImageEditorPicture::CAlphaBitmap::GetPixelAlpha(int x, int y) const
{
    ::GdiFlush();
    const DWORD* pixel = PixelAt(x, y);
    return pixel != nullptr ? static_cast<BYTE>(*pixel >> 24) : 0;
}

void CTKPImageEditorPicture::CAlphaBitmap::SetPixelAlpha(int x, int y, BYTE alpha)
{
    ::GdiFlush();
    if (DWORD* pixel = PixelAt(x, y))
        *pixel = (*pixel & 0x00FFFFFF) | (static_cast<DWORD>(alpha) << 24);
}

void CTKPImageEditorPicture::CAlphaBitmap::Fill(COLORREF colour)
{
    ::GdiFlush();
    std::fill(m_bits, m_bits + static_cast<size_t>(m_width) * m_height, PackPixel(colour, 0));
}

// ---- model ----

CTKPImageEditorPicture::CTKPImageEditorPicture()
{
    m_pImage = NewImage();
}

CTKPImageEditorPicture::~CTKPImageEditorPicture()
{
    // The undo and redo lists own their images. The snapshot is deleted only when it is not the
    // current image, so a shared pointer is not freed twice.
    ClearList(m_undo);
    ClearList(m_redo);
    if (m_pPreStroke != m_pImage)
        delete m_pPreStroke;
    delete m_pImage;
}

void CTKPImageEditorPicture::ClearList(std::deque<CAlphaBitmap*>& list)
{
    for (CAlphaBitmap* image : list)
        delete image;
    list.clear();
}

void CTKPImageEditorPicture::SetImageSize(CSize size)
{
    // Each side is clamped to the range 1..kMaxImageSide. For example, 0x200 becomes 1 x
    // kMaxImageSide.
    m_szImage = CSize(std::max(1, std::min(static_cast<int>(size.cx), kMaxImageSide)),
                      std::max(1, std::min(static_cast<int>(size.cy), kMaxImageSide)));
}

CTKPImageEditorPicture::CAlphaBitmap* CTKPImageEditorPicture::NewImage() const
{
    CAlphaBitmap* image = new CAlphaBitmap();
    if (!image->CreateImage(m_szImage.cx, m_szImage.cy)) {
        delete image;
        return nullptr;
    }
    // A fresh image is all transparent and keeps the current image's alpha flag. During
    // construction m_pImage is still null, so the first image is not an alpha image.
    image->Fill(kTransparent);
    image->m_bAlpha = m_pImage != nullptr && m_pImage->m_bAlpha;
    return image;
}

void CTKPImageEditorPicture::SetImage(CAlphaBitmap* image)
{
    // Loading an image drops all undo history. An image larger than the clamped size is cut down
    // to its top-left part, and the passed image is always consumed.
    if (image == nullptr)
        return;
    ClearList(m_undo);
    ClearList(m_redo);
    SetImageSize(CSize(image->GetWidth(), image->GetHeight()));
    CAlphaBitmap* sized = image;
    if (image->GetWidth() != m_szImage.cx || image->GetHeight() != m_szImage.cy) {
        sized = NewImage();
        if (sized == nullptr) {
            delete image;
            return;
        }
        sized->m_bAlpha = image->m_bAlpha;
        for (int y = 0; y < m_szImage.cy; ++y) {
            for (int x = 0; x < m_szImage.cx; ++x) {
                sized->SetPixelColor(x, y, image->GetPixelColor(x, y));
                sized->SetPixelAlpha(x, y, image->GetPixelAlpha(x, y));
            }
        }
        delete image;
    }
    delete m_pImage;
    m_pImage = sized;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CTKPImageEditorPicture::Replace(CAlphaBitmap* image)
{
    if (image == nullptr)
        return;
    // The old image is kept while it is the pre-stroke snapshot, because Commit will hand that
    // snapshot to the undo list.
    if (m_pImage != m_pPreStroke)
        delete m_pImage;
    m_pImage = image;
}

void CTKPImageEditorPicture::BeginChange()
{
    // Until the next Replace, the snapshot and the current image are the same object. Only a
    // separate earlier snapshot is deleted here.
    if (m_pPreStroke != nullptr && m_pPreStroke != m_pImage)
        delete m_pPreStroke;
    m_pPreStroke = m_pImage;
}

void CTKPImageEditorPicture::Commit()
{
    if (m_pPreStroke == nullptr)
        return;
    ClearList(m_redo);
    // Trims from the oldest end so that, after the push below, the list holds at most kMaxUndo
    // images.
    while (static_cast<int>(m_undo.size()) > kMaxUndo - 1) {
        delete m_undo.front();
        m_undo.pop_front();
    }
    if (m_pPreStroke == m_pImage)
        m_pPreStroke = m_pImage->CloneImage();   // nothing changed; the list still gets its own image
    m_undo.push_back(m_pPreStroke);
    m_pPreStroke = nullptr;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CTKPImageEditorPicture::Undo()
{
    // Refused while a stroke is tracked, so the snapshot and the current image cannot fall out of
    // step. The current image moves to the redo list.
    if (m_undo.empty() || m_bTracking)
        return FALSE;
    m_redo.push_back(m_pImage);
    m_pImage = m_undo.back();
    m_undo.pop_back();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return TRUE;
}

BOOL CTKPImageEditorPicture::Redo()
{
    if (m_redo.empty() || m_bTracking)
        return FALSE;
    m_undo.push_back(m_pImage);
    m_pImage = m_redo.back();
    m_redo.pop_back();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return TRUE;
}

// Only applies on an alpha image after a change. Pixels that changed and are not transparent
// become fully opaque, undoing the zero alpha that SetPixelColor writes. Unchanged pixels keep
// their alpha.
void CTKPImageEditorPicture::RepairAlpha()
{
    if (m_pPreStroke == nullptr || !m_pPreStroke->m_bAlpha || m_pImage == m_pPreStroke)
        return;
    m_pImage->m_bAlpha = TRUE;
    for (int y = 0; y < m_szImage.cy; ++y) {
        for (int x = 0; x < m_szImage.cx; ++x) {
            const COLORREF now = m_pImage->GetPixelColor(x, y);
            const bool changed = now != m_pPreStroke->GetPixelColor(x, y) ||
                                 m_pImage->GetPixelAlpha(x, y) != m_pPreStroke->GetPixelAlpha(x, y);
            if (changed && now != kTransparent)
                m_pImage->SetPixelAlpha(x, y, kOpaque);
        }
    }
}

// ---- tools ----

COLORREF CTKPImageEditorPicture::PickAt(CPoint pixel) const
{
    return m_pImage != nullptr ? m_pImage->GetPixelColor(pixel.x, pixel.y) : CLR_INVALID;
}

void CTKPImageEditorPicture::StartStroke(int tool, CPoint pixel, COLORREF selected)
{
    if (m_bTracking || m_pImage == nullptr)
        return;
    // Fill completes in one click and the picker draws nothing, so only the pencil and shapes
    // start tracking.
    if (tool == kToolFill) {
        FillAt(pixel, selected);
        return;
    }
    if (tool == kToolPicker)
        return;
    BeginChange();
    m_nStrokeTool = tool;
    m_ptStart = pixel;
    // Clicking on a pixel that already has the selected colour makes the whole stroke draw the
    // transparent colour. Clicking red on a red pixel therefore erases.
    m_strokeColour = PickAt(pixel) == selected ? kTransparent : selected;
    m_bTracking = TRUE;
    TrackStroke(pixel);
}

void CTKPImageEditorPicture::TrackStroke(CPoint pixel)
{
    if (!m_bTracking)
        return;
    // The pencil adds to the current image, so its pixels accumulate along the drag. Shapes redraw
    // from the pre-stroke snapshot, so each move shows only the latest shape.
    CAlphaBitmap* next = m_nStrokeTool == kToolPencil ? m_pImage->CloneImage() : m_pPreStroke->CloneImage();
    if (next == nullptr)
        return;
    if (m_nStrokeTool == kToolPencil)
        next->SetPixelColor(pixel.x, pixel.y, m_strokeColour);
    else
        DrawShape(next, m_ptStart, pixel);
    Replace(next);
    RepairAlpha();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CTKPImageEditorPicture::EndStroke()
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    Commit();
}

void CTKPImageEditorPicture::DrawShape(CAlphaBitmap* target, CPoint from, CPoint to)
{
    CTKPCompatibleDC dc(nullptr, static_cast<HBITMAP>(*target));
    if (!dc.HasBitmap())
        return;
    HPEN pen = ::CreatePen(PS_SOLID, 1, m_strokeColour);
    HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), pen);
    // The frame includes both end points. For example, (2,3) to (5,1) gives the rectangle
    // (2,1,6,4).
    const CRect frame(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                      std::max(from.y, to.y) + 1);
    if (m_nStrokeTool == kToolLine) {
        ::MoveToEx(dc.GetSafeHdc(), from.x, from.y, nullptr);
        ::LineTo(dc.GetSafeHdc(), to.x, to.y);
        ::SetPixel(dc.GetSafeHdc(), to.x, to.y, m_strokeColour);   // a GDI line leaves its last pixel out
    } else if (m_nStrokeTool == kToolRectangle) {
        HBRUSH brush = ::CreateSolidBrush(m_strokeColour);
        ::FrameRect(dc.GetSafeHdc(), &frame, brush);
        ::DeleteObject(brush);
    } else if (m_nStrokeTool == kToolEllipse) {
        // The ellipse is filled with the transparent colour inside its pen outline.
        HBRUSH brush = ::CreateSolidBrush(kTransparent);
        HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), brush);
        ::Ellipse(dc.GetSafeHdc(), frame.left, frame.top, frame.right, frame.bottom);
        ::SelectObject(dc.GetSafeHdc(), oldBrush);
        ::DeleteObject(brush);
    }
    ::SelectObject(dc.GetSafeHdc(), oldPen);
    ::DeleteObject(pen);
    ::GdiFlush();
}

void CTKPImageEditorPicture::FillAt(CPoint pixel, COLORREF colour)
{
    // The fill replaces the connected area that has the colour under the click. A click outside
    // the image gives CLR_INVALID and changes nothing.
    const COLORREF under = PickAt(pixel);
    if (under == CLR_INVALID)
        return;
    BeginChange();
    CAlphaBitmap* next = m_pImage->CloneImage();
    if (next == nullptr)
        return;
    {
        CTKPCompatibleDC dc(nullptr, static_cast<HBITMAP>(*next));
        HBRUSH brush = ::CreateSolidBrush(colour);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), brush);
        ::ExtFloodFill(dc.GetSafeHdc(), pixel.x, pixel.y, under, FLOODFILLSURFACE);
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteObject(brush);
        ::GdiFlush();
    }
    Replace(next);
    RepairAlpha();
    Commit();
}

void CTKPImageEditorPicture::Move(int command)
{
    // Only the four move commands shift the image; any other value returns before anything
    // changes. The shift is one pixel.
    int dx = 0;
    int dy = 0;
    switch (command) {
    case kMoveLeft: dx = -1; break;
    case kMoveRight: dx = 1; break;
    case kMoveUp: dy = -1; break;
    case kMoveDown: dy = 1; break;
    default: return;
    }
    CAlphaBitmap* next = NewImage();
    if (next == nullptr)
        return;
    BeginChange();
    for (int y = 0; y < m_szImage.cy; ++y) {
        for (int x = 0; x < m_szImage.cx; ++x) {
            const int fromX = x - dx;
            const int fromY = y - dy;
            // Source pixels outside the image are skipped, so the edge row or column the image
            // moved away from stays transparent from NewImage.
            if (fromX < 0 || fromY < 0 || fromX >= m_szImage.cx || fromY >= m_szImage.cy)
                continue;
            next->SetPixelColor(x, y, m_pImage->GetPixelColor(fromX, fromY));
            next->SetPixelAlpha(x, y, m_pImage->GetPixelAlpha(fromX, fromY));
        }
    }
    Replace(next);
    Commit();
}

void CTKPImageEditorPicture::Clear()
{
    CAlphaBitmap* next = NewImage();
    if (next == nullptr)
        return;
    BeginChange();
    Replace(next);
    Commit();
}

// ---- outside images ----

BOOL CTKPImageEditorPicture::DrawOutsideBitmap(HBITMAP bitmap, BOOL alpha, BOOL faceIsTransparent)
{
    BITMAP info = {};
    // The source bitmap must exist and have a positive size. It is copied from its top-left corner
    // into a fresh transparent image.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return FALSE;
    CAlphaBitmap* next = NewImage();
    if (next == nullptr)
        return FALSE;
    {
        CTKPCompatibleDC target(nullptr, static_cast<HBITMAP>(*next));
        CTKPCompatibleDC source(nullptr, bitmap);
        if (!target.HasBitmap() || !source.HasBitmap()) {
            delete next;
            return FALSE;
        }
        // The part that fits: a larger picture is clipped at the editor's size.
        ::BitBlt(target.GetSafeHdc(), 0, 0, std::min<int>(info.bmWidth, m_szImage.cx), std::min<int>(info.bmHeight, m_szImage.cy),
                 source.GetSafeHdc(), 0, 0, SRCCOPY);
        ::GdiFlush();
    }
    next->m_bAlpha = alpha;
    // Non-alpha pictures from outside use the button-face colour for the background. Those pixels
    // become transparent again, which reverses what CopyToClipboard does.
    if (faceIsTransparent && !alpha) {
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        for (int y = 0; y < m_szImage.cy; ++y) {
            for (int x = 0; x < m_szImage.cx; ++x) {
                if (next->GetPixelColor(x, y) == face)
                    next->SetPixelColor(x, y, kTransparent);
            }
        }
    }
    BeginChange();
    Replace(next);
    Commit();
    return TRUE;
}

BOOL CTKPImageEditorPicture::PasteBitmap(HBITMAP bitmap, BOOL alpha)
{
    return DrawOutsideBitmap(bitmap, alpha, TRUE);
}

BOOL CTKPImageEditorPicture::ImportFile(LPCWSTR path)
{
    if (path == nullptr || m_bTracking)
        return FALSE;
    CString extension = ::PathFindExtensionW(path);
    extension.MakeLower();
    // For an icon file, LoadIconFileImage is tried first and its bitmap is kept as an alpha image.
    // Otherwise the system loads the icon at the editor's size and draws it, and the result counts
    // as a non-alpha image.
    if (extension == L".ico") {
        if (HBITMAP alphaImage = LoadIconFileImage(path, m_szImage.cx)) {
            const BOOL done = DrawOutsideBitmap(alphaImage, TRUE, FALSE);
            ::DeleteObject(alphaImage);
            return done;
        }
        HICON icon = static_cast<HICON>(::LoadImageW(nullptr, path, IMAGE_ICON, m_szImage.cx, m_szImage.cy,
                                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (icon == nullptr)
            return FALSE;
        CAlphaBitmap* next = NewImage();
        BOOL drawn = FALSE;
        if (next != nullptr) {
            CTKPCompatibleDC target(nullptr, static_cast<HBITMAP>(*next));
            drawn = ::DrawIconEx(target.GetSafeHdc(), 0, 0, icon, m_szImage.cx, m_szImage.cy, 0, nullptr, DI_NORMAL);
            ::GdiFlush();
        }
        ::DestroyIcon(icon);
        if (!drawn) {
            delete next;
            return FALSE;
        }
        next->m_bAlpha = FALSE;
        BeginChange();
        Replace(next);
        Commit();
        return TRUE;
    }
    // A .bmp is first checked for truncation. Both .bmp and .png go through LoadBitmapFromFile,
    // which also reports whether the picture carries alpha.
    if (extension == L".bmp" || extension == L".png") {
        if (extension == L".bmp" && !IsCompleteBitmapFile(path))
            return FALSE;
        BOOL alpha = FALSE;
        HBITMAP loaded = LoadBitmapFromFile(path, &alpha);
        if (loaded == nullptr)
            return FALSE;
        const BOOL done = DrawOutsideBitmap(loaded, alpha, FALSE);
        ::DeleteObject(loaded);
        return done;
    }
    IPicture* picture = nullptr;
    if (FAILED(::OleLoadPicturePath(const_cast<LPOLESTR>(path), nullptr, 0, 0, IID_IPicture,
                                    reinterpret_cast<void**>(&picture))) ||
        picture == nullptr)
        return FALSE;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // HIMETRIC units are converted to pixels at 96 per inch. For example, 846 becomes MulDiv(846,
    // 96, 2540) = 32.
    const int pixelsWide = ::MulDiv(width, kScreenDpi, kHimetricPerInch);
    const int pixelsHigh = ::MulDiv(height, kScreenDpi, kHimetricPerInch);
    BOOL done = FALSE;
    if (pixelsWide > 0 && pixelsHigh > 0 && pixelsWide <= kMaxImportSide && pixelsHigh <= kMaxImportSide) {
        CAlphaBitmap* next = NewImage();
        if (next != nullptr) {
            {
                CTKPCompatibleDC target(nullptr, static_cast<HBITMAP>(*next));
                // The source rectangle starts at the bottom and has a negative height because
                // HIMETRIC y runs upward. This keeps the rendered picture upright.
                done = SUCCEEDED(picture->Render(target.GetSafeHdc(), 0, 0, pixelsWide, pixelsHigh, 0, height, width, -height,
                                                 nullptr));
                ::GdiFlush();
            }
            if (done) {
                next->m_bAlpha = FALSE;
                BeginChange();
                Replace(next);
                Commit();
            } else {
                delete next;
            }
        }
    }
    picture->Release();
    return done;
}

BOOL CTKPImageEditorPicture::ClipboardHasAlphaImage()
{
    UINT format = 0;
    while ((format = ::EnumClipboardFormats(format)) != 0) {
        WCHAR name[kMaxClipboardFormatName] = {};
        // A format counts as alpha when its registered name contains "DIB32" from its second
        // character on. The separately registered alpha format, checked below, also counts.
        if (::GetClipboardFormatNameW(format, name, kMaxClipboardFormatName) > 1 && std::wcsstr(name + 1, L"DIB32"))
            return TRUE;
    }
    return ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(kAlphaClipboardFormat));
}

BOOL CTKPImageEditorPicture::PasteFromClipboard(HWND owner)
{
    if (!::OpenClipboard(owner))
        return FALSE;
    BOOL done = FALSE;
    if (::IsClipboardFormatAvailable(CF_BITMAP)) {
        const BOOL alpha = ClipboardHasAlphaImage();
        // An alpha bitmap keeps its pixels as they are. A non-alpha one has its button-face pixels
        // turned transparent.
        done = DrawOutsideBitmap(static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)), alpha, !alpha);
    }
    ::CloseClipboard();
    return done;
}

BOOL CTKPImageEditorPicture::CopyToClipboard(HWND owner) const
{
    if (m_pImage == nullptr || !::OpenClipboard(owner))
        return FALSE;
    ::EmptyClipboard();
    CAlphaBitmap* copy = m_pImage->CloneImage();
    BOOL done = FALSE;
    if (copy != nullptr) {
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        for (int y = 0; y < copy->GetHeight(); ++y) {
            for (int x = 0; x < copy->GetWidth(); ++x) {
                // The clipboard copy shows transparent pixels in the button-face colour. The
                // editor's own image is not changed.
                if (copy->GetPixelColor(x, y) == kTransparent)
                    copy->SetPixelColor(x, y, face);
            }
        }
        // The detached handle is passed to the clipboard. The wrapper is then deleted without its
        // bitmap.
        done = ::SetClipboardData(CF_BITMAP, copy->Detach()) != nullptr;
        delete copy;
    }
    if (done && m_pImage->m_bAlpha) {
        // A one-byte block in the registered format marks the copy as an alpha image, so a later
        // paste sees it through ClipboardHasAlphaImage.
        if (HGLOBAL marker = ::GlobalAlloc(GMEM_MOVEABLE, 1))
            ::SetClipboardData(::RegisterClipboardFormatW(kAlphaClipboardFormat), marker);
    }
    ::CloseClipboard();
    return done;
}

// ---- window ----

CPoint CTKPImageEditorPicture::PixelFromPoint(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return CPoint(-1, -1);
    // Client points are scaled down to image pixels. With a 256-pixel-wide client and a 16-pixel
    // image, x=100 gives 100*16/256 = 6.
    return CPoint(point.x * m_szImage.cx / client.Width(), point.y * m_szImage.cy / client.Height());
}

UINT CTKPImageEditorPicture::CursorIdFor(int tool)
{
    switch (tool) {
    case kToolPencil: return kCursorPencil;
    case kToolFill: return kCursorFill;
    case kToolPicker: return kCursorPicker;
    default: return kCursorShapes;
    }
}

LRESULT CTKPImageEditorPicture::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Coordinates are read as signed shorts, so a captured drag outside the window gives negative
    // points. These map to pixels that PixelAt rejects.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The dialog, when set, supplies the tool and colour. Without it the control's own fields
        // are used, and the picker tool is then passed to StartStroke, which ignores it.
        const int tool = m_pDialog != nullptr ? m_pDialog->GetCurrentTool() : m_nTool;
        const COLORREF colour = m_pDialog != nullptr ? m_pDialog->GetDrawingColor() : m_selectedColour;
        if (tool == kToolPicker && m_pDialog != nullptr) {
            const COLORREF picked = PickAt(PixelFromPoint(point));
            if (picked != CLR_INVALID)
                m_pDialog->OnColorPicked(picked);
            return 0;
        }
        StartStroke(tool, PixelFromPoint(point), colour);
        if (m_bTracking)
            SetCapture();
        if (m_pDialog != nullptr)
            m_pDialog->Refresh();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_bTracking) {
            TrackStroke(PixelFromPoint(point));
            if (m_pDialog != nullptr)
                m_pDialog->Refresh();
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_bTracking)
            ::ReleaseCapture();
        EndStroke();
        if (m_pDialog != nullptr)
            m_pDialog->Refresh();
        return 0;
    case WM_SETCURSOR: {
        const int tool = m_pDialog != nullptr ? m_pDialog->GetCurrentTool() : m_nTool;
        HCURSOR cursor = GetThreadResourceManager()->LoadCursor(CursorIdFor(tool));
        ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    case WM_CAPTURECHANGED:
        // Losing capture to another window commits the stroke as drawn so far.
        EndStroke();
        return 0;
    default:
        return CTKPPaintedStatic::WindowProc(message, wParam, lParam);
    }
}

void CTKPImageEditorPicture::Paint(CDC* target)
{
    CRect client;
    GetClientRect(&client);
    if (m_pImage == nullptr || client.IsRectEmpty())
        return;
    // Pixel by pixel off screen, then shown in one copy: no flicker while a stroke redraws it.
    CTKPBufferDC buffer(target->GetSafeHdc(), client);
    CDC* dc = &buffer;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            // Each screen pixel takes its colour from the image pixel it maps to. A checker of
            // 4-pixel squares shows through transparent or partly transparent pixels.
            const int imageX = x * m_szImage.cx / client.Width();
            const int imageY = y * m_szImage.cy / client.Height();
            const bool grey = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
            const COLORREF base = grey ? kCheckerGrey : kCheckerWhite;
            COLORREF colour = m_pImage->GetPixelColor(imageX, imageY);
            if (m_pImage->m_bAlpha) {
                const int alpha = m_pImage->GetPixelAlpha(imageX, imageY);
                // The blend moves linearly from the checker colour toward the pixel colour. With
                // under 235, over 0 and alpha 128, the result is 235 - 128*235/255 = 118.
                auto blend = [alpha](int under, int over) { return under - alpha * (under - over) / 255; };
                colour = RGB(blend(GetRValue(base), GetRValue(colour)), blend(GetGValue(base), GetGValue(colour)),
                             blend(GetBValue(base), GetBValue(colour)));
            } else if (colour == kTransparent) {
                colour = base;
            }
            dc->SetPixelV(x, y, colour);
        }
    }
    dc->Draw3dRect(client, 0, 0);
}
