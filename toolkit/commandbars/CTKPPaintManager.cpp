#include "CTKPPaintManager.h"
#include "CTKAuxData.h"
#include "CTKPColorManager.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPControl.h"
#include "CTKPControlGalleryPaintManager.h"
#include "CTKPControls.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPPaintAnimation.h"
#include "CTKPPopupBar.h"
#include "CTKPSpecialControlGlyphs.h"
#include "CTKPToolBarControlPainter.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The vertical face of the command bars: SimSun, whose glyphs stand upright when rotated.
const wchar_t kVerticalFontFace[] = L"\x5B8B\x4F53";
const wchar_t kSegoeFace[] = L"Segoe UI";
constexpr int kBoldWeight = FW_BOLD;
constexpr int kVerticalEscapement = 2700;
constexpr int kVerticalOrientation = 900;
constexpr BYTE kClearTypeQuality = 5;          // CLEARTYPE_QUALITY
constexpr BYTE kClearTypeNaturalQuality = 6;   // CLEARTYPE_NATURAL_QUALITY
constexpr int kLineHeightPadding = 6;
// Menu-font heights between these two are too small to read in a bar and become the smaller one.
constexpr LONG kSmallestReadableHeight = -11;
constexpr LONG kTinyHeightLimit = -10;
constexpr int kSystemThemeAutomatic = 5;
constexpr int kSystemThemeDetected = 4;
constexpr int kMaxThemeId = CTKPPaintManager::themeRibbon;

CTKPPaintManager::PaintThemeFactory s_themeFactories[kMaxThemeId + 1] = {};
CTKPPaintManager* s_globalPaintManager = nullptr;

constexpr int kCheckGlyphInset = 3;
constexpr int kCaptionHeightPadding = 6;
constexpr int kArrowSpace = 8;
constexpr int kWideArrowExtra = 2;
constexpr int kArrowAfterText = 5;
constexpr int kSplitArrowDepth = 17;
constexpr int kShortcutGap = 8;
constexpr int kShortcutRightMargin = 19;
constexpr int kPopupExtraWidth = 32;
constexpr int kFloatingCaptionInset = 3;
constexpr int kFloatingCaptionBottom = 18;
constexpr int kFloatingCaptionTallText = 15;
constexpr int kFloatingTitleLeft = 5;
constexpr int kExpandStrip = 13;
constexpr int kHiddenItemsRowHeight = 12;
constexpr int kFieldPadding = 8;
constexpr int kComboDropMinimum = 15;
constexpr int kSubmenuArrowRight = 10;

bool IsVerticalPosition(int position)
{
    return position == CTKPPaintManager::barLeft || position == CTKPPaintManager::barRight;
}

