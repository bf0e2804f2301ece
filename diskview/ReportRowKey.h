#pragma once
#include "Framework.h"

namespace hvdv {

// How the report list finds the row of a space: by the space's own object id, and for a part of
// a volume that lies in several parts also by the volume's unique number, since such a volume
// has one row (made from its first part) that answers for every part. A key without a volume
// finds only the row made from that space. Object ids and volume numbers are two separate counts
// that can hold the same value, so the list never takes one for the other (an id is never
// masked down to a volume number).
struct ReportRowKey {
    static const DWORD kNoVolume = static_cast<DWORD>(-1);

    // The key of a space that is not part of a volume in several parts (the default key, id 0,
    // is nobody's: object ids start at 1).
    ReportRowKey(DWORD spaceId = 0, DWORD volumeUnique = kNoVolume) : id(spaceId), volume(volumeUnique) { }

    DWORD id;
    DWORD volume;
};

} // namespace hvdv
