/*
 * Reduces a printf-style wide format to one letter per argument it consumes, so that a resource
 * text can be checked against what its caller passes. The loop scans left to right and skips
 * literal text and "%%". For each conversion it steps over the flags, width, precision and size
 * prefix, then maps the conversion letter to a class. A '*' width or precision adds its own '*'
 * ahead of that letter, and an "I64" or "ll" prefix turns an integer conversion into 'q'.
 */
#include "FormatSignature.h"
#include <cwchar>

std::wstring FormatSignature(const std::wstring& f)
{
    std::wstring sig;
    size_t i = 0;
    while (i < f.size()) {
        // The post-increment leaves i on the character after '%', so the checks below read the
        // flags or the conversion, not the '%'.
        if (f[i++] != L'%')
            continue;
        if (i < f.size() && f[i] == L'%') {
            ++i;
            continue;
        }
        while (i < f.size() && wcschr(L"-+ #0", f[i]))
            ++i;
        if (i < f.size() && f[i] == L'*') {
            sig += L'*';
            ++i;
        }
        while (i < f.size() && iswdigit(f[i]))
            ++i;
        if (i < f.size() && f[i] == L'.') {
            ++i;
            if (i < f.size() && f[i] == L'*') {
                sig += L'*';
                ++i;
            }
            while (i < f.size() && iswdigit(f[i]))
                ++i;
        }
        bool wide64 = false;
        // compare(i, 3, ...) compares the at most three characters from i, and i never passes size
        // here, so a format ending early just fails to match. The longer prefixes are tried before
        // the one-letter set so that "I64" is not read as 'I' followed by a conversion '6'.
        if (f.compare(i, 3, L"I64") == 0) {
            wide64 = true;
            i += 3;
        } else if (f.compare(i, 2, L"ll") == 0) {
            wide64 = true;
            i += 2;
        } else if (f.compare(i, 3, L"I32") == 0) {
            i += 3;
        } else if (i < f.size() && wcschr(L"hlwLI", f[i])) {
            ++i;
        }
        // A '%' with nothing after it, as in "trailing %", yields '!' and ends the scan, since
        // nothing is left to read.
        if (i >= f.size()) {
            sig += L'!';
            break;
        }
        const wchar_t type = f[i++];
        if (wcschr(L"diouxX", type))
            sig += wide64 ? L'q' : L'd';
        else if (wcschr(L"sS", type))
            sig += L's';
        else if (wcschr(L"cC", type))
            sig += L'c';
        else if (wcschr(L"eEfgGaA", type))
            sig += L'f';
        else if (type == L'p')
            sig += L'p';
        else
            sig += L'!';
    }
    return sig;
}
