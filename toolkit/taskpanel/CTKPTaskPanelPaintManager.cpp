/*
 * Base painter of the task panel. It holds the fonts, margins and colour records that themes
 * override, and draws the panel background, group clients, captions and caption buttons.
 * RefreshMetrics rebuilds toolkit colours, fonts and colour records in turn; theme subclasses call
 * it first and overwrite what it set. Group clients are composed in an off-screen bitmap and
 * copied or alpha-blended back, using AlphaBlend from msimg32.dll when it resolves. Caption
 * drawing fills the gradient, trims corners, draws focus, button, icon and text in that order, and
 * the button step returns the text rectangle that is left.
 */
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelThemeBitmaps.h"
#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPPenDC.h"
#include <algorithm>
#include <cmath>

namespace {

// Floor for the caption height when the caption font is measured.
const int kMinCaptionHeight = 25;
const int kCaptionButtonMinCaption = 26; // captions narrower than this get no button
const int kBoxButtonWidth = 23;          // styles 1 and 2
const int kArrowButtonWidth = 19;        // style 3
const int kCaptionTextIndent = 13;
const int kGroupIconTextOverlap = 12;
const int kFocusInset = 2;
const int kChevronWidth = 7;
const int kChevronGap = 3;
const int kBitmapIconSize = 19;
const int kBitmapAboveMiddle = 10;
const int kBoxWidth = 17, kBoxHeight = 16;
const int kArrowHalfWidth = 4, kArrowRise = 2; // the style-3 triangle
// The two ends of the highlight border in system colour mode.
const COLORREF kHighlightGreyStart = RGB(128, 128, 128);
const COLORREF kHighlightGreyEnd = RGB(198, 198, 198);

// Colour manager indices used by the base refresh.
enum {
    idxActiveCaption = 2,
    idxWindow = 5,
    idxCaptionText = 9,
    idxHighlight = 13,
    idxButtonFace = 15,
    idxButtonShadow = 16,
    idxGrayText = 17,
    idxButtonText = 18,
    idxButtonHighlight = 20,
    idxHotBackground = 31,
    idxHighlightBorder = 32,
    idxPressedBackground = 33,
    idxSelectedBackground = 36
};

// Reads one colour by index from the shared colour manager.
COLORREF Color(int index)
{
    return ColorManagerInstance().ColorByIndex(static_cast<DWORD>(index));
}

} // namespace

CTKPTaskPanelPaintManager::CTKPTaskPanelPaintManager()
{
    // AlphaBlend is resolved at run time; whenever AlphaBlendBitmap reports FALSE, callers fall
    // back to BitBlt or skip the blend.
    if (m_msImg32.AttachOrLoad(L"msimg32.dll"))
        m_msImg32.GetProcAddress(&m_pfnAlphaBlend, "AlphaBlend");
}

CTKPTaskPanelPaintManager::~CTKPTaskPanelPaintManager()
{
    // Releases the GDI bitmaps held for caption buttons.
    FreeCaptionBitmaps();
}

