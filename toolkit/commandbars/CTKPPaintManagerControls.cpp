// CTKPPaintManager: how controls are measured and drawn: their fonts, icons and colours, the
// caption split of large buttons, popup items, fields, the floating caption and the special controls.
#include "CTKPPaintManager.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPControl.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPPopupBar.h"
#include "CTKPSpecialControlGlyphs.h"
#include "CTKPToolBarControlPainter.h"
#include <algorithm>

namespace {

// Left inset of a field's icon. The field label then starts at this inset plus the icon width plus
// kCaptionHeightPadding. With a 16-pixel icon that is 3 + 16 + 6 = 25 pixels in from the field's
// left edge.
constexpr int kCheckGlyphInset = 3;
constexpr int kCaptionHeightPadding = 6;
// Room reserved for a drop arrow beside a large button's last caption line. It is 8 pixels with
// m_narrowArrows, and 8 + kWideArrowExtra = 10 without it.
constexpr int kArrowSpace = 8;
constexpr int kWideArrowExtra = 2;
constexpr int kArrowAfterText = 5;
// GetSplitButtonCommandRect subtracts this from twice the control height to get the arrow strip of
// a large split button. With a height of 22, the strip is 44 - 17 = 27 pixels.
constexpr int kSplitArrowDepth = 17;
constexpr int kShortcutGap = 8;
constexpr int kShortcutRightMargin = 19;
// Added to every popup item's measured width, on top of the caption, shortcut, image column and
// indent.
constexpr int kPopupExtraWidth = 32;
constexpr int kFloatingCaptionInset = 3;
// A floating caption ends at y = 18 while the caption font is shorter than
// kFloatingCaptionTallText. Otherwise it ends at text height + 3, so a 20-pixel font gives 23.
constexpr int kFloatingCaptionBottom = 18;
constexpr int kFloatingCaptionTallText = 15;
constexpr int kFloatingTitleLeft = 5;
// Thickness of the expand strip that DrawSpecialControl places along a bar's far edge.
constexpr int kExpandStrip = 13;
constexpr int kHiddenItemsRowHeight = 12;
constexpr int kFieldPadding = 8;
constexpr int kComboDropMinimum = 15;
constexpr int kSubmenuArrowRight = 10;

}  // namespace

// Only left and right docking count as vertical here. Top, bottom, floating and popup positions
// all take the horizontal fonts and layouts.
BOOL CTKPPaintManager::IsVerticalPosition(int position)
{
    return position == barLeft || position == barRight;
}

