// CTKPOffice2007Theme: construction, colours from the store, status bar and workspace (the frame
// in CTKPOffice2007ThemeFrame.cpp).
#include "CTKPOffice2007Theme.h"

#include "CTKAuxData.h"
#include "CTKPDrawHelpers.h"
#include "CTKPControlGalleryOffice2007Theme.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "TKWindowHelpers.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
// Factory that RegisterOffice2007Theme hands to the paint manager for themeOffice2007; each call
// builds a fresh theme.
CTKPPaintManager* CreateOffice2007Theme()
{
    return new CTKPOffice2007Theme();
}

// DrawStatePicture passes this colour to DrawImagePart, so magenta pixels in a state picture are
// not drawn.
const COLORREF kMagenta = RGB(255, 0, 255);
// Grey that ReadWindowColors puts into the three disabled-colour slots whenever a theme text is
// loaded; no key overrides it.
const COLORREF kFramePreset = RGB(141, 141, 141);
// Menu background that ReadToolbarColors always sets when a theme text is loaded; it has no key of
// its own.
const COLORREF kMenuPreset = RGB(246, 246, 246);
// Factor passed to SetBaseColors for the toolbar and expand-button gradients; kPlainFactor serves
// every other gradient read.
const float kToolbarFactor = 0.75f;
const float kPlainFactor = 0.5f;
const int kMinCaptionHeight = 17;
const int kMinSmallCaptionHeight = 18;
// A negative lfHeight is a character height, so this raises small caption fonts: -9 becomes -11,
// while -12 and any positive height stay as they are.
const int kSmallestFontHeight = -11;
// The caption font is drawn at normal weight, whatever weight the system caption font has.
const LONG kCaptionWeight = FW_NORMAL;

// Status bar: the top line, then the top gradient over 8 pixels, then the bottom one.
const int kStatusTopGradientEnd = 9;
// Gripper: rows of 3, 2 and 1 dots, 4 pixels apart.
const int kGripperRows = 3;
// Each dot in a row or column is placed 4 pixels from its neighbour, counted from the bottom-right
// corner.
const int kGripperStep = 4;
const int kDotSize = 2;
}  // namespace

void RegisterOffice2007Theme()
{
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeOffice2007, &CreateOffice2007Theme);
}

// m_images may be null; LoadImage, Read and ReadColors each check it before use. The gallery
// painter gets this theme as its owner.
CTKPOffice2007Theme::CTKPOffice2007Theme() : m_images(GetOffice2007Images())
{
    SetGalleryPaintManager(new CTKPControlGalleryOffice2007Theme(this));
}

CTKPOffice2007Theme::~CTKPOffice2007Theme() = default;

CTKPOffice2007Image* CTKPOffice2007Theme::LoadImage(LPCWSTR name) const
{
    return m_images != nullptr ? m_images->LoadImage(name) : nullptr;
}

// column must be 0 to 3; it indexes the four-entry border arrays without a check.
COLORREF CTKPOffice2007Theme::GetFrameBorderColor(BOOL active, int column) const
{
    return active ? m_clrFrameBorderActive[column] : m_clrFrameBorderInactive[column];
}

COLORREF CTKPOffice2007Theme::GetRectangleTextColor(int selected, int pressed, int enabled, int checked,
                                                    BOOL popuped, int barType, int barPosition)
{
    // Only an enabled item in its plain state (not selected, pressed, checked or popped up, bar
    // type 0, position 0) takes the menu bar text colour; every other combination keeps the Office
    // 2003 colour.
    if (enabled && !selected && !pressed && !checked && !popuped && barType == 0 && barPosition == 0)
        return m_clrMenuBarText;
    return CTKPOffice2003Theme::GetRectangleTextColor(selected, pressed, enabled, checked, popuped, barType,
                                                      barPosition);
}

// ---- metrics and colours ----

void CTKPOffice2007Theme::RefreshMetrics()
{
    // The base refresh must run first, because ReadColors takes the colours it leaves as the
    // defaults the store's keys replace.
    CTKPOffice2003Theme::RefreshMetrics();
    RefreshCaptionMetrics();
    ReadColors();
}