// Deletes each held bitmap and nulls its slot, so later calls (reload, then destructor) never
// delete a handle twice; bitmap grippers are turned off until a successful load.
void CTKPTaskPanelPaintManager::FreeCaptionBitmaps()
{
    for (HBITMAP* bitmap : {&m_hGripperNormal, &m_hGripperSpecial}) {
        if (*bitmap != nullptr)
            ::DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    for (HBITMAP& bitmap : m_hCaptionBitmaps) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    m_bUseBitmapGrippers = FALSE;
}

// With a scheme in the kLunaBlue to kLunaSilver range whose style bitmaps load, bitmap grippers
// are used. Otherwise two recoloured gripper pictures are built at the caption height. Old bitmaps
// are freed first, so a repeated load does not leak.
void CTKPTaskPanelPaintManager::LoadCaptionBitmaps()
{
    FreeCaptionBitmaps();
    const int scheme = ColorManagerInstance().GetCurrentLunaScheme();
    if (scheme >= CTKPColorManager::kLunaBlue && scheme <= CTKPColorManager::kLunaSilver &&
        CTKPTaskPanelThemeBitmaps::LoadStyleBitmaps(scheme, m_hCaptionBitmaps)) {
        m_bUseBitmapGrippers = TRUE;
        return;
    }
    // The pictures are tinted with the caption text colours current at this call, so they reflect
    // the last colour refresh.
    m_hGripperNormal = CTKPTaskPanelThemeBitmaps::LoadRecolouredPicture(
        CTKPTaskPanelThemeBitmaps::kNormalPicture, m_groupNormal.clrHeadText.Effective(), m_nCaptionHeight);
    m_hGripperSpecial = CTKPTaskPanelThemeBitmaps::LoadRecolouredPicture(
        CTKPTaskPanelThemeBitmaps::kSpecialPicture, m_groupSpecial.clrHeadText.Effective(), m_nCaptionHeight);
}

// ---- colour helpers ----

COLORREF CTKPTaskPanelPaintManager::BlendColor(COLORREF a, COLORREF b, int alpha)
{
    // Weighted mix per channel: alpha 255 gives a, alpha 0 gives b; a=200, b=100, alpha=128 gives
    // (25600+12700)/255 = 150.
    auto channel = [alpha](int x, int y) {
        const int value = (x * alpha + y * (255 - alpha)) / 255;
        return std::max(0, std::min(255, value));
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Outputs hue, saturation and lightness each in 0..1; pure red 255,0,0 gives h 0, s 1, l 0.5.
void CTKPTaskPanelPaintManager::RGBtoHSL(COLORREF colour, double& h, double& s, double& l)
{
    // The channel that is largest is found on the bytes: comparing doubles for equality is not
    // reliable with the x87 unit's extended precision.
    const int R = GetRValue(colour), G = GetGValue(colour), B = GetBValue(colour);
    const int maxByte = std::max({R, G, B}), minByte = std::min({R, G, B});
    const double r = R / 255.0, g = G / 255.0, b = B / 255.0;
    const double maxC = maxByte / 255.0, minC = minByte / 255.0;
    l = (maxC + minC) / 2.0;
    // Grey has no hue or saturation, which also avoids dividing by d = 0 below.
    if (maxByte == minByte) {
        h = s = 0.0;
        return;
    }
    const double d = maxC - minC;
    // The saturation formula switches at half lightness, so that s stays in 0..1 on both sides.
    s = l > 0.5 ? d / (2.0 - maxC - minC) : d / (maxC + minC);
    // Picks the hue sextant from the largest channel; adding 6 when G < B keeps red-sextant hues
    // positive, e.g. 255,0,128 gives -0.502 + 6 = 5.498, then 0.916 after dividing by 6.
    if (maxByte == R)
        h = (g - b) / d + (G < B ? 6.0 : 0.0);
    else if (maxByte == G)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    h /= 6.0;
}

namespace {

// Wraps t into 0..1 and reads one channel off the piecewise hue ramp between p and q.
double HueToChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

// Scales 0..1 to a rounded, clamped byte: 0.5 gives floor(127.5 + 0.5) = 128.
BYTE ToByte(double value)
{
    return static_cast<BYTE>(std::max(0.0, std::min(255.0, std::floor(value * 255.0 + 0.5))));
}

} // namespace

COLORREF CTKPTaskPanelPaintManager::HSLtoRGB(double h, double s, double l)
{
    // Zero saturation yields a grey of lightness l.
    if (s == 0.0)
        return RGB(ToByte(l), ToByte(l), ToByte(l));
    // q and p are the top and bottom of the channel range; red, green and blue sample the hue ramp
    // a third of a turn apart.
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return RGB(ToByte(HueToChannel(p, q, h + 1.0 / 3.0)), ToByte(HueToChannel(p, q, h)),
               ToByte(HueToChannel(p, q, h - 1.0 / 3.0)));
}

// Multiplies each colour byte of a 32-bit DIB section by alpha/255, the premultiplied form that
// AlphaBlend with AC_SRC_ALPHA expects: 200 with alpha 128 becomes 100. Any other bitmap returns
// FALSE untouched.
BOOL CTKPTaskPanelPaintManager::PremultiplyAlpha(HBITMAP bitmap)
{
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION only for DIB sections, so a device-dependent bitmap
    // returns a smaller size and is refused.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib))
        return FALSE;
    if (dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmBits == nullptr)
        return FALSE;
    // Walk the real stride and height of the section.
    const int rows = std::abs(dib.dsBm.bmHeight);
    for (int y = 0; y < rows; ++y) {
        BYTE* row = static_cast<BYTE*>(dib.dsBm.bmBits) + static_cast<size_t>(y) * dib.dsBm.bmWidthBytes;
        for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
            BYTE* pixel = row + x * 4;
            const int alpha = pixel[3];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<BYTE>(pixel[c] * alpha / 255);
        }
    }
    return TRUE;
}

BOOL CTKPTaskPanelPaintManager::AlphaBlendBitmap(CDC* dc, const CRect& target, CDC* source, const CRect& sourceRect,
                                                 BYTE constantAlpha, BOOL perPixelAlpha) const
{
    if (m_pfnAlphaBlend == nullptr)
        return FALSE;
    // AC_SRC_ALPHA requires premultiplied source pixels; constantAlpha additionally scales the
    // whole blend.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, constantAlpha, static_cast<BYTE>(perPixelAlpha ? AC_SRC_ALPHA : 0)};
    return m_pfnAlphaBlend(dc->GetSafeHdc(), target.left, target.top, target.Width(), target.Height(),
                           source->GetSafeHdc(), sourceRect.left, sourceRect.top, sourceRect.Width(),
                           sourceRect.Height(), blend);
}

// Alpha grows with the revealed height: 30 of 120 pixels gives 30*255/120 = 63, and a non-positive
// full height means fully opaque.
int CTKPTaskPanelPaintManager::GetFadeAlpha(int currentHeight, int fullHeight)
{
    if (fullHeight <= 0)
        return 255;
    return std::max(0, std::min(255, currentHeight * 255 / fullHeight));
}

// Each side equal to TKP_THEME_DEFAULT takes the matching side of def; every other side keeps its
// own value.
CRect CTKPTaskPanelPaintManager::ResolveDefault(const CRect& value, const CRect& def)
{
    return CRect(value.left == TKP_THEME_DEFAULT ? def.left : value.left,
                 value.top == TKP_THEME_DEFAULT ? def.top : value.top,
                 value.right == TKP_THEME_DEFAULT ? def.right : value.right,
                 value.bottom == TKP_THEME_DEFAULT ? def.bottom : value.bottom);
}

// ---- metrics ----

void CTKPTaskPanelPaintManager::RefreshMetrics()
{
    RefreshToolkitColors();
    RefreshFonts();
    RefreshColors();
}

int CTKPTaskPanelPaintManager::GetFontHeight(CFont* font)
{
    // Measures on the screen DC and restores the previous selection before releasing it.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font->GetSafeHandle());
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // tmHeight includes internal leading.
    return metrics.tmHeight;
}

void CTKPTaskPanelPaintManager::RefreshFonts()
{
    // Item and caption fonts both start from the system icon-title font; when a flag is off, the
    // fonts set by the caller are left alone.
    LOGFONTW font = {};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    if (m_bUseStandardItemsFont) {
        // Emptied first so each CFont can be created again.
        for (CFont* f : {&m_fntItem, &m_fntItemBold, &m_fntItemUnderline, &m_fntItemBoldUnderline})
            f->DeleteObject();
        // One LOGFONT is reused, switching weight and underline to make the four combinations that
        // GetItemFont chooses from.
        font.lfWeight = FW_NORMAL;
        font.lfUnderline = FALSE;
        m_fntItem.CreateFontIndirect(&font);
        font.lfUnderline = TRUE;
        m_fntItemUnderline.CreateFontIndirect(&font);
        font.lfWeight = FW_BOLD;
        font.lfUnderline = FALSE;
        m_fntItemBold.CreateFontIndirect(&font);
        font.lfUnderline = TRUE;
        m_fntItemBoldUnderline.CreateFontIndirect(&font);
    }
    if (m_bUseStandardCaptionFont) {
        m_fntCaption.DeleteObject();
        font.lfWeight = m_bBoldCaption ? FW_BOLD : FW_NORMAL;
        font.lfUnderline = FALSE;
        m_fntCaption.CreateFontIndirect(&font);
        // Caption height is the font height, but at least 25 pixels.
        m_nCaptionHeight = std::max(kMinCaptionHeight, GetFontHeight(&m_fntCaption));
    }
}

void CTKPTaskPanelPaintManager::RefreshColors()
{
    // Special groups get active-caption colours and normal groups button-face colours; both
    // clients use the window colour.
    m_clrBackground.SetBaseColor(Color(idxWindow));
    m_groupSpecial.clrHead.SetBaseColor(Color(idxActiveCaption));
    m_groupSpecial.clrClient.SetBaseColor(Color(idxWindow));
    m_groupSpecial.clrClientBorder.SetBase(Color(idxActiveCaption));
    m_groupSpecial.clrHeadText.SetBase(Color(idxCaptionText));
    m_groupSpecial.clrHeadTextHot.SetBase(Color(idxCaptionText));
    m_groupNormal.clrHead.SetBaseColor(Color(idxButtonFace));
    m_groupNormal.clrClient.SetBaseColor(Color(idxWindow));
    m_groupNormal.clrClientBorder.SetBase(Color(idxButtonFace));
    m_groupNormal.clrHeadText.SetBase(Color(idxButtonText));
    m_groupNormal.clrHeadTextHot.SetBase(Color(idxButtonText));
    for (CTKPTaskPanelGroupColors* record : {&m_groupNormal, &m_groupSpecial}) {
        record->clrItemText.SetBase(Color(idxButtonText));
        record->clrLinkText.SetBase(Color(idxButtonText));
        record->clrLinkTextHot.SetBase(Color(idxHighlight));
        record->clrLinkTextHighlight.SetBase(Color(idxButtonText));
        // A zero factor starts the caption gradient at the left edge in FillCaptionBackground.
        record->dHeadGradientFactor = 0.0f;
    }
    // System mode sets only the hot and border highlights; the selected and pressed highlights
    // keep their earlier values.
    if (m_eColorMode == colorSystem) {
        m_clrHighlightHot.SetBase(Color(idxButtonFace));
        m_clrHighlightBorder.SetBaseColors(kHighlightGreyStart, kHighlightGreyEnd);
        return;
    }
    m_clrHighlightHot.SetBase(Color(idxHotBackground));
    m_clrHighlightSelected.SetBase(Color(idxSelectedBackground));
    m_clrHighlightPressed.SetBase(Color(idxPressedBackground));
    m_clrHighlightBorder.SetBaseColor(Color(idxHighlightBorder));
    const int scheme = ColorManagerInstance().GetCurrentLunaScheme();
    // Scheme highlights apply only in visual-style mode with a scheme from kLunaBlue to
    // kLunaSilver; kLunaHighlight is then indexed by scheme - 1.
    if (m_eColorMode != colorVisualStyle || scheme < CTKPColorManager::kLunaBlue ||
        scheme > CTKPColorManager::kLunaSilver)
        return;
    static const COLORREF kLunaHighlight[] = {RGB(0, 0, 128), RGB(63, 93, 56), RGB(75, 75, 111)};
    m_clrHighlightHot.SetBase(RGB(255, 238, 194));
    m_clrHighlightPressed.SetBase(RGB(254, 128, 62));
    m_clrHighlightSelected.SetBase(RGB(255, 192, 111));
    m_clrHighlightBorder.SetBaseColor(kLunaHighlight[scheme - 1]);
}

CFont* CTKPTaskPanelPaintManager::GetItemFont(BOOL bold, BOOL underline)
{
    if (bold)
        return underline ? &m_fntItemBoldUnderline : &m_fntItemBold;
    return underline ? &m_fntItemUnderline : &m_fntItem;
}

CTKPTaskPanelGroupColors* CTKPTaskPanelPaintManager::GetGroupColors(CTKPTaskPanelGroup* group)
{
    // A null group is treated as a normal group.
    return group != nullptr && group->IsSpecialGroup() ? &m_groupSpecial : &m_groupNormal;
}

CRect CTKPTaskPanelPaintManager::GetItemOuterMargins(const CTKPTaskPanelGroupItem* item) const
{
    // Per-item margins override the theme's item margins one side at a time.
    return ResolveDefault(item->GetMargins(), m_rcItemOuterMargins);
}

CRect CTKPTaskPanelPaintManager::GetItemInnerPadding(const CTKPTaskPanelGroupItem*) const
{
    return m_rcItemInnerMargins;
}

CRect CTKPTaskPanelPaintManager::GetGroupOuterMargins(const CTKPTaskPanelGroup* group) const
{
    return ResolveDefault(group->GetOuterMargins(), m_rcGroupOuterMargins);
}

CRect CTKPTaskPanelPaintManager::GetItemIconPadding(const CTKPTaskPanelItem* item) const
{
    // Groups and items have separate default icon padding.
    return ResolveDefault(item->GetIconPadding(), item->IsGroup() ? m_rcGroupIconPadding : m_rcItemIconPadding);
}

CRect CTKPTaskPanelPaintManager::GetGroupClientMargins(const CTKPTaskPanelGroup* group) const
{
    return ResolveDefault(group->GetInnerMargins(), m_rcGroupInnerMargins);
}

CRect CTKPTaskPanelPaintManager::GetPanelMargins(const CTKPTaskPanel* panel) const
{
    return ResolveDefault(panel->GetMargins(), m_rcControlMargins);
}

int CTKPTaskPanelPaintManager::GetGroupSpacing(const CTKPTaskPanel* panel) const
{
    // A panel spacing of TKP_THEME_DEFAULT falls back to the theme's spacing.
    return panel->GetGroupSpacing() == TKP_THEME_DEFAULT ? m_nGroupSpacing : panel->GetGroupSpacing();
}

// ---- panel and group faces ----

void CTKPTaskPanelPaintManager::FillTaskPanel(CDC* dc, CTKPTaskPanel* panel)
{
    CRect rect;
    // The qualified call takes CWnd's client rectangle even if the panel class hides or overrides
    // GetClientRect.
    panel->CWnd::GetClientRect(&rect);
    // Extends the fill down to the content height, so content taller than the window is also
    // covered.
    rect.bottom = std::max(rect.bottom, static_cast<LONG>(panel->GetContentHeight()));
    DrawHelpers().FillGradientSplit(dc, rect, m_clrBackground, FALSE);
}

void CTKPTaskPanelPaintManager::FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    DrawHelpers().FillGradientSplit(dc, rect, GetGroupColors(group)->clrClient, FALSE);
}

void CTKPTaskPanelPaintManager::CopyPanelBackground(CDC* dc, CTKPTaskPanelGroup* group, const CRect&)
{
    // Paints the whole panel background; the rectangle argument is not used.
    FillTaskPanel(dc, group->GetPanel());
}

void CTKPTaskPanelPaintManager::FillGroupClientBackground(CDC*, CDC* face, CTKPTaskPanelGroup* group,
                                                          const CRect& full, const CRect&)
{
    // Transparent client colours show the panel background instead of a group face.
    if (GetGroupColors(group)->IsClientTransparent())
        CopyPanelBackground(face, group, full);
    else
        FillGroupClientFace(face, group, full);
}

void CTKPTaskPanelPaintManager::DrawGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group)
{
    // An empty client, for example that of a collapsed group, draws nothing.
    const CRect current = group->GetClientRect();
    if (current.IsRectEmpty())
        return;
    // The full height is the group's target client height; while it animates, current is shorter
    // than full.
    const int fullHeight = std::max(static_cast<int>(current.Height()), group->GetClientHeight());
    const CRect full(current.left, current.top, current.right, current.top + fullHeight);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, full.Width(), full.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    // Shifting the window origin lets panel coordinates land at the bitmap's top-left corner.
    memory.SetWindowOrg(full.left, full.top);
    FillGroupClientBackground(dc, &memory, group, full, current);
    group->OnDrawImage(&memory, full.TopLeft());
    // Items are drawn only while the group is expanded or expanding.
    if (group->IsExpanded() || group->IsExpanding())
        DrawGroupClientItems(&memory, group, full);
    // While the group expands, the lower part that fits slides in with the client and fades.
    const int sourceTop = full.top + fullHeight - current.Height();
    // The client fades only while expanding and not yet at full height; 40 of 100 pixels gives
    // alpha 102.
    const BOOL fading = group->IsExpanding() && current.Height() < fullHeight;
    // With full height 100 and current 40, sourceTop is full.top + 60, so the bottom 40 rows are
    // shown.
    const CRect sourceRect(full.left, sourceTop, full.right, sourceTop + current.Height());
    // BitBlt is used when not fading, or when AlphaBlend is missing or fails.
    if (!fading || !AlphaBlendBitmap(dc, current, &memory, sourceRect,
                                     static_cast<BYTE>(GetFadeAlpha(current.Height(), fullHeight)), FALSE))
        dc->BitBlt(current.left, current.top, current.Width(), current.Height(), &memory, sourceRect.left,
                   sourceRect.top, SRCCOPY);
    // Deselects the bitmap before the CDC and CBitmap are destroyed.
    memory.SelectObject(oldBitmap);
}

