// The message recorder on windows whose sequences are known: a plain window of our own class,
// the system's default procedure and a tree view asking its parent before it changes selection.
#include "MessagePump.h"
#include "MessageRecorder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const UINT kAsk = WM_APP + 1;        // the window asks its parent, then posts kGoAhead to itself
const UINT kGoAhead = WM_APP + 2;
const int kAskCode = 1001;           // WM_NOTIFY code of the question
const int kChildId = 7;

// Answers kAsk by sending WM_NOTIFY with kAskCode to its parent. A nonzero answer is a veto: the
// procedure then returns 0 and posts nothing. Otherwise it posts kGoAhead to itself and returns 1.
// The parent here is of the same class, so its WM_NOTIFY goes to DefWindowProcW, which answers 0
// and lets the window go ahead.
LRESULT CALLBACK AskingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAsk) {
        // The question names the child as its sender, with kChildId as idFrom and kAskCode as the
        // code the expectations compare.
        NMHDR question{hwnd, kChildId, static_cast<UINT>(kAskCode)};
        const LRESULT veto = SendMessageW(GetParent(hwnd), WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&question));
        if (veto)
            return 0;
        PostMessageW(hwnd, kGoAhead, 0, 0);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* AskingClass()
{
    // The class is registered only once per process, on the first call; later calls reuse the
    // stored atom. If registration fails, nullptr is answered, CreateWindowExW then fails, and
    // SetUp's assertion stops the test.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &AskingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RecorderTestAsking";
        return RegisterClassW(&wc);
    }();
    return atom != 0 ? L"RecorderTestAsking" : nullptr;
}

class MessageRecorderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The parent is of the same class, so a question it receives is answered by the default
        // procedure unless the recorder scripts an answer.
        m_parent = CreateWindowExW(0, AskingClass(), L"parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(nullptr, m_parent);
    }
    // Destroying the parent also destroys any child still alive.
    void TearDown() override { DestroyWindow(m_parent); }

    HWND Child()
    {
        // Each child gets kChildId as its control id. The WM_PARENTNOTIFY entry in kCloseByCommand
        // expects that id in the high word of wParam.
        return CreateWindowExW(0, AskingClass(), L"child", WS_CHILD, 0, 0, 50, 50, m_parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)), nullptr, nullptr);
    }

    HWND m_parent = nullptr;
};

// No kWParam flag is given, so wParam and lParam go unchecked. kCode compares only the
// notification code, and kParent marks a message that reaches the parent rather than the child.
const ExpectedMessage kAskGranted[] = {
    {kAsk, kSent},
    {WM_NOTIFY, kSent | kParent | kCode, 0, 0, kAskCode},
    {kGoAhead, kPosted},
};

const ExpectedMessage kAskVetoed[] = {
    {kAsk, kSent},
    {WM_NOTIFY, kSent | kParent | kCode, 0, 0, kAskCode},
};

TEST_F(MessageRecorderTest, ParentAnswersDecideWhatTheWindowDoes)
{
    HWND child = Child();
    // Recording starts after the child exists, so its creation messages are not part of any
    // sequence.
    MessageRecorder recorder(child);
    // The parent's default procedure answers 0, so the child goes ahead and returns 1.
    EXPECT_EQ(1, SendMessageW(child, kAsk, 0, 0));
    // kGoAhead is posted, so it is recorded only once the queue has been pumped.
    PumpMessages();
    EXPECT_TRUE(recorder.Matches(kAskGranted));

    recorder.Clear();
    // From here the recorder answers the parent's WM_NOTIFY with kAskCode by TRUE. The child sees
    // a veto, returns 0 and posts nothing, which leaves kGoAhead out.
    recorder.AnswerParent(WM_NOTIFY, kAskCode, TRUE);
    EXPECT_EQ(0, SendMessageW(child, kAsk, 0, 0));
    PumpMessages();
    EXPECT_TRUE(recorder.Matches(kAskVetoed));

    // An answer for another code leaves this question to the parent's own procedure.
    recorder.Clear();
    // Dropping the earlier answer is needed; otherwise the veto for kAskCode would still hold when
    // the next answer is added.
    recorder.ForgetAnswers();
    recorder.AnswerParent(WM_NOTIFY, kAskCode + 1, TRUE);
    EXPECT_EQ(1, SendMessageW(child, kAsk, 0, 0));
    PumpMessages();
    EXPECT_TRUE(recorder.Matches(kAskGranted));
}

