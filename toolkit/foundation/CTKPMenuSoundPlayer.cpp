/*
 * Plays menu sounds on a worker thread that RequestSound starts on first need. The caller only
 * swaps the wanted sound into m_nRequest; Run polls that word, plays the sound, and clears it only
 * if no newer request arrived meanwhile. StopThread sets m_bStop and waits for Run to leave its
 * loop and purge playback.
 */
#include "CTKPMenuSoundPlayer.h"
#include "CTKPSoundOutput.h"

namespace {

const DWORD kPollInterval = 5;
const DWORD kStopWait = 100;
const int kStopWaits = 10;

}  // namespace

CTKPMenuSoundPlayer::~CTKPMenuSoundPlayer()
{
    StopThread();
}

void CTKPMenuSoundPlayer::RequestSound(int sound)
{
    // A disabled player drops the request and starts no thread.
    if (!m_bEnabled)
        return;
    if (m_hThread == nullptr)
        StartThread();
    InterlockedExchange(&m_nRequest, sound);
}

void CTKPMenuSoundPlayer::StartThread()
{
    InterlockedExchange(&m_nRequest, soundNone);
    InterlockedExchange(&m_bStop, 0);
    // Created suspended so the lower priority is in place before the worker runs; on failure
    // m_hThread stays null and the next request tries again.
    HANDLE thread = CreateThread(nullptr, 0, &ThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr)
        return;
    SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(thread);
    m_hThread = thread;
}

BOOL CTKPMenuSoundPlayer::StopThread()
{
    if (m_hThread == nullptr)
        return FALSE;
    InterlockedExchange(&m_bStop, 1);
    DWORD code = 0;
    int waits = 0;
    // At most ten waits of 100 ms, about one second, before the thread is terminated.
    while (GetExitCodeThread(m_hThread, &code) && code == STILL_ACTIVE) {
        if (waits == kStopWaits) {
            TerminateThread(m_hThread, 0);
            break;
        }
        WaitForSingleObject(m_hThread, kStopWait);
        ++waits;
    }
    const BOOL closed = CloseHandle(m_hThread);
    m_hThread = nullptr;
    return closed;
}

void CTKPMenuSoundPlayer::Run()
{
    while (!m_bStop) {
        const LONG request = m_nRequest;
        if (request == soundMenuCommand || request == soundMenuPopup) {
            CTKPSoundOutput::Current().Play(request == soundMenuCommand ? L"MenuCommand" : L"MenuPopup", kPlayFlags);
            // A request posted while the sound played stays for the next round.
            InterlockedCompareExchange(&m_nRequest, soundNone, request);
        }
        Sleep(kPollInterval);
    }
    CTKPSoundOutput::Current().Play(nullptr, SND_PURGE);
}

DWORD WINAPI CTKPMenuSoundPlayer::ThreadProc(LPVOID parameter)
{
    try {
        static_cast<CTKPMenuSoundPlayer*>(parameter)->Run();
    } catch (...) {
        // The worker's run: nothing may leave the thread routine.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

CTKPMenuSoundPlayer& MenuSoundPlayerInstance()
{
    static CTKPMenuSoundPlayer instance;
    return instance;
}
