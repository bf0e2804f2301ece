/*
 * Paint theme for the ribbon, built on the Office 2007 theme. The constructor sets default colours
 * and creates a tab paint manager for the ribbon's tabs. RefreshMetrics re-derives metrics and
 * fonts, then the store's colours, then the fixed menu colours, in that order. Drawing overrides
 * try named pictures from the image store and fall back to the base theme's drawing when a picture
 * is missing. RegisterRibbonTheme enters the factory under themeRibbon.
 */
#include "CTKPRibbonTheme.h"
#include "CRibbonAppearanceSet.h"
#include "CRibbonColorSet.h"
#include "CTKPControl.h"
#include "CTKPTabPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
const int kStandardDpi = 96;
const int kFontScale = 120;
const int kControlScale = 144;
const int kButtonScale = 195;
const int kSmallestFontHeight = 11;
const int kOverrideThreshold = 11;
const int kSmallFontLimit = 12;
const int kControlPadding = 6;
const int kMinControlHeight = 22;
const int kMinButtonHeight = 22;
const int kTabPadding = 2;
const int kDefaultTabHeight = 23;
const int kMinGroupCaptionHeight = 17;
const int kMinSplitDropWidth = 12;
const int kMenuSplitDropWidth = 26;
const int kNormalWeight = 400;
const int kBoldWeight = 700;
const BYTE kClearTypeQuality = 5;
const BYTE kNaturalClearTypeQuality = 6;
const COLORREF kDisabledMenuTextColour = RGB(167, 167, 167);
const COLORREF kDisabledCheckedFrameColour = RGB(134, 134, 134);
const COLORREF kMenuBackColour = RGB(250, 250, 250);
const COLORREF kIconColumnColour = CTKPRibbonTheme::kIconBand;
const float kIconColumnFactor = 0.5f;
const int kMinCaptionHeight = 18;
const wchar_t kSegoeFace[] = L"Segoe UI";
const COLORREF kNoColour = CTKPOffice2007Images::kNoColour;

// Factory handed to the paint manager's theme registry.
CTKPPaintManager* CreateRibbonTheme()
{
    return new CTKPRibbonTheme();
}
}  // namespace

CTKPRibbonTheme::CTKPRibbonTheme()
{
    m_clearTypeText = TRUE;
    m_themedStatusBar = TRUE;
    m_toolBarSplitArrowWidth = kMinSplitDropWidth;
    m_popupSplitArrowWidth = kMenuSplitDropWidth;
    SetCustomFaceName(kSegoeFace);
    UseCustomFaceName(TRUE);
    SetThemeId(themeRibbon);
    m_clrRibbonFace = RGB(191, 219, 255);
    m_clrRibbonText = RGB(21, 66, 139);
    m_clrGroupCaptionText = RGB(62, 106, 170);
    m_clrEditBackground = RGB(255, 255, 255);
    m_clrMinimizedFrameEdgeHighLight = RGB(255, 255, 255);
    m_clrMinimizedFrameEdgeShadow = RGB(141, 178, 227);
    m_clrTabNormalText = kNoColour;
    m_clrTabSelectedText = kNoColour;
    m_clrGroupClientText = kNoColour;
    m_clrGroupsArea = RGB(219, 232, 247);
    m_clrGroupClient = RGB(209, 225, 244);
    m_clrGroupBorder = RGB(154, 187, 229);
    m_clrGroupCaption = RGB(193, 216, 241);
    m_clrGroupHighlight = RGB(227, 238, 251);
    m_clrTabSelected = RGB(232, 241, 252);
    m_clrTabHot = RGB(214, 230, 250);
    // The tab paint manager is made last; the destructor releases this reference.
    CreateTabPaintManager();
}

CTKPRibbonTheme::~CTKPRibbonTheme()
{
    m_pTabPaintManager->InternalRelease();
}

