// The menu-sound worker: requests replaced while a sound plays, the enabled flag, the purge at
// the end, and the termination of a worker that does not come back from a sound.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "CTKPMenuSoundPlayer.h"
#include "CTKPSoundOutput.h"

namespace {

// The sound output while a test runs: records each call and can hold the worker inside a call
// until released.
class FakeSound : public CTKPSoundOutput {
public:
    // entered is auto-reset, so each wait on it consumes one Play call; release is manual-reset,
    // so once set it lets the held call, and any later held call, straight through.
    FakeSound()
    {
        InitializeCriticalSection(&m_lock);
        entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~FakeSound() override
    {
        CloseHandle(entered);
        CloseHandle(release);
        DeleteCriticalSection(&m_lock);
    }

    // Records a null sound as "purge" only when the flags are exactly SND_PURGE, and any other
    // sound as its name narrowed character by character, tagged " bad flags" unless the flags
    // equal the player's kPlayFlags.
    BOOL Play(LPCWSTR sound, DWORD flags) override
    {
        bool hold = false;
        EnterCriticalSection(&m_lock);
        if (sound == nullptr)
            m_calls.push_back(flags == SND_PURGE ? "purge" : "?");
        else
            m_calls.push_back(std::string(sound, sound + wcslen(sound)) +
                              (flags == CTKPMenuSoundPlayer::kPlayFlags ? "" : " bad flags"));
        // The hold is taken once and cleared under the lock, but the wait happens after leaving
        // it, so Calls and HoldNextCall still work while the worker sits held inside Play.
        hold = m_holdNext;
        m_holdNext = false;
        LeaveCriticalSection(&m_lock);
        SetEvent(entered);
        if (hold)
            WaitForSingleObject(release, INFINITE);
        return TRUE;
    }

    std::vector<std::string> Calls()
    {
        EnterCriticalSection(&m_lock);
        std::vector<std::string> copy = m_calls;
        LeaveCriticalSection(&m_lock);
        return copy;
    }
    void HoldNextCall()
    {
        EnterCriticalSection(&m_lock);
        m_holdNext = true;
        LeaveCriticalSection(&m_lock);
    }

    HANDLE entered = nullptr;   // set when a call starts
    HANDLE release = nullptr;   // a held call waits for it

private:
    CRITICAL_SECTION m_lock;
    std::vector<std::string> m_calls;
    bool m_holdNext = false;
    // Declared last, so it is built after the lock and events exist and destroyed before the
    // destructor body closes them.
    Scoped m_installed{*this};
};

class MenuSoundPlayerTest : public testing::Test {
protected:
    std::vector<std::string> Calls() { return m_fake.Calls(); }
    void HoldNextCall() { m_fake.HoldNextCall(); }

    FakeSound m_fake;
};

// The first request is held inside Play; the repeated popup and the command arrive meanwhile, and
// after release only the command is played, so the list holds one MenuPopup, then MenuCommand,
// then the purge StopThread adds.
TEST_F(MenuSoundPlayerTest, RequestsWhileASoundPlaysCollapseIntoTheLatest)
{
    CTKPMenuSoundPlayer player;
    HoldNextCall();
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuPopup);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_fake.entered, 5000));
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuPopup);
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    SetEvent(m_fake.release);
    // The first wait reset the auto-reset event, so this one waits for the next Play call, the one
    // after the release.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_fake.entered, 5000));
    EXPECT_TRUE(player.StopThread());
    EXPECT_EQ((std::vector<std::string>{"MenuPopup", "MenuCommand", "purge"}), Calls());
    EXPECT_FALSE(player.HasThread());
    EXPECT_FALSE(player.StopThread()) << "no thread any more";
}

TEST_F(MenuSoundPlayerTest, DisabledPlayerStartsNoThread)
{
    CTKPMenuSoundPlayer player;
    player.EnableSounds(FALSE);
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    EXPECT_FALSE(player.HasThread());
    EXPECT_TRUE(Calls().empty());
}

// release is never set here, so the worker stays inside Play and StopThread has to end it without
// any purge call.
TEST_F(MenuSoundPlayerTest, WorkerStuckInASoundIsEndedAtShutdown)
{
    CTKPMenuSoundPlayer player;
    HoldNextCall();
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_fake.entered, 5000));
    // GetTickCount wraps, but the unsigned DWORD difference stays right across a wrap.
    const DWORD start = GetTickCount();
    EXPECT_TRUE(player.StopThread());
    EXPECT_GE(GetTickCount() - start, 900u) << "ten waits of 100 ms first";
    EXPECT_EQ((std::vector<std::string>{"MenuCommand"}), Calls()) << "terminated: no purge";
}

}  // namespace