// Uses GetTextExtentPoint32W on the DC's selected font, so callers select the font they mean
// first.
CSize CTKPPaintManager::TextExtent(CDC* dc, const CString& text)
{
    SIZE size = {};
    // An empty string is measured as one space. Its height is then the font's line height rather
    // than 0, and its width is that of a space.
    const CString measured = text.IsEmpty() ? CString(L" ") : text;
    GetTextExtentPoint32W(dc->GetSafeHdc(), measured, measured.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

// ---- Control helpers ----

BOOL CTKPPaintManager::IsControlPopuped(CTKPControl* control)
{
    // A null control counts as not popped up, so callers may pass controls without checking.
    return control != nullptr && control->IsPopupOpen();
}

BOOL CTKPPaintManager::IsFlatBar(CTKPCommandBar* bar) const
{
    return bar != nullptr && bar->GetType() == barTypeMenuBar ? m_flatMenuBar : m_flatToolBar;
}

// A vertical bar gets the vertical font pair. A null bar, which popup items pass on purpose, gets
// the regular or bold horizontal font.
CFont* CTKPPaintManager::GetControlFont(CTKPCommandBar* bar, BOOL bold)
{
    if (bar != nullptr && IsVerticalPosition(bar->GetPosition()))
        return bold ? &m_fontVerticalBold : &m_fontVertical;
    return bold ? &m_fontBold : &m_fontRegular;
}

CSize CTKPPaintManager::GetControlIconSize(CTKPControl* control)
{
    // Icon sides derived from the font are rounded down to multiples of this grid.
    constexpr int kIconGrid = 8;
    const BOOL below = control->GetEffectiveStyle() == tkpButtonIconAboveCaption;
    CTKPCommandBar* bar = control->GetParent();
    if (m_iconsFollowFont) {
        // A size the application gave the bar wins over the font.
        if (bar != nullptr && bar->HasOwnIconSize())
            return bar->GetOwnIconSize();
        const int h = GetControlHeight();
        // Worked with a control height of 22: icon-above-caption gives (44 - 8) / 8 * 8 = 32, and
        // any other style gives (22 - 2) / 8 * 8 = 16. Both are square.
        const int side = below ? (2 * h - kIconGrid) / kIconGrid * kIconGrid : (h - 2) / kIconGrid * kIconGrid;
        return CSize(side, side);
    }
    // When icons do not follow the font, large buttons on non-popup bars take the bar's large icon
    // size. Popup items and ordinary buttons keep the control's own size.
    if (below && bar != nullptr && bar->GetType() != barTypePopup)
        return bar->GetLargeIconSize();
    return control->GetIconSize();
}

int CTKPPaintManager::GetPopupBarGripperWidth(CTKPCommandBar* bar)
{
    // Bars other than popups have no image column, so text and fields there start at their left
    // edge.
    if (bar == nullptr || bar->GetType() != barTypePopup)
        return 0;
    // A popup that keeps a second column (for check marks) has two image columns side by side.
    const CTKPPopupBar* popup = dynamic_cast<const CTKPPopupBar*>(bar);
    const int columns = popup != nullptr && popup->IsDoubleGripper() ? 2 : 1;
    // With a line height of 18 and 16-pixel icons the image width is 22. That gives 23 for one
    // column and 45 for two.
    return GetPopupBarImageSize(bar).cx * columns + 1;
}

CSize CTKPPaintManager::GetPopupBarImageSize(CTKPCommandBar* bar)
{
    // Without a bar, 16 x 16 icons are assumed. Each side is the icon plus a margin, but never
    // below the line height.
    const CSize icon = bar != nullptr ? bar->GetIconSize() : CSize(16, 16);
    // Example: m_lineHeight 18 and icon 16 x 16 give (max(22, 20), max(18, 22)) = (22, 22).
    return CSize(std::max(m_lineHeight + 4, static_cast<int>(icon.cx + 4)),
                 std::max(m_lineHeight, static_cast<int>(icon.cy + 6)));
}

CRect CTKPPaintManager::GetCommandBarBorders(CTKPCommandBar*)
{
    // The same 2-pixel border on every side, whatever the bar.
    constexpr int kBorder = 2;
    return CRect(kBorder, kBorder, kBorder, kBorder);
}

COLORREF CTKPPaintManager::GetControlEditBackColor(CTKPControl* control)
{
    // A disabled field is filled with the button face colour instead of the window colour.
    return GetColor(control->GetEnabled() ? COLOR_WINDOW : COLOR_BTNFACE);
}

CRect CTKPPaintManager::GetSplitButtonCommandRect(CTKPControl* control)
{
    // Returns the part of a split button that runs the command, which is everything but the arrow
    // part.
    CRect rect = control->GetRect();
    CTKPCommandBar* bar = control->GetParent();
    // In a popup the arrow sits at the right, m_popupSplitArrowWidth wide.
    if (bar != nullptr && bar->GetType() == barTypePopup) {
        rect.right -= m_popupSplitArrowWidth;
        return rect;
    }
    if (control->GetEffectiveStyle() == tkpButtonIconAboveCaption) {
        // A large button loses a strip of 2 * height - 17 pixels (27 at height 22). It is cut from
        // the bottom on horizontal bars, and on vertical bars the command part starts that far in
        // from the left.
        const int strip = 2 * GetControlHeight() - kSplitArrowDepth;
        if (bar != nullptr && IsVerticalPosition(bar->GetPosition()))
            rect.left += strip;
        else
            rect.bottom -= strip;
        return rect;
    }
    // On toolbars the arrow part plus one separating pixel is cut from the right.
    rect.right -= m_toolBarSplitArrowWidth + 1;
    return rect;
}

void CTKPPaintManager::DrawControlEntry(CDC* dc, CTKPControl* control)
{
    CTKPCommandBar* bar = control->GetParent();
    // Without a parent the control is drawn as if on a normal bar docked at the top.
    // GetControlTextColor uses the same defaults, so background and text agree.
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
    // m_keyboardCues of -1 defers to the bar, and a missing bar shows cues. Any other value forces
    // cues on (non-zero) or off (0) for every bar.
    const BOOL cues = m_keyboardCues == -1 ? (bar == nullptr || bar->IsKeyboardCuesVisible()) : m_keyboardCues;
    // With cues hidden the mnemonic markers are removed from the caption. CaptionPrefixFlag
    // applies the same test, so the two must change together.
    return cues ? caption : StripMnemonics(caption);
}

UINT CTKPPaintManager::CaptionPrefixFlag(CTKPControl* control) const
{
    CTKPCommandBar* bar = control->GetParent();
    const BOOL cues = m_keyboardCues == -1 ? (bar == nullptr || bar->IsKeyboardCuesVisible()) : m_keyboardCues;
    // DT_NOPREFIX stops DrawText from treating the ampersands of a caption as prefixes once cues
    // are hidden.
    return cues ? 0 : DT_NOPREFIX;
}

// ---- Dispatch ----

CSize CTKPPaintManager::DrawControl(CDC* dc, CTKPControl* control, BOOL draw)
{
    // Edits and combo boxes are measured by the field path whatever their parent. Other controls
    // are routed by whether the parent is a popup.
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
    // Looks for a space from the middle leftwards, then rightwards, and returns its index or -1.
    // For "Save As Copy" (length 12, middle 6) the left search finds index 4, giving "Save" and
    // "As Copy". A space found at index 0 ends the search with -1, and a single word gives -1.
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

// Splits a large button's caption into at most two centred lines and returns their size, drawing
// them when draw is set. The drop arrow, if any, follows the last line.
CSize CTKPPaintManager::MeasureSplitCaption(CDC* dc, const CString& caption, CRect rect, BOOL draw, BOOL dropArrow,
                                            COLORREF colour)
{
    const int split = FindCaptionSplit(caption);
    const CString first = split < 0 ? caption : caption.Left(split);
    const CString second = split < 0 ? CString() : caption.Mid(split + 1);
    const CSize firstSize = TextExtent(dc, first);
    CSize secondSize = second.IsEmpty() ? CSize(0, 0) : TextExtent(dc, second);
    // The arrow's room counts only against the second line, whose text box is narrowed by it when
    // drawn.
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
        // With one line, the arrow is placed after the first line's text, so its size stands in
        // for the second line's.
        secondSize = firstSize;
    }
    if (dropArrow) {
        // Places the arrow just past the right end of the centred text. For a line from 0 to 60,
        // text 30 wide and arrow 10: (0 + 60 + 30) / 2 - 5 + 5 = 45, giving a triangle from 43 to
        // 47.
        const int x = (lastLine.left + lastLine.right + secondSize.cx) / 2 - arrow / 2 + kArrowAfterText;
        const int y = lastLine.top + secondSize.cy / 2;
        DrawFilledTriangle(dc, CPoint(x - 2, y - 1), CPoint(x + 2, y - 1), CPoint(x, y + 1), colour);
    }
    return size;
}

// ---- Controls on docked and floating bars ----

CSize CTKPPaintManager::DrawControlToolBarParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    // A new painter is built for each call and works through this manager.
    return CTKPToolBarControlPainter(*this).Draw(dc, control, draw);
}

// ---- Popup items ----

CSize CTKPPaintManager::DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    CTKPCommandBar* bar = control->GetParent();
    const CSize image = GetPopupBarImageSize(bar);
    // The gripper width includes one separating pixel that the text start does not.
    const int imageColumn = GetPopupBarGripperWidth(bar) - 1;
    const BOOL label = control->GetType() == tkpControlLabel;
    // A label with no icon, and with label indenting off, uses no image column. Its text starts at
    // m_popupTextIndent and its row is one line tall.
    const BOOL noColumn = label && !m_indentLabels && control->GetImage(image.cx) == nullptr;
    const int textLeft = (noColumn ? 0 : imageColumn) + m_popupTextIndent;
    // The null bar selects the horizontal fonts even on a vertical parent. Default items are
    // measured and drawn in bold.
    CTKPFontDC font(dc, GetControlFont(nullptr, control->IsDefaultItem()));
    const CString caption = DisplayCaption(control);
    const CString shortcut = control->GetShortcutText();
    const CSize captionSize = TextExtent(dc, caption);
    const int shortcutWidth = shortcut.IsEmpty() ? 0 : TextExtent(dc, shortcut).cx;
    // Drawing happens inside the measuring call, so both use the same font and caption.
    if (draw)
        DrawPopupItemText(dc, control, control->GetRect(), textLeft, GetControlTextColor(control));
    int height = noColumn ? m_lineHeight : image.cy;
    const CString description = control->GetDescription();
    constexpr int kDescriptionStyle = 5;
    // Style 5 with a description grows the row to the caption plus two text lines. The two lines
    // are measured from a two-line sample with DT_CALCRECT.
    if (control->GetEffectiveStyle() == kDescriptionStyle && !description.IsEmpty()) {
        CRect lines(0, 0, 0, 0);
        dc->DrawText(L"1\n2", lines, DT_CALCRECT);
        height = std::max(height, static_cast<int>(captionSize.cy + lines.Height()));
    }
    // Example: caption 60, shortcut 40, image column 22 and indent 8 give 60 + 40 + 22 + 8 + 32 =
    // 162.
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
        // The icon is centred in the image column and in the row. A 22-pixel column with a
        // 16-pixel icon leaves 3 pixels on each side.
        const CPoint at(rect.left + (image.cx - iconSize.cx) / 2, rect.top + (rect.Height() - iconSize.cy) / 2);
        DrawControlImage(dc, at, iconSize, icon, selected, pressed, enabled, control->GetChecked(),
                         IsControlPopuped(control), FALSE);
    }
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    const CString shortcut = control->GetShortcutText();
    const int shortcutWidth = shortcut.IsEmpty() ? 0 : TextExtent(dc, shortcut).cx;
    // The caption box stops before the shortcut and the 19-pixel right margin, so a long caption
    // ends in an ellipsis instead of running under the shortcut.
    CRect text(rect.left + textLeft, rect.top, rect.right - shortcutWidth - kShortcutRightMargin, rect.bottom);
    CString caption = DisplayCaption(control);
    PrepareCaption(caption);
    DrawControlCaptionText(dc, caption, text, DT_LEFT | DT_END_ELLIPSIS | CaptionPrefixFlag(control), TRUE,
                           selected, enabled);
    if (!shortcut.IsEmpty()) {
        // The shortcut is right-aligned in a box from just past the image column to the right
        // margin.
        CRect keys(rect.left + GetPopupBarGripperWidth(bar) + kShortcutGap, rect.top,
                   rect.right - kShortcutRightMargin, rect.bottom);
        DrawControlCaptionText(dc, shortcut, keys, DT_RIGHT | DT_NOPREFIX, TRUE, selected, enabled);
    }
    // Popup-type controls and split-button popups get a submenu arrow.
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
    // The drop button is two average characters plus 4 pixels, but never under 15. An average of 5
    // gives 15 and an average of 7 gives 18.
    return std::max(2 * averageCharWidth + 4, kComboDropMinimum);
}

