/*
 * Lays out a ribbon's caption row in one pass. When the frame is themed, Run places the caption
 * buttons and title first; when there is a caption and at least one tab, it then rebuilds the
 * contextual-tab headers. Button placement reads the frame's styles into a FrameState, picks the
 * buttons with CaptionButtonIds, stacks square buttons from the right, then stores the remaining
 * caption area and centres the title in it. Header placement deletes and rebuilds every header
 * from runs of matching contextual tabs, spreads them into the caption area, then moves the title
 * beside them or drops all headers. The header step reads the caption area and title rectangles
 * the button step wrote, so the order matters.
 */
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPControls.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonBarCaptionButton.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabContextHeader.h"
#include <algorithm>

namespace {
const int kAreaBottomInset = 3;
const int kCustomizeGap = 2;
// With no visible customize button, the quick-access edge is the rightmost visible control plus
// this wider gap.
const int kNoCustomizeGap = 12;
const int kHeaderSpanTopInset = 6;
}

CTKPRibbonCaptionLayout::CTKPRibbonCaptionLayout(CTKPRibbonBar* ribbon, CDC* dc) : m_pRibbon(ribbon), m_pDC(dc)
{
}

void CTKPRibbonCaptionLayout::Run()
{
    // The button step must run before the header step, because it writes the caption area and
    // title rectangle that the header step reads.
    if (m_pRibbon->IsFrameThemed())
        RepositionCaptionButtons();
    if (m_pRibbon->HasCaption() && m_pRibbon->GetTabCount() > 0)
        RepositionContextHeaders();
}

std::vector<UINT> CTKPRibbonCaptionLayout::CaptionButtonIds(const FrameState& frame)
{
    std::vector<UINT> ids;
    // A maximised child frame, and any composited frame, gets no caption buttons from this layout.
    if (frame.child && frame.maximised)
        return ids;
    if (frame.composited)
        return ids;
    // Minimize and maximize need a system menu, a frame that is not a tool window, and at least
    // one of the two boxes.
    const BOOL minMax = frame.systemMenu && !frame.toolWindow && (frame.minimizeBox || frame.maximizeBox);
    // Ids are listed from the right edge leftwards: a maximised frame with a system menu and both
    // boxes yields Close, Restore, Minimize.
    if (frame.systemMenu)
        ids.push_back(kCommandClose);
    if (minMax) {
        ids.push_back(frame.maximised ? kCommandRestore : kCommandMaximize);
        ids.push_back(kCommandMinimize);
    }
    return ids;
}

CTKPRibbonCaptionLayout::FrameState CTKPRibbonCaptionLayout::ReadFrameState(HWND frame, BOOL composited)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(frame, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(frame, GWL_EXSTYLE));
    FrameState state;
    state.maximised = (style & WS_MAXIMIZE) != 0;
    state.minimizeBox = (style & WS_MINIMIZEBOX) != 0;
    state.maximizeBox = (style & WS_MAXIMIZEBOX) != 0;
    state.systemMenu = (style & WS_SYSMENU) != 0;
    state.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
    state.child = (style & WS_CHILD) != 0;
    state.composited = composited;
    return state;
}

// The right edge of what the quick-access bar shows above the ribbon, with the gap after it.
int CTKPRibbonCaptionLayout::QuickAccessEdge() const
{
    CTKPControl* customize = m_pRibbon->GetQuickAccessCustomizeButton();
    // A visible customize button marks the end of the quick-access bar, so the edge is its right
    // side plus 2.
    if (customize != nullptr && customize->IsVisible())
        return customize->GetRect().right + kCustomizeGap;
    // Otherwise the edge starts at the bar's left and grows to the rightmost visible control: with
    // left 10 and visible controls ending at 40 and 66, the edge is 66 + 12 = 78.
    int right = m_pRibbon->GetQuickAccessRect().left;
    CTKPRibbonQuickAccessControls* list = m_pRibbon->GetQuickAccessControls();
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetControlAt(i)->IsVisible())
            right = std::max(right, static_cast<int>(list->GetControlAt(i)->GetRect().right));
    }
    return right + kNoCustomizeGap;
}

