// Internal to rovivad.dll: what a CEal object holds (its binding and the texts it has handed
// out), and the resolution of a binding to the model under the engine lock.
#pragma once

#include "CEal.h"
#include "CEngineState.h"

#include <map>
#include <string>

struct SEalObjectData {
    bool bound = false;
    bool isDrive = false;
    int driveNumber = -1;
    hvdv::EDeviceType driveType = hvdv::eUnknown;
    int index = -1;
    hvdv::EDeviceType kind = hvdv::eUnknown;
    int value = 0;
    DWORD diskId = 0;
    DWORD entryId = 0;          // 0 for a drive, or when the space named nothing
    // Where the disk and the entry were found last: the map reads an object many times after a
    // rescan, and a look at the same place (checked by identity) saves a search of the lists.
    mutable size_t diskHint = 0;
    mutable size_t entryHint = 0;
    mutable bool entryHintInGaps = false;
    std::map<int, std::wstring> texts;
    DWORD smart[4] = {0, 0, 0, 0};
};

// A binding resolved against the model; valid while the engine lock is held.
struct STarget {
    SDisk* disk = nullptr;
    SEntry* entry = nullptr;     // null for a drive
    bool valid = false;          // the bound drive or space exists
};

struct SEalAccess {
    static SEalObjectData& Data(CEal& eal) { return *eal.m_data; }
    static const SEalObjectData& Data(const CEal& eal) { return *eal.m_data; }
};

STarget Resolve(CDiskSet& model, const SEalObjectData& data);
std::wstring DescribeBinding(const SEalObjectData& data);
