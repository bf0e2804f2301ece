/*
 * Holds the colour slots of a tab control and the shared fills that paint with them. Colour values
 * pass through Resolve before drawing, which keeps -1 and -2 as markers; the fills then skip -1 or
 * paint the halftone for -2. RefreshMetrics writes each slot's base value. The fills pick slots by
 * item state and by the paint manager's position and options. With no paint manager attached,
 * position and appearance fall back to 0.
 */
#include "CColorSet.h"

#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"

namespace {
// Colour-table entries the tab colours start from.
const COLORREF kWindow = COLOR_WINDOW;            // 5
const COLORREF kHighlight = COLOR_HIGHLIGHT;      // 13
const COLORREF kFace = COLOR_BTNFACE;             // 15
const COLORREF kShadow = COLOR_BTNSHADOW;         // 16
const COLORREF kGrayText = COLOR_GRAYTEXT;        // 17
const COLORREF kButtonText = COLOR_BTNTEXT;       // 18
const COLORREF kButtonHighlight = COLOR_BTNHIGHLIGHT; // 20
const COLORREF kDarkShadow = COLOR_3DDKSHADOW;    // 21
const COLORREF kHotText = RGB(0, 0, 128);
// The 8 x 8 halftone: rows alternate these bit patterns.
const WORD kHalftoneRows[2] = {0x55, 0xAA};
// The etched separator of a state button keeps this much off each end.
const int kSeparatorInset = 2;
} // namespace

COLORREF CTKPTabPaintManager::CColorSet::Resolve(COLORREF value)
{
    // The two markers are returned untouched so that later fills can still recognise them.
    if (value == kNone || value == kHalftone)
        return value;
    return ColorManagerInstance().ColorByIndex(value);
}

void CTKPTabPaintManager::CColorSet::FillSolid(CDC* dc, const CRect& rect, COLORREF colour)
{
    // The halftone marker is skipped here too; GradientFill is where -2 becomes the pattern.
    if (colour == kNone || colour == kHalftone || rect.IsRectEmpty())
        return;
    dc->FillSolidRect(&rect, colour);
}

void CTKPTabPaintManager::CColorSet::FillHalftone(CDC* dc, const CRect& rect)
{
    // Each row is a WORD because CreateBitmap needs every scan line aligned to 16 bits; the
    // alternating rows make a one-pixel checkerboard.
    WORD bits[8];
    for (int row = 0; row < 8; ++row)
        bits[row] = kHalftoneRows[row % 2];
    HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = ::CreatePatternBrush(pattern);
    HDC hdc = dc->GetSafeHdc();
    // A monochrome pattern brush takes its two colours from the DC's text and background colours,
    // here button highlight and button face. Both colours are restored afterwards.
    const COLORREF oldBk = ::SetBkColor(hdc, Resolve(kFace));
    const COLORREF oldText = ::SetTextColor(hdc, Resolve(kButtonHighlight));
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::PatBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), PATCOPY);
    ::SelectObject(hdc, oldBrush);
    ::SetTextColor(hdc, oldText);
    ::SetBkColor(hdc, oldBk);
    ::DeleteObject(brush);
    ::DeleteObject(pattern);
}

void CTKPTabPaintManager::CColorSet::FillVertical(CDC* dc, const CRect& rect, COLORREF from, COLORREF to)
{
    if (from == kNone || rect.IsRectEmpty())
        return;
    // An end colour of -1 gives a solid fill in the start colour.
    DrawHelpers().FillGradient(dc, &rect, from, to == kNone ? from : to, FALSE);
}

void CTKPTabPaintManager::CColorSet::Draw3dFrame(CDC* dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect.IsRectEmpty())
        return;
    if (topLeft != kNone) {
        // The top and left lines stop one pixel short so the bottom-right lines own the far
        // corners. A 10 by 10 frame gets a 9-pixel top line and a 10-pixel right line.
        dc->FillSolidRect(rect.left, rect.top, rect.Width() - 1, 1, topLeft);
        dc->FillSolidRect(rect.left, rect.top, 1, rect.Height() - 1, topLeft);
    }
    if (bottomRight != kNone) {
        dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), bottomRight);
        dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, bottomRight);
    }
}

int CTKPTabPaintManager::CColorSet::Position() const
{
    return m_paintManager != nullptr ? m_paintManager->GetPosition() : 0;
}

