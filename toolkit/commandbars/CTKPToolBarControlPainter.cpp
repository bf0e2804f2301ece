/*
 * Measures one toolbar control and, when asked, also paints it. Draw chooses the path by control
 * type: combo boxes, edits and custom controls get a zero size here, check and radio controls go
 * to DrawCheckControl, and every other type has its frame painted before Measure lays out its icon
 * and caption. Measure chooses among four layouts: icon above caption, icon beside caption, icon
 * alone, or caption alone through DrawCaptionWithArrow. It then adds room for drop-down and split
 * arrows. With draw FALSE the rectangle is empty and nothing is painted, so the same arithmetic
 * serves measuring and drawing.
 */
#include "CTKPToolBarControlPainter.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPImageManagerIcon.h"
#include "TKBitmap32.h"
#include <algorithm>

namespace {

// These pixel distances both place what is painted and add up to the returned sizes, so changing
// one moves the drawing and the measured size together.
constexpr int kCheckGlyphInset = 3;
constexpr int kCheckCaptionGap = 5;
constexpr int kIconCaptionGap = 4;
constexpr int kCaptionPadding = 8;
constexpr int kCaptionHeightPadding = 6;
constexpr int kArrowSpace = 8;
constexpr int kWideArrowExtra = 2;
constexpr int kArrowAfterText = 5;
constexpr int kPopupArrowGrowth = 6;
constexpr int kIconArrowGrowth = 7;
constexpr int kSplitArrowDepth = 17;
// The small triangle of an icon-only drop-down button, between these distances from the right edge.
constexpr int kIconArrowFar = 9;
constexpr int kIconArrowNear = 5;
constexpr int kIconArrowShift = 3;   // the icon moves left to make room for it
constexpr int kIconShadowReach = 2; // a hot icon and its shadow stand a pixel off either way

}  // namespace

CSize CTKPToolBarControlPainter::DrawCaptionWithArrow(CDC* dc, CTKPControl* control, CRect rect, BOOL draw, BOOL arrow,
                                             BOOL vertical)
{
    // Text drawn down the bar goes out as plain glyphs, which would show the mnemonic marker
    // itself: a vertical caption is drawn and measured without it.
    const CString caption
        = vertical ? CTKPPaintManager::StripMnemonics(control->GetCaption()) : m_pm.DisplayCaption(control);
    CSize text = CTKPPaintManager::TextExtent(dc, caption);
    // The caption gets 8 pixels of padding, and an arrow adds 8 more plus 2 unless arrows are
    // narrow. For example, text 40x13 with a wide arrow gives length 40+8+8+2=58 and thickness
    // 13+6=19, returned as (58,19) horizontally or (19,58) vertically.
    int length = text.cx + kCaptionPadding;
    if (arrow)
        length += kArrowSpace + (m_pm.m_narrowArrows ? 0 : kWideArrowExtra);
    const int thickness = text.cy + kCaptionHeightPadding;
    if (draw) {
        if (vertical) {
            CRect area = rect;
            // The text starts half the padding below the top and is placed by its height across
            // the bar, and the arrow follows 5 pixels past the text's length.
            dc->ExtTextOut(area.left + (area.Width() + text.cy) / 2, area.top + kCaptionPadding / 2, ETO_CLIPPED, area,
                           caption, nullptr);
            if (arrow)
                m_pm.DrawDropDownArrow(dc, control,
                                  CPoint(area.CenterPoint().x, area.top + kCaptionPadding / 2 + text.cx + kArrowAfterText),
                                  control->GetSelected(), CTKPPaintManager::IsControlPopuped(control), control->GetEnabled(), TRUE);
        } else {
            CRect area = rect;
            // The horizontal caption is inset by half the padding, and its arrow sits 5 pixels
            // past the text's end, centred on the rectangle's height.
            area.left += kCaptionPadding / 2;
            m_pm.DrawControlCaptionText(dc, caption, area, DT_LEFT | m_pm.CaptionPrefixFlag(control), TRUE,
                                   control->GetSelected(), control->GetEnabled());
            if (arrow)
                m_pm.DrawDropDownArrow(dc, control,
                                  CPoint(area.left + text.cx + kArrowAfterText, rect.CenterPoint().y),
                                  control->GetSelected(), CTKPPaintManager::IsControlPopuped(control), control->GetEnabled(), FALSE);
        }
    }
    return vertical ? CSize(thickness, length) : CSize(length, thickness);
}

