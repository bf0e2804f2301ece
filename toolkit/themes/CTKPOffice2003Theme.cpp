// CTKPOffice2003Theme: construction and colour derivation (drawing in CTKPOffice2003ThemeDraw.cpp).
#include "CTKPOffice2003Theme.h"

#include "CTKPColorManager.h"

namespace TKPPaintThemes {

namespace {
// Factory handed to RegisterPaintTheme. Each call allocates a new theme with new, so the caller
// owns the returned object.
CTKPPaintManager* CreateOffice2003Theme()
{
    return new CTKPOffice2003Theme();
}

// Mixes two of this paint manager's colours, given by index, through
// CTKPColorManager::BlendColors. The weight is passed through unchanged.
COLORREF Blend(const CTKPPaintManager& pm, int first, int second, int weight)
{
    return CTKPColorManager::BlendColors(pm.GetColor(first), pm.GetColor(second), weight);
}

// One gradient of a scheme. Start and end are 0xRRGGBB and go through RgbHex; the factor is handed
// to SetBaseColors as its third argument.
struct GradientRow {
    DWORD start, end;
    float factor;
};

// One scheme's palette: the gradients and colours of the scheme table, 0xRRGGBB.
struct SchemePalette {
    GradientRow dock, toolbar, openItem, expandButton, expandedItem, glyph, caption;
    // toolbarEdge, captionBack, statusPane and tearOff go to the single colours of the same use,
    // and firstColour goes to colour index 0.
    DWORD toolbarEdge, captionBack, statusPane, firstColour, tearOff;
    // Each field lands at the colour index in the same position of ApplySchemePalette's indices
    // array. For example, c56 goes to kLabelFill and c30 to kToolbarFace, and c32 is written three
    // times (kHotFrame, kPressedFrame, kCheckedFrame).
    DWORD c53, c51, c52, c12, c56, c38, c39, c40, c41, c43, c31, c32, c33, c36, c30, c47;
};

// ApplySchemePalette picks a row by scheme - 1, so the row order must follow the scheme numbers
// from kLunaBlue to kLunaSilver.
const SchemePalette kPalettes[3] = {
    // blue ("normalcolor")
    {{0x9EBEF5, 0xC4DAFA, 0.5f}, {0xDDECFE, 0x81A9E2, 0.75f}, {0xE3EFFF, 0x93B5E7, 0.5f},
     {0x75A6F1, 0x003591, 0.75f}, {0xCBDDF6, 0x79A1DC, 0.5f}, {0xE3EFFE, 0x81A9E2, 0.5f},
     {0xE9ECF2, 0x617AAC, 0.5f}, 0x3B619C, 0x2A66C9, 0xD3D3D3, 0x161E36, 0xA9C7F0,
     0xCBE1FC, 0xD8E7FC, 0x9EBEF5, 0x9099AE, 0xBDD3F7, 0x274176, 0x6A8CCB, 0x6D96D0, 0xF6F6F6, 0x002D96,
     0xFFEEC2, 0x000080, 0xFE803E, 0xFFC06F, 0xC4DBF9, 0x000000},
    // olive green ("homestead")
    {{0xD9D9A7, 0xF2F1E4, 0.5f}, {0xF4F7DE, 0xB7C691, 0.3f}, {0xECF0D5, 0xC2CE9F, 0.5f},
     {0xB0C28C, 0x60776B, 0.3f}, {0xE6E6D1, 0xA4B478, 0.3f}, {0xECF0D5, 0xB8C693, 0.5f},
     {0xF3F4F0, 0x839071, 0.5f}, 0x608058, 0x74865E, 0xD3D3D3, 0x1F2219, 0xC5D49F,
     0xD8E3B6, 0xE2E7BF, 0xABC08A, 0x97A07B, 0xDEE3BD, 0x515E33, 0x608058, 0x9FAE7A, 0xF4F4EE, 0x758D5E,
     0xFFEEC2, 0x3F5D38, 0xFE803E, 0xFFC06F, 0xD1DEAD, 0x000000},
    // silver ("metallic")
    {{0xD7D7E5, 0xF3F3F7, 0.5f}, {0xF9F9FF, 0x9C9BB7, 0.75f}, {0xE9E7F1, 0xBAB9CD, 0.5f},
     {0xB3B2C8, 0x767492, 0.75f}, {0xD7D7E2, 0x8583A2, 0.5f}, {0xE8E8F1, 0xB0AEC5, 0.5f},
     {0xF7F5F9, 0x7A7999, 0.5f}, 0x7C7C94, 0x7A7999, 0xECEADA, 0x242029, 0xC0C0D3,
     0xD6D3E7, 0xDFDFEA, 0xB1B0C3, 0x9B9AB3, 0xD6D7E7, 0x545475, 0x6E6D8F, 0xA8A7BE, 0xFDFAFF, 0x7C7C94,
     0xFFEEC2, 0x4B4B6F, 0xFE803E, 0xFFC06F, 0xDBDAE4, 0x000000},
};

// Loads a palette row into a gradient with its own factor. Gradients set this way replace whatever
// SetClassicColours put there.
void SetGradient(CTKPPaintManagerColorGradient& gradient, const GradientRow& row)
{
    gradient.SetBaseColors(RgbHex(row.start), RgbHex(row.end), row.factor);
}

// The glyph's intensities by rows (y), 255 = transparent.
const BYTE kGlyphIntensity[16][16] = {
    {255, 255, 255, 255, 234, 234, 234, 198, 198, 198, 198, 252, 255, 255, 255, 255},
    {255, 255, 255, 234, 252, 252, 234, 234, 198, 180, 144, 144, 198, 255, 255, 255},
    {255, 255, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 180, 255, 255},
    {255, 234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 108, 198, 255},
    {252, 234, 252, 252, 252, 252, 234, 198, 198, 180, 144, 126, 108, 90, 90, 252},
    {234, 234, 234, 234, 234, 234, 234, 198, 180, 180, 144, 126, 108, 90, 72, 180},
    {198, 234, 234, 234, 234, 234, 198, 198, 180, 144, 126, 108, 90, 90, 72, 108},
    {180, 198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 90, 72, 72, 72},
    {180, 180, 180, 180, 180, 180, 144, 144, 126, 126, 108, 90, 90, 72, 54, 54},
    {180, 144, 144, 144, 144, 144, 144, 126, 126, 108, 108, 90, 72, 54, 36, 90},
    {198, 126, 126, 126, 126, 126, 126, 126, 108, 90, 72, 54, 54, 36, 36, 126},
    {252, 126, 108, 108, 108, 108, 108, 72, 72, 54, 54, 36, 36, 18, 18, 234},
    {255, 198, 90, 90, 90, 72, 72, 54, 54, 36, 36, 18, 18, 0, 108, 255},
    {255, 255, 144, 54, 54, 54, 36, 36, 18, 18, 18, 0, 0, 54, 255, 255},
    {255, 255, 255, 126, 36, 36, 18, 18, 18, 0, 0, 0, 72, 255, 255, 255},
    {255, 255, 255, 255, 234, 90, 36, 18, 0, 0, 54, 180, 255, 255, 255, 255},
};

// The intensity table, the 256-entry pixel array and the image list all assume 16, so this value
// cannot change on its own.
const int kGlyphSize = 16;
// A pixel of this intensity becomes kGlyphMask instead of a blended colour. BuildGlyphPixels would
// map 255 to the start colour, so the start colour is never drawn exactly.
const BYTE kTransparent = 255;
// Written to the three disabled colour indices whenever a visual-style scheme is active.
const int kDisabledGrey = 0x8D8D8D;
const int kLowColourBits = 8;
}

CTKPOffice2003Theme::CTKPOffice2003Theme()
{
    m_fadedIcons = FALSE;
    m_iconShadows = FALSE;
    // The checked, pushed and hot gradients are set only here. Neither SetClassicColours nor
    // ApplySchemePalette touches them, so every scheme and the classic look share them.
    m_grcLunaChecked.SetBaseColors(RgbHex(0xFFD58C), RgbHex(0xFFAD55), 0.5f);
    m_grcLunaPushed.SetBaseColors(RgbHex(0xFE8E4B), RgbHex(0xFFCF8B), 0.5f);
    m_grcLunaSelected.SetBaseColors(RgbHex(0xFFF2C8), RgbHex(0xFFD497), 0.5f);
    // Stays FALSE until RefreshMetrics finds a visual-style scheme. DrawRectangle and
    // DrawExpandButton fall back to plain Office drawing while it is FALSE.
    m_bLunaTheme = FALSE;
}

// Makes CreateOffice2003Theme the factory for themeOffice2003.
void RegisterOffice2003Theme()
{
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeOffice2003, &CreateOffice2003Theme);
}

