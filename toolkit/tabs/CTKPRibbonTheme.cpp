#include "CTKPRibbonTheme.h"
#include "CRibbonAppearanceSet.h"
#include "CRibbonColorSet.h"
#include "CTKPControl.h"
#include "CTKPTabPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPColorManager.h"
#include "CTKPOffice2007Image.h"
#include "OsVersionInfo.h"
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
const UINT kGroupCaptionFormat = 0x8825;   // centred, single line, vertically centred, ellipsis, no prefix
const UINT kHeaderFormat = 0x8824;         // left-aligned otherwise the same
const int kHeaderTextInset = 6;
const int kQuickAccessAreaLead = 15;
const COLORREF kGroupPopupFill = RGB(191, 218, 255);
const int kGroupPopupInflate = 3;
const wchar_t kSegoeFace[] = L"Segoe UI";

// The colours of the seven contextual tab sets.
COLORREF ContextColor(int colour)
{
    static const COLORREF kColours[] = {RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                                        RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131)};
    if (colour < 1 || colour > 7)
        return RGB(255, 255, 255);
    return kColours[colour - 1];
}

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
    SetThemeId(themeRibbon);
    m_clrRibbonFace = RGB(191, 219, 255);
    m_clrRibbonText = RGB(21, 66, 139);
    m_clrGroupCaptionText = RGB(62, 106, 170);
    m_clrEditBackground = RGB(255, 255, 255);
    m_clrMinimizedFrameEdgeHighLight = RGB(255, 255, 255);
    m_clrMinimizedFrameEdgeShadow = RGB(141, 178, 227);
    m_clrGroupsArea = RGB(219, 232, 247);
    m_clrGroupClient = RGB(209, 225, 244);
    m_clrGroupBorder = RGB(154, 187, 229);
    m_clrGroupCaption = RGB(193, 216, 241);
    m_clrGroupHighlight = RGB(227, 238, 251);
    m_clrTabSelected = RGB(232, 241, 252);
    m_clrTabHot = RGB(214, 230, 250);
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
    m_pTabPaintManager->SetAppearanceSet(new CRibbonAppearanceSet(this));
    m_pTabPaintManager->SetColorSet(new CRibbonColorSet());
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
    m_pTabPaintManager->SetOptionAndRefresh(CTKPTabPaintManager::kLayoutShrink);
}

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
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    m_metrics = CalcMetrics(nonClient.lfMenuFont.lfHeight, dpi, m_nFontHeightOverride);

    LOGFONTW lf;
    ZeroMemory(&lf, sizeof(lf));
    lf.lfHeight = m_metrics.logFontHeight;
    lf.lfWeight = kNormalWeight;
    lf.lfCharSet = nonClient.lfMenuFont.lfCharSet;
    if (m_clearTypeText && tkp::GetOsVersionInfo().IsWinXPOrLater())
        lf.lfQuality = kClearTypeQuality;
    const BOOL segoe = FontExists(kSegoeFace);
    lstrcpynW(lf.lfFaceName, segoe ? kSegoeFace : nonClient.lfMenuFont.lfFaceName, LF_FACESIZE);
    if (m_useSystemFont)
        SetFontIndirect(&lf, TRUE);
    m_fontGroupCaption.RefreshStandardFont(lf);
    RefreshControlFonts(lf, nonClient.lfMenuFont.lfFaceName);
    if (m_pTabPaintManager != nullptr) {
        m_pTabPaintManager->RefreshMetrics();
        m_pTabPaintManager->SetFontIndirect(&lf);
    }
    RefreshCaptionAndStatusFonts(lf, nonClient, segoe);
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
                                                   BOOL segoe)
{
    const BOOL clearType = m_clearTypeText && tkp::GetOsVersionInfo().IsWinXPOrLater();
    LOGFONTW smallCaption = nonClient.lfSmCaptionFont;
    if (clearType)
        smallCaption.lfQuality = kClearTypeQuality;
    m_fontSmallCaption.RefreshStandardFont(smallCaption);
    LOGFONTW status = ribbonFont;
    lstrcpynW(status.lfFaceName, segoe ? kSegoeFace : nonClient.lfStatusFont.lfFaceName, LF_FACESIZE);
    status.lfQuality = clearType ? kNaturalClearTypeQuality : nonClient.lfStatusFont.lfQuality;
    m_fontStatus.RefreshStandardFont(status);
}

