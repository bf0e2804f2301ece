/*
 * Builds the toolkit's colour table and gradients from the system colours. RefreshColors reads
 * entries 1 to 29, gives the derived entries defaults, then, above 8 bits per pixel, blends them,
 * pulls and pushes them apart in a weighted RGB space, derives the last few, picks gradients by
 * the detected Luna colour scheme and takes the theme's tree-view border. ColorByIndex answers
 * lookups, and a per-entry override set with SetOverrideColor wins over the computed value. One
 * shared instance lives in ColorManagerInstance, and RefreshToolkitColors recomputes it.
 */
#include "CTKPColorManager.h"
#include "CTKPWinThemeWrapper.h"
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

// Colour distances are measured in a weighted RGB space in which green counts twice as much as
// red and blue a third of red, roughly as the eye sees brightness.
const double kWeightR = 195.0, kWeightG = 390.0, kWeightB = 65.0;
const double kBlackToWhite = 442.0;    // a little above the length of (195, 390, 65)

struct Weighted {
    double r, g, b;
};

Weighted ToWeighted(COLORREF c)
{
    return {GetRValue(c) * kWeightR / 255.0, GetGValue(c) * kWeightG / 255.0, GetBValue(c) * kWeightB / 255.0};
}

// Inverse of ToWeighted for one channel: clamps to 0..weight and rounds to nearest; for example g
// = 195 of 390 gives 127.5 + 0.5, which is 128.
int ToChannel(double v, double weight)
{
    v = std::min(std::max(v, 0.0), weight);
    const int channel = static_cast<int>(v * 255.0 / weight + 0.5);
    return std::min(std::max(channel, 0), 255);
}

COLORREF FromWeighted(const Weighted& w)
{
    return RGB(ToChannel(w.r, kWeightR), ToChannel(w.g, kWeightG), ToChannel(w.b, kWeightB));
}

double Length(const Weighted& w)
{
    return std::sqrt(w.r * w.r + w.g * w.g + w.b * w.b);
}

double Distance(COLORREF a, COLORREF b)
{
    const Weighted wa = ToWeighted(a), wb = ToWeighted(b);
    return Length({wa.r - wb.r, wa.g - wb.g, wa.b - wb.b});
}

// Length from black: pure red gives 195, pure green 390, pure blue 65.
double Brightness(COLORREF c)
{
    return Length(ToWeighted(c));
}

// Dark colours need up to twice the distance to stand apart.
double AdjustedThreshold(COLORREF c, int threshold)
{
    // Brightness is capped at 220, so the factor runs from 2 for black down to 1 at 220 and above;
    // brightness 110 with threshold 50 gives 75.
    return (2.0 - std::min(Brightness(c), 220.0) / 220.0) * threshold;
}

// Reflects through white, so black and white swap and distances are kept; this lets EnsureContrast
// handle lightening as darkening.
Weighted Mirror(const Weighted& w)
{
    return {kWeightR - w.r, kWeightG - w.g, kWeightB - w.b};
}

int MaxChannel(COLORREF c)
{
    return std::max<int>(std::max<int>(GetRValue(c), GetGValue(c)), GetBValue(c));
}

bool Contains(const wchar_t* text, const wchar_t* part)
{
    return std::wcsstr(text, part) != nullptr;
}

void LowerCase(wchar_t* text)
{
    for (; *text; ++text)
        *text = static_cast<wchar_t>(std::towlower(*text));
}

} // namespace

const wchar_t CTKPColorManager::kSkinFilePattern[] = L"luna.tkskin";

// A null DC means the screen, queried through the desktop window's DC, which is released
// afterwards; 0 when that DC cannot be had.
int CTKPColorManager::SystemSource::BitsPerPixel(HDC dc) const
{
    if (dc != nullptr)
        return GetDeviceCaps(dc, BITSPIXEL);
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    if (screen == nullptr)
        return 0;
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(desktop, screen);
    return bits;
}

// Every override starts as kNone, so ColorByIndex answers the computed entry until
// SetOverrideColor sets one. The three fixed gradients do not depend on the scheme and are set
// once, after the first refresh.
CTKPColorManager::CTKPColorManager()
{
    for (COLORREF& entry : m_override)
        entry = CTKPPaintManagerColor::kNone;
    RefreshColors();
    m_fixed[0].SetBaseColors(0x8CD5FF, 0x55ADFF);
    m_fixed[1].SetBaseColors(0x4B8EFE, 0x8BCFFF);
    m_fixed[2].SetBaseColors(0xC8F2FF, 0x97D4FF);
}

