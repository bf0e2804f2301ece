#include "CResizeState.h"
#include "PartitionPlacement.h"

namespace {

const LONGLONG kMiB = 1048576;

LONGLONG NextBoundary(LONGLONG offset)
{
    return (offset + kMiB - 1) / kMiB * kMiB;
}

} // namespace

void CResizeState::SetLimits(LONGLONG before, LONGLONG after, LONGLONG base, LONGLONG start, LONGLONG size,
                             LONGLONG minSize, LONGLONG maxSize)
{
    m_base = base;
    m_current = start - base;
    m_endLimit = start - base + size + after;
    const LONGLONG lowest = start - base - before;
    // The largest size the engine makes: after the present start, or moved to the first MiB
    // boundary of the room (a room that starts off one, as on a disk partitioned on cylinders,
    // loses what lies before it).
    const LONGLONG inPlace = m_endLimit - m_current;
    const LONGLONG moved = m_endLimit - (NextBoundary(lowest + base) - base);
    const LONGLONG room = inPlace > moved ? inPlace : moved;
    m_fileSystemCaps = maxSize < room;
    Show(minSize, maxSize < room ? maxSize : room, size, m_current, lowest);
}

LONGLONG CResizeState::PlacedStart(LONGLONG start, LONGLONG size) const
{
    const auto fits = [this, size](LONGLONG placed) { return placed >= m_lowestStart && placed + size <= m_endLimit; };
    if (start == m_current)
        return fits(start) ? start : -1;
    const LONGLONG placed =
        hvdv::MovedPartitionStart(start + m_base, size, m_lowestStart + m_base, m_endLimit + m_base);
    return placed < 0 ? -1 : placed - m_base;
}

CResizeState::Refusal CResizeState::RefusedValues() const
{
    Refusal refusal;
    if (m_size < m_minSize || m_size > m_maxSize) {
        refusal.low = m_minSize;
        refusal.high = m_maxSize;
        return refusal;
    }
    // The size fits somewhere: the starts where the engine places it, on the MiB boundaries of
    // the room; the present start when only it leaves room enough.
    const LONGLONG first = NextBoundary(m_lowestStart + m_base) - m_base;
    const LONGLONG last = (m_endLimit - m_size + m_base) / kMiB * kMiB - m_base;
    if (first > last) {
        refusal.kind = Refusal::kStay;
        refusal.low = refusal.high = m_current;
        return refusal;
    }
    refusal.kind = m_start == m_current ? Refusal::kMove : Refusal::kStart;
    refusal.low = first;
    refusal.high = last;
    refusal.largestHere = m_endLimit - m_current < m_maxSize ? m_endLimit - m_current : m_maxSize;
    return refusal;
}

void CResizeState::Show(LONGLONG minSize, LONGLONG maxSize, LONGLONG size, LONGLONG start, LONGLONG lowestStart)
{
    m_minSize = minSize;
    m_maxSize = maxSize;
    m_size = size;
    m_start = start;
    m_lowestStart = lowestStart;
    if (m_step == 0)
        m_step = static_cast<LONGLONG>(static_cast<double>(size) * 0.02);
}

void CResizeState::SpinSize(int delta)
{
    LONGLONG size = m_size - delta * m_step;
    if (size > m_maxSize)
        size = m_maxSize;
    if (m_start + size > m_endLimit)
        size = m_endLimit - m_start;
    if (size < m_minSize)
        size = m_minSize;
    Show(m_minSize, m_maxSize, size, m_start, m_lowestStart);
}

void CResizeState::SpinStart(int delta)
{
    LONGLONG start = m_start;
    if (delta < 0)
        start += -static_cast<LONGLONG>(delta) * m_step;
    else if (start < m_step)
        start = 0;
    else
        start -= delta * m_step;
    if (start + m_size > m_endLimit)
        start = m_endLimit - m_size;
    if (start < m_lowestStart)
        start = m_lowestStart;
    Show(m_minSize, m_maxSize, m_size, start, m_lowestStart);
}

bool CResizeState::IsValid() const
{
    return m_start >= m_lowestStart && m_minSize <= m_size && m_size <= m_maxSize && m_start + m_size <= m_endLimit &&
        PlacedStart(m_start, m_size) >= 0;
}

void CResizeState::BringIntoRange()
{
    // The size first: the start can only be placed once the size is known, otherwise a size
    // above the maximum would push the start below the lowest start and the values shown
    // after the refusal would still be out of range.
    if (m_size < m_minSize)
        m_size = m_minSize;
    else if (m_size > m_maxSize)
        m_size = m_maxSize;
    if (m_start < m_lowestStart)
        m_start = m_lowestStart;
    else if (m_start + m_size > m_endLimit)
        m_start = m_endLimit - m_size;
}
