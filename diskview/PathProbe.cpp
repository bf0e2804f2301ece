/*
 * Reads a path's attributes on a short-lived thread so the caller waits at most waitMs; the shared
 * Probe outlives whichever side finishes first.
 */
#include "PathProbe.h"

#include <atomic>
#include <string>

namespace hvdv {

namespace {

// Shared by the caller and the reading thread; the last of the two to let go frees it.
struct Probe {
    std::wstring path;
    AttributeReader read;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    // Two holders, caller and thread; each calls LetGo once, so a timed-out caller never frees
    // memory the thread still writes.
    std::atomic<int> holders{2};
};

void LetGo(Probe* probe)
{
    if (--probe->holders == 0)
        delete probe;
}

DWORD WINAPI ReadAttributes(LPVOID param)
{
    auto* probe = static_cast<Probe*>(param);
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, nullptr);
    probe->attributes = probe->read(probe->path.c_str());
    LetGo(probe);
    return 0;
}

} // namespace

bool PathAnswers(const wchar_t* path, DWORD waitMs, AttributeReader read)
{
    if (path == nullptr || *path == 0 || read == nullptr)
        return false;
    auto* probe = new Probe{path, read};
    HANDLE thread = ::CreateThread(nullptr, 0, &ReadAttributes, probe, 0, nullptr);
    if (thread == nullptr) {
        // No thread started, so the caller is the only holder and frees it directly.
        delete probe;
        return false;
    }
    const bool ended = ::WaitForSingleObject(thread, waitMs) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    const bool answered = ended && probe->attributes != INVALID_FILE_ATTRIBUTES;
    LetGo(probe);
    return answered;
}

} // namespace hvdv