void CTKPTaskPanelPaintManager::DrawClientBorder(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect)
{
    CTKPPenDC pen(dc->GetSafeHdc(), GetGroupColors(group)->clrClientBorder.Effective());
    // With m_bFrameCaption the top edge is closed along rect.top; otherwise the sides start one
    // pixel higher to meet the caption.
    dc->MoveTo(rect.left, m_bFrameCaption ? rect.top : rect.top - 1);
    dc->LineTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.top - 1);
    if (m_bFrameCaption)
        dc->LineTo(rect.left, rect.top);
}

void CTKPTaskPanelPaintManager::DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    DrawClientBorder(dc, group, rect);
    DrawGroupItems(dc, group, rect);
}

void CTKPTaskPanelPaintManager::DrawGroupItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const int scrollY = group->GetItemScrollY();
    CRgn clip;
    // The loop stops at the first visible item whose top is at or below the client bottom, so no
    // item after it is drawn.
    for (int i = group->GetOffsetItem(); i < group->GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = group->GetAt(i);
        if (!item->IsVisible())
            continue;
        CRect itemRect = item->GetItemRect();
        // Item rectangles are relative to the group and shifted up by the scroll offset.
        itemRect.OffsetRect(rect.left, rect.top - scrollY);
        if (itemRect.top >= rect.bottom)
            break;
        item->OnDrawItem(dc, itemRect);
    }
}

