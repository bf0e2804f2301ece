/*
 * Status bar over the native status control that keeps its panes as reference-counted objects in
 * m_paneObjects and maps the visible ones onto the control's parts. SetIndicators builds the
 * panes; UpdateAllPanes renumbers them, lays out part edges with CalcRightEdges and pushes texts
 * through SendPaneText. The pane setters change one field and then redo the layout, the text or
 * just a repaint. With a paint manager the bar paints itself into a memory bitmap; without one the
 * native control paints. Window-text messages read and write the first pane with id 0.
 */
#include "CTKPStatusBar.h"
#include "CTKPToolTipContext.h"

#include "CTKAuxData.h"
#include "CTKPCommandBars.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPPaintManager.h"
#include "CTKPStatusBarPane.h"

#include <commctrl.h>

// Besides painting and layout, the map takes the window-text messages away from the native control
// so they serve the free-text pane, and catches SB_SETMINHEIGHT to remember the height for
// CalcFixedLayout.
IMPLEMENT_DYNAMIC(CTKPStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CTKPStatusBar, CStatusBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(kStatusBarFrameQuery, OnStatusBarFrameQuery)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {
// The command-update element of one of the toolkit status bar's panes.
class CTKPStatusCmdUI : public CCmdUI {
public:
    // Maps enabling onto SBPS_DISABLED; setting m_bEnableChanged tells CCmdUI::DoUpdate that a
    // handler answered, so it does not disable the pane itself.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        CTKPStatusBar* bar = static_cast<CTKPStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
    }
    // A checked state shows as SBPS_POPOUT, a raised part.
    void SetCheck(int check) override
    {
        CTKPStatusBar* bar = static_cast<CTKPStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
    }
    void SetText(LPCTSTR text) override
    {
        static_cast<CTKPStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text, TRUE);
    }
};

// Create keeps only the bits of kKeptWindowStyle in the window style and only those of
// kKeptBarStyle in m_dwStyle.
const DWORD kKeptWindowStyle = 0xFFBF004E;
const DWORD kControlStyle = CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE | CCS_NODIVIDER;
const DWORD kKeptBarStyle = 0x40FFFF;
const DWORD kBottomWithTopBorder = 0x8200;
const DWORD kBorderStyleMask = 0xFF00;
const DWORD kDroppedBorderBits = 0xF80;
const UINT kFirstPaneStyle = SBPS_STRETCH | SBPS_NOBORDERS;
// Divisor for the width of id-0 panes: a 1920-pixel screen gives 480.
const int kScreenQuarter = 4;
const DWORD kBarBorderBits = CBRS_BORDER_ANY;
// WM_NCCALCSIZE keeps the top border inside the client area: the panes start below it.
const int kTopBorderInClient = 2;
// Gap between icon and text, added only when the text and margins already take some width.
const int kIconTextGap = 2;
}

CTKPStatusBar::CTKPStatusBar()
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    // Only a top border of two pixels; the sides and the bottom have none.
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
    // Held through its reference count: the destructor releases it with InternalRelease after the
    // panes.
    m_pToolTipContext = new CTKPToolTipContext();
    NONCLIENTMETRICSW metrics;
    LoadNonClientMetrics(&metrics);
    // The bar's font is the system status font, set on the control in OnCreate.
    m_fontBar.CreateFontIndirect(&metrics.lfStatusFont);
}

CTKPStatusBar::~CTKPStatusBar()
{
    RemoveAllPanes();
    m_pToolTipContext->InternalRelease();
}

BOOL CTKPStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_BAR_CLASSES };
    // Registers the status control's window class before CWnd::Create uses it.
    InitCommonControlsEx(&controls);
    // When the alignment and border bits equal kBottomWithTopBorder exactly, the
    // kDroppedBorderBits are cleared before the style is split.
    if ((style & kBorderStyleMask) == kBottomWithTopBorder)
        style &= ~kDroppedBorderBits;
    m_dwStyle = style & kKeptBarStyle;
    // kControlStyle stops the control from placing and sizing itself, so the frame's layout
    // decides where the bar goes.
    DWORD windowStyle = (style & kKeptWindowStyle) | kControlStyle;
    // A size grip only for a resizable parent.
    if (parent != nullptr && (parent->GetStyle() & WS_THICKFRAME) != 0)
        windowStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAMEW, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id);
}

