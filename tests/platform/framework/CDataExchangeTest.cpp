/*
 * Checks dialog data exchange between an ExchangeDialog's members and the controls of a dialog
 * built from an in-memory template. The fixture creates the dialog modelessly in SetUp, and its
 * OnInitDialog fills the combo before the base class runs the first load exchange, so members
 * already appear in the controls when each test starts. Tests then change controls or members and
 * call UpdateData, checking parsed values, radio groups, combo prefix selection, one-time
 * subclassing, and the message boxes and focus changes on parse or range failures.
 */
#include "CDialog.h"
#include "CException.h"
#include "FrameTestSupport.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

using frametest::DialogTemplate;

enum
{
    // The IDs run consecutively from 1001; DDX_Radio relies on the three radio buttons following
    // one another in the template.
    IDX_NAME = 1001,
    IDX_COUNT,
    IDX_BIG,
    IDX_SIZE,
    IDX_CHECK,
    IDX_RADIO_A,
    IDX_RADIO_B,
    IDX_RADIO_C,
    IDX_RADIO_OTHER,
    IDX_COMBO,
    IDX_TITLE,
};

DialogTemplate ExchangeTemplate()
{
    DialogTemplate t(WS_POPUP | WS_CAPTION, 200, 200, L"Exchange");
    t.Add(IDX_NAME, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_TABSTOP, 5, 5, 100, 12, L"");
    t.Add(IDX_COUNT, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_TABSTOP, 5, 20, 100, 12, L"");
    t.Add(IDX_BIG, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_TABSTOP, 5, 35, 100, 12, L"");
    t.Add(IDX_SIZE, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_TABSTOP, 5, 50, 100, 12, L"");
    t.Add(IDX_CHECK, DialogTemplate::Button, BS_AUTOCHECKBOX | WS_TABSTOP, 5, 65, 100, 12, L"Quick");
    // WS_GROUP on A starts the radio group; the next WS_GROUP, on Other, ends it, so the group
    // holds A, B and C only.
    t.Add(IDX_RADIO_A, DialogTemplate::Button, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 80, 50, 12, L"A");
    t.Add(IDX_RADIO_B, DialogTemplate::Button, BS_AUTORADIOBUTTON, 60, 80, 50, 12, L"B");
    t.Add(IDX_RADIO_C, DialogTemplate::Button, BS_AUTORADIOBUTTON, 115, 80, 50, 12, L"C");
    t.Add(IDX_RADIO_OTHER, DialogTemplate::Button, BS_AUTORADIOBUTTON | WS_GROUP, 5, 95, 50, 12, L"Other");
    t.Add(IDX_COMBO, DialogTemplate::ComboBox, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 5, 110, 100, 60, L"");
    t.Add(IDX_TITLE, DialogTemplate::Static, SS_LEFT, 5, 180, 100, 12, L"Title");
    return t;
}

// A control whose subclassing is counted (the hyperlink initialises itself there).
class CountingStatic : public CWnd
{
public:
    int subclassed = 0;
    void PreSubclassWindow() override
    {
        ++subclassed;
        CWnd::PreSubclassWindow();
    }
};

class ExchangeDialog : public CDialog
{
public:
    // Initial values test edge cases: a negative int, the largest LONGLONG, a third needing 15
    // significant digits, radio 2 selecting C, and "FAT" matching a combo item only by prefix.
    CString name = L"Volume";
    int count = -12;
    LONGLONG big = 0x7FFFFFFFFFFFFFFFLL;
    double size = 1.0 / 3;
    int check = 1;
    int radio = 2;
    CString fileSystem = L"FAT";
    CountingStatic title;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Runs on every exchange, but must subclass the static only the first time.
        DDX_Control(pDX, IDX_TITLE, title);
        DDX_Text(pDX, IDX_NAME, name);
        DDX_Text(pDX, IDX_COUNT, count);
        DDX_Text(pDX, IDX_BIG, big);
        DDX_Text(pDX, IDX_SIZE, size);
        DDX_Check(pDX, IDX_CHECK, check);
        DDX_Radio(pDX, IDX_RADIO_A, radio);
        DDX_CBString(pDX, IDX_COMBO, fileSystem);
    }
    BOOL OnInitDialog() override
    {
        // Strings are added before the base call, whose load exchange selects among them; NTFS is
        // index 0 and FAT32 index 1.
        SendDlgItemMessage(IDX_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"NTFS"));
        SendDlgItemMessage(IDX_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"FAT32"));
        return CDialog::OnInitDialog();
    }
};

class DataExchangeFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Builds the dialog modelessly from the template; m_template is declared before m_dlg, so
        // it is already built here.
        ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get()));
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        // Pending messages from the destroyed dialog are handled before the next test starts.
        testsupport::PumpMessages();
    }
    CString Text(int nID)
    {
        CString text;
        m_dlg.GetDlgItemText(nID, text);
        return text;
    }
    void SetText(int nID, const wchar_t* text) { m_dlg.SetDlgItemText(nID, text); }

    DialogTemplate m_template = ExchangeTemplate();
    ExchangeDialog m_dlg;
};

