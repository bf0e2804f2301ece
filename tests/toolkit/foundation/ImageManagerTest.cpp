// Image-manager icons, icon sets and the image manager: state fallbacks, generated images (exact
// pixel values), width look-up, serialisation and damaged streams, strips, toolbars, property
// exchange of whole managers and clipboard copies.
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

namespace {

const DWORD kOpaqueOrange = 0xFFC86432;   // A R G B: 255, 200, 100, 50

HBITMAP MakeAlphaBitmap(int width, int height, DWORD argb)
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, width, height, &bits);
    for (int i = 0; i < width * height; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = argb;
    return bitmap;
}

// Pixels of a bitmap as top-down A R G B values.
std::vector<DWORD> ReadPixels(HBITMAP bitmap, int* width = nullptr)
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
HICON MakeIcon(int size, COLORREF color, int visibleColumns)
{
    HBITMAP colorBitmap = MakeAlphaBitmap(size, size, 0x00000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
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
void ReadIcon(HICON icon, std::vector<DWORD>& color, std::vector<DWORD>& mask)
{
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    color = ReadPixels(info.hbmColor);
    mask = ReadPixels(info.hbmMask);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

IconImageHandle AlphaImage(int width, int height, DWORD argb)
{
    IconImageHandle image;
    image.SetBitmap(MakeAlphaBitmap(width, height, argb));
    return image;
}

CTKPImageManagerIcon* NewIcon(int width = 16)
{
    return new CTKPImageManagerIcon(1, width);
}

// ---- icons ------------------------------------------------------------------------------------

TEST(ImageManagerIconTest, StateImagesFallBackToHotThenNormal)
{
    CTKPImageManagerIcon* icon = NewIcon();
    icon->SetNormalImage(AlphaImage(16, 16, kOpaqueOrange));
    EXPECT_EQ(&icon->GetNormalImage(), &icon->GetHotImage());
    EXPECT_EQ(&icon->GetNormalImage(), &icon->GetCheckedImage());
    EXPECT_EQ(&icon->GetNormalImage(), &icon->GetPressedImage());
    icon->SetHotImage(AlphaImage(16, 16, 0xFF000000));
    EXPECT_NE(&icon->GetNormalImage(), &icon->GetHotImage());
    EXPECT_EQ(&icon->GetHotImage(), &icon->GetCheckedImage());
    EXPECT_EQ(&icon->GetHotImage(), &icon->GetImageByState(CTKPImageManagerIcon::statePressed));
    EXPECT_TRUE(icon->HasAlphaBitmap());
    EXPECT_EQ(16, icon->GetHeight());
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, GeneratedImagesOfAnAlphaBitmap)
{
    CTKPImageManagerIcon* icon = NewIcon();
    icon->SetNormalImage(AlphaImage(4, 4, 0x80C86432));
    EXPECT_FALSE(icon->HasDisabledImage());
    IconImageHandle& disabled = icon->GetDisabledImage();
    EXPECT_TRUE(icon->HasDisabledImage());
    EXPECT_EQ(&disabled, &icon->GetDisabledImage()) << "made once, then the same record";
    const COLORREF base = ColorManagerInstance().ColorByIndex(31);
    const DWORD shadow = (static_cast<DWORD>(GetRValue(base) * 0.75) << 16) |
                         (static_cast<DWORD>(GetGValue(base) * 0.75) << 8) | static_cast<DWORD>(GetBValue(base) * 0.75);
    // brightness (0.299 x 200 + 0.587 x 100 + 0.114 x 50) / 255; grey 255 x sqrt of it; faded 76.5 + 0.7 c.
    static const struct {
        const char* name;
        IconImageHandle& (CTKPImageManagerIcon::*get)();
        DWORD expected;
    } kCases[] = {
        {"faded", &CTKPImageManagerIcon::GetFadedImage, 0x80D8926F},
        {"shadow", &CTKPImageManagerIcon::GetShadowImage, 0x80000000u | shadow},
    };
    for (const auto& c : kCases) {
        IconImageHandle& image = (icon->*c.get)();
        ASSERT_TRUE(image.HasBitmap()) << c.name;
        EXPECT_EQ(c.expected, ReadPixels(image.GetBitmap())[5]) << c.name;
    }
    EXPECT_EQ(0x80B1B1B1u, ReadPixels(disabled.GetBitmap())[5]);
    icon->CreateDisabledImage(RGB(10, 20, 30), RGB(210, 220, 230));
    EXPECT_EQ(0x806B757Fu, ReadPixels(icon->GetDisabledImage().GetBitmap())[0]);
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, GeneratedImagesOfAnIconChangeOnlyVisiblePixels)
{
    CTKPImageManagerIcon* icon = NewIcon();
    IconImageHandle source;
    source.SetIcon(MakeIcon(16, RGB(200, 100, 50), 8));
    icon->SetNormalImage(source);
    std::vector<DWORD> color, mask;
    ReadIcon(icon->GetDisabledImage().GetIcon(), color, mask);
    ASSERT_EQ(256u, color.size());
    EXPECT_EQ(0xB1B1B1u, color[3] & 0xFFFFFF) << "visible pixel turns grey";
    EXPECT_EQ(0xC86432u, color[12] & 0xFFFFFF) << "masked pixel is left alone";
    EXPECT_EQ(0u, mask[3] & 0xFFFFFF);
    EXPECT_NE(0u, mask[12] & 0xFFFFFF);
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, ChangingAStateImageDropsGeneratedOnes)
{
    CTKPImageManagerIcon* icon = NewIcon();
    icon->SetNormalImage(AlphaImage(4, 4, kOpaqueOrange));
    icon->GetFadedImage();
    icon->GetDisabledImage();
    icon->SetCheckedImage(AlphaImage(4, 4, 0xFF000000));
    EXPECT_FALSE(icon->HasDisabledImage());
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, DrawsAlphaBitmapsBlendedAndClipsAboveTheTop)
{
    CTKPImageManagerIcon* icon = NewIcon(4);
    // Top row red, the rest blue, half transparent (bottom-up: the top row is the last in memory).
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, 4, 4, &bits);
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = i >= 12 ? 0xFFFF0000 : 0x800000FF;
    IconImageHandle image;
    image.SetBitmap(bitmap);
    icon->SetNormalImage(image);
    DibCanvas canvas(8, 8, RGB(0, 0, 0));
    icon->Draw(&canvas.Dc(), CPoint(2, 2));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(3, 2));
    EXPECT_TRUE(Near(RGB(0, 0, 128), canvas.Pixel(3, 4), 1)) << std::hex << canvas.Pixel(3, 4);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(1, 1));
    DibCanvas clipped(8, 8, RGB(0, 0, 0));
    icon->Draw(&clipped.Dc(), CPoint(0, -1));
    EXPECT_TRUE(Near(RGB(0, 0, 128), clipped.Pixel(0, 0), 1)) << "row 1 of the icon lands on row 0";
    EXPECT_EQ(RGB(0, 0, 0), clipped.Pixel(0, 3));
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, DrawMonochromeUsesTheIconShape)
{
    CTKPImageManagerIcon* icon = NewIcon();
    IconImageHandle source;
    source.SetIcon(MakeIcon(16, RGB(0, 0, 0), 8));
    icon->SetNormalImage(source);
    DibCanvas canvas(16, 16, RGB(255, 255, 255));
    icon->DrawMonochrome(&canvas.Dc(), CPoint(0, 0), icon->GetNormalImage(), 0, 0, RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), canvas.Pixel(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(13, 2));
    icon->InternalRelease();
}

