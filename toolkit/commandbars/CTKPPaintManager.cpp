/*
 * Implements the base look of the command bars. It keeps a colour table of base and override
 * values, builds the fonts and line height from system metrics, and draws status-bar parts and
 * check or radio glyphs themed or classic. It also hand-draws ticks, dots and arrows, and hands
 * popup animations to CTKPPaintAnimation. Factories indexed by theme id build paint managers. One
 * process-wide instance is made on first use by GetGlobalPaintManager and replaced through
 * InstallGlobalPaintManager or SetGlobalPaintTheme, with the old one let go through
 * InternalRelease. RefreshMetrics fills the colours, fonts and theme handles, so it runs again
 * after system settings change.
 */
#include "CTKPPaintManager.h"
#include "CTKAuxData.h"
#include "CTKPColorManager.h"
#include "CTKPControlGalleryPaintManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPImageManager.h"
#include "CTKPPaintAnimation.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"
#include <algorithm>
#include <cmath>

namespace {

// The vertical face of the command bars: SimSun, whose glyphs stand upright when rotated.
const wchar_t kVerticalFontFace[] = L"\x5B8B\x4F53";
const wchar_t kSegoeFace[] = L"Segoe UI";
constexpr int kBoldWeight = FW_BOLD;
constexpr int kVerticalEscapement = 2700;
constexpr int kVerticalOrientation = 900;
constexpr BYTE kClearTypeQuality = 5;          // CLEARTYPE_QUALITY
constexpr BYTE kClearTypeNaturalQuality = 6;   // CLEARTYPE_NATURAL_QUALITY
// Added to the height of a blank in the regular font to give m_lineHeight.
constexpr int kLineHeightPadding = 6;
// Menu-font heights between these two are too small to read in a bar and become the smaller one.
constexpr LONG kSmallestReadableHeight = -11;
// For example, a menu font height of -9 becomes -11, while -12 and any positive cell height pass
// through unchanged.
constexpr LONG kTinyHeightLimit = -10;
// m_systemTheme values that defer to the colour manager. Automatic follows the current scheme
// unless Luna colours are off; detected takes the detected scheme.
constexpr int kSystemThemeAutomatic = 5;
constexpr int kSystemThemeDetected = 4;
constexpr int kMaxThemeId = CTKPPaintManager::themeRibbon;

// Empty slots fall back to the themeDefault factory in CreatePaintTheme.
CTKPPaintManager::PaintThemeFactory s_themeFactories[kMaxThemeId + 1] = {};
// Holds one reference; stays null until GetGlobalPaintManager or an install sets it.
CTKPPaintManager* s_globalPaintManager = nullptr;

}  // namespace

// ---- Metrics source ----

BOOL CTKPPaintManager::MetricsSource::NonClientMetrics(NONCLIENTMETRICSW* metrics) const
{
    ::LoadNonClientMetrics(metrics);
    // The result of LoadNonClientMetrics is not passed on, so this answers TRUE on every call.
    return TRUE;
}

BOOL CTKPPaintManager::MetricsSource::IconTitleFont(LOGFONTW* font) const
{
    return SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(LOGFONTW), font, 0);
}

// ---- Construction ----

CTKPPaintManager::CTKPPaintManager()
    : m_verticalFontFace(kVerticalFontFace)
{
    // Owned here; it is deleted in the destructor and when replaced.
    m_galleryPaintManager = new CTKPControlGalleryPaintManager(this);
    // SetLayeredWindowAttributes is looked up by name at run time rather than linked, so a missing
    // export only leaves the pointer unset.
    HMODULE user32 = GetModuleHandleW(L"USER32");
    if (user32)
        m_setLayeredWindowAttributes = reinterpret_cast<SetLayeredWindowAttributesFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
    // State images were generated with the previous look's colours.
    ImageManagerInstance().RefreshImages();
}

CTKPPaintManager::~CTKPPaintManager()
{
    delete m_galleryPaintManager;
    m_themeStatus.CloseThemeData();
    m_themeButton.CloseThemeData();
}

