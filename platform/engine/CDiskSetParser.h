// CDiskSetParser: reads a disk set in the engine's text format (platform/engine/README.md)
// into a CDiskSet. All or nothing: on the first fault it stops with a message that names the
// line and the fault, and the result is not to be used. Never trusts its input: sizes,
// counts, lengths and overlaps are all checked.
#pragma once

#include "CDiskSet.h"

#include <string>

class CDiskSetParser {
public:
    // text: the whole file, decoded. Returns true and fills `set`, or false and fills `error`.
    // New identities continue from the counters `set` holds on entry.
    static bool Parse(const std::wstring& text, CDiskSet& set, std::wstring& error);
    // Bytes of a file: UTF-16LE with its byte-order mark, else UTF-8 (a UTF-8 mark is skipped).
    static bool Decode(const std::string& bytes, std::wstring& text, std::wstring& error);
    // "12", "512K", "100M", "1.5G" (binary units). False on anything else or on overflow.
    static bool ParseSize(const std::wstring& text, __int64& value);
};