CSize TextExtent(CDC* dc, const CString& text)
{
    SIZE size = {};
    const CString measured = text.IsEmpty() ? CString(L" ") : text;
    GetTextExtentPoint32W(dc->GetSafeHdc(), measured, measured.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

}  // namespace

// ---- Metrics source ----

BOOL CTKPPaintManager::MetricsSource::NonClientMetrics(NONCLIENTMETRICSW* metrics) const
{
    ::LoadNonClientMetrics(metrics);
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
    m_galleryPaintManager = new CTKPControlGalleryPaintManager(this);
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
    if (galleryPaintManager == m_galleryPaintManager)
        return;
    delete m_galleryPaintManager;
    m_galleryPaintManager = galleryPaintManager;
}

// ---- Colours ----

COLORREF CTKPPaintManager::GetColor(int index) const
{
    if (index < 0 || index > kLastColorIndex)
        return static_cast<COLORREF>(index);
    return m_colors[index].Effective();
}

void CTKPPaintManager::SetColors(int count, const int* indices, const COLORREF* colours)
{
    for (int i = 0; i < count; ++i) {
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
    RefreshFonts();

    RefreshToolkitColors();
    const CTKPColorManager& colours = ColorManagerInstance();
    for (int i = 0; i < kColorCount; ++i)
        m_colors[i].SetBase(colours.ColorByIndex(static_cast<DWORD>(i)));

    m_defaultTextColor = GetColor(COLOR_BTNTEXT);
    m_captionBack.SetBase(GetColor(COLOR_BTNSHADOW));
    m_captionText.SetBase(GetColor(COLOR_BTNHIGHLIGHT));
    m_captionGradient.SetBaseColors(GetColor(COLOR_BTNFACE), GetColor(COLOR_BTNSHADOW), 0.5f);

    constexpr int kStatusPanePart = 1;
    constexpr int kTextColorProperty = 3803;   // TMT_TEXTCOLOR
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

    if (m_galleryPaintManager)
        m_galleryPaintManager->RefreshMetrics();
}

int CTKPPaintManager::MeasureBlankHeight(CFont& font)
{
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
        if (lstrcmpW(lf.lfFaceName, kSegoeFace) == 0 && xpOrLater && FontExists(kSegoeFace))
            lf.lfQuality = kClearTypeNaturalQuality;
        SetFontIndirect(&lf, TRUE);
    }

    LOGFONTW iconTitle;
    ZeroMemory(&iconTitle, sizeof(iconTitle));
    MetricsSource::Current().IconTitleFont(&iconTitle);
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
    m_fontIconBold.Delete();

    if (m_verticalFontFace.CompareNoCase(lf.lfFaceName) == 0)
        m_faceMatch = TRUE;
    if (m_useSystemFont && m_faceMatch && FontExists(m_verticalFontFace))
        lstrcpynW(lf.lfFaceName, m_verticalFontFace, LF_FACESIZE);

    m_fontRegular.CreateFontIndirect(&lf);
    LOGFONTW bold = lf;
    bold.lfWeight = kBoldWeight;
    m_fontBold.CreateFontIndirect(&bold);

    LOGFONTW vertical = lf;
    vertical.lfEscapement = kVerticalEscapement;
    vertical.lfOrientation = kVerticalOrientation;
    lstrcpynW(vertical.lfFaceName, GetDefaultGuiFontFace(m_faceMatch), LF_FACESIZE);
    m_fontVertical.CreateFontIndirect(&vertical);
    vertical.lfWeight = kBoldWeight;
    m_fontVerticalBold.CreateFontIndirect(&vertical);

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
    if (themeId < 0 || themeId > kMaxThemeId)
        return nullptr;
    PaintThemeFactory previous = s_themeFactories[themeId];
    s_themeFactories[themeId] = factory;
    return previous;
}

CTKPPaintManager* CreatePaintTheme(int themeId)
{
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
    if (s_globalPaintManager && s_globalPaintManager != paintManager)
        s_globalPaintManager->InternalRelease();
    s_globalPaintManager = paintManager;
    if (paintManager) {
        paintManager->SetThemeId(CTKPPaintManager::themeCustom);
        paintManager->RefreshMetrics();
    }
}

CTKPPaintManager* SetGlobalPaintTheme(int themeId)
{
    CTKPPaintManager* paintManager = CreatePaintTheme(themeId);
    if (!paintManager)
        return s_globalPaintManager;
    InstallGlobalPaintManager(paintManager);
    paintManager->SetThemeId(themeId);
    return paintManager;
}

CTKPPaintManager* GetGlobalPaintManager()
{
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
        int state = 1 + (!enabled ? kDisabledState : selected && pressed ? kPressedState : selected ? kHotState : 0);
        if (checkState == kChecked)
            state += kCheckedOffset;
        else if (checkState == kIndeterminate)
            state += kMixedOffset;
        if (SUCCEEDED(m_themeButton.DrawThemeBackground(dc->GetSafeHdc(), themePart, state, &rect, nullptr)))
            return;
    }
    UINT flags = classicKind;
    if (checkState != 0)
        flags |= DFCS_CHECKED;
    if (pressed)
        flags |= DFCS_PUSHED;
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
    const int top = rect.top + (rect.Height() - kHeight - 1) / 2;
    const int passes = m_thickCheckMark ? 2 : 1;
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    for (int pass = 0; pass < passes; ++pass) {
        for (int stroke = 0; stroke < 2; ++stroke) {
            const int y = top + pass + stroke;
            auto x = [&](int dx) { return rightToLeft ? left + kWidth - 1 - dx : left + dx; };
            const int step = rightToLeft ? -1 : 1;
            dc->MoveTo(x(0), y + kValley);
            dc->LineTo(x(kValley), y + 2 * kValley);
            dc->LineTo(x(kWidth - 1) + step, y - 1);
        }
    }
    dc->SelectObject(oldPen);
}

