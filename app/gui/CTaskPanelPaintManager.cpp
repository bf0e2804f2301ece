/*
 * Paints task panel groups from up to 13 bitmap slots, with drawn fallbacks where slots are empty.
 * SetBitmaps fills the slots and decides whether every piece is alpha-blended or copied.
 * RefreshMetrics keeps the background gradient and caption height across the base reset, then sets
 * text colours and fonts. DrawGroupCaption draws the caption through DrawCaptionButton, then the
 * text, the focus rectangle and the collapsed overlay. DrawGroupClientItems draws the items and
 * then the frame. FillGroupClientBackground puts the screen back where frame pieces will lie.
 */
#include "CTaskPanelPaintManager.h"

#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "TKBitmap32.h"

#include <algorithm>

namespace {

// Used for all four outer and inner group margins and for the group spacing.
const int kInitialMargin = 10;
const COLORREF kInitialGradient = 0x808080;
// SetColors blends both of its colours towards this base before building the group gradient.
const COLORREF kBlendBase = 0xF0F0F0;
const int kCollapsedTrim = 2;          // a collapsed caption is two pixels shorter
// The expand or collapse button is placed this far left of the caption's right edge and, with the
// next constant, this far below its top.
const int kButtonFromRight = 21;
const int kButtonFromTop = 7;
// Offsets of the caption text inside the rect returned by DrawCaptionButton; kTextSide is taken
// off both sides.
const int kTextTop = 5;
const int kTextSide = 13;
const int kFallbackTextIndent = 14;
const int kFocusInset = 2;
// Number of bottom caption rows that DrawFadedCaptionEdge redraws at the fade alpha.
const int kFadedLines = 2;
// Colour manager indices read for disabled caption text, item text and link text.
const DWORD kDisabledCaptionIndex = 17;
const DWORD kItemTextIndex = 18;
const DWORD kLinkTextIndex = 13;
// The standard bold weight in a LOGFONT, forced on the caption font.
const int kBoldWeight = 700;

COLORREF Blend(COLORREF a, COLORREF b, int alpha)
{
    return CTKPTaskPanelPaintManager::BlendColor(a, b, alpha);
}

} // namespace

// m_clrBackground and m_nCaptionHeight must be set before RefreshMetrics, because it saves and
// restores both around the base call.
CTaskPanelPaintManager::CTaskPanelPaintManager()
{
    m_rcGroupOuterMargins = CRect(kInitialMargin, kInitialMargin, kInitialMargin, kInitialMargin);
    m_rcGroupInnerMargins = CRect(kInitialMargin, kInitialMargin, kInitialMargin, kInitialMargin);
    m_rcItemOuterMargins = CRect(0, 0, 0, 0);
    m_nGroupSpacing = kInitialMargin;
    m_clrBackground.SetBaseColor(kInitialGradient);
    m_groupGradient.SetBaseColor(kInitialGradient);
    m_nCaptionHeight = 0;
    RefreshMetrics();
}

// Frees every slot, including those SetBitmaps never filled.
CTaskPanelPaintManager::~CTaskPanelPaintManager()
{
    for (int role = 0; role < kBitmapCount; ++role)
        FreeBitmap(role);
}

// Also zeroes the size and the 32-bit flag, so an emptied slot reads as 0 by 0 and HasBitmap is
// false; on an empty slot only these resets happen.
void CTaskPanelPaintManager::FreeBitmap(int role)
{
    if (m_bitmaps[role] != nullptr)
        ::DeleteObject(m_bitmaps[role]);
    m_bitmaps[role] = nullptr;
    m_bitmapInfo[role] = BITMAP{};
    m_b32Bit[role] = false;
}