int CTKPStatusBar::OnCreate(LPCREATESTRUCT create)
{
    if (CStatusBar::OnCreate(create) == -1)
        return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontBar.GetSafeHandle()));
    // Sent rather than stored directly so that OnSetMinHeight also records kMinHeight in
    // m_nMinHeight.
    SendMessage(SB_SETMINHEIGHT, kMinHeight);
    return 0;
}

CFont* CTKPStatusBar::GetBarFont() const
{
    return m_fontBar.GetSafeHandle() != nullptr ? const_cast<CFont*>(&m_fontBar) : nullptr;
}

CTKPImageManager* CTKPStatusBar::GetImageManager() const
{
    // Outside command bars the shared image manager supplies the icons.
    return m_pCommandBars != nullptr ? m_pCommandBars->GetImageManager() : &ImageManagerInstance();
}

void CTKPStatusBar::RemoveAllPanes()
{
    for (CTKPStatusBarPane* pane : m_paneObjects)
        pane->InternalRelease();
    m_paneObjects.clear();
}

int CTKPStatusBar::MeasureText(const CString& text, CFont* font) const
{
    // Measures on the window's DC; with no font given the DC's current font is used. Empty text
    // measures 0.
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font->GetSafeHandle()) : nullptr;
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    if (old != nullptr)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return extent.cx;
}

void CTKPStatusBar::UpdatePaneWidth(CTKPStatusBarPane* pane)
{
    // Example: text 40 wide with margins 2 and 2 gives 44; a 16-pixel icon makes it 44 + 16 + 2 =
    // 62. An icon alone, with no text or margins, gives just 16.
    int width = MeasureText(pane->m_strText, pane->GetTextFont()) + pane->m_rcMargins.left + pane->m_rcMargins.right;
    if (CTKPImageManagerIcon* icon = pane->GetIcon())
        width += icon->GetWidth() + (width > 0 ? kIconTextGap : 0);
    pane->m_cxText = width;
}

BOOL CTKPStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Replaces every pane; a count of zero yields no panes, and the control then gets one part
    // spanning the bar.
    RemoveAllPanes();
    BOOL complete = TRUE;
    for (int i = 0; i < count; ++i) {
        CTKPStatusBarPane* pane = new CTKPStatusBarPane();
        pane->m_nID = ids[i];
        pane->m_pStatusBar = this;
        // Id 0 is a free-text pane: no resource text, a quarter of the screen width, and
        // stretching without borders when it comes first.
        if (pane->m_nID == 0) {
            pane->m_cxText = GetSystemMetrics(SM_CXSCREEN) / kScreenQuarter;
            if (i == 0)
                pane->m_nStyle = kFirstPaneStyle;
        } else if (!pane->m_strText.LoadString(pane->m_nID)) {
            // A missing string resource drops this pane and stops the loop: the panes built so far
            // stay and are laid out, but FALSE is returned.
            pane->InternalRelease();
            complete = FALSE;
            break;
        } else {
            UpdatePaneWidth(pane);
        }
        m_paneObjects.push_back(pane);
    }
    UpdateAllPanes(TRUE, TRUE);
    return complete;
}

CTKPStatusBarPane* CTKPStatusBar::GetPane(int index) const
{
    // Out-of-range indices give null, which the setters below check before doing anything.
    return index >= 0 && index < GetPaneCount() ? m_paneObjects[static_cast<size_t>(index)] : nullptr;
}

int CTKPStatusBar::PaneIndexOf(UINT id) const
{
    // When ids repeat, the first pane with the id wins.
    for (int i = 0; i < GetPaneCount(); ++i) {
        if (m_paneObjects[static_cast<size_t>(i)]->m_nID == id)
            return i;
    }
    return -1;
}

int CTKPStatusBar::GetVisiblePaneCount() const
{
    int visible = 0;
    for (const CTKPStatusBarPane* pane : m_paneObjects)
        visible += pane->m_bVisible ? 1 : 0;
    return visible;
}