// An index above kLastIndex is not a table entry and comes back unchanged as the colour itself.
COLORREF CTKPColorManager::ColorByIndex(DWORD index) const
{
    if (index > kLastIndex)
        return index;
    return m_override[index] != CTKPPaintManagerColor::kNone ? m_override[index] : m_base[index];
}

// An out-of-range index is ignored; storing kNone removes the override.
void CTKPColorManager::SetOverrideColor(DWORD index, COLORREF colour)
{
    if (index <= kLastIndex)
        m_override[index] = colour;
}

int CTKPColorManager::GetCurrentLunaScheme() const
{
    return m_forcedScheme != kFollowSystem ? m_forcedScheme : m_detectedScheme;
}

// A weight below 100 is a percentage of the first colour; 100 and above is in tenths of a percent.
// So weight 30 takes 30% of first, and weight 165 takes 16.5%. Rounds to nearest: channels 255 and
// 0 at weight 165 give (42075 + 500) / 1000 = 42.
COLORREF CTKPColorManager::BlendColors(COLORREF first, COLORREF second, int weight)
{
    const int divisor = weight < 100 ? 100 : 1000;
    auto mix = [&](int a, int b) { return (weight * a + (divisor - weight) * b + divisor / 2) / divisor; };
    return RGB(mix(GetRValue(first), GetRValue(second)), mix(GetGValue(first), GetGValue(second)),
               mix(GetBValue(first), GetBValue(second)));
}

// 1 to 8 bits per pixel counts as low colour; 0, when no screen DC was had, does not.
bool CTKPColorManager::IsLowColorDisplay(HDC dc)
{
    const int bits = SystemSource::Current().BitsPerPixel(dc);
    return bits >= 1 && bits <= 8;
}

// Squares are compared to skip a square root; the threshold is adjusted by a's brightness only, so
// swapping a and b can change the answer.
bool CTKPColorManager::ColorsDiffer(COLORREF a, COLORREF b, int threshold)
{
    const double d = Distance(a, b);
    const double t = AdjustedThreshold(a, threshold);
    return d * d > t * t;
}

// Answers the point on the line from a through b that lies the adjusted threshold away from a, on
// b's side. b is pulled in when it is further than that and pushed out when nearer. For example d
// = 100 and t = 35 give k = 0.65, which lands 35 from a. Equal colours answer b.
COLORREF CTKPColorManager::MoveTowardColor(COLORREF a, COLORREF b, int threshold)
{
    const double d = Distance(a, b);
    if (d <= 0.0)
        return b;
    const double t = AdjustedThreshold(a, threshold);
    const Weighted wa = ToWeighted(a), wb = ToWeighted(b);
    const double k = (d - t) / d;
    return FromWeighted({wb.r + (wa.r - wb.r) * k, wb.g + (wa.g - wb.g) * k, wb.b + (wa.b - wb.b) * k});
}

// Answers a colour on the ray from black through b (from white, once mirrored) that lies the
// adjusted threshold away from a, at the point nearer the ray's start. When a is at least as
// bright as b, the result is darker if a's brightness exceeds t. When a is darker than b, the
// result is darker only if a lies within t of white; otherwise both colours are mirrored and the
// result comes out lighter.
COLORREF CTKPColorManager::EnsureContrast(COLORREF a, COLORREF b, int threshold)
{
    const double t = AdjustedThreshold(a, threshold);
    const double brightA = Brightness(a);
    const bool towardBlack = (brightA < Brightness(b) ? kBlackToWhite - t : t) < brightA;

    Weighted wa = ToWeighted(a), wb = ToWeighted(b);
    if (!towardBlack) {
        wa = Mirror(wa);
        wb = Mirror(wb);
    }
    // The floor keeps a black b, or a white one once mirrored, from dividing by zero.
    const double length = std::max(Length(wb), 0.001);
    const Weighted unit = {wb.r / length, wb.g / length, wb.b / length};
    const double projection = wa.r * unit.r + wa.g * unit.g + wa.b * unit.b;
    const double offLine2 = std::max(wa.r * wa.r + wa.g * wa.g + wa.b * wa.b - projection * projection, 0.0);
    // When a lies further from the line than the threshold no point is exactly that far; the
    // nearest point (the projection) is taken instead of a square root of a negative number.
    const double s = projection - std::sqrt(std::max(t * t - offLine2, 0.0));
    // s is the nearer of the ray's two points at distance t from a; FromWeighted clamps anything
    // outside the colour cube.
    Weighted result = {unit.r * s, unit.g * s, unit.b * s};
    if (!towardBlack)
        result = Mirror(result);
    return FromWeighted(result);
}