// A b of -1 is not a real RGB value, so it selects one solid colour. Otherwise the panel
// background ignores a and b: it comes from the normal group's caption-head colours.
void CTaskPanelPaintManager::SetColors(COLORREF a, COLORREF b)
{
    if (b == static_cast<COLORREF>(-1)) {
        m_groupGradient.SetBaseColor(a);
        m_clrBackground.SetBaseColor(a);
        return;
    }
    m_groupGradient.SetBaseColors(Blend(a, kBlendBase, 128), Blend(b, kBlendBase, 192), 0.5f);
    const COLORREF end = m_groupNormal.clrHead.End().Effective();
    const COLORREF start = Blend(m_groupNormal.clrHead.Start().Effective(), end, 85);
    m_clrBackground.SetBaseColors(start, Blend(start, end, 128), 0.5f);
}

// Each role is handled on its own. Id 0 leaves the slot as it is, -1 frees it, and any other id
// frees it and loads the new bitmap, so a failed load leaves the slot empty.
void CTaskPanelPaintManager::SetBitmaps(const UINT (&ids)[kBitmapCount])
{
    for (int role = 0; role < kBitmapCount; ++role) {
        const UINT id = ids[role];
        if (id == 0)
            continue;
        FreeBitmap(role);
        if (id == static_cast<UINT>(-1))
            continue;
        // 32-bit resources are replaced by a premultiplied copy, which the per-pixel alpha path in
        // DrawPiece needs; the flag is set only if that copy was made.
        if (IsResourceBitmap32Bit(id)) {
            HBITMAP plain = LoadResourceBitmap32(id);
            if (plain != nullptr) {
                m_bitmaps[role] = PremultiplyAlphaBitmap(plain);
                ::DeleteObject(plain);
                m_b32Bit[role] = m_bitmaps[role] != nullptr;
            }
        } else {
            // Loads from the current resource handle, so the resource library must be set before
            // this call.
            m_bitmaps[role] = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
        }
        if (m_bitmaps[role] != nullptr)
            ::GetObjectW(m_bitmaps[role], sizeof(BITMAP), &m_bitmapInfo[role]);
    }
    // Alpha drawing holds only when every loaded bitmap is 32-bit; one plain bitmap sends all
    // pieces through BitBlt or StretchBlt, and with no bitmaps at all it stays true.
    m_bAlpha = true;
    for (int role = 0; role < kBitmapCount; ++role) {
        if (m_bitmaps[role] != nullptr && !m_b32Bit[role])
            m_bAlpha = false;
    }
    // Taken from the caption's left piece, so the height is 0 when that slot is empty.
    m_nCaptionHeight = m_bitmapInfo[kCaptionLeft].bmHeight;
}

void CTaskPanelPaintManager::RefreshMetrics()
{
    // The base resets the panel gradient that SetColors chose; keep it. Captions and clients take
    // the base's fresh colours.
    const CTKPPaintManagerColorGradient background = m_clrBackground;
    // The base call may also reset the caption height that SetBitmaps set.
    const int captionHeight = m_nCaptionHeight;
    CTKPTaskPanelPaintManagerPlain::RefreshMetrics();
    m_clrBackground = background;
    m_nCaptionHeight = captionHeight;

    // White caption text and group head text; the frame pen colour is 0 (black).
    m_clrCaptionText = 0xFFFFFF;
    m_groupNormal.clrHeadText.SetBase(0xFFFFFF);
    m_groupSpecial.clrHeadText.SetBase(0xFFFFFF);
    m_clrFrame = 0;
    // Item and link texts of both kinds of group from the colour manager.
    const COLORREF itemText = ColorManagerInstance().ColorByIndex(kItemTextIndex);
    const COLORREF linkText = ColorManagerInstance().ColorByIndex(kLinkTextIndex);
    // The same two colours apply to normal and special groups.
    for (CTKPTaskPanelGroupColors* group : {&m_groupNormal, &m_groupSpecial}) {
        group->clrItemText.SetBase(itemText);
        group->clrLinkText.SetBase(linkText);
    }

    // The caption font is the system icon-title font made bold; the old font is deleted first so
    // CreateFontIndirect can attach a new handle.
    LOGFONTW font = {};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    font.lfWeight = kBoldWeight;
    m_fntCaption.DeleteObject();
    m_fntCaption.CreateFontIndirect(&font);

    // Bold items are the details' titles, which are written bold and underlined.
    LOGFONTW bold = {};
    // Changed only when the base made a bold item font whose description can be read; otherwise
    // that font stays as the base left it.
    if (m_fntItemBold.GetSafeHandle() != nullptr &&
        ::GetObjectW(m_fntItemBold.GetSafeHandle(), sizeof(bold), &bold) != 0) {
        bold.lfUnderline = TRUE;
        m_fntItemBold.DeleteObject();
        m_fntItemBold.CreateFontIndirect(&bold);
    }
}