void CTKPPaintManager::SetGalleryPaintManager(CTKPControlGalleryPaintManager* galleryPaintManager)
{
    // Passing the current painter is a no-op, so it is not deleted while still in use.
    if (galleryPaintManager == m_galleryPaintManager)
        return;
    delete m_galleryPaintManager;
    m_galleryPaintManager = galleryPaintManager;
}

// ---- Colours ----

COLORREF CTKPPaintManager::GetColor(int index) const
{
    // A negative or too large index comes back unchanged as the colour itself.
    if (index < 0 || index > kLastColorIndex)
        return static_cast<COLORREF>(index);
    return m_colors[index].Effective();
}

void CTKPPaintManager::SetColors(int count, const int* indices, const COLORREF* colours)
{
    for (int i = 0; i < count; ++i) {
        // Out-of-range entries are skipped; only base values are written here, and
        // SetColorOverride writes the override layer.
        if (indices[i] >= 0 && indices[i] <= kLastColorIndex)
            m_colors[indices[i]].SetBase(colours[i]);
    }
}

void CTKPPaintManager::SetColorOverride(int index, COLORREF colour)
{
    if (index >= 0 && index <= kLastColorIndex)
        m_colors[index].SetOverride(colour);
}

// ---- Metrics ----

int CTKPPaintManager::GetControlHeight() const
{
    return std::max(m_lineHeight, static_cast<int>(kMinControlHeight));
}

void CTKPPaintManager::RefreshMetrics()
{
    // Fonts come first, then the table is refilled; the caption and text colours below read
    // GetColor, so they must follow the refill.
    RefreshFonts();

    RefreshToolkitColors();
    const CTKPColorManager& colours = ColorManagerInstance();
    for (int i = 0; i < kColorCount; ++i)
        m_colors[i].SetBase(colours.ColorByIndex(static_cast<DWORD>(i)));

    // The default text colour starts as button text and becomes the themed status-pane text colour
    // when that theme opens and answers.
    m_defaultTextColor = GetColor(COLOR_BTNTEXT);
    m_captionBack.SetBase(GetColor(COLOR_BTNSHADOW));
    m_captionText.SetBase(GetColor(COLOR_BTNHIGHLIGHT));
    m_captionGradient.SetBaseColors(GetColor(COLOR_BTNFACE), GetColor(COLOR_BTNSHADOW), 0.5f);

    constexpr int kStatusPanePart = 1;
    constexpr int kTextColorProperty = 3803;   // TMT_TEXTCOLOR
    // Theme handles are closed and reopened on every refresh so they follow a theme change;
    // clearing the flag leaves them closed.
    m_themeStatus.CloseThemeData();
    if (m_themedStatusBar) {
        m_themeStatus.OpenThemeData(nullptr, L"STATUS");
        COLORREF themed = 0;
        if (m_themeStatus.IsAppThemed() &&
            SUCCEEDED(m_themeStatus.GetThemeColor(kStatusPanePart, 0, kTextColorProperty, &themed)))
            m_defaultTextColor = themed;
    }
    m_themeButton.CloseThemeData();
    if (m_themedCheckBox)
        m_themeButton.OpenThemeData(nullptr, L"BUTTON");

    // The gallery painter is refreshed after this manager's own fonts and colours are in place.
    if (m_galleryPaintManager)
        m_galleryPaintManager->RefreshMetrics();
}

