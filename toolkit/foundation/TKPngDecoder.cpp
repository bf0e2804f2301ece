/*
 * Decodes a PNG stream with libpng into a top-down BGRA `Image` and can turn that into a DIB
 * section. `Decode` checks the 8-byte signature, creates the libpng structures in a zeroed
 * `PassState` and hands it to `RunPass`. `RunPass` runs under setjmp: it reads the header, checks
 * the size limits, sets transformations that yield 8-bit RGB or RGBA, and reads every row into
 * malloc'd memory. `CopyToBgra` then reorders the samples into the image's vector, and `Decode`
 * frees the libpng state and buffers on every path.
 */
#include "TKPngDecoder.h"
#include "TKBitmap32.h"
#include <png.h>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tkpng {
namespace {

// Everything the libpng pass touches, in plain C data: after a longjmp the caller frees it.
struct PassState {
    // `pixels` and `rows` are malloc'd inside `RunPass` and freed by `Decode`, also after a
    // longjmp; the memset in `Decode` leaves them null until allocated.
    ReadFn read;
    void* context;
    png_structp png;
    png_infop info;
    png_bytep pixels;
    png_bytepp rows;
    png_uint_32 width;
    png_uint_32 height;
    int channels;
    size_t rowBytes;
};

// libpng's read callback: a count below `length` raises `png_error`, which goes through `OnError`
// back to the setjmp in `RunPass`.
void ReadData(png_structp png, png_bytep data, png_size_t length)
{
    PassState* state = static_cast<PassState*>(png_get_io_ptr(png));
    if (state->read(state->context, data, length) != length)
        png_error(png, "short read");
}

// Never returns: the message is ignored and control jumps to `RunPass`'s setjmp, which answers
// false.
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Brings every input to 8-bit samples with three or four channels. For example, 16-bit grey with
// alpha is stripped to 8 bits and widened to RGB, which gives four channels; a palette with tRNS
// is expanded to RGB plus an alpha channel.
void SetTransformations(png_structp png, png_infop info)
{
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    if (depth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE || depth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_color_16p background = nullptr;
    if (png_get_bKGD(png, info, &background))
        png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
    // Makes `png_read_image` return finished rows for interlaced files as well.
    png_set_interlace_handling(png);
}

// The libpng pass. No object with a destructor may live in this frame or in any frame libpng
// calls back into: an error leaves through longjmp.
bool RunPass(PassState* state)
{
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    png_set_read_fn(state->png, state, &ReadData);
    // `Decode` has already consumed the 8 signature bytes from the stream.
    png_set_sig_bytes(state->png, 8);
    png_set_user_limits(state->png, kMaxDimension, kMaxDimension);
    png_read_info(state->png, state->info);

    png_uint_32 width = png_get_image_width(state->png, state->info);
    png_uint_32 height = png_get_image_height(state->png, state->info);
    // Checked before any pixel allocation: 16384 x 16384 passes the per-side limit, but its
    // 268,435,456 pixels exceed `kMaxPixels` (16,777,216) and are refused.
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(kMaxDimension) ||
        height > static_cast<png_uint_32>(kMaxDimension) ||
        static_cast<unsigned long long>(width) * height > kMaxPixels)
        return false;

    SetTransformations(state->png, state->info);
    png_read_update_info(state->png, state->info);
    state->width = png_get_image_width(state->png, state->info);
    state->height = png_get_image_height(state->png, state->info);
    state->channels = png_get_channels(state->png, state->info);
    state->rowBytes = png_get_rowbytes(state->png, state->info);
    // After `png_read_update_info` these values describe the transformed output; anything other
    // than 8-bit samples with 3 or 4 channels is refused, so `CopyToBgra` can step by `channels`.
    if ((state->channels != 3 && state->channels != 4) ||
        state->rowBytes != static_cast<size_t>(state->width) * state->channels)
        return false;

    state->pixels = static_cast<png_bytep>(std::malloc(state->rowBytes * state->height));
    state->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * state->height));
    if (state->pixels == nullptr || state->rows == nullptr)
        return false;
    for (png_uint_32 y = 0; y < state->height; ++y)
        state->rows[y] = state->pixels + y * state->rowBytes;
    png_read_image(state->png, state->rows);
    png_read_end(state->png, nullptr);
    return true;
}

// Example: RGBA 10,20,30,40 becomes B,G,R,A 30,20,10,40; three-channel pixels get A = 0. The
// possible bad_alloc is caught here, outside any libpng frame.
bool CopyToBgra(const PassState& state, Image& out)
{
    try {
        out.bgra.resize(static_cast<size_t>(state.width) * state.height * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BYTE* dst = out.bgra.data();
    for (png_uint_32 y = 0; y < state.height; ++y) {
        const png_bytep src = state.rows[y];
        for (png_uint_32 x = 0; x < state.width; ++x, dst += 4) {
            const png_bytep p = src + x * state.channels;
            dst[0] = p[2];
            dst[1] = p[1];
            dst[2] = p[0];
            dst[3] = state.channels == 4 ? p[3] : 0;
        }
    }
    out.width = static_cast<int>(state.width);
    out.height = static_cast<int>(state.height);
    out.hasAlpha = state.channels == 4;
    return true;
}

struct MemoryStream {
    const BYTE* data;
    size_t size;
    size_t position;
};

// Clamps to the bytes that remain; at the end it answers 0, which `ReadData` turns into a libpng
// error.
size_t ReadMemory(void* context, BYTE* buffer, size_t count)
{
    MemoryStream* stream = static_cast<MemoryStream*>(context);
    const size_t n = count < stream->size - stream->position ? count : stream->size - stream->position;
    std::memcpy(buffer, stream->data + stream->position, n);
    stream->position += n;
    return n;
}

} // namespace

bool Decode(ReadFn read, void* context, Image& out)
{
    // Reset first so that each failure path leaves `out` empty.
    out = Image();
    BYTE signature[8];
    if (read(context, signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return false;

    PassState state;
    // Zeroing the struct makes the `free` calls below do nothing when the pass fails before
    // allocating.
    std::memset(&state, 0, sizeof(state));
    state.read = read;
    state.context = context;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    // Short-circuit order: `RunPass` runs only with an info struct, and `CopyToBgra` only after a
    // complete pass.
    bool ok = state.info != nullptr && RunPass(&state) && CopyToBgra(state, out);
    png_destroy_read_struct(&state.png, state.info ? &state.info : nullptr, nullptr);
    std::free(state.rows);
    std::free(state.pixels);
    if (!ok)
        out = Image();
    return ok;
}

bool DecodeMemory(const BYTE* data, size_t size, Image& out)
{
    MemoryStream stream = {data, size, 0};
    return Decode(&ReadMemory, &stream, out);
}

// The image's top-down rows of 4 bytes per pixel match the section's layout, so one `memcpy` of
// `width * height * 4` bytes fills it.
HBITMAP CreateTopDownDib(const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return nullptr;
    DWORD* bits = nullptr;
    HBITMAP bitmap = Create32BitTopDownDIBSection(nullptr, image.width, image.height, &bits);
    if (bitmap != nullptr && bits != nullptr)
        std::memcpy(bits, image.bgra.data(), image.bgra.size());
    return bitmap;
}

} // namespace tkpng