void CTKPRibbonTheme::RefreshMetrics()
{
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
    SetColors(4, indices, colours);
    m_grcShadedGlyph.SetBaseColors(kIconColumnColour, kIconColumnColour, kIconColumnFactor);
    // The shaded-glyph image is derived from that gradient.
    RebuildGlyphImage();
}

// The store's "Ribbon" colours; each keeps its value when the store has none.
void CTKPRibbonTheme::ReadRibbonColors()
{
    static const wchar_t kSection[] = L"Ribbon";
    m_clrRibbonFace = Read(kSection, L"RibbonFace", m_clrRibbonFace);
    m_clrGroupCaptionText = Read(kSection, L"GroupCaptionText", m_clrGroupCaptionText);
    m_clrRibbonText = Read(kSection, L"RibbonText", m_clrRibbonText);
    m_clrEditBackground = Read(kSection, L"ControlEditNormal", m_clrEditBackground);
    m_clrMinimizedFrameEdgeHighLight = Read(kSection, L"MinimizedFrameEdgeHighLight", m_clrMinimizedFrameEdgeHighLight);
    m_clrMinimizedFrameEdgeShadow = Read(kSection, L"MinimizedFrameEdgeShadow", m_clrMinimizedFrameEdgeShadow);
}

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
    if (control->GetType() == tkpControlSplitButtonPopup && control->GetParent() != nullptr &&
        control->GetParent()->GetType() != barTypePopup)
        return GetSplitButtonTextColor(control);
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(control->GetParent());
    if (ribbon != nullptr && ribbon->FindControlGroup(control) == nullptr && control->GetSelected() == 0 &&
        control->GetEnabled() && control->GetChecked() == 0 && control->GetPressed() == 0 &&
        !IsControlPopuped(control))
        return m_clrRibbonText;
    return CTKPOffice2007Theme::GetControlTextColor(control);
}

COLORREF CTKPRibbonTheme::GetControlEditBackColor(CTKPControl* control)
{
    CTKPCommandBar* bar = control->GetParent();
    if (!control->GetEnabled())
        return GetColor(COLOR_BTNFACE);
    if (control->GetSelected() != 0)
        return GetColor(COLOR_WINDOW);
    if (bar != nullptr && bar->GetType() == barTypePopup)
        return GetColor(kPopupEditBackIndex);
    return m_clrEditBackground;
}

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

LPCWSTR CTKPRibbonTheme::ButtonPictureName(int height)
{
    return height < kLargeButtonHeight ? L"TOOLBARBUTTONS22" : L"TOOLBARBUTTONS50";
}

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
    if (barType == barTypePopup && DrawPopupRectangle(dc, rect, selected, enabled, checked))
        return;
    const int kStates = 4;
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
    CTKPOffice2007Image* image = draw ? LoadImage(L"TOOLBARBUTTONCHECKBOX") : nullptr;
    if (image == nullptr)
        return CTKPOffice2007Theme::DrawCheckMark(dc, rect, draw, selected, pressed, checkState, enabled);
    const CRect mark(rect.CenterPoint() - CSize(kCheckMarkSize / 2, kCheckMarkSize / 2), CSize(kCheckMarkSize, kCheckMarkSize));
    image->DrawImage(dc, mark, image->GetSource(MarkState(selected, pressed, enabled, checkState, TRUE), kStates),
                     CRect(0, 0, 0, 0));
    return CSize(kCheckMarkSize, kCheckMarkSize);
}

CSize CTKPRibbonTheme::DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                     BOOL enabled)
{
    const int kStates = 8;
    CTKPOffice2007Image* image = draw ? LoadImage(L"TOOLBARBUTTONRADIOBUTTON") : nullptr;
    if (image == nullptr)
        return CTKPOffice2007Theme::DrawRadioMark(dc, rect, draw, selected, pressed, checkState, enabled);
    const CRect mark(rect.CenterPoint() - CSize(kCheckMarkSize / 2, kCheckMarkSize / 2), CSize(kCheckMarkSize, kCheckMarkSize));
    image->DrawImage(dc, mark, image->GetSource(MarkState(selected, pressed, enabled, checkState, FALSE), kStates),
                     CRect(0, 0, 0, 0));
    return CSize(kCheckMarkSize, kCheckMarkSize);
}

