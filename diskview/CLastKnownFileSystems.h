#pragma once
// The file system each dynamic volume was last read with, by its number in the disk database. A
// volume whose data can no longer be read (a member's disk went missing) has no file system the
// engine names; its delete question still says what is lost with it. Kept as long as the map's
// host, across rebuilds: the engine keeps a volume's number while the volume is there.
// Any thread.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

namespace hvdv {

class CLastKnownFileSystems {
public:
    CLastKnownFileSystems() = default;
    CLastKnownFileSystems(const CLastKnownFileSystems&) = delete;
    CLastKnownFileSystems& operator=(const CLastKnownFileSystems&) = delete;

    // The volume was read with this file system (an empty name is not kept).
    void Note(DWORD unique, const std::wstring& fileSystem);
    // The file system it was last read with; empty when it never was.
    std::wstring Of(DWORD unique);

private:
    std::mutex m_lock;
    std::map<DWORD, std::wstring> m_fileSystems;
};

} // namespace hvdv