CSize CTKPToolBarControlPainter::DrawCheckControl(CDC* dc, CTKPControl* control, CRect rect, BOOL draw, BOOL vertical)
{
    const BOOL radio = control->GetType() == tkpControlRadioButton;
    const CSize glyph(CTKPPaintManager::kCheckMarkSize, CTKPPaintManager::kCheckMarkSize);
    // The mark sits 3 pixels in along the bar's length and is centred across it, so its position
    // depends on the bar's orientation.
    const CPoint origin = vertical ? CPoint(rect.left + (rect.Width() - glyph.cx) / 2, rect.top + kCheckGlyphInset)
                                   : CPoint(rect.left + kCheckGlyphInset, rect.top + (rect.Height() - glyph.cy) / 2);
    const CRect glyphRect(origin, glyph);
    const BOOL selected = control->GetSelected() != 0, pressed = control->GetPressed() != 0;
    if (radio)
        m_pm.DrawRadioMark(dc, glyphRect, draw, selected, pressed, control->GetChecked(), control->GetEnabled());
    else
        m_pm.DrawCheckMark(dc, glyphRect, draw, selected, pressed, control->GetChecked(), control->GetEnabled());
    const CString caption = m_pm.DisplayCaption(control);
    const CSize text = CTKPPaintManager::TextExtent(dc, caption);
    if (draw) {
        CRect captionRect = rect;
        captionRect.left = glyphRect.right + kCheckCaptionGap;
        m_pm.DrawControlCaptionText(dc, caption, captionRect, DT_LEFT | m_pm.CaptionPrefixFlag(control), TRUE, selected,
                               control->GetEnabled());
        // Selection states 2 and 3 add a focus rectangle around the whole control, drawn in button
        // colours that are put back afterwards.
        constexpr int kKeyboardSelected = 2, kKeyboardSelectedOther = 3;
        if (control->GetSelected() == kKeyboardSelected || control->GetSelected() == kKeyboardSelectedOther) {
            const COLORREF oldText = dc->SetTextColor(m_pm.GetColor(COLOR_BTNTEXT));
            const COLORREF oldBack = dc->SetBkColor(m_pm.GetColor(COLOR_BTNFACE));
            dc->DrawFocusRect(rect);
            dc->SetBkColor(oldBack);
            dc->SetTextColor(oldText);
        }
    }
    // The length is inset, mark, gap, text and inset (3+mark+5+text+3), and the thickness is the
    // taller of mark and text plus 6.
    const int length = kCheckGlyphInset + glyph.cx + kCheckCaptionGap + text.cx + kCheckGlyphInset;
    const int thickness = std::max(static_cast<int>(glyph.cy), static_cast<int>(text.cy)) + kCaptionHeightPadding;
    return vertical ? CSize(thickness, length) : CSize(length, thickness);
}