int CTKPPaintManager::MeasureBlankHeight(CFont& font)
{
    // The height of a blank in the font, measured on a screen DC, gives its cell height.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font.GetSafeHandle());
    SIZE size = {};
    GetTextExtentPoint32W(screen, L" ", 1, &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cy;
}

void CTKPPaintManager::RefreshFonts()
{
    NONCLIENTMETRICSW metrics;
    MetricsSource::Current().NonClientMetrics(&metrics);
    const BOOL xpOrLater = tkp::GetOsVersionInfo().IsWinXPOrLater();

    if (m_useSystemFont) {
        LOGFONTW lf;
        ZeroMemory(&lf, sizeof(lf));
        lf.lfHeight = metrics.lfMenuFont.lfHeight;
        if (lf.lfHeight >= kTinyHeightLimit && lf.lfHeight < 0)
            lf.lfHeight = kSmallestReadableHeight;
        lf.lfWeight = metrics.lfMenuFont.lfWeight;
        lf.lfItalic = metrics.lfMenuFont.lfItalic;
        lf.lfCharSet = metrics.lfMenuFont.lfCharSet;
        lstrcpynW(lf.lfFaceName, metrics.lfMenuFont.lfFaceName, LF_FACESIZE);
        // Segoe UI gets natural ClearType quality only on XP or later and only when the face is
        // installed.
        if (lstrcmpW(lf.lfFaceName, kSegoeFace) == 0 && xpOrLater && FontExists(kSegoeFace))
            lf.lfQuality = kClearTypeNaturalQuality;
        // Passing TRUE keeps m_useSystemFont set, so the next refresh follows the menu font again.
        SetFontIndirect(&lf, TRUE);
    }

    LOGFONTW iconTitle;
    ZeroMemory(&iconTitle, sizeof(iconTitle));
    MetricsSource::Current().IconTitleFont(&iconTitle);
    // ClearType for the small-caption, icon-title and status fonts depends on m_clearTypeText,
    // whatever m_useSystemFont is.
    if (m_clearTypeText && xpOrLater) {
        iconTitle.lfQuality = kClearTypeNaturalQuality;
        metrics.lfSmCaptionFont.lfQuality = kClearTypeNaturalQuality;
        metrics.lfStatusFont.lfQuality = kClearTypeNaturalQuality;
    }
    LOGFONTW iconTitleBold = iconTitle;
    iconTitleBold.lfWeight = kBoldWeight;
    m_fontSmallCaption.RefreshStandardFont(metrics.lfSmCaptionFont);
    m_fontIcon.RefreshStandardFont(iconTitle);
    m_fontIconBold.RefreshStandardFont(iconTitleBold);
    m_fontStatus.RefreshStandardFont(metrics.lfStatusFont);
}

void CTKPPaintManager::SetFontIndirect(const LOGFONT* source, BOOL useSystemFont)
{
    // The flag is stored even for a null source; it only decides whether later refreshes rebuild
    // the bar fonts.
    m_useSystemFont = useSystemFont;
    if (!source)
        return;
    LOGFONTW lf = *source;
    if (m_clearTypeText && tkp::GetOsVersionInfo().IsWinXPOrLater())
        lf.lfQuality = kClearTypeQuality;

    m_fontRegular.DeleteObject();
    m_fontBold.DeleteObject();
    m_fontVertical.DeleteObject();
    m_fontVerticalBold.DeleteObject();
    // All fonts built from the old face are dropped before the rebuild; m_fontIconBold is rebuilt
    // only by RefreshFonts.
    m_fontIconBold.Delete();

    // This sets m_faceMatch but never clears it, so the match stays in effect for later calls.
    if (m_verticalFontFace.CompareNoCase(lf.lfFaceName) == 0)
        m_faceMatch = TRUE;
    if (m_useSystemFont && m_faceMatch && FontExists(m_verticalFontFace))
        lstrcpynW(lf.lfFaceName, m_verticalFontFace, LF_FACESIZE);

    m_fontRegular.CreateFontIndirect(&lf);
    LOGFONTW bold = lf;
    bold.lfWeight = kBoldWeight;
    m_fontBold.CreateFontIndirect(&bold);

    LOGFONTW vertical = lf;
    // Escapement and orientation are in tenths of a degree, so the vertical fonts run at 270 and
    // 90 degrees.
    vertical.lfEscapement = kVerticalEscapement;
    vertical.lfOrientation = kVerticalOrientation;
    lstrcpynW(vertical.lfFaceName, GetDefaultGuiFontFace(m_faceMatch), LF_FACESIZE);
    m_fontVertical.CreateFontIndirect(&vertical);
    vertical.lfWeight = kBoldWeight;
    m_fontVerticalBold.CreateFontIndirect(&vertical);

    // A blank 16 pixels high gives a line height of 22; GetControlHeight raises it to
    // kMinControlHeight when it is smaller.
    m_lineHeight = MeasureBlankHeight(m_fontRegular) + kLineHeightPadding;
}

int CTKPPaintManager::GetCurrentSystemTheme() const
{
    const CTKPColorManager& colours = ColorManagerInstance();
    if (m_systemTheme == kSystemThemeAutomatic)
        return colours.IsLunaColorsDisabled() ? CTKPColorManager::kLunaNone : colours.GetCurrentLunaScheme();
    if (m_systemTheme == kSystemThemeDetected)
        return colours.GetDetectedLunaScheme();
    return m_systemTheme;
}

BOOL CTKPPaintManager::HasPopupControlType(int controlType)
{
    // Combo boxes have a popup but are not counted by IsPopupControlType, which accepts only the
    // two popup kinds.
    constexpr int kPopup = 2, kButtonPopup = 3, kComboBox = 5;
    return controlType == kPopup || controlType == kButtonPopup || controlType == kComboBox;
}

BOOL CTKPPaintManager::IsPopupControlType(int controlType)
{
    constexpr int kPopup = 2, kButtonPopup = 3;
    return controlType == kPopup || controlType == kButtonPopup;
}

CString CTKPPaintManager::StripMnemonics(const CString& text)
{
    return ::StripMnemonics(text);
}

BOOL CTKPPaintManager::FontExists(LPCWSTR faceName)
{
    return IsFontFaceInstalled(faceName);
}

// ---- Line and rectangle helpers ----

void CTKPPaintManager::HorizontalLine(CDC* dc, int x0, int y, int x1, COLORREF colour)
{
    // Lines are one-pixel solid fills with an exclusive end: (0, 5, 10) covers x from 0 to 9 on
    // row 5.
    dc->FillSolidRect(x0, y, x1 - x0, 1, colour);
}

void CTKPPaintManager::VerticalLine(CDC* dc, int x, int y0, int y1, COLORREF colour)
{
    dc->FillSolidRect(x, y0, 1, y1 - y0, colour);
}

void CTKPPaintManager::Line(CDC* dc, int x0, int y0, int x1, int y1)
{
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

void CTKPPaintManager::LineByColorIndex(CDC* dc, int x0, int y0, int x1, int y1, int colourIndex)
{
    // A temporary pen; the previous pen is selected back before this one is destroyed at scope
    // end.
    CPen pen(PS_SOLID, 1, GetColor(colourIndex));
    CPen* old = dc->SelectObject(&pen);
    Line(dc, x0, y0, x1, y1);
    dc->SelectObject(old);
}

void CTKPPaintManager::Draw3dRectByIndex(CDC* dc, CRect rect, int topLeftIndex, int bottomRightIndex)
{
    dc->Draw3dRect(rect, GetColor(topLeftIndex), GetColor(bottomRightIndex));
}

void CTKPPaintManager::FillAndFrameRect(CDC* dc, CRect rect, int fillIndex, int frameIndex)
{
    // -1 skips the fill or the frame, and a frame with the fill's own index is skipped too.
    if (fillIndex != -1)
        dc->FillSolidRect(rect, GetColor(fillIndex));
    if (frameIndex != fillIndex && frameIndex != -1)
        dc->Draw3dRect(rect, GetColor(frameIndex), GetColor(frameIndex));
}

void CTKPPaintManager::GradientFill(CDC* dc, CRect rect, COLORREF from, COLORREF to, BOOL horizontal)
{
    DrawHelpers().FillGradient(dc, rect, from, to, horizontal);
}

// ---- Simple fills ----

void CTKPPaintManager::FillDockBar(CDC* dc, CWnd* dockBar)
{
    dc->FillSolidRect(ClientRectOrEmpty(dockBar), GetColor(COLOR_BTNFACE));
}

void CTKPPaintManager::FillStatusBar(CDC* dc, CWnd* statusBar)
{
    const CRect client = ClientRectOrEmpty(statusBar);
    // Status-bar drawing tries the theme first and falls back to classic colours when theming is
    // off or the themed call fails.
    if (m_themedStatusBar && m_themeStatus.IsAppThemed() &&
        SUCCEEDED(m_themeStatus.DrawThemeBackground(dc->GetSafeHdc(), 0, 0, &client, nullptr)))
        return;
    dc->FillSolidRect(client, GetColor(COLOR_BTNFACE));
}

void CTKPPaintManager::FillWorkspace(CDC* dc, CRect rect)
{
    dc->FillSolidRect(rect, GetColor(COLOR_APPWORKSPACE));
}

void CTKPPaintManager::PrepareCaption(CString&)
{
    // Looks that change captions (upper case, for example) override this; the classic ones keep them.
}

void CTKPPaintManager::SetCommandBarRegion(CTKPCommandBar*)
{
    // Rectangular bars need no region; looks with rounded popups set one.
}

void CTKPPaintManager::DrawPopupBarGripper(CDC*, int, int, int, int, BOOL)
{
    // The classic popup has no icon column of its own colour.
}

// ---- Factory and the process-wide paint manager ----

CTKPPaintManager::PaintThemeFactory CTKPPaintManager::RegisterPaintTheme(int themeId, PaintThemeFactory factory)
{
    // Returns the factory registered before, so a caller can restore it; an out-of-range id
    // registers nothing and returns null.
    if (themeId < 0 || themeId > kMaxThemeId)
        return nullptr;
    PaintThemeFactory previous = s_themeFactories[themeId];
    s_themeFactories[themeId] = factory;
    return previous;
}

CTKPPaintManager* CreatePaintTheme(int themeId)
{
    // Unknown or unregistered ids use the themeDefault factory, yet the requested id is still
    // stamped on the result.
    const bool known = themeId >= 0 && themeId <= kMaxThemeId && s_themeFactories[themeId];
    CTKPPaintManager::PaintThemeFactory factory =
        known ? s_themeFactories[themeId] : s_themeFactories[CTKPPaintManager::themeDefault];
    if (!factory)
        return nullptr;
    CTKPPaintManager* paintManager = factory();
    if (paintManager)
        paintManager->SetThemeId(themeId);
    return paintManager;
}

void InstallGlobalPaintManager(CTKPPaintManager* paintManager)
{
    // Installing the same pointer again keeps its reference; a different pointer releases the old
    // one. The caller's reference passes to the global.
    if (s_globalPaintManager && s_globalPaintManager != paintManager)
        s_globalPaintManager->InternalRelease();
    s_globalPaintManager = paintManager;
    if (paintManager) {
        // Marked themeCustom here; SetGlobalPaintTheme then overwrites this with the id it asked
        // for.
        paintManager->SetThemeId(CTKPPaintManager::themeCustom);
        paintManager->RefreshMetrics();
    }
}

CTKPPaintManager* SetGlobalPaintTheme(int themeId)
{
    CTKPPaintManager* paintManager = CreatePaintTheme(themeId);
    // A failed creation leaves the current global untouched and returns it, which may be null.
    if (!paintManager)
        return s_globalPaintManager;
    InstallGlobalPaintManager(paintManager);
    paintManager->SetThemeId(themeId);
    return paintManager;
}

CTKPPaintManager* GetGlobalPaintManager()
{
    // With no factory registered for themeDefault this stays null and null is returned.
    if (!s_globalPaintManager)
        SetGlobalPaintTheme(CTKPPaintManager::themeDefault);
    return s_globalPaintManager;
}

void ReleaseGlobalPaintManager()
{
    if (s_globalPaintManager)
        s_globalPaintManager->InternalRelease();
    s_globalPaintManager = nullptr;
}

// ---- Glyphs ----

CSize CTKPPaintManager::DrawCheckMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                      BOOL enabled)
{
    constexpr int kCheckPart = 3;   // BP_CHECKBOX
    if (draw)
        DrawButtonGlyph(dc, rect, kCheckPart, DFCS_BUTTONCHECK, selected, pressed, checkState, enabled);
    return CSize(kCheckMarkSize, kCheckMarkSize);
}

CSize CTKPPaintManager::DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                      BOOL enabled)
{
    constexpr int kRadioPart = 2;   // BP_RADIOBUTTON
    if (draw)
        DrawButtonGlyph(dc, rect, kRadioPart, DFCS_BUTTONRADIO, selected, pressed, checkState, enabled);
    return CSize(kCheckMarkSize, kCheckMarkSize);
}