TEST_F(DataExchangeFixture, LoadWritesMembersIntoControls)
{
    EXPECT_STREQ(L"Volume", Text(IDX_NAME).GetString());
    EXPECT_STREQ(L"-12", Text(IDX_COUNT).GetString());
    EXPECT_STREQ(L"9223372036854775807", Text(IDX_BIG).GetString());
    EXPECT_STREQ(L"0.333333333333333", Text(IDX_SIZE).GetString()); // 15 significant digits
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), m_dlg.IsDlgButtonChecked(IDX_CHECK));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), m_dlg.IsDlgButtonChecked(IDX_RADIO_A));
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), m_dlg.IsDlgButtonChecked(IDX_RADIO_C));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), m_dlg.IsDlgButtonChecked(IDX_RADIO_OTHER));
    // The combo selects by prefix.
    EXPECT_STREQ(L"FAT32", Text(IDX_COMBO).GetString());
    EXPECT_EQ(1, m_dlg.SendDlgItemMessage(IDX_COMBO, CB_GETCURSEL));
}

TEST_F(DataExchangeFixture, SaveReadsControlsBackIntoMembers)
{
    SetText(IDX_NAME, L"Data");
    // Leading and trailing blanks and a plus sign are accepted and yield 42.
    SetText(IDX_COUNT, L"  +42 ");
    SetText(IDX_BIG, L"-9223372036854775808");
    SetText(IDX_SIZE, L"1024.5");
    m_dlg.CheckDlgButton(IDX_CHECK, BST_UNCHECKED);
    m_dlg.CheckRadioButton(IDX_RADIO_A, IDX_RADIO_C, IDX_RADIO_A);
    // The typed text does not match a list item; the save must keep it as typed.
    SetText(IDX_COMBO, L"exFAT");
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_STREQ(L"Data", m_dlg.name.GetString());
    EXPECT_EQ(42, m_dlg.count);
    EXPECT_EQ(static_cast<LONGLONG>(0x8000000000000000ULL), m_dlg.big);
    EXPECT_DOUBLE_EQ(1024.5, m_dlg.size);
    EXPECT_EQ(0, m_dlg.check);
    EXPECT_EQ(0, m_dlg.radio);
    EXPECT_STREQ(L"exFAT", m_dlg.fileSystem.GetString()); // the typed text, not a list item
}

TEST_F(DataExchangeFixture, NoRadioCheckedSavesMinusOne)
{
    m_dlg.CheckDlgButton(IDX_RADIO_C, BST_UNCHECKED);
    m_dlg.CheckDlgButton(IDX_RADIO_OTHER, BST_CHECKED); // another group does not count
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(-1, m_dlg.radio);
}

TEST_F(DataExchangeFixture, ParseFailuresShowABoxAndKeepTheMembers)
{
    struct Case
    {
        int nID;
        const wchar_t* text;
    };
    // Each text fails to parse: trailing letters, one above the int maximum, one above the
    // LONGLONG maximum, and a non-numeric size.
    static const Case cases[] = {
        {IDX_COUNT, L"12x"},
        {IDX_COUNT, L"2147483648"},
        {IDX_BIG, L"9223372036854775808"},
        {IDX_SIZE, L"1,5 MB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nID << " '" << testing::PrintToString(std::wstring(c.text)) << "'");
        // Reloads every control from the members so only the control set next holds bad text.
        m_dlg.UpdateData(FALSE);
        SetText(c.nID, c.text);
        const int countBefore = m_dlg.count;
        frametest::MessageBoxCatcher boxes;
        EXPECT_FALSE(m_dlg.UpdateData(TRUE));
        EXPECT_EQ(1u, boxes.texts.size());
        EXPECT_EQ(countBefore, m_dlg.count);
        // A failed save moves focus to the control that failed to parse.
        EXPECT_EQ(::GetDlgItem(m_dlg.GetSafeHwnd(), c.nID), ::GetFocus());
    }
}

TEST_F(DataExchangeFixture, ControlIsSubclassedOnce)
{
    // Together with the load in OnInitDialog this makes three exchanges, yet PreSubclassWindow
    // must have run once.
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(1, m_dlg.title.subclassed);
    EXPECT_EQ(&m_dlg.title, CWnd::FromHandlePermanent(::GetDlgItem(m_dlg.GetSafeHwnd(), IDX_TITLE)));
}

TEST_F(DataExchangeFixture, RangeCheckFailsOnlyWhenSaving)
{
    // Range checks do nothing on a load, so 500 outside 0..100 passes.
    CDataExchange load(&m_dlg, FALSE);
    DDV_MinMaxInt(&load, 500, 0, 100); // loading never checks

    CDataExchange save(&m_dlg, TRUE);
    // Names the control a failing check refers to.
    save.PrepareEditCtrl(IDX_COUNT);
    DDV_MinMaxInt(&save, 100, 0, 100);
    frametest::MessageBoxCatcher boxes;
    bool failed = false;
    try
    {
        // The range is inclusive, so 100 passed above and 101 raises CUserException after showing
        // one box.
        DDV_MinMaxInt(&save, 101, 0, 100);
    }
    catch (CUserException* e)
    {
        e->Delete();
        failed = true;
    }
    EXPECT_TRUE(failed);
    ASSERT_EQ(1u, boxes.texts.size());
    // The box text includes the upper bound.
    EXPECT_NE(std::wstring::npos, boxes.texts[0].find(L"100"));
}

} // namespace
