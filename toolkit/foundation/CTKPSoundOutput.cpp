#include "CTKPSoundOutput.h"
#include <atomic>

namespace {

typedef BOOL(WINAPI* PlaySoundFn)(LPCWSTR sound, HMODULE module, DWORD flags);

PlaySoundFn SystemPlaySound()
{
    static const PlaySoundFn s_play = [] {
        HMODULE winmm = LoadLibraryW(L"winmm.dll");   // kept for the process
        FARPROC play = winmm != nullptr ? GetProcAddress(winmm, "PlaySoundW") : nullptr;
        return reinterpret_cast<PlaySoundFn>(reinterpret_cast<void*>(play));
    }();
    return s_play;
}

CTKPSoundOutput g_systemOutput;
// Null while winmm's output is in use.
std::atomic<CTKPSoundOutput*> g_installedOutput{nullptr};

} // namespace

BOOL CTKPSoundOutput::Play(LPCWSTR sound, DWORD flags)
{
    const PlaySoundFn play = SystemPlaySound();
    return play != nullptr ? play(sound, nullptr, flags) : FALSE;
}

CTKPSoundOutput& CTKPSoundOutput::Current()
{
    CTKPSoundOutput* installed = g_installedOutput.load();
    return installed != nullptr ? *installed : g_systemOutput;
}

CTKPSoundOutput* CTKPSoundOutput::Install(CTKPSoundOutput* output)
{
    return g_installedOutput.exchange(output);
}