void CTKPRibbonCaptionLayout::RepositionCaptionButtons()
{
    CTKPRibbonFrameHook* hook = m_pRibbon->GetFrameHook();
    CRect area = m_pRibbon->GetCaptionAreaRect();
    const BOOL qaAbove = m_pRibbon->IsQuickAccessVisible() && !m_pRibbon->IsQuickAccessBelowRibbon();
    // The quick-access edge is used only when the bar sits above the ribbon; otherwise a fixed
    // indent applies.
    area.left = qaAbove ? QuickAccessEdge() : kCaptionAreaIndent;
    area.top += hook->GetTopBorder();
    area.bottom -= kAreaBottomInset;
    const FrameState frame = ReadFrameState(hook->GetFrame(), hook->IsDwmEnabled());
    const std::vector<UINT> shown = CaptionButtonIds(frame);
    HMENU systemMenu = ::GetSystemMenu(hook->GetFrame(), FALSE);
    // With no system menu, Close stays enabled; otherwise it is disabled when SC_CLOSE is disabled
    // or grayed in that menu.
    const BOOL closeEnabled = systemMenu == nullptr ||
                              (::GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
    // All four ids are visited on every pass, so a button that is no longer wanted is removed
    // rather than left stale.
    for (UINT id : {kCommandClose, kCommandRestore, kCommandMaximize, kCommandMinimize}) {
        const BOOL show = std::find(shown.begin(), shown.end(), id) != shown.end();
        BOOL enabled = TRUE;
        // Close follows the system menu, Minimize follows the minimize box, and both Restore and
        // Maximize follow the maximize box.
        if (id == kCommandClose)
            enabled = closeEnabled;
        else if (id == kCommandMinimize)
            enabled = frame.minimizeBox;
        else
            enabled = frame.maximizeBox;
        CRect rect(0, 0, 0, 0);
        if (show) {
            // Buttons are squares as tall as the area, taken off its right end: an area of 0..200
            // with height 20 puts Close at 180..200, the next button at 160..180, and so on.
            const int size = area.Height();
            rect = CRect(area.right - size, area.top, area.right, area.bottom);
            area.right -= size;
        }
        SetCaptionButton(id, show, enabled, rect);
    }
    // A composited frame reserves a fixed width on the right instead of placing button controls.
    if (frame.composited)
        area.right -= kComposedButtonsWidth;
    // The narrowed area is stored on the ribbon; RepositionContextHeaders and PlaceTitle both
    // start from it.
    m_pRibbon->SetCaptionAreaRect(area);
    PlaceTitle(area);
}

void CTKPRibbonCaptionLayout::SetCaptionButton(UINT id, BOOL show, BOOL enabled, CRect rect)
{
    CTKPControls* controls = m_pRibbon->GetControls();
    CTKPControl* button = controls->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    if (!show) {
        if (button != nullptr)
            controls->Remove(button);
        return;
    }
    if (button == nullptr) {
        // Buttons are created only on first need; the caption text is taken from the frame's
        // system menu for that command id.
        auto* created = new CTKPRibbonBar::CControlCaptionButton(m_pRibbon->GetFrameHook());
        created->SetCaptionFromSystemMenu(id);
        button = controls->AddControl(created, static_cast<int>(id), created->GetCaptionRaw());
    }
    button->SetEnabled(enabled);
    button->SetRect(rect);
}

void CTKPRibbonCaptionLayout::PlaceTitle(CRect area)
{
    CRect title(area.left + kTitleIndent, area.top, area.right, area.bottom);
    CString text;
    if (CWnd* frame = CWnd::FromHandle(m_pRibbon->GetFrameHook()->GetFrame()))
        frame->GetWindowText(text);
    int width = kTitlePadding;
    // Without a DC, only the padding counts toward the title width.
    if (m_pDC != nullptr) {
        auto* look = dynamic_cast<TKPPaintThemes::CTKPOffice2007Theme*>(m_pRibbon->GetPaintManager());
        // The caption font is selected only for an Office 2007 theme, and it is restored
        // afterwards so the DC is left as it was found.
        CFont* old = look != nullptr ? m_pDC->SelectObject(&look->GetCaptionFont()) : nullptr;
        width += m_pDC->GetTextExtent(text).cx;
        if (look != nullptr)
            m_pDC->SelectObject(old);
    }
    // The text is clipped to the room left and then centred: a 300-wide title box and text 100
    // wide give a width of 120 at offset (300 - 120) / 2 = 90.
    const int available = std::max(0, title.Width());
    width = std::min(width, available);
    CRect placed(title.left + (title.Width() - width) / 2, title.top, 0, title.bottom);
    placed.right = placed.left + width;
    CRect meets;
    const CRect quickAccess = m_pRibbon->GetQuickAccessRect();
    // If the centred title overlaps a quick-access bar above the ribbon, it is recentred over the
    // whole caption area instead.
    if (meets.IntersectRect(&placed, &quickAccess) && !m_pRibbon->IsQuickAccessBelowRibbon()) {
        const CRect whole = m_pRibbon->GetCaptionAreaRect();
        width = std::min(width, whole.Width());
        placed = CRect(whole.left + (whole.Width() - width) / 2, title.top, 0, title.bottom);
        placed.right = placed.left + width;
    }
    m_pRibbon->SetCaptionTextRect(placed);
}

std::vector<CTKPRibbonCaptionLayout::HeaderRun>
CTKPRibbonCaptionLayout::FindHeaderRuns(const std::vector<CTKPRibbonTab*>& tabs, int top, int bottom)
{
    std::vector<HeaderRun> runs;
    // Only the last element is ever referenced through this pointer, and it is re-taken after each
    // push_back, so reallocation never leaves it dangling.
    HeaderRun* current = nullptr;
    for (CTKPRibbonTab* tab : tabs) {
        // Hidden tabs are skipped without ending the current run.
        if (!tab->IsVisible())
            continue;
        // A tab is contextual only when it has both a context colour and a non-empty context
        // caption.
        const BOOL contextual = tab->GetContextColor() != CTKPRibbonTab::kContextNone && !tab->GetContextCaption().IsEmpty();
        if (!contextual) {
            current = nullptr;
            continue;
        }
        const CRect rect = tab->GetRect();
        // A tab joins the run when its colour and caption equal those of the run's first tab; the
        // run's rectangle then stretches to the tab's right edge.
        if (current != nullptr && current->first->GetContextColor() == tab->GetContextColor() &&
            current->first->GetContextCaption() == tab->GetContextCaption()) {
            current->last = tab;
            current->rect.right = rect.right;
            continue;
        }
        HeaderRun run;
        run.first = run.last = tab;
        run.rect = CRect(rect.left, top, rect.right, bottom);
        runs.push_back(run);
        current = &runs.back();
    }
    return runs;
}

BOOL CTKPRibbonCaptionLayout::SpreadContextHeaders(std::vector<CRect>& headers, int left, int right)
{
    // The forward pass pushes every header that starts left of the running position to the right,
    // stopping at the first header already clear: with left 100, the headers [80,130) and
    // [140,200) become [100,150) and [150,210).
    int position = left;
    for (CRect& header : headers) {
        if (header.left >= position)
            break;
        // Only headers that are moved are widened to the minimum width; headers left untouched
        // keep their width.
        const int width = std::max(header.Width(), kMinHeaderWidth);
        header.left = position;
        header.right = position + width;
        position = header.right;
    }
    int limit = right;
    // The backward pass pulls headers that overrun the right edge to the left, and fails when one
    // would cross the position the forward pass reached.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        CRect& header = *it;
        if (header.right <= limit)
            break;
        const int width = std::max(header.Width(), kMinHeaderWidth);
        header.right = limit;
        header.left = limit - width;
        if (header.left < position)
            return FALSE;
        limit = header.left;
    }
    // A final check rejects any overlap between neighbours that neither pass resolved.
    for (size_t i = 1; i < headers.size(); ++i) {
        if (headers[i].left < headers[i - 1].right)
            return FALSE;
    }
    return headers.empty() || (headers.front().left >= left && headers.back().right <= right);
}

