// CResizeState: the values of the resize dialog and the rules that keep them in range: the
// smallest and largest size, the chosen size and start (both relative to the partition's
// region), the lowest start, the end limit (the largest start + size) and the spin step, set
// once from the first size shown (2 % of it). The dialog only copies these to and from its
// controls. Used on the dialog's thread.
#pragma once

#include <windows.h>

class CResizeState
{
public:
    // The region around the partition: free space before and after it, the base of the start
    // values, the partition's start and size, and the engine's size limits.
    void SetLimits(LONGLONG before, LONGLONG after, LONGLONG base, LONGLONG start, LONGLONG size, LONGLONG minSize,
                   LONGLONG maxSize);
    // Stores the five values; the first call also fixes the step.
    void Show(LONGLONG minSize, LONGLONG maxSize, LONGLONG size, LONGLONG start, LONGLONG lowestStart);

    // An up-down delta: a negative delta grows the size (or moves the start up) by one step each.
    void SpinSize(int delta);
    void SpinStart(int delta);

    // What OK accepts: the start not below the lowest start, the size within its limits and the
    // end not past the end limit.
    bool IsValid() const;
    // Brings refused values into range.
    void BringIntoRange();
    // The range the refused value must lie in, for the box that refuses it: the size's at the
    // start chosen (sizeRefused true), else the start's for the size chosen.
    void RefusedRange(bool* sizeRefused, LONGLONG* low, LONGLONG* high) const;
    // A size below the smallest of a file system that cannot be made smaller: the box says why
    // instead of naming a range.
    bool RefusedAsSmaller() const { return !m_shrinks && m_size < m_minSize; }

    LONGLONG m_minSize = 0;
    LONGLONG m_maxSize = 0;
    LONGLONG m_size = 0;
    LONGLONG m_start = 0;
    LONGLONG m_lowestStart = 0;
    LONGLONG m_endLimit = 0;
    LONGLONG m_step = 0;
    // False for a file system the engine cannot make smaller (exFAT, UDF, CDFS, RAW): its size
    // is its smallest.
    bool m_shrinks = true;
};