// Derives every gradient and colour from the system colours. RefreshMetrics always runs it first,
// so these values remain whenever no scheme palette overrides them.
void CTKPOffice2003Theme::SetClassicColours()
{
    const int kDockWeight = 205, kExpandWeight = 51, kGlyphWeight = 550, kStatusWeight = 70;
    m_grcDock.SetBaseColors(GetColor(COLOR_3DFACE), Blend(*this, COLOR_3DFACE, COLOR_WINDOW, kDockWeight));
    m_grcToolBar.SetBaseColors(Blend(*this, COLOR_3DFACE, COLOR_WINDOW, kDockWeight), GetColor(COLOR_3DFACE));
    // The expand button's start colour is kCheckedFill2 blended toward the 3D shadow colour, and
    // its end is the plain shadow colour.
    m_grcExpandButton.SetBaseColors(Blend(*this, kCheckedFill2, COLOR_3DSHADOW, kExpandWeight),
                                    GetColor(COLOR_3DSHADOW));
    m_grcShadedGlyph.SetBaseColors(GetColor(kMenuBack), Blend(*this, COLOR_WINDOW, COLOR_3DFACE, kGlyphWeight));
    m_grcExpandedItem.SetBaseColors(Blend(*this, COLOR_WINDOW, kExpandedColumn, kGlyphWeight),
                                    GetColor(kExpandedColumn));
    m_grcLunaOpen.SetBaseColors(GetColor(kMenuBack), Blend(*this, COLOR_WINDOW, COLOR_3DFACE, kGlyphWeight));
    m_clrToolbarShadow.SetBase(GetColor(kToolbarFace));
    m_clrStatusPane.SetBase(Blend(*this, COLOR_3DFACE, COLOR_WINDOW, kStatusWeight));
    m_clrTearOffFrame.SetBase(GetColor(kToolbarFace));
    const int kColour55 = 55;
    const COLORREF secondEnd = ColorManagerInstance().SchemeGradient(2).End().Effective();
    // SetColors takes a count, an index array and a parallel colour array. Here it sets the single
    // colour index 55 (kColour55) to the effective end of the colour manager's scheme gradient 2.
    SetColors(1, &kColour55, &secondEnd);
}

