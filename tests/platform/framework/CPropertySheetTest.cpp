/*
 * Runs real wizard property sheets and checks their result, page order, buttons and data exchange.
 * Each ScriptedPage logs its number when activated and posts itself WM_TEST_STEP, whose handler
 * runs the next function in its steps list; most steps post a button click to the sheet. A whole
 * run is therefore scripted before DoModal, and its order is read back from the log string.
 * WizardFixture owns one dialog template, four pages and one sheet, and AddPages decides how many
 * pages the sheet gets. The last test runs the sheet on a worker thread, owned by a frame on the
 * test thread, and checks activation and Escape across threads.
 */
#include "CPropertySheet.h"
#include "DisplayKeys.h"
#include "FrameTestSupport.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using frametest::DialogTemplate;

// Posted to a page to run its next scripted step.
const UINT WM_TEST_STEP = WM_APP + 1;
enum { IDC_PAGE_EDIT = 1200 };

// Every page uses this template: a disabled child with a caption and one edit control that
// DoDataExchange binds to text.
DialogTemplate PageTemplate()
{
    DialogTemplate t(WS_CHILD | WS_DISABLED | WS_CAPTION, 200, 100, L"Page");
    t.Add(IDC_PAGE_EDIT, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_TABSTOP, 5, 5, 100, 12, L"");
    return t;
}

// Presses a sheet button as a click would: the button's notification to the sheet.
void Click(HWND hSheet, int nID)
{
    ::PostMessageW(hSheet, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hSheet, nID)));
}

class ScriptedSheet;

// A wizard page whose every activation runs the next step of its script (posted, so that the
// sheet has finished the activation first). Activations are logged by page number.
class ScriptedPage : public CPropertyPage
{
public:
    // Passing 0 as the resource id and setting PSP_DLGINDIRECT makes the page build itself from
    // the template in memory, so the template must outlive the page.
    ScriptedPage(int number, std::string* log, const DialogTemplate& t) : CPropertyPage(0U), m_number(number), m_log(log)
    {
        m_psp.dwFlags |= PSP_DLGINDIRECT;
        m_psp.pResource = t.Get();
    }

    // One step runs per activation, in order; activations beyond the list do nothing.
    std::vector<std::function<void(ScriptedPage&)>> steps;
    // When set, replaces the default Next handling; as the tests use it, -1 keeps the current page
    // and 0 lets the wizard move on.
    std::function<LRESULT(ScriptedPage&)> onNext;
    // Zero leaves the wizard buttons as the sheet sets them.
    DWORD buttons = 0;
    // Bound to the edit control by DDX, so it holds what was saved when the page was left and what
    // is loaded when it returns.
    CString text = L"initial";
    int nextCalls = 0;

    HWND Sheet() const { return ::GetParent(m_hWnd); }

protected:
    BOOL OnSetActive() override
    {
        *m_log += std::to_string(m_number);
        // The button flags are posted, like the step, so they reach the sheet after the
        // activation.
        if (buttons != 0)
            ::PostMessageW(Sheet(), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
        // Posted to the page itself so that OnSetActive and the sheet's activation finish before
        // the step clicks anything.
        PostMessage(WM_TEST_STEP);
        return CPropertyPage::OnSetActive();
    }
    LRESULT OnWizardNext() override
    {
        ++nextCalls;
        return onNext ? onNext(*this) : CPropertyPage::OnWizardNext();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_EDIT, text); }
    LRESULT OnStep(WPARAM, LPARAM)
    {
        // m_step advances once per WM_TEST_STEP, so each activation consumes exactly one step.
        if (m_step < steps.size())
            steps[m_step++](*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    int m_number;
    std::string* m_log;
    size_t m_step = 0;
};
BEGIN_MESSAGE_MAP(ScriptedPage, CPropertyPage)
    ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

auto Next = [](ScriptedPage& p) { Click(p.Sheet(), ID_WIZNEXT); };
// Each of these posts the sheet the same notification a click on that button would.
auto Back = [](ScriptedPage& p) { Click(p.Sheet(), ID_WIZBACK); };
auto Finish = [](ScriptedPage& p) { Click(p.Sheet(), ID_WIZFINISH); };
auto Cancel = [](ScriptedPage& p) { Click(p.Sheet(), IDCANCEL); };

class WizardFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Four pages are always made; AddPages decides how many go on the sheet, and a later test
        // adds page 3 to a live sheet.
        for (int i = 0; i < 4; ++i)
            m_pages.push_back(std::make_unique<ScriptedPage>(i + 1, &m_log, m_template));
        // A wizard sheet without a Help button.
        m_sheet.m_psh.dwFlags |= PSH_WIZARD;
        m_sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    }
    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i)
            m_sheet.AddPage(m_pages[static_cast<size_t>(i)].get());
    }
    // Pages are numbered from 1, matching the numbers in the log.
    ScriptedPage& Page(int number) { return *m_pages[static_cast<size_t>(number - 1)]; }

    DialogTemplate m_template = PageTemplate();
    std::string m_log;
    std::vector<std::unique_ptr<ScriptedPage>> m_pages;
    // Declared last, so the sheet is destroyed before its pages and the template they point at.
    CPropertySheet m_sheet{L"Wizard"};
};