void CTKPOffice2007Theme::RefreshCaptionMetrics()
{
    NONCLIENTMETRICSW metrics = {};
    MetricsSource::Current().NonClientMetrics(&metrics);
    LOGFONTW caption = metrics.lfCaptionFont;
    caption.lfWeight = kCaptionWeight;
    UINT smoothing = 0;
    // ClearType natural quality applies only when the option is on and the system smoothing type
    // really is ClearType.
    if (m_clearTypeText && ::SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &smoothing, 0) &&
        smoothing == FE_FONTSMOOTHINGCLEARTYPE)
        caption.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    // The custom face is used only when it is installed; lstrcpynW cuts it to fit LF_FACESIZE with
    // its terminator.
    if (m_useCustomFaceName && !m_strCustomFaceName.IsEmpty() && IsFontFaceInstalled(m_strCustomFaceName))
        lstrcpynW(caption.lfFaceName, m_strCustomFaceName, LF_FACESIZE);
    if (caption.lfHeight < 0 && caption.lfHeight > kSmallestFontHeight)
        caption.lfHeight = kSmallestFontHeight;
    m_fontFrameCaption.RefreshStandardFont(caption);
    UINT border = 1;
    // If SPI_GETBORDER fails, the border width falls back to 1.
    m_borderWidth = ::SystemParametersInfoW(SPI_GETBORDER, 0, &border, 0) ? static_cast<int>(border) : 1;
    m_captionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), kMinCaptionHeight);
    // The small caption is one pixel taller than the system's iCaptionHeight, with a floor of 18:
    // a value of 22 gives 23, and 15 gives 16, raised to 18.
    m_smallCaptionHeight = std::max(static_cast<int>(metrics.iCaptionHeight) + 1, kMinSmallCaptionHeight);
}

// Without a store the current value comes back unchanged; otherwise the store gets it as the
// fallback for a missing key.
COLORREF CTKPOffice2007Theme::Read(LPCWSTR section, LPCWSTR key, COLORREF current) const
{
    return m_images != nullptr ? m_images->GetColor(section, key, current) : current;
}

void CTKPOffice2007Theme::ReadEntry(LPCWSTR section, LPCWSTR key, int index)
{
    // The slot is written only when the key gives a different colour, so a missing key leaves the
    // base colour untouched.
    const COLORREF current = GetColor(index);
    const COLORREF value = Read(section, key, current);
    if (value != current)
        SetColors(1, &index, &value);
}

void CTKPOffice2007Theme::ReadGradient(LPCWSTR section, LPCWSTR dark, LPCWSTR light,
                                       CTKPPaintManagerColorGradient& gradient, float factor)
{
    // The dark key replaces the start colour and the light key the end colour; the gradient is
    // rebuilt with factor only if either of them changed.
    const COLORREF start = Read(section, dark, gradient.Start().Effective());
    const COLORREF end = Read(section, light, gradient.End().Effective());
    if (start != gradient.Start().Effective() || end != gradient.End().Effective())
        gradient.SetBaseColors(start, end, factor);
}

void CTKPOffice2007Theme::ReadColors()
{
    // What Office 2003 left, as the values the keys replace.
    m_clrMenuBarText = GetColor(kBarText);
    m_clrControlLabel = GetColor(kMenuText);
    m_clrStatusBarText = m_defaultTextColor;
    m_clrStatusBarShadow = GetColor(COLOR_3DSHADOW);
    m_grcStatusBarTop.SetBaseColors(GetColor(COLOR_3DFACE), GetColor(COLOR_3DFACE));
    m_grcStatusBarBottom.SetBaseColors(GetColor(COLOR_3DFACE), GetColor(COLOR_3DFACE));
    m_clrDisabledIconDark = m_clrDisabledIconLight = GetColor(kDisabledGlyph);
    for (int i = 0; i < 4; ++i) {
        m_clrFrameBorderActive[i] = GetColor(COLOR_ACTIVEBORDER);
        m_clrFrameBorderInactive[i] = GetColor(COLOR_INACTIVEBORDER);
    }
    m_clrCaptionTextActive = m_clrCaptionTextActiveTitle = GetColor(COLOR_CAPTIONTEXT);
    m_clrCaptionTextInactive = GetColor(COLOR_INACTIVECAPTIONTEXT);
    for (COLORREF& workspace : m_clrWorkspace)
        workspace = GetColor(COLOR_APPWORKSPACE);
    // With no store or no loaded theme text, the base-derived values set above stay, and
    // m_bLunaTheme is left as it was.
    if (m_images == nullptr || !m_images->IsThemeIniLoaded())
        return;
    ReadStatusBarColors();
    ReadToolbarColors();
    ReadWindowColors();
    ReadWorkspaceColors();
    // The text's highlight pairs are gradients: buttons draw them as the Luna schemes do.
    m_bLunaTheme = TRUE;
}

