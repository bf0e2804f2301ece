/*
 * Self-drawn scroll-bar logic. CalcGeometry turns a bar rectangle and SCROLLINFO into the pixel
 * positions of arrows and thumb. HitTestPosInfo maps a point onto those parts, and
 * PositionFromOffset maps a thumb offset back to a position. PerformTrackInit runs a captured
 * local message loop after a press: it routes moves to TrackThumb or TrackBox and repeat timers to
 * ContScroll, reporting each step through DoScroll. m_spi holds the current geometry, and
 * m_pSBTrack exists only while a track is open.
 */
#include "CTKPScrollBase.h"
#include "CCursorSource.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPPaintManager.h"
#include <algorithm>

namespace {
const int kStyleDefault = 3;
const int kStyleClassic = 2;
const int kStyleOffice2007 = 5;
const int kThemeKindDefault = 0;
const int kThemeKindOffice2007 = 5;
const int kThemeKindRibbon = 6;
const int kStyleArrowSize = 16;   // arrow size of the toolkit's self-drawn styles
const int kRepeatFirstNumerator = 4;
const int kRepeatFirstDenominator = 5;
const int kRepeatNextDivisor = 10;
const int kThumbHeightsBeyondEnds = 2;
} // namespace

CTKPScrollBase::CTKPScrollBase()
{
    // Zeroed so the hot part, split position and rectangles start at 0; the bar is vertical by
    // default.
    ZeroMemory(&m_spi, sizeof(m_spi));
    m_spi.cbSize = sizeof(m_spi);
    m_spi.fVert = true;
}

CTKPScrollBase::~CTKPScrollBase()
{
    // Null when no track is open, and deleting it does nothing then.
    delete m_pSBTrack;
}

int CTKPScrollBase::StyleForThemeKind(int kind)
{
    // Kind 0 maps to classic, kinds 5 and 6 to the Office 2007 look, and any other kind to the
    // default style.
    if (kind == kThemeKindDefault)
        return kStyleClassic;
    if (kind == kThemeKindOffice2007 || kind == kThemeKindRibbon)
        return kStyleOffice2007;
    return kStyleDefault;
}

int CTKPScrollBase::GetScrollBarStyle() const
{
    // An explicit style wins. Without a paint manager, the default theme kind gives the classic
    // style.
    if (m_nScrollBarStyle != 0)
        return m_nScrollBarStyle;
    CTKPPaintManager* paintManager = GetScrollBarPaintManager();
    return StyleForThemeKind(paintManager ? paintManager->BaseTheme() : kThemeKindDefault);
}

void CTKPScrollBase::CalcGeometry(SCROLLBARPOSINFO& info, const SCROLLINFO& si, int styleArrowSize)
{
    const RECT& rc = info.rc;
    // fVert picks the axis: the length along it goes into pxTop and pxBottom, the thickness across
    // it into pxLeft and pxRight.
    info.pxTop = info.fVert ? rc.top : rc.left;
    info.pxBottom = info.fVert ? rc.bottom : rc.right;
    info.pxLeft = info.fVert ? rc.left : rc.top;
    info.pxRight = info.fVert ? rc.right : rc.bottom;
    info.cxy = info.pxBottom - info.pxTop;
    info.nArrowSize = styleArrowSize;
    // A short bar halves its arrows: a length of 20 gives arrows of 10 each and an empty track.
    const int arrow = std::min(styleArrowSize, info.cxy / 2);
    info.pxUpArrow = info.pxTop + arrow;
    info.pxDownArrow = info.pxBottom - arrow;
    info.pxMin = info.pxTop + arrow;
    info.pxMax = info.pxBottom - arrow;
    info.si = si;

    const int range = si.nMax + 1 - si.nMin;
    const int page = static_cast<int>(si.nPage);
    int thumb = styleArrowSize / 2;
    // The thumb scales with page over range and never gets smaller than half the arrow size. A
    // track of 200 with page 10 and range 100 gives 20; page 1 with range 1000 gives 8.
    if (page != 0 && range != 0)
        thumb = std::max(MulDiv(info.pxMax - info.pxMin, page, range), styleArrowSize / 2);
    info.cpxThumb = thumb;
    // The distance the thumb's top can travel.
    const int freeLength = info.cxy - thumb - 2 * arrow;
    const int effectivePage = page == 0 ? 1 : page;
    // When the page covers the whole range, the division below would have a zero divisor.
    if (range == page)
        info.pxThumbTop = info.pxMin - 1;
    else
        info.pxThumbTop = info.pxMin + MulDiv(si.nPos - si.nMin, freeLength, range - effectivePage);
    info.pxThumbBottom = info.pxThumbTop + thumb;
}