TEST_F(WizardFixture, FinishAnswersWizFinish)
{
    AddPages(3);
    Page(1).steps = {Next};
    Page(2).steps = {Next};
    Page(3).steps = {Finish};
    // Page 1 and page 2 click Next and page 3 clicks Finish, so each page is activated once and
    // DoModal answers ID_WIZFINISH.
    EXPECT_EQ(ID_WIZFINISH, m_sheet.DoModal());
    EXPECT_EQ("123", m_log);
    // After DoModal returns, the sheet no longer has a window.
    EXPECT_EQ(nullptr, m_sheet.GetSafeHwnd());
}

TEST_F(WizardFixture, CancelAnswersIdCancel)
{
    AddPages(3);
    Page(1).steps = {Next};
    Page(2).steps = {Cancel};
    EXPECT_EQ(IDCANCEL, m_sheet.DoModal());
    // Cancel on page 2 ends the run, so page 3 never appears in the log.
    EXPECT_EQ("12", m_log);
}

TEST_F(WizardFixture, EndDialogFromAPageEndsTheSheetWithItsValue)
{
    struct Case
    {
        int value;
    };
    // 77 shows that any value passes through, not only the wizard's own ids.
    static const Case cases[] = {{ID_WIZFINISH}, {77}};
    for (const Case& c : cases)
    {
        // A fresh sheet and fresh pages per case, so each run starts on page 1 with its steps from
        // the beginning.
        CPropertySheet sheet(L"Wizard");
        sheet.m_psh.dwFlags |= PSH_WIZARD;
        std::string log;
        ScriptedPage first(1, &log, m_template), second(2, &log, m_template);
        first.steps = {Next};
        const int value = c.value;
        second.steps = {[value](ScriptedPage& p) { p.EndDialog(value); }};
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        EXPECT_EQ(c.value, sheet.DoModal());
        EXPECT_EQ("12", log);
    }
}

TEST_F(WizardFixture, NextRefusedKeepsThePage)
{
    AddPages(3);
    Page(1).steps = {Next};
    Page(2).steps = {Next};
    int activeAtSecondNext = -1;
    // The first Next is refused and another click is queued; the second call records the active
    // index, 1 for the second page, and returns 0 to move on. The log "123" shows the refusal did
    // not activate page 2 again.
    Page(2).onNext = [&](ScriptedPage& p) -> LRESULT {
        if (p.nextCalls == 1)
        {
            Click(p.Sheet(), ID_WIZNEXT); // try again later
            return -1;
        }
        activeAtSecondNext = m_sheet.GetActiveIndex();
        return 0;
    };
    Page(3).steps = {Finish};
    EXPECT_EQ(ID_WIZFINISH, m_sheet.DoModal());
    EXPECT_EQ("123", m_log);
    EXPECT_EQ(2, Page(2).nextCalls);
    EXPECT_EQ(1, activeAtSecondNext);
}