void CTKPPaintManager::DrawCheckDot(CDC* dc, CRect rect, COLORREF colour)
{
    constexpr int kHalfSide = 3;
    const CPoint centre = rect.CenterPoint();
    DrawAntialiasedCircle(dc, CRect(centre.x - kHalfSide, centre.y - kHalfSide, centre.x + kHalfSide,
                                    centre.y + kHalfSide), colour);
}

void CTKPPaintManager::DrawAntialiasedCircle(CDC* dc, CRect square, COLORREF colour)
{
    const int n = square.Width();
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
    const int middle = rect.top + rect.Height() / 2;
    const CRect halves[2] = {CRect(rect.left, rect.top, rect.right, middle),
                             CRect(rect.left, middle, rect.right, rect.bottom)};
    for (int i = 0; i < 2; ++i) {
        const int which = i == 0 ? kSpinUp : kSpinDown;
        UINT state = i == 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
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
    const int f = half <= kSmallHalf ? kSmallGlyph : half - kInset;
    const CPoint c = rect.CenterPoint();
    const int top = c.y - f / 2;
    DrawFilledTriangle(dc, CPoint(c.x - f, top), CPoint(c.x + f, top), CPoint(c.x, top + f), colour);
}

void CTKPPaintManager::DrawDropDownArrow(CDC* dc, CTKPControl*, CPoint point, int selected, BOOL popuped, int enabled,
                                         BOOL vertical)
{
    const COLORREF colour = GetRectangleTextColor(selected, FALSE, enabled, FALSE, popuped, barTypeNormal, barTop);
    const int x = point.x, y = point.y;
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
    if (!draw) {
        CRect measured = rect;
        dc->DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        return measured.Size();
    }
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
    CTKPPaintAnimation(m_animationSteps, m_animationTime).Animate(dc, sourceDc, rect, animation);
}

void CTKPPaintManager::AnimateExpanding(CTKPPopupBar* popupBar, CDC* dc, CDC* sourceDc, BOOL downwards)
{
    CTKPPaintAnimation(m_animationSteps, m_animationTime).Expand(popupBar, dc, sourceDc, downwards);
}

// ---- Control helpers ----

BOOL CTKPPaintManager::IsControlPopuped(CTKPControl* control)
{
    return control != nullptr && control->IsPopupOpen();
}

BOOL CTKPPaintManager::IsFlatBar(CTKPCommandBar* bar) const
{
    return bar != nullptr && bar->GetType() == barTypeMenuBar ? m_flatMenuBar : m_flatToolBar;
}

CFont* CTKPPaintManager::GetControlFont(CTKPCommandBar* bar, BOOL bold)
{
    if (bar != nullptr && IsVerticalPosition(bar->GetPosition()))
        return bold ? &m_fontVerticalBold : &m_fontVertical;
    return bold ? &m_fontBold : &m_fontRegular;
}

CSize CTKPPaintManager::GetControlIconSize(CTKPControl* control)
{
    constexpr int kIconGrid = 8;
    const BOOL below = control->GetEffectiveStyle() == tkpButtonIconAboveCaption;
    if (m_iconsFollowFont) {
        const int h = GetControlHeight();
        const int side = below ? (2 * h - kIconGrid) / kIconGrid * kIconGrid : (h - 2) / kIconGrid * kIconGrid;
        return CSize(side, side);
    }
    // Bars keep no separate large size yet: the caption-below style shows the bar's icon size too.
    return control->GetIconSize();
}

int CTKPPaintManager::GetPopupBarGripperWidth(CTKPCommandBar* bar)
{
    if (bar == nullptr || bar->GetType() != barTypePopup)
        return 0;
    return GetPopupBarImageSize(bar).cx + 1;
}

CSize CTKPPaintManager::GetPopupBarImageSize(CTKPCommandBar* bar)
{
    const CSize icon = bar != nullptr ? bar->GetIconSize() : CSize(16, 16);
    return CSize(std::max(m_lineHeight + 4, static_cast<int>(icon.cx + 4)),
                 std::max(m_lineHeight, static_cast<int>(icon.cy + 6)));
}

CRect CTKPPaintManager::GetCommandBarBorders(CTKPCommandBar*)
{
    constexpr int kBorder = 2;
    return CRect(kBorder, kBorder, kBorder, kBorder);
}

COLORREF CTKPPaintManager::GetControlEditBackColor(CTKPControl* control)
{
    return GetColor(control->GetEnabled() ? COLOR_WINDOW : COLOR_BTNFACE);
}

CRect CTKPPaintManager::GetSplitButtonCommandRect(CTKPControl* control)
{
    CRect rect = control->GetRect();
    CTKPCommandBar* bar = control->GetParent();
    if (bar != nullptr && bar->GetType() == barTypePopup) {
        rect.right -= m_popupSplitArrowWidth;
        return rect;
    }
    if (control->GetEffectiveStyle() == tkpButtonIconAboveCaption) {
        const int strip = 2 * GetControlHeight() - kSplitArrowDepth;
        if (bar != nullptr && IsVerticalPosition(bar->GetPosition()))
            rect.left += strip;
        else
            rect.bottom -= strip;
        return rect;
    }
    rect.right -= m_toolBarSplitArrowWidth + 1;
    return rect;
}

void CTKPPaintManager::DrawControlEntry(CDC* dc, CTKPControl* control)
{
    CTKPCommandBar* bar = control->GetParent();
    DrawRectangle(dc, control->GetRect(), control->GetSelected(), control->GetPressed(), control->GetEnabled(),
                  control->GetChecked(), IsControlPopuped(control), bar ? bar->GetType() : barTypeNormal,
                  bar ? bar->GetPosition() : barTop);
}

COLORREF CTKPPaintManager::GetControlTextColor(CTKPControl* control)
{
    CTKPCommandBar* bar = control->GetParent();
    int enabled = control->GetEnabled();
    if (control->GetType() == tkpControlSplitButtonPopup) {
        // The arrow part may be usable while the command is not: those values keep the text enabled.
        const int disabledValue = control->GetEffectiveStyle() == tkpButtonIconAboveCaption ? 3 : 4;
        const int raw = control->GetEnabledState();
        enabled = raw != 0 && raw != disabledValue;
    }
    return GetRectangleTextColor(control->GetSelected(), control->GetPressed(), enabled, control->GetChecked(),
                                 IsControlPopuped(control), bar ? bar->GetType() : barTypeNormal,
                                 bar ? bar->GetPosition() : barTop);
}

CString CTKPPaintManager::DisplayCaption(CTKPControl* control) const
{
    CString caption = control->GetCaption();
    CTKPCommandBar* bar = control->GetParent();
    const BOOL cues = m_keyboardCues == -1 ? (bar == nullptr || bar->IsKeyboardCuesVisible()) : m_keyboardCues;
    return cues ? caption : StripMnemonics(caption);
}

UINT CTKPPaintManager::CaptionPrefixFlag(CTKPControl* control) const
{
    CTKPCommandBar* bar = control->GetParent();
    const BOOL cues = m_keyboardCues == -1 ? (bar == nullptr || bar->IsKeyboardCuesVisible()) : m_keyboardCues;
    return cues ? 0 : DT_NOPREFIX;
}

// ---- Dispatch ----

CSize CTKPPaintManager::DrawControl(CDC* dc, CTKPControl* control, BOOL draw)
{
    if (control->GetType() == tkpControlEdit)
        return DrawControlEdit(dc, control, draw);
    if (control->GetType() == tkpControlComboBox)
        return DrawControlComboBox(dc, control, draw);
    CTKPCommandBar* bar = control->GetParent();
    if (bar != nullptr && bar->GetType() == barTypePopup)
        return DrawControlPopupParent(dc, control, draw);
    return DrawControlToolBarParent(dc, control, draw);
}

// ---- Captions ----

int CTKPPaintManager::FindCaptionSplit(const CString& caption)
{
    const int length = caption.GetLength();
    const int middle = length / 2;
    for (int i = middle; i >= 0; --i) {
        if (i < length && caption[i] == L' ')
            return i == 0 ? -1 : i;
    }
    for (int i = middle + 1; i < length; ++i) {
        if (caption[i] == L' ')
            return i;
    }
    return -1;
}

CSize CTKPPaintManager::MeasureSplitCaption(CDC* dc, const CString& caption, CRect rect, BOOL draw, BOOL dropArrow,
                                            COLORREF colour)
{
    const int split = FindCaptionSplit(caption);
    const CString first = split < 0 ? caption : caption.Left(split);
    const CString second = split < 0 ? CString() : caption.Mid(split + 1);
    const CSize firstSize = TextExtent(dc, first);
    CSize secondSize = second.IsEmpty() ? CSize(0, 0) : TextExtent(dc, second);
    const int arrow = dropArrow ? kArrowSpace + (m_narrowArrows ? 0 : kWideArrowExtra) : 0;
    const int lines = second.IsEmpty() ? 1 : 2;
    const CSize size(std::max(firstSize.cx, secondSize.cx + arrow), firstSize.cy * lines);
    if (!draw)
        return size;
    CRect line(rect.left, rect.top, rect.right, rect.top + firstSize.cy);
    dc->DrawText(first, line, DT_CENTER | DT_SINGLELINE | DT_TOP);
    CRect lastLine = line;
    if (!second.IsEmpty()) {
        line.OffsetRect(0, firstSize.cy);
        CRect text = line;
        text.right -= arrow;
        dc->DrawText(second, text, DT_CENTER | DT_SINGLELINE | DT_TOP);
        lastLine = line;
    } else {
        secondSize = firstSize;
    }
    if (dropArrow) {
        const int x = (lastLine.left + lastLine.right + secondSize.cx) / 2 - arrow / 2 + kArrowAfterText;
        const int y = lastLine.top + secondSize.cy / 2;
        DrawFilledTriangle(dc, CPoint(x - 2, y - 1), CPoint(x + 2, y - 1), CPoint(x, y + 1), colour);
    }
    return size;
}

// ---- Controls on docked and floating bars ----

CSize CTKPPaintManager::DrawControlToolBarParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    return CTKPToolBarControlPainter(*this).Draw(dc, control, draw);
}

