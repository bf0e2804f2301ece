/*
 * Computes the layout of one collection's controls, working on a list of per-control records
 * instead of on the controls themselves. Measure fills the records; WrapAt chooses row breaks for
 * a given length and Place turns the breaks into rectangles, so each strategy calls the pair
 * repeatedly while searching for a length. CalcDynamicSize picks the strategy from the mode and
 * the bar's flags, adds the margins, and writes wrap, hide bits and rectangles back to the
 * controls only when tkpLayoutCommit is set. CalcPopupSize stacks the controls in columns and
 * always writes its results back.
 */
#include "CTKPControlsLayout.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPImageManager.h"
#include "CTKPPaintManager.h"
#include <algorithm>
#include <set>
#include <utility>

namespace {
// A bar more than this many times as tall as wide is balanced.
const int kBalanceRatio = 3;
// Style-reducing layout: columns are the button height plus this, and groups are this far apart.
const int kReducedColumnExtra = 34;
const int kReducedGroupGap = 6;
const int kReducedRunLength = 3;
const int kLargeIconSize = 32;
const int kUnboundedLength = 32767;
}

// The parent bar is read once, at construction, and may be null; the device context is used only
// to measure controls.
CTKPControlsLayout::CTKPControlsLayout(CTKPControls* controls, CDC* dc)
    : m_pControls(controls), m_pBar(controls->GetParentBar()), m_pDC(dc)
{
}

BOOL CTKPControlsLayout::IsReducingBar() const
{
    return m_pBar != nullptr && (m_pBar->GetFlags() & kTKPBarFlagReduceStyles) != 0;
}

// Records follow the collection order. An invisible control is measured as 0 by 0, and every
// record starts with the control's current rectangle.
void CTKPControlsLayout::Measure()
{
    m_records.clear();
    for (CTKPControl* control : m_pControls->m_controls) {
        Record record;
        record.control = control;
        record.visible = control->IsVisible(tkpHideWrap);
        record.size = record.visible ? control->GetSize(m_pDC) : CSize(0, 0);
        record.rect = control->GetRect();
        record.beginGroup = control->GetBeginGroup();
        record.style = control->GetEffectiveStyle();
        record.forceWrap = (control->GetFlags() & tkpFlagWrapRow) != 0;
        m_records.push_back(record);
    }
}

// Without a paint manager the separator is 0 by 0, so group starts then add no gap.
CSize CTKPControlsLayout::SeparatorSize(const Record& record) const
{
    CTKPPaintManager* paintManager = m_pControls->GetPaintManager();
    if (paintManager == nullptr)
        return CSize(0, 0);
    return paintManager->DrawCommandBarSeparator(m_pDC, m_pBar, record.control, FALSE);
}

// The length along the row: the height when docked vertically, otherwise the width.
int CTKPControlsLayout::Extent(const Record& record, DWORD mode) const
{
    return (mode & tkpLayoutVertDock) != 0 ? record.size.cy : record.size.cx;
}

int CTKPControlsLayout::SeparatorLength(const Record& record, DWORD mode) const
{
    CSize separator = SeparatorSize(record);
    return (mode & tkpLayoutVertDock) != 0 ? separator.cy : separator.cx;
}

// ---- wrapping ----

void CTKPControlsLayout::HideUntilNextRow(size_t from)
{
    // The record at `from` is hidden even if it forces a wrap itself; hiding stops before the next
    // record that forces one.
    for (size_t i = from; i < m_records.size(); ++i) {
        if (i != from && m_records[i].forceWrap)
            return;
        if (m_records[i].visible)
            m_records[i].hidden = TRUE;
    }
}

