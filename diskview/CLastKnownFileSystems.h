#pragma once
// The file system each basic partition and dynamic volume was last read with, and whether a wipe
// this program ran has overwritten it since. A volume whose data can no longer be read (a member's
// disk went missing) has no file system the engine names; its delete question still says what is
// lost with it. A space a wipe overwrote names none either, and its delete question says the wipe
// took it (not that it may hold another system's data). Kept as long as the map's host, across
// rebuilds: the engine keeps an entry's identity (and so the object bound to it) and a volume's
// number while they are there.
// Any thread.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace hvdv {

// What a space is known by here: a basic partition by the id of the map's object bound to it, a
// dynamic volume by its number in the disk database (every part of it alike). The two are
// different number spaces and may hold the same value, so the kind is part of the key.
struct FileSystemKey {
    enum class Kind { Partition, Volume };
    Kind kind = Kind::Partition;
    DWORD number = 0;

    bool operator<(const FileSystemKey& other) const
    {
        return std::make_pair(kind, number) < std::make_pair(other.kind, other.number);
    }
};

class CLastKnownFileSystems {
public:
    CLastKnownFileSystems() = default;
    CLastKnownFileSystems(const CLastKnownFileSystems&) = delete;
    CLastKnownFileSystems& operator=(const CLastKnownFileSystems&) = delete;

    // The space was read with this file system (an empty name is not kept); it ends what a wipe
    // noted (the space was formatted since).
    void Note(const FileSystemKey& space, const std::wstring& fileSystem);
    // A wipe of the whole space has written its first step: its file system is gone.
    void NoteWipedOver(const FileSystemKey& space);
    // The file system it was last read with; empty when it never was, or a wipe took it since.
    std::wstring Of(const FileSystemKey& space);
    // Whether a wipe overwrote it since it was last read with a file system.
    bool WipedOver(const FileSystemKey& space);

private:
    struct Known {
        std::wstring fileSystem;
        bool wipedOver = false;
    };

    std::mutex m_lock;
    std::map<FileSystemKey, Known> m_spaces;
};

} // namespace hvdv
