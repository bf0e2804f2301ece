// 32-bit bitmaps: resource and file loading (including lying headers), premultiplication,
// mirroring, and the alpha and transparent replacements against msimg32's own results.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "Framework.h"
#include "PngFixture.h"
#include "OsVersionInfo.h"
#include "TKBitmap32.h"
#include "CTKPMsimg32.h"
#include "DibCanvas.h"
#include "TestResourceIds.h"

namespace {

typedef std::vector<DWORD> Pixels;   // 0xAARRGGBB, top row first

// A 32-bit DIB section holding the given rows (top row first).
HBITMAP MakeBitmap(int width, int height, const Pixels& pixels)
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, width, height, &bits);
    // Create32BitDIBSection yields a bottom-up section, so caller row y is copied to memory row
    // height-1-y. For height 2, row 0 lands at byte offset width*4 and row 1 at offset 0. pixels
    // must hold width*height values, and nothing here checks that.
    for (int y = 0; y < height; ++y)   // bottom-up in memory
        std::memcpy(bits + static_cast<size_t>(height - 1 - y) * width * 4, &pixels[static_cast<size_t>(y) * width],
                    width * 4);
    return bitmap;
}

// The rows of a 32-bit bitmap, top row first (GetDIBits, whatever the bitmap's own row order).
Pixels ReadPixels(HBITMAP bitmap)
{
    BITMAP bm = {};
    // A null, unreadable or non-32-bit bitmap gives an empty vector, so a comparison with expected
    // pixels fails instead of reading garbage.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(bm), &bm) == 0 || bm.bmBitsPixel != 32)
        return {};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for top-down rows, which makes the result top-row-first for
    // bottom-up and top-down sections alike.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Pixels out(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, bm.bmHeight, out.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read also gives an empty vector rather than a half-filled one.
    return lines == bm.bmHeight ? out : Pixels();
}

// Writes the given bytes to a fresh temporary file and deletes it in the destructor, so the file
// exists exactly as long as the object does.
struct TempFile {
    std::wstring path;
    explicit TempFile(const std::vector<BYTE>& bytes)
    {
        wchar_t dir[MAX_PATH], name[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // With a unique value of 0, GetTempFileNameW creates the file itself; CREATE_ALWAYS below
        // then truncates and rewrites it.
        GetTempFileNameW(dir, L"tkb", 0, name);
        path = name;
        HANDLE f = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        // The handle is closed before the constructor returns, so the loaders under test can open
        // the file.
        CloseHandle(f);
    }
    ~TempFile() { DeleteFileW(path.c_str()); }
};

// Appends the raw in-memory bytes of an object, which lays out headers exactly as the file readers
// will see them.
void Put(std::vector<BYTE>& out, const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    out.insert(out.end(), b, b + n);
}

// One icon image: BITMAPINFOHEADER (height doubled), colour bytes (bottom-up), AND mask.
std::vector<BYTE> IconImage(int size, DWORD colour)
{
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof(h);
    h.biWidth = size;
    // Icon images store a doubled height because the colour rows are followed by an AND mask of
    // the same height.
    h.biHeight = size * 2;
    h.biPlanes = 1;
    h.biBitCount = 32;
    std::vector<BYTE> image;
    Put(image, &h, sizeof(h));
    for (int i = 0; i < size * size; ++i)
        Put(image, &colour, 4);
    // A 1-bit mask row for widths up to 32 fits in one 4-byte-aligned DWORD, so the mask is size*4
    // bytes. For size 16 the image is 40 + 1024 + 64 = 1128 bytes.
    image.resize(image.size() + static_cast<size_t>(size) * 4, 0);   // mask rows of 4 bytes
    return image;
}

struct IconEntry {
    int width;
    WORD bitCount;
    std::vector<BYTE> image;
    // 0 means the computed offset is used; any other value is written into the directory
    // unchanged.
    DWORD offsetOverride = 0;
};

std::vector<BYTE> IconFile(const std::vector<IconEntry>& entries)
{
    // Icon directory header: reserved 0, type 1, then the entry count as a little-endian WORD
    // whose high byte is 0.
    std::vector<BYTE> file = {0, 0, 1, 0, static_cast<BYTE>(entries.size()), 0};
    // The first image follows the 6-byte header and one 16-byte entry per image; three entries put
    // it at 54.
    DWORD offset = static_cast<DWORD>(6 + 16 * entries.size());
    for (const IconEntry& e : entries) {
        const BYTE head[4] = {static_cast<BYTE>(e.width), static_cast<BYTE>(e.width), 0, 0};
        Put(file, head, 4);
        const WORD planes = 1;
        Put(file, &planes, 2);
        Put(file, &e.bitCount, 2);
        const DWORD bytes = static_cast<DWORD>(e.image.size());
        Put(file, &bytes, 4);
        const DWORD at = e.offsetOverride ? e.offsetOverride : offset;
        Put(file, &at, 4);
        // The running offset advances even for an overridden entry, so later entries keep their
        // computed positions.
        offset += bytes;
    }
    // Images are appended in entry order, which is the order the offsets above assumed.
    for (const IconEntry& e : entries)
        Put(file, e.image.data(), e.image.size());
    return file;
}

// msimg32 without one of its entries while it lives: the operations draw with their replacements.
class Msimg32Without : public CTKPMsimg32 {
public:
    explicit Msimg32Without(bool alphaBlend, bool transparentBlt)
        : m_alphaBlend(alphaBlend), m_transparentBlt(transparentBlt) {}
    // The base answer is still required, so this reports false whenever msimg32 itself lacks the
    // entry, whatever the flag says.
    bool HasAlphaBlend() const override { return m_alphaBlend && CTKPMsimg32::HasAlphaBlend(); }
    bool HasTransparentBlt() const override { return m_transparentBlt && CTKPMsimg32::HasTransparentBlt(); }

private:
    bool m_alphaBlend;
    bool m_transparentBlt;
    // Declared last, so it is constructed after both flags are set and destroyed before them,
    // while the object is still whole.
    Scoped m_installed{*this};
};

} // namespace

