/*
 * Builds the sentences that warn a user what a delete, format, wipe or conversion will destroy.
 * Each function loads a string resource by id through the TextLoader, fills it with FormatText,
 * and formats byte counts through the SizeFormatter. SizeOf clamps negative counts to zero before
 * formatting. DiskListText feeds SpaceQuestionName and WrittenMembersWipeNoteText, and
 * SpaceQuestionName feeds FoldersLostText. No state is kept between calls.
 */
#include "DataLossTexts.h"

#include "QuonrsIds.h"

#include <algorithm>
#include <wchar.h>

namespace hvdv {

namespace {

// Windows calls a file system it cannot read RAW; such a partition often belongs to another
// operating system.
bool IsUnreadableFileSystem(const std::wstring& fileSystem)
{
    // The comparison ignores case, so "raw" or "Raw" counts as unreadable too.
    return _wcsicmp(fileSystem.c_str(), L"RAW") == 0;
}

std::wstring SizeOf(const SizeFormatter& size, __int64 bytes)
{
    // A negative count becomes zero before the cast to unsigned; without this, -1 would be shown
    // as 18446744073709551615 bytes.
    return size(static_cast<unsigned __int64>(bytes > 0 ? bytes : 0));
}

} // namespace

// Maps each device kind to its SpaceWord. eLogical becomes LogicalDrive, every dynamic volume kind
// becomes Volume, and any other kind becomes Partition.
SpaceWord SpaceWordOf(EDeviceType kind)
{
    switch (kind) {
    case eLogical: return SpaceWord::LogicalDrive;
    case eVolumePart:
    case eStripedVolume:
    case eSpannedVolume:
    case eMirroredVolume:
    case eRaid5Volume: return SpaceWord::Volume;
    default: return SpaceWord::Partition;
    }
}

// The list is taken by value, so sorting and removing duplicates leave the caller's vector
// untouched.
std::wstring DiskListText(std::vector<int> disks, const TextLoader& load)
{
    std::sort(disks.begin(), disks.end());
    // Sorting first puts duplicates next to each other for unique: {3, 1, 3} becomes {1, 3}.
    disks.erase(std::unique(disks.begin(), disks.end()), disks.end());
    if (disks.empty())
        return std::wstring();
    if (disks.size() == 1)
        return FormatText(load(IDS_DISK_NUMBER).c_str(), disks[0]);
    std::wstring first;
    // All numbers but the last are joined with ", ", and the last is passed on its own so the
    // template can place its own joining word. For {1, 2, 4}, first is "1, 2" and the last
    // argument is 4.
    for (size_t i = 0; i + 1 < disks.size(); ++i)
        first += (i ? L", " : L"") + std::to_wstring(disks[i]);
    return FormatText(load(IDS_DISK_NUMBERS).c_str(), first.c_str(), disks.back());
}

std::wstring SpaceQuestionName(const SpaceNaming& space, bool withDisks, const TextLoader& load)
{
    const std::wstring disks = DiskListText(space.disks, load);
    const std::wstring name = TrimBoth(SpaceNameText(space.label, space.letter));
    // A non-empty name means the space has a label or a letter. Its disks are added only when
    // asked for and when there are any.
    if (!name.empty())
        return withDisks && !disks.empty() ? FormatText(load(IDS_SPACE_ON_DISK).c_str(), name.c_str(), disks.c_str())
                                           : name;
    // A space without a name is always given its disks, whatever withDisks says. If there are no
    // disks, the template gets an empty string.
    const UINT word = space.word == SpaceWord::LogicalDrive ? IDS_NAME_LOGICAL_DRIVE_ON
        : space.word == SpaceWord::Volume                   ? IDS_NAME_VOLUME_ON
                                                            : IDS_NAME_PARTITION_ON;
    return FormatText(load(word).c_str(), disks.c_str());
}

std::wstring FoldersLostText(const std::vector<MountedFolder>& folders, const TextLoader& load)
{
    // One line per folder, with "\n" only between lines. The mounted volume is named without its
    // disks.
    std::wstring text;
    for (const MountedFolder& folder : folders)
        text += (text.empty() ? L"" : L"\n")
            + FormatText(load(IDS_HOST_FOLDER_LOST).c_str(), SpaceQuestionName(folder.naming, false, load).c_str(),
                         folder.path.c_str());
    return text;
}

std::wstring DynamicOtherSystemsText(const std::wstring& disk, const std::vector<LossTarget>& parts,
                                     const TextLoader& load, const SizeFormatter& size)
{
    if (parts.empty())
        return std::wstring();
    std::wstring names;
    for (const LossTarget& part : parts)
        names += (names.empty() ? L"" : L"\n")
            + FormatText(load(IDS_DYNAMIC_OTHER_SYSTEM_PART).c_str(), part.name.c_str(),
                         SizeOf(size, part.size).c_str());
    // The template depends on the count: one part uses the _ONE text, two or more use _MANY, and
    // both get the lines built above.
    return FormatText(load(parts.size() == 1 ? IDS_DYNAMIC_OTHER_SYSTEM_ONE : IDS_DYNAMIC_OTHER_SYSTEM_MANY).c_str(),
                      disk.c_str(), names.c_str());
}

bool FormatNeedsQuestion(const LossTarget& target, bool createdHere)
{
    // Returns false only for a space made here that reports no file system. A space made here that
    // already has a file system still needs the question.
    return !createdHere || !target.fileSystem.empty();
}

std::wstring FormatQuestionText(const LossTarget& target, const TextLoader& load, const SizeFormatter& size)
{
    // The checks run in order: no file system, then RAW, then a readable file system. Only the
    // last names the file system and its used bytes.
    if (target.fileSystem.empty())
        return FormatText(load(IDS_CONFIRM_FORMAT_UNKNOWN_FS).c_str(), target.name.c_str(),
                          SizeOf(size, target.size).c_str());
    if (IsUnreadableFileSystem(target.fileSystem))
        return FormatText(load(IDS_CONFIRM_FORMAT_RAW).c_str(), target.name.c_str(), SizeOf(size, target.size).c_str());
    return FormatText(load(IDS_CONFIRM_FORMAT_VOLUME).c_str(), target.name.c_str(), SizeOf(size, target.size).c_str(),
                      target.fileSystem.c_str(), SizeOf(size, target.used).c_str());
}

std::wstring OtherSystemDataText(const LossTarget& target, bool createdHere, const TextLoader& load)
{
    // RAW gives the warning even for a space made here. A missing file system gives it only when
    // the space was not made here. Otherwise the result is empty, so the caller adds nothing.
    if (IsUnreadableFileSystem(target.fileSystem))
        return FormatText(load(IDS_DELETE_OTHER_SYSTEM).c_str(), target.name.c_str());
    if (target.fileSystem.empty() && !createdHere)
        return FormatText(load(IDS_DELETE_UNKNOWN_FS).c_str(), target.name.c_str());
    return std::wstring();
}

WipeTarget PartitionWipeTarget(const LossTarget& target)
{
    // An empty or RAW file system gives Partition. Any other name gives Volume.
    const bool volume = !target.fileSystem.empty() && !IsUnreadableFileSystem(target.fileSystem);
    return volume ? WipeTarget::Volume : WipeTarget::Partition;
}

std::wstring WipeNoteText(WipeTarget kind, const LossTarget& target, const TextLoader& load, const SizeFormatter& size)
{
    const std::wstring sizeText = SizeOf(size, target.size);
    switch (kind) {
    // A space without label and letter is named with its word already ("the partition on ...").
    case WipeTarget::Volume:
        // A named space uses a template that adds the word for the space. An unnamed one uses the
        // SPACE template, because its name already holds the word.
        return FormatText(load(target.named ? IDS_WIPE_NOTE_VOLUME : IDS_WIPE_NOTE_SPACE).c_str(), target.name.c_str(),
                          sizeText.c_str());
    case WipeTarget::Partition:
        return FormatText(load(target.named ? IDS_WIPE_NOTE_PARTITION : IDS_WIPE_NOTE_SPACE).c_str(),
                          target.name.c_str(), sizeText.c_str());
    case WipeTarget::FreeSpace:
        return FormatText(load(target.named ? IDS_WIPE_NOTE_FREE_SPACE : IDS_WIPE_NOTE_SPACE_FREE).c_str(),
                          target.name.c_str(), SizeOf(size, target.size - target.used).c_str());
    case WipeTarget::Unallocated:
        // This template takes the size before the name, unlike the other cases.
        return FormatText(load(IDS_WIPE_NOTE_UNALLOCATED).c_str(), sizeText.c_str(), target.name.c_str());
    case WipeTarget::Disk:
        return FormatText(load(IDS_WIPE_NOTE_DISK).c_str(), target.name.c_str(), sizeText.c_str());
    }
    // Reached only for a value outside the enum's five cases.
    return std::wstring();
}

std::wstring WrittenMembersWipeNoteText(const LossTarget& target, const std::vector<int>& writtenDisks,
                                        const TextLoader& load, const SizeFormatter& size)
{
    // The written disks go through DiskListText, so they are sorted and listed once each. An empty
    // list gives an empty string.
    return FormatText(load(IDS_WIPE_NOTE_MEMBERS_WRITTEN).c_str(), target.name.c_str(),
                      SizeOf(size, target.size).c_str(), DiskListText(writtenDisks, load).c_str());
}

std::wstring WipeQuestionText(const std::wstring& note, const TextLoader& load)
{
    return FormatText(load(IDS_CONFIRM_WIPE_NAMED).c_str(), note.c_str());
}

std::wstring StoppedWipeText(StoppedWipe kind, const std::wstring& name, const TextLoader& load,
                             const std::wstring& reach, bool failed)
{
    // Picks one of four templates from two choices: disk or space, and failed or stopped.
    const UINT loss = kind == StoppedWipe::Disk ? (failed ? IDS_WIPE_FAILED_DISK : IDS_WIPE_STOPPED_DISK)
                                                : (failed ? IDS_WIPE_FAILED_SPACE : IDS_WIPE_STOPPED_SPACE);
    std::wstring text = FormatText(load(loss).c_str(), name.c_str());
    // The reach paragraph follows a blank line and only when it is given.
    if (!reach.empty())
        text += L"\n\n" + reach;
    // A stopped wipe puts the cancel text first. A failed wipe leaves it out, since its own
    // template says it failed.
    return failed ? text : load(IDS_RESULT_CANCELLED) + L"\n\n" + text;
}

std::wstring DeleteQuestionText(SpaceWord word, const std::wstring& name, __int64 size, const TextLoader& load,
                                const SizeFormatter& sizeText)
{
    // Picks the delete question that matches the word for the space. Partition is the fallback.
    const UINT question = word == SpaceWord::LogicalDrive ? IDS_CONFIRM_DELETE_LOGICAL_DRIVE
        : word == SpaceWord::Volume                       ? IDS_CONFIRM_DELETE_VOLUME
                                                          : IDS_CONFIRM_DELETE_PARTITION;
    return FormatText(load(question).c_str(), name.c_str(), SizeOf(sizeText, size).c_str());
}

std::wstring StartingPartitionQuestionText(StartingChange change, const std::wstring& name, __int64 size,
                                           const TextLoader& load, const SizeFormatter& sizeText)
{
    // Any change other than Delete, Format or Wipe uses the ToLogical question.
    const UINT question = change == StartingChange::Delete ? IDS_CONFIRM_DELETE_STARTING
        : change == StartingChange::Format                 ? IDS_CONFIRM_FORMAT_STARTING
        : change == StartingChange::Wipe                   ? IDS_CONFIRM_WIPE_STARTING
                                                           : IDS_CONFIRM_TO_LOGICAL_STARTING;
    return FormatText(load(question).c_str(), name.c_str(), SizeOf(sizeText, size).c_str());
}

std::wstring StartingDiskWipeQuestionText(const std::wstring& disk, __int64 size, const TextLoader& load,
                                          const SizeFormatter& sizeText, const std::wstring& volumes)
{
    // When volume text is given, the NAMED template is used; it takes the volumes as a third
    // argument.
    if (!volumes.empty())
        return FormatText(load(IDS_CONFIRM_WIPE_STARTING_DISK_NAMED).c_str(), disk.c_str(),
                          SizeOf(sizeText, size).c_str(), volumes.c_str());
    return FormatText(load(IDS_CONFIRM_WIPE_STARTING_DISK).c_str(), disk.c_str(), SizeOf(sizeText, size).c_str());
}

} // namespace hvdv
