// The wipe-method dialog as the user meets it in the main window: each row of its list is
// picked in turn for a wipe of unallocated room, and the number of passes the row's text and
// description name is the number of passes the engine runs for the code the program hands it.
// The engine's count is taken from the engine itself (its wipe callback), not from a table the
// dialog shares.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskviewPartGui.h"
#include "CEal.h"
#include "CScourSecurity.h"
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "InputMessages.h"
#include "WindowProbe.h"

namespace {

// A GPT disk with a partition and unallocated room behind it.
const wchar_t kDiskSet[] = L"disk number=1 type=gpt capacity=100G\n"
                           L"partition start=1M size=30G fs=NTFS label=\"Projects\" letter=G used=10G\n";

const int kDisk = 1;

// The engine's own count of the passes of a wipe with this method code: the passes its wipe
// callback reports for the room of the test's disk.
class PassCounter : public CEal {
public:
    int ScourUserCallback(__int64, __int64, __int64 pass, __int64 passes, DWORD, DWORD, long, int) override
    {
        reported = static_cast<int>(passes);
        highestPass = std::max(highestPass, static_cast<int>(pass));
        return 1;
    }
    void ReportError(EErrorType, long code, long, int* answer) override
    {
        error = code;
        if (answer != nullptr)
            *answer = IDOK;
    }
    int reported = 0;
    int highestPass = -1;
    long error = 0;
};

int EnginePasses(int method)
{
    PassCounter wipe;
    if (!wipe.ResetPointer(kDisk, hvdv::eGptDrive, 0, hvdv::eGptUnallocated, 0))
        return -1;
    if (!wipe.ScourRegion(static_cast<EStorageWipeMethode>(method)) || wipe.highestPass + 1 != wipe.reported)
        return -1;
    return wipe.reported;
}

// The number of passes a text names: the first of "one pass", "once", "three", "seven" and "35"
// in it; 0 when it names none.
int PassesNamedIn(const std::wstring& text)
{
    struct Word {
        const wchar_t* word;
        int passes;
    };
    static const Word kWords[] = {{L"one pass", 1}, {L"once", 1}, {L"three", 3}, {L"seven", 7}, {L"35", 35}};
    size_t first = std::wstring::npos;
    int passes = 0;
    for (const Word& word : kWords) {
        const size_t at = text.find(word.word);
        if (at < first) {
            first = at;
            passes = word.passes;
        }
    }
    return passes;
}

// The method code of the last wipe of unallocated room, from the engine's call log.
int LastRegionWipeMethod()
{
    int method = -1;
    for (const NEalControl::SCall& call : NEalControl::CallLog())
        if (call.method == L"ScourRegion")
            swscanf(call.arguments.c_str(), L"method=%d", &method);
    return method;
}

class WipeMethodRowsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        NEalControl::SetStepDelay(0);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        NEalControl::Reset(); // the step time of the environment again
    }

    CDiskviewPartGui* Room()
    {
        for (CDiskviewPartGui* space : Spaces())
            if (space->GetType() == hvdv::eGptUnallocated)
                return space;
        return nullptr;
    }
};

} // namespace

TEST_F(WipeMethodRowsTest, EachRowNamesThePassesTheEngineRunsForItsCode)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    testsupport::MessageBoxRecorder boxes(IDOK);
    for (int row = 0; row < CScourSecurity::kRowCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_TRUE(WaitIdle());
        CDiskviewPartGui* room = Room();
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(MoveAndClickBlock(room));
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_UNALLOCATED_WIPE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        HWND methods = testsupport::ChooseListEntry(dialog, IDC_WIPE_METHOD, row);
        ASSERT_NE(nullptr, methods) << "not the wipe-method dialog";
        wchar_t rowText[256] = {};
        ::SendMessageW(methods, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(rowText));
        const std::wstring description = testsupport::WindowTextOf(::GetDlgItem(dialog, IDC_WIPE_METHOD_DESCRIPTION));
        PressDialogButton(dialog, IDOK);
        ASSERT_TRUE(WaitIdle());

        const int method = LastRegionWipeMethod();
        ASSERT_NE(-1, method) << "no wipe reached the engine";
        const int passes = EnginePasses(method);
        ASSERT_GT(passes, 0) << "method " << method;
        EXPECT_EQ(passes, PassesNamedIn(rowText))
            << "method " << method << ": \"" << testing::PrintToString(std::wstring(rowText)) << "\"";
        EXPECT_EQ(passes, PassesNamedIn(description))
            << "method " << method << ": " << testing::PrintToString(description);
    }
    EXPECT_EQ(0u, boxes.Count());
}