TEST(Bitmap32Test, TopDownSectionKeepsTheTopRowFirst)
{
    // A pixel set at the top left through GDI is the first value of the section's bits.
    DWORD* bits = nullptr;
    // A 3 x 2 top-down section indexes bits as y*3+x, so pixel (2,1) is bits[5].
    HBITMAP bitmap = Create32BitTopDownDIBSection(nullptr, 3, 2, &bits);
    ASSERT_NE(nullptr, bitmap);
    ASSERT_NE(nullptr, bits);
    BITMAP bm = {};
    ASSERT_NE(0, GetObjectW(bitmap, sizeof(bm), &bm));
    EXPECT_EQ(3, bm.bmWidth);
    EXPECT_EQ(2, bm.bmHeight);
    EXPECT_EQ(32, bm.bmBitsPixel);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(0x10, 0x20, 0x30));
    SetPixel(dc, 2, 1, RGB(0x40, 0x50, 0x60));
    // GDI may batch SetPixel calls; the flush makes them reach the bits before memory is read
    // directly.
    GdiFlush();
    // Only the colour bytes are checked; the alpha byte SetPixel leaves is not part of the
    // contract.
    EXPECT_EQ(0x102030u, bits[0] & 0xFFFFFF);
    EXPECT_EQ(0x405060u, bits[5] & 0xFFFFFF);
    // The four untouched pixels must read as 0, so a new section starts zero-filled.
    EXPECT_EQ((Pixels{bits[0], 0, 0, 0, 0, bits[5]}), ReadPixels(bitmap));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // No section of no size; the byte form hands out the same pixels.
    bits = reinterpret_cast<DWORD*>(1);
    EXPECT_EQ(nullptr, Create32BitTopDownDIBSection(nullptr, 0, 2, &bits));
    EXPECT_EQ(nullptr, bits);
    EXPECT_EQ(nullptr, Create32BitTopDownDIBSection(nullptr, 2, -1, &bits));
    BYTE* bytes = nullptr;
    bitmap = Create32BitTopDownDIBSection(nullptr, 1, 1, &bytes);
    ASSERT_NE(nullptr, bitmap);
    EXPECT_NE(nullptr, bytes);
    DeleteObject(bitmap);
}