CSize CTKPToolBarControlPainter::Draw(CDC* dc, CTKPControl* control, BOOL draw)
{
    CTKPCommandBar* bar = control->GetParent();
    // A control without a parent bar is always measured as horizontal.
    const BOOL vertical = bar != nullptr && CTKPPaintManager::IsVerticalPosition(bar->GetPosition());
    CTKPFontDC font(dc, m_pm.GetControlFont(bar, control->IsDefaultItem()));
    const CRect rect = draw ? control->GetRect() : CRect(0, 0, 0, 0);
    const int type = control->GetType();
    CSize size;
    // These types get no size from the painter.
    if (type == tkpControlComboBox || type == tkpControlEdit || type == tkpControlCustom) {
        size = CSize(0, 0);
    } else if (type == tkpControlCheckBox || type == tkpControlRadioButton) {
        size = DrawCheckControl(dc, control, rect, draw, vertical);
    } else {
        if (draw) {
            if (type == tkpControlSplitButtonPopup)
                m_pm.DrawSplitButtonFrame(dc, control, rect);
            else
                m_pm.DrawControlEntry(dc, control);
            dc->SetTextColor(m_pm.GetControlTextColor(control));
            dc->SetBkMode(TRANSPARENT);
        }
        size = Measure(dc, control, rect, draw, vertical);
    }
    // A positive width or height set on the control replaces what was measured, in that dimension
    // only.
    if (control->GetWidth() > 0)
        size.cx = control->GetWidth();
    if (control->GetHeight() > 0)
        size.cy = control->GetHeight();
    return size;
}

