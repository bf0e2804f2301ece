#include "DiskMapTexts.h"
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace hvdv {

std::wstring FormatText(const std::wstring& format, ...)
{
    // Most texts fit the stack (a rescan formats a size for every block); longer ones grow.
    wchar_t local[256];
    {
        va_list args;
        va_start(args, format);
        const int n = _vsnwprintf(local, 256, format.c_str(), args);
        va_end(args);
        if (n >= 0 && n < 256)
            return std::wstring(local, static_cast<size_t>(n));
    }
    std::vector<wchar_t> buffer(512);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int n = _vsnwprintf(buffer.data(), buffer.size(), format.c_str(), args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size())
            return std::wstring(buffer.data(), n);
        if (buffer.size() >= 65536)
            return std::wstring(buffer.data(), buffer.size() - 1);
        buffer.resize(buffer.size() * 2);
    }
}

bool RowKindForDriveType(int driveType, RowKind* kind)
{
    switch (driveType) {
    case 14: *kind = RowKind::Raw; return true;
    case 15: *kind = RowKind::Basic; return true;
    case 16: *kind = RowKind::Gpt; return true;
    case 17: *kind = RowKind::Dynamic; return true;
    case 18: *kind = RowKind::DynamicGpt; return true;
    case 19:
    case 20: *kind = RowKind::Optical; return true;
    default: return false;
    }
}

int NormaliseDriveType(int driveType)
{
    return (driveType >= 14 && driveType <= 21) ? driveType : 22;
}

TextId DriveStateTextId(bool busy, int code, int state)
{
    if (busy)
        return code == 7 ? TextId{296, true} : TextId{465, false};
    switch (state) {
    case 1: return {340, false};
    case 2: return {342, false};
    case 3: return {343, false};
    case 4: return {344, false};
    case 5: return {345, false};
    case 10: return {415, false};
    default: return {347, false};
    }
}

UINT DriveStateDetailId(RowKind kind, bool busy, int driveState)
{
    const bool dynamic = kind == RowKind::Dynamic || kind == RowKind::DynamicGpt;
    if (kind == RowKind::Optical || (!dynamic && busy))
        return 0;
    switch (driveState) {
    case 6: return 341;
    case 7: return dynamic ? 397 : 0;
    case 8: return 396;
    case 9: return 346;
    default: return 0;
    }
}

UINT DriveIconId(RowKind kind, int driveType, int driveState)
{
    switch (kind) {
    case RowKind::Basic: return 131;
    case RowKind::Gpt: return 273;
    case RowKind::Optical: return 274;
    case RowKind::Raw: return 302;
    case RowKind::Dynamic:
    case RowKind::DynamicGpt:
        if (driveState == 7)
            return 306;
        return driveType == 18 ? 415 : 275;
    }
    return 0;
}

UINT DriveKindTextId(RowKind kind)
{
    switch (kind) {
    case RowKind::Basic:
    case RowKind::Gpt: return 173;
    case RowKind::Dynamic:
    case RowKind::DynamicGpt: return 174;
    case RowKind::Raw: return 398;
    case RowKind::Optical: return 0;
    }
    return 0;
}

UINT BusTypeTextId(int busType)
{
    static const UINT ids[] = {417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 283, 466, 467};
    if (busType >= 0 && busType < static_cast<int>(sizeof(ids) / sizeof(ids[0])))
        return ids[busType];
    return 428;
}

std::wstring BusAddressText(int busType, const BusAddress& a, const TextLoader& load)
{
    switch (busType) {
    case 0:
    case 7:
        return FormatText(load(440), a.busNumber, a.target, a.lun);
    case 1:
    case 2:
        return FormatText(load(439), a.channel, a.busNumber, a.target, a.lun);
    case 3:
        return load(436);
    case 6:
        return load(437);
    default:
        return FormatText(load(416), a.busNumber, a.target, a.lun);
    }
}

std::wstring PartitionStyleText(int driveType)
{
    if (driveType == 14)
        return std::wstring();
    if (driveType == 16 || driveType == 18)
        return L"GUID Partition Table (GPT)";
    return L"Master Boot Record (MBR)";
}

std::wstring StateWithDetail(const std::wstring& state, const std::wstring& detail)
{
    if (detail.empty())
        return state;
    return state + L" (" + detail + L")";
}