TEST(Bitmap32Test, ResourceBitmapsKeepAlphaAndLyingHeadersAreRefused)
{
    // Resource lookups go through the handle set here, the test executable's own module.
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    EXPECT_TRUE(IsResourceBitmap32Bit(IDB_TEST_BITMAP32));

    HBITMAP bottomUp = LoadResourceBitmap32(IDB_TEST_BITMAP32);
    HBITMAP topDown = LoadResourceBitmap32(IDB_TEST_TOPDOWN32);
    ASSERT_NE(nullptr, bottomUp);
    ASSERT_NE(nullptr, topDown);
    // Memory order 0x FF1E140A, 0x803C3228, ...: bottom-up puts the first two on the lower row.
    EXPECT_EQ((Pixels{0x005A5046, 0x40786E64, 0xFF1E140A, 0x803C3228}), ReadPixels(bottomUp));
    EXPECT_EQ((Pixels{0xFF1E140A, 0x803C3228, 0x005A5046, 0x40786E64}), ReadPixels(topDown));
    DeleteObject(bottomUp);
    DeleteObject(topDown);

    // Each listed id must give null; the streamed id names the one that did not.
    for (UINT id : {UINT(IDB_TEST_SHORT32), UINT(IDB_TEST_V5HEADER), UINT(IDB_TEST_HUGE32), 999u})
        EXPECT_EQ(nullptr, LoadResourceBitmap32(id)) << "resource " << id;
}

TEST(Bitmap32Test, PngResourcesThroughTheBitmapLoader)
{
    const HMODULE self = GetModuleHandleW(nullptr);
    EXPECT_TRUE(IsPngResource(self, L"TESTPNG"));
    BOOL alpha = FALSE;
    HBITMAP png = LoadBitmapResource(self, L"TESTPNG", &alpha);
    ASSERT_NE(nullptr, png);
    EXPECT_TRUE(alpha);
    EXPECT_EQ((Pixels{0xFFFF0000, 0x800000FF}), ReadPixels(png));
    DeleteObject(png);

    alpha = TRUE;
    HBITMAP bmp = LoadBitmapResource(self, MAKEINTRESOURCEW(IDB_TEST_BITMAP32), &alpha);
    EXPECT_NE(nullptr, bmp);
    EXPECT_TRUE(alpha);
    DeleteObject(bmp);

    // alpha is preset to TRUE so the check below shows that a failed load clears it.
    for (const wchar_t* name : {L"TINYPNG", L"CUTPNG"}) {
        alpha = TRUE;
        EXPECT_EQ(nullptr, LoadBitmapResource(self, name, &alpha)) << name;
        EXPECT_FALSE(alpha);
    }
}

TEST(Bitmap32Test, PngAndBmpFilesLoadWithAlphaFlag)
{
    // An 8-bit RGBA pixel R=1, G=2, B=3, A=4 must read back as 0x04010203. Premultiplying would
    // give 1*4/255 = 0 for every colour byte, so the file loader keeps straight alpha.
    TempFile png(PngFixture(1, 1, 8, 6, {1, 2, 3, 4}).Bytes());
    BOOL alpha = FALSE;
    HBITMAP fromPng = LoadBitmapFromFile(png.path.c_str(), &alpha);
    ASSERT_NE(nullptr, fromPng);
    EXPECT_TRUE(alpha);
    EXPECT_EQ((Pixels{0x04010203}), ReadPixels(fromPng));
    DeleteObject(fromPng);

    std::vector<BYTE> bmp;
    // File header: the 'BM' signature, a total size of 14 + 40 + 4 = 58 bytes, and pixel data
    // starting at offset 54.
    BITMAPFILEHEADER fh = {0x4D42, 14 + 40 + 4, 0, 0, 14 + 40};
    BITMAPINFOHEADER ih = {};
    ih.biSize = 40;
    ih.biWidth = 1;
    ih.biHeight = 1;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    // The alpha byte 0x80 in a plain BI_RGB file is still reported through the flag and kept
    // unchanged in the pixel.
    const DWORD pixel = 0x80402010;
    Put(bmp, &fh, sizeof(fh));
    Put(bmp, &ih, sizeof(ih));
    Put(bmp, &pixel, 4);
    TempFile bmpFile(bmp);
    EXPECT_TRUE(IsBitmap32File(bmpFile.path.c_str()));
    EXPECT_FALSE(IsPngFile(bmpFile.path.c_str()));
    HBITMAP fromBmp = LoadBitmapFromFile(bmpFile.path.c_str(), &alpha);
    ASSERT_NE(nullptr, fromBmp);
    EXPECT_TRUE(alpha);
    EXPECT_EQ((Pixels{0x80402010}), ReadPixels(fromBmp));
    DeleteObject(fromBmp);

    EXPECT_EQ(nullptr, LoadBitmapFromFile(L"C:\\no\\such\\file.png", &alpha));
}

