#include "DataLossTexts.h"

#include "QuonrsIds.h"

#include <wchar.h>

namespace hvdv {

namespace {

// Windows calls a file system it cannot read RAW; such a partition often belongs to another
// operating system.
bool IsUnreadableFileSystem(const std::wstring& fileSystem)
{
    return _wcsicmp(fileSystem.c_str(), L"RAW") == 0;
}

std::wstring SizeOf(const SizeFormatter& size, __int64 bytes)
{
    return size(static_cast<unsigned __int64>(bytes > 0 ? bytes : 0));
}

} // namespace

std::wstring LossTargetName(const std::wstring& label, wchar_t letter, UINT kindTextId, int diskNumber,
                            const TextLoader& load)
{
    const std::wstring name = SpaceNameText(label, letter);
    if (!TrimBoth(name).empty())
        return TrimBoth(name);
    const std::wstring disk = FormatText(load(IDS_DISK_NUMBER).c_str(), diskNumber);
    return FormatText(load(IDS_SPACE_ON_DISK).c_str(), load(kindTextId).c_str(), disk.c_str());
}

bool FormatNeedsQuestion(const LossTarget& target)
{
    return !target.fileSystem.empty();
}

std::wstring FormatQuestionText(const LossTarget& target, const TextLoader& load, const SizeFormatter& size)
{
    if (IsUnreadableFileSystem(target.fileSystem))
        return FormatText(load(IDS_CONFIRM_FORMAT_RAW).c_str(), target.name.c_str(), SizeOf(size, target.size).c_str());
    return FormatText(load(IDS_CONFIRM_FORMAT_VOLUME).c_str(), target.name.c_str(), SizeOf(size, target.size).c_str(),
                      target.fileSystem.c_str(), SizeOf(size, target.used).c_str());
}

WipeTarget PartitionWipeTarget(const LossTarget& target)
{
    const bool volume = !target.fileSystem.empty() && !IsUnreadableFileSystem(target.fileSystem);
    return volume ? WipeTarget::Volume : WipeTarget::Partition;
}

std::wstring WipeNoteText(WipeTarget kind, const LossTarget& target, const TextLoader& load, const SizeFormatter& size)
{
    const std::wstring sizeText = SizeOf(size, target.size);
    switch (kind) {
    case WipeTarget::Volume:
        return FormatText(load(IDS_WIPE_NOTE_VOLUME).c_str(), target.name.c_str(), sizeText.c_str());
    case WipeTarget::Partition:
        return FormatText(load(IDS_WIPE_NOTE_PARTITION).c_str(), target.name.c_str(), sizeText.c_str());
    case WipeTarget::FreeSpace:
        return FormatText(load(IDS_WIPE_NOTE_FREE_SPACE).c_str(), target.name.c_str(),
                          SizeOf(size, target.size - target.used).c_str());
    case WipeTarget::Unallocated:
        return FormatText(load(IDS_WIPE_NOTE_UNALLOCATED).c_str(), sizeText.c_str(), target.name.c_str());
    case WipeTarget::Disk:
        return FormatText(load(IDS_WIPE_NOTE_DISK).c_str(), target.name.c_str(), sizeText.c_str());
    }
    return std::wstring();
}

} // namespace hvdv
