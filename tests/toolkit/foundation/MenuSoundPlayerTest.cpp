// The menu-sound worker: requests replaced while a sound plays, the enabled flag, the purge at
// the end, and the termination of a worker that does not come back from a sound.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "CTKPMenuSoundPlayer.h"

namespace {

// The sound function the players under test call: it records each call and can hold the worker
// inside a call until released. Reset by the fixture for every test.
struct FakeSound {
    CRITICAL_SECTION lock;
    std::vector<std::string> calls;
    HANDLE entered = nullptr;   // set when a call starts
    HANDLE release = nullptr;   // a held call waits for it
    bool holdNext = false;
};
FakeSound* g_fake = nullptr;

BOOL WINAPI FakePlay(LPCWSTR sound, HMODULE, DWORD flags)
{
    bool hold = false;
    EnterCriticalSection(&g_fake->lock);
    if (sound == nullptr)
        g_fake->calls.push_back(flags == SND_PURGE ? "purge" : "?");
    else
        g_fake->calls.push_back(std::string(sound, sound + wcslen(sound)) +
                                (flags == CTKPMenuSoundPlayer::kPlayFlags ? "" : " bad flags"));
    hold = g_fake->holdNext;
    g_fake->holdNext = false;
    LeaveCriticalSection(&g_fake->lock);
    SetEvent(g_fake->entered);
    if (hold)
        WaitForSingleObject(g_fake->release, INFINITE);
    return TRUE;
}

class MenuSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitializeCriticalSection(&m_fake.lock);
        m_fake.entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        m_fake.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        g_fake = &m_fake;
    }
    void TearDown() override
    {
        g_fake = nullptr;
        CloseHandle(m_fake.entered);
        CloseHandle(m_fake.release);
        DeleteCriticalSection(&m_fake.lock);
    }
    std::vector<std::string> Calls()
    {
        EnterCriticalSection(&m_fake.lock);
        std::vector<std::string> copy = m_fake.calls;
        LeaveCriticalSection(&m_fake.lock);
        return copy;
    }
    void HoldNextCall()
    {
        EnterCriticalSection(&m_fake.lock);
        m_fake.holdNext = true;
        LeaveCriticalSection(&m_fake.lock);
    }

    FakeSound m_fake;
};

TEST_F(MenuSoundPlayerTest, RequestsWhileASoundPlaysCollapseIntoTheLatest)
{
    CTKPMenuSoundPlayer player(&FakePlay);
    HoldNextCall();
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuPopup);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_fake.entered, 5000));
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuPopup);
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    SetEvent(m_fake.release);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_fake.entered, 5000));
    EXPECT_TRUE(player.StopThread());
    EXPECT_EQ((std::vector<std::string>{"MenuPopup", "MenuCommand", "purge"}), Calls());
    EXPECT_FALSE(player.HasThread());
    EXPECT_FALSE(player.StopThread()) << "no thread any more";
}

TEST_F(MenuSoundPlayerTest, DisabledPlayerStartsNoThread)
{
    CTKPMenuSoundPlayer player(&FakePlay);
    player.EnableSounds(FALSE);
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    EXPECT_FALSE(player.HasThread());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MenuSoundPlayerTest, WorkerStuckInASoundIsEndedAtShutdown)
{
    CTKPMenuSoundPlayer player(&FakePlay);
    HoldNextCall();
    player.RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_fake.entered, 5000));
    const DWORD start = GetTickCount();
    EXPECT_TRUE(player.StopThread());
    EXPECT_GE(GetTickCount() - start, 900u) << "ten waits of 100 ms first";
    EXPECT_EQ((std::vector<std::string>{"MenuCommand"}), Calls()) << "terminated: no purge";
}

}  // namespace