void CTKPPaintManager::DrawButtonGlyph(CDC* dc, CRect rect, int themePart, UINT classicKind, BOOL selected,
                                       BOOL pressed, int checkState, BOOL enabled)
{
    constexpr int kChecked = 1, kIndeterminate = 2;
    if (m_themedCheckBox && m_themeButton.IsAppThemed()) {
        constexpr int kDisabledState = 3, kPressedState = 2, kHotState = 1;
        constexpr int kCheckedOffset = 4, kMixedOffset = 8;
        // The theme state is 1, plus 3 when disabled, 2 when pressed while selected, or 1 when
        // only selected. Checked then adds 4 and mixed adds 8, so a checked, hot box gives 1 + 1 +
        // 4 = 6.
        int state = 1 + (!enabled ? kDisabledState : selected && pressed ? kPressedState : selected ? kHotState : 0);
        if (checkState == kChecked)
            state += kCheckedOffset;
        else if (checkState == kIndeterminate)
            state += kMixedOffset;
        // When theming is off or the themed draw fails, DrawFrameControl draws the classic glyph
        // instead.
        if (SUCCEEDED(m_themeButton.DrawThemeBackground(dc->GetSafeHdc(), themePart, state, &rect, nullptr)))
            return;
    }
    UINT flags = classicKind;
    if (checkState != 0)
        flags |= DFCS_CHECKED;
    if (pressed)
        flags |= DFCS_PUSHED;
    // Indeterminate is drawn in classic style as checked and inactive.
    if (!enabled || checkState == kIndeterminate)
        flags |= DFCS_INACTIVE;
    dc->DrawFrameControl(rect, DFC_BUTTON, flags);
}

