#pragma once
// Writes a picture the tests keep for review as a BMP file: the header as given (24 or 32 bits,
// top-down when its height is negative) and the pixel rows, each padded to four bytes as the
// picture's own DIB section stores them.
#include <windows.h>

namespace testsupport {

// The header of a top-down 32-bit picture of this size without compression, as the drawing
// canvas, the window probe and the picture files keep their pixels.
BITMAPINFOHEADER TopDown32Header(int width, int height);

// Answers whether the whole file was written.
bool WriteBitmapFile(const wchar_t* path, const BITMAPINFOHEADER& header, const void* bits);
bool WriteBitmapFile(const char* path, const BITMAPINFOHEADER& header, const void* bits);

} // namespace testsupport
