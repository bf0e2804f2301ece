// The message-box recorder: boxes of the program are recorded instead of shown and answered as
// scripted; the boxes' own routines come back when it ends.
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <thread>

using testsupport::MessageBoxRecorder;

namespace {

// Calls whatever function the window-box seam holds at that moment, with no owner and a fixed
// caption. While a recorder is alive, its replacement is what runs.
int WindowBox(LPCWSTR text, UINT type)
{
    return GetMessageBoxSeams().pfnWindowBox(nullptr, text, L"caption", type);
}

TEST(MessageBoxRecorderTest, RecordsBoxesAndAnswersAsScripted)
{
    MessageBoxRecorder boxes;
    // The queued answers are used in order, one per box.
    boxes.QueueAnswers({IDYES, IDNO});
    EXPECT_EQ(IDYES, WindowBox(L"first", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(IDNO, WindowBox(L"second", MB_YESNO));
    // Once the queue is used up, a recorder built without an argument answers IDOK.
    EXPECT_EQ(IDOK, WindowBox(L"third", MB_OK | MB_ICONHAND));   // the default answer

    EXPECT_EQ(3u, boxes.Count());
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"second", L"third"}), boxes.Texts());
    // MB_ICONMASK keeps only the icon bits of the recorded type.
    EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), boxes.Types()[2] & MB_ICONMASK);
    EXPECT_EQ(L"caption", boxes.Boxes()[0].caption);
    boxes.Clear();
    EXPECT_EQ(0u, boxes.Count());
}

TEST(MessageBoxRecorderTest, ApplicationBoxesAreRecordedToo)
{
    // The constructor's argument is the answer given to every box for which nothing is queued.
    MessageBoxRecorder boxes(IDCANCEL);
    // ShowLastError reports the thread's last error code, so the code is set just before the call.
    // The box text must equal that code's formatted message.
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(IDCANCEL, ShowLastError());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(FormatErrorCode(ERROR_FILE_NOT_FOUND), CString(boxes.Texts()[0].c_str()));
    EXPECT_EQ(nullptr, boxes.Boxes()[0].owner);
}

TEST(MessageBoxRecorderTest, BoxesFromAnotherThreadAreRecorded)
{
    MessageBoxRecorder boxes;
    int answer = 0;
    // The worker is joined before anything is checked, so the box shown on the worker thread has
    // been recorded and answered.
    std::thread worker([&answer] { answer = WindowBox(L"from a worker", MB_OK); });
    worker.join();
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ((std::vector<std::wstring>{L"from a worker"}), boxes.Texts());
}

TEST(MessageBoxRecorderTest, NestedRecordersHandBackInOrder)
{
    // The seams are copied before either recorder exists, so they can be compared once both have
    // ended.
    const MessageBoxSeams before = GetMessageBoxSeams();
    {
        MessageBoxRecorder outer;
        {
            MessageBoxRecorder inner(IDRETRY);
            EXPECT_EQ(IDRETRY, WindowBox(L"inner", MB_RETRYCANCEL));
            // While the inner recorder lives, boxes reach only it; the outer one records nothing.
            EXPECT_EQ(0u, outer.Count());
        }
        EXPECT_EQ(IDOK, WindowBox(L"outer", MB_OK));
        EXPECT_EQ((std::vector<std::wstring>{L"outer"}), outer.Texts());
    }
    // Ending the inner recorder gives the boxes back to the outer one, and ending the outer one
    // restores both functions held before.
    EXPECT_EQ(before.pfnWindowBox, GetMessageBoxSeams().pfnWindowBox);
    EXPECT_EQ(before.pfnAfxBox, GetMessageBoxSeams().pfnAfxBox);
}

} // namespace