void CTKPOffice2007Theme::ReadStatusBarColors()
{
    const LPCWSTR section = L"StatusBar";
    m_clrStatusBarText = Read(section, L"StatusBarText", m_clrStatusBarText);
    // The status bar writes its panes in the default text colour.
    m_defaultTextColor = m_clrStatusBarText;
    m_clrStatusBarShadow = Read(section, L"StatusBarShadow", m_clrStatusBarShadow);
    ReadGradient(section, L"StatusBarFaceTopDark", L"StatusBarFaceTopLight", m_grcStatusBarTop, kPlainFactor);
    ReadGradient(section, L"StatusBarFaceBottomDark", L"StatusBarFaceBottomLight", m_grcStatusBarBottom,
                 kPlainFactor);
}

void CTKPOffice2007Theme::ReadToolbarColors()
{
    const LPCWSTR section = L"Toolbar";
    // The dock gets one colour at both ends of its gradient.
    const COLORREF dock = Read(section, L"DockBarFace", m_grcDock.Start().Effective());
    if (dock != m_grcDock.Start().Effective())
        m_grcDock.SetBaseColors(dock, dock);
    ReadGradient(section, L"ToolbarFaceDark", L"ToolbarFaceLight", m_grcToolBar, kToolbarFactor);
    m_clrToolbarShadow.SetBase(Read(section, L"ToolbarFaceShadow", m_clrToolbarShadow.Effective()));
    ReadGradient(section, L"ControlToolbarExpandDark", L"ControlToolbarExpandLight", m_grcExpandButton,
                 kToolbarFactor);
    ReadGradient(section, L"ControlHighlightPopupedDark", L"ControlHighlightPopupedLight", m_grcLunaOpen,
                 kPlainFactor);
    ReadGradient(section, L"MenuPopupExpandedGripperDark", L"MenuPopupExpandedGripperLight", m_grcExpandedItem,
                 kPlainFactor);
    m_clrTearOffFrame.SetBase(Read(section, L"MenuPopupTearOffGripper", m_clrTearOffFrame.Effective()));
    m_clrMenuBarText = Read(section, L"MenuBarText", m_clrMenuBarText);
    ReadEntry(section, L"MenuPopupBorder", kMenuFrame);
    // SetColors takes pointers, so the index is copied into a local first.
    const int menuBack = kMenuBack;
    SetColors(1, &menuBack, &kMenuPreset);
    ReadEntry(section, L"ToolbarGripper", kGripper);
    m_captionBack.SetBase(Read(section, L"FloatingBarGripper", m_captionBack.Effective()));
    m_captionText.SetBase(Read(section, L"FloatingBarGripperText", m_captionText.Effective()));
    ReadEntry(section, L"FloatingBarBorder", kFloatingFrame);
    ReadEntry(section, L"ToolbarFace", kToolbarFace);
    ReadEntry(section, L"ToolbarSeparator", kSeparator);
    ReadEntry(section, L"ControlDisabledIcon", kDisabledGlyph);
    m_clrControlLabel = Read(section, L"ControlLabel", m_clrControlLabel);
    ReadEntry(section, L"ControlEditBorder", kPopupEditFrame);
    m_clrDisabledIconDark = Read(section, L"ControlDisabledIconDark", m_clrDisabledIconDark);
    m_clrDisabledIconLight = Read(section, L"ControlDisabledIconLight", m_clrDisabledIconLight);
}