void CTKPStatusBar::SendPaneText(CTKPStatusBarPane* pane)
{
    // Cleared even when nothing is sent, so Draw does not retry a hidden pane; UpdateAllPanes
    // sends its text once it is visible again.
    pane->m_dwState &= ~CTKPStatusBarPane::kPendingText;
    if (GetSafeHwnd() == nullptr || pane->m_nVisibleIndex < 0)
        return;
    // The low word of the style carries the drawing types the control understands, such as
    // SBPS_NOBORDERS and SBPS_POPOUT, next to the part number; SBPS_DISABLED and SBPS_STRETCH lie
    // above it and stay the bar's own.
    const WPARAM part = (pane->m_nStyle & 0xFFFF) | static_cast<WPARAM>(pane->m_nVisibleIndex);
    // A disabled pane shows empty text while m_strText keeps its text for when the pane is enabled
    // again.
    LPCWSTR text = (pane->m_nStyle & SBPS_DISABLED) != 0 ? L"" : static_cast<LPCWSTR>(pane->m_strText);
    // The native bar paints the part at once when its text changes (a paint sent from inside
    // SB_SETTEXT). That paint is left undone, so the whole bar is painted once, when the thread
    // gets to it. Its drawing is not turned off instead: that hides the bar for the moment.
    m_bTextArriving = true;
    ::SendMessageW(m_hWnd, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text));
    m_bTextArriving = false;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

BOOL CTKPStatusBar::SetPaneText(int index, LPCWSTR text, BOOL update)
{
    CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return FALSE;
    const CString newText(text != nullptr ? text : L"");
    // Unchanged text is not sent again unless an earlier deferred send is still pending.
    if (pane->m_strText == newText && (pane->m_dwState & CTKPStatusBarPane::kPendingText) == 0)
        return TRUE;
    pane->m_strText = newText;
    // A hidden pane keeps the new text and returns FALSE; SetPaneVisible sends it when the pane is
    // shown.
    if (!pane->m_bVisible)
        return FALSE;
    // Without update the text waits under kPendingText until Draw sends it before the next paint.
    if (update)
        SendPaneText(pane);
    else
        pane->m_dwState |= CTKPStatusBarPane::kPendingText;
    return TRUE;
}

CString CTKPStatusBar::GetPaneText(int index) const
{
    CTKPStatusBarPane* pane = GetPane(index);
    return pane != nullptr ? pane->m_strText : CString();
}

UINT CTKPStatusBar::GetPaneStyle(int index) const
{
    CTKPStatusBarPane* pane = GetPane(index);
    return pane != nullptr ? pane->m_nStyle : 0;
}

void CTKPStatusBar::SetPaneStyle(int index, UINT style)
{
    CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->m_nStyle == style)
        return;
    // Only SBPS_STRETCH changes part widths, so only it forces a relayout; the text is resent in
    // every case because the drawing-type bits travel with SB_SETTEXT.
    const BOOL stretchChanged = ((pane->m_nStyle ^ style) & SBPS_STRETCH) != 0;
    pane->m_nStyle = style;
    if (stretchChanged)
        UpdateAllPanes(TRUE, FALSE);
    SendPaneText(pane);
}

void CTKPStatusBar::SetPaneVisible(int index, BOOL visible)
{
    CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->m_bVisible == visible)
        return;
    pane->m_bVisible = visible;
    // Showing or hiding shifts the visible index of every later pane, so the parts and all texts
    // are redone.
    UpdateAllPanes(TRUE, TRUE);
}

void CTKPStatusBar::SetPaneFont(int index, const LOGFONT* font)
{
    CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return;
    // A null font leaves the pane with no font of its own; its width is measured again either way.
    pane->m_font.DeleteObject();
    if (font != nullptr)
        pane->m_font.CreateFontIndirect(font);
    UpdatePaneWidth(pane);
    UpdateAllPanes(TRUE, FALSE);
    RedrawPanes();
}

void CTKPStatusBar::SetPaneIcon(int index, int iconIndex)
{
    CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->m_nIconIndex == iconIndex)
        return;
    pane->m_nIconIndex = iconIndex;
    UpdatePaneWidth(pane);
    UpdateAllPanes(TRUE, FALSE);
    RedrawPanes();
}

void CTKPStatusBar::SetPaneColors(int index, COLORREF text, COLORREF background)
{
    // Colours, alignment and disabled-text display change only the painting, so a repaint is
    // enough.
    if (CTKPStatusBarPane* pane = GetPane(index)) {
        pane->m_clrText = text;
        pane->m_clrBackground = background;
        RedrawPanes();
    }
}