// ---- captions ----

void CTKPTaskPanelPaintManager::FillCaptionBackground(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect)
{
    CTKPTaskPanelGroupColors* colours = GetGroupColors(group);
    // The solid fill covers the part left of where the gradient starts.
    dc->FillSolidRect(rect, colours->clrHead.Start().Effective());
    CRect gradient = rect;
    // A factor of 0.25 on a 200-pixel caption starts the gradient 50 pixels in.
    gradient.left += static_cast<int>(rect.Width() * colours->dHeadGradientFactor);
    DrawHelpers().FillGradient(dc, gradient, colours->clrHead.Start().Effective(), colours->clrHead.End().Effective(),
                               TRUE);
}

void CTKPTaskPanelPaintManager::DrawGroupIcon(CDC* dc, CTKPTaskPanelGroup* group, CRect& textRect)
{
    CTKPTaskPanel* panel = group->GetPanel();
    const CSize size = panel->GetGroupIconSize();
    CTKPImageManagerIcon* icon = group->GetImage(size.cx);
    // Nothing is drawn when there is no icon or the icon is at least as wide as the text area.
    if (icon == nullptr || size.cx >= textRect.Width())
        return;
    const CRect padding = GetItemIconPadding(group);
    const CPoint point(textRect.left + padding.left,
                       std::max(textRect.top - size.cy / 2, static_cast<LONG>(textRect.CenterPoint().y - size.cy / 2)));
    DrawItemImage(dc, group, point, icon, size);
    // Text moves right past the icon and its padding, less a 12-pixel overlap: a 32-pixel icon
    // with padding 2 and 2 shifts it by 24.
    textRect.left += size.cx + padding.left + padding.right - kGroupIconTextOverlap;
}