// The default procedure turns a close command into WM_CLOSE and destroys the window; every
// message after the command comes from it.
const ExpectedMessage kCloseByCommand[] = {
    {WM_SYSCOMMAND, kSent | kWParam, SC_CLOSE, 0},
    {WM_CLOSE, kSent | kDefProc},
    {WM_PARENTNOTIFY, kSent | kParent | kDefProc | kWParam, MAKEWPARAM(WM_DESTROY, kChildId), 0},
    {WM_DESTROY, kSent | kDefProc},
    {WM_NCDESTROY, kSent | kDefProc},
};

TEST_F(MessageRecorderTest, MessagesFromTheDefaultProcedureAreMarked)
{
    HWND child = Child();
    MessageRecorder recorder(child);
    // Sent messages are handled before SendMessageW returns, so by then the child is destroyed and
    // the whole chain down to WM_NCDESTROY has been recorded.
    SendMessageW(child, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(recorder.Matches(kCloseByCommand));
}

// Selecting a tree item asks the parent first; a parent that answers TRUE keeps the selection.
const ExpectedMessage kSelectItem[] = {
    {TVM_SELECTITEM, kSent},
    {WM_NOTIFY, kSent | kParent | kCode | kOptional, 0, 0, static_cast<int>(TVN_ITEMCHANGINGW)},
    {WM_NOTIFY, kSent | kParent | kCode, 0, 0, static_cast<int>(TVN_SELCHANGINGW)},
    {WM_NOTIFY, kSent | kParent | kCode | kOptional, 0, 0, static_cast<int>(TVN_ITEMCHANGEDW)},
    {WM_NOTIFY, kSent | kParent | kCode, 0, 0, static_cast<int>(TVN_SELCHANGEDW)},
};

// The ITEMCHANGING and ITEMCHANGED entries are optional, so the same lists match whether or not
// the tree view sends those notifications.
const ExpectedMessage kSelectItemVetoed[] = {
    {TVM_SELECTITEM, kSent},
    {WM_NOTIFY, kSent | kParent | kCode | kOptional, 0, 0, static_cast<int>(TVN_ITEMCHANGINGW)},
    {WM_NOTIFY, kSent | kParent | kCode, 0, 0, static_cast<int>(TVN_SELCHANGINGW)},
};

TEST_F(MessageRecorderTest, TreeViewSelectionFollowsTheScriptedParent)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
    // The tree view is a child of m_parent, so it sends its notifications there, where the
    // recorder can answer them.
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD, 0, 0, 200, 150, m_parent, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, tree);
    TVINSERTSTRUCTW item{};
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT;
    item.item.pszText = const_cast<LPWSTR>(L"first");
    HTREEITEM first = TreeView_InsertItem(tree, &item);
    item.item.pszText = const_cast<LPWSTR>(L"second");
    // Both items go in at the root, because hParent stays null in the zeroed structure.
    HTREEITEM second = TreeView_InsertItem(tree, &item);

    MessageRecorder recorder(tree);
    // Answering TVN_SELCHANGING with TRUE keeps the current selection. Nothing was selected yet,
    // so the selection is still null afterwards.
    recorder.AnswerParent(WM_NOTIFY, static_cast<int>(TVN_SELCHANGINGW), TRUE);
    TreeView_SelectItem(tree, first);
    EXPECT_TRUE(recorder.Matches(kSelectItemVetoed));
    EXPECT_EQ(nullptr, TreeView_GetSelection(tree));

    recorder.Clear();
    // Without the scripted veto, the parent's default procedure answers 0 and the selection moves
    // to the second item.
    recorder.ForgetAnswers();
    TreeView_SelectItem(tree, second);
    EXPECT_TRUE(recorder.Matches(kSelectItem));
    EXPECT_EQ(second, TreeView_GetSelection(tree));
}