// Replaces the classic colours with one row of kPalettes. The scheme must lie in 1 to 3, because
// it indexes the table at scheme - 1; RefreshMetrics calls it only inside the
// kLunaBlue..kLunaSilver range.
void CTKPOffice2003Theme::ApplySchemePalette(int scheme)
{
    const SchemePalette& p = kPalettes[scheme - 1];
    SetGradient(m_grcDock, p.dock);
    SetGradient(m_grcToolBar, p.toolbar);
    SetGradient(m_grcLunaOpen, p.openItem);
    SetGradient(m_grcExpandButton, p.expandButton);
    SetGradient(m_grcExpandedItem, p.expandedItem);
    SetGradient(m_grcShadedGlyph, p.glyph);
    SetGradient(m_captionGradient, p.caption);
    m_clrToolbarShadow.SetBase(RgbHex(p.toolbarEdge));
    m_captionBack.SetBase(RgbHex(p.captionBack));
    m_clrStatusPane.SetBase(RgbHex(p.statusPane));
    m_clrTearOffFrame.SetBase(RgbHex(p.tearOff));
    // These indices and the values below are parallel arrays. The static_assert keeps their
    // lengths equal, but it cannot catch a value moved to the wrong position.
    const int indices[] = {0, 53, 51, 52, COLOR_APPWORKSPACE, kLabelFill, kGripper, kSeparator, kDisabledGlyph,
                           kMenuBack, kMenuFrame, kHotFill, kHotFrame, kPressedFrame, kCheckedFrame, kPressedFill,
                           kCheckedFill, kToolbarFace, kPressedText};
    const DWORD values[] = {p.firstColour, p.c53, p.c51, p.c52, p.c12, p.c56, p.c38, p.c39, p.c40, p.c41, p.c43,
                            p.c31, p.c32, p.c32, p.c32, p.c33, p.c36, p.c30, p.c47};
    static_assert(sizeof(indices) / sizeof(indices[0]) == sizeof(values) / sizeof(values[0]), "one value per entry");
    COLORREF colours[sizeof(values) / sizeof(values[0])];
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
        colours[i] = RgbHex(values[i]);
    SetColors(static_cast<int>(sizeof(values) / sizeof(values[0])), indices, colours);
    // Marks the scheme look as active. RefreshMetrics checks this flag right after the call to set
    // the disabled and floating-frame colours.
    m_bLunaTheme = TRUE;
}

