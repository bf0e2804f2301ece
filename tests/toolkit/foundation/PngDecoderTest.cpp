// PNG decoding to top-down BGRA: every colour type the toolkit meets, and damaged files.
#include <gtest/gtest.h>
#include "PngFixture.h"
#include "TKPngDecoder.h"
#include "CTKPGraphicBitmapPng.h"
#include <zlib.h>
#include <algorithm>

namespace {

typedef std::vector<BYTE> Bytes;

// EXPECT_TRUE records a failed decode but still returns the image, so the caller's comparisons
// show what came back.
tkpng::Image Decode(const Bytes& png)
{
    tkpng::Image image;
    EXPECT_TRUE(tkpng::DecodeMemory(png.data(), png.size(), image));
    return image;
}

// Refusal means a false result and an image left empty with width 0: a failed decode must not
// leave partial pixels behind.
bool Refused(const Bytes& png)
{
    tkpng::Image image;
    const bool ok = tkpng::DecodeMemory(png.data(), png.size(), image);
    return !ok && image.bgra.empty() && image.width == 0;
}

// A 2 x 2 RGBA image with distinct channels everywhere.
PngFixture Rgba2x2()
{
    // The arguments are width, height, bit depth, PNG colour type (6 is RGBA in the standard) and
    // the samples row by row; the alphas run 255, 128, 0 and 64.
    return PngFixture(2, 2, 8, 6, {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 100, 110, 120, 64});
}

} // namespace

// Red and blue swap places and alpha is copied without scaling the colours: (40, 50, 60, 128)
// becomes 60, 50, 40, 128.
TEST(PngDecoderTest, RgbaBecomesBgraWithAlpha)
{
    const tkpng::Image image = Decode(Rgba2x2().Bytes());
    ASSERT_EQ(2, image.width);
    ASSERT_EQ(2, image.height);
    EXPECT_TRUE(image.hasAlpha);
    const Bytes expected = {30, 20, 10, 255, 60, 50, 40, 128, 90, 80, 70, 0, 120, 110, 100, 64};
    EXPECT_EQ(expected, image.bgra);
}