void CTKPRibbonTheme::SetCommandBarRegion(CTKPCommandBar* bar)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || bar->GetPosition() != barPopup)
        return;
    CRect window;
    bar->GetWindowRect(&window);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const CRect& rect : PopupRegionRects(window.Width(), window.Height())) {
        HRGN part = ::CreateRectRgnIndirect(&rect);
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    // The window owns the region from here.
    ::SetWindowRgn(bar->GetSafeHwnd(), region, TRUE);
}

void CTKPRibbonTheme::FillCommandBar(CDC* dc, CTKPCommandBar* bar)
{
    if (auto* ribbon = dynamic_cast<CTKPRibbonBar*>(bar)) {
        FillRibbonBar(dc, ribbon);
        return;
    }
    if (!FillPopupBarFrame(dc, bar))
        CTKPOffice2007Theme::FillCommandBar(dc, bar);
}

void CTKPRibbonTheme::DrawFlatFrame(CDC* dc, CRect rect, COLORREF fill, COLORREF border)
{
    dc->FillSolidRect(rect, fill);
    dc->Draw3dRect(rect, border, border);
}

void CTKPRibbonTheme::FillRibbonBar(CDC* dc, CTKPRibbonBar* ribbon)
{
    CRect client;
    ribbon->GetClientRect(&client);
    if (ribbon->IsFrameThemed())
        client.top = ribbon->GetCaptionHeight();
    dc->FillSolidRect(client, m_clrRibbonFace);
    if (ribbon->IsQuickAccessBelowRibbon() && ribbon->IsQuickAccessVisible())
        DrawFlatFrame(dc, ribbon->GetQuickAccessRect(), m_clrGroupsArea, m_clrGroupBorder);
    if (!ribbon->IsGroupsAreaVisible() && !ribbon->IsQuickAccessBelowRibbon()) {
        dc->FillSolidRect(client.left, client.bottom - 2, client.Width(), 1, m_clrMinimizedFrameEdgeShadow);
        dc->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, m_clrMinimizedFrameEdgeHighLight);
    }
}

void CTKPRibbonTheme::FillGroupsArea(CDC* dc, CRect rect, CTKPRibbonTab* tab)
{
    const CString colour = tab != nullptr ? CTKPRibbonTab::GetContextColorName(tab->GetContextColor()) : CString();
    const CString name = colour.IsEmpty() ? CString(L"RIBBONGROUPS") : L"CONTEXTTAB" + colour + L"CLIENT";
    if (DrawPicture(dc, name, rect, 0, 1, CRect(8, 8, 8, 8)))
        return;
    COLORREF fill = m_clrGroupsArea;
    if (tab != nullptr && tab->GetContextColor() != CTKPRibbonTab::kContextNone)
        fill = CTKPColorManager::BlendColors(ContextColor(tab->GetContextColor()), m_clrGroupsArea, 30);
    DrawFlatFrame(dc, rect, fill, m_clrGroupBorder);
}

void CTKPRibbonTheme::DrawGroup(CDC* dc, CTKPRibbonGroup* group)
{
    if (group->IsReduced())
        return;
    const CRect rect = group->GetRect();
    const int captionHeight = m_metrics.groupCaptionHeight;
    CRect clientRect(rect.left, rect.top, rect.right, rect.bottom - captionHeight);
    CRect captionRect(rect.left, rect.bottom - captionHeight, rect.right, rect.bottom);
    const int state = group->IsHighlighted() ? 1 : 0;
    if (!DrawPicture(dc, L"RIBBONGROUPCLIENT", clientRect, state, 2, CRect(5, 5, 5, 5)))
        DrawFlatFrame(dc, clientRect, state != 0 ? m_clrGroupHighlight : m_clrGroupClient, m_clrGroupBorder);
    if (!DrawPicture(dc, L"RIBBONGROUPCAPTION", captionRect, state, 2, CRect(5, 5, 5, 5)))
        DrawFlatFrame(dc, captionRect, m_clrGroupCaption, m_clrGroupBorder);
    CRect textRect = captionRect;
    textRect.OffsetRect(0, -1);
    if (group->IsOptionButtonVisible())
        textRect.right -= captionHeight + 1;
    CFont* old = dc->SelectObject(&m_fontGroupCaption.Font());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_clrGroupCaptionText);
    dc->DrawText(group->GetCaption(), textRect, kGroupCaptionFormat);
    dc->SelectObject(old);
}

