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
const COLORREF kMenuFace = RGB(250, 250, 250);
const COLORREF kMenuBand = RGB(209, 225, 244);
const COLORREF kMenuBorder = RGB(154, 187, 229);
const COLORREF kRecentFilesBackground = RGB(233, 238, 238);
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
    std::vector<CTKPControl*> buttons;
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        if (dynamic_cast<CTKPRibbonControlSystemPopupBarButton*>(control) != nullptr) {
            buttons.push_back(control);
            control->SetHideFlags(control->GetHideFlags() | kHideBottomBand);
        }
    }
    const CSize size = CTKPPopupBar::CalcLayout(maxHeight);
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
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

void CTKPRibbonSystemPopupBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, kMenuBand);
    dc->Draw3dRect(client, kMenuBorder, kMenuBorder);
    CRect items(client.left + kBorderLeft, client.top + kBorderTop, client.right - kBorderRight,
                client.bottom - kBorderBottom);
    dc->FillSolidRect(items, kMenuFace);
    dc->Draw3dRect(items, kMenuBorder, kMenuBorder);
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        if (control->IsVisible() && !control->GetRowRect().IsRectEmpty()) {
            dc->FillSolidRect(control->GetRowRect(), kRecentFilesBackground);
            break;
        }
    }
    CTKPPopupBar::DrawControls(dc, clip);
    // On a ribbon with a caption the button is drawn again over the popup's top border.
    auto* button = dynamic_cast<CTKPRibbonControlSystemButton*>(GetControlPopup());
    auto* ribbon = button != nullptr ? dynamic_cast<CTKPRibbonBar*>(button->GetParent()) : nullptr;
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    if (ribbon != nullptr && theme != nullptr && ribbon->HasCaption() && ribbon->GetSafeHwnd() != nullptr) {
        CRect rect = button->GetRect();
        ribbon->ClientToScreen(&rect);
        ScreenToClient(&rect);
        CRect meets;
        if (meets.IntersectRect(&rect, &client))
            theme->DrawFrameSystemButton(dc, button, rect);
    }
}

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