TEST(Bitmap32Test, IconFileImageIsChosenByWidth)
{
    TempFile ico(IconFile({{16, 8, IconImage(16, 0xFF111111)},
                           {16, 32, IconImage(16, 0xFF222222)},
                           {32, 32, IconImage(32, 0x80333333)}}));
    // Width 0 takes the 16-pixel 32-bit entry even though the 8-bit entry of the same size comes
    // first. A width with no entry, 48, yields null.
    struct Case { int width; int size; DWORD colour; } const cases[] = {
        {0, 16, 0xFF222222},    // the first 32-bit entry
        {16, 16, 0xFF222222},
        {32, 32, 0x80333333},
    };
    for (const Case& c : cases) {
        HBITMAP image = LoadIconFileImage(ico.path.c_str(), c.width);
        ASSERT_NE(nullptr, image) << "width " << c.width;
        const Pixels pixels = ReadPixels(image);
        // size*size pixels shows that the doubled header height was halved and the mask rows were
        // not returned as image.
        EXPECT_EQ(static_cast<size_t>(c.size * c.size), pixels.size()) << "mask dropped";
        EXPECT_EQ(c.colour, pixels.front());
        DeleteObject(image);
    }
    EXPECT_EQ(nullptr, LoadIconFileImage(ico.path.c_str(), 48));
}

TEST(Bitmap32Test, IconFilesThatLieAreRefused)
{
    // The PNG bytes stand as an icon image, so the entry is PNG-compressed rather than a
    // BITMAPINFOHEADER image.
    std::vector<BYTE> pngImage = PngFixture(16, 16, 8, 6, std::vector<uint16_t>(16 * 16 * 4, 9)).Bytes();
    std::vector<BYTE> shortImage = IconImage(16, 0xFF000000);
    // 100 bytes is less than the 40-byte header plus the 1024 colour bytes it promises.
    shortImage.resize(100);
    std::vector<BYTE> tallImage = IconImage(16, 0xFF000000);
    // A height of 8192 claims 4096 colour rows, far more than the 1128 bytes present.
    reinterpret_cast<BITMAPINFOHEADER*>(tallImage.data())->biHeight = 2 * 4096;

    const std::vector<BYTE> cases[] = {
        IconFile({{16, 32, IconImage(16, 0xFF000000), 0x7FFFFFF0}}),   // offset past the end
        IconFile({{16, 32, pngImage}}),                                  // PNG-compressed entry
        IconFile({{16, 32, shortImage}}),                                // fewer bytes than the header promises
        IconFile({{16, 32, tallImage}}),                                 // height that does not fit the bytes
        std::vector<BYTE>{0, 0, 2, 0, 1, 0},                             // a cursor file
        std::vector<BYTE>{0, 0, 1, 0, 5, 0, 16, 16},                     // directory cut short
    };
    for (const std::vector<BYTE>& bytes : cases) {
        TempFile ico(bytes);
        // Width 0 accepts the first 32-bit entry, so each refusal comes from the file's contents,
        // not from a size mismatch.
        EXPECT_EQ(nullptr, LoadIconFileImage(ico.path.c_str(), 0));
    }
}

TEST(Bitmap32Test, PremultiplyRoundsDownAndFlagsRealAlpha)
{
    // 0x80C86432 is alpha 128 with R 200, G 100, B 50; the opaque second pixel must pass through
    // unchanged.
    HBITMAP half = MakeBitmap(2, 1, {0x80C86432, 0xFF0A0B0C});
    BOOL flag = FALSE;
    HBITMAP result = PremultiplyAlphaBitmap(half, &flag);
    EXPECT_TRUE(flag);
    // 200 * 128 / 255 = 100.4, 100 * 128 / 255 = 50.2, 50 * 128 / 255 = 25.1
    EXPECT_EQ((Pixels{0x80643219, 0xFF0A0B0C}), ReadPixels(result));
    DeleteObject(result);
    DeleteObject(half);

    // These expectations make the flag depend on pixel order, not only on the set of alphas.
    // Opaque followed by clear is unflagged, while clear followed by opaque is flagged.
    struct Case { const char* name; Pixels pixels; BOOL flag; } const cases[] = {
        {"opaque", {0xFF102030, 0xFF405060}, FALSE},
        {"opaque, then clear", {0xFF102030, 0x00405060}, FALSE},
        {"clear, then opaque", {0x00102030, 0xFF405060}, TRUE},
        {"all clear", {0x00102030, 0x00405060}, FALSE},
    };
    for (const Case& c : cases) {
        HBITMAP source = MakeBitmap(2, 1, c.pixels);
        flag = FALSE;
        HBITMAP copy = PremultiplyAlphaBitmap(source, &flag);
        EXPECT_EQ(c.flag, flag) << c.name;
        // Pixels are compared only for unflagged results; flagged ones are premultiplied copies.
        if (!flag) {
            EXPECT_EQ(c.pixels, ReadPixels(copy)) << c.name << ": unflagged copies keep their pixels";
        }
        DeleteObject(copy);
        DeleteObject(source);
    }

    HBITMAP clear = MakeBitmap(1, 1, {0x00FFFFFF});
    // Without a flag argument a fully clear 0x00FFFFFF multiplies down to 0.
    HBITMAP always = PremultiplyAlphaBitmap(clear);
    EXPECT_EQ((Pixels{0x00000000}), ReadPixels(always)) << "without a flag it always multiplies";
    DeleteObject(always);
    DeleteObject(clear);
}