void CTKPOffice2007Theme::ReadWindowColors()
{
    const LPCWSTR section = L"Window";
    const int presets[] = {kDisabledCheckedFrame, kDisabledBarText, kDisabledMenuText};
    const COLORREF grey[] = {kFramePreset, kFramePreset, kFramePreset};
    // These three slots have no keys and always become the grey preset.
    SetColors(3, presets, grey);
    ReadEntry(section, L"WindowFrame", COLOR_WINDOWFRAME);
    ReadEntry(section, L"ButtonFace", COLOR_3DFACE);
    const struct {
        LPCWSTR key;
        int index;
    } entries[] = {
        {L"HighlightSelected", kHotFill},       {L"HighlightSelectedBorder", kHotFrame},
        {L"HighlightPressed", kPressedFill},    {L"HighlightPressedBorder", kPressedFrame},
        {L"HighlightChecked", kCheckedFill},    {L"HighlightCheckedBorder", kCheckedFrame},
    };
    for (const auto& entry : entries)
        ReadEntry(section, entry.key, entry.index);
    ReadGradient(section, L"HighlightSelectedDark", L"HighlightSelectedLight", m_grcLunaSelected, kPlainFactor);
    ReadGradient(section, L"HighlightCheckedDark", L"HighlightCheckedLight", m_grcLunaChecked, kPlainFactor);
    ReadGradient(section, L"HighlightPressedDark", L"HighlightPressedLight", m_grcLunaPushed, kPlainFactor);
    // The keys run BorderActive0 to BorderActive3 and BorderInactive0 to BorderInactive3; for
    // example, i = 2 reads BorderActive2 and BorderInactive2.
    for (int i = 0; i < 4; ++i) {
        CString key;
        key.Format(L"BorderActive%d", i);
        m_clrFrameBorderActive[i] = Read(section, key, m_clrFrameBorderActive[i]);
        key.Format(L"BorderInactive%d", i);
        m_clrFrameBorderInactive[i] = Read(section, key, m_clrFrameBorderInactive[i]);
    }
    m_clrCaptionTextActiveTitle = Read(section, L"CaptionTextActiveTitle", m_clrCaptionTextActiveTitle);
    m_clrCaptionTextInactive = Read(section, L"CaptionTextInActive", m_clrCaptionTextInactive);
    m_clrCaptionTextActive = Read(section, L"CaptionTextActive", m_clrCaptionTextActive);
}

void CTKPOffice2007Theme::ReadWorkspaceColors()
{
    const LPCWSTR section = L"Workspace";
    ReadEntry(section, L"AppWorkspace", COLOR_APPWORKSPACE);
    const LPCWSTR keys[] = {L"WorkspaceClientTop", L"WorkspaceClientMiddle", L"WorkspaceClientBottom"};
    // Rows 0 to 2 feed the top, middle and bottom stops of the workspace gradients.
    for (int i = 0; i < 3; ++i)
        m_clrWorkspace[i] = Read(section, keys[i], m_clrWorkspace[i]);
}

// ---- status bar ----

void CTKPOffice2007Theme::FillStatusBar(CDC* dc, CWnd* statusBar)
{
    CRect client;
    statusBar->GetClientRect(&client);
    // One-pixel top line in the shadow colour.
    dc->FillSolidRect(client.left, client.top, client.Width(), 1, m_clrStatusBarShadow);
    // For a client area from 0 to 22: row 0 is the line, rows 1 to 8 the top gradient and rows 9
    // to 21 the bottom one. A bar shorter than 9 pixels clamps the split to its bottom, leaving
    // the bottom gradient empty.
    const int split = std::min(static_cast<int>(client.top) + kStatusTopGradientEnd, static_cast<int>(client.bottom));
    FillGradient(dc, CRect(client.left, client.top + 1, client.right, split), m_grcStatusBarTop, FALSE);
    FillGradient(dc, CRect(client.left, split, client.right, client.bottom), m_grcStatusBarBottom, FALSE);
}