// Copies the bottom sourceHeight rows of the slot's bitmap into the destination rect, scaled as
// needed. An empty slot or a non-positive size draws nothing.
void CTaskPanelPaintManager::DrawPiece(CDC* dc, int role, int x, int y, int width, int height, int sourceHeight,
                                       BYTE alpha)
{
    HBITMAP bitmap = m_bitmaps[role];
    if (bitmap == nullptr || width <= 0 || height <= 0)
        return;
    const BITMAP& info = m_bitmapInfo[role];
    CDC source;
    source.CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source.GetSafeHdc(), bitmap);
    // Skips the top rows: a 25-row bitmap with sourceHeight 23 copies rows 2–24, and a negative
    // start is clamped to 0.
    const int sourceTop = info.bmHeight - sourceHeight;
    // Per-pixel alpha plus the constant alpha; on the copy paths below, alpha is not applied.
    if (m_bAlpha) {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        ::GdiAlphaBlend(dc->GetSafeHdc(), x, y, width, height, source.GetSafeHdc(), 0, sourceTop < 0 ? 0 : sourceTop,
                        info.bmWidth, sourceHeight, blend);
    } else if (width == info.bmWidth && height == sourceHeight) {
        ::BitBlt(dc->GetSafeHdc(), x, y, width, height, source.GetSafeHdc(), 0, sourceTop < 0 ? 0 : sourceTop, SRCCOPY);
    } else {
        ::StretchBlt(dc->GetSafeHdc(), x, y, width, height, source.GetSafeHdc(), 0, sourceTop < 0 ? 0 : sourceTop,
                     info.bmWidth, sourceHeight, SRCCOPY);
    }
    ::SelectObject(source.GetSafeHdc(), old);
}

// Left piece at its own width, the middle one stretched, the right one against the right edge;
// `trim` lines are left off the bottom of each piece.
void CTaskPanelPaintManager::DrawThreePieces(CDC* dc, int left, int middle, int right, const CRect& rect, int trim,
                                             BYTE alpha)
{
    // Example: a 200-wide rect with 5- and 6-pixel sides gives a 189-wide middle at left+5. A rect
    // narrower than both sides gives a non-positive middle width, which DrawPiece skips.
    const BITMAP& l = m_bitmapInfo[left];
    const BITMAP& m = m_bitmapInfo[middle];
    const BITMAP& r = m_bitmapInfo[right];
    DrawPiece(dc, left, rect.left, rect.top, l.bmWidth, l.bmHeight - trim, l.bmHeight - trim, alpha);
    DrawPiece(dc, middle, rect.left + l.bmWidth, rect.top, rect.Width() - l.bmWidth - r.bmWidth, m.bmHeight - trim,
              m.bmHeight - trim, alpha);
    DrawPiece(dc, right, rect.right - r.bmWidth, rect.top, r.bmWidth, r.bmHeight - trim, r.bmHeight - trim, alpha);
}

// The caption's lower lines fade in with the opening client: the last lines of the three
// caption pieces, blended at `alpha` (copied without alpha).
void CTaskPanelPaintManager::DrawFadedCaptionEdge(CDC* dc, const CRect& rect, BYTE alpha)
{
    // Needs all three caption pieces; without them nothing is drawn.
    if (!HasBitmap(kCaptionLeft) || !HasBitmap(kCaptionMiddle) || !HasBitmap(kCaptionRight))
        return;
    const int left = m_bitmapInfo[kCaptionLeft].bmWidth;
    const int right = m_bitmapInfo[kCaptionRight].bmWidth;
    // The faded rows are the bitmaps' last kFadedLines rows, placed on the rect's last rows.
    const int top = rect.bottom - kFadedLines;
    DrawPiece(dc, kCaptionLeft, rect.left, top, left, kFadedLines, kFadedLines, alpha);
    DrawPiece(dc, kCaptionMiddle, rect.left + left, top, rect.Width() - left - right, kFadedLines, kFadedLines, alpha);
    DrawPiece(dc, kCaptionRight, rect.right - right, top, right, kFadedLines, kFadedLines, alpha);
}