// Answers kLunaNone for an unthemed or low-colour display, a failed query, a file name with
// neither luna.msstyles nor kSkinFilePattern, or an unknown colour name. Names are compared
// lower-cased, so case does not matter.
int CTKPColorManager::DetectLunaScheme(bool lowColour) const
{
    CTKPWinThemeWrapper wrapper;
    if (!wrapper.IsThemeActive() || lowColour)
        return kLunaNone;
    wchar_t fileName[MAX_PATH] = {};
    wchar_t colourName[MAX_PATH] = {};
    if (FAILED(CTKPWinThemeWrapper::GetCurrentThemeName(fileName, MAX_PATH, colourName, MAX_PATH, nullptr, 0)))
        return kLunaNone;
    // Forces termination in case a name filled the whole buffer.
    fileName[MAX_PATH - 1] = 0;
    colourName[MAX_PATH - 1] = 0;
    LowerCase(fileName);
    LowerCase(colourName);
    if (!Contains(fileName, L"luna.msstyles") && !Contains(fileName, kSkinFilePattern))
        return kLunaNone;
    if (std::wcscmp(colourName, L"normalcolor") == 0)
        return kLunaBlue;
    if (std::wcscmp(colourName, L"homestead") == 0)
        return kLunaOlive;
    if (std::wcscmp(colourName, L"metallic") == 0)
        return kLunaSilver;
    return kLunaNone;
}

// Order matters: each stage reads entries written by the stages before it, and
// TakeThemeBorderColour runs last so the theme's border replaces entry 57 from SetDefaults. On
// low-colour displays the table keeps the plain defaults and the classic gradients, since
// DetectLunaScheme answers kLunaNone there.
void CTKPColorManager::RefreshColors()
{
    const bool lowColour = IsLowColorDisplay(nullptr);
    m_detectedScheme = DetectLunaScheme(lowColour);

    // Entry 0 is set to black rather than read; entries 1 to 29 come from SystemSource.
    m_base[0] = 0;
    for (int i = 1; i <= 29; ++i)
        m_base[i] = SystemSource::Current().SysColor(i);
    SetDefaults();
    if (lowColour) {
        SetGradients(true);
        return;
    }
    Blend();
    // Pulls entry 30 back to within the adjusted 35 of C(15) when blending left it further away.
    if (ColorsDiffer(C(15), C(30), 35))
        m_base[30] = MoveTowardColor(C(15), C(30), 35);
    ApplyContrastRules();
    // Pulls entry 35 to within the adjusted 145 of C(41) in the same way.
    if (ColorsDiffer(C(41), C(35), 145))
        m_base[35] = MoveTowardColor(C(41), C(35), 145);
    DeriveDependentEntries();
    SetGradients(false);
    TakeThemeBorderColour();
}

// Gives every derived entry a starting value before blending, so entries the later stages leave
// alone keep these values; 54 keeps C(16) unless a Luna scheme sets it.
void CTKPColorManager::SetDefaults()
{
    static const int kFromShadow[] = {38, 39, 40, 42, 43, 48, 52, 54, 57, 60, 61, 34};
    static const int kFromFace[] = {51, 53, 55, 56};
    m_base[30] = C(15);
    m_base[31] = C(5);
    m_base[33] = C(13);
    m_base[41] = C(5);
    m_base[35] = C(17);
    for (int i : kFromShadow)
        m_base[i] = C(16);
    m_base[36] = C(5);
    m_base[32] = C(13);
    m_base[37] = C(13);
    m_base[44] = C(8);
    m_base[45] = C(7);
    m_base[46] = C(18);
    m_base[47] = C(14);
    m_base[49] = C(14);
    m_base[50] = C(13);
    for (int i : kFromFace)
        m_base[i] = C(15);
    m_base[58] = C(17);
    m_base[59] = RGB(0, 0, 0);
}

