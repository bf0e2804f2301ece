/*
 * Tests three controls of the command bars: numbered menu captions, the toolbar list that expands
 * into one entry per toolbar of a test frame, and the font of the menu bar's MDI buttons.
 */
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPControlToolbars.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "TKPMenuCaption.h"

namespace {

TEST(SpecialControlsTest, NumberedMenuCaptions)
{
    // Numbers 1 to 9 get an ampersand before the digit, 10 before its 0, 12 none, and 0 no prefix
    // at all; ampersands in the text are doubled.
    const struct { const wchar_t* text; int number; const wchar_t* caption; } cases[] = {
        {L"A&B", 3, L"&3 A&&B"}, {L"A&B", 10, L"1&0 A&&B"}, {L"A&B", 12, L"12 A&&B"},
        {L"A&B", 0, L"A&&B"},    {L"Disk", 1, L"&1 Disk"},  {L"", 9, L"&9 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.caption), FormatNumberedMenuCaption(c.text, c.number)) << c.number;
}

class ToolbarsListTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        BarsFrameFixture::SetUp();
        // If the base setup failed, m_controls stays null and TearDown skips releasing it.
        if (HasFatalFailure())
            return;
        m_controls = new CTKPControls();
        m_controls->SetCommandBars(m_frame->Bars());
    }
    void TearDown() override
    {
        if (m_controls)
            m_controls->InternalRelease();
        BarsFrameFixture::TearDown();
    }
    std::vector<CString> Captions() const
    {
        std::vector<CString> captions;
        for (int i = 0; i < m_controls->GetCount(); ++i)
            captions.push_back(m_controls->GetControlAt(i)->GetCaptionRaw());
        return captions;
    }

    CTKPControls* m_controls = nullptr;
};

// Opening the toolbar context menu twice replaces the entries; an entry toggles its toolbar.
TEST_F(ToolbarsListTest, ExpandsIntoOneEntryPerToolbarAndReplacesItsEntries)
{
    CTKPControl* list = m_controls->Add(tkpControlButton, CTKPCommandBars::kIdToolbarList, L"Toolbars");
    ASSERT_TRUE(list->IsKindOf(RUNTIME_CLASS(CTKPControlToolbars)));
    // Called twice so that a second expansion can be seen to replace the entries instead of adding
    // more.
    list->OnCalcDynamicSize(0);
    list->OnCalcDynamicSize(0);
    EXPECT_EQ((std::vector<CString>{L"Toolbars", L"Menu Bar", L"Standard"}), Captions());
    // After expanding, the list control itself is hidden and only its toolbar entries remain.
    EXPECT_FALSE(list->IsVisible());
    CTKPControl* standard = m_controls->GetControlAt(2);
    EXPECT_EQ(1, standard->GetChecked());
    // Executing a checked entry hides its toolbar; the next expansion shows it unchecked.
    standard->OnExecute();
    EXPECT_FALSE(m_frame->toolBar->IsVisible());
    list->OnCalcDynamicSize(0);
    EXPECT_EQ(0, m_controls->GetControlAt(2)->GetChecked());
}

TEST(MenuBarButtonTest, MDIButtonGlyphsUseMarlett)
{
    HDC screen = ::GetDC(nullptr);
    CDC* dc = CDC::FromHandle(screen);
    HFONT font = CTKPMenuBar::CControlMDIButton::CreateGlyphFont(dc);
    // The DC and font are released before the check, so a failed expectation leaks nothing.
    HGDIOBJ old = ::SelectObject(screen, font);
    WCHAR face[LF_FACESIZE] = {};
    ::GetTextFaceW(screen, LF_FACESIZE, face);
    ::SelectObject(screen, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    EXPECT_STREQ(L"Marlett", face);
}

}  // namespace
