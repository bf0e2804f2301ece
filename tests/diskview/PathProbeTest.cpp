// The path check of Explore, asked on the user-interface thread: the attributes are read with the
// system's critical-error boxes off (a removable drive without a medium would raise its "no disk"
// box), and a path that does not answer (a network letter) costs a bounded wait.
#include <gtest/gtest.h>
#include "PathProbe.h"

namespace {

// The reader stand-ins: what the system's read would meet on such drives.
DWORD g_modeSeen = 0;
HANDLE g_stalledRelease = nullptr;

DWORD WINAPI ReadPresent(LPCWSTR)
{
    g_modeSeen = ::GetThreadErrorMode();
    return FILE_ATTRIBUTE_DIRECTORY;
}

DWORD WINAPI ReadNoMedium(LPCWSTR)
{
    g_modeSeen = ::GetThreadErrorMode();
    ::SetLastError(ERROR_NOT_READY);
    return INVALID_FILE_ATTRIBUTES;
}

DWORD WINAPI ReadStalled(LPCWSTR)
{
    ::WaitForSingleObject(g_stalledRelease, 20000);
    return FILE_ATTRIBUTE_DIRECTORY;
}

} // namespace

TEST(PathProbe, AttributesAreReadWithoutCriticalErrorBoxes)
{
    const struct {
        const char* name;
        hvdv::AttributeReader read;
        bool answers;
    } cases[] = {
        {"a volume that is there", &ReadPresent, true},
        {"a removable drive without a medium", &ReadNoMedium, false},
    };
    for (const auto& c : cases) {
        g_modeSeen = 0;
        EXPECT_EQ(c.answers, hvdv::PathAnswers(L"F:\\", 5000, c.read)) << c.name;
        EXPECT_NE(0u, g_modeSeen & SEM_FAILCRITICALERRORS) << c.name;
    }
}

TEST(PathProbe, APathThatDoesNotAnswerCostsTheWaitNotTheWindow)
{
    g_stalledRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(hvdv::PathAnswers(L"\\\\server\\share\\", 300, &ReadStalled));
    EXPECT_GT(3000u, ::GetTickCount() - start);
    ::SetEvent(g_stalledRelease);
}
