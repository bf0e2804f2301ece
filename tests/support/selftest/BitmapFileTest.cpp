// The review pictures' file writer: headers that give the file's own size and the rows as given,
// for the 32-bit top-down rows of a screenshot and the padded 24-bit bottom-up rows of a screen
// copy; the system's loader shows the same pixels.
#include "BitmapFile.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using testsupport::DibCanvas;

namespace {

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

std::vector<BYTE> FileBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    if (FILE* in = _wfopen(path.c_str(), L"rb")) {
        BYTE buffer[256];
        for (size_t n; (n = fread(buffer, 1, sizeof(buffer), in)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + n);
        fclose(in);
    }
    return bytes;
}

// The file as the system loads it, drawn onto a canvas of its size.
COLORREF LoadedPixel(const std::wstring& path, int width, int height, int x, int y)
{
    HBITMAP loaded = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (loaded == nullptr)
        return CLR_INVALID;
    DibCanvas canvas(width, height);
    HDC source = ::CreateCompatibleDC(canvas.Hdc());
    HGDIOBJ old = ::SelectObject(source, loaded);
    ::BitBlt(canvas.Hdc(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(loaded);
    return canvas.Pixel(x, y);
}

TEST(BitmapFileTest, WrittenPicturesLoadBackPixelForPixel)
{
    struct Case {
        const wchar_t* name;
        WORD bitsPerPixel;
        bool topDown;
    };
    const Case cases[] = {
        {L"support_bitmap32.bmp", 32, true},
        {L"support_bitmap24.bmp", 24, false},
    };
    // Three pixels wide: a 24-bit row of 9 bytes is padded to 12.
    const int width = 3, height = 2;
    const COLORREF marked = RGB(200, 100, 50), plain = RGB(10, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits");
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof(header);
        header.biWidth = width;
        header.biHeight = c.topDown ? -height : height;
        header.biPlanes = 1;
        header.biBitCount = c.bitsPerPixel;
        const int bytesPerPixel = c.bitsPerPixel / 8;
        const int stride = ((width * bytesPerPixel + 3) / 4) * 4;
        std::vector<BYTE> bits(static_cast<size_t>(stride * height), 0);
        for (int row = 0; row < height; ++row) {
            // The top row's last pixel is marked; the file row order follows the header.
            const int imageRow = c.topDown ? row : height - 1 - row;
            for (int x = 0; x < width; ++x) {
                const COLORREF colour = (imageRow == 0 && x == width - 1) ? marked : plain;
                BYTE* pixel = &bits[static_cast<size_t>(row * stride + x * bytesPerPixel)];
                pixel[0] = GetBValue(colour);
                pixel[1] = GetGValue(colour);
                pixel[2] = GetRValue(colour);
            }
        }
        const std::wstring path = TempPath(c.name);
        ASSERT_TRUE(testsupport::WriteBitmapFile(path.c_str(), header, bits.data()));
        const std::vector<BYTE> file = FileBytes(path);
        const size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        ASSERT_EQ(headers + bits.size(), file.size()) << "every padded row, nothing more";
        BITMAPFILEHEADER written = {};
        memcpy(&written, file.data(), sizeof(written));
        EXPECT_EQ(0x4D42, written.bfType);
        EXPECT_EQ(file.size(), written.bfSize);
        EXPECT_EQ(headers, written.bfOffBits);
        EXPECT_TRUE(std::equal(bits.begin(), bits.end(), file.begin() + static_cast<std::ptrdiff_t>(headers)));
        if (!c.topDown) {
            // Wine's loader reads bottom-up files only.
            EXPECT_EQ(marked, LoadedPixel(path, width, height, width - 1, 0));
            EXPECT_EQ(plain, LoadedPixel(path, width, height, 0, 0));
            EXPECT_EQ(plain, LoadedPixel(path, width, height, width - 1, height - 1));
        }
        ::DeleteFileW(path.c_str());
    }
}

TEST(BitmapFileTest, AFolderThatDoesNotExistIsReported)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = 1;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 32;
    const DWORD pixel = 0;
    EXPECT_FALSE(testsupport::WriteBitmapFile(L"Z:\\no such folder\\x\\y.bmp", header, &pixel));
    EXPECT_FALSE(testsupport::WriteBitmapFile("Z:\\no such folder\\x\\y.bmp", header, &pixel));
}

} // namespace