int CTKPTabPaintManager::CColorSet::AppearanceCode() const
{
    return m_paintManager != nullptr ? m_paintManager->GetAppearance() : 0;
}

void CTKPTabPaintManager::CColorSet::GradientFill(CDC* dc, const CRect& rect, COLORREF from, COLORREF to,
                                                  int position) const
{
    if (rect.IsRectEmpty() || from == kNone)
        return;
    // -2 paints the halftone and ignores both the end colour and the position.
    if (from == kHalftone) {
        FillHalftone(dc, rect);
        return;
    }
    // Bottom and right tabs swap the colours; the invert option flips that again, so a top tab
    // with invert on is also swapped.
    BOOL reversed = position == CTKPTabManager::kPositionBottom || position == CTKPTabManager::kPositionRight;
    if (m_paintManager != nullptr && m_paintManager->GetOptions().invertGradient)
        reversed = !reversed;
    if (reversed)
        std::swap(from, to);
    const BOOL horizontal = !IsHorizontalPosition(position);
    // An end colour of -1 gives a solid fill in the start colour.
    DrawHelpers().FillGradient(dc, &rect, from, to == kNone ? from : to, horizontal);
}

void CTKPTabPaintManager::CColorSet::GradientFill(CDC* dc, const CRect& rect,
                                                  const CTKPPaintManagerColorGradient& gradient, int position) const
{
    GradientFill(dc, rect, Resolve(gradient.Start()), Resolve(gradient.End()), position);
}

void CTKPTabPaintManager::CColorSet::RefreshMetrics()
{
    m_headerFace.SetBaseColors(kFace, kFace);
    m_autoHideFace.SetBaseColors(kFace, kFace);
    m_frameBorder.SetBase(kShadow);
    m_pageFace.SetBase(kFace);
    m_workspaceFace.SetBase(kFace);
    m_highlight.SetBase(kButtonHighlight);
    // The Excel appearance uses the window colour for the selected face; every other appearance
    // uses button face.
    m_selectedFace.SetBase(AppearanceCode() == kAppearanceExcel ? kWindow : kFace);
    m_hotFace.SetBase(kFace);
    m_pressedFace.SetBase(kFace);
    m_normalFace.SetBase(kFace);
    m_textNormal.SetBase(kButtonText);
    m_textInactive.SetBase(kButtonText);
    m_textSelected.SetBase(kButtonText);
    m_textHot.SetBase(kHotText);
    m_textDisabled.SetBase(kGrayText);
    m_stateSelectedFace.SetBaseColors(kWindow, kWindow);
    m_stateSelectedBorder.SetBaseColors(kHighlight, kHighlight);
    m_lightEdge.SetBase(kButtonHighlight);
    m_shadow.SetBase(kShadow);
    m_darkShadow.SetBase(kDarkShadow);
    m_border2003.SetBase(kShadow);
    m_frame2003.SetBase(kShadow);
    m_highlight2003.SetBase(kFace);
    m_secondHighlight2003.SetBase(kFace);
    // Selected buttons take text, shadow, text and three unset slots. Normal buttons share the
    // first three and end with window, shadow and unset.
    const COLORREF selected[kButtonColorCount] = {kButtonText, kShadow, kButtonText, kNone, kNone, kNone};
    const COLORREF normalTail[3] = {kWindow, kShadow, kNone};
    for (int i = 0; i < kButtonColorCount; ++i)
        m_buttonSelected[i].SetBase(selected[i]);
    for (int i = 0; i < 3; ++i) {
        m_buttonNormal[i].SetBase(selected[i]);
        m_buttonNormal[i + 3].SetBase(normalTail[i]);
    }
}

void CTKPTabPaintManager::CColorSet::SetTextColor(CDC* dc, CTKPTabManagerItem* item)
{
    const CTKPTabManager* manager = item->GetTabManager();
    const CTKPPaintManagerColor* colour = &m_textNormal;
    // Precedence is disabled, then inactive manager, then selected, then hot. So a selected tab in
    // an inactive manager gets the inactive colour.
    if (!item->IsEnabled())
        colour = &m_textDisabled;
    else if (manager != nullptr && !manager->IsActive())
        colour = &m_textInactive;
    else if (item->IsSelected())
        colour = &m_textSelected;
    else if (item->IsHighlighted())
        colour = &m_textHot;
    dc->SetTextColor(Resolve(*colour));
}

