#pragma once
#include "Framework.h"

// CTKPMenuSoundPlayer: plays the system's menu sounds ("MenuCommand", "MenuPopup") on a
// background thread, so that a menu never waits for a sound. The command bars only post a
// request; the worker, at below-normal priority, looks for one every 5 ms and plays it
// synchronously through CTKPSoundOutput::Current(). A newer request replaces one not yet played. The request and the stop flag are
// single interlocked words shared by the user-interface thread and the worker.
// One process-wide instance (MenuSoundPlayerInstance); RequestSound and StopThread are called on
// the user-interface thread.
class CTKPMenuSoundPlayer {
public:
    enum Sound { soundNone = 0, soundMenuCommand = 1, soundMenuPopup = 2 };
    static const DWORD kPlayFlags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT;

    CTKPMenuSoundPlayer() = default;
    ~CTKPMenuSoundPlayer();
    CTKPMenuSoundPlayer(const CTKPMenuSoundPlayer&) = delete;
    CTKPMenuSoundPlayer& operator=(const CTKPMenuSoundPlayer&) = delete;

    void RequestSound(int sound);
    // Ends the worker (terminating it when it has not ended after ten waits of 100 ms); 0 when
    // there was none, else the result of closing its handle.
    BOOL StopThread();
    void EnableSounds(BOOL enable) { InterlockedExchange(&m_bEnabled, enable ? 1 : 0); }
    BOOL IsEnabled() const { return m_bEnabled != 0; }
    BOOL HasThread() const { return m_hThread != nullptr; }

private:
    void StartThread();
    void Run();
    static DWORD WINAPI ThreadProc(LPVOID parameter);

    volatile LONG m_nRequest = soundNone;
    volatile LONG m_bEnabled = 1;
    HANDLE m_hThread = nullptr;
    volatile LONG m_bStop = 0;
};

CTKPMenuSoundPlayer& MenuSoundPlayerInstance();