TEST(Bitmap32Test, CopyMirrorAndPixel)
{
    HBITMAP source = MakeBitmap(3, 2, {1, 2, 3, 4, 5, 6});
    HBITMAP copy = CopyBitmap32(source);
    HBITMAP mirror = MirrorBitmap32(source);
    EXPECT_EQ((Pixels{1, 2, 3, 4, 5, 6}), ReadPixels(copy));
    EXPECT_EQ((Pixels{3, 2, 1, 6, 5, 4}), ReadPixels(mirror));
    // Pixel (1,1) holds 5, which is the blue byte in BGRA memory; as a COLORREF, with red in the
    // low byte, that is RGB(0, 0, 5).
    EXPECT_EQ(RGB(0, 0, 5), GetBitmapPixel(source, 1, 1));
    DeleteObject(copy);
    DeleteObject(mirror);
    DeleteObject(source);

    HDC screen = GetDC(nullptr);
    HBITMAP ddb = CreateCompatibleBitmap(screen, 2, 2);
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, nullptr);
    // Outputs are seeded non-null to show that refusing a monochrome bitmap clears them.
    BITMAPINFO* header = reinterpret_cast<BITMAPINFO*>(1);
    BYTE* pixels = reinterpret_cast<BYTE*>(1);
    UINT size = 1;
    EXPECT_FALSE(ReadBitmapBits32(screen, mono, &header, &pixels, &size));
    EXPECT_EQ(nullptr, header);
    EXPECT_EQ(nullptr, pixels);
    EXPECT_EQ(nullptr, CopyBitmap32(mono));
    ReleaseDC(nullptr, screen);
    DeleteObject(ddb);
    DeleteObject(mono);
}

namespace {

// Draws `source` over a patterned 4 x 3 destination with the current entries; answers the result.
Pixels BlendOnto(HBITMAP source, const RECT& dest, const RECT& src, bool transparent)
{
    Pixels background;
    // Each background pixel is opaque with colour i * 0x151007. Up to i = 11 no byte carries, so
    // all 12 are distinct; pixel 6 is 0x7E602A.
    for (int i = 0; i < 12; ++i)
        background.push_back(0xFF000000u | (i * 0x151007u));
    HBITMAP target = MakeBitmap(4, 3, background);
    HDC dstDc = CreateCompatibleDC(nullptr);
    HDC srcDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldDst = SelectObject(dstDc, target);
    HGDIOBJ oldSrc = SelectObject(srcDc, source);
    // Magenta is the transparent key for the TransparentBlt path.
    const BOOL ok = transparent ? TransparentBltOp(dstDc, dest, srcDc, src, RGB(255, 0, 255))
                                : AlphaBlendOp(dstDc, dest, srcDc, src);
    // EXPECT rather than ASSERT, so the destination is still cleaned up and read back after a
    // failure.
    EXPECT_TRUE(ok);
    // Both bitmaps are deselected before ReadPixels, because GetDIBits must not be given a bitmap
    // that is selected into a DC.
    SelectObject(dstDc, oldDst);
    SelectObject(srcDc, oldSrc);
    DeleteDC(dstDc);
    DeleteDC(srcDc);
    Pixels result = ReadPixels(target);
    DeleteObject(target);
    return result;
}

} // namespace