void CTKPPaintManager::DrawCheckSymbol(CDC* dc, CRect rect, COLORREF colour)
{
    // A 7 x 5 tick: down-right for three pixels, then up-right for four, two pixels thick.
    constexpr int kWidth = 7, kHeight = 5, kValley = 2;
    const BOOL rightToLeft = IsDCRightToLeft(dc);
    const int left = rect.left + (rect.Width() - kWidth) / 2;
    // In a 16 x 16 rect the tick starts 4 pixels in from the left and 5 down from the top.
    const int top = rect.top + (rect.Height() - kHeight - 1) / 2;
    const int passes = m_thickCheckMark ? 2 : 1;
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass draws two strokes one row apart; a thick mark adds a second pass one row
        // lower.
        for (int stroke = 0; stroke < 2; ++stroke) {
            const int y = top + pass + stroke;
            // In a right-to-left DC the x offsets mirror across the tick's width.
            auto x = [&](int dx) { return rightToLeft ? left + kWidth - 1 - dx : left + dx; };
            const int step = rightToLeft ? -1 : 1;
            dc->MoveTo(x(0), y + kValley);
            dc->LineTo(x(kValley), y + 2 * kValley);
            // LineTo does not draw its end point, so the end is placed one step beyond the last
            // pixel.
            dc->LineTo(x(kWidth - 1) + step, y - 1);
        }
    }
    dc->SelectObject(oldPen);
}

