#pragma once
// What the engine says of each volume over several dynamic disks, as the commands' enabling
// reads it: a member disk that runs a whole-disk operation (hvdv::BusyDiskOfVolume). It is read
// from the engine once per change and then kept: on a set of many dynamic disks the read walks
// every disk, and the menus ask for each of their items and the bars at every idle pass. Forget drops what is
// kept; the map's host calls it at every rebuild (a rescan) and whenever an operation starts,
// shows progress or ends, the moments the engine changes the states of disks.
// Any thread: what is kept is guarded by a lock; the engine is read outside it, and a read that a
// Forget overtook is handed on but not kept.
#include <windows.h>
#include "EalTypes.h"

#include <functional>
#include <map>
#include <mutex>

namespace hvdv {

class CVolumeFactsCache {
public:
    CVolumeFactsCache() = default;
    CVolumeFactsCache(const CVolumeFactsCache&) = delete;
    CVolumeFactsCache& operator=(const CVolumeFactsCache&) = delete;

    int BusyDiskOfVolume(DWORD unique);
    void Forget();

private:
    int Kept(std::map<DWORD, int>& kept, DWORD unique, const std::function<int()>& read);

    std::mutex m_lock;
    unsigned m_generation = 0; // counts the Forget calls
    std::map<DWORD, int> m_busyDisk;
};

} // namespace hvdv