// Resets every wrap and hidden mark, then returns the row count. Example: widths 40, 40, 40 with
// length 100 and a separator of 6 before the second control: the second fits (40+6+40=86); the
// third would reach 126. The search back finds the group start at index 1, which gets the break,
// and the running length is recounted as 40+6+40=86. The result is 2 rows.
int CTKPControlsLayout::WrapAt(int length, DWORD& mode)
{
    for (Record& record : m_records) {
        record.wrap = FALSE;
        record.hidden = FALSE;
    }
    int rows = 0;
    int running = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < m_records.size(); ++i) {
        Record& record = m_records[i];
        if (!record.visible || record.hidden)
            continue;
        // The first visible control opens row 1 without a wrap mark; only later rows carry one.
        if (rows == 0 || record.forceWrap) {
            record.wrap = rows > 0;
            ++rows;
            rowStart = i;
            running = Extent(record, mode);
            continue;
        }
        int separator = record.beginGroup ? SeparatorLength(record, mode) : 0;
        if (running + separator + Extent(record, mode) <= length) {
            running += separator + Extent(record, mode);
            continue;
        }
        // Any overflow sets the stretch bit in the caller's mode, even when the mode is a trial
        // copy.
        mode |= tkpLayoutStretch;
        if ((mode & tkpLayoutHideWrap) != 0) {
            HideUntilNextRow(i);
            continue;
        }
        // Break at the nearest group start of this row at or before the control (not the row's
        // first control), else at the control itself.
        size_t breakAt = i;
        // The loop stops above rowStart, so a break never falls on the row's first control and
        // never leaves an empty row.
        for (size_t j = i; j > rowStart; --j) {
            if (m_records[j].visible && !m_records[j].hidden && m_records[j].beginGroup && !m_records[j].wrap) {
                breakAt = j;
                break;
            }
        }
        m_records[breakAt].wrap = TRUE;
        ++rows;
        rowStart = breakAt;
        running = 0;
        for (size_t j = breakAt; j <= i; ++j) {
            if (!m_records[j].visible || m_records[j].hidden)
                continue;
            int gap = (j != breakAt && m_records[j].beginGroup) ? SeparatorLength(m_records[j], mode) : 0;
            running += gap + Extent(m_records[j], mode);
        }
    }
    return rows;
}

// ---- placing ----

CSize CTKPControlsLayout::Place(DWORD mode)
{
    // The along axis runs down the rows when docked vertically; a wrap moves across by the row's
    // thickness plus the separator's cross size. Invisible or hidden records get empty rectangles,
    // and the extent is the farthest right and bottom edge.
    const bool vertical = (mode & tkpLayoutVertDock) != 0;
    int along = 0, across = 0, rowThickness = 0;
    CSize extent(0, 0);
    bool first = true;
    for (Record& record : m_records) {
        if (!record.visible || record.hidden) {
            record.rect.SetRectEmpty();
            continue;
        }
        CSize separator = record.beginGroup && !first ? SeparatorSize(record) : CSize(0, 0);
        if (record.wrap) {
            across += rowThickness + (vertical ? separator.cx : separator.cy);
            along = 0;
            rowThickness = 0;
        } else if (!first) {
            along += vertical ? separator.cy : separator.cx;
        }
        if (vertical)
            record.rect = CRect(CPoint(across, along), record.size);
        else
            record.rect = CRect(CPoint(along, across), record.size);
        along += Extent(record, mode);
        rowThickness = std::max<LONG>(rowThickness, vertical ? record.size.cx : record.size.cy);
        extent.cx = std::max<LONG>(extent.cx, static_cast<int>(record.rect.right));
        extent.cy = std::max<LONG>(extent.cy, static_cast<int>(record.rect.bottom));
        first = false;
    }
    return extent;
}

// ---- choosing the wrapping ----

CSize CTKPControlsLayout::ShrinkWrap(int length, DWORD& mode)
{
    // Finds the smallest length that still gives as many rows as the full length. Example: widths
    // 40, 40, 40 with length 100 give 2 rows. Length 0 gives 3 rows, so the search runs and ends
    // at 80, because 79 would force a third row. Trials use copies of the mode; the first call
    // writes into the real one.
    int rows = WrapAt(length, mode);
    if (length > 0) {
        DWORD probe = mode;
        if (WrapAt(0, probe) != rows) {
            int low = 0, high = length;
            while (low < high) {
                int middle = low + (high - low) / 2;
                DWORD trial = mode;
                if (WrapAt(middle, trial) <= rows)
                    high = middle;
                else
                    low = middle + 1;
            }
            WrapAt(high, mode);
        } else {
            WrapAt(length, mode);
        }
    }
    // Wraps once more at the width Place actually produced, so the final breaks match the measured
    // size.
    CSize measured = Place(mode);
    int measuredLength = (mode & tkpLayoutVertDock) != 0 ? measured.cy : measured.cx;
    WrapAt(std::max<LONG>(measuredLength, 0), mode);
    return Place(mode);
}

