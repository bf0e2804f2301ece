// The modal script: steps run from its timer inside the modal loops of the code under test, and a
// dialog step scripts the next dialog box that comes up, also one its own script opens.
#include "MessagePump.h"
#include "ModalScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

const int kOpenInner = 100;
const int kEndWith = 101;

// An empty dialog box, built in memory: a visible, enabled #32770 window with no controls.
struct alignas(4) EmptyDialog {
    DLGTEMPLATE head{WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 0, 0, 120, 60};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

std::vector<std::string>* g_events = nullptr;

INT_PTR RunEmptyDialog(HWND owner);

const UINT_PTR kLeftOpenTimer = 1;
const INT_PTR kLeftOpen = -1;

// kOpenInner runs a second dialog box from inside this one's loop; kEndWith ends the box with
// its lParam. A box no script ends closes itself after five seconds with kLeftOpen, so a script
// that misses it fails the test instead of hanging it.
INT_PTR CALLBACK EmptyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetTimer(dialog, kLeftOpenTimer, 5000, nullptr);
        return TRUE;
    }
    if (message == WM_TIMER && wParam == kLeftOpenTimer) {
        KillTimer(dialog, kLeftOpenTimer);
        EndDialog(dialog, kLeftOpen);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == kOpenInner) {
        const INT_PTR inner = RunEmptyDialog(dialog);
        g_events->push_back("inner ended with " + std::to_string(inner));
        EndDialog(dialog, 1);
        return TRUE;
    }
    if (LOWORD(wParam) == kEndWith) {
        EndDialog(dialog, lParam);
        return TRUE;
    }
    return FALSE;
}

INT_PTR RunEmptyDialog(HWND owner)
{
    static const EmptyDialog kTemplate;
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &kTemplate.head, owner, &EmptyDialogProc, 0);
}

class ModalScriptTest : public testing::Test {
protected:
    void SetUp() override { g_events = &m_events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> m_events;
};

// The outer dialog's script opens a second dialog from inside its own step: the next step
// scripts that one from inside the second dialog's loop, and both loops end in order.
TEST_F(ModalScriptTest, ADialogThatAScriptOpensIsScriptedByTheNextStep)
{
    ModalScript script(10, 500);
    script.StopWhenDone();
    HWND outer = nullptr;
    script
        .OnDialog("outer",
                  [&](HWND dialog) {
                      outer = dialog;
                      m_events.push_back("outer scripted");
                      SendMessageW(dialog, WM_COMMAND, kOpenInner, 0);
                  })
        .OnDialog("inner", [&](HWND dialog) {
            m_events.push_back(dialog == outer ? "inner is the outer" : "inner scripted");
            PostMessageW(dialog, WM_COMMAND, kEndWith, 7);
        });
    script.Start();
    const INT_PTR result = RunEmptyDialog(nullptr);
    const std::vector<std::string> kExpected = {"outer scripted", "inner scripted", "inner ended with 7"};
    EXPECT_EQ(kExpected, m_events);
    EXPECT_EQ(1, result);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("", script.TimedOut());
}

// A dialog that never comes: the step gives up after its tries, names itself and runs the abort
// action, so the test fails instead of waiting.
TEST_F(ModalScriptTest, ADialogStepThatFindsNoDialogTimesOutAndAborts)
{
    ModalScript script(10, 5);
    bool aborted = false;
    bool scripted = false;
    script.OnDialog("never comes", [&](HWND) { scripted = true; });
    script.OnAbort([&] { aborted = true; });
    script.Start();
    EXPECT_TRUE(PumpUntil([&] { return aborted; }, 5000));
    EXPECT_FALSE(scripted);
    EXPECT_EQ("never comes", script.TimedOut());
    EXPECT_TRUE(script.Finished());
}

} // namespace