// Ribbon tabs: hot tracking, captions only (no icons, no bold), no page frame, captions centred,
// shrunk to fit the row; the text keeps 4 pixels on each side.
void CTKPRibbonTheme::CreateTabPaintManager()
{
    m_pTabPaintManager = new CTKPTabPaintManager();
    // Both sets are given this theme, so tab drawing can reach its colours.
    m_pTabPaintManager->SetAppearanceSet(new CRibbonAppearanceSet(this));
    m_pTabPaintManager->SetColorSet(new CRibbonColorSet(this));
    CTKPTabPaintManager::Options& options = m_pTabPaintManager->GetOptions();
    options.hotTracking = TRUE;
    options.showIcons = FALSE;
    options.boldSelected = FALSE;
    options.clientFrame = CTKPTabPaintManager::kClientFrameNone;
    options.fillHeader = FALSE;
    options.controlMargin = CRect(0, 2, 0, 2);
    options.buttonMargin = CRect(4, 0, 4, 0);
    options.textAlignment = DT_CENTER | DT_VCENTER;
    options.minTabLength = kMinTabLength;
    options.stripMnemonics = TRUE;
    options.selectOnButtonDown = TRUE;
    options.showFocus = FALSE;
    // The shrink layout is applied only after every option above is set.
    m_pTabPaintManager->SetOptionAndRefresh(CTKPTabPaintManager::kLayoutShrink);
}

// Values use integer division. Example: a menu font of -12 at 96 dpi with no override: 12 is at
// most 12, so the height becomes 11. The log font is 11*120/96=13, the control height
// max(16+6,22)=22, the button height max(22,22)=22, the tab height 23, the caption height
// max(16,17)=17 and the drop width 12. A height of 16 gives 20, 30, 32, 34, 24 and 15. A dpi of
// zero or less counts as 96, and the override applies only above 11.
CTKPRibbonTheme::Metrics CTKPRibbonTheme::CalcMetrics(int menuFontHeight, int dpi, int fontHeightOverride)
{
    if (dpi <= 0)
        dpi = kStandardDpi;
    int a = std::abs(menuFontHeight);
    if (fontHeightOverride > kOverrideThreshold)
        a = fontHeightOverride;
    if (a <= kSmallFontLimit)
        a = kSmallestFontHeight;
    Metrics metrics;
    metrics.fontHeight = a;
    metrics.logFontHeight = a * kFontScale / dpi;
    metrics.controlHeight = std::max(a * kControlScale / dpi + kControlPadding, kMinControlHeight);
    metrics.buttonHeight = std::max(a * kButtonScale / dpi, kMinButtonHeight);
    metrics.tabHeight = metrics.buttonHeight > kMinButtonHeight ? metrics.buttonHeight + kTabPadding : kDefaultTabHeight;
    metrics.groupCaptionHeight = std::max(a * kControlScale / dpi, kMinGroupCaptionHeight);
    metrics.splitDropWidth = std::max(metrics.controlHeight / 2, kMinSplitDropWidth);
    return metrics;
}