TEST_F(WizardFixture, PageRemovedDuringNextIsSkipped)
{
    AddPages(4);
    Page(1).steps = {Next};
    Page(2).steps = {Next};
    // Removing page 3 while page 2 handles Next makes the wizard advance to page 4.
    Page(2).onNext = [&](ScriptedPage&) -> LRESULT {
        m_sheet.RemovePage(&Page(3));
        return 0;
    };
    Page(4).steps = {Back, Finish};
    // Traced: 1, 2, then 4 with page 3 removed; Back from 4 returns to 2, whose second step clicks
    // Next to reach 4 again, and Finish ends the run, giving "12424".
    Page(2).steps.push_back(Next); // after Back from page 4 the next page is 4 again
    EXPECT_EQ(ID_WIZFINISH, m_sheet.DoModal());
    EXPECT_EQ("12424", m_log);
    EXPECT_EQ(3, m_sheet.GetPageCount());
    EXPECT_EQ(-1, m_sheet.GetPageIndex(&Page(3)));
}

TEST_F(WizardFixture, ButtonsFollowTheFlagsPostedOnActivation)
{
    AddPages(2);
    Page(1).buttons = PSWIZB_NEXT;
    Page(2).buttons = PSWIZB_BACK | PSWIZB_FINISH;
    // Each flag starts opposite to its expected value, so a step that never runs fails the test.
    BOOL backOnFirst = TRUE, nextOnFirst = FALSE, backOnSecond = FALSE, finishShownOnSecond = FALSE;
    Page(1).steps = {[&](ScriptedPage& p) {
        backOnFirst = ::IsWindowEnabled(::GetDlgItem(p.Sheet(), ID_WIZBACK));
        nextOnFirst = ::IsWindowEnabled(::GetDlgItem(p.Sheet(), ID_WIZNEXT));
        Next(p);
    }};
    Page(2).steps = {[&](ScriptedPage& p) {
        HWND hFinish = ::GetDlgItem(p.Sheet(), ID_WIZFINISH);
        backOnSecond = ::IsWindowEnabled(::GetDlgItem(p.Sheet(), ID_WIZBACK));
        // Finish counts only when it is both visible and enabled.
        finishShownOnSecond = ::IsWindowVisible(hFinish) && ::IsWindowEnabled(hFinish);
        Finish(p);
    }};
    EXPECT_EQ(ID_WIZFINISH, m_sheet.DoModal());
    EXPECT_FALSE(backOnFirst);
    EXPECT_TRUE(nextOnFirst);
    EXPECT_TRUE(backOnSecond);
    EXPECT_TRUE(finishShownOnSecond);
}

TEST_F(WizardFixture, ActivationAfterTheFirstReloadsTheControls)
{
    AddPages(2);
    CString textOnReturn;
    Page(1).steps = {
        [](ScriptedPage& p) {
            // Typed straight into the control, so only DDX on leaving the page can copy it into
            // text.
            p.SetDlgItemText(IDC_PAGE_EDIT, L"typed");
            Next(p);
        },
        [&](ScriptedPage& p) {
            p.GetDlgItemText(IDC_PAGE_EDIT, textOnReturn);
            Cancel(p);
        }};
    CString savedByKillActive;
    Page(2).steps = {[&](ScriptedPage& p) {
        // Reading Page(1).text here shows what was saved when page 1 was left, and setting it
        // shows whether returning to page 1 loads the controls again.
        savedByKillActive = Page(1).text;
        Page(1).text = L"changed";
        Back(p);
    }};
    EXPECT_EQ(IDCANCEL, m_sheet.DoModal());
    // Page 1 is activated twice, and on the second time the edit shows "changed", not "typed".
    EXPECT_EQ("121", m_log);
    EXPECT_STREQ(L"typed", savedByKillActive.GetString());
    EXPECT_STREQ(L"changed", textOnReturn.GetString());
}