TEST_F(MessageRecorderTest, EnvironmentMessagesAndIgnoredOnesAreLeftOut)
{
    HWND child = Child();
    MessageRecorder recorder(child);
    // WM_APP+9 is left out because it is ignored by request. WM_GETICON is left out without any
    // request, as a message from the environment, so only WM_APP+10 remains.
    recorder.Ignore({WM_APP + 9});
    SendMessageW(child, WM_GETICON, ICON_SMALL, 0);
    SendMessageW(child, WM_APP + 9, 0, 0);
    SendMessageW(child, WM_APP + 10, 0, 0);
    const ExpectedMessage kOnlyTheLast[] = {{WM_APP + 10, kSent}};
    EXPECT_TRUE(recorder.Matches(kOnlyTheLast));
}

TEST_F(MessageRecorderTest, RecordOnlyKeepsTheChosenMessages)
{
    HWND child = Child();
    MessageRecorder recorder(child);
    // RecordOnly filters only what is kept. The question still goes to the parent, and kAsk is
    // still answered.
    recorder.RecordOnly({WM_NOTIFY, kGoAhead});
    EXPECT_EQ(1, SendMessageW(child, kAsk, 0, 0));   // still handled, only not recorded
    PumpMessages();
    const ExpectedMessage kQuestionAndAnswer[] = {
        {WM_NOTIFY, kSent | kParent | kCode, 0, 0, kAskCode},
        {kGoAhead, kPosted},
    };
    EXPECT_TRUE(recorder.Matches(kQuestionAndAnswer));
}

TEST_F(MessageRecorderTest, RecordingEndsWithTheRecorder)
{
    HWND child = Child();
    // The procedure held before recording starts. Once the recorder ends, the window must hold the
    // same procedure again.
    const LONG_PTR procBefore = GetWindowLongPtrW(child, GWLP_WNDPROC);
    {
        MessageRecorder recorder(child);
        SendMessageW(child, WM_APP + 3, 0, 0);
        EXPECT_EQ(1u, recorder.Messages().size());
    }
    EXPECT_EQ(procBefore, GetWindowLongPtrW(child, GWLP_WNDPROC));
    // Still answered by its own procedure.
    EXPECT_EQ(1, SendMessageW(child, kAsk, 0, 0));
    // The test destroys this child itself; TearDown would otherwise destroy it with the parent.
    DestroyWindow(child);
}

// ---- comparing sequences ----

RecordedMessage Rec(UINT message, unsigned flags, WPARAM wParam = 0, int code = 0)
{
    // A recorded entry for the comparison tests, with the first member null and lParam zero.
    return {nullptr, message, flags, wParam, 0, code};
}