void CTKPStatusBar::SetPaneAlignment(int index, int alignment)
{
    if (CTKPStatusBarPane* pane = GetPane(index)) {
        pane->m_nAlignment = alignment;
        RedrawPanes();
    }
}

void CTKPStatusBar::SetPaneShowDisabledText(int index, BOOL show)
{
    if (CTKPStatusBarPane* pane = GetPane(index)) {
        pane->m_bShowDisabledText = show;
        RedrawPanes();
    }
}

void CTKPStatusBar::RedrawPanes()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CTKPStatusBar::EnablePaintManager(BOOL use)
{
    m_bUsePaintManager = use;
    // Erases too, since switching between native and own painting changes who fills the background
    // (see OnEraseBkgnd).
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CTKPStatusBar::SetDrawDividers(BOOL draw)
{
    m_bDrawDividers = draw;
    RedrawPanes();
}

std::vector<int> CTKPStatusBar::CalcRightEdges(const std::vector<int>& widths, const std::vector<bool>& stretch,
                                               int spare, int start, int between)
{
    // Spare width is shared among stretching panes in order, each taking the remaining spare over
    // the stretching panes left: spare 10 over three gives 3, then 7/2 = 3, then 4/1 = 4, so the
    // remainder lands on later panes.
    int stretching = 0;
    for (bool s : stretch)
        stretching += s ? 1 : 0;
    std::vector<int> edges;
    int position = start;
    for (size_t i = 0; i < widths.size(); ++i) {
        position += widths[i] + kPaneSpacing;
        // No share when spare is zero or negative: panes keep their own widths even if they then
        // run past the bar.
        if (stretch[i] && spare > 0 && stretching > 0) {
            const int share = spare / stretching;
            position += share;
            spare -= share;
        }
        if (stretch[i])
            --stretching;
        // Each stored value is a right edge; the next pane begins after the between-parts gap.
        edges.push_back(position);
        position += between;
    }
    return edges;
}

void CTKPStatusBar::UpdateAllPanes(BOOL resize, BOOL updateText)
{
    std::vector<int> widths;
    std::vector<bool> stretch;
    int visibleIndex = 0;
    for (size_t i = 0; i < m_paneObjects.size(); ++i) {
        CTKPStatusBarPane* pane = m_paneObjects[i];
        // Indices are renumbered even with no window, so GetPaneRect and SendPaneText find the
        // current visible index; hidden panes get -1.
        pane->m_nIndex = static_cast<int>(i);
        pane->m_nVisibleIndex = pane->m_bVisible ? visibleIndex++ : -1;
        if (pane->m_bVisible) {
            widths.push_back(pane->m_cxText);
            stretch.push_back((pane->m_nStyle & SBPS_STRETCH) != 0);
        }
    }
    if (GetSafeHwnd() == nullptr)
        return;
    if (resize) {
        CRect client;
        GetWindowRect(&client);
        client.OffsetRect(-client.left, -client.top);
        // The bar's inside width, less any room that CalcInsideRect leaves for the size grip.
        CalcInsideRect(client, TRUE);
        int borders[3] = {};
        // SB_GETBORDERS fills the horizontal border, the vertical border and the gap between
        // parts; the first is where the first part starts, the third the gap used between parts.
        SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        // The loop counts a gap after every pane, one more than lie between them, hence the added
        // gap: widths 100 and 60 with gap 2 in 500 leave 502 - 164 - 2*kPaneSpacing = 338 -
        // 2*kPaneSpacing.
        int spare = client.Width() + borders[2];
        for (int width : widths)
            spare -= width + borders[2] + kPaneSpacing;
        std::vector<int> edges = CalcRightEdges(widths, stretch, spare, borders[0], borders[2]);
        // With no visible pane, one part with right edge -1 spans to the control's right end.
        if (edges.empty())
            edges.push_back(-1);
        SendMessage(SB_SETPARTS, static_cast<WPARAM>(edges.size()), reinterpret_cast<LPARAM>(edges.data()));
        // Hosted windows follow the new parts.
        PlacePaneWindows();
    }
    if (updateText) {
        for (CTKPStatusBarPane* pane : m_paneObjects) {
            if (pane->m_bVisible)
                SendPaneText(pane);
        }
    }
}

int CTKPStatusBar::FreeTextPane() const
{
    // The window-text messages use the first pane with id 0.
    return PaneIndexOf(0);
}

int CTKPStatusBar::CopyText(const CString& text, LPWSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    // Copies at most size - 1 characters and always terminates: a 5-character text with size 4
    // copies 3 and returns 3.
    const int copied = text.GetLength() < size - 1 ? text.GetLength() : size - 1;
    if (copied > 0)
        memcpy(buffer, static_cast<LPCWSTR>(text), sizeof(WCHAR) * static_cast<size_t>(copied));
    buffer[copied] = 0;
    return copied;
}

LRESULT CTKPStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const int index = FreeTextPane();
    // Returns -1 when there is no id-0 pane to hold the text.
    if (index < 0)
        return -1;
    SetPaneText(index, reinterpret_cast<LPCWSTR>(lParam), TRUE);
    return 0;
}

