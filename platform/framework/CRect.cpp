/*
 * Swaps reversed edges so that afterwards left <= right and top <= bottom.
 */
#include "CRect.h"

void CRect::NormalizeRect()
{
    if (left > right)
    {
        LONG nTemp = left;
        left = right;
        right = nTemp;
    }
    if (top > bottom)
    {
        LONG nTemp = top;
        top = bottom;
        bottom = nTemp;
    }
}