void CTKPRibbonTheme::RefreshFonts()
{
    CTKPOffice2007Theme::RefreshFonts();
    NONCLIENTMETRICSW nonClient;
    ZeroMemory(&nonClient, sizeof(nonClient));
    CTKPPaintManager::MetricsSource::Current().NonClientMetrics(&nonClient);
    HDC screen = ::GetDC(nullptr);
    // The DPI is the screen's logical pixels per inch along its vertical axis.
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    m_metrics = CalcMetrics(nonClient.lfMenuFont.lfHeight, dpi, m_nFontHeightOverride);

    LOGFONTW lf;
    ZeroMemory(&lf, sizeof(lf));
    lf.lfHeight = m_metrics.logFontHeight;
    lf.lfWeight = kNormalWeight;
    lf.lfCharSet = nonClient.lfMenuFont.lfCharSet;
    // ClearType quality is asked for only when enabled and the system is XP or later.
    if (m_clearTypeText && tkp::GetOsVersionInfo().IsWinXPOrLater())
        lf.lfQuality = kClearTypeQuality;
    // The ribbon and status fonts take the custom face ("Segoe UI" unless the application set
    // another) when it is on and installed, else the menu font's face.
    const BOOL custom = m_useCustomFaceName && !m_strCustomFaceName.IsEmpty() && IsFontFaceInstalled(m_strCustomFaceName);
    lstrcpynW(lf.lfFaceName, custom ? static_cast<LPCWSTR>(m_strCustomFaceName) : nonClient.lfMenuFont.lfFaceName,
              LF_FACESIZE);
    // The base font is replaced only when the theme uses the system font.
    if (m_useSystemFont)
        SetFontIndirect(&lf, TRUE);
    m_fontGroupCaption.RefreshStandardFont(lf);
    RefreshControlFonts(lf, nonClient.lfMenuFont.lfFaceName);
    // Tab metrics are refreshed before the ribbon font is handed to the tab manager.
    if (m_pTabPaintManager != nullptr) {
        m_pTabPaintManager->RefreshMetrics();
        m_pTabPaintManager->SetFontIndirect(&lf);
    }
    RefreshCaptionAndStatusFonts(lf, nonClient, custom);
    // The ribbon caption is one pixel taller than the system caption, and never under 18 pixels.
    m_nRibbonCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, kMinCaptionHeight);
}

// The controls' regular and bold fonts keep the menu face (not the custom one): edits and combo
// boxes line up with the menus.
void CTKPRibbonTheme::RefreshControlFonts(const LOGFONTW& ribbonFont, LPCWSTR menuFace)
{
    LOGFONTW lf = ribbonFont;
    lstrcpynW(lf.lfFaceName, menuFace, LF_FACESIZE);
    m_fontIcon.RefreshStandardFont(lf);
    lf.lfWeight = kBoldWeight;
    m_fontIconBold.RefreshStandardFont(lf);
}

// The small-caption font keeps its system face with ClearType quality; the status font takes the
// ribbon's face and height with the natural ClearType quality.
void CTKPRibbonTheme::RefreshCaptionAndStatusFonts(const LOGFONTW& ribbonFont, const NONCLIENTMETRICSW& nonClient,
                                                   BOOL customFace)
{
    const BOOL clearType = m_clearTypeText && tkp::GetOsVersionInfo().IsWinXPOrLater();
    LOGFONTW smallCaption = nonClient.lfSmCaptionFont;
    if (clearType)
        smallCaption.lfQuality = kClearTypeQuality;
    m_fontSmallCaption.RefreshStandardFont(smallCaption);
    LOGFONTW status = ribbonFont;
    lstrcpynW(status.lfFaceName, customFace ? static_cast<LPCWSTR>(m_strCustomFaceName) : nonClient.lfStatusFont.lfFaceName,
              LF_FACESIZE);
    // The status font takes the natural ClearType quality when ClearType is on; otherwise it keeps
    // the status font's own quality.
    status.lfQuality = clearType ? kNaturalClearTypeQuality : nonClient.lfStatusFont.lfQuality;
    m_fontStatus.RefreshStandardFont(status);
}

void CTKPRibbonTheme::RefreshMetrics()
{
    // Fonts and metrics are derived before the colours, and the fixed menu colours are set last,
    // after the store's.
    CTKPOffice2007Theme::RefreshMetrics();
    RefreshFonts();
    ReadRibbonColors();
    SetFixedColors();
}

// Ribbon menus are lighter than the Office 2007 ones, with a flat icon column and softer disabled
// text; popups never show an expanded-items column.
void CTKPRibbonTheme::SetFixedColors()
{
    const int indices[] = {kDisabledMenuText, kDisabledCheckedFrame, kMenuBack, kExpandedColumn};
    const COLORREF colours[] = {kDisabledMenuTextColour, kDisabledCheckedFrameColour, kMenuBackColour, 0};
    // Four entries, matching both arrays.
    SetColors(4, indices, colours);
    m_grcShadedGlyph.SetBaseColors(kIconColumnColour, kIconColumnColour, kIconColumnFactor);
    // The shaded-glyph image is derived from that gradient.
    RebuildGlyphImage();
}