void CTKPRibbonCaptionLayout::RepositionContextHeaders()
{
    std::vector<CTKPRibbonTabContextHeader*>& headers = m_pRibbon->GetContextHeaders();
    // The old headers are deleted, and each tab's pointer is cleared below, so no tab keeps a
    // deleted header.
    for (CTKPRibbonTabContextHeader* header : headers)
        delete header;
    headers.clear();
    std::vector<CTKPRibbonTab*> tabs;
    for (int i = 0; i < m_pRibbon->GetTabCount(); ++i) {
        tabs.push_back(m_pRibbon->GetTab(i));
        tabs.back()->SetContextHeader(nullptr);
    }
    CRect area = m_pRibbon->GetCaptionAreaRect();
    // With an unthemed frame, the button step never ran, so the quick-access edge is applied here
    // instead.
    if (!m_pRibbon->IsFrameThemed() && m_pRibbon->IsQuickAccessVisible() && !m_pRibbon->IsQuickAccessBelowRibbon())
        area.left = QuickAccessEdge();
    const CRect caption = m_pRibbon->GetCaptionRect();
    const std::vector<HeaderRun> runs = FindHeaderRuns(tabs, caption.top + kHeaderTopInset, caption.bottom);
    std::vector<CRect> rects;
    for (const HeaderRun& run : runs)
        rects.push_back(run.rect);
    // When the headers do not fit, none are created, and every tab has already been reset to no
    // header.
    if (rects.empty() || !SpreadContextHeaders(rects, area.left, area.right))
        return;
    // rects[i] belongs to runs[i], because both were built in the same order.
    for (size_t i = 0; i < runs.size(); ++i) {
        auto* header = new CTKPRibbonTabContextHeader(runs[i].first, rects[i]);
        header->m_pLastTab = runs[i].last;
        headers.push_back(header);
        for (CTKPRibbonTab* tab : tabs) {
            // Tabs are matched by index range, so hidden tabs inside a run also point at its
            // header.
            if (tab->GetIndex() >= runs[i].first->GetIndex() && tab->GetIndex() <= runs[i].last->GetIndex())
                tab->SetContextHeader(header);
        }
    }
    // The title is checked only after the headers exist, because it must move around them.
    AvoidTitle(area);
}