void CTKPPaintManager::DrawCheckDot(CDC* dc, CRect rect, COLORREF colour)
{
    constexpr int kHalfSide = 3;
    const CPoint centre = rect.CenterPoint();
    // A 6 x 6 square around the centre.
    DrawAntialiasedCircle(dc, CRect(centre.x - kHalfSide, centre.y - kHalfSide, centre.x + kHalfSide,
                                    centre.y + kHalfSide), colour);
}

void CTKPPaintManager::DrawAntialiasedCircle(CDC* dc, CRect square, COLORREF colour)
{
    const int n = square.Width();
    // A 6-pixel square gives a radius of 2.25 around a centre 2.5 pixels in. Nearer pixels are
    // solid; those up to one pixel further out mix with the existing pixel in proportion to the
    // distance past the radius.
    const double radius = (n - 1) / 2.0 - 0.25;
    const double cx = (square.left + square.right - 1) / 2.0;
    const double cy = (square.top + square.bottom - 1) / 2.0;
    for (int y = square.top; y < square.bottom; ++y) {
        for (int x = square.left; x < square.right; ++x) {
            const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (d < radius) {
                dc->SetPixel(x, y, colour);
            } else if (d <= radius + 1) {
                const COLORREF existing = dc->GetPixel(x, y);
                const double k = d - radius;
                // k = 0 keeps the drawing colour and k = 1 keeps the existing pixel.
                auto channel = [k](int c, int e) { return static_cast<int>(c + (e - c) * k); };
                dc->SetPixel(x, y, RGB(channel(GetRValue(colour), GetRValue(existing)),
                                       channel(GetGValue(colour), GetGValue(existing)),
                                       channel(GetBValue(colour), GetBValue(existing))));
            }
        }
    }
}