// The store's "Ribbon" colours; each keeps its value when the store has none.
void CTKPRibbonTheme::ReadRibbonColors()
{
    static const wchar_t kSection[] = L"Ribbon";
    // Read returns the given default when the store lacks a key, so each colour keeps its current
    // value.
    m_clrRibbonFace = Read(kSection, L"RibbonFace", m_clrRibbonFace);
    m_clrGroupCaptionText = Read(kSection, L"GroupCaptionText", m_clrGroupCaptionText);
    m_clrRibbonText = Read(kSection, L"RibbonText", m_clrRibbonText);
    m_clrEditBackground = Read(kSection, L"ControlEditNormal", m_clrEditBackground);
    m_clrMinimizedFrameEdgeHighLight = Read(kSection, L"MinimizedFrameEdgeHighLight", m_clrMinimizedFrameEdgeHighLight);
    m_clrMinimizedFrameEdgeShadow = Read(kSection, L"MinimizedFrameEdgeShadow", m_clrMinimizedFrameEdgeShadow);
    m_recentFileList.background = Read(kSection, L"RecentFileListBackground", m_recentFileList.background);
    m_recentFileList.edgeShadow = Read(kSection, L"RecentFileListEdgeShadow", m_recentFileList.edgeShadow);
    m_recentFileList.edgeHighLight = Read(kSection, L"RecentFileListEdgeHighLight", m_recentFileList.edgeHighLight);
    // Keys the store does not have leave the tab colour set and the base's entries as they are.
    m_clrTabNormalText = Read(kSection, L"TabNormalText", kNoColour);
    m_clrTabSelectedText = Read(kSection, L"TabSelectedText", kNoColour);
    m_clrGroupClientText = Read(kSection, L"GroupClientText", GetColor(kBarText));
    // Controls in groups, popup entries and highlighted controls take their text colours from
    // the base's entries.
    const int indices[] = {kBarText, kMenuText, kHotText};
    // The defaults are read through GetColor before SetColors runs, so they are the entries'
    // previous values.
    const COLORREF colours[] = {m_clrGroupClientText, Read(kSection, L"MenuPopupText", GetColor(kMenuText)),
                                Read(kSection, L"ControlHighlightText", GetColor(kHotText))};
    SetColors(3, indices, colours);
    ApplyTabTextColors();
}

// The ribbon's tab text: normal (also for hot tabs) and selected, from the store.
void CTKPRibbonTheme::ApplyTabTextColors()
{
    CTKPTabPaintManager::CColorSet* colours = m_pTabPaintManager->GetColorSet();
    if (colours == nullptr)
        return;
    if (m_clrTabNormalText != kNoColour) {
        colours->m_textNormal.SetBase(m_clrTabNormalText);
        colours->m_textHot.SetBase(m_clrTabNormalText);
    }
    if (m_clrTabSelectedText != kNoColour)
        colours->m_textSelected.SetBase(m_clrTabSelectedText);
}

// The source cell is chosen by state out of states cells; FALSE when the picture is missing, so
// callers can fall back.
BOOL CTKPRibbonTheme::DrawPicture(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins)
{
    CTKPOffice2007Image* image = LoadImage(name);
    if (image == nullptr)
        return FALSE;
    image->DrawImage(dc, rect, image->GetSource(state, states), margins);
    return TRUE;
}