// Five rows two pixels apart, starting four above middle: middle 50 gives y = 46, 48, 50, 52, 54.
// Each row has dark dots at x+4 and x+7 and light dots one pixel lower at x+5 and x+8, so 20 dots
// in all.
std::vector<CTaskPanelPaintManager::GripDot> CTaskPanelPaintManager::GripDots(int x, int middle)
{
    const int kRows = 5;
    const int kRowGap = 2;
    const int kFirstRowAbove = 4;
    std::vector<GripDot> dots;
    for (int row = 0; row < kRows; ++row) {
        const int y = middle - kFirstRowAbove + row * kRowGap;
        dots.push_back({x + 4, y, kGripDark});
        dots.push_back({x + 7, y, kGripDark});
        dots.push_back({x + 5, y + 1, kGripLight});
        dots.push_back({x + 8, y + 1, kGripLight});
    }
    return dots;
}

void CTaskPanelPaintManager::DrawFallbackCaption(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect)
{
    // Integer half: a caption from top 0 with height 25 splits at row 12.
    const int middle = rect.top + rect.Height() / 2;
    const CRect upper(rect.left, rect.top, rect.right, middle);
    const CRect lower(rect.left, middle, rect.right, rect.bottom);
    DrawHelpers().FillGradient(dc, upper, m_groupNormal.clrHead.Start().Effective(),
                               m_groupNormal.clrHead.End().Effective(), FALSE);
    DrawHelpers().FillGradient(dc, lower, m_groupSpecial.clrHead.Start().Effective(),
                               m_groupSpecial.clrHead.End().Effective(), FALSE);
    CBrush frame(RGB(0, 0, 0));
    dc->FrameRect(rect, &frame);
    for (const GripDot& dot : GripDots(rect.left, middle))
        dc->SetPixelV(dot.x, dot.y, dot.colour);
    // Only expandable groups get the triangle.
    if (!group->IsExpandable())
        return;
    const int x = rect.left;
    // Expanded groups get a downward triangle, its base at middle-2 and its tip at middle+2;
    // collapsed groups get a right-pointing one spanning middle±4.
    if (group->IsExpanded())
        DrawFilledTriangle(dc, CPoint(x + 14, middle - 2), CPoint(x + 22, middle - 2), CPoint(x + 18, middle + 2),
                           m_clrCaptionText);
    else
        DrawFilledTriangle(dc, CPoint(x + 17, middle - 4), CPoint(x + 21, middle), CPoint(x + 17, middle + 4),
                           m_clrCaptionText);
}

// Returns the rect the caption text is laid out in. The fallback indents it by 14, so with
// kTextSide the text starts 27 pixels in, against 13 with bitmaps.
CRect CTaskPanelPaintManager::DrawCaptionButton(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const bool bitmaps = HasBitmap(kCaptionLeft) && HasBitmap(kCaptionMiddle) && HasBitmap(kCaptionRight);
    if (!bitmaps) {
        DrawFallbackCaption(dc, group, rect);
        CRect text = rect;
        text.left += kFallbackTextIndent;
        return text;
    }
    // A collapsed caption uses the lower source rows, matching the 2-row shorter rect that
    // DrawGroupCaption passes.
    const int trim = group->IsExpanded() ? 0 : kCollapsedTrim;
    DrawThreePieces(dc, kCaptionLeft, kCaptionMiddle, kCaptionRight, rect, trim, 255);
    if (group->IsExpandable()) {
        // Expanded groups show the collapse button, collapsed groups the expand button, each at
        // the bitmap's own size.
        const int role = group->IsExpanded() ? kCollapseButton : kExpandButton;
        const BITMAP& info = m_bitmapInfo[role];
        DrawPiece(dc, role, rect.right - kButtonFromRight, rect.top + kButtonFromTop, info.bmWidth, info.bmHeight,
                  info.bmHeight, 255);
    }
    return rect;
}