void CTKPScrollBase::CalcScrollBarInfo(LPRECT rect, SCROLLBARPOSINFO* info, SCROLLINFO* scrollInfo)
{
    info->rc = *rect;
    CalcGeometry(*info, *scrollInfo, kStyleArrowSize);
}

int CTKPScrollBase::HitTestPosInfo(const SCROLLBARPOSINFO& info, CPoint point)
{
    // Parts are tested in order: up arrow, split part (only when pxPopup is set), down arrow, page
    // up, thumb, page down.
    if (!PtInRect(&info.rc, point))
        return kHitNone;
    const int along = info.fVert ? point.y : point.x;
    if (along < info.pxUpArrow)
        return kHitLineUp;
    if (info.pxPopup > 0 && along >= info.pxPopup)
        return kHitSplit;
    if (along >= info.pxDownArrow)
        return kHitLineDown;
    if (along < info.pxThumbTop)
        return kHitPageUp;
    if (along < info.pxThumbBottom)
        return kHitThumb;
    return kHitPageDown;
}

int CTKPScrollBase::HitTest(CPoint point) const
{
    return HitTestPosInfo(m_spi, point);
}

int CTKPScrollBase::PositionFromOffset(const SCROLLBARPOSINFO& info, int offset)
{
    const SCROLLINFO& si = info.si;
    const int page = static_cast<int>(si.nPage);
    const int range = si.nMax + 1 - si.nMin;
    // The free length is rebuilt from the actual arrow size (pxMin - pxTop). Offset 90 of 180,
    // with range 100 and page 10, gives 45, the inverse of CalcGeometry's example.
    const int freeLength = info.cxy - info.cpxThumb - 2 * (info.pxMin - info.pxTop);
    if (offset <= 0 || freeLength <= 0)
        return si.nMin;
    if (offset >= freeLength)
        return page == 0 ? si.nMax : si.nMax - page + 1;
    return si.nMin + MulDiv(range - (page == 0 ? 1 : page), offset, freeLength);
}

int CTKPScrollBase::ScrollCodeFor(int hitTest) const
{
    switch (hitTest) {
    case kHitLineUp: return SB_LINEUP;
    case kHitLineDown: return SB_LINEDOWN;
    case kHitPageUp: return SB_PAGEUP;
    case kHitPageDown: return SB_PAGEDOWN;
    // The thumb and split parts give -1.
    default: return -1;
    }
}

void CTKPScrollBase::PerformTrackInit(HWND window, CPoint point, SCROLLBARPOSINFO* info, BOOL direct)
{
    // Does nothing while a track is open, for a dead window, or for a point off the bar.
    if (m_pSBTrack || !IsWindow(window))
        return;
    const int hit = HitTestPosInfo(*info, point);
    if (hit == kHitNone)
        return;
    m_pSBTrack = new SCROLLBARTRACKINFO();
    m_pSBTrack->cbSize = sizeof(SCROLLBARTRACKINFO);
    m_pSBTrack->hitTest = hit;
    m_pSBTrack->hwndTrack = window;
    m_pSBTrack->bDirect = direct != FALSE;
    // posOld is also the position the thumb snaps back to when the pointer leaves the drag area.
    m_pSBTrack->posOld = m_pSBTrack->posNew = info->si.nPos;
    const int along = info->fVert ? point.y : point.x;
    bool thumb = hit == kHitThumb;
    // A direct click on the track or thumb grabs the thumb at its centre, so it jumps under the
    // pointer. Otherwise dpThumb is the pointer's offset inside the thumb.
    if (direct && (hit == kHitPageUp || hit == kHitPageDown || hit == kHitThumb)) {
        thumb = true;   // centre the thumb under the pointer, then drag
        m_pSBTrack->dpThumb = info->cpxThumb / 2;
    } else {
        m_pSBTrack->dpThumb = along - info->pxThumbTop;
    }
    m_pSBTrack->bTrackThumb = thumb;

    SetCapture(window);
    {
        CTKPModalLoopGuard guard(window, window);
        if (thumb) {
            if (info->cpxThumb >= info->pxMax - info->pxMin) {
                guard.ReleaseCapture();   // the thumb fills the track: nothing to drag
                delete m_pSBTrack;
                m_pSBTrack = nullptr;
                return;
            }
            // The first track step reports the old position, then moves straight to the pointer.
            DoScroll(SB_THUMBTRACK, m_pSBTrack->posOld);
            TrackThumb(WM_MOUSEMOVE, point);
        } else {
            DoScroll(ScrollCodeFor(hit), 0);
            // The first repeat waits 4/5 of the double-click time (400 ms at 500 ms); ContScroll
            // repeats at 1/10 of it (50 ms).
            const UINT firstDelay = GetDoubleClickTime() * kRepeatFirstNumerator / kRepeatFirstDenominator;
            m_pSBTrack->nTimer = SetTimer(window, kRepeatTimerId, firstDelay, nullptr);
        }
        MSG msg;
        // The loop also ends as soon as m_pSBTrack is gone.
        while (m_pSBTrack && guard.Pump(msg)) {
            // Messages for other windows are dispatched normally, but timer messages always reach
            // the checks below.
            if (msg.hwnd != window && msg.message != WM_TIMER) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                continue;
            }
            // The coordinates are cast to signed, so points left of or above the window stay
            // negative.
            const CPoint at(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            if (msg.message == WM_TIMER && msg.wParam == kRepeatTimerId && msg.hwnd == window) {
                ContScroll();
            } else if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
                if (thumb)
                    TrackThumb(msg.message, at);
                else
                    TrackBox(msg.message, at);
                // A move without the button means it was released where no button-up reached us.
                if (msg.message == WM_LBUTTONUP || !(msg.wParam & MK_LBUTTON))
                    break;
            } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                // Escape leaves the loop, and EndTracking ends the scroll where it stands.
                break;
            } else {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // Capture is released before EndTracking reports the end of the scroll.
        guard.ReleaseCapture();
    }
    EndTracking();
}