// Images without alpha get an alpha byte of 0. Sixteen-bit samples keep their high byte (0x1234
// gives 0x12), one-bit grey 1 becomes 255, palette entries are looked up per index, and a
// one-entry tRNS makes index 0 clear while index 1 stays at 255.
TEST(PngDecoderTest, ColourTypesAndDepths)
{
    struct Case {
        const char* name;
        PngFixture png;
        bool alpha;
        Bytes bgra;
    } const cases[] = {
        {"rgb", PngFixture(2, 1, 8, 2, {1, 2, 3, 200, 150, 100}), false, {3, 2, 1, 0, 100, 150, 200, 0}},
        {"grey", PngFixture(2, 1, 8, 0, {7, 250}), false, {7, 7, 7, 0, 250, 250, 250, 0}},
        {"grey + alpha", PngFixture(2, 1, 8, 4, {9, 99, 200, 255}), true, {9, 9, 9, 99, 200, 200, 200, 255}},
        {"16-bit rgb", PngFixture(1, 1, 16, 2, {0x1234, 0xABCD, 0xFF00}), false, {0xFF, 0xAB, 0x12, 0}},
        {"1-bit grey", PngFixture(3, 1, 1, 0, {1, 0, 1}), false, {255, 255, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0}},
        {"palette + tRNS", PngFixture(2, 1, 8, 3, {0, 1}).Palette({255, 0, 0, 0, 0, 255}).Transparency({0}), true,
         {0, 0, 255, 0, 255, 0, 0, 255}},
        {"palette, 2-bit", PngFixture(3, 1, 2, 3, {2, 1, 0}).Palette({1, 2, 3, 4, 5, 6, 7, 8, 9}), false,
         {9, 8, 7, 0, 6, 5, 4, 0, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tkpng::Image image = Decode(c.png.Bytes());
        EXPECT_EQ(c.alpha, image.hasAlpha);
        EXPECT_EQ(c.bgra, image.bgra);
    }
}

TEST(PngDecoderTest, BackgroundChunkCompositesAndDropsAlpha)
{
    // Opaque, half and clear pixels over a white background.
    PngFixture png(3, 1, 8, 6, {200, 0, 0, 255, 0, 0, 0, 128, 0, 100, 0, 0});
    png.Background({0, 255, 0, 255, 0, 255});
    const tkpng::Image image = Decode(png.Bytes());
    // The composited result has no alpha: opaque red keeps its colour, the half-covered black
    // becomes about 255 × (1 − 128/255) ≈ 127, and the clear pixel takes the white background.
    EXPECT_FALSE(image.hasAlpha);
    ASSERT_EQ(12u, image.bgra.size());
    const Bytes first(image.bgra.begin(), image.bgra.begin() + 4);
    EXPECT_EQ((Bytes{0, 0, 200, 0}), first);
    for (int i = 8; i < 11; ++i)
        EXPECT_EQ(255, image.bgra[i]) << "a clear pixel shows the background";
    for (int i = 4; i < 7; ++i)
        EXPECT_NEAR(127, image.bgra[i], 1) << "half black over white";
}

TEST(PngDecoderTest, InterlacedImageDecodesToSamePixels)
{
    std::vector<uint16_t> samples;
    for (int i = 0; i < 9 * 9; ++i) {
        samples.push_back(static_cast<uint16_t>(i));
        samples.push_back(static_cast<uint16_t>(255 - i));
        samples.push_back(static_cast<uint16_t>(i * 3 % 256));
    }
    const tkpng::Image plain = Decode(PngFixture(9, 9, 8, 2, samples).Bytes());
    const tkpng::Image interlaced = Decode(PngFixture(9, 9, 8, 2, samples).Interlaced().Bytes());
    ASSERT_EQ(9 * 9 * 4u, plain.bgra.size());
    // The plain decode fixes the expected size, 9 × 9 pixels × 4 bytes = 324, and the interlaced
    // one must match it byte for byte.
    EXPECT_EQ(plain.bgra, interlaced.bgra);
    // For the last pixel i = 80, so its red is 80 and sits at BGRA index (8 × 9 + 8) × 4 + 2 =
    // 322.
    EXPECT_EQ(80, interlaced.bgra[(8 * 9 + 8) * 4 + 2]) << "red of the last pixel";
}

TEST(PngDecoderTest, DamagedFilesAreRefused)
{
    const Bytes good = Rgba2x2().Bytes();
    Bytes badSignature = good;
    badSignature[1] = 'X';
    // Offsets follow the PNG layout: an 8-byte signature, then IHDR's 4-byte length and 4-byte
    // type, which put its width at 16 and end its 13 data bytes before the CRC at 29.
    Bytes badCrc = good;
    badCrc[8 + 8 + 13] ^= 0xFF;   // IHDR's CRC
    Bytes badData = good;
    // Counting back past a final 12-byte IEND chunk and the 4-byte CRC of the chunk before it
    // lands on the last data byte of that chunk.
    badData[good.size() - 12 - 5] ^= 0x5A;   // inside the compressed stream's checksum
    Bytes lyingHeader = good;     // IHDR says 0 x 2
    lyingHeader[16] = lyingHeader[17] = lyingHeader[18] = lyingHeader[19] = 0;

    struct Case { const char* name; Bytes bytes; } const cases[] = {
        {"empty", {}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"nine bytes", Bytes(good.begin(), good.begin() + 9)},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20)},
        {"cut in the image data", Bytes(good.begin(), good.end() - 20)},
        {"bad signature", badSignature},
        {"bad header CRC", badCrc},
        {"bad image data", badData},
        {"zero width", lyingHeader},
    };
    // The cuts at 8, 9 and 20 bytes end right after the signature, one byte into IHDR's length,
    // and right after the width.
    for (const Case& c : cases)
        EXPECT_TRUE(Refused(c.bytes)) << c.name;
}

TEST(PngDecoderTest, EveryTruncationIsRefusedAndNoCorruptionCrashes)
{
    std::vector<uint16_t> samples;
    for (int i = 0; i < 5 * 4 * 4; ++i)
        samples.push_back(static_cast<uint16_t>(i * 13 % 256));
    const Bytes good = PngFixture(5, 4, 8, 6, samples).Interlaced().Bytes();
    // Every prefix shorter than the whole file, from 0 bytes up, must be refused, interlaced data
    // included.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_TRUE(Refused(Bytes(good.begin(), good.begin() + length))) << "cut at " << length;

    // Every byte flipped in turn: the decoder either refuses or answers an image of the header's
    // size, and never reads outside what it was given.
    for (size_t at = 0; at < good.size(); ++at) {
        Bytes damaged = good;
        damaged[at] ^= 0xA5;
        tkpng::Image image;
        if (tkpng::DecodeMemory(damaged.data(), damaged.size(), image)) {
            EXPECT_EQ(static_cast<size_t>(image.width) * image.height * 4, image.bgra.size()) << "flip at " << at;
        } else {
            EXPECT_TRUE(image.bgra.empty()) << "flip at " << at;
        }
    }
}