// ---- Popup items ----

CSize CTKPPaintManager::DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    CTKPCommandBar* bar = control->GetParent();
    const CSize image = GetPopupBarImageSize(bar);
    const int imageColumn = GetPopupBarGripperWidth(bar) - 1;
    const BOOL label = control->GetType() == tkpControlLabel;
    const BOOL noColumn = label && !m_indentLabels && control->GetImage(image.cx) == nullptr;
    const int textLeft = (noColumn ? 0 : imageColumn) + m_popupTextIndent;
    CTKPFontDC font(dc, GetControlFont(nullptr, control->IsDefaultItem()));
    const CString caption = DisplayCaption(control);
    const CString shortcut = control->GetShortcutText();
    const CSize captionSize = TextExtent(dc, caption);
    const int shortcutWidth = shortcut.IsEmpty() ? 0 : TextExtent(dc, shortcut).cx;
    if (draw)
        DrawPopupItemText(dc, control, control->GetRect(), textLeft, GetControlTextColor(control));
    int height = noColumn ? m_lineHeight : image.cy;
    const CString description = control->GetDescription();
    constexpr int kDescriptionStyle = 5;
    if (control->GetEffectiveStyle() == kDescriptionStyle && !description.IsEmpty()) {
        CRect lines(0, 0, 0, 0);
        dc->DrawText(L"1\n2", lines, DT_CALCRECT);
        height = std::max(height, static_cast<int>(captionSize.cy + lines.Height()));
    }
    return CSize(captionSize.cx + shortcutWidth + imageColumn + m_popupTextIndent + kPopupExtraWidth, height);
}

