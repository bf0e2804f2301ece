#include "CResizeState.h"

void CResizeState::SetLimits(LONGLONG before, LONGLONG after, LONGLONG base, LONGLONG start, LONGLONG size,
                             LONGLONG minSize, LONGLONG maxSize)
{
    m_endLimit = start - base + size + after;
    const LONGLONG room = before + size + after;
    Show(minSize, maxSize < room ? maxSize : room, size, start - base, start - base - before);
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
    return m_start >= m_lowestStart && m_minSize <= m_size && m_size <= m_maxSize && m_start + m_size <= m_endLimit;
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

void CResizeState::RefusedRange(bool* sizeRefused, LONGLONG* low, LONGLONG* high) const
{
    const LONGLONG start = m_start < m_lowestStart ? m_lowestStart : m_start;
    // A start that leaves no room for the smallest size is refused itself: the size's range
    // there would be empty (or below zero, read as some exabytes).
    const LONGLONG size = m_size < m_minSize ? m_minSize : m_size > m_maxSize ? m_maxSize : m_size;
    if (start > m_endLimit - m_minSize) {
        *sizeRefused = false;
        *low = m_lowestStart;
        *high = m_endLimit - size;
        return;
    }
    const LONGLONG largest = m_endLimit - start < m_maxSize ? m_endLimit - start : m_maxSize;
    *sizeRefused = m_size < m_minSize || m_size > largest;
    if (*sizeRefused) {
        *low = m_minSize;
        *high = largest;
    } else {
        *low = m_lowestStart;
        *high = m_endLimit - m_size;
    }
}