COLORREF CTKPRibbonTheme::GetControlTextColor(CTKPControl* control)
{
    // A split-button popup that is not on a popup bar takes the split-button colour.
    if (control->GetType() == tkpControlSplitButtonPopup && control->GetParent() != nullptr &&
        control->GetParent()->GetType() != barTypePopup)
        return GetSplitButtonTextColor(control);
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(control->GetParent());
    // Ribbon controls that sit outside any group take the ribbon text colour only in the plain
    // state: not selected, checked, pressed or popped up, and enabled.
    if (ribbon != nullptr && ribbon->FindControlGroup(control) == nullptr && control->GetSelected() == 0 &&
        control->GetEnabled() && control->GetChecked() == 0 && control->GetPressed() == 0 &&
        !IsControlPopuped(control))
        return m_clrRibbonText;
    return CTKPOffice2007Theme::GetControlTextColor(control);
}

COLORREF CTKPRibbonTheme::GetControlEditBackColor(CTKPControl* control)
{
    CTKPCommandBar* bar = control->GetParent();
    // Order: disabled gives button face, selected gives window colour, a control on a popup gets
    // the popup edit colour, and the rest use the store's edit colour.
    if (!control->GetEnabled())
        return GetColor(COLOR_BTNFACE);
    if (control->GetSelected() != 0)
        return GetColor(COLOR_WINDOW);
    if (bar != nullptr && bar->GetType() == barTypePopup)
        return GetColor(kPopupEditBackIndex);
    return m_clrEditBackground;
}

// Example: an enabled, selected, checked check box gives 1+4=5; a disabled, indeterminate check
// box gives 3+8=11. For a radio mark, checkState 2 adds nothing.
int CTKPRibbonTheme::MarkState(BOOL selected, BOOL pressed, BOOL enabled, int checkState, BOOL checkBox)
{
    const int kDisabled = 3, kPressed = 2, kSelected = 1, kChecked = 4, kIndeterminate = 8;
    int state = !enabled ? kDisabled : pressed ? kPressed : selected ? kSelected : 0;
    if (checkState == 1)
        state += kChecked;
    else if (checkState == 2 && checkBox)
        state += kIndeterminate;
    return state;
}

// Heights below kLargeButtonHeight use the smaller button picture.
LPCWSTR CTKPRibbonTheme::ButtonPictureName(int height)
{
    return height < kLargeButtonHeight ? L"TOOLBARBUTTONS22" : L"TOOLBARBUTTONS50";
}

// Popped-up or pressed wins over checked. Example: checked and selected gives 3, and the plain
// state gives -1, meaning no picture.
int CTKPRibbonTheme::ButtonPictureState(int selected, int pressed, int checked, BOOL popuped)
{
    const int kHot = 0, kPressedState = 1, kCheckedState = 2, kCheckedHot = 3;
    if (popuped || pressed)
        return kPressedState;
    if (checked != 0)
        return selected ? kCheckedHot : kCheckedState;
    return selected ? kHot : -1;
}

void CTKPRibbonTheme::DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked,
                                   BOOL popuped, int barType, int barPosition)
{
    // Popup bars try the popup rectangle first and never use the button picture below.
    if (barType == barTypePopup && DrawPopupRectangle(dc, rect, selected, enabled, checked))
        return;
    const int kStates = 4;
    // Disabled controls get -1, so they go straight to the base drawing.
    const int state = enabled ? ButtonPictureState(selected, pressed, checked, popuped) : -1;
    if (barType != barTypePopup && state >= 0 &&
        DrawPicture(dc, ButtonPictureName(rect.Height()), rect, state, kStates, CRect(8, 8, 8, 8)))
        return;
    CTKPOffice2007Theme::DrawRectangle(dc, rect, selected, pressed, enabled, checked, popuped, barType, barPosition);
}

CSize CTKPRibbonTheme::DrawCheckMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                     BOOL enabled)
{
    const int kStates = 12;
    // Twelve cells cover every MarkState result for a check box.
    if (draw && DrawMarkPicture(dc, rect, L"TOOLBARBUTTONCHECKBOX",
                                MarkState(selected, pressed, enabled, checkState, TRUE), kStates))
        return CSize(kCheckMarkSize, kCheckMarkSize);
    return CTKPOffice2007Theme::DrawCheckMark(dc, rect, draw, selected, pressed, checkState, enabled);
}