int CTKPTaskPanelPaintManager::DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw)
{
    // In measure mode it returns the caption height, or 0 for a hidden caption, and draws nothing.
    if (!draw)
        return group->IsCaptionVisible() ? m_nCaptionHeight : 0;
    CRect rect = group->GetCaptionRect();
    if (rect.IsRectEmpty() || !group->IsCaptionVisible())
        return 0;
    FillCaptionBackground(dc, group, rect);
    // Three background-coloured pixels clip each top corner into a rounded look.
    if (m_bRoundedCaptionLeft) {
        COLORREF back = m_clrBackground.Start().Effective();
        dc->SetPixel(rect.left, rect.top, back);
        dc->SetPixel(rect.left + 1, rect.top, back);
        dc->SetPixel(rect.left, rect.top + 1, back);
    }
    if (m_bRoundedCaptionRight) {
        COLORREF back = m_clrBackground.Start().Effective();
        dc->SetPixel(rect.right - 1, rect.top, back);
        dc->SetPixel(rect.right - 2, rect.top, back);
        dc->SetPixel(rect.right - 1, rect.top + 1, back);
    }
    // The focus rectangle is drawn only when the panel shows focus cues.
    if (group->IsItemFocused() && group->GetPanel()->HasFocusCues()) {
        CRect focus = rect;
        focus.DeflateRect(kFocusInset, kFocusInset);
        DrawFocusRect(dc, focus);
    }
    // The caption font stays selected until the end of this method.
    CTKPFontDC font(dc, &m_fntCaption);
    // The button is drawn first and returns the rectangle left over for the icon and text.
    CRect textRect = DrawCaptionButton(dc, group, rect);
    DrawGroupIcon(dc, group, textRect);
    textRect.left += kCaptionTextIndent;
    CTKPTaskPanelGroupColors* colours = GetGroupColors(group);
    COLORREF text = colours->clrHeadText.Effective();
    // Disabled captions use grey text, and hot ones the hot colour.
    if (!group->IsEnabled())
        text = Color(idxGrayText);
    else if (group->IsItemHot())
        text = colours->clrHeadTextHot.Effective();
    dc->SetTextColor(text);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(group->GetCaption(), textRect, m_nCaptionTextFormat);
    // The drag arrow marks a drop on the caption only when the group is collapsed or empty.
    if (group->IsItemDragOver() && (!group->IsExpanded() || group->GetItemCount() == 0))
        DrawDragArrow(dc, group, rect, FALSE);
    return m_nCaptionHeight;
}