void CTKPPaintManager::DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled)
{
    // An odd height gives the extra row to the lower half: a height of 21 splits into 10 and 11.
    const int middle = rect.top + rect.Height() / 2;
    const CRect halves[2] = {CRect(rect.left, rect.top, rect.right, middle),
                             CRect(rect.left, middle, rect.right, rect.bottom)};
    for (int i = 0; i < 2; ++i) {
        const int which = i == 0 ? kSpinUp : kSpinDown;
        UINT state = i == 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
        // Pressed wins over hot for the same button.
        if (pressedButton == which)
            state |= DFCS_PUSHED;
        else if (hotButton == which)
            state |= DFCS_HOT;
        if (!enabled)
            state |= DFCS_INACTIVE;
        CRect half = halves[i];
        ::DrawFrameControl(dc->GetSafeHdc(), &half, DFC_SCROLL, state);
    }
}

void CTKPPaintManager::DrawDropDownGlyph(CDC* dc, CRect rect, COLORREF colour)
{
    constexpr int kSmallHalf = 5, kSmallGlyph = 2, kInset = 4;
    const int half = rect.Width() / 2;
    // Half-widths of 5 or less use a fixed glyph of 2; wider rects inset by 4. A rect 20 wide
    // gives f = 6, a triangle 12 wide and 6 tall.
    const int f = half <= kSmallHalf ? kSmallGlyph : half - kInset;
    const CPoint c = rect.CenterPoint();
    const int top = c.y - f / 2;
    DrawFilledTriangle(dc, CPoint(c.x - f, top), CPoint(c.x + f, top), CPoint(c.x, top + f), colour);
}

void CTKPPaintManager::DrawDropDownArrow(CDC* dc, CTKPControl*, CPoint point, int selected, BOOL popuped, int enabled,
                                         BOOL vertical)
{
    // The arrow takes the text colour of a normal top bar in the same state.
    const COLORREF colour = GetRectangleTextColor(selected, FALSE, enabled, FALSE, popuped, barTypeNormal, barTop);
    const int x = point.x, y = point.y;
    // Vertical bars get a small left-pointing arrow; horizontal bars get a downward one around
    // point.
    if (vertical)
        DrawFilledTriangle(dc, CPoint(x + 2, y - 2), CPoint(x + 2, y + 2), CPoint(x, y), colour);
    else
        DrawFilledTriangle(dc, CPoint(x - 2, y - 1), CPoint(x + 2, y - 1), CPoint(x, y + 1), colour);
}