CSize CTKPRibbonTheme::DrawReducedGroupButton(CDC* dc, CTKPControl* control, CTKPRibbonGroup* group, BOOL draw)
{
    const CString caption = group != nullptr ? group->GetCaption() : control->GetCaption();
    CFont* old = dc->SelectObject(&GetRegularFont());
    const int captionWidth = dc->GetTextExtent(caption).cx;
    const CSize size(std::max({2 * m_metrics.controlHeight - 3, kReducedGroupMinWidth, captionWidth + 6}),
                     3 * m_metrics.buttonHeight);
    if (draw) {
        CRect rect = control->GetRect();
        const BOOL popped = IsControlPopuped(control);
        const COLORREF fill = popped ? m_clrGroupCaption : control->GetSelected() ? m_clrGroupHighlight : m_clrGroupClient;
        DrawFlatFrame(dc, rect, fill, m_clrGroupBorder);
        CRect icon(rect.CenterPoint().x - 16, rect.top + 4, rect.CenterPoint().x + 16, rect.top + 36);
        DrawFlatFrame(dc, icon, m_clrGroupsArea, m_clrGroupBorder);
        CRect text(rect.left, icon.bottom + 2, rect.right, rect.bottom);
        MeasureSplitCaption(dc, caption, text, TRUE, TRUE, m_clrRibbonText);
    }
    dc->SelectObject(old);
    return size;
}

void CTKPRibbonTheme::DrawRibbonTab(CDC* dc, CTKPRibbonTab* tab, BOOL selected, BOOL hot, BOOL focused)
{
    CRect rect = tab->GetRect();
    const BOOL contextual = tab->GetContextColor() != CTKPRibbonTab::kContextNone;
    const int state = selected && focused ? 5 : selected ? (hot ? 4 : 3) : hot ? 1 : -1;
    if (state >= 0 && !contextual && DrawPicture(dc, L"RIBBONTAB", rect, state, 6, CRect(5, 5, 5, 5)))
        return;
    if (selected) {
        rect.bottom += 1;
        const COLORREF fill = contextual ? CTKPColorManager::BlendColors(ContextColor(tab->GetContextColor()),
                                                                          m_clrTabSelected, 30)
                                         : m_clrTabSelected;
        dc->FillSolidRect(rect, fill);
        dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), m_clrGroupBorder);
        dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), m_clrGroupBorder);
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, m_clrGroupBorder);
        if (focused)
            dc->DrawFocusRect(CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2));
    } else if (hot) {
        DrawFlatFrame(dc, rect, m_clrTabHot, m_clrGroupBorder);
    } else if (contextual) {
        dc->FillSolidRect(rect, CTKPColorManager::BlendColors(ContextColor(tab->GetContextColor()), m_clrRibbonFace, 40));
    }
}