void CTKPTabPaintManager::CColorSet::FillHeader(CDC* dc, CRect rect, CTKPTabManager* manager)
{
    // Compares the unresolved slot values. The header hands painting to the parent background only
    // when both ends are plain button face and the manager reports success; otherwise it is filled
    // with the gradient.
    const BOOL plainFace = m_headerFace.Start().Effective() == kFace && m_headerFace.End().Effective() == kFace;
    if (plainFace && manager != nullptr && manager->DrawParentBackground(dc, rect))
        return;
    GradientFill(dc, rect, m_headerFace, Position());
}

COLORREF CTKPTabPaintManager::CColorSet::FillClient(CDC* dc, CRect rect, CTKPTabManager* manager)
{
    CTKPTabManagerItem* selected = manager != nullptr ? manager->GetSelectedItem() : nullptr;
    // The page takes the selected tab's colour; with no manager or no selection it uses the
    // selected-face slot. The colour used is returned.
    const COLORREF colour = selected != nullptr ? GetItemColor(selected) : Resolve(m_selectedFace);
    FillSolid(dc, rect, colour);
    return colour;
}

void CTKPTabPaintManager::CColorSet::FillStateButton(CDC* dc, CRect rect, CTKPTabManagerItem* item)
{
    const int position = Position();
    if (item->IsSelected()) {
        // A selected button gets its one-note item colour or the state gradient, then a frame from
        // the border gradient's start and end colours.
        if (m_paintManager != nullptr && m_paintManager->GetOptions().oneNoteColors)
            FillSolid(dc, rect, GetItemColor(item));
        else
            GradientFill(dc, rect, m_stateSelectedFace, position);
        Draw3dFrame(dc, rect, Resolve(m_stateSelectedBorder.Start()), Resolve(m_stateSelectedBorder.End()));
        return;
    }
    const COLORREF shadow = Resolve(kShadow);
    const COLORREF light = Resolve(kButtonHighlight);
    // An unselected button gets a two-pixel etched separator, shadow then light. It goes on the
    // right edge for horizontal positions and on the bottom edge otherwise. A 20-pixel-high button
    // gets 16-pixel lines starting at top + 2.
    if (IsHorizontalPosition(position)) {
        const int height = rect.Height() - 2 * kSeparatorInset;
        dc->FillSolidRect(rect.right - 2, rect.top + kSeparatorInset, 1, height, shadow);
        dc->FillSolidRect(rect.right - 1, rect.top + kSeparatorInset, 1, height, light);
    } else {
        const int width = rect.Width() - 2 * kSeparatorInset;
        dc->FillSolidRect(rect.left + kSeparatorInset, rect.bottom - 2, width, 1, shadow);
        dc->FillSolidRect(rect.left + kSeparatorInset, rect.bottom - 1, width, 1, light);
    }
}

COLORREF CTKPTabPaintManager::CColorSet::FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item)
{
    const COLORREF colour = GetItemColor(item);
    FillSolid(dc, rect, colour);
    return colour;
}

void CTKPTabPaintManager::CColorSet::DrawHeaderBackground(CDC*, CRect, CTKPTabManager*)
{
}

COLORREF CTKPTabPaintManager::CColorSet::GetItemColor(const CTKPTabManagerItem* item)
{
    // One-note colours come per item from the item's manager and need that manager to exist;
    // otherwise the selected or normal face slot is used.
    if (m_paintManager != nullptr && m_paintManager->GetOptions().oneNoteColors && item->GetTabManager() != nullptr)
        return Resolve(item->GetTabManager()->GetItemColor(item));
    return Resolve(item->IsSelected() ? m_selectedFace : m_normalFace);
}

void CTKPTabPaintManager::CColorSet::FillNavigateButtonClassic(CDC* dc, CTKPTabManagerNavigateButton* button,
                                                               CRect& rect)
{
    const COLORREF shadow = Resolve(kShadow);
    const COLORREF light = Resolve(kButtonHighlight);
    // When enabled and pressed, the frame is sunken and the rect, passed by reference, moves one
    // pixel down and right, so anything drawn into it afterwards shifts too. When enabled and hot,
    // the frame is raised; otherwise no frame is drawn.
    if (button->IsEnabled() && button->IsPressed()) {
        Draw3dFrame(dc, rect, shadow, light);
        rect.OffsetRect(1, 1);
    } else if (button->IsEnabled() && button->IsHot()) {
        Draw3dFrame(dc, rect, light, shadow);
    }
    dc->SetTextColor(Resolve(kButtonText));
}