BOOL CTKPRibbonCaptionLayout::PlaceTitleBesideHeaders(CRect& title, std::vector<CRect>& headers, CRect area,
                                                      int spanTop, int spanBottom)
{
    if (headers.empty() || title.IsRectEmpty())
        return TRUE;
    // The span assumes the headers are in left-to-right order.
    const CRect span(headers.front().left, spanTop, headers.back().right, spanBottom);
    CRect meets;
    if (!meets.IntersectRect(&span, &title))
        return TRUE;
    const int width = title.Width();
    CRect placed = title;
    // The title and headers are changed only on success; placement and spreading work on copies
    // until then.
    std::vector<CRect> spread = headers;
    // The title goes to the side of the span where its centre lies: with area 0..600, span
    // 100..300 and title 250..350, the centre 300 is right of 200, and 300 + 100 fits, so the
    // title becomes 300..400.
    if (span.CenterPoint().x < title.CenterPoint().x) {
        if (span.right + width <= area.right) {
            placed.OffsetRect(span.right - placed.left, 0);
        } else {
            // When there is no room beside the span, the title is pinned to the area's end, and
            // the headers must squeeze into what remains.
            placed.OffsetRect(area.right - width - placed.left, 0);
            if (!SpreadContextHeaders(spread, area.left, area.right - width))
                return FALSE;
        }
    } else {
        if (span.left - width >= area.left) {
            placed.OffsetRect(span.left - width - placed.left, 0);
        } else {
            placed.OffsetRect(area.left - placed.left, 0);
            if (!SpreadContextHeaders(spread, area.left + width, area.right))
                return FALSE;
        }
    }
    title = placed;
    headers = spread;
    return TRUE;
}

// The title moves beside the headers' span; when it fits on neither side the headers go.
void CTKPRibbonCaptionLayout::AvoidTitle(CRect area)
{
    std::vector<CTKPRibbonTabContextHeader*>& headers = m_pRibbon->GetContextHeaders();
    CRect title = m_pRibbon->GetCaptionTextRect();
    if (headers.empty() || title.IsRectEmpty())
        return;
    std::vector<CRect> rects;
    for (CTKPRibbonTabContextHeader* header : headers)
        rects.push_back(header->m_rcRect);
    const CRect caption = m_pRibbon->GetCaptionRect();
    // The overlap test uses a top inset of 6, while the headers themselves start at an inset of 4.
    if (!PlaceTitleBesideHeaders(title, rects, area, caption.top + kHeaderSpanTopInset, caption.bottom)) {
        // The tabs must not keep pointing at the headers that go.
        for (int i = 0; i < m_pRibbon->GetTabCount(); ++i)
            m_pRibbon->GetTab(i)->SetContextHeader(nullptr);
        for (CTKPRibbonTabContextHeader* header : headers)
            delete header;
        headers.clear();
        return;
    }
    // The spread rectangles are written back in order, because rects was filled from headers in
    // the same order.
    for (size_t i = 0; i < headers.size(); ++i)
        headers[i]->m_rcRect = rects[i];
    m_pRibbon->SetCaptionTextRect(title);
}