// With draw FALSE it only reports the caption height from the left caption bitmap. When drawing it
// returns 0. The caption font is restored on both paths.
int CTaskPanelPaintManager::DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw)
{
    CFont* oldFont = dc->SelectObject(&m_fntCaption);
    if (!draw) {
        dc->SelectObject(oldFont);
        return m_nCaptionHeight;
    }
    CRect rect = group->GetCaptionRect();
    if (!group->IsExpanded())
        rect.bottom -= kCollapsedTrim;
    if (!rect.IsRectEmpty() && group->IsCaptionVisible()) {
        // Example with bitmaps: caption (0,0,200,25) gives text rect (13,5,187,25).
        CRect text = DrawCaptionButton(dc, group, rect);
        text.top += kTextTop;
        text.left += kTextSide;
        text.right -= kTextSide;
        // Computed from the shown client height and the full client height, and used only while
        // the group expands.
        const int fade = GetFadeAlpha(group->GetClientRect().Height(), group->GetClientHeight());
        if (group->IsExpanding())
            DrawFadedCaptionEdge(dc, rect, static_cast<BYTE>(fade));
        const COLORREF colour =
            group->IsEnabled() ? m_clrCaptionText : ColorManagerInstance().ColorByIndex(kDisabledCaptionIndex);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(colour);
        dc->DrawText(group->GetCaption(), text, DT_WORDBREAK);
        CTKPTaskPanel* panel = group->GetPanel();
        // Drawn 2 pixels inside the caption, only when the group has a panel that shows focus
        // cues.
        if (group->IsItemFocused() && panel != nullptr && panel->HasFocusCues()) {
            CRect focus = rect;
            focus.DeflateRect(kFocusInset, kFocusInset);
            dc->SetTextColor(0xFFFFFF);
            dc->DrawFocusRect(focus);
        }
        // The collapsed overlay covers the full, untrimmed caption rect with no row trim, and
        // needs all three collapsed pieces.
        if (!group->IsExpanded() && HasBitmap(kCollapsedLeft) && HasBitmap(kCollapsedMiddle) &&
            HasBitmap(kCollapsedRight)) {
            // It fades out as the caption edge fades in. The modulo and the +256 below keep the
            // byte in 0–255; fade 100 gives 155.
            const int alpha = group->IsExpanding() ? (255 - fade) % 256 : 255;
            DrawThreePieces(dc, kCollapsedLeft, kCollapsedMiddle, kCollapsedRight, group->GetCaptionRect(), 0,
                            static_cast<BYTE>(alpha < 0 ? alpha + 256 : alpha));
        }
    }
    dc->SelectObject(oldFont);
    return 0;
}