void CTKPOffice2007Theme::DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane)
{
    // The gripper pane gets no separator.
    if (gripperPane)
        return;
    const int height = rect.Height() - 2;
    dc->FillSolidRect(rect.right - 1, rect.top, 1, height, GetColor(kSeparator));
    // The white column sits at rect.right, one pixel past the right edge of the pane, beside the
    // separator.
    dc->FillSolidRect(rect.right, rect.top, 1, height, RGB(255, 255, 255));
}

void CTKPOffice2007Theme::DrawStatusBarGripper(CDC* dc, CRect rect)
{
    const COLORREF shadow = GetColor(kSeparator);
    // Row 0 has 3 dots and row 2 has 1, so they form a triangle in the bottom-right corner. With
    // the right edge R and bottom B, row 0 puts dots at x = R-3, R-7 and R-11, y = B-3; the single
    // dot of row 2 sits at R-3, B-11.
    for (int row = 0; row < kGripperRows; ++row) {
        for (int dot = 0; dot < kGripperRows - row; ++dot) {
            const int x = rect.right - 3 - dot * kGripperStep, y = rect.bottom - 3 - row * kGripperStep;
            // White goes first, one pixel down and right; the shadow dot drawn over it leaves a
            // white edge below and to the right.
            dc->FillSolidRect(x + 1, y + 1, kDotSize, kDotSize, RGB(255, 255, 255));
            dc->FillSolidRect(x, y, kDotSize, kDotSize, shadow);
        }
    }
}

// ---- workspace ----

void CTKPOffice2007Theme::SplitWorkspace(int height, int* upper, int* lower)
{
    *upper = std::max(0, height) * 2 / 3;
    *lower = std::max(0, height) - *upper;
}

void CTKPOffice2007Theme::FillWorkspace(CDC* dc, CRect rect)
{
    // An empty excluded rectangle clips nothing out.
    FillWorkspace(dc, rect, CRect(0, 0, 0, 0));
}

void CTKPOffice2007Theme::FillWorkspace(CDC* dc, CRect rect, CRect excluded)
{
    // SaveDC and RestoreDC keep the clip changes made below from reaching the caller's DC.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(rect);
    if (!excluded.IsRectEmpty())
        dc->ExcludeClipRect(excluded);
    int top = rect.top;
    CTKPOffice2007Image* picture = LoadImage(L"WORKSPACETOPLEFT");
    if (picture != nullptr && picture->GetHeight() > 0) {
        // The band is at least as wide as the picture and as tall as it; the gradients start below
        // it.
        const CRect band(rect.left, rect.top, rect.left + std::max(rect.Width(), picture->GetWidth()),
                         rect.top + picture->GetHeight());
        // The picture carries alpha: the band's colour shows through it.
        dc->FillSolidRect(band, m_clrWorkspace[0]);
        picture->DrawImage(dc, band, picture->GetSource(), CRect(0, 0, 0, 0));
        top = band.bottom;
    }
    int upper = 0, lower = 0;
    // Two thirds of the remaining height goes to the upper gradient: a 300-pixel rectangle with a
    // 60-pixel picture leaves 240, split 160 and 80. Without a picture the split is 200 and 100.
    SplitWorkspace(rect.bottom - top, &upper, &lower);
    // Upper runs from colour 0 to 1 and lower from 1 to 2, so the two gradients meet at the middle
    // colour.
    DrawHelpers().FillGradientSplit(dc, CRect(rect.left, top, rect.right, top + upper),
                                    CTKPPaintManagerColorGradient(m_clrWorkspace[0], m_clrWorkspace[1]), FALSE);
    DrawHelpers().FillGradientSplit(dc, CRect(rect.left, top + upper, rect.right, rect.bottom),
                                    CTKPPaintManagerColorGradient(m_clrWorkspace[1], m_clrWorkspace[2]), FALSE);
    dc->RestoreDC(saved);
}

// ---- pictures ----

void CTKPOffice2007Theme::DrawStatePicture(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins)
{
    CTKPOffice2007Image* picture = LoadImage(name);
    // GetSource selects the part for state out of states; an unknown picture name draws nothing.
    if (picture != nullptr)
        picture->DrawImagePart(dc, rect, picture->GetSource(state, states), margins, kMagenta);
}

}  // namespace TKPPaintThemes