// ---- serialisation ----------------------------------------------------------------------------

TEST(ImageManagerIconSerializeTest, AlphaAndIconImagesRoundTrip)
{
    CTKPImageManagerIcon* stored = NewIcon();
    stored->SetNormalImage(AlphaImage(16, 16, 0x80C86432));
    IconImageHandle hot;
    hot.SetIcon(MakeIcon(16, RGB(0, 0, 255), 16));
    stored->SetHotImage(hot);
    stored->SetPressedImage(AlphaImage(16, 16, 0xFF00FF00));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored->Serialize(ar);
        ar << static_cast<LONG>(0x5EED);
    }
    file.SeekToBegin();
    CTKPImageManagerIcon* loaded = NewIcon();
    CArchive ar(&file, CArchive::load);
    loaded->Serialize(ar);
    LONG after = 0;
    ar >> after;
    EXPECT_EQ(0x5EED, after);
    ASSERT_TRUE(loaded->GetNormalImage().HasBitmap());
    EXPECT_EQ(0x80C86432u, ReadPixels(loaded->GetNormalImage().GetBitmap())[0]);
    ASSERT_NE(nullptr, loaded->GetHotImage().GetIcon());
    std::vector<DWORD> color, mask;
    ReadIcon(loaded->GetHotImage().GetIcon(), color, mask);
    EXPECT_EQ(0x0000FFu, color[0] & 0xFFFFFF);
    EXPECT_EQ(0xFF00FF00u, ReadPixels(loaded->GetPressedImage().GetBitmap())[0]);
    EXPECT_EQ(&loaded->GetHotImage(), &loaded->GetCheckedImage());
    stored->InternalRelease();
    loaded->InternalRelease();
}

// Writes an icon record by hand: height, version, then `images` empty images.
void WriteHeader(CArchive& ar, LONG version)
{
    ar << static_cast<LONG>(16) << version;
}

TEST(ImageManagerIconSerializeTest, Version7HasNoCheckedOrPressedImage)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteHeader(ar, 7);
        for (int i = 0; i < 3; ++i)
            ar.WriteCount(0), ar.WriteCount(0);
        ar << static_cast<LONG>(77);
    }
    file.SeekToBegin();
    CTKPImageManagerIcon* icon = NewIcon();
    CArchive ar(&file, CArchive::load);
    icon->Serialize(ar);
    LONG next = 0;
    ar >> next;
    EXPECT_EQ(77, next);
    EXPECT_TRUE(icon->GetNormalImage().IsEmpty());
    icon->InternalRelease();
}

