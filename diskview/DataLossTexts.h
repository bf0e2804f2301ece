#pragma once
// The texts that name what an operation destroys: the question after the format dialog and the
// sentence of the wipe-method dialog. Free
// functions over plain values; strings come through a TextLoader and sizes through a
// SizeFormatter, so the wording is tested without the library. Any thread.
#include "DiskMapTexts.h"
#include "SpaceProperties.h"

#include <string>

namespace hvdv {

// A space as the user knows it: its name (label and letter, or its kind and disk when it has
// neither), its size, its file system (empty: never formatted) and how much of it is used.
struct LossTarget {
    std::wstring name;
    __int64 size = 0;
    __int64 used = 0;
    std::wstring fileSystem;
};

// The name a question uses: label and letter as the block shows them, else "<kind> on <disk>".
std::wstring LossTargetName(const std::wstring& label, wchar_t letter, UINT kindTextId, int diskNumber,
                            const TextLoader& load);

// True when formatting the space destroys data worth a question: it has a file system, or one
// the program cannot read. A space never formatted (just created, or wiped) holds nothing.
bool FormatNeedsQuestion(const LossTarget& target);

// The question after the format dialog's OK; for a RAW file system it says that the partition
// may hold another system's data.
std::wstring FormatQuestionText(const LossTarget& target, const TextLoader& load, const SizeFormatter& size);

// What a wipe overwrites, as the wipe-method dialog says it.
enum class WipeTarget { Volume, Partition, FreeSpace, Unallocated, Disk };
// The wipe of a whole partition: a volume when it holds a file system the program reads, else
// the partition it is.
WipeTarget PartitionWipeTarget(const LossTarget& target);
std::wstring WipeNoteText(WipeTarget kind, const LossTarget& target, const TextLoader& load,
                          const SizeFormatter& size);

} // namespace hvdv
