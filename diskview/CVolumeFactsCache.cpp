/*
 * Caches each volume's busy-disk answer; Kept reads the engine outside the lock and stores the
 * result only when no Forget ran meanwhile.
 */
#include "CVolumeFactsCache.h"

#include "VolumeHealth.h"

namespace hvdv {

int CVolumeFactsCache::BusyDiskOfVolume(DWORD unique)
{
    return Kept(m_busyDisk, unique, [unique] { return hvdv::BusyDiskOfVolume(unique); });
}

void CVolumeFactsCache::Forget()
{
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_generation;
    m_busyDisk.clear();
}

int CVolumeFactsCache::Kept(std::map<DWORD, int>& kept, DWORD unique, const std::function<int()>& read)
{
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = kept.find(unique);
        if (found != kept.end())
            return found->second;
        generation = m_generation;
    }
    const int value = read();
    std::lock_guard<std::mutex> hold(m_lock);
    // E.g. a read starts at generation 3 and a Forget makes it 4: the value is returned but not
    // stored.
    if (generation == m_generation)
        kept[unique] = value;
    return value;
}

} // namespace hvdv
