// printf-style formatting into a wide string, for the engine's texts (messages, script output,
// parse errors). Any thread.
#pragma once

#include <string>

// The text the format and arguments make, whole however long it is; empty when the format
// cannot be applied.
std::wstring FormatText(const wchar_t* format, ...);
