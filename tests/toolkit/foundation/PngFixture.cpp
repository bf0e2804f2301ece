/*
 * Builds complete PNG files in memory from a plain array of samples, so a test can describe its
 * pixels directly and hand the bytes to a decoder. The constructor checks that the sample count
 * fits the size and colour type, and the chainable setters add optional chunks or switch on
 * interlacing. Bytes() then writes the signature and IHDR, then the optional PLTE, bKGD and tRNS
 * chunks in that order, then one IDAT, then IEND. The IDAT payload comes from RawImage(), which
 * emits filtered rows through AppendRow() (all rows in order, or the seven Adam7 passes), and zlib
 * compresses it.
 */
#include "PngFixture.h"
#include <zlib.h>
#include <stdexcept>

namespace {

// Writes v most significant byte first, as PNG requires for lengths and CRCs; 0x0000000D becomes
// 00 00 00 0D.
void PutBe32(std::vector<BYTE>& out, uint32_t v)
{
    out.push_back(static_cast<BYTE>(v >> 24));
    out.push_back(static_cast<BYTE>(v >> 16));
    out.push_back(static_cast<BYTE>(v >> 8));
    out.push_back(static_cast<BYTE>(v));
}

// The length field counts only the data, while the CRC covers the four type bytes plus the data,
// so body holds exactly what the CRC must see.
void PutChunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data)
{
    PutBe32(out, static_cast<uint32_t>(data.size()));
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

PngFixture::PngFixture(int width, int height, int depth, int colourType, std::vector<uint16_t> samples)
    : m_width(width), m_height(height), m_depth(depth), m_colourType(colourType), m_samples(std::move(samples))
{
    // The count is width × height × channels; a 4 × 3 RGBA image (type 6, 4 channels) needs 48
    // values.
    if (m_samples.size() != static_cast<size_t>(width) * height * Channels())
        throw std::invalid_argument("sample count does not match the image");
}

int PngFixture::Channels() const
{
    // Types 0 and 3, and any other value, fall back to one sample per pixel; for type 3 that
    // sample is the palette index.
    switch (m_colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// One filtered row (filter 0) of the pixels x0, x0 + dx, ... of row y. Depths below 8 are packed.
void PngFixture::AppendRow(std::vector<BYTE>& raw, int y, int x0, int dx) const
{
    // Each row starts with its filter-type byte; 0 leaves the bytes unfiltered, so the row data
    // follows as is.
    raw.push_back(0);
    const int channels = Channels();
    int bitPos = 0;
    BYTE packed = 0;
    for (int x = x0; x < m_width; x += dx) {
        for (int c = 0; c < channels; ++c) {
            // Samples are stored pixel by pixel with their channels adjacent, so pixel x of row y
            // begins at (y × width + x) × channels.
            const uint16_t v = m_samples[(static_cast<size_t>(y) * m_width + x) * channels + c];
            if (m_depth == 16) {
                raw.push_back(static_cast<BYTE>(v >> 8));
                raw.push_back(static_cast<BYTE>(v));
            } else if (m_depth == 8) {
                raw.push_back(static_cast<BYTE>(v));
            } else {
                // Packs samples from the high bits down: at depth 2 the first sample shifts by 6,
                // the next by 4, and so on. A depth-1 row of 1, 0, 1 ends with packed = 0xA0 and
                // bitPos = 3.
                packed = static_cast<BYTE>(packed | (v << (8 - m_depth - bitPos)));
                bitPos += m_depth;
                if (bitPos == 8) {
                    raw.push_back(packed);
                    packed = 0;
                    bitPos = 0;
                }
            }
        }
    }
    // Flushes a partly filled last byte, so each row ends on a byte boundary and the unused low
    // bits stay zero.
    if (bitPos != 0)
        raw.push_back(packed);
}

std::vector<BYTE> PngFixture::RawImage() const
{
    std::vector<BYTE> raw;
    if (!m_interlaced) {
        for (int y = 0; y < m_height; ++y)
            AppendRow(raw, y, 0, 1);
        return raw;
    }
    // Adam7: seven passes over sub-grids; empty passes contribute no rows.
    static const int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // Each entry gives the start column, start row, column step and row step. A pass whose start
    // column lies beyond the image is skipped whole, so it writes no filter bytes at all; a 1 × 1
    // image gets a single row, from the first pass.
    for (const auto& p : kPass) {
        if (p[0] >= m_width)
            continue;
        for (int y = p[1]; y < m_height; y += p[3])
            AppendRow(raw, y, p[0], p[2]);
    }
    return raw;
}

std::vector<BYTE> PngFixture::Bytes() const
{
    // Standard PNG signature, which must precede the first chunk.
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> out(kSignature, kSignature + 8);

    std::vector<BYTE> ihdr;
    PutBe32(ihdr, m_width);
    PutBe32(ihdr, m_height);
    ihdr.push_back(static_cast<BYTE>(m_depth));
    ihdr.push_back(static_cast<BYTE>(m_colourType));
    // Compression method and filter method, both 0, the only values PNG defines.
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(m_interlaced ? 1 : 0);
    PutChunk(out, "IHDR", ihdr);
    if (!m_palette.empty())
        PutChunk(out, "PLTE", std::vector<BYTE>(m_palette.begin(), m_palette.end()));
    if (!m_bkgd.empty())
        PutChunk(out, "bKGD", std::vector<BYTE>(m_bkgd.begin(), m_bkgd.end()));
    if (!m_trns.empty())
        PutChunk(out, "tRNS", std::vector<BYTE>(m_trns.begin(), m_trns.end()));

    const std::vector<BYTE> raw = RawImage();
    // compressBound gives the worst-case output size for the buffer; compress then lowers size to
    // the bytes it actually wrote, and the resize keeps only those.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<BYTE> idat(size);
    compress(idat.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    idat.resize(size);
    PutChunk(out, "IDAT", idat);
    // IEND carries no data, so its chunk is just a zero length, the type and a CRC.
    PutChunk(out, "IEND", {});
    return out;
}