TEST(CompareSequencesTest, OptionalEntriesMayBeMissingButNothingMayBeExtra)
{
    // Optional entries may be skipped. Required ones must appear in order, with the same sent or
    // posted, parent and default-procedure flags, and WM_MOVE's wParam must be 3.
    const ExpectedMessage kSizeThenMove[] = {
        {WM_SIZE, kSent},
        {WM_ERASEBKGND, kSent | kOptional},
        {WM_MOVE, kSent | kWParam, 3},
        {WM_PAINT, kPosted | kOptional},
    };
    struct Case {
        const char* what;
        std::vector<RecordedMessage> recorded;
        bool matches;
    };
    const Case cases[] = {
        {"all", {Rec(WM_SIZE, kSent), Rec(WM_ERASEBKGND, kSent), Rec(WM_MOVE, kSent, 3), Rec(WM_PAINT, kPosted)}, true},
        {"optional left out", {Rec(WM_SIZE, kSent), Rec(WM_MOVE, kSent, 3)}, true},
        {"wrong wParam", {Rec(WM_SIZE, kSent), Rec(WM_MOVE, kSent, 4)}, false},
        {"posted instead of sent", {Rec(WM_SIZE, kPosted), Rec(WM_MOVE, kSent, 3)}, false},
        {"to the parent", {Rec(WM_SIZE, kSent | kParent), Rec(WM_MOVE, kSent, 3)}, false},
        {"from the default procedure", {Rec(WM_SIZE, kSent | kDefProc), Rec(WM_MOVE, kSent, 3)}, false},
        {"extra at the end", {Rec(WM_SIZE, kSent), Rec(WM_MOVE, kSent, 3), Rec(WM_CLOSE, kSent)}, false},
        {"required one missing", {Rec(WM_SIZE, kSent)}, false},
        {"out of order", {Rec(WM_MOVE, kSent, 3), Rec(WM_SIZE, kSent)}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, CompareSequences(kSizeThenMove, 4, c.recorded).empty()) << c.what;
}

TEST(CompareSequencesTest, NotificationCodesAreComparedWhenAsked)
{
    const ExpectedMessage kClicked[] = {{WM_COMMAND, kSent | kParent | kCode, 0, 0, BN_CLICKED}};
    EXPECT_TRUE(CompareSequences(kClicked, 1, {Rec(WM_COMMAND, kSent | kParent, 0, BN_CLICKED)}).empty());
    // With kCode the notification code must match, so BN_SETFOCUS fails where BN_CLICKED is
    // expected.
    EXPECT_FALSE(CompareSequences(kClicked, 1, {Rec(WM_COMMAND, kSent | kParent, 0, BN_SETFOCUS)}).empty());
    // Without kCode any notification passes.
    const ExpectedMessage kAnyCommand[] = {{WM_COMMAND, kSent | kParent}};
    EXPECT_TRUE(CompareSequences(kAnyCommand, 1, {Rec(WM_COMMAND, kSent | kParent, 0, BN_SETFOCUS)}).empty());
}

TEST(CompareSequencesTest, AMismatchListsBothSequencesAndMarksWhereTheyPart)
{
    const ExpectedMessage kExpected[] = {
        {WM_SIZE, kSent},
        {WM_COMMAND, kPosted | kParent | kCode, 0, 0, 5},
        {WM_APP + 4, kSent | kOptional},
    };
    const std::vector<RecordedMessage> recorded = {Rec(WM_SIZE, kSent), Rec(WM_USER + 2, kSent | kDefProc, 9)};
    // Both lists part at index 1: WM_COMMAND posted to the parent was expected, and WM_USER+2 sent
    // through the default procedure was recorded. The > marks that row in each list, and recorded
    // rows also show wParam and lParam in hex.
    EXPECT_EQ("message sequences differ at expected entry 1, recorded entry 1\n"
              "expected:\n"
              "     0  WM_SIZE                sent\n"
              "  >  1  WM_COMMAND             posted parent  code=5\n"
              "     2  WM_APP+4               sent optional\n"
              "recorded:\n"
              "     0  WM_SIZE                sent  wParam=0x0 lParam=0x0\n"
              "  >  1  WM_USER+2              sent defproc  wParam=0x9 lParam=0x0\n",
              CompareSequences(kExpected, 3, recorded));

    const std::vector<RecordedMessage> shorter = {Rec(WM_SIZE, kSent)};
    // When the recorded list ends before a required entry, the report says so instead of naming a
    // recorded index; only the report's first line is checked.
    const std::string report = CompareSequences(kExpected, 3, shorter);
    EXPECT_EQ(0u, report.find("message sequences differ at expected entry 1, after the last recorded entry\n"))
        << report;
}

TEST(MessageNameTest, KnownNamesAndRanges)
{
    // Known messages appear by name, messages in the WM_USER and WM_APP ranges as offsets from
    // their base, and any other number in hex.
    EXPECT_EQ("WM_LBUTTONDOWN", MessageName(WM_LBUTTONDOWN));
    EXPECT_EQ("WM_USER+5", MessageName(WM_USER + 5));
    EXPECT_EQ("WM_APP+0", MessageName(WM_APP));
    EXPECT_EQ("0xC123", MessageName(0xC123));
}

} // namespace
