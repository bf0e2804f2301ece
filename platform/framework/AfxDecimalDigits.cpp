/*
 * Writes an unsigned value's decimal digits without the runtime formatter.
 */
#include "AfxDecimalDigits.h"

int AFXAPI AfxWriteDecimal(wchar_t* out, unsigned long long value)
{
    wchar_t reversed[20];
    int n = 0;
    // Emits digits lowest first; the do-while gives zero its one '0'.
    do {
        reversed[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}