CSize CTKPControlsLayout::ShrinkWrapHeight(int height, DWORD& mode)
{
    // The unbounded wrap gives the widest single row and the zero wrap the narrowest layout; both
    // bound the search for the narrowest width whose placed height fits.
    DWORD probe = mode;
    WrapAt(kUnboundedLength, probe);
    int high = Place(probe).cx;
    WrapAt(0, probe);
    int low = Place(probe).cx;
    // With no height limit, or no range to search, the single-row width is used.
    if (height <= 0 || high <= low) {
        WrapAt(high, mode);
        return Place(mode);
    }
    while (low < high) {
        int middle = low + (high - low) / 2;
        DWORD trial = mode;
        WrapAt(middle, trial);
        if (Place(trial).cy <= height)
            high = middle;
        else
            low = middle + 1;
    }
    WrapAt(high, mode);
    return Place(mode);
}

// Searches for the narrowest width at which the placed height no longer exceeds the width.
// Different lengths can produce the same layout, so the loop stops as soon as a size repeats.
CSize CTKPControlsLayout::Balance(DWORD& mode)
{
    DWORD probe = mode;
    WrapAt(0, probe);
    int low = Place(probe).cx;
    WrapAt(kUnboundedLength, probe);
    int high = Place(probe).cx;
    std::set<std::pair<int, int>> seen;
    CSize size = Place(mode);
    while (low < high) {
        int middle = low + (high - low) / 2;
        WrapAt(middle, mode);
        size = Place(mode);
        if (!seen.insert(std::make_pair(size.cx, size.cy)).second)
            break;
        if (size.cy > size.cx)
            low = middle + 1;
        else
            high = middle;
    }
    WrapAt(high, mode);
    return Place(mode);
}

CSize CTKPControlsLayout::CalcDynamicSize(int length, DWORD mode, const CRect& margins, int minimumLength)
{
    // Every control is notified before anything else, including when the collection turns out to
    // be empty.
    for (CTKPControl* control : m_pControls->m_controls)
        control->OnCalcDynamicSize(mode);
    const bool vertical = (mode & tkpLayoutVertDock) != 0;
    const CSize marginSize(margins.left + margins.right, margins.top + margins.bottom);
    if (m_pControls->GetVisibleCount(TRUE) == 0) {
        CSize size(kEmptyWidth + marginSize.cx, kEmptyHeight + marginSize.cy);
        if (minimumLength > 0) {
            if (vertical)
                size.cy = std::max<LONG>(static_cast<int>(size.cy), minimumLength);
            else
                size.cx = std::max<LONG>(static_cast<int>(size.cx), minimumLength);
        }
        return size;
    }
    Measure();
    // The bar's remembered width replaces the requested length.
    if ((mode & tkpLayoutMRUWidth) != 0 && m_pBar != nullptr)
        length = m_pBar->GetMRUWidth();

    CSize size;
    if (IsReducingBar()) {
        size = ReduceStyles(length - marginSize.cx, mode);
    } else if ((mode & tkpLayoutFloating) != 0) {
        // Example: nine 20 by 20 controls with no remembered width wrap one per row into 20 by
        // 180. Since 180 exceeds 3 × 20, the bar is balanced; otherwise it is wrapped again at its
        // placed width.
        int mruWidth = m_pBar != nullptr ? m_pBar->GetMRUWidth() : 0;
        WrapAt(mruWidth, mode);
        size = Place(mode);
        if (size.cy > kBalanceRatio * size.cx && mruWidth <= 0) {
            size = Balance(mode);
        } else {
            WrapAt(size.cx, mode);
            size = Place(mode);
        }
    } else if ((mode & tkpLayoutHorzDock) != 0) {
        WrapAt(length - marginSize.cx, mode);
        size = Place(mode);
    } else if (vertical) {
        WrapAt(length - marginSize.cy, mode);
        size = Place(mode);
    } else if ((mode & tkpLayoutLengthY) != 0) {
        size = ShrinkWrapHeight(length - marginSize.cy, mode);
    } else {
        size = ShrinkWrap(length - marginSize.cx, mode);
    }

    // The reference adjusts the length side of size in place; margins are subtracted here because
    // they are added back on return.
    LONG& lengthSide = vertical ? size.cy : size.cx;
    const int lengthMargins = vertical ? marginSize.cy : marginSize.cx;
    if (minimumLength > 0)
        lengthSide = std::max<LONG>(static_cast<int>(lengthSide), minimumLength - lengthMargins);
    if ((mode & tkpLayoutStretch) != 0)
        lengthSide = std::max<LONG>(static_cast<int>(lengthSide), length - lengthMargins);

    // Margins shift only placed rectangles; empty ones stay empty, so Commit and the bands still
    // treat them as unplaced.
    for (Record& record : m_records) {
        if (!record.rect.IsRectEmpty())
            record.rect.OffsetRect(margins.left, margins.top);
    }
    if ((mode & tkpLayoutCommit) != 0) {
        AssignRowBands(mode);
        if (!IsReducingBar())
            AdjustRightAlignedAndStretched(mode, (vertical ? margins.top : margins.left) + lengthSide);
        Commit();
    }
    return CSize(size.cx + marginSize.cx, size.cy + marginSize.cy);
}