// Damaged records: sizes that lie must be refused or bounded, never read or written out of bounds.
TEST(ImageManagerIconSerializeTest, DamagedBitmapRecords)
{
    struct Case {
        const char* name;
        DWORD headerBytes;
        LONG width, height;
        WORD bpp;
        DWORD imageSize;
        DWORD pixelBytes;
        bool refused;
        DWORD firstPixel;
    };
    static const Case kCases[] = {
        {"header count too small", 20, 2, 2, 32, 0, 16, true, 0},
        {"header count too large", 5000, 2, 2, 32, 0, 16, true, 0},
        {"absurd width", 52, 100000, 2, 32, 0, 16, true, 0},
        {"zero height", 52, 2, 0, 32, 0, 16, true, 0},
        {"image size larger than the DIB", 52, 2, 2, 32, 0x7FFFFFF0, 64, false, 0x11223344},
        {"more pixel bytes than the DIB", 52, 2, 2, 32, 0, 64, false, 0x11223344},
        {"fewer pixel bytes than the DIB", 52, 2, 2, 32, 0, 4, false, 0x11223344},
    };
    for (const Case& c : kCases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            WriteHeader(ar, 21);
            ar.WriteCount(c.headerBytes);
            std::vector<BYTE> header(c.headerBytes, 0);
            if (c.headerBytes >= sizeof(BITMAPINFOHEADER)) {
                BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
                *info = {sizeof(BITMAPINFOHEADER), c.width, c.height, 1, c.bpp, BI_RGB, c.imageSize, 0, 0, 0, 0};
            }
            ar.Write(header.data(), c.headerBytes);
            ar.WriteCount(c.pixelBytes);
            std::vector<DWORD> pixels((c.pixelBytes + 3) / 4, 0x11223344);
            ar.Write(pixels.data(), c.pixelBytes);
            ar.WriteCount(0);
            for (int i = 0; i < 4; ++i)
                ar.WriteCount(0), ar.WriteCount(0);
            ar << static_cast<LONG>(99);
        }
        file.SeekToBegin();
        CTKPImageManagerIcon* icon = NewIcon();
        CArchive ar(&file, CArchive::load);
        bool threw = false;
        try {
            icon->Serialize(ar);
        } catch (CArchiveException* e) {
            threw = true;
            e->Delete();
        }
        EXPECT_EQ(c.refused, threw) << c.name;
        if (!threw) {
            LONG next = 0;
            ar >> next;
            EXPECT_EQ(99, next) << c.name << ": the stream stays in step";
            ASSERT_TRUE(icon->GetNormalImage().HasBitmap()) << c.name;
            EXPECT_EQ(c.firstPixel, ReadPixels(icon->GetNormalImage().GetBitmap())[2]) << c.name;
        }
        icon->InternalRelease();
    }
}

// ---- icon sets --------------------------------------------------------------------------------

TEST(ImageManagerIconSetTest, LookUpByWidth)
{
    CTKPImageManagerIconSet* set = new CTKPImageManagerIconSet(5, nullptr);
    set->GetOrCreateIcon(16)->SetScaled(TRUE);
    set->GetOrCreateIcon(24);
    set->GetOrCreateIcon(32);
    static const struct {
        int width;
        BOOL nearest;
        int expected;   // 0 for none
    } kCases[] = {
        {0, TRUE, 24},  {1, TRUE, 32}, {24, FALSE, 24}, {20, TRUE, 16},
        {30, TRUE, 32}, {20, FALSE, 0}, {100, TRUE, 32},
    };
    for (const auto& c : kCases) {
        CTKPImageManagerIcon* icon = set->GetIcon(c.width, c.nearest);
        EXPECT_EQ(c.expected, icon != nullptr ? icon->GetWidth() : 0) << "width " << c.width;
    }
    set->RefreshAll();
    EXPECT_EQ(nullptr, set->GetIcon(16, FALSE)) << "a refresh drops scaled icons";
    EXPECT_EQ(2, set->GetCount());
    set->InternalRelease();
}

// ---- the image manager ------------------------------------------------------------------------

COLORREF DrawnColor(CTKPImageManager& manager, UINT id, int width)
{
    CTKPImageManagerIcon* icon = manager.FindIcon(id, width);
    if (icon == nullptr)
        return CLR_INVALID;
    DibCanvas canvas(width, width, RGB(1, 2, 3));
    icon->Draw(&canvas.Dc(), CPoint(0, 0), icon->GetNormalImage(), width, width);
    return canvas.Pixel(0, 0);
}

HBITMAP PlainStrip(int images, int size, const COLORREF* colors)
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