namespace {

void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
    if (what.empty())
        return;
    for (size_t pos = text.find(what); pos != std::wstring::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

UINT DeviceStateLongId(int driveState, int state)
{
    if (driveState == 6)
        return 289;
    switch (state) {
    case 1: return 429;
    case 2: return 430;
    case 3: return 431;
    case 4: return 432;
    case 5: return 433;
    case 10: return 434;
    default: return 435;
    }
}

} // namespace

std::wstring DriveStateText(int driveState, int state, const wchar_t* layout,
                            const SmartRecord* smart, const TextLoader& load)
{
    std::wstring text = L"* " + load(DeviceStateLongId(driveState, state));
    if (state == 10) {
        std::wstring l = layout ? layout : L"";
        ReplaceAll(l, L"<BETWEEN>", load(446));
        ReplaceAll(l, L"<AND>", load(447));
        ReplaceAll(l, L"<GAP>", load(449));
        ReplaceAll(l, L"<UNITS>", load(222));
        ReplaceAll(l, L"<LAYOUT>", load(451));
        text += L"\r\n\r\n* " + l;
    } else {
        text += L"\r\n";
    }
    if (smart) {
        text += L"\r\n* " + FormatText(load(438), smart->value[0], smart->value[2],
                                       smart->value[3], smart->value[1]);
        if (smart->value[2] != 0)
            text += L"\r\n" + load(445);
    }
    return text;
}

std::wstring TrimBoth(const std::wstring& text)
{
    size_t b = 0, e = text.size();
    while (b < e && iswspace(text[b]))
        ++b;
    while (e > b && iswspace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

UINT OpticalTypeLineId(int driveType, bool mediumWithLetter)
{
    if (driveType == 19)
        return mediumWithLetter ? 206 : 179;
    return mediumWithLetter ? 207 : 208;
}

UINT OpticalMediumLineId(bool hasMedium)
{
    return hasMedium ? 345 : 340;
}

TextId SpaceStatusTextId(bool cancelRequested, bool busy, int code, int state)
{
    if (cancelRequested)
        return {287, false};
    if (busy) {
        switch (code) {
        case 1: return {286, false};
        case 5: return {297, true};
        case 6: return {296, true};
        case 12: return {321, true};
        case 13: return {403, true};
        case 14: return {285, true};
        default: return {464, false};
        }
    }
    switch (state) {
    case 0: return {347, false};
    case 3: return {343, false};
    case 5: return {342, false};
    default: return {0, false};
    }
}

TextId UnusedStatusTextId(bool cancelRequested, bool busy, int code)
{
    if (cancelRequested)
        return {287, false};
    if (!busy)
        return {0, false};
    if (code == 8)
        return {296, true};
    if (code == 12)
        return {284, false};
    return {464, false};
}

UINT SpaceKindTextId(int kind)
{
    switch (kind) {
    case 22: return 354;
    case 5: return 349;
    case 6: return 350;
    case 7: return 351;
    case 8: return 352;
    default: return 348;
    }
}

UINT SpaceDriveKindTextId(int driveType)
{
    switch (driveType) {
    case 14: return 398;
    case 17:
    case 18: return 174;
    case 9:
    case 15:
    case 16:
    case 19:
    case 20: return 173;
    default: return 355;
    }
}

UINT RoleTextId(unsigned roleFlag)
{
    switch (roleFlag) {
    case 0x1: return 228;
    case 0x2: return 229;
    case 0x4: return 230;
    case 0x8: return 231;
    case 0x10: return 232;
    case 0x40: return 234;
    default: return 0;
    }
}

std::wstring RoleText(unsigned roles, const TextLoader& load)
{
    static const unsigned order[] = {0x4, 0x8, 0x10, 0x40, 0x1, 0x2};
    std::wstring text;
    for (unsigned flag : order)
        if (roles & flag)
            text += load(RoleTextId(flag)) + L", ";
    if (text.empty())
        return text;
    text.replace(text.size() - 2, 2, L")");
    return L"(" + text;
}

std::wstring SpaceNameText(const std::wstring& label, wchar_t letter)
{
    std::wstring name = label;
    if (!name.empty())
        name += L" ";
    if (letter) {
        name += L"(";
        name += letter;
        name += L")";
    }
    return name;
}

std::wstring JoinTooltipLines(const std::wstring& line1, const std::wstring& line2,
                              const std::wstring& line3)
{
    std::wstring text = line1;
    if (!line2.empty())
        text += L"\r\n" + line2;
    if (!line3.empty())
        text += L"\r\n" + line3;
    return text;
}

std::wstring FormatSizeWithUnits(long long bytes, const std::wstring units[5])
{
    if (bytes < 0)
        bytes = 0;
    double v = static_cast<double>(bytes);
    int n = 0;
    while (v > 1000.0) {
        v /= 1024.0;
        ++n;
    }
    if (n > 4)
        return std::wstring();
    if (n == 0)
        return FormatText(L"%I64d %s", bytes, units[0].c_str());
    // Truncated, not rounded: a disk of 999.999 GB must not read as 1000.00 GB.
    const long long hundredths = static_cast<long long>(v * 100.0);
    return FormatText(L"%I64d.%02d %s", hundredths / 100, static_cast<int>(hundredths % 100), units[n].c_str());
}

std::wstring ExplorePath(wchar_t letter, const wchar_t* uniqueName)
{
    if (letter) {
        std::wstring path(1, letter);
        return path + L":\\";
    }
    return uniqueName ? std::wstring(uniqueName) : std::wstring();
}

std::wstring FreePercentText(long long freeBytes, long long sizeBytes)
{
    const double percent = sizeBytes > 0 ? 100.0 * static_cast<double>(freeBytes) /
                                               static_cast<double>(sizeBytes)
                                         : 0.0;
    return FormatText(L"%.0f %%", percent);
}

} // namespace hvdv