// ---- committing ----

void CTKPControlsLayout::AssignRowBands(DWORD mode)
{
    // A row runs from its first record up to the next wrap mark; the first row begins at index 0
    // whatever its mark. Example: controls 22 and 16 high at top 0 give the band 0..22, and the
    // shorter one moves down by (0+22-0-16)/2 = 3. A row with no placed control skips the loop
    // because its band stays inverted.
    const bool vertical = (mode & tkpLayoutVertDock) != 0;
    size_t rowStart = 0;
    while (rowStart < m_records.size()) {
        size_t rowEnd = rowStart + 1;
        while (rowEnd < m_records.size() && !m_records[rowEnd].wrap)
            ++rowEnd;
        int bandStart = INT_MAX, bandEnd = INT_MIN;
        for (size_t i = rowStart; i < rowEnd; ++i) {
            const CRect& rect = m_records[i].rect;
            if (rect.IsRectEmpty())
                continue;
            bandStart = std::min<LONG>(bandStart, static_cast<int>(vertical ? rect.left : rect.top));
            bandEnd = std::max<LONG>(bandEnd, static_cast<int>(vertical ? rect.right : rect.bottom));
        }
        for (size_t i = rowStart; i < rowEnd && bandStart <= bandEnd; ++i) {
            Record& record = m_records[i];
            if (record.rect.IsRectEmpty())
                continue;
            CRect band = vertical ? CRect(bandStart, record.rect.top, bandEnd, record.rect.bottom)
                                  : CRect(record.rect.left, bandStart, record.rect.right, bandEnd);
            record.control->SetRowRect(band);
            // In the style-reducing layout controls keep their position inside the band.
            if (IsReducingBar())
                continue;
            if (vertical)
                record.rect.OffsetRect((band.left + band.right - record.rect.left - record.rect.right) / 2, 0);
            else
                record.rect.OffsetRect(0, (band.top + band.bottom - record.rect.top - record.rect.bottom) / 2);
        }
        rowStart = rowEnd;
    }
}

void CTKPControlsLayout::AdjustRightAlignedAndStretched(DWORD mode, int rowLength)
{
    const bool vertical = (mode & tkpLayoutVertDock) != 0;
    auto start = [vertical](const CRect& r) { return vertical ? r.top : r.left; };
    auto end = [vertical](const CRect& r) { return vertical ? r.bottom : r.right; };
    auto shift = [vertical](CRect& r, int by) { vertical ? r.OffsetRect(0, by) : r.OffsetRect(by, 0); };

    // Right-aligned controls go against the end of their row, from the last one back.
    int limit = rowLength;
    // Only the trailing run of right-aligned controls moves. The walk stops at the first one that
    // is not right-aligned, starts a row, or would overlap its placed predecessor or move
    // backward.
    for (size_t i = m_records.size(); i-- > 0;) {
        Record& record = m_records[i];
        if (record.rect.IsRectEmpty())
            continue;
        if ((record.control->GetFlags() & tkpFlagRightAlign) == 0 || record.wrap)
            break;
        int target = limit - (end(record.rect) - start(record.rect));
        int previousEnd = 0;
        for (size_t j = i; j-- > 0;) {
            if (!m_records[j].rect.IsRectEmpty()) {
                previousEnd = end(m_records[j].rect);
                break;
            }
        }
        if (target < previousEnd || target < start(record.rect))
            break;
        shift(record.rect, target - start(record.rect));
        limit = target;
    }

    // Stretched controls share the room left at the end of each row.
    size_t rowStart = 0;
    while (rowStart < m_records.size()) {
        size_t rowEnd = rowStart + 1;
        while (rowEnd < m_records.size() && !m_records[rowEnd].wrap)
            ++rowEnd;
        int stretched = 0, rowEndPos = 0;
        for (size_t i = rowStart; i < rowEnd; ++i) {
            if (m_records[i].rect.IsRectEmpty())
                continue;
            rowEndPos = std::max<LONG>(rowEndPos, end(m_records[i].rect));
            if ((m_records[i].control->GetFlags() & tkpFlagControlStretched) != 0)
                ++stretched;
        }
        // Example: 10 pixels of room and 3 stretched controls give a share of 3 with remainder 1,
        // so the third gets 4. Every control after a stretched one shifts by the growth so far.
        int room = rowLength - rowEndPos;
        if (stretched > 0 && room > 0) {
            int share = room / stretched, remainder = room % stretched, seen = 0, offset = 0;
            for (size_t i = rowStart; i < rowEnd; ++i) {
                Record& record = m_records[i];
                if (record.rect.IsRectEmpty())
                    continue;
                shift(record.rect, offset);
                if ((record.control->GetFlags() & tkpFlagControlStretched) == 0)
                    continue;
                ++seen;
                int grow = share + (seen > stretched - remainder ? 1 : 0);
                if (vertical)
                    record.rect.bottom += grow;
                else
                    record.rect.right += grow;
                offset += grow;
            }
        }
        rowStart = rowEnd;
    }
}

