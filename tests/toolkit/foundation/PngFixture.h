#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

// Writes small PNG files in memory (zlib for the image data and the chunk CRCs), so the decoder
// tests state their pixels next to the expected result.
class PngFixture {
public:
    // colourType: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA. `samples` holds one value per
    // channel and pixel, row by row (16-bit samples for depth 16; palette indices for type 3).
    PngFixture(int width, int height, int depth, int colourType, std::vector<uint16_t> samples);

    PngFixture& Palette(std::vector<uint8_t> rgb) { m_palette = std::move(rgb); return *this; }
    PngFixture& Transparency(std::vector<uint8_t> trns) { m_trns = std::move(trns); return *this; }
    PngFixture& Background(std::vector<uint8_t> bkgd) { m_bkgd = std::move(bkgd); return *this; }
    PngFixture& Interlaced() { m_interlaced = true; return *this; }

    std::vector<BYTE> Bytes() const;

private:
    int Channels() const;
    void AppendRow(std::vector<BYTE>& raw, int y, int x0, int dx) const;
    std::vector<BYTE> RawImage() const;

    int m_width, m_height, m_depth, m_colourType;
    std::vector<uint16_t> m_samples;
    std::vector<uint8_t> m_palette, m_trns, m_bkgd;
    bool m_interlaced = false;
};