LRESULT CTKPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int index = FreeTextPane();
    if (index < 0)
        return 0;
    // Clamps the buffer size to the int range before copying.
    const int size = wParam > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wParam);
    const int copied = CopyText(GetPaneText(index), reinterpret_cast<LPWSTR>(lParam), size);
    return size > 0 ? copied + 1 : 0;
}

LRESULT CTKPStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int index = FreeTextPane();
    return index < 0 ? 0 : GetPaneText(index).GetLength();
}

LRESULT CTKPStatusBar::OnStatusBarFrameQuery(WPARAM, LPARAM)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    // Answers 1 only when a paint manager is in use and it themes the status bar.
    return paintManager != nullptr && paintManager->m_themedStatusBar ? 1 : 0;
}

void CTKPStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CTKPStatusCmdUI state;
    state.m_pOther = this;
    // Each pane with a non-zero id is routed through DoUpdate with its index and id; the handlers'
    // calls land in CTKPStatusCmdUI and change that pane.
    state.m_nIndexMax = static_cast<UINT>(GetPaneCount());
    for (int i = 0; i < GetPaneCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_paneObjects[static_cast<size_t>(i)]->m_nID;
        // Free-text panes (id 0) carry prompts: nobody updates them.
        if (state.m_nID != 0)
            state.DoUpdate(target, disableIfNoHandler);
    }
}

// ---- painting ----

CTKPPaintManager* CTKPStatusBar::GetPaintManager() const
{
    // Null hands all painting back to the native control (see OnPaint, OnEraseBkgnd and
    // OnPrintClient).
    if (!m_bUsePaintManager)
        return nullptr;
    if (m_pCommandBars != nullptr)
        return m_pCommandBars->GetPaintManager();
    return GetGlobalPaintManager();
}

BOOL CTKPStatusBar::HasSizeGrip() const
{
    CWnd* parent = GetParent();
    // A maximized parent hides the grip even when the control has SBARS_SIZEGRIP.
    return parent != nullptr && (parent->GetStyle() & WS_THICKFRAME) != 0 && (GetStyle() & SBARS_SIZEGRIP) != 0 &&
           !parent->IsZoomed();
}

void CTKPStatusBar::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    // Texts deferred with update FALSE reach the control first, so it holds the latest text before
    // the panes are drawn.
    for (CTKPStatusBarPane* pane : m_paneObjects) {
        if ((pane->m_dwState & CTKPStatusBarPane::kPendingText) != 0)
            SendPaneText(pane);
    }
    paintManager->FillStatusBar(dc, this);
    const int visible = GetVisiblePaneCount();
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < GetPaneCount(); ++i) {
        CTKPStatusBarPane* pane = m_paneObjects[static_cast<size_t>(i)];
        CRect rect = GetPaneRect(i);
        // Hidden panes and failed SB_GETRECT calls give an empty rectangle and are skipped.
        if (rect.IsRectEmpty())
            continue;
        // The control's part rectangles give the columns; the rows are the bar's.
        rect.top = client.top + kTopBorderInClient;
        rect.bottom = client.bottom;
        // Borders only for bordered panes while dividers are on; the flag marks the last visible
        // pane.
        if ((pane->m_nStyle & SBPS_NOBORDERS) == 0 && m_bDrawDividers)
            paintManager->DrawStatusBarPaneBorder(dc, rect, pane->m_nVisibleIndex == visible - 1);
        paintManager->DrawStatusBarPaneEntry(dc, rect, pane);
    }
    if (HasSizeGrip())
        paintManager->DrawStatusBarGripper(dc, client);
}