TEST(PngDecoderTest, OversizedImageIsRefusedBeforeAllocating)
{
    // The header claims 20000 x 20000 pixels of 1 bit; the data would be small, but the image
    // would take 1.6 GB as a 32-bit bitmap.
    PngFixture small(1, 1, 1, 0, {1});
    Bytes png = small.Bytes();
    const BYTE huge[4] = {0x00, 0x00, 0x4E, 0x20};
    // The same four bytes overwrite both IHDR's width at 16 and its height at 20.
    std::copy(huge, huge + 4, png.begin() + 16);
    std::copy(huge, huge + 4, png.begin() + 20);
    // Mend the header CRC, so the size is what stops the decoder.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
    png[29] = static_cast<BYTE>(crc >> 24);
    png[30] = static_cast<BYTE>(crc >> 16);
    png[31] = static_cast<BYTE>(crc >> 8);
    png[32] = static_cast<BYTE>(crc);
    EXPECT_TRUE(Refused(png));
}

namespace {

// A negative height asks GetDIBits for top-down rows, and each 32-bit pixel reads as 0xAARRGGBB,
// so RGBA (10, 20, 30, 255) shows as 0xFF0A141E.
std::vector<DWORD> BitmapPixels(HBITMAP bitmap, int width, int height)
{
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

// One CTKPGraphicBitmapPng is loaded three times: the RGB load clears the alpha flag, and the
// failed load leaves no bitmap and no flag rather than the previous ones.
TEST(CTKPGraphicBitmapPngTest, StreamsBecomeTopDownBitmapsWithAlphaFlag)
{
    Bytes rgba = Rgba2x2().Bytes();
    CMemFile file(rgba.data(), static_cast<UINT>(rgba.size()));
    CTKPGraphicBitmapPng png;
    ASSERT_TRUE(png.LoadFromStream(&file));
    EXPECT_TRUE(png.HasAlpha());
    BITMAP bm = {};
    png.GetBitmap(&bm);
    EXPECT_EQ(2, bm.bmWidth);
    EXPECT_EQ(32, bm.bmBitsPixel);
    // Alpha stays as decoded: the second pixel has 0x80 with its colour 0x28, 0x32, 0x3C unscaled.
    EXPECT_EQ((std::vector<DWORD>{0xFF0A141E, 0x8028323C, 0x0046505A, 0x40646E78}),
              BitmapPixels(static_cast<HBITMAP>(png.GetSafeHandle()), 2, 2));

    Bytes rgb = PngFixture(1, 1, 8, 2, {1, 2, 3}).Bytes();
    CMemFile rgbFile(rgb.data(), static_cast<UINT>(rgb.size()));
    ASSERT_TRUE(png.LoadFromStream(&rgbFile)) << "a second load replaces the first bitmap";
    EXPECT_FALSE(png.HasAlpha());

    Bytes cut(rgba.begin(), rgba.end() - 20);
    CMemFile cutFile(cut.data(), static_cast<UINT>(cut.size()));
    EXPECT_FALSE(png.LoadFromStream(&cutFile));
    EXPECT_EQ(nullptr, png.GetSafeHandle());
    EXPECT_FALSE(png.HasAlpha());
}

TEST(CTKPGraphicBitmapPngTest, ResourcesAndFiles)
{
    const HMODULE self = GetModuleHandleW(nullptr);
    CTKPGraphicBitmapPng png;
    // A null resource handle and the TINYPNG resource are refused; the temp file gets an
    // interlaced 3 × 2 grey image, reads back as grey pixels with alpha 0, and once deleted cannot
    // be loaded.
    EXPECT_TRUE(png.LoadFromResource(self, FindResourceW(self, L"TESTPNG", L"PNG")));
    EXPECT_TRUE(png.HasAlpha());
    EXPECT_FALSE(png.LoadFromResource(self, FindResourceW(self, L"TINYPNG", L"PNG")));
    EXPECT_FALSE(png.LoadFromResource(self, nullptr));

    wchar_t dir[MAX_PATH], name[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // GetTempFileNameW with 0 creates the file, and CREATE_ALWAYS then overwrites it.
    GetTempFileNameW(dir, L"tkp", 0, name);
    const Bytes bytes = PngFixture(3, 2, 8, 0, {0, 50, 100, 150, 200, 250}).Interlaced().Bytes();
    HANDLE f = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    ASSERT_TRUE(png.LoadFromFile(name));
    EXPECT_EQ((std::vector<DWORD>{0x000000, 0x323232, 0x646464, 0x969696, 0xC8C8C8, 0xFAFAFA}),
              BitmapPixels(static_cast<HBITMAP>(png.GetSafeHandle()), 3, 2));
    DeleteFileW(name);
    EXPECT_FALSE(png.LoadFromFile(name));
}