TEST(ImageManagerTest, SetIconRules)
{
    CTKPImageManager manager;
    IconImageHandle empty;
    EXPECT_FALSE(manager.SetIcon(empty, 10));
    EXPECT_FALSE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 10, 16, CTKPImageManagerIcon::stateHot))
        << "only a normal image starts a set";
    EXPECT_EQ(nullptr, manager.GetIconSet(10));
    EXPECT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 10));
    EXPECT_TRUE(manager.SetIcon(AlphaImage(16, 16, 0xFF000000), 10, 16, CTKPImageManagerIcon::stateHot));
    EXPECT_TRUE(manager.HasIcon(10, 16));
    EXPECT_FALSE(manager.HasIcon(10, 24));
    EXPECT_EQ(CTKPImageManager::kFirstNewId + 1, manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange)));
}

TEST(ImageManagerTest, PlainStripWithSeparatorsTakesConsecutiveImages)
{
    CTKPImageManager manager;
    manager.SetMaskColor(RGB(255, 0, 255));
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
    HBITMAP strip = PlainStrip(2, 16, colors);
    const UINT ids[] = {101, 0, 102};
    ASSERT_TRUE(manager.SetIconsFromBitmap(strip, ids, 3, 16, 16));
    DeleteObject(strip);
    EXPECT_EQ(RGB(255, 0, 0), DrawnColor(manager, 101, 16));
    EXPECT_EQ(RGB(0, 255, 0), DrawnColor(manager, 102, 16));
    EXPECT_FALSE(manager.HasImage(0));
}

TEST(ImageManagerTest, AlphaStripMustBeWholeImagesWide)
{
    CTKPImageManager manager;
    HBITMAP strip = MakeAlphaBitmap(40, 16, kOpaqueOrange);
    const UINT ids[] = {1, 2, 3};
    EXPECT_FALSE(manager.SetIconsFromBitmap(strip, ids, 3, 16, 16, 0, TRUE));
    EXPECT_FALSE(manager.HasImage(1));
    EXPECT_TRUE(manager.SetIconsFromBitmap(strip, ids, 0, 20, 16, 0, TRUE));
    EXPECT_TRUE(manager.HasIcon(1, 20));
    EXPECT_TRUE(manager.HasIcon(2, 20));
    EXPECT_FALSE(manager.HasImage(3)) << "pieces run out before the ids";
    DeleteObject(strip);
}

// Each piece of an alpha strip is its own bitmap with the piece's pixels, whichever way the ids
// map to the pieces.
TEST(ImageManagerTest, AlphaStripPiecesKeepTheirOwnPixels)
{
    const DWORD pieceColours[] = {0xFFFF0000, 0x80008000, 0xFF0000FF};
    const int kPiece = 4;
    BYTE* bits = nullptr;
    HBITMAP strip = Create32BitDIBSection(nullptr, kPiece * 3, kPiece, &bits);
    for (int row = 0; row < kPiece; ++row)
        for (int x = 0; x < kPiece * 3; ++x)
            reinterpret_cast<DWORD*>(bits)[row * kPiece * 3 + x] = pieceColours[x / kPiece];
    struct Case {
        const char* name;
        std::vector<UINT> ids;
        std::vector<std::pair<UINT, DWORD>> expected;   // id, colour of its piece
    } cases[] = {
        {"one id a piece", {11, 12, 13}, {{11, 0xFFFF0000}, {12, 0x80008000}, {13, 0xFF0000FF}}},
        {"a separator skips its piece", {11, 0, 13}, {{11, 0xFFFF0000}, {13, 0xFF0000FF}}},
        {"fewer ids than pieces", {21, 22}, {{21, 0xFFFF0000}, {22, 0x80008000}}},
        {"separators take no piece unless one to one", {21, 0, 22, 0}, {{21, 0xFFFF0000}, {22, 0x80008000}}},
    };
    for (const Case& c : cases) {
        CTKPImageManager manager;
        ASSERT_TRUE(manager.SetIconsFromBitmap(strip, c.ids.data(), static_cast<int>(c.ids.size()), kPiece, kPiece, 0,
                                               TRUE))
            << c.name;
        std::vector<HBITMAP> handles;
        for (const auto& e : c.expected) {
            CTKPImageManagerIcon* icon = manager.FindIcon(e.first, kPiece);
            ASSERT_NE(nullptr, icon) << c.name << " id " << e.first;
            const HBITMAP bitmap = icon->GetNormalImage().GetBitmap();
            ASSERT_NE(nullptr, bitmap) << c.name;
            EXPECT_EQ(std::vector<DWORD>(kPiece * kPiece, e.second), ReadPixels(bitmap)) << c.name << " id " << e.first;
            EXPECT_EQ(handles.end(), std::find(handles.begin(), handles.end(), bitmap)) << c.name;
            handles.push_back(bitmap);
        }
    }
    DeleteObject(strip);
}