int CTKPTaskPanelPaintManager::GetCaptionButtonWidth(const CTKPTaskPanelGroup* group, CRect rect) const
{
    // No button for a group that cannot expand, or for a caption narrower than 26 pixels.
    if (!group->IsExpandable() || rect.Width() < kCaptionButtonMinCaption)
        return 0;
    if (m_eCaptionButton == buttonBitmaps || m_eCaptionButton == buttonChevrons)
        return kBoxButtonWidth;
    if (m_eCaptionButton == buttonArrow)
        return kArrowButtonWidth;
    return 0;
}

// For up, the apex sits 4 pixels above the centre and the arms slope down, giving a ^ shape, with
// the second V kChevronGap lower; LineTo skips its end pixel, hence the +1 on the right arm.
void CTKPTaskPanelPaintManager::DrawChevrons(CDC* dc, CPoint centre, BOOL up, COLORREF colour)
{
    // Two V shapes kChevronGap apart, each kChevronWidth wide and drawn as two 1-pixel lines.
    CTKPPenDC pen(dc->GetSafeHdc(), colour);
    const int half = kChevronWidth / 2;
    const int dir = up ? 1 : -1; // from the apex towards the open side
    const int firstApex = up ? centre.y - 4 : centre.y + 4;
    for (int v = 0; v < 2; ++v) {
        const int apex = firstApex + dir * v * kChevronGap;
        for (int t = 0; t < 2; ++t) {
            const int y = apex + dir * t;
            dc->MoveTo(centre.x - half, y + dir * half);
            dc->LineTo(centre.x, y);
            dc->LineTo(centre.x + half + 1, y + dir * (half + 1));
        }
    }
}

