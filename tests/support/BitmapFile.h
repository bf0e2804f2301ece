#pragma once
// Writes a picture the tests keep for review as a BMP file: the header as given (24 or 32 bits,
// top-down when its height is negative) and the pixel rows, each padded to four bytes as the
// picture's own DIB section stores them.
#include <windows.h>

namespace testsupport {

// Answers whether the whole file was written.
bool WriteBitmapFile(const wchar_t* path, const BITMAPINFOHEADER& header, const void* bits);
bool WriteBitmapFile(const char* path, const BITMAPINFOHEADER& header, const void* bits);

} // namespace testsupport