// SetIcon stores a copy and leaves the caller's record alone; TakeIcon stores the record's own
// bitmap and empties it, but only when the icon was stored.
TEST(ImageManagerTest, TakeIconStoresTheRecordsBitmapAndSetIconACopy)
{
    CTKPImageManager manager;
    IconImageHandle copied = AlphaImage(16, 16, kOpaqueOrange);
    const HBITMAP callers = copied.GetBitmap();
    ASSERT_TRUE(manager.SetIcon(copied, 30));
    EXPECT_EQ(callers, copied.GetBitmap());
    const HBITMAP storedCopy = manager.FindIcon(30, 16)->GetNormalImage().GetBitmap();
    EXPECT_NE(callers, storedCopy);
    EXPECT_EQ(ReadPixels(callers), ReadPixels(storedCopy));

    IconImageHandle refused = AlphaImage(16, 16, 0xFF000000);
    const HBITMAP refusedBitmap = refused.GetBitmap();
    EXPECT_FALSE(manager.TakeIcon(refused, 31, 16, CTKPImageManagerIcon::stateHot));
    EXPECT_EQ(refusedBitmap, refused.GetBitmap()) << "nothing stored, nothing taken";

    IconImageHandle taken = AlphaImage(16, 16, 0xFF000000);
    const HBITMAP takenBitmap = taken.GetBitmap();
    ASSERT_TRUE(manager.TakeIcon(taken, 30, 16, CTKPImageManagerIcon::stateHot));
    EXPECT_TRUE(taken.IsEmpty());
    CTKPImageManagerIcon* icon = manager.FindIcon(30, 16);
    EXPECT_EQ(takenBitmap, icon->GetImageByState(CTKPImageManagerIcon::stateHot).GetBitmap());
    EXPECT_EQ(storedCopy, icon->GetNormalImage().GetBitmap()) << "a state image leaves the normal one";
}

TEST(ImageManagerTest, ToolBarResourceSkipsSeparators)
{
    CTKPImageManager manager;
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(manager.SetIconsFromToolBar(7101, 7102));
    AfxSetResourceHandle(saved);
    static const struct {
        UINT id;
        COLORREF color;
    } kExpected[] = {{501, RGB(255, 0, 0)}, {502, RGB(0, 255, 0)}, {503, RGB(0, 0, 255)}};
    for (const auto& row : kExpected)
        EXPECT_EQ(row.color, DrawnColor(manager, row.id, 2)) << row.id;
}

TEST(ImageManagerTest, ImportedImageListAnswersForItsRange)
{
    CTKPImageManager manager;
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    HBITMAP strip = PlainStrip(2, 16, colors);
    ImageList_Add(list, strip, nullptr);
    DeleteObject(strip);
    manager.AddImageList(list, 300, TRUE);
    EXPECT_TRUE(manager.HasIcon(301, 0));
    EXPECT_TRUE(manager.HasIcon(301, 16));
    EXPECT_FALSE(manager.HasIcon(301, 24));
    EXPECT_FALSE(manager.HasImage(302));
    EXPECT_EQ(RGB(0, 0, 255), DrawnColor(manager, 301, 16));
}

TEST(ImageManagerTest, SharedSetsSurviveTheirFirstManager)
{
    CTKPImageManager* first = new CTKPImageManager();
    first->SetIcon(AlphaImage(16, 16, kOpaqueOrange), 40);
    CTKPImageManager second;
    second.SetIcon(AlphaImage(16, 16, 0xFF000000), 41);
    CTKPImageManagerIconSet* own = second.GetIconSet(41);
    first->SetIcon(AlphaImage(16, 16, kOpaqueOrange), 41);
    second.AddIconSetsFrom(first);
    EXPECT_EQ(first->GetIconSet(40), second.GetIconSet(40));
    EXPECT_EQ(own, second.GetIconSet(41)) << "an id it answers for stays its own";
    first->InternalRelease();
    ASSERT_NE(nullptr, second.FindIcon(40, 16));
    EXPECT_EQ(0xFFC86432u, ReadPixels(second.FindIcon(40, 16)->GetNormalImage().GetBitmap())[0]);
}

TEST(ImageManagerTest, WholeManagerRoundTripsThroughAnIniFile)
{
    WCHAR dir[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    GetTempFileNameW(dir, L"tkt", 0, file);
    {
        CTKPImageManager manager;
        manager.SetIcon(AlphaImage(16, 16, 0x80C86432), 70000);
        manager.SetIcon(AlphaImage(24, 24, 0xFF0000FF), 70000);
        manager.SetIcon(AlphaImage(16, 16, 0xFF00FF00), 12);
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"Images");
        px.AssignFile(file);
        manager.DoPropExchange(&px);
    }
    CTKPImageManager loaded;
    loaded.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 5);
    CTKPPropExchangeIniFile px(TRUE, nullptr, L"Images");
    px.AssignFile(file);
    loaded.DoPropExchange(&px);
    DeleteFileW(file);
    EXPECT_FALSE(loaded.HasImage(5)) << "loading replaces every set";
    EXPECT_TRUE(loaded.HasIcon(70000, 16));
    EXPECT_TRUE(loaded.HasIcon(70000, 24));
    EXPECT_TRUE(loaded.HasIcon(12, 16));
    EXPECT_EQ(0xFF0000FFu, ReadPixels(loaded.FindIcon(70000, 24)->GetNormalImage().GetBitmap())[0]);
    EXPECT_EQ(70000u, loaded.GetHighestId());
}