BOOL CTKPTaskPanelPaintManager::DrawPremultipliedBitmap(CDC* dc, HBITMAP bitmap, const CRect& target) const
{
    if (bitmap == nullptr)
        return FALSE;
    BITMAP info = {};
    ::GetObjectW(bitmap, sizeof(info), &info);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
    // The bitmap is taken as premultiplied, so per-pixel alpha is on and the constant alpha is
    // full.
    const BOOL drawn = AlphaBlendBitmap(dc, target, &memory, CRect(0, 0, info.bmWidth, info.bmHeight), 255, TRUE);
    ::SelectObject(memory.GetSafeHdc(), old);
    return drawn;
}

void CTKPTaskPanelPaintManager::DrawBitmapButton(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect, COLORREF text)
{
    // Bitmap 4 x special + 2 x collapsed + hot of the visual style, else the fallback picture with chevrons.
    const BOOL up = group->IsExpanded();
    // Special, collapsed and hot gives 4 + 2 + 1 = 7; normal, expanded and not hot gives 0.
    const int index = 4 * (group->IsSpecialGroup() ? 1 : 0) + 2 * (up ? 0 : 1) + (group->IsItemHot() ? 1 : 0);
    // The button sits at the right edge, with its top 10 pixels above the caption middle but never
    // above the caption.
    const CPoint origin(
        rect.right - kBoxButtonWidth,
        std::max(static_cast<int>(rect.top), static_cast<int>(rect.CenterPoint().y) - kBitmapAboveMiddle));
    // Style bitmaps are tried first; the tinted picture with chevrons is used if a bitmap is
    // absent or its blend fails.
    if (m_bUseBitmapGrippers && m_hCaptionBitmaps[index] != nullptr) {
        BITMAP info = {};
        ::GetObjectW(m_hCaptionBitmaps[index], sizeof(info), &info);
        if (DrawPremultipliedBitmap(dc, m_hCaptionBitmaps[index], CRect(origin, CSize(info.bmWidth, info.bmHeight))))
            return;
    }
    HBITMAP picture = group->IsSpecialGroup() ? m_hGripperSpecial : m_hGripperNormal;
    DrawPremultipliedBitmap(dc, picture, CRect(origin, CSize(kBitmapIconSize, kBitmapIconSize)));
    DrawChevrons(dc, CPoint(origin.x + kBitmapIconSize / 2, origin.y + kBitmapIconSize / 2), up, text);
}