// Each side uses its bitmap when loaded, otherwise a 1-pixel line in m_clrFrame. The bottom
// corners have no line fallback.
void CTaskPanelPaintManager::DrawGroupFrame(CDC* dc, CTKPTaskPanelGroup*, const CRect& rect)
{
    const BITMAP& left = m_bitmapInfo[kFrameLeft];
    const BITMAP& right = m_bitmapInfo[kFrameRight];
    const BITMAP& bottomLeft = m_bitmapInfo[kFrameBottomLeft];
    const BITMAP& bottom = m_bitmapInfo[kFrameBottom];
    const BITMAP& bottomRight = m_bitmapInfo[kFrameBottomRight];
    CPen pen(PS_SOLID, 1, m_clrFrame);
    CPen* oldPen = dc->SelectObject(&pen);
    auto line = [dc](int x1, int y1, int x2, int y2) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };
    // The left and right pieces are stretched over the rect height minus their bottom corner's
    // height.
    if (HasBitmap(kFrameLeft))
        DrawPiece(dc, kFrameLeft, rect.left, rect.top, left.bmWidth, rect.Height() - bottomLeft.bmHeight,
                  left.bmHeight, 255);
    else
        line(rect.left, rect.top, rect.left, rect.bottom);
    if (HasBitmap(kFrameBottomLeft))
        DrawPiece(dc, kFrameBottomLeft, rect.left, rect.bottom - bottomLeft.bmHeight, bottomLeft.bmWidth,
                  bottomLeft.bmHeight, bottomLeft.bmHeight, 255);
    // The bottom piece is stretched between the two corners' widths.
    if (HasBitmap(kFrameBottom))
        DrawPiece(dc, kFrameBottom, rect.left + bottomLeft.bmWidth, rect.bottom - bottom.bmHeight,
                  rect.Width() - bottomLeft.bmWidth - bottomRight.bmWidth, bottom.bmHeight, bottom.bmHeight, 255);
    else
        line(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    if (HasBitmap(kFrameBottomRight))
        DrawPiece(dc, kFrameBottomRight, rect.right - bottomRight.bmWidth, rect.bottom - bottomRight.bmHeight,
                  bottomRight.bmWidth, bottomRight.bmHeight, bottomRight.bmHeight, 255);
    if (HasBitmap(kFrameRight))
        DrawPiece(dc, kFrameRight, rect.right - right.bmWidth, rect.top, right.bmWidth,
                  rect.Height() - bottomRight.bmHeight, right.bmHeight, 255);
    else
        line(rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    // The old pen is restored before the local pen is destroyed.
    dc->SelectObject(oldPen);
}

// Items come first so the frame is painted over their edges.
void CTaskPanelPaintManager::DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    DrawGroupItems(dc, group, rect);
    DrawGroupFrame(dc, group, rect);
}

// A filled face takes back what the screen shows under the frame's edges, so that the frame
// pieces' clear corners show the panel, not the face.
void CTaskPanelPaintManager::FillGroupClientBackground(CDC* screen, CDC* face, CTKPTaskPanelGroup* group,
                                                       const CRect& full, const CRect& shown)
{
    // While the group expands only the lower part of the face shows, in the client's place.
    const int sourceTop = full.bottom - shown.Height();
    // Copies the screen under a part of the shown client into the face at the place it lands.
    auto takeScreen = [&](const CRect& part) {
        // Face rows are offset by sourceTop. With full bottom 300 and a 50-row shown part at top
        // 100, screen row 100 lands on face row 250, so only the face's last 50 rows are written.
        CRect onScreen;
        if (onScreen.IntersectRect(part, shown))
            face->BitBlt(onScreen.left, onScreen.top - shown.top + sourceTop, onScreen.Width(), onScreen.Height(),
                         screen, onScreen.left, onScreen.top, SRCCOPY);
    };
    // A transparent client is never filled; the whole shown part comes from the screen.
    if (GetGroupColors(group)->IsClientTransparent()) {
        takeScreen(shown);
        return;
    }
    // Fills the whole face first; the strips below then overwrite where the frame pieces fall.
    FillGroupClientFace(face, group, full);
    // Where the frame pieces lie on the shown client: edges, bottom and the two corners.
    const BITMAP& bottomLeft = m_bitmapInfo[kFrameBottomLeft];
    const BITMAP& bottomRight = m_bitmapInfo[kFrameBottomRight];
    const int left = m_bitmapInfo[kFrameLeft].bmWidth;
    const int right = m_bitmapInfo[kFrameRight].bmWidth;
    const int bottom = m_bitmapInfo[kFrameBottom].bmHeight;
    takeScreen(CRect(shown.left, shown.top, shown.left + left, shown.bottom));
    takeScreen(CRect(shown.left, shown.bottom - bottom, shown.right, shown.bottom));
    takeScreen(CRect(shown.right - right, shown.top, shown.right, shown.bottom));
    takeScreen(CRect(shown.left, shown.bottom - bottomLeft.bmHeight, shown.left + bottomLeft.bmWidth, shown.bottom));
    takeScreen(CRect(shown.right - bottomRight.bmWidth, shown.bottom - bottomRight.bmHeight, shown.right,
                     shown.bottom));
}