TEST(ImageManagerTest, WrongCheckSumFailsAndLeavesOtherSets)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        CString wrong = L"SomethingElse";
        ExchangePropString(&px, L"CheckSum", wrong);
    }
    file.SeekToBegin();
    CTKPImageManager manager;
    manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 9);
    CArchive ar(&file, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    bool badClass = false;
    try {
        manager.ExchangeIconSet(9, &px);
    } catch (CArchiveException* e) {
        badClass = e->m_cause == CArchiveException::badClass;
        e->Delete();
    }
    EXPECT_TRUE(badClass);
    EXPECT_TRUE(manager.HasIcon(9, 16));
}

// Saving a set that does not exist writes an empty set and changes nothing; only a loaded set
// raises the ids that new pictures get, and never past the command ids (a set loaded just above
// them leaves new pictures the lowest free id).
TEST(ImageManagerTest, SavingAMissingSetLeavesNewIdsAlone)
{
    const UINT kFarId = 0x0FFFFFFF;
    CTKPImageManager manager;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        manager.ExchangeIconSet(kFarId, &px);
    }
    EXPECT_EQ(nullptr, manager.GetIconSet(kFarId));
    EXPECT_EQ(CTKPImageManager::kFirstNewId + 1, manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange)));

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    manager.ExchangeIconSet(kFarId, &px);
    EXPECT_NE(nullptr, manager.GetIconSet(kFarId));
    EXPECT_EQ(kFarId, manager.GetHighestId());
    EXPECT_EQ(CTKPImageManager::kFirstNewId + 2, manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange)));
}

// Stored icon sizes are outside input: widths outside 1..256, heights outside 0..256 and more
// sizes than a set can hold refuse the set instead of making icons of any size.
TEST(ImageManagerTest, StoredIconSizesAreBounded)
{
    struct Case { const char* name; DWORD sizes; int width; LONG height; bool refused; } cases[] = {
        {"one 16-pixel icon", 1, 16, 16, false},
        {"width 256", 1, 256, 16, false},
        {"width 0", 1, 0, 16, true},
        {"negative width", 1, -16, 16, true},
        {"huge width", 1, 100000, 16, true},
        {"huge height", 1, 16, 100000, true},
        {"negative height", 1, 16, -1, true},
        {"65 sizes", 65, 16, 16, true},
    };
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            CString checkSum = L"CTKPImageManagerIcons";
            ExchangePropString(&px, L"CheckSum", checkSum);
            ar << static_cast<LONG>(c.sizes);
            for (DWORD i = 0; i < c.sizes; ++i) {
                ar << static_cast<LONG>(c.width) << static_cast<LONG>(c.height) << static_cast<LONG>(21);
                for (int image = 0; image < 5; ++image)
                    ar.WriteCount(0), ar.WriteCount(0);
            }
        }
        file.SeekToBegin();
        CTKPImageManager manager;
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        bool refused = false;
        try {
            manager.ExchangeIconSet(9, &px);
        } catch (CArchiveException* e) {
            refused = e->m_cause == CArchiveException::badSchema;
            e->Delete();
        }
        EXPECT_EQ(c.refused, refused) << c.name;
    }
}

// A data object that serves one HGLOBAL block in the manager's clipboard format.
class BlockDataObject : public IDataObject {
public:
    explicit BlockDataObject(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { *out = nullptr; return E_NOINTERFACE; }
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

TEST(ImageManagerTest, CopyAndPasteGiveNewIdsAboveEveryIdInUse)
{
    CTKPImageManager source;
    source.SetIcon(AlphaImage(16, 16, 0xFF0000FF), 33);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    EXPECT_TRUE(source.CopyIconSetToClipboard(33));
    HGLOBAL global = GetClipboardData(CTKPImageManager::GetClipboardFormat());
    ASSERT_NE(nullptr, global);
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(global));
    std::vector<BYTE> bytes(data, data + GlobalSize(global));
    GlobalUnlock(global);
    EmptyClipboard();
    CloseClipboard();
    DestroyWindow(owner);

    CTKPImageManager target;
    BlockDataObject object(bytes);
    EXPECT_EQ(68267u, target.PasteIconSetFromClipboard(&object));
    EXPECT_EQ(68268u, target.PasteIconSetFromClipboard(&object));
    EXPECT_EQ(0xFF0000FFu, ReadPixels(target.FindIcon(68268, 16)->GetNormalImage().GetBitmap())[0]);
    BlockDataObject nothing({});
    EXPECT_EQ(0u, target.PasteIconSetFromClipboard(&nothing));
    std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + 8);   // cut inside the check sum
    BlockDataObject half(damaged);
    EXPECT_EQ(0u, target.PasteIconSetFromClipboard(&half));
    EXPECT_FALSE(target.HasImage(68269)) << "nothing half loaded stays behind";
}

}  // namespace