void CTKPControlsLayout::Commit()
{
    for (Record& record : m_records) {
        CTKPControl* control = record.control;
        // Only the wrap hide bit is replaced; other hide bits are kept, and hidden controls get an
        // empty rectangle.
        DWORD hideFlags = control->GetHideFlags() & ~static_cast<DWORD>(tkpHideWrap);
        if (record.hidden)
            hideFlags |= tkpHideWrap;
        control->SetHideFlags(hideFlags);
        control->SetWrap(record.wrap);
        control->SetRect(record.hidden ? CRect(0, 0, 0, 0) : record.rect);
    }
}

// ---- style-reducing layout ----

CSize CTKPControlsLayout::ReduceStyles(int length, DWORD& mode)
{
    // Styles are set on the controls at once, even without a commit. A visible control takes
    // icon-above-caption when the image manager has a 32-pixel icon for its id, otherwise
    // icon-and-caption.
    CTKPImageManager* imageManager = m_pBar != nullptr ? m_pBar->GetImageManager() : nullptr;
    for (Record& record : m_records) {
        if (!record.visible)
            continue;
        int iconId = record.control->GetIconId();
        BOOL large = imageManager != nullptr && iconId > 0 && imageManager->HasIcon(static_cast<UINT>(iconId), kLargeIconSize);
        record.control->SetStyle(large ? tkpButtonIconAboveCaption : tkpButtonIconAndCaption);
    }
    const int columnHeight = (m_pBar != nullptr ? m_pBar->GetButtonSize().cy : 0) + kReducedColumnExtra;
    // Sizes are measured again because the styles change between passes. A tall control opens a
    // column and leaves it closed, so the next control opens another. A group start, or a control
    // that would pass the column height, also opens one, and a group start adds the gap.
    auto placeColumns = [&]() {
        int x = 0, y = 0, columnWidth = 0;
        bool columnOpen = false, first = true;
        CSize extent(0, 0);
        for (Record& record : m_records) {
            record.wrap = FALSE;
            if (!record.visible || record.hidden) {
                record.rect.SetRectEmpty();
                continue;
            }
            record.size = record.control->GetSize(m_pDC);
            const bool tall = record.control->GetEffectiveStyle() == tkpButtonIconAboveCaption;
            const int gap = record.beginGroup && !first ? kReducedGroupGap : 0;
            if (tall || !columnOpen || record.beginGroup || y + record.size.cy > columnHeight) {
                x += columnWidth + gap;
                y = 0;
                columnWidth = 0;
                columnOpen = !tall;
                record.wrap = !first;
            }
            record.rect = CRect(CPoint(x, y), record.size);
            y += record.size.cy;
            columnWidth = std::max<LONG>(columnWidth, static_cast<int>(record.size.cx));
            extent.cx = std::max<LONG>(extent.cx, static_cast<int>(record.rect.right));
            extent.cy = std::max<LONG>(extent.cy, static_cast<int>(record.rect.bottom));
            first = false;
        }
        return extent;
    };
    // Scans from the end for the last 3 consecutive visible records in style `from` and switches
    // them to `to`. Any other record breaks the run.
    auto reduceLastRun = [&](int from, int to) {
        int run = 0;
        for (size_t i = m_records.size(); i-- > 0;) {
            Record& record = m_records[i];
            if (!record.visible || record.hidden || record.control->GetEffectiveStyle() != from) {
                run = 0;
                continue;
            }
            if (++run == kReducedRunLength) {
                for (size_t j = i; j < i + kReducedRunLength; ++j)
                    m_records[j].control->SetStyle(to);
                return true;
            }
        }
        return false;
    };
    CSize size = placeColumns();
    // While the columns are too wide, large runs are demoted first, then icon-and-caption runs
    // lose their captions; the loop ends when neither is possible.
    while (length > 0 && size.cx > length) {
        if (!reduceLastRun(tkpButtonIconAboveCaption, tkpButtonIconAndCaption) &&
            !reduceLastRun(tkpButtonIconAndCaption, tkpButtonIcon))
            break;
        size = placeColumns();
    }
    // In hide-wrap mode, controls reaching past the length are hidden, and the stretch bit marks
    // the overflow.
    if ((mode & tkpLayoutHideWrap) != 0 && length > 0) {
        for (Record& record : m_records) {
            if (!record.rect.IsRectEmpty() && record.rect.right > length) {
                record.hidden = TRUE;
                record.rect.SetRectEmpty();
                mode |= tkpLayoutStretch;
            }
        }
    }
    return size;
}