// Each rule sets target to BlendColors(C(first), C(second), weight); for example {31, 13, 5, 30}
// takes 30% from C(13) and 70% from C(5).
void CTKPColorManager::Blend()
{
    struct Rule { int target, first, second, weight; };
    static const Rule kBlends[] = {
        {30, 5, 15, 165}, {31, 13, 5, 30},  {33, 13, 5, 50}, {41, 15, 5, 143},
        {35, 17, 5, 70},  {38, 16, 5, 75},  {39, 16, 5, 70}, {43, 46, 16, 20},
        {61, 46, 16, 15}, {40, 16, 5, 90},  {42, 15, 16, 90},
    };
    for (const Rule& r : kBlends)
        m_base[r.target] = BlendColors(C(r.first), C(r.second), r.weight);
}

// Where C(against) and C(source) lie within the adjusted threshold, entry index becomes
// EnsureContrast of them; otherwise it keeps its value. Rows run in order, so {45, 31, ...} sees
// entry 31 as the first row left it. In {32, 30, 13, 100} the source is C(13), not entry 32.
void CTKPColorManager::ApplyContrastRules()
{
    struct Rule { int index, against, source, threshold; };
    static const Rule kRules[] = {
        {31, 30, 31, 50},  {32, 30, 13, 100},  {33, 30, 33, 30},   {35, 41, 35, 80},   {37, 33, 37, 100},
        {38, 30, 38, 85},  {39, 30, 39, 50},   {43, 41, 43, 100},  {61, 30, 61, 100},  {40, 30, 40, 80},
        {44, 41, 44, 180}, {45, 31, 45, 180},  {46, 30, 46, 180},  {47, 33, 47, 180},
    };
    for (const Rule& r : kRules) {
        if (!ColorsDiffer(C(r.against), C(r.source), r.threshold))
            m_base[r.index] = EnsureContrast(C(r.against), C(r.source), r.threshold);
    }
}

// Runs after the contrast rules, so 36, 34, 53, 58 and 60 are built from the final entries 30, 31
// and 40.
void CTKPColorManager::DeriveDependentEntries()
{
    const COLORREF c30 = C(30), c5 = C(5), c13 = C(13);
    // The weights 1/2, 2/5 and 1/10 sum to 1, but each term is truncated: 255, 255, 255 gives 127
    // + 102 + 25 = 254.
    auto mix36 = [](int a, int b, int c) { return a / 2 + b * 2 / 5 + c / 10; };
    m_base[36] = RGB(mix36(GetRValue(c30), GetRValue(c5), GetRValue(c13)),
                     mix36(GetGValue(c30), GetGValue(c5), GetGValue(c13)),
                     mix36(GetBValue(c30), GetBValue(c5), GetBValue(c13)));

    // The channel is multiplied before the division: dividing first would leave the face
    // colour unchanged (48) and make the shadow black (49) for every ordinary palette.
    const COLORREF face = C(15);
    const int mFace = MaxChannel(face);
    if (mFace == 0) {
        m_base[48] = RGB(0x23, 0x23, 0x23);
    } else {
        // Lightens the face so its largest channel rises by 35, capped at 255, keeping the channel
        // ratios: (200, 180, 160) scales by 235/200 to (235, 211, 188). A black face cannot be
        // scaled and gets a fixed grey.
        const int scale = mFace + std::min(255 - mFace, 35);
        m_base[48] = RGB(GetRValue(face) * scale / mFace, GetGValue(face) * scale / mFace,
                         GetBValue(face) * scale / mFace);
    }
    const COLORREF shadow = C(16);
    const int mShadow = MaxChannel(shadow);
    if (face == 0) {
        m_base[49] = RGB(0x7F, 0x7F, 0x7F);
    } else if (mShadow == 0) {
        m_base[49] = 0;
    } else {
        // Darkens the shadow so its largest channel falls by 43, not below 0: (128, 128, 128)
        // becomes (85, 85, 85).
        const int scale = std::max(mShadow - 43, 0);
        m_base[49] = RGB(GetRValue(shadow) * scale / mShadow, GetGValue(shadow) * scale / mShadow,
                         GetBValue(shadow) * scale / mShadow);
    }

    const COLORREF c31 = C(31);
    // Entry 34 is 75% of entry 31 per channel, truncated.
    m_base[34] = RGB(static_cast<int>(GetRValue(c31) * 0.75), static_cast<int>(GetGValue(c31) * 0.75),
                     static_cast<int>(GetBValue(c31) * 0.75));
    // Entry 22, read from SystemSource above, is replaced by the face lightened by 15 per channel
    // and capped at 255, so 250 becomes 255.
    m_base[22] = RGB(std::min(GetRValue(face) + 15, 255), std::min(GetGValue(face) + 15, 255),
                     std::min(GetBValue(face) + 15, 255));
    m_base[53] = C(30);
    m_base[58] = C(40);
    m_base[60] = m_base[40];
}