namespace {

// An icon red on its left half and blue on its right half, drawn by a manager in each mirror mode.
// A 16 x 16 icon, red on its left half and blue on its right, to tell mirrored drawing apart.
IconImageHandle MakeHalvesIcon()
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

TEST(ImageManagerIconDrawTest, MirrorModes)
{
    IconImageHandle image = MakeHalvesIcon();
    static const struct {
        int mode;
        COLORREF left;
        COLORREF right;
    } kCases[] = {
        {0, RGB(255, 0, 0), RGB(0, 0, 255)}, {1, RGB(0, 0, 255), RGB(255, 0, 0)}, {2, RGB(255, 0, 0), RGB(0, 0, 255)},
    };
    for (const auto& c : kCases) {
        CTKPImageManager manager;
        manager.SetMirrorMode(c.mode);
        ASSERT_TRUE(manager.SetIcon(image, 7));
        DibCanvas canvas(20, 16, RGB(0, 0, 0));
        manager.FindIcon(7, 16)->Draw(&canvas.Dc(), CPoint(2, 0));
        EXPECT_EQ(c.left, canvas.Pixel(2, 8)) << "mode " << c.mode;
        EXPECT_EQ(c.right, canvas.Pixel(17, 8)) << "mode " << c.mode;
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(19, 8)) << "mode " << c.mode;
    }
}

// The set's first manager dies while another still shares it: drawing then follows the
// process-wide manager's mirror mode instead of reading the dead manager.
TEST(ImageManagerIconDrawTest, SharedSetOutlivesItsCreator)
{
    IconImageHandle image = MakeHalvesIcon();
    CTKPImageManager* first = new CTKPImageManager();
    first->SetMirrorMode(0);
    ASSERT_TRUE(first->SetIcon(image, 7));
    CTKPImageManager second;
    second.AddIconSetsFrom(first);
    CTKPImageManagerIconSet* set = second.GetIconSet(7);
    ASSERT_EQ(first, set->GetImageManager());
    first->InternalRelease();
    EXPECT_EQ(nullptr, set->GetImageManager());

    CTKPImageManager& global = ImageManagerInstance();
    const int savedMode = global.GetMirrorMode();
    global.SetMirrorMode(1);
    DibCanvas canvas(20, 16, RGB(0, 0, 0));
    second.FindIcon(7, 16)->Draw(&canvas.Dc(), CPoint(2, 0));
    global.SetMirrorMode(savedMode);
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(2, 8)) << "mirrored by the global manager's mode";
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(17, 8));
}

TEST(ImageManagerTest, OwnSetsKeepTheirManagerWhileItLives)
{
    CTKPImageManager manager;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 9));
    EXPECT_EQ(&manager, manager.GetIconSet(9)->GetImageManager());
}

}  // namespace

namespace {

// A new id never falls on a set already made under a high id of the caller's choosing.
TEST(ImageManagerTest, NewIdsSkipIdsAlreadyInUse)
{
    CTKPImageManager manager;
    const UINT taken = CTKPImageManager::kFirstNewId + 1;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), taken));
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), taken + 1));
    CTKPImageManagerIconSet* kept = manager.GetIconSet(taken);
    const UINT fresh = manager.AddIconWithNewId(AlphaImage(16, 16, 0xFF0000FF));
    EXPECT_EQ(taken + 2, fresh);
    EXPECT_EQ(kept, manager.GetIconSet(taken));
    EXPECT_NE(manager.GetIconSet(taken), manager.GetIconSet(fresh));
}

// An icon given its own normal image keeps it.
TEST(ImageManagerTest, SettingTheNormalImageFromItselfKeepsIt)
{
    CTKPImageManager manager;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 10));
    CTKPImageManagerIcon* icon = manager.GetIconSet(10)->GetIcon(16, FALSE);
    ASSERT_NE(nullptr, icon);
    icon->SetNormalImage(icon->GetNormalImage());
    EXPECT_FALSE(icon->GetNormalImage().IsEmpty());
    EXPECT_EQ(CSize(16, 16), icon->GetNormalImage().GetExtent());
    icon->SetHotImage(icon->GetNormalImage());
    EXPECT_FALSE(icon->GetHotImage().IsEmpty());
}

} // namespace