// ---- popup layout ----

CSize CTKPControlsLayout::CalcPopupSize(int maxHeight, int left)
{
    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    // The width limit is a third of the work area's right coordinate.
    const int widthLimit = workArea.right / 3;
    for (CTKPControl* control : m_pControls->m_controls)
        control->SetHideFlags(control->GetHideFlags() & ~static_cast<DWORD>(tkpHidePopup));
    Measure();

    int x = left, y = 0, columnWidth = 0;
    size_t columnStart = 0;
    bool first = true;
    CSize extent(0, 0);
    auto closeColumn = [&](size_t end) {
        for (size_t i = columnStart; i < end; ++i) {
            if (!m_records[i].rect.IsRectEmpty())
                m_records[i].rect.right = m_records[i].rect.left + columnWidth;
        }
    };
    for (size_t i = 0; i < m_records.size(); ++i) {
        Record& record = m_records[i];
        record.wrap = FALSE;
        if (!record.visible) {
            record.rect.SetRectEmpty();
            continue;
        }
        record.size.cx = std::min<LONG>(static_cast<int>(record.size.cx), widthLimit);
        int separator = record.beginGroup && y > 0 ? SeparatorSize(record).cy : 0;
        // A column breaks on a forced wrap, or when the next control with its separator would pass
        // maxHeight. A maxHeight of 0 or less leaves one column unless a wrap is forced. Example:
        // 30-pixel items under maxHeight 100 sit at 0, 30 and 60, and the fourth starts a column.
        bool newColumn = !first && (record.forceWrap || (maxHeight > 0 && y + separator + record.size.cy > maxHeight));
        if (newColumn) {
            closeColumn(i);
            x += columnWidth;
            y = 0;
            separator = 0;
            columnWidth = 0;
            columnStart = i;
            record.wrap = TRUE;
            // The bar is marked wrapped whenever any column break occurs.
            if (m_pBar != nullptr)
                m_pBar->SetWrapped(TRUE);
        }
        y += separator;
        record.rect = CRect(CPoint(x, y), record.size);
        y += record.size.cy;
        columnWidth = std::max<LONG>(columnWidth, static_cast<int>(record.size.cx));
        extent.cy = std::max<LONG>(extent.cy, y);
        first = false;
    }
    closeColumn(m_records.size());
    // Every control, including invisible ones with empty rectangles, receives its wrap, rectangle
    // and row rectangle; the width is measured from `left`.
    for (Record& record : m_records) {
        if (!record.rect.IsRectEmpty())
            extent.cx = std::max<LONG>(extent.cx, static_cast<int>(record.rect.right) - left);
        record.control->SetWrap(record.wrap);
        record.control->SetRect(record.rect);
        record.control->SetRowRect(record.rect);
    }
    return extent;
}