void CTKPColorManager::SetGradients(bool lowColour)
{
    // m_lunaDisabled keeps the classic gradients even when a Luna scheme was detected.
    const int scheme = m_lunaDisabled ? kLunaNone : m_detectedScheme;
    CTKPPaintManagerColorGradient* g = m_scheme;
    switch (scheme) {
    case kLunaBlue:
        g[0].SetBaseColors(0xD68759, 0x962D00);
        g[1].SetBaseColors(0xF5BE9E, 0xFADAC4);
        g[2].SetBaseColors(0xD68759, 0x962D00);
        g[3].SetBaseColors(0xFEECDD, 0xE2A981, 0.75f);
        g[4].SetBaseColors(0xFFEFE3, 0xE4AD87);
        g[5].SetBaseColors(0xF6DDCB, 0xDCA179);
        g[6].SetBaseColors(0xFFEFE3, 0xE7B593);
        m_base[54] = 0x962D00;
        break;
    case kLunaOlive:
        g[0].SetBaseColors(0x82C0AF, 0x447A63);
        g[1].SetBaseColors(0xA7D9D9, 0xE4F1F2);
        g[2].SetBaseColors(0x6F8E78, 0x435B49);
        g[3].SetBaseColors(0xDEF7F4, 0x91C6B7, 0.3f);
        g[4].SetBaseColors(0xEDFFFF, 0x92C7B8, 0.3f);
        g[5].SetBaseColors(0xD1E6E6, 0x78B4A4, 0.3f);
        g[6].SetBaseColors(0xD5F0EC, 0x9FCEC2);
        m_base[54] = 0x588060;
        break;
    case kLunaSilver:
        g[0].SetBaseColors(0xBFA7A8, 0x916F70);
        g[1].SetBaseColors(0xE5D7D7, 0xF7F3F3);
        g[2].SetBaseColors(0xBFA7A8, 0x977677);
        g[3].SetBaseColors(0xFFF9F9, 0xB79B9C, 0.75f);
        g[4].SetBaseColors(0xFFF9F9, 0xB99D9F, 0.75f);
        g[5].SetBaseColors(0xE2D7D7, 0x9E7E80, 0.75f);
        g[6].SetBaseColors(0xF1E7E9, 0xCDB9BA);
        m_base[54] = 0x947C7C;
        break;
    // The classic gradients are built from C(15), C(5) and C(16); entry 54 is left as the earlier
    // stages set it.
    default:
        g[0].SetBaseColors(C(16), C(16));
        g[1].SetBaseColors(C(15), BlendColors(C(15), C(5), 215));
        g[2].SetBaseColors(C(15), C(16));
        g[3].SetBaseColors(BlendColors(C(15), C(5), 205), C(15));
        g[4].SetBaseColors(BlendColors(C(15), C(5), 145), BlendColors(C(15), C(5), 93));
        g[5].SetBaseColors(BlendColors(C(15), C(5), 40), BlendColors(C(15), C(16), 95));
        g[6].SetBaseColors(BlendColors(C(15), C(5), 165), BlendColors(C(15), C(5), 42));
        break;
    }
    // On low-colour displays, gradients 1 and 3 fall back to the single C(15) through
    // SetBaseColor.
    if (lowColour) {
        g[3].SetBaseColor(C(15));
        g[1].SetBaseColor(C(15));
    }
}

// Opens the tree-view theme class without a window. When the application is not themed, or
// GetThemeColor fails, entry 57 keeps its earlier value.
void CTKPColorManager::TakeThemeBorderColour()
{
    CTKPWinThemeWrapper tree;
    tree.OpenThemeData(nullptr, L"TREEVIEW");
    if (!tree.IsAppThemed())
        return;
    COLORREF border = 0;
    if (SUCCEEDED(tree.GetThemeColor(0, 0, 3801 /* TMT_BORDERCOLOR */, &border)))
        m_base[57] = border;
}

// Built on the first call, which runs its first RefreshColors; C++ makes that initialisation
// happen once.
CTKPColorManager& ColorManagerInstance()
{
    static CTKPColorManager s_manager;
    return s_manager;
}

// Recomputes the shared table from the current system colours, theme and colour depth; overrides
// survive, since RefreshColors never writes m_override.
void RefreshToolkitColors()
{
    ColorManagerInstance().RefreshColors();
}
