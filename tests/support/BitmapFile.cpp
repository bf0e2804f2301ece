/*
 * Saves a DIB header and its pixel bits as a BMP file; the file header is computed from the given
 * header alone, and both path overloads open the file and share one writer.
 */
#include "BitmapFile.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {

const WORD kBitmapFileTag = 0x4D42;   // "BM"

DWORD PixelBytes(const BITMAPINFOHEADER& header)
{
    const DWORD bitsPerRow = static_cast<DWORD>(header.biWidth) * header.biBitCount;
    // Rows are padded to whole 32-bit words. For example, 3 pixels at 24 bits are 72 bits, (72 +
    // 31) / 32 = 3 words, so 12 bytes a row. The height's sign only marks top-down order.
    const DWORD stride = ((bitsPerRow + 31) / 32) * 4;
    return stride * static_cast<DWORD>(std::abs(header.biHeight));
}

bool Write(FILE* out, const BITMAPINFOHEADER& header, const void* bits)
{
    if (out == nullptr)
        return false;
    const DWORD bytes = PixelBytes(header);
    BITMAPFILEHEADER file = {};
    file.bfType = kBitmapFileTag;
    // The pixels follow the two headers directly, 14 + 40 = 54 bytes in, because no colour table
    // is written.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + bytes;
    // The writes stop at the first failure, but the file is closed in every case; the answer is
    // true only when all three writes and the close succeed.
    const bool written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                         std::fwrite(&header, sizeof(header), 1, out) == 1 && std::fwrite(bits, bytes, 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

} // namespace

BITMAPINFOHEADER TopDown32Header(int width, int height)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

bool WriteBitmapFile(const wchar_t* path, const BITMAPINFOHEADER& header, const void* bits)
{
    // A failed open hands null to Write, which answers false.
    return Write(_wfopen(path, L"wb"), header, bits);
}

bool WriteBitmapFile(const char* path, const BITMAPINFOHEADER& header, const void* bits)
{
    return Write(std::fopen(path, "wb"), header, bits);
}

} // namespace testsupport