CSize CTKPRibbonTheme::DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                     BOOL enabled)
{
    const int kStates = 8;
    if (draw && DrawMarkPicture(dc, rect, L"TOOLBARBUTTONRADIOBUTTON",
                                MarkState(selected, pressed, enabled, checkState, FALSE), kStates))
        return CSize(kCheckMarkSize, kCheckMarkSize);
    return CTKPOffice2007Theme::DrawRadioMark(dc, rect, draw, selected, pressed, checkState, enabled);
}

// A check or radio mark picture centred in the rectangle at its own size; FALSE without the picture.
BOOL CTKPRibbonTheme::DrawMarkPicture(CDC* dc, CRect rect, LPCWSTR name, int state, int states)
{
    CTKPOffice2007Image* image = LoadImage(name);
    if (image == nullptr)
        return FALSE;
    // The mark keeps kCheckMarkSize on both axes whatever the rectangle's size, centred on its
    // middle.
    const CRect mark(rect.CenterPoint() - CSize(kCheckMarkSize / 2, kCheckMarkSize / 2), CSize(kCheckMarkSize, kCheckMarkSize));
    image->DrawImage(dc, mark, image->GetSource(state, states), CRect(0, 0, 0, 0));
    return TRUE;
}

void CTKPRibbonTheme::SetCommandBarRegion(CTKPCommandBar* bar)
{
    // Only popup-positioned bars that already have a window get a region.
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || bar->GetPosition() != barPopup)
        return;
    CRect window;
    bar->GetWindowRect(&window);
    ApplyPopupRegion(bar->GetSafeHwnd(), window.Width(), window.Height());
}

void CTKPRibbonTheme::ApplyPopupRegion(HWND window, int width, int height)
{
    // The region starts empty and takes the union of the rectangles. Each part is deleted after
    // combining, while the region itself is handed to SetWindowRgn, and the system then owns it.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const CRect& rect : PopupRegionRects(width, height)) {
        HRGN part = ::CreateRectRgnIndirect(&rect);
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    ::SetWindowRgn(window, region, TRUE);
}

void CTKPRibbonTheme::FillCommandBar(CDC* dc, CTKPCommandBar* bar)
{
    // Ribbon bars are filled only by FillRibbonBar; other bars try the popup frame picture, then
    // the base fill.
    if (auto* ribbon = dynamic_cast<CTKPRibbonBar*>(bar)) {
        FillRibbonBar(dc, ribbon);
        return;
    }
    if (!FillPopupBarFrame(dc, bar))
        CTKPOffice2007Theme::FillCommandBar(dc, bar);
}

void CTKPRibbonTheme::DrawPopupFrame(CDC* dc, CRect client)
{
    // Drawn over the popup's controls: only the frame's edge, never the picture's middle.
    const int kEdge = 2;
    CRect inside = client;
    inside.DeflateRect(kEdge, kEdge);
    // Clipping out the inner part keeps the picture's middle off the controls; the saved clip is
    // restored before any fallback frame.
    const int saved = dc->SaveDC();
    dc->ExcludeClipRect(inside);
    const BOOL drawn = DrawPopupFramePicture(dc, client);
    dc->RestoreDC(saved);
    if (!drawn)
        dc->Draw3dRect(client, m_clrGroupBorder, m_clrGroupBorder);
}

std::vector<CRect> CTKPRibbonTheme::PopupRegionRects(int width, int height)
{
    // Example: a 100x50 popup gives (1,0)-(99,1), (0,1)-(100,49) and (1,49)-(99,50), so the four
    // corner pixels are left out.
    return {CRect(1, 0, width - 1, 1), CRect(0, 1, width, height - 1), CRect(1, height - 1, width - 1, height)};
}

void RegisterRibbonTheme()
{
    // Until this runs, themeRibbon has no factory in the paint manager's registry.
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeRibbon, &CreateRibbonTheme);
}

}  // namespace TKPPaintThemes