// The order of steps matters. The base refresh runs first, then the classic colours, then the
// low-colour flattening, then the scheme palette and its disabled colours, and last the glyph,
// which reads the final m_grcShadedGlyph.
void CTKPOffice2003Theme::RefreshMetrics()
{
    CTKPOfficeTheme::RefreshMetrics();
    StatusTheme().CloseThemeData();
    // Closes the "STATUS" data before reopening it so a settings change picks up fresh data. It
    // opens against the main window, or a null window when there is none.
    StatusTheme().OpenThemeData(AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr, L"STATUS");
    m_bLunaTheme = FALSE;
    SetClassicColours();
    // Flattens four gradients to the 3D face colour. ApplySchemePalette sets all four again, so
    // the flat look lasts only while no scheme is active.
    if (CTKPColorManager::IsLowColorDisplay()) {
        const COLORREF face = GetColor(COLOR_3DFACE);
        for (CTKPPaintManagerColorGradient* solid : {&m_grcDock, &m_grcToolBar, &m_grcLunaOpen, &m_grcExpandButton})
            solid->SetBaseColors(face, face);
    }
    const int scheme = GetCurrentSystemTheme();
    if (scheme >= CTKPColorManager::kLunaBlue && scheme <= CTKPColorManager::kLunaSilver)
        ApplySchemePalette(scheme);
    // Applies only on the scheme path. The three disabled indices get kDisabledGrey, and
    // kFloatingFrame takes the scheme's caption background.
    if (m_bLunaTheme) {
        const int indices[] = {kDisabledCheckedFrame, kDisabledBarText, kDisabledMenuText, kFloatingFrame};
        const COLORREF colours[] = {RgbHex(kDisabledGrey), RgbHex(kDisabledGrey), RgbHex(kDisabledGrey),
                                    m_captionBack.Effective()};
        SetColors(4, indices, colours);
    }
    RebuildGlyphImage();
}

// Each channel runs linearly from end (intensity 0) toward start (intensity 255). For example,
// start red 32, end red 224 and intensity 128 give 224 - 192 * 128 / 255 = 224 - 96 = 128. Pixels
// are stored row-major at y * 16 + x.
std::array<COLORREF, 256> CTKPOffice2003Theme::BuildGlyphPixels(COLORREF start, COLORREF end)
{
    std::array<COLORREF, 256> pixels {};
    auto channel = [](int from, int to, int v) { return to - (to - from) * v / 255; };
    for (int y = 0; y < kGlyphSize; ++y) {
        for (int x = 0; x < kGlyphSize; ++x) {
            const int v = kGlyphIntensity[y][x];
            pixels[static_cast<size_t>(y * kGlyphSize + x)] =
                v == kTransparent ? kGlyphMask
                                  : RGB(channel(GetRValue(start), GetRValue(end), v),
                                        channel(GetGValue(start), GetGValue(end), v),
                                        channel(GetBValue(start), GetBValue(end), v));
        }
    }
    return pixels;
}

// Rebuilds the single 16 x 16 masked glyph from the current glyph gradient. If Create fails, the
// old list is already gone and the function returns with no image.
void CTKPOffice2003Theme::RebuildGlyphImage()
{
    m_ilGlyph.DeleteImageList();
    if (!m_ilGlyph.Create(kGlyphSize, kGlyphSize, ILC_COLOR24 | ILC_MASK, 1, 0))
        return;
    const std::array<COLORREF, 256> pixels =
        BuildGlyphPixels(m_grcShadedGlyph.Start().Effective(), m_grcShadedGlyph.End().Effective());
    HDC screen = ::GetDC(nullptr);
    CBitmap bitmap;
    // Attaching the bitmap to a CBitmap frees it when the function returns, after Add has taken
    // its pixels.
    bitmap.Attach(::CreateCompatibleBitmap(screen, kGlyphSize, kGlyphSize));
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap.GetSafeHandle());
    // Writes the 256 pixels one by one, with column i % 16 and row i / 16, matching the row-major
    // layout of BuildGlyphPixels.
    for (int i = 0; i < kGlyphSize * kGlyphSize; ++i)
        ::SetPixel(memory, i % kGlyphSize, i / kGlyphSize, pixels[static_cast<size_t>(i)]);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // Pixels equal to kGlyphMask become transparent in the image list.
    m_ilGlyph.Add(&bitmap, kGlyphMask);
}

}  // namespace TKPPaintThemes