CSize CTKPToolBarControlPainter::Measure(CDC* dc, CTKPControl* control, CRect rect, BOOL draw, BOOL vertical)
{
    const int type = control->GetType();
    const int style = control->GetEffectiveStyle();
    CTKPCommandBar* bar = control->GetParent();
    const CSize iconSize = m_pm.GetControlIconSize(control);
    // A caption-only style never looks up an image, so such a control always takes the caption
    // path.
    CTKPImageManagerIcon* icon = style != tkpButtonCaption ? control->GetImage(iconSize.cx) : nullptr;
    // A control without an image shows its caption even when the caption is set hidden, so it
    // never ends up empty.
    const BOOL caption = control->IsCaptionVisible() || icon == nullptr;
    const BOOL popupArrow = type == tkpControlPopup && bar != nullptr && bar->GetType() != CTKPPaintManager::barTypeMenuBar;
    // Without a bar, the button size is the icon size plus 6 each way.
    const CSize button = bar != nullptr ? bar->GetButtonSize() : CSize(iconSize.cx + 6, iconSize.cy + 6);
    const int selected = control->GetSelected(), pressed = control->GetPressed();
    const BOOL enabled = control->GetEnabled();
    // While only measuring, or when there is no image, drawIcon does nothing.
    auto drawIcon = [&](CPoint at) {
        if (!draw || icon == nullptr)
            return;
        auto paint = [&](CDC* target) {
            m_pm.DrawControlImage(target, at, iconSize, icon, selected, pressed, enabled, control->GetChecked(),
                                  CTKPPaintManager::IsControlPopuped(control), TRUE);
        };
        if (!control->IsOnDwmCaption()) {
            paint(dc);
            return;
        }
        // On glass the icon needs an alpha channel of its own; the hot icon's shadow reaches a
        // pixel past it.
        CRect area(at, iconSize);
        area.InflateRect(kIconShadowReach, kIconShadowReach);
        DrawWithCoverageAlphaOrPlain(dc->GetSafeHdc(), area, [&](HDC target) { paint(CDC::FromHandle(target)); });
    };
    CSize size;
    if (style == tkpButtonIconAboveCaption && icon != nullptr) {
        const CSize text = m_pm.MeasureSplitCaption(dc, m_pm.DisplayCaption(control), CRect(), FALSE, FALSE, 0);
        // For example, icon 16 high, button 22 wide and text 30x13 give width max(22,38)=38 and
        // height 16+6+13+3=38.
        size = CSize(std::max(static_cast<int>(button.cx), static_cast<int>(text.cx + kCaptionPadding)),
                     iconSize.cy + kCaptionHeightPadding + text.cy + kCheckGlyphInset);
        if (draw) {
            drawIcon(CPoint(rect.CenterPoint().x - iconSize.cx / 2, rect.top + kCheckGlyphInset));
            CRect textRect(rect.left, rect.top + kCheckGlyphInset + iconSize.cy + kCheckGlyphInset, rect.right,
                           rect.bottom);
            m_pm.MeasureSplitCaption(dc, m_pm.DisplayCaption(control), textRect, TRUE, CTKPPaintManager::IsPopupControlType(type),
                                m_pm.GetControlTextColor(control));
        }
    } else if (icon != nullptr && caption) {
        const CSize text = CTKPPaintManager::TextExtent(dc, m_pm.DisplayCaption(control));
        // For example, text 30 wide with a 16-pixel icon and narrow arrows gives 30+16+4+8=58, and
        // one pixel less with wide arrows.
        const int length = text.cx + iconSize.cx + (m_pm.m_narrowArrows ? kIconCaptionGap : kIconCaptionGap - 1) +
                           kCaptionPadding;
        // The thickness is at least the taller of the icon and the bar's button.
        const int thickness = std::max(static_cast<int>(std::max(iconSize.cy, button.cy)),
                                       static_cast<int>(text.cy + kCaptionHeightPadding));
        size = vertical ? CSize(thickness, length) : CSize(length, thickness);
        if (draw) {
            const CPoint iconAt = vertical ? CPoint(rect.CenterPoint().x - iconSize.cx / 2, rect.top + kCheckGlyphInset)
                                           : CPoint(rect.left + kCheckGlyphInset, rect.CenterPoint().y - iconSize.cy / 2);
            drawIcon(iconAt);
            CRect textRect = rect;
            if (vertical)
                textRect.top += iconSize.cy + kIconCaptionGap;
            else
                textRect.left += iconSize.cx + kIconCaptionGap;
            DrawCaptionWithArrow(dc, control, textRect, TRUE, popupArrow, vertical);
        }
    } else if (icon != nullptr) {
        // An icon alone takes exactly the bar's button size.
        size = button;
        if (draw)
            drawIcon(CPoint(rect.left + (rect.Width() - iconSize.cx) / 2 - (type == tkpControlButtonPopup ? kIconArrowShift : 0),
                            rect.top + (rect.Height() - iconSize.cy) / 2));
    } else {
        size = DrawCaptionWithArrow(dc, control, rect, draw, popupArrow, vertical);
        // This keeps the thickness across the bar at least the button height: cx when vertical, cy
        // when horizontal. The length is left as measured.
        size.cx = std::max(size.cx, vertical ? button.cy : size.cx);
        size.cy = std::max(size.cy, vertical ? size.cy : button.cy);
        // A popup's arrow adds 6 more pixels along the bar's length, on top of the arrow room
        // DrawCaptionWithArrow already counted.
        if (popupArrow)
            size += vertical ? CSize(0, kPopupArrowGrowth) : CSize(kPopupArrowGrowth, 0);
    }
    // This only holds on the icon-only path, and it widens cx by 7 whatever the orientation.
    if (type == tkpControlButtonPopup && icon != nullptr && !caption) {
        size.cx += kIconArrowGrowth;
        if (draw) {
            const int right = rect.right;
            const int y = rect.CenterPoint().y;
            // For example, with right at 30 the base runs from x 21 to 25 on the row above the
            // centre, and the tip at x (60-14)/2=23 on the row below it.
            const int tip = (2 * right - kIconArrowFar - kIconArrowNear) / 2;
            DrawFilledTriangle(dc, CPoint(right - kIconArrowFar, y - 1), CPoint(right - kIconArrowNear, y - 1),
                               CPoint(tip, y + 1), m_pm.GetControlTextColor(control));
        }
    }
    // A split button adds its arrow width plus one along the bar's length. With the icon above the
    // caption it instead grows the height by twice the popup split arrow width less 17 and 6.
    if (type == tkpControlSplitButtonPopup) {
        if (style == tkpButtonIconAboveCaption)
            size.cy += 2 * m_pm.m_popupSplitArrowWidth - kSplitArrowDepth - kCaptionHeightPadding;
        else if (vertical)
            size.cy += m_pm.m_toolBarSplitArrowWidth + 1;
        else
            size.cx += m_pm.m_toolBarSplitArrowWidth + 1;
    }
    return size;
}