namespace {

// A whole-manager state of one set, stored under the id given, with the pixels of a 16-pixel
// icon of the colour.
void StoreOneSet(CMemFile& file, int storedId, DWORD argb)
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

// Stored set ids outside the command ids are damage: the load is refused and the manager keeps
// its sets and the ids it hands out. New ids stay command ids that a saved control can name,
// whatever id the manager reached, and never wrap to 0.
TEST(ImageManagerTest, StoredIdsAndNewIdsStayCommandIds)
{
    const UINT kTop = 0x0FFFFFFE;
    const UINT firstNew = CTKPImageManager::kFirstNewId;
    struct Case {
        const char* name;
        int storedId;
        bool refused;
    } cases[] = {
        {"id 0", 0, true},
        {"negative id", -1, true},
        {"one above the command ids", 0x0FFFFFFF, true},
        {"largest positive id", 0x7FFFFFFF, true},
        {"the highest command id", static_cast<int>(kTop), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile file;
        StoreOneSet(file, c.storedId, kOpaqueOrange);
        file.SeekToBegin();
        CTKPImageManager manager;
        ASSERT_TRUE(manager.SetIcon(AlphaImage(24, 24, 0xFF0000FF), 9));
        const UINT highest = manager.GetHighestId();
        bool refused = false;
        try {
            CArchive ar(&file, CArchive::load);
            CTKPPropExchangeArchive px(ar);
            manager.DoPropExchange(&px);
        } catch (CArchiveException* e) {
            refused = true;
            e->Delete();
        }
        EXPECT_EQ(c.refused, refused);
        if (c.refused) {
            EXPECT_TRUE(manager.HasIcon(9, 24)) << "a refused state changes no set";
            EXPECT_EQ(highest, manager.GetHighestId());
        } else {
            EXPECT_FALSE(manager.HasImage(9));
            EXPECT_TRUE(manager.HasIcon(kTop, 16));
        }
        const UINT fresh = manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange));
        EXPECT_GT(fresh, firstNew);
        EXPECT_LE(fresh, kTop);
        EXPECT_NE(nullptr, manager.GetIconSet(fresh));
    }

    // A set loaded by itself under an id at or past the end of the command ids: the next new ids
    // neither wrap nor climb further, and a saved state keeps the pictures under them.
    const UINT pastTheEnd[] = {0xFFFFFFFF, kTop + 1, 0x80000000};
    for (UINT high : pastTheEnd) {
        SCOPED_TRACE(high);
        CMemFile file;
        {
            CTKPImageManager source;
            source.SetIcon(AlphaImage(16, 16, kOpaqueOrange), 12);
            CArchive ar(&file, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            source.ExchangeIconSet(12, &px);
        }
        file.SeekToBegin();
        CTKPImageManager manager;
        {
            CArchive ar(&file, CArchive::load);
            CTKPPropExchangeArchive px(ar);
            manager.ExchangeIconSet(high, &px);
        }
        const UINT first = manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange));
        const UINT second = manager.AddIconWithNewId(AlphaImage(16, 16, kOpaqueOrange));
        EXPECT_EQ(firstNew + 1, first);
        EXPECT_EQ(firstNew + 2, second);
        EXPECT_TRUE(manager.HasImage(high));

        manager.RemoveIconSet(high);
        CMemFile saved;
        {
            CArchive ar(&saved, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            manager.DoPropExchange(&px);
        }
        saved.SeekToBegin();
        CTKPImageManager loaded;
        bool refused = false;
        try {
            CArchive ar(&saved, CArchive::load);
            CTKPPropExchangeArchive px(ar);
            loaded.DoPropExchange(&px);
        } catch (CArchiveException* e) {
            refused = true;
            e->Delete();
        }
        EXPECT_FALSE(refused);
        EXPECT_TRUE(loaded.HasIcon(first, 16));
        EXPECT_TRUE(loaded.HasIcon(second, 16));
    }
}

// A set whose data turns out damaged leaves the set of its id as it was.
TEST(ImageManagerTest, ADamagedSetLeavesTheSetOfItsIdAsItWas)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        CString checkSum = L"CTKPImageManagerIcons";
        ExchangePropString(&px, L"CheckSum", checkSum);
        ar << static_cast<LONG>(2);
        // A sound 16-pixel icon, then one whose width is out of bounds.
        ar << static_cast<LONG>(16) << static_cast<LONG>(16) << static_cast<LONG>(21);
        for (int image = 0; image < 5; ++image)
            ar.WriteCount(0), ar.WriteCount(0);
        ar << static_cast<LONG>(100000);
    }
    file.SeekToBegin();
    CTKPImageManager manager;
    ASSERT_TRUE(manager.SetIcon(AlphaImage(24, 24, 0xFF0000FF), 70000));
    const UINT highest = manager.GetHighestId();
    bool refused = false;
    try {
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        manager.ExchangeIconSet(80000, &px);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(nullptr, manager.GetIconSet(80000));
    EXPECT_EQ(highest, manager.GetHighestId());

    file.SeekToBegin();
    refused = false;
    try {
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        manager.ExchangeIconSet(70000, &px);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    ASSERT_TRUE(refused);
    EXPECT_TRUE(manager.HasIcon(70000, 24));
    EXPECT_FALSE(manager.HasIcon(70000, 16));
}

} // namespace
