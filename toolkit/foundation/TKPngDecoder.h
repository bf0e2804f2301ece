#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>

// PNG decoding for CTKPGraphicBitmapPng, kept apart from the bitmap class so that libpng's
// longjmp-based error path lives in one small unit with no C++ objects in its frames.
namespace tkpng {

// Reads up to `count` bytes into `buffer`; answers how many arrived (fewer means the stream ended
// or failed). Must not throw: it is called from inside libpng.
typedef size_t (*ReadFn)(void* context, BYTE* buffer, size_t count);

struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;          // the decoded image had four channels
    std::vector<BYTE> bgra;         // top-down rows, 4 bytes a pixel: B, G, R, A (A = 0 without alpha)
};

// Images above these sizes are refused before any pixel memory is allocated.
const int kMaxDimension = 16384;
const unsigned long long kMaxPixels = 16ull * 1024 * 1024;

// Decodes a PNG stream (signature included). False, with `out` empty, for a bad signature, a
// libpng error, a short read, an oversized image or an allocation failure.
bool Decode(ReadFn read, void* context, Image& out);

// Convenience for memory blocks (resources, tests).
bool DecodeMemory(const BYTE* data, size_t size, Image& out);

// A top-down 32-bit BI_RGB DIB section holding the image; null when it cannot be made.
HBITMAP CreateTopDownDib(const Image& image);

} // namespace tkpng
