#pragma once
// Where the engine places a partition that moves: the dialog that asks for the move and the
// question that confirms it name the same start. Plain values, any thread.
#include <windows.h>

namespace hvdv {

// The start, in bytes from the disk's start, the engine gives a partition of `size` bytes moved
// to `asked` in a room from `lowest` to `roomEnd`: the next MiB boundary at or after `asked` or,
// when the partition would not fit in the room there, the one before; -1 when it fits at neither.
__int64 MovedPartitionStart(__int64 asked, __int64 size, __int64 lowest, __int64 roomEnd);

} // namespace hvdv