void CTKPRibbonTheme::DrawRibbonCaption(CDC* dc, CTKPRibbonBar* ribbon, BOOL active)
{
    const CRect caption = ribbon->GetCaptionRect();
    GradientFill(dc, caption, active ? RGB(227, 235, 246) : RGB(235, 238, 242),
                 active ? RGB(194, 216, 242) : RGB(215, 222, 232), FALSE);
    dc->FillSolidRect(caption.left, caption.bottom - 1, caption.Width(), 1, m_clrGroupBorder);
    if (ribbon->IsQuickAccessVisible() && !ribbon->IsQuickAccessBelowRibbon()) {
        CRect area = ribbon->GetQuickAccessRect();
        area.left -= kQuickAccessAreaLead;
        if (CTKPControl* customize = ribbon->GetQuickAccessCustomizeButton())
            area.right = customize->IsVisible() ? customize->GetRect().right + 2 : area.right;
        area.top = std::max(area.top, caption.top + 1);
        area.bottom = std::min(area.bottom + 2, caption.bottom - 1);
        DrawFlatFrame(dc, area, m_clrGroupsArea, m_clrGroupBorder);
    }
    DrawContextHeaders(dc, ribbon);
    const CRect title = ribbon->GetCaptionTextRect();
    if (!title.IsRectEmpty() && ribbon->GetFrameHook() != nullptr) {
        CString text;
        if (CWnd* frame = ribbon->GetParentFrame())
            frame->GetWindowText(text);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(active ? RGB(62, 106, 170) : RGB(106, 106, 106));
        CFont* old = dc->SelectObject(&GetRegularFont());
        dc->DrawText(text, CRect(title), DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        dc->SelectObject(old);
    }
}

void CTKPRibbonTheme::DrawContextHeaders(CDC* dc, CTKPRibbonBar* ribbon)
{
    CFont* old = dc->SelectObject(&GetRegularFont());
    dc->SetBkMode(TRANSPARENT);
    for (CTKPRibbonTabContextHeader* header : ribbon->GetContextHeaders()) {
        const COLORREF colour = ContextColor(header->m_nColor);
        DrawFlatFrame(dc, header->m_rcRect, CTKPColorManager::BlendColors(colour, RGB(255, 255, 255), 60), colour);
        CRect text = header->m_rcRect;
        text.left += kHeaderTextInset;
        dc->SetTextColor(m_clrRibbonText);
        dc->DrawText(header->m_strCaption, text, kHeaderFormat);
    }
    dc->SelectObject(old);
}

void CTKPRibbonTheme::DrawFrameSystemButton(CDC* dc, CTKPControl* button, CRect rect)
{
    const BOOL popped = IsControlPopuped(button);
    const COLORREF fill = popped ? RGB(255, 171, 63) : button->GetSelected() ? RGB(255, 214, 121) : RGB(120, 160, 220);
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, RGB(62, 106, 170));
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    const int size = std::min(rect.Width(), rect.Height()) - 4;
    const CPoint centre = rect.CenterPoint();
    dc->Ellipse(centre.x - size / 2, centre.y - size / 2, centre.x + size / 2, centre.y + size / 2);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    // A small four-pane mark stands for the application's icon.
    const int mark = size / 5;
    dc->FillSolidRect(centre.x - mark, centre.y - mark, mark - 1, mark - 1, RGB(235, 90, 50));
    dc->FillSolidRect(centre.x + 1, centre.y - mark, mark - 1, mark - 1, RGB(120, 190, 60));
    dc->FillSolidRect(centre.x - mark, centre.y + 1, mark - 1, mark - 1, RGB(40, 130, 220));
    dc->FillSolidRect(centre.x + 1, centre.y + 1, mark - 1, mark - 1, RGB(250, 200, 40));
}

void CTKPRibbonTheme::DrawQuickAccessButton(CDC* dc, CTKPControl* button, BOOL more)
{
    const CRect rect = button->GetRect();
    const int state = IsControlPopuped(button) ? 2 : button->GetSelected() ? 1 : 0;
    if (DrawPicture(dc, more ? L"RIBBONQUICKACCESSMORE" : L"RIBBONQUICKACCESSBUTTON", rect, state, 4, CRect(2, 2, 2, 2)))
        return;
    if (IsControlPopuped(button) || button->GetSelected())
        DrawFlatFrame(dc, rect, IsControlPopuped(button) ? RGB(255, 171, 63) : RGB(255, 231, 162), RGB(194, 169, 120));
    const CPoint centre = rect.CenterPoint();
    if (more) {
        for (int i = 0; i < 2; ++i) {
            const int x = centre.x - 3 + i * 4;
            for (int d = 0; d < 3; ++d) {
                dc->SetPixel(x + d, centre.y - 2 + d, m_clrRibbonText);
                dc->SetPixel(x + d, centre.y + 2 - d, m_clrRibbonText);
            }
        }
        return;
    }
    dc->FillSolidRect(centre.x - 3, centre.y - 3, 7, 1, m_clrRibbonText);
    for (int row = 0; row < 4; ++row)
        dc->FillSolidRect(centre.x - 3 + row, centre.y + row, 7 - 2 * row, 1, m_clrRibbonText);
}

