#pragma once
// The file-system details of the properties dialog, from the engine's _SVolumeData record:
// window-free so the tables can be tested.
#include "EalTypes.h"

#include <functional>
#include <string>

namespace hvdv {

struct VolumeDetails {
    std::wstring heading;   // appended to the file-system line
    std::wstring number;    // the sector count
    std::wstring lines[6];
};

using TextLoader = std::function<std::wstring(unsigned id)>;
using SizeFormatter = std::function<std::wstring(unsigned __int64 bytes)>;

// The FAT lines (sizes in bytes, the 8-character name at +80) or the NTFS lines (counts of
// clusters of the unit at +64, the two numbers at +80 and +84). Products saturate instead of
// wrapping on corrupt data.
VolumeDetails FatDetails(const _SVolumeData& data, const TextLoader& text, const SizeFormatter& size);
VolumeDetails NtfsDetails(const _SVolumeData& data, const TextLoader& text, const SizeFormatter& size);
// The FAT name: exactly 8 UTF-16 characters, whether or not a terminator follows.
std::wstring FatName(const _SVolumeData& data);
// a x b, or the largest value when the product does not fit.
unsigned __int64 SaturatedProduct(unsigned __int64 a, unsigned __int64 b);
// A format string with %s / %d / %u placeholders filled by the given texts in order.
std::wstring FillTexts(const std::wstring& format, std::initializer_list<std::wstring> values);

} // namespace hvdv