void CTKPPaintManager::DrawPopupItemText(CDC* dc, CTKPControl* control, CRect rect, int textLeft, COLORREF colour)
{
    CTKPCommandBar* bar = control->GetParent();
    const CSize image = GetPopupBarImageSize(bar);
    const int selected = control->GetSelected(), pressed = control->GetPressed();
    const BOOL enabled = control->GetEnabled();
    const CSize iconSize = GetControlIconSize(control);
    if (CTKPImageManagerIcon* icon = control->GetImage(iconSize.cx)) {
        const CPoint at(rect.left + (image.cx - iconSize.cx) / 2, rect.top + (rect.Height() - iconSize.cy) / 2);
        DrawControlImage(dc, at, iconSize, icon, selected, pressed, enabled, control->GetChecked(),
                         IsControlPopuped(control), FALSE);
    }
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    const CString shortcut = control->GetShortcutText();
    const int shortcutWidth = shortcut.IsEmpty() ? 0 : TextExtent(dc, shortcut).cx;
    CRect text(rect.left + textLeft, rect.top, rect.right - shortcutWidth - kShortcutRightMargin, rect.bottom);
    CString caption = DisplayCaption(control);
    PrepareCaption(caption);
    DrawControlCaptionText(dc, caption, text, DT_LEFT | DT_END_ELLIPSIS | CaptionPrefixFlag(control), TRUE,
                           selected, enabled);
    if (!shortcut.IsEmpty()) {
        CRect keys(rect.left + GetPopupBarGripperWidth(bar) + kShortcutGap, rect.top,
                   rect.right - kShortcutRightMargin, rect.bottom);
        DrawControlCaptionText(dc, shortcut, keys, DT_RIGHT | DT_NOPREFIX, TRUE, selected, enabled);
    }
    if (IsPopupControlType(control->GetType()) || control->GetType() == tkpControlSplitButtonPopup) {
        // The submenu arrow points away from the text, as the bar reads.
        const int x = rect.right - kSubmenuArrowRight;
        const int y = rect.CenterPoint().y;
        const COLORREF arrow = dc->GetTextColor();
        if (bar != nullptr && bar->IsLayoutRTL())
            DrawFilledTriangle(dc, CPoint(x + 2, y - 4), CPoint(x + 2, y + 4), CPoint(x - 2, y), arrow);
        else
            DrawFilledTriangle(dc, CPoint(x - 2, y - 4), CPoint(x - 2, y + 4), CPoint(x + 2, y), arrow);
    }
}

