/*
 * Builds the text of a volume's details from the engine's volume data. FillTexts puts already
 * formatted strings into a loaded format string. FatDetails and NtfsDetails choose which values
 * fill the heading, the number and the six lines. SaturatedProduct turns NTFS cluster counts into
 * byte sizes without wrapping, and loading texts and formatting sizes are left to the caller's
 * TextLoader and SizeFormatter.
 */
#include "SpaceProperties.h"
#include "QuonrsIds.h"

#include <climits>
#include <cstring>

namespace hvdv {

namespace {

const int kFatNameOffset = 0;     // into the tail at +80
const int kFatNameLength = 8;     // UTF-16 characters, not terminated

std::wstring Decimal(unsigned __int64 value) { return std::to_wstring(value); }

} // namespace

// Compares by division before multiplying, so the product itself is never formed when it would
// overflow; a zero factor gives 0.
unsigned __int64 SaturatedProduct(unsigned __int64 a, unsigned __int64 b)
{
    if (a != 0 && b > ULLONG_MAX / a)
        return ULLONG_MAX;
    return a * b;
}

std::wstring FillTexts(const std::wstring& format, std::initializer_list<std::wstring> values)
{
    // Only the placeholders the detail strings use: %s, %d, %u, %I64u and %%, with an optional
    // width or precision (which the caller's texts already respect).
    std::wstring out;
    // Placeholders take the values in order. A placeholder with no value left is dropped, values
    // beyond the last placeholder are ignored, and width or precision digits are skipped, not
    // applied.
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        size_t j = i + 1;
        if (format[j] == L'%') {
            out += L'%';
            i = j;
            continue;
        }
        while (j < format.size() && (format[j] == L'.' || format[j] == L'-' || (format[j] >= L'0' && format[j] <= L'9')))
            ++j;
        if (j < format.size() && format.compare(j, 3, L"I64") == 0)
            j += 3;
        if (j < format.size() && (format[j] == L's' || format[j] == L'd' || format[j] == L'u')) {
            if (next != values.end())
                out += *next++;
            i = j;
            continue;
        }
        // For an unrecognised conversion such as %x, only the percent sign is copied here; the
        // characters after it are copied as plain text on the following passes.
        out += format[i];
    }
    return out;
}

// All eight characters are kept whatever they hold, since the data carries no terminator to cut
// the name short.
std::wstring FatName(const _SVolumeData& data)
{
    wchar_t name[kFatNameLength];
    std::memcpy(name, data.tail + kFatNameOffset, sizeof(name));
    return std::wstring(name, kFatNameLength);
}

VolumeDetails FatDetails(const _SVolumeData& data, const TextLoader& text, const SizeFormatter& size)
{
    const unsigned __int64* v = data.value;   // v[0] is +8, v[k] is +8 + 8k
    VolumeDetails d;
    d.heading = FillTexts(text(IDS_FAT_TYPE), {FatName(data)});
    d.number = Decimal(v[0]);
    d.lines[0] = FillTexts(text(IDS_FAT_TOTAL), {size(v[1]), size(v[2])});
    d.lines[1] = FillTexts(text(IDS_FAT_TABLE_OFFSETS), {size(v[3]), size(v[4])});
    // The root directory line comes before the table size line, so v[6] is used ahead of v[5].
    d.lines[2] = FillTexts(text(IDS_FAT_ROOT_DIRECTORY), {size(v[6])});
    d.lines[3] = FillTexts(text(IDS_FAT_TABLE_SIZE), {size(v[5])});
    d.lines[4] = FillTexts(text(IDS_VOLUME_CLUSTER_SIZE), {size(v[7])});
    d.lines[5] = FillTexts(text(IDS_VOLUME_SECTOR_SIZE), {size(v[8])});
    return d;
}

VolumeDetails NtfsDetails(const _SVolumeData& data, const TextLoader& text, const SizeFormatter& size)
{
    const unsigned __int64* v = data.value;
    const unsigned __int64 unit = v[7];   // +64
    DWORD first = 0, second = 0;
    std::memcpy(&first, data.tail, sizeof(first));
    std::memcpy(&second, data.tail + sizeof(first), sizeof(second));
    VolumeDetails d;
    d.heading = FillTexts(text(IDS_NTFS_VERSION), {Decimal(first), Decimal(second)});
    d.number = Decimal(v[0]);
    // Cluster counts are multiplied by the cluster size and saturated, so a product too large for
    // 64 bits shows as the largest size, not as a wrapped small one.
    d.lines[0] = FillTexts(text(IDS_NTFS_TOTAL), {size(SaturatedProduct(v[1], unit)), size(v[2])});
    d.lines[1]
        = FillTexts(text(IDS_NTFS_MFT_OFFSETS), {size(SaturatedProduct(v[3], unit)), size(SaturatedProduct(v[4], unit))});
    d.lines[2] = FillTexts(text(IDS_NTFS_FILE_RECORD_SIZE), {size(v[6])});
    d.lines[3] = FillTexts(text(IDS_NTFS_MFT_ZONE), {size(SaturatedProduct(v[5], unit))});
    d.lines[4] = FillTexts(text(IDS_VOLUME_CLUSTER_SIZE), {size(unit)});
    d.lines[5] = FillTexts(text(IDS_VOLUME_SECTOR_SIZE), {size(v[8])});
    return d;
}

} // namespace hvdv