int CTKPPaintManager::GetEditFieldHeight(BOOL hasLabel)
{
    // A positive m_editHeight fixes every field's height, whatever the fonts.
    if (m_editHeight > 0)
        return m_editHeight;
    // The height fits a blank line of the icon font plus 8 pixels. A visible label may raise it to
    // fit the regular font.
    int height = MeasureBlankHeight(m_fontIcon.Font()) + kFieldPadding;
    if (hasLabel)
        height = std::max(height, MeasureBlankHeight(m_fontRegular) + kFieldPadding);
    return height;
}

CSize CTKPPaintManager::DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw)
{
    CTKPCommandBar* bar = edit->GetParent();
    // In popups the field is drawn through the popup-item path. The measuring pass still goes on
    // to the field size below.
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
            // The icon keeps its aspect ratio at the field's icon width, so a 32 x 24 image shown
            // 16 wide is 12 tall. max(1, ...) keeps a zero-width image from dividing by zero.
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
            // Mnemonics are always removed from the label, whatever the keyboard-cue setting.
            dc->DrawText(StripMnemonics(edit->GetCaption()), labelRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        // The drawing pass returns no size. Only the measuring pass reports one.
        return CSize(0, 0);
    }
    int height = GetEditFieldHeight(hasLabel);
    const CSize iconSize = GetControlIconSize(edit);
    if (edit->GetImage(iconSize.cx) != nullptr)
        height = std::max(height, static_cast<int>(iconSize.cy));
    // In a popup the field's own width sits to the right of the image column.
    if (bar != nullptr && bar->GetType() == barTypePopup)
        return CSize(GetPopupBarGripperWidth(bar) + edit->GetWidth(), height);
    return CSize(edit->GetWidth(), height);
}

