/*
 * Formats in two passes: _vscwprintf on a copied va_list measures the length, then _vsnwprintf
 * fills a buffer one wider for the terminator. A zero or negative length, or a failed write, gives
 * empty text.
 */
#include "FormatText.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::wstring FormatText(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    std::wstring text;
    if (length > 0) {
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
        const int written = _vsnwprintf(buffer.data(), buffer.size(), format, args);
        if (written >= 0)
            text.assign(buffer.data(), static_cast<size_t>(written));
    }
    va_end(args);
    return text;
}