// ---- Fields ----

int CTKPPaintManager::ComboDropButtonWidth(int averageCharWidth)
{
    return std::max(2 * averageCharWidth + 4, kComboDropMinimum);
}

int CTKPPaintManager::GetEditFieldHeight(BOOL hasLabel)
{
    if (m_editHeight > 0)
        return m_editHeight;
    int height = MeasureBlankHeight(m_fontIcon.Font()) + kFieldPadding;
    if (hasLabel)
        height = std::max(height, MeasureBlankHeight(m_fontRegular) + kFieldPadding);
    return height;
}

CSize CTKPPaintManager::DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw)
{
    CTKPCommandBar* bar = edit->GetParent();
    if (draw && bar != nullptr && bar->GetType() == barTypePopup) {
        DrawControlPopupParent(dc, edit, TRUE);
        return CSize(0, 0);
    }
    const BOOL hasLabel = edit->IsCaptionVisible() && !edit->GetCaption().IsEmpty();
    if (draw) {
        CRect rect = edit->GetRect();
        const CSize iconSize = GetControlIconSize(edit);
        int labelLeft = rect.left + 2;
        if (CTKPImageManagerIcon* icon = edit->GetImage(iconSize.cx)) {
            const int height = iconSize.cx * icon->GetHeight() / std::max(1, icon->GetWidth());
            DrawControlImage(dc, CPoint(rect.left + kCheckGlyphInset, rect.CenterPoint().y - height / 2),
                             CSize(iconSize.cx, height), icon, 0, 0, TRUE, 0, FALSE, TRUE);
            labelLeft = rect.left + kCheckGlyphInset + iconSize.cx + kCaptionHeightPadding;
        }
        if (hasLabel) {
            CTKPFontDC font(dc, &m_fontRegular);
            dc->SetTextColor(GetRectangleTextColor(0, 0, edit->GetEnabled(), 0, FALSE,
                                                   bar ? bar->GetType() : barTypeNormal, bar ? bar->GetPosition() : barTop));
            dc->SetBkMode(TRANSPARENT);
            CRect labelRect(labelLeft, rect.top, rect.right, rect.bottom);
            dc->DrawText(StripMnemonics(edit->GetCaption()), labelRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        return CSize(0, 0);
    }
    int height = GetEditFieldHeight(hasLabel);
    const CSize iconSize = GetControlIconSize(edit);
    if (edit->GetImage(iconSize.cx) != nullptr)
        height = std::max(height, static_cast<int>(iconSize.cy));
    if (bar != nullptr && bar->GetType() == barTypePopup)
        return CSize(GetPopupBarGripperWidth(bar) + edit->GetWidth(), height);
    return CSize(edit->GetWidth(), height);
}

CSize CTKPPaintManager::DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw)
{
    return DrawControlEdit(dc, combo, draw);
}

// ---- Bars ----

CSize CTKPPaintManager::DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    if (bar == nullptr || bar->GetPosition() != barFloating)
        return CSize(0, 0);
    CTKPFontDC font(dc, &m_fontSmallCaption.Font());
    const int textHeight = TextExtent(dc, L"X").cy;
    CRect client;
    bar->GetClientRect(&client);
    const int bottom = textHeight < kFloatingCaptionTallText ? kFloatingCaptionBottom : textHeight + kFloatingCaptionInset;
    const CRect caption(kFloatingCaptionInset, kFloatingCaptionInset, client.right - kFloatingCaptionInset, bottom);
    if (draw) {
        dc->FillSolidRect(caption, m_captionBack.Effective());
        dc->SetTextColor(m_captionText.Effective());
        dc->SetBkMode(TRANSPARENT);
        CRect title(kFloatingTitleLeft, caption.top, caption.right - 2 * caption.Height(), caption.bottom);
        dc->DrawText(bar->GetTitle(), title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    return caption.Size();
}

CSize CTKPPaintManager::DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                                           LPVOID parameter)
{
    if (kind == specialExpandButton && !draw) {
        if (control != nullptr && parameter != nullptr) {
            const CSize barSize = *static_cast<const CSize*>(parameter);
            const int position = bar ? bar->GetPosition() : barTop;
            const BOOL side = IsVerticalPosition(position) || position == barPopup;
            control->SetRect(side ? CRect(2, barSize.cy - kExpandStrip, barSize.cx - 2, barSize.cy - 2)
                                  : CRect(barSize.cx - kExpandStrip, 2, barSize.cx - 2, barSize.cy - 2));
        }
        return CSize(0, 0);
    }
    if (kind == specialHiddenItemsExpand && !draw)
        return CSize(0, kHiddenItemsRowHeight);
    if (!draw || control == nullptr)
        return CSize(0, 0);
    DrawControlEntry(dc, control);
    const CRect rc = control->GetRect();
    const COLORREF text = GetControlTextColor(control);
    switch (kind) {
    case specialExpandButton:
        CTKPSpecialControlGlyphs::DrawExpand(dc, rc, bar ? bar->GetPosition() : barTop, parameter != nullptr, text);
        break;
    case specialHiddenItemsExpand:
        CTKPSpecialControlGlyphs::DrawHiddenItemsChevrons(dc, rc);
        break;
    case specialCloseButton:
        CTKPSpecialControlGlyphs::DrawClose(dc, rc, control->GetPressed() || control->GetSelected() ? text : m_captionText.Effective());
        break;
    case specialDropDownButton: {
        const CPoint c = rc.CenterPoint();
        const COLORREF colour = control->GetSelected() || IsControlPopuped(control) ? text : m_captionText.Effective();
        DrawFilledTriangle(dc, CPoint(c.x - 3, c.y - 2), CPoint(c.x + 3, c.y - 2), CPoint(c.x, c.y + 1), colour);
        break;
    }
    default:
        break;
    }
    return CSize(0, 0);
}

void CTKPPaintManager::DrawKeyboardTip(CDC* dc, CTKPCommandBarKeyboardTip* tip, BOOL setRegion)
{
    if (setRegion || tip == nullptr)
        return;
    CRect client;
    tip->GetClientRect(&client);
    dc->FillSolidRect(client, GetColor(COLOR_INFOBK));
    const COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
    dc->Draw3dRect(client, frame, frame);
    CTKPFontDC font(dc, &m_fontStatus.Font());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetColor(tip->m_bEnabled ? COLOR_INFOTEXT : COLOR_GRAYTEXT));
    dc->DrawText(tip->m_strCaption, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