TEST(Bitmap32Test, AlphaReplacementMatchesAlphaBlend)
{
    ASSERT_TRUE(CTKPMsimg32::Current().HasAlphaBlend());
    // Premultiplied: clear, half, quarter and opaque pixels.
    HBITMAP source = MakeBitmap(2, 2, {0x00000000, 0x80402000, 0x40101010, 0xFF123456});
    // The 2 x 2 source is drawn unstretched at (1,1). Destination index 6, pixel (2,1), takes the
    // half pixel, and index 10, pixel (2,2), takes the opaque one.
    const RECT same = {1, 1, 3, 3}, whole = {0, 0, 2, 2};
    const Pixels system = BlendOnto(source, same, whole, false);
    Pixels replaced;
    {
        const Msimg32Without noAlphaBlend(false, true);
        replaced = BlendOnto(source, same, whole, false);
    }
    ASSERT_EQ(system.size(), replaced.size());
    // The replacement divides by 255 rounding down; Wine's AlphaBlend rounds to nearest.
    for (size_t i = 0; i < system.size(); ++i) {
        // Only the three colour bytes are compared, each within 1; alpha is not compared.
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR((system[i] >> shift) & 0xFF, (replaced[i] >> shift) & 0xFF, 1) << "pixel " << i;
    }
    // Half pixel 0x80402000 over 0xFF7E602A: 0x40 + 0x7E * 127 / 255 = 126, 0x20 + 0x60 * 127 / 255 = 79,
    // 0x00 + 0x2A * 127 / 255 = 20, 0x80 + 0xFF * 127 / 255 = 255.
    EXPECT_EQ(0xFF7E4F14u, replaced[6]);
    EXPECT_EQ(0x00123456u, replaced[2 * 4 + 2] & 0xFFFFFF) << "opaque pixel replaces";
    DeleteObject(source);
}

TEST(Bitmap32Test, TransparentReplacementMatchesTransparentBlt)
{
    ASSERT_TRUE(CTKPMsimg32::Current().HasTransparentBlt());
    // 0x00FF00FF in BGRA memory is R=255, G=0, B=255, so the two diagonal corners match the
    // magenta key and must stay background.
    HBITMAP source = MakeBitmap(2, 2, {0x00FF00FF, 0x00112233, 0x00445566, 0x00FF00FF});
    const RECT whole = {0, 0, 2, 2};
    struct Case { const char* name; RECT dest; } const cases[] = {
        {"same size", {1, 0, 3, 2}},
        {"stretched", {0, 0, 4, 3}},
    };
    for (const Case& c : cases) {
        const Pixels system = BlendOnto(source, c.dest, whole, true);
        // It is constructed after the system result and destroyed at the end of each iteration, so
        // only the second call in a case uses the replacement.
        const Msimg32Without noTransparentBlt(true, false);
        const Pixels replaced = BlendOnto(source, c.dest, whole, true);
        ASSERT_EQ(system.size(), replaced.size());
        for (size_t i = 0; i < system.size(); ++i)
            EXPECT_EQ(system[i] & 0xFFFFFF, replaced[i] & 0xFFFFFF) << c.name << ", pixel " << i;
    }
    DeleteObject(source);
}

TEST(Bitmap32Test, MakeRectOpaqueSetsAlphaInsideOnly)
{
    // Every pixel starts clear, so any alpha of 0xFF in the result comes from MakeRectOpaque.
    HBITMAP target = MakeBitmap(3, 1, {0x00102030, 0x00405060, 0x00708090});
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    const RECT middle = {1, 0, 2, 1};
    EXPECT_TRUE(MakeRectOpaque(dc, middle));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ((Pixels{0x00102030, 0xFF405060, 0x00708090}), ReadPixels(target));
    DeleteObject(target);
}

