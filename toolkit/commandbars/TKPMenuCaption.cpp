/*
 * Builds numbered menu captions, doubling each & so the text's own ampersands show literally:
 * "A&B" numbered 3 becomes "&3 A&&B" with 3 as mnemonic, and numbered 12 becomes "12 A&&B".
 */
#include "TKPMenuCaption.h"

CString FormatNumberedMenuCaption(LPCWSTR text, int number)
{
    CString escaped(text != nullptr ? text : L"");
    escaped.Replace(L"&", L"&&");
    const int kLastSingleDigit = 9, kTen = 10;
    CString caption;
    if (number <= 0)
        caption = escaped;
    else if (number <= kLastSingleDigit)
        caption.Format(L"&%i %s", number, static_cast<LPCWSTR>(escaped));
    else if (number == kTen)
        caption.Format(L"1&0 %s", static_cast<LPCWSTR>(escaped));
    else
        caption.Format(L"%i %s", number, static_cast<LPCWSTR>(escaped));
    return caption;
}