CSize CTKPPaintManager::DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw)
{
    // Combo boxes are measured and drawn exactly as edit fields.
    return DrawControlEdit(dc, combo, draw);
}

// ---- Bars ----

CSize CTKPPaintManager::DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    // Only floating bars have a caption. Docked bars measure it as 0 x 0.
    if (bar == nullptr || bar->GetPosition() != barFloating)
        return CSize(0, 0);
    CTKPFontDC font(dc, &m_fontSmallCaption.Font());
    const int textHeight = TextExtent(dc, L"X").cy;
    CRect client;
    bar->GetClientRect(&client);
    // A 13-pixel font gives a bottom of 18, so the caption is 15 tall. A 20-pixel font gives 23.
    const int bottom = textHeight < kFloatingCaptionTallText ? kFloatingCaptionBottom : textHeight + kFloatingCaptionInset;
    const CRect caption(kFloatingCaptionInset, kFloatingCaptionInset, client.right - kFloatingCaptionInset, bottom);
    if (draw) {
        dc->FillSolidRect(caption, m_captionBack.Effective());
        dc->SetTextColor(m_captionText.Effective());
        dc->SetBkMode(TRANSPARENT);
        // The title stops twice the caption height before the caption's right end and is
        // vertically centred.
        CRect title(kFloatingTitleLeft, caption.top, caption.right - 2 * caption.Height(), caption.bottom);
        dc->DrawText(bar->GetTitle(), title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // The same size is returned whether or not the caption was drawn.
    return caption.Size();
}

CSize CTKPPaintManager::DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                                           LPVOID parameter)
{
    // Measuring an expand button does not return a size. It places the control inside the bar size
    // that parameter points to, and a null parameter or control leaves it unplaced.
    if (kind == specialExpandButton && !draw) {
        if (control != nullptr && parameter != nullptr) {
            const CSize barSize = *static_cast<const CSize*>(parameter);
            const int position = bar ? bar->GetPosition() : barTop;
            const BOOL side = IsVerticalPosition(position) || position == barPopup;
            // Vertical and popup bars get a 13-pixel strip across the bottom, other bars one down
            // the right. For a horizontal 200 x 24 bar the button is (187, 2, 198, 22).
            control->SetRect(side ? CRect(2, barSize.cy - kExpandStrip, barSize.cx - 2, barSize.cy - 2)
                                  : CRect(barSize.cx - kExpandStrip, 2, barSize.cx - 2, barSize.cy - 2));
        }
        return CSize(0, 0);
    }
    // The hidden-items row of a popup measures 12 pixels tall and no width.
    if (kind == specialHiddenItemsExpand && !draw)
        return CSize(0, kHiddenItemsRowHeight);
    if (!draw || control == nullptr)
        return CSize(0, 0);
    // Every special control gets the normal state background before its glyph.
    DrawControlEntry(dc, control);
    const CRect rc = control->GetRect();
    const COLORREF text = GetControlTextColor(control);
    switch (kind) {
    case specialExpandButton:
        // A non-null parameter while drawing is passed to the glyph only as a yes/no flag.
        CTKPSpecialControlGlyphs::DrawExpand(dc, rc, bar ? bar->GetPosition() : barTop, parameter != nullptr, text);
        break;
    case specialHiddenItemsExpand:
        CTKPSpecialControlGlyphs::DrawHiddenItemsChevrons(dc, rc);
        break;
    case specialCloseButton:
        // The close glyph takes the state text colour while hot or pressed, and the caption text
        // colour otherwise.
        CTKPSpecialControlGlyphs::DrawClose(dc, rc, control->GetPressed() || control->GetSelected() ? text : m_captionText.Effective());
        break;
    case specialDropDownButton: {
        const CPoint c = rc.CenterPoint();
        // The drop-down triangle is 7 pixels wide and 3 tall, centred in the control.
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
    // The region pass draws nothing, and neither does a missing tip.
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
    // The window was sized for the label, which is also what the user types.
    dc->DrawText(tip->m_strTip, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