// A drawing composed with its alpha where the DC can be read back; a metafile cannot be read
// back, and there the drawing is recorded plain rather than lost.
TEST(Bitmap32Test, CoverageAlphaOrPlainKeepsTheDrawingOnAMetafile)
{
    const RECT area = {1, 1, 3, 2};
    // The drawing fills only pixel (1,1), while the area also covers (2,1).
    auto draw = [](HDC dc) {
        const RECT inside = {1, 1, 2, 2};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &inside, red);
        DeleteObject(red);
    };
    // In a 4-wide buffer, (1,1) is index 5, (2,1) is index 6 and (0,0) is index 0.
    const size_t drawn = 1 * 4 + 1, besideInArea = 1 * 4 + 2, outside = 0;

    // All pixels start with alpha 0 and the same colour, so only a pixel the drawing covered can
    // change.
    HBITMAP target = MakeBitmap(4, 3, Pixels(12, 0x00203040));
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, target);
    DrawWithCoverageAlphaOrPlain(memory, area, draw);
    SelectObject(memory, old);
    DeleteDC(memory);
    const Pixels composed = ReadPixels(target);
    DeleteObject(target);
    ASSERT_EQ(12u, composed.size());
    EXPECT_EQ(0xFFFF0000u, composed[drawn]) << "drawn: opaque";
    EXPECT_EQ(0x00203040u, composed[besideInArea]) << "in the area, not drawn: untouched";
    EXPECT_EQ(0x00203040u, composed[outside]);

    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, recorder);
    // This call must report false on a metafile DC; the OrPlain form is expected to fall back to
    // drawing plain there.
    ASSERT_FALSE(DrawWithCoverageAlpha(recorder, area, draw)) << "a metafile cannot be read back";
    DrawWithCoverageAlphaOrPlain(recorder, area, draw);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    // Playing the record onto a black 4 x 3 canvas shows whether the red fill was kept.
    testsupport::DibCanvas played(4, 3, RGB(0, 0, 0));
    ASSERT_TRUE(played.Play(metafile));
    DeleteEnhMetaFile(metafile);
    EXPECT_EQ(RGB(255, 0, 0), played.Pixel(1, 1)) << "recorded plain";
}

TEST(Bitmap32Test, IconSizeAndScaling)
{
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    const SIZE size = GetIconSize(icon);
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(size.cx, size.cy);
    // A null icon gives a zero size rather than failing.
    const SIZE none = GetIconSize(nullptr);
    EXPECT_EQ(0, none.cx);

    HICON scaled = CreateScaledIcon(icon, size.cx, size.cy, 16);
    ASSERT_NE(nullptr, scaled);
    const SIZE small = GetIconSize(scaled);
    EXPECT_EQ(16, small.cx);
    EXPECT_EQ(16, small.cy);
    DestroyIcon(scaled);
    // A target size of 0, or a source size of 0, yields no icon.
    EXPECT_EQ(nullptr, CreateScaledIcon(icon, size.cx, size.cy, 0));
    EXPECT_EQ(nullptr, CreateScaledIcon(icon, 0, 0, 16));
}

namespace {
// Counts the system blends and draws nothing, while it lives.
class CountingAlphaBlend : public CTKPMsimg32 {
public:
    // Returns success without drawing, so the destination keeps its background and only calls that
    // reach the system entry are counted.
    BOOL AlphaBlend(HDC, const RECT&, HDC, const RECT&, BLENDFUNCTION) override
    {
        ++blends;
        return TRUE;
    }
    int blends = 0;

private:
    // Last member, so the counter exists before this object is installed and after it is removed.
    Scoped m_installed{*this};
};
}

TEST(Bitmap32Test, OnWindows95OnlySourcesAtTheOriginUseAlphaBlend)
{
    CountingAlphaBlend system;
    HBITMAP source = MakeBitmap(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    const RECT dest = {0, 0, 1, 1}, atOrigin = {0, 0, 1, 1}, inside = {1, 1, 2, 2};
    {
        // Reports Windows 95 (platform WINDOWS, version 4.0) for this block only.
        const OsVersionInfo::Scoped win95(VER_PLATFORM_WIN32_WINDOWS, 4, 0);
        BlendOnto(source, dest, atOrigin, false);
        EXPECT_EQ(1, system.blends);
        // A source rectangle away from the origin is drawn by the replacement, so the count stays
        // at 1.
        const Pixels replaced = BlendOnto(source, dest, inside, false);
        EXPECT_EQ(1, system.blends) << "the replacement drew this one";
        // The opaque blue source pixel 0xFF0000FF is copied into destination pixel 0.
        EXPECT_EQ(0x0000FFu, replaced[0] & 0xFFFFFF);
    }
    // The version override has ended, so the same offset source now reaches the counted
    // AlphaBlend.
    BlendOnto(source, dest, inside, false);
    EXPECT_EQ(2, system.blends) << "on NT any source rectangle goes to AlphaBlend";
    DeleteObject(source);
}