// ---- Status-bar parts ----

void CTKPPaintManager::DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane)
{
    constexpr int kPanePart = 1, kGripperPanePart = 2;
    if (m_themedStatusBar && m_themeStatus.IsAppThemed() &&
        SUCCEEDED(m_themeStatus.DrawThemeBackground(dc->GetSafeHdc(), gripperPane ? kGripperPanePart : kPanePart, 0,
                                                    &rect, nullptr)))
        return;
    Draw3dRectByIndex(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

void CTKPPaintManager::DrawStatusBarGripper(CDC* dc, CRect rect)
{
    constexpr int kGripperPart = 3, kGripperWidth = 18;
    if (m_themedStatusBar && m_themeStatus.IsAppThemed()) {
        // The themed gripper is drawn in an 18-pixel strip at the right edge.
        CRect strip(rect.right - kGripperWidth, rect.top, rect.right, rect.bottom);
        if (SUCCEEDED(m_themeStatus.DrawThemeBackground(dc->GetSafeHdc(), kGripperPart, 0, &strip, nullptr)))
            return;
    }
    // Three diagonal strokes in the corner: two pixels of shadow, one of highlight, four apart.
    constexpr int kStrokes = 3, kSpacing = 4, kFirstOffset = 12;
    CPen shadow(PS_SOLID, 1, GetColor(COLOR_BTNSHADOW));
    CPen light(PS_SOLID, 1, GetColor(COLOR_BTNHIGHLIGHT));
    CPen* oldPen = dc->SelectObject(&shadow);
    const int right = rect.right - 1, bottom = rect.bottom - 1;
    for (int i = 0; i < kStrokes; ++i) {
        // The strokes start 12, 8 and 4 pixels from the bottom-right corner.
        const int offset = kFirstOffset - i * kSpacing;
        dc->SelectObject(&shadow);
        for (int k = 0; k < 2; ++k)
            Line(dc, right - offset + k, bottom, right + 1, bottom - offset + k - 1);
        dc->SelectObject(&light);
        Line(dc, right - offset + 2, bottom, right + 1, bottom - offset + 1);
    }
    dc->SelectObject(oldPen);
}

// ---- Captions ----

CSize CTKPPaintManager::DrawControlCaptionText(CDC* dc, const CString& text, CRect rect, UINT format, BOOL draw,
                                               BOOL selected, BOOL enabled)
{
    // Only measures: DT_CALCRECT sets the size and draws nothing.
    if (!draw) {
        CRect measured = rect;
        dc->DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        return measured.Size();
    }
    // Disabled, unselected text first gets a highlight copy one pixel down and right; the caller's
    // text colour is then restored for the top copy.
    if (!selected && !enabled && m_embossedDisabledText) {
        const COLORREF textColour = dc->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        CRect shifted = rect;
        shifted.OffsetRect(1, 1);
        dc->DrawText(text, shifted, format | DT_SINGLELINE | DT_VCENTER);
        dc->SetTextColor(textColour);
    }
    CRect drawn = rect;
    dc->DrawText(text, drawn, format | DT_SINGLELINE | DT_VCENTER);
    return drawn.Size();
}

// ---- Animation ----

void CTKPPaintManager::AnimateWindow(CDC* dc, CDC* sourceDc, CRect rect, int animation)
{
    // A fresh animation object on each call, built from the current step count and total time.
    CTKPPaintAnimation(m_animationSteps, m_animationTime).Animate(dc, sourceDc, rect, animation);
}

void CTKPPaintManager::AnimateExpanding(CTKPPopupBar* popupBar, CDC* dc, CDC* sourceDc, BOOL downwards)
{
    CTKPPaintAnimation(m_animationSteps, m_animationTime).Expand(popupBar, dc, sourceDc, downwards);
}