void CTKPStatusBar::OnPaint()
{
    // Left waiting for the paint the thread gets to (see SendPaneText).
    if (m_bTextArriving)
        return;
    // Without a paint manager the native control paints itself.
    if (GetPaintManager() == nullptr) {
        Default();
        return;
    }
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // Drawing into a client-sized bitmap and copying it with one BitBlt keeps partly drawn states
    // off the screen.
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    Draw(&memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

LRESULT CTKPStatusBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (GetPaintManager() == nullptr)
        return Default();
    // WM_PRINTCLIENT brings the target DC in wParam; the bar draws straight into it.
    Draw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

BOOL CTKPStatusBar::OnEraseBkgnd(CDC* dc)
{
    // With a paint manager the background is left unerased: Draw fills the whole bar with
    // FillStatusBar.
    return GetPaintManager() != nullptr ? TRUE : CStatusBar::OnEraseBkgnd(dc);
}

// ---- hosted windows and tips ----

void CTKPStatusBar::SetPaneWindow(int index, CWnd* window, BOOL autoDelete)
{
    CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return;
    // Only the handle is kept; UpdateAllPanes places the window on the pane through
    // PlacePaneWindows.
    pane->m_hWndPane = window != nullptr ? window->GetSafeHwnd() : nullptr;
    pane->m_bAutoDeleteWnd = autoDelete;
    UpdateAllPanes(TRUE, FALSE);
}

void CTKPStatusBar::SetPaneToolTip(int index, LPCWSTR text)
{
    // An empty tip means the pane shows none (see OnToolHitTest).
    if (CTKPStatusBarPane* pane = GetPane(index))
        pane->m_strToolTip = text != nullptr ? text : L"";
}

CRect CTKPStatusBar::GetPaneRect(int index) const
{
    CRect rect(0, 0, 0, 0);
    const CTKPStatusBarPane* pane = GetPane(index);
    // Empty for an unknown or hidden pane, no window, or a failed SB_GETRECT.
    if (pane == nullptr || !pane->m_bVisible || pane->m_nVisibleIndex < 0 || m_hWnd == nullptr ||
        !::SendMessageW(m_hWnd, SB_GETRECT, static_cast<WPARAM>(pane->m_nVisibleIndex), reinterpret_cast<LPARAM>(&rect)))
        return CRect(0, 0, 0, 0);
    if (pane->m_nVisibleIndex == GetVisiblePaneCount() - 1) {
        // The last pane takes the rest of the bar when it stretches, else just its own width.
        const int edge = ::GetSystemMetrics(SM_CXEDGE);
        if ((pane->m_nStyle & SBPS_STRETCH) != 0) {
            CRect client;
            GetClientRect(&client);
            rect.right = client.right;
            // A stretching last pane stops short of the grip by a small icon's width and one edge.
            if ((GetStyle() & SBARS_SIZEGRIP) != 0)
                rect.right -= ::GetSystemMetrics(SM_CXSMICON) + edge;
        } else {
            // A fixed last pane ends at its measured width plus three edges: with SM_CXEDGE 2 and
            // m_cxText 62, at left + 68.
            rect.right = rect.left + pane->m_cxText + 3 * edge;
        }
    }
    return rect;
}

int CTKPStatusBar::HitTestPane(CPoint point, CRect* rect) const
{
    for (int i = 0; i < GetPaneCount(); ++i) {
        const CRect pane = GetPaneRect(i);
        // The first pane containing the point wins; -1 when none does.
        if (!pane.IsRectEmpty() && pane.PtInRect(point)) {
            if (rect != nullptr)
                *rect = pane;
            return i;
        }
    }
    return -1;
}

void CTKPStatusBar::PlacePaneWindows()
{
    const int edge = ::GetSystemMetrics(SM_CXEDGE);
    for (int i = 0; i < GetPaneCount(); ++i) {
        CTKPStatusBarPane* pane = m_paneObjects[static_cast<size_t>(i)];
        // Windows destroyed in the meantime are skipped.
        if (pane->m_hWndPane == nullptr || !::IsWindow(pane->m_hWndPane))
            continue;
        CRect rect = GetPaneRect(i);
        // Bordered panes inset their window by one edge on every side.
        if ((pane->m_nStyle & SBPS_NOBORDERS) == 0)
            rect.DeflateRect(edge, edge);
        ::SetWindowPos(pane->m_hWndPane, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

INT_PTR CTKPStatusBar::OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    // Tools of the base class take precedence; a pane answers only when it has tip text, with its
    // id as the tool id.
    const INT_PTR own = CStatusBar::OnToolHitTest(point, toolInfo);
    if (own != -1)
        return own;
    CRect rect;
    const int index = HitTestPane(point, &rect);
    const CTKPStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->m_strToolTip.IsEmpty())
        return -1;
    if (toolInfo != nullptr)
        FillToolInfo(toolInfo, m_hWnd, pane->m_nID, rect, 0, pane->m_strToolTip);
    return static_cast<INT_PTR>(pane->m_nID);
}

void CTKPStatusBar::OnSize(UINT type, int cx, int cy)
{
    // The toolkit's own panes (the frame work's handler lays out panes of its own kind).
    CControlBar::OnSize(type, cx, cy);
    // Parts are laid out again for the new width.
    UpdateAllPanes(TRUE, FALSE);
    Invalidate(FALSE);
}

// ---- frame, size and hit test ----

void CTKPStatusBar::CalcInsideRect(CRect& rect, BOOL horizontal) const
{
    CStatusBar::CalcInsideRect(rect, horizontal);
    if (!HasSizeGrip())
        return;
    int borders[3] = {};
    ::SendMessageW(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // With a grip the right side also gives up two border widths, the horizontal border and a
    // scroll-bar width, leaving room for the grip.
    rect.right -= 2 * ::GetSystemMetrics(SM_CXBORDER) + borders[0] + ::GetSystemMetrics(SM_CXVSCROLL);
}

CSize CTKPStatusBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CStatusBar::CalcFixedLayout(stretch, horizontal);
    // m_nMinHeight, set through SB_SETMINHEIGHT, is the floor of the height.
    if (size.cy < m_nMinHeight)
        size.cy = m_nMinHeight;
    return size;
}

LRESULT CTKPStatusBar::OnNcHitTest(CPoint)
{
    // Only the size grip belongs to the frame; the rest of the bar is client area.
    return Default() == HTBOTTOMRIGHT ? HTBOTTOMRIGHT : HTCLIENT;
}

void CTKPStatusBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    CRect inside(0, 0, 0, 0);
    CControlBar::CalcInsideRect(inside, TRUE);
    // The client rectangle moves by the control-bar inside offsets, but its top stays
    // kTopBorderInClient higher so the top border is painted as client area.
    RECT& client = params->rgrc[0];
    client.left += inside.left;
    client.top += inside.top - kTopBorderInClient;
    client.right += inside.right;
    client.bottom += inside.bottom;
}

void CTKPStatusBar::OnWindowPosChanging(WINDOWPOS* pos)
{
    // The bar's border lines are the panes' business: the base must not redraw them.
    const DWORD style = m_dwStyle;
    m_dwStyle &= ~kBarBorderBits;
    CStatusBar::OnWindowPosChanging(pos);
    // The full style returns right after, so only the base call sees the border bits removed.
    m_dwStyle = style;
}

void CTKPStatusBar::OnWindowPosChanged(WINDOWPOS* pos)
{
    CStatusBar::OnWindowPosChanged(pos);
    // Only showing or hiding changes the frame's edge.
    if ((pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == 0)
        return;
    // The ribbon's frame draws the status bar's edge into its own border.
    CTKPPaintManager* paintManager = GetPaintManager();
    CWnd* parent = GetParent();
    if (paintManager != nullptr && parent != nullptr && paintManager->BaseTheme() == kRibbonThemeKind)
        parent->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

LRESULT CTKPStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    // The control applies the height first; the value is then kept for CalcFixedLayout.
    const LRESULT result = Default();
    m_nMinHeight = static_cast<int>(wParam);
    return result;
}

LRESULT CTKPStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The panes' tips see the bar's mouse messages before anything else does.
    m_pToolTipContext->RelayWindowMessage(this, message, wParam, lParam);
    return CStatusBar::WindowProc(message, wParam, lParam);
}
