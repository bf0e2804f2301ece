#pragma once
// The texts that name what an operation destroys: the question after the format dialog and the
// sentence of the wipe-method dialog. Free
// functions over plain values; strings come through a TextLoader and sizes through a
// SizeFormatter, so the wording is tested without the library. Any thread.
#include "DiskMapTexts.h"
#include "SpaceProperties.h"

#include <string>
#include <vector>

namespace hvdv {

// A space as the user knows it: its name (SpaceQuestionName), its size, its file system
// (empty: never formatted) and how much of it is used. named: it has a label or a letter, so the
// texts put the word for it in front of the name.
struct LossTarget {
    std::wstring name;
    bool named = true;
    __int64 size = 0;
    __int64 used = 0;
    std::wstring fileSystem;
};

// What a space is to the user: a partition, a logical drive or a (dynamic) volume.
enum class SpaceWord { Partition, LogicalDrive, Volume };
SpaceWord SpaceWordOf(EDeviceType kind);

// A space as a question names it: its label and letter, the word for it and the disks it lies
// on (a volume with several parts: each of its disks, in any order).
struct SpaceNaming {
    std::wstring label;
    wchar_t letter = 0;
    SpaceWord word = SpaceWord::Partition;
    std::vector<int> disks;
};

// The name every question and note gives a space: label and letter as the block shows them
// ("Data (G)"); a space with neither by its word and its disks ("the partition on Disk 1",
// "the volume on Disks 2 and 3"). withDisks: a named space says its disks too
// ("Data (G) on Disk 1").
std::wstring SpaceQuestionName(const SpaceNaming& space, bool withDisks, const TextLoader& load);
// "Disk 1", "Disks 2 and 3", "Disks 1, 2 and 4" (sorted, each once); empty without a disk.
std::wstring DiskListText(std::vector<int> disks, const TextLoader& load);
// The note of a wipe of the whole volume that writes only some of its members: all its data on
// those disks is overwritten and cannot be recovered there.
std::wstring WrittenMembersWipeNoteText(const LossTarget& target, const std::vector<int>& writtenDisks,
                                        const TextLoader& load, const SizeFormatter& size);

// A volume mounted in a folder on another volume (its host): how the questions name it, and the
// folder.
struct MountedFolder {
    SpaceNaming naming;
    std::wstring path;
};
// The paragraph of the question before a host is deleted, formatted or wiped: each volume mounted
// in a folder on it, one a line ("Photos (F) will no longer be reached at E:\mnt\photos.").
// Empty without any.
std::wstring FoldersLostText(const std::vector<MountedFolder>& folders, const TextLoader& load);

// The paragraph in front of the Convert to Dynamic question of a disk that holds partitions of
// another operating system (each named with its size, in disk order): no other system starts
// from a dynamic disk or reads it. Empty without any.
std::wstring DynamicOtherSystemsText(const std::wstring& disk, const std::vector<LossTarget>& parts,
                                     const TextLoader& load, const SizeFormatter& size);

// True when formatting the space may destroy data: always, but for a space this program has
// just made (createdHere) that holds no file system yet. An engine that reports no file system
// for a space says only that it cannot name one: the space may hold another system's data.
bool FormatNeedsQuestion(const LossTarget& target, bool createdHere);

// The question after the format dialog's OK; for a RAW file system, or none the engine can
// name, it says that the partition may hold another system's data (RAW only where it is RAW).
std::wstring FormatQuestionText(const LossTarget& target, const TextLoader& load, const SizeFormatter& size);

// The paragraph in front of the delete question of a partition whose file system Windows cannot
// read (RAW), or that the engine does not name and that this program did not just make (the
// format question's rule, FormatNeedsQuestion): like the format question, it says the partition
// may hold another operating system's data. Empty for any other.
std::wstring OtherSystemDataText(const LossTarget& target, bool createdHere, const TextLoader& load);

// What a wipe overwrites, as the wipe-method dialog says it.
enum class WipeTarget { Volume, Partition, FreeSpace, Unallocated, Disk };
// The wipe of a whole partition: a volume when it holds a file system the program reads, else
// the partition it is.
WipeTarget PartitionWipeTarget(const LossTarget& target);
std::wstring WipeNoteText(WipeTarget kind, const LossTarget& target, const TextLoader& load,
                          const SizeFormatter& size);
// The question before a wipe when the wipe-method dialog is switched off: what the dialog
// would have said, then whether to wipe it.
std::wstring WipeQuestionText(const std::wstring& note, const TextLoader& load);
// The box after a whole wipe stopped before its end (a disk, or a partition or volume, named):
// the cancel, then what the wipe had already overwritten and cannot be given back, and what
// becomes of each volume that reaches other disks (reach, as the wipe's question said it). A
// wipe that failed (failed) says so instead of the cancel; the engine's own box said why.
enum class StoppedWipe { Disk, Space };
std::wstring StoppedWipeText(StoppedWipe kind, const std::wstring& name, const TextLoader& load,
                             const std::wstring& reach = std::wstring(), bool failed = false);
// The question before a partition, logical drive or volume is deleted: its name, size and disks.
std::wstring DeleteQuestionText(SpaceWord word, const std::wstring& name, __int64 size, const TextLoader& load,
                                const SizeFormatter& sizeText);

// What an operation does to the partition the computer starts from (the active partition of an
// MBR disk, the EFI system partition of a GPT disk, or one that holds the boot files).
enum class StartingChange { Delete, Format, Wipe, ToLogical };
// The one question before such a change: it names the partition and its size and says that the
// computer may not start any more.
std::wstring StartingPartitionQuestionText(StartingChange change, const std::wstring& name, __int64 size,
                                           const TextLoader& load, const SizeFormatter& sizeText);
// The question before a whole disk that holds such a partition is wiped: the disk and its size,
// and, when given, what becomes of each volume on it (WipeReachText).
std::wstring StartingDiskWipeQuestionText(const std::wstring& disk, __int64 size, const TextLoader& load,
                                          const SizeFormatter& sizeText, const std::wstring& volumes = {});

} // namespace hvdv
