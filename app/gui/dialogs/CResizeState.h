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
    // The start the partition takes for this start and size, as the engine places it: where it
    // is when the start is not changed; moved, on the disk's next MiB boundary at or after the
    // start or, when it does not fit there, on the one before; -1 when it fits at neither.
    LONGLONG PlacedStart(LONGLONG start, LONGLONG size) const;
    // What a refusal names: the size's range, or the starts that make room for the size chosen
    // (the partition moving to them, or staying where it is when no move makes room).
    struct Refusal
    {
        enum EKind { kSize, kStart, kMove, kStay } kind = kSize;
        LONGLONG low = 0;
        LONGLONG high = 0;
        LONGLONG largestHere = 0; // kMove: the largest size where the partition starts now
    };
    Refusal RefusedValues() const;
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
    // The disk offset of start 0 (the program tells starts from the disk's start: 0) and the
    // partition's present start: the engine places a moved start on the disk's MiB
    // boundaries, a start that is not changed stays.
    LONGLONG m_base = 0;
    LONGLONG m_current = 0;
    // Whether the file system's largest size (SetLimits' maxSize) caps the largest size rather
    // than the room around the partition: the dialog names the limit that decides.
    bool m_fileSystemCaps = false;
    // False for a file system the engine cannot make smaller (exFAT, UDF, CDFS, RAW): its size
    // is its smallest.
    bool m_shrinks = true;
};