void CTKPRibbonTheme::DrawRibbonScrollButton(CDC* dc, CTKPControl* button, BOOL scrollLeft)
{
    const CRect rect = button->GetRect();
    const int state = button->GetPressed() ? 2 : button->GetSelected() ? 1 : 0;
    if (DrawPicture(dc, scrollLeft ? L"RIBBONGROUPSSCROLLLEFT" : L"RIBBONGROUPSSCROLLRIGHT", rect, state, 3,
                    CRect(4, 6, 3, 6)))
        return;
    const COLORREF fill = button->GetPressed() ? RGB(255, 171, 63) : button->GetSelected() ? RGB(255, 231, 162)
                                                                                            : m_clrGroupClient;
    DrawFlatFrame(dc, rect, fill, m_clrGroupBorder);
    const CPoint centre = rect.CenterPoint();
    for (int i = 0; i < 4; ++i) {
        const int x = scrollLeft ? centre.x - 2 + i : centre.x + 1 - i;
        dc->FillSolidRect(x, centre.y - i, 1, 2 * i + 1, m_clrRibbonText);
    }
}

void CTKPRibbonTheme::DrawFrameCaptionButton(CDC* dc, CRect rect, UINT command, BOOL hot, BOOL pressed, BOOL enabled)
{
    if (LoadImage(CaptionGlyphName(command, rect.Height())) != nullptr) {
        CTKPOffice2007Theme::DrawFrameCaptionButton(dc, rect, command, hot, pressed, enabled);
        return;
    }
    if (hot || pressed)
        DrawFlatFrame(dc, rect, pressed ? RGB(255, 171, 63) : RGB(255, 231, 162), RGB(194, 169, 120));
    const COLORREF glyph = enabled ? RGB(62, 86, 120) : RGB(160, 160, 160);
    const CPoint c = rect.CenterPoint();
    const int s = std::max(3, rect.Height() / 4);
    switch (command) {
    case SC_MINIMIZE:
        dc->FillSolidRect(c.x - s, c.y + s - 2, 2 * s, 2, glyph);
        break;
    case SC_MAXIMIZE:
        dc->Draw3dRect(c.x - s, c.y - s, 2 * s, 2 * s, glyph, glyph);
        dc->FillSolidRect(c.x - s, c.y - s, 2 * s, 2, glyph);
        break;
    case SC_RESTORE:
        dc->Draw3dRect(c.x - s + 2, c.y - s, 2 * s - 2, 2 * s - 2, glyph, glyph);
        dc->Draw3dRect(c.x - s, c.y - s + 3, 2 * s - 2, 2 * s - 3, glyph, glyph);
        break;
    default:
        for (int i = -s; i <= s; ++i) {
            dc->FillSolidRect(c.x + i, c.y + i, 2, 1, glyph);
            dc->FillSolidRect(c.x + i, c.y - i, 2, 1, glyph);
        }
        break;
    }
}

void CTKPRibbonTheme::FillGroupPopupBackground(CDC* dc, CRect client, CTKPRibbonGroup* group)
{
    dc->FillSolidRect(client, kGroupPopupFill);
    CRect image = client;
    image.InflateRect(kGroupPopupInflate, kGroupPopupInflate);
    FillGroupsArea(dc, image, group != nullptr ? group->GetParentTab() : nullptr);
}

void CTKPRibbonTheme::FillTabPopupBackground(CDC* dc, CRect client)
{
    dc->FillSolidRect(client, m_clrRibbonFace);
}

void CTKPRibbonTheme::DrawPopupFrame(CDC* dc, CRect client)
{
    // Drawn over the popup's controls: only the frame's edge, never the picture's middle.
    const int kEdge = 2;
    CRect inside = client;
    inside.DeflateRect(kEdge, kEdge);
    const int saved = dc->SaveDC();
    dc->ExcludeClipRect(inside);
    const BOOL drawn = DrawPopupFramePicture(dc, client);
    dc->RestoreDC(saved);
    if (!drawn)
        dc->Draw3dRect(client, m_clrGroupBorder, m_clrGroupBorder);
}

std::vector<CRect> CTKPRibbonTheme::PopupRegionRects(int width, int height)
{
    return {CRect(1, 0, width - 1, 1), CRect(0, 1, width, height - 1), CRect(1, height - 1, width - 1, height)};
}

void RegisterRibbonTheme()
{
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeRibbon, &CreateRibbonTheme);
}

}  // namespace TKPPaintThemes