TEST_F(WizardFixture, ModelessCreateShowsTheFirstPage)
{
    AddPages(2);
    ASSERT_TRUE(m_sheet.Create());
    // The sheet object is attached to its own window handle.
    EXPECT_EQ(&m_sheet, CWnd::FromHandlePermanent(m_sheet.GetSafeHwnd()));
    EXPECT_EQ(0, m_sheet.GetActiveIndex());
    EXPECT_EQ(&Page(1), m_sheet.GetActivePage());
    // Adding a page to the live sheet reaches the control.
    m_sheet.AddPage(&Page(3));
    EXPECT_EQ(3, m_sheet.GetPageCount());
    EXPECT_TRUE(m_sheet.SetActivePage(2));
    EXPECT_EQ(&Page(3), m_sheet.GetActivePage());
    EXPECT_EQ("13", m_log);
    m_sheet.DestroyWindow();
    // Pumps the messages still queued from the activations before the fixture is torn down.
    testsupport::PumpMessages();
}

} // namespace

namespace {

// Carries the sheet to the worker thread and DoModal's result back.
struct SheetRun
{
    CPropertySheet* sheet = nullptr;
    INT_PTR result = 0;
};

DWORD WINAPI RunSheet(void* p)
{
    auto* run = static_cast<SheetRun*>(p);
    // The modal loop runs on the worker thread, not on the test thread.
    run->result = run->sheet->DoModal();
    return 0;
}

} // namespace

// A wizard that an operation's worker opens takes the keys the display sends to the main frame.
TEST_F(WizardFixture, OnAWorkerThreadTheWizardIsActiveAndEscapeCancelsIt)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxDefaultFrameOrViewClass(), L"main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               nullptr));
    frame.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(frame.GetSafeHwnd());
    testsupport::PumpMessages();
    HANDLE hShown = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CPropertySheet sheet(L"Wizard", &frame);
    sheet.m_psh.dwFlags |= PSH_WIZARD;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    sheet.AddPage(&Page(1));
    // The page's only step signals that the sheet has activated a page on the worker.
    Page(1).steps = {[hShown](ScriptedPage&) { ::SetEvent(hShown); }};
    SheetRun run;
    run.sheet = &sheet;
    DWORD dwThread = 0;
    HANDLE hThread = ::CreateThread(nullptr, 0, RunSheet, &run, 0, &dwThread);
    ASSERT_NE(nullptr, hThread);
    auto ended = [hThread] { return ::WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0; };
    // The test thread keeps pumping while it waits, since the frame that owns the sheet lives on
    // it.
    ASSERT_TRUE(testsupport::PumpUntil([hShown] { return ::WaitForSingleObject(hShown, 0) == WAIT_OBJECT_0; }, 10000));
    // A predicate that is never true turns this into a fixed 200 ms of pumping.
    testsupport::PumpUntil([] { return false; }, 200);

    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    // Reads the worker thread's active window, which must be the sheet.
    ASSERT_TRUE(::GetGUIThreadInfo(dwThread, &info));
    EXPECT_EQ(sheet.GetSafeHwnd(), info.hwndActive);
    EXPECT_EQ(sheet.GetSafeHwnd(), ::GetForegroundWindow());
    // The Escape key goes to the frame, not the sheet, and the sheet is expected to be cancelled
    // by it.
    testsupport::PressKeysAt(frame.GetSafeHwnd(), {VK_ESCAPE});
    const bool cancelled = testsupport::PumpUntil(ended, 5000);
    // If Escape did not end the run, the sheet is cancelled by a click so the thread can finish;
    // cancelled still fails the test below.
    if (!cancelled)
        Click(sheet.GetSafeHwnd(), IDCANCEL);
    testsupport::PumpUntil(ended, 5000);
    ::CloseHandle(hThread);
    ::CloseHandle(hShown);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(IDCANCEL, run.result);
    // When the sheet closes, activation returns to the frame.
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetActiveWindow());
    frame.DestroyWindow();
}
