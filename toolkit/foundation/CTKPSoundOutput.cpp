/*
 * Plays sounds through winmm's PlaySoundW, loaded and looked up once on first call. When the
 * library or entry point is missing, Play answers FALSE.
 */
#include "CTKPSoundOutput.h"

namespace {

typedef BOOL(WINAPI* PlaySoundFn)(LPCWSTR sound, HMODULE module, DWORD flags);

PlaySoundFn SystemPlaySound()
{
    // A function-local static, initialised once even when several threads call at the same time.
    static const PlaySoundFn s_play = [] {
        HMODULE winmm = LoadLibraryW(L"winmm.dll");   // kept for the process
        FARPROC play = winmm != nullptr ? GetProcAddress(winmm, "PlaySoundW") : nullptr;
        return reinterpret_cast<PlaySoundFn>(reinterpret_cast<void*>(play));
    }();
    return s_play;
}

} // namespace

BOOL CTKPSoundOutput::Play(LPCWSTR sound, DWORD flags)
{
    const PlaySoundFn play = SystemPlaySound();
    return play != nullptr ? play(sound, nullptr, flags) : FALSE;
}