void CTKPTaskPanelPaintManager::DrawArrowButton(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect)
{
    // The arrow is centred in the right-hand button area and moved 2 pixels further left, at
    // rect.right - 11.
    const int x = rect.right - kArrowButtonWidth / 2 - 2;
    const int middle = rect.CenterPoint().y;
    const int half = kArrowHalfWidth, rise = kArrowRise;
    const COLORREF arrow = GetGroupColors(group)->clrHeadText.Effective();
    // Expanded groups get a triangle pointing up, collapsed ones a triangle pointing down, 8
    // pixels wide and 4 high.
    if (group->IsExpanded())
        DrawFilledTriangle(dc, CPoint(x - half, middle + rise), CPoint(x + half, middle + rise),
                           CPoint(x, middle - rise), arrow);
    else
        DrawFilledTriangle(dc, CPoint(x - half, middle - rise), CPoint(x + half, middle - rise),
                           CPoint(x, middle + rise), arrow);
}

CRect CTKPTaskPanelPaintManager::DrawCaptionButton(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const int width = GetCaptionButtonWidth(group, rect);
    if (width == 0)
        return rect;
    CTKPTaskPanelGroupColors* colours = GetGroupColors(group);
    // The button colour follows the caption text, using the hot colour when the group is hot.
    const COLORREF text = group->IsItemHot() ? colours->clrHeadTextHot.Effective() : colours->clrHeadText.Effective();
    switch (m_eCaptionButton) {
    case buttonBitmaps:
        DrawBitmapButton(dc, group, rect, text);
        rect.right -= kBoxButtonWidth;
        return rect;
    case buttonChevrons: {
        const int middle = rect.CenterPoint().y;
        // A 17 by 16 box at the left of the 23-pixel button area, centred vertically.
        const CRect box(rect.right - kBoxButtonWidth, middle - kBoxHeight / 2, rect.right - kBoxButtonWidth + kBoxWidth,
                        middle - kBoxHeight / 2 + kBoxHeight);
        if (group->IsItemHot())
            dc->Draw3dRect(box, Color(idxButtonHighlight), Color(idxButtonShadow));
        DrawChevrons(dc, box.CenterPoint(), group->IsExpanded(), text);
        // The text stops at the left edge of the box.
        rect.right = box.left;
        return rect;
    }
    // GetCaptionButtonWidth is nonzero only for the bitmap, chevron and arrow styles, so only
    // buttonArrow reaches this case.
    default:
        DrawArrowButton(dc, group, rect);
        rect.right -= kArrowButtonWidth;
        return rect;
    }
}

void CTKPTaskPanelPaintManager::DrawFocusRect(CDC* dc, CRect rect)
{
    // Fixed white and black give the dotted pattern the same look on any caption colour; the
    // previous colours are restored afterwards.
    const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
    const COLORREF oldBack = dc->SetBkColor(RGB(0, 0, 0));
    dc->DrawFocusRect(rect);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}