void CTKPScrollBase::TrackThumb(UINT message, CPoint point)
{
    SCROLLBARTRACKINFO* track = m_pSBTrack;
    const int barWidth = m_spi.pxRight - m_spi.pxLeft;
    CRect trackRect(m_spi.rc);
    // The drag area widens the bar sideways by kDragWidenBars bar widths and by two system thumb
    // lengths beyond each end. Outside it, the thumb returns to posOld.
    const int beyond = kThumbHeightsBeyondEnds * GetSystemMetrics(m_spi.fVert ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (m_spi.fVert)
        trackRect.InflateRect(kDragWidenBars * barWidth, beyond);
    else
        trackRect.InflateRect(beyond, kDragWidenBars * barWidth);
    const int along = m_spi.fVert ? point.y : point.x;
    int position = track->posOld;
    if (trackRect.PtInRect(point))
        position = PositionFromOffset(m_spi, along - track->dpThumb - m_spi.pxMin);
    if (message == WM_LBUTTONUP) {
        // The button-up always commits the final position, even when it is unchanged.
        DoScroll(SB_THUMBPOSITION, position);
        RedrawScrollBar();
        return;
    }
    // THUMBTRACK is sent only when the position changes.
    if (position != track->posNew) {
        track->posNew = position;
        DoScroll(SB_THUMBTRACK, position);
    }
}

void CTKPScrollBase::TrackBox(UINT message, CPoint point)
{
    if (message != WM_MOUSEMOVE)
        return;
    // The pressed part stays hot only while the pointer is over it; a redraw happens only on
    // change.
    const int hot = HitTestPosInfo(m_spi, point) == m_pSBTrack->hitTest ? m_pSBTrack->hitTest : kHitNone;
    if (hot != m_spi.ht) {
        m_spi.ht = hot;
        RedrawScrollBar();
    }
}

void CTKPScrollBase::ContScroll()
{
    SCROLLBARTRACKINFO* track = m_pSBTrack;
    // Killed and set again on each tick, so the long first delay turns into the short repeat
    // interval.
    KillTimer(track->hwndTrack, kRepeatTimerId);
    CPoint cursor = CCursorSource::Current().Position();
    ScreenToClient(track->hwndTrack, &cursor);
    const int hit = HitTestPosInfo(m_spi, cursor);
    // A page part ends where the thumb reaches the pointer.
    if (hit == track->hitTest)
        DoScroll(ScrollCodeFor(track->hitTest), 0);
    track->nTimer = SetTimer(track->hwndTrack, kRepeatTimerId, GetDoubleClickTime() / kRepeatNextDivisor, nullptr);
}

void CTKPScrollBase::EndTracking()
{
    if (!m_pSBTrack)
        return;
    const HWND window = m_pSBTrack->hwndTrack;
    // SB_ENDSCROLL is sent first; the window may be destroyed during it, so it is checked again
    // afterwards.
    DoScroll(SB_ENDSCROLL, 0);
    if (IsWindow(window))
        KillTimer(window, kRepeatTimerId);
    delete m_pSBTrack;
    m_pSBTrack = nullptr;
    CPoint cursor = CCursorSource::Current().Position();
    if (IsWindow(window)) {
        ScreenToClient(window, &cursor);
        // The hot part is recomputed from the cursor, so whatever lies under the pointer is drawn
        // hot after the track.
        m_spi.ht = HitTestPosInfo(m_spi, cursor);
        RedrawScrollBar();
    }
}
