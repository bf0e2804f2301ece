/*
 * Lays out and paints the ribbon's application menu. CalcLayout first lets each control expand its
 * dynamic entries. It then hides the bottom-band buttons through a hide flag while the base popup
 * layout runs, and afterwards measures them with the control font and sets their rectangles in the
 * bottom border through PlaceBottomButtons. DrawCommandBar paints the theme's background picture
 * or a flat fallback, fills the recent-file column, draws the controls, and paints the opening
 * system button again where it overlaps the popup. OnNcHitTest lets the mouse through over that
 * same button.
 */
#include "CTKPRibbonSystemPopupBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_SERIAL(CTKPRibbonSystemPopupBar, CTKPPopupBar, VERSIONABLE_SCHEMA | 0x15)

BEGIN_MESSAGE_MAP(CTKPRibbonSystemPopupBar, CTKPPopupBar)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {
const int kButtonTopInset = 4;
const int kButtonBottomInset = 3;
}

CTKPRibbonSystemPopupBar::CTKPRibbonSystemPopupBar()
{
    ShowGripper(FALSE);
}

std::vector<CRect> CTKPRibbonSystemPopupBar::PlaceBottomButtons(const std::vector<CSize>& sizes, CSize popup)
{
    std::vector<CRect> rects(sizes.size());
    int x = popup.cx - kBorderRight + 1;
    for (size_t i = sizes.size(); i-- > 0;) {
        rects[i] = CRect(x - sizes[i].cx, popup.cy - kBorderBottom + kButtonTopInset, x, popup.cy - kButtonBottomInset);
        x -= sizes[i].cx + kButtonGap;
    }
    return rects;
}

CSize CTKPRibbonSystemPopupBar::CalcLayout(int maxHeight)
{
    // Lists expand first (the recent files); from the end, so inserted entries are not revisited.
    for (int i = GetControlCount() - 1; i >= 0; --i)
        GetControlAt(i)->OnCalcDynamicSize(0);
    // Bottom-band buttons are found by their type and get kHideBottomBand, so the base layout sees
    // them hidden; the flag is cleared again before they are measured.
    std::vector<CTKPControl*> buttons;
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        if (dynamic_cast<CTKPRibbonControlSystemPopupBarButton*>(control) != nullptr) {
            buttons.push_back(control);
            control->SetHideFlags(control->GetHideFlags() | kHideBottomBand);
        }
    }
    // This size is both the popup's result and the frame that PlaceBottomButtons works in. The
    // buttons' rectangles are set after it, so they replace whatever the base layout gave them.
    const CSize size = CTKPPopupBar::CalcLayout(maxHeight);
    // Before the popup has a window, the device context is taken for a null window (the screen),
    // so sizes can still be measured.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    // Button sizes depend on the selected control font; the previous font is put back once all
    // buttons are measured.
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    std::vector<CSize> sizes;
    for (CTKPControl* button : buttons) {
        button->SetHideFlags(button->GetHideFlags() & ~kHideBottomBand);
        sizes.push_back(button->GetSize(&dc));
    }
    dc.SelectObject(old);
    const std::vector<CRect> rects = PlaceBottomButtons(sizes, size);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetRect(rects[i]);
    return size;
}

// The column that the first wrapping control (the recent-file list's caption) starts, down to
// the bottom band; empty when every control stands in the first column.
CRect CTKPRibbonSystemPopupBar::RecentFileArea(CRect client)
{
    // Only the first visible control with the wrap flag counts. Example: such a control at
    // (150,18)-(400,40) in a 420x300 client gives (150,18)-(400,271), since 300-29=271.
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        if (control->IsVisible() && control->GetWrap()) {
            const CRect rect = control->GetRect();
            return CRect(rect.left, rect.top, rect.right, client.bottom - kBorderBottom);
        }
    }
    return CRect(0, 0, 0, 0);
}

// Without the background picture a flat band round a light item area keeps the popup usable.
void CTKPRibbonSystemPopupBar::DrawPlainBackground(CDC* dc, CRect client)
{
    // The band covers the whole client, then the item area, inset by the four border constants, is
    // filled lighter and framed on top of it.
    dc->FillSolidRect(client, kPlainBand);
    dc->Draw3dRect(client, kPlainBorder, kPlainBorder);
    CRect items(client.left + kBorderLeft, client.top + kBorderTop, client.right - kBorderRight,
                client.bottom - kBorderBottom);
    dc->FillSolidRect(items, kPlainFace);
    dc->Draw3dRect(items, kPlainBorder, kPlainBorder);
}

void CTKPRibbonSystemPopupBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CRect client;
    GetClientRect(&client);
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    // The flat background is used when the paint manager is not the ribbon theme or its picture
    // drawing returns FALSE.
    if (theme == nullptr || !theme->DrawSystemPopupBackground(dc, client, GetBorders()))
        DrawPlainBackground(dc, client);
    const CRect recentFiles = RecentFileArea(client);
    if (!recentFiles.IsRectEmpty())
        dc->FillSolidRect(recentFiles,
                          TKPPaintThemes::CTKPRibbonTheme::RecentFileListColorsOf(GetPaintManager()).background);
    // Controls are drawn after both backgrounds so they lie on top of them.
    CTKPPopupBar::DrawControls(dc, clip);
    // On a ribbon with a caption the button is drawn again over the popup's top border.
    auto* button = dynamic_cast<CTKPRibbonControlSystemButton*>(GetControlPopup());
    auto* ribbon = button != nullptr ? dynamic_cast<CTKPRibbonBar*>(button->GetParent()) : nullptr;
    if (ribbon != nullptr && theme != nullptr && ribbon->HasCaption() && ribbon->GetSafeHwnd() != nullptr) {
        // The ribbon's client origin is taken to screen coordinates and then into this popup's
        // client coordinates, so the button's ribbon rectangle can be compared with the popup
        // client.
        CPoint ribbonOrigin(0, 0);
        ribbon->ClientToScreen(&ribbonOrigin);
        ScreenToClient(&ribbonOrigin);
        CRect rect = button->GetRect();
        rect.OffsetRect(ribbonOrigin);
        CRect meets;
        // The redraw only happens when the moved button rectangle overlaps the popup's client
        // area.
        if (meets.IntersectRect(&rect, &client)) {
            // Drawn in the ribbon's own coordinates, so it lands exactly on the button below.
            POINT previous;
            ::OffsetViewportOrgEx(dc->GetSafeHdc(), ribbonOrigin.x, ribbonOrigin.y, &previous);
            // The viewport offset set above lets the theme draw with the button's own ribbon
            // rectangle; the previous origin is restored right after.
            theme->DrawFrameSystemButton(dc, button, button->GetRect());
            ::SetViewportOrgEx(dc->GetSafeHdc(), previous.x, previous.y, nullptr);
        }
    }
}

// The point is in screen coordinates, so the button rectangle is converted through its parent's
// window. HTTRANSPARENT makes the hit go to the window beneath, which is the system button's
// ribbon.
LRESULT CTKPRibbonSystemPopupBar::OnNcHitTest(CPoint point)
{
    auto* button = dynamic_cast<CTKPRibbonControlSystemButton*>(GetControlPopup());
    if (button != nullptr && button->GetParent() != nullptr && button->GetParent()->GetSafeHwnd() != nullptr) {
        CRect rect = button->GetRect();
        button->GetParent()->ClientToScreen(&rect);
        if (rect.PtInRect(point))
            return HTTRANSPARENT;
    }
    return CTKPPopupBar::OnNcHitTest(point);
}
