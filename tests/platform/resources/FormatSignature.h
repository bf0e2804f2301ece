#pragma once
// The argument list a printf-style format expects, one letter per argument, in msvcrt's
// wide-function semantics: 's' text, 'c' character, 'd' 32-bit integer, 'q' 64-bit
// integer, 'f' double, 'p' pointer, '*' a width or precision taken from the arguments,
// '!' a conversion no caller may pass (%n or an unknown one). "%%" takes no argument.
#include <string>

std::wstring FormatSignature(const std::wstring& format);
