/*
 * Checks the rule functions behind toolbar customisation without creating any window. It covers
 * the name and id rules of the new-toolbar dialog, how the options page maps each check box and
 * animation choice onto the options, and which context commands are enabled or checked for a
 * described control. Each test fills a table of cases and runs every row through one static
 * function, so a new rule needs only a new row. Toolbar entries carry a title, an id and the bar
 * they belong to, and bars are told apart only by pointer.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPCustomizeOptionsPage.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPNewToolbarDlg.h"

#include <vector>

namespace {

using Entry = CTKPNewToolbarDlg::ToolbarEntry;

// Stand-ins for bars: the rules only compare the pointers.
const CTKPCommandBar* const kBarA = reinterpret_cast<const CTKPCommandBar*>(0x1000);
const CTKPCommandBar* const kBarB = reinterpret_cast<const CTKPCommandBar*>(0x2000);

// SuggestName fills the %d with 1, 2, 3 and so on, and returns the first result that no entry's
// title matches, ignoring case. With Standard, Custom 1 and Custom 3 taken, 1 is taken and 2 is
// free, so the gap is offered rather than Custom 4.
TEST(NewToolbarRulesTest, OfferedNameTakesTheFirstNumberNoTitleCarries)
{
    struct Case {
        std::vector<const wchar_t*> titles;
        const wchar_t* expected;
    };
    const Case cases[] = {
        { {}, L"Custom 1" },
        { { L"Custom 1", L"Custom 2" }, L"Custom 3" },
        { { L"Custom 2", L"CUSTOM 1" }, L"Custom 3" },   // any order, any case: the scan starts again
        { { L"Custom 2" }, L"Custom 1" },
        { { L"Standard", L"Custom 1", L"Custom 3" }, L"Custom 2" },
    };
    for (const Case& c : cases) {
        std::vector<Entry> bars;
        for (const wchar_t* title : c.titles)
            bars.push_back({ title, 0, nullptr });
        // GetString lets EXPECT_STREQ compare the returned CString's wide characters with the
        // expected literal.
        EXPECT_STREQ(c.expected, CTKPNewToolbarDlg::SuggestName(bars, L"Custom %d").GetString());
    }
}

// An empty name is refused before any other rule, even while a bar is being renamed. Titles are
// compared without regard to case, and the entry whose bar is passed as edited is left out of the
// comparison. Renaming a bar to its own title in another case is therefore accepted, while another
// bar's title still clashes.
TEST(NewToolbarRulesTest, NamesAreCheckedForEmptinessAndCaseInsensitiveDuplicates)
{
    const std::vector<Entry> bars = { { L"Standard", 0xE800, kBarA }, { L"Disk", 0x9000, kBarB } };
    struct Case {
        const wchar_t* name;
        const CTKPCommandBar* edited;
        CTKPNewToolbarDlg::CheckResult expected;
    };
    const Case cases[] = {
        { L"", nullptr, CTKPNewToolbarDlg::kEmptyName },
        { L"", kBarA, CTKPNewToolbarDlg::kEmptyName },
        { L"standard", nullptr, CTKPNewToolbarDlg::kDuplicateName },
        { L"STANDARD", kBarA, CTKPNewToolbarDlg::kAccepted },      // its own title in another case
        { L"disk", kBarA, CTKPNewToolbarDlg::kDuplicateName },      // another toolbar's title
        { L"Volumes", nullptr, CTKPNewToolbarDlg::kAccepted },
    };
    for (const Case& c : cases) {
        // CheckName writes a new id through this out-parameter; these rows only look at the
        // returned result.
        UINT id = 0;
        // The name, narrowed to a CStringA, labels which row failed.
        EXPECT_EQ(c.expected, CTKPNewToolbarDlg::CheckName(bars, c.name, c.edited, id)) << CStringA(c.name).GetString();
    }
}

// With no bar edited, an accepted name also gets an id, the lowest one from 0xE800 up to and
// including 0xE8FE that no entry holds. Given 0xE802 and 0xE800 in that order, 0xE801 is still
// found. When all 255 ids are held, the result is kIdsExhausted and id stays 0.
TEST(NewToolbarRulesTest, NewIdsComeFromE800ToE8FEAndRunOut)
{
    struct Case {
        std::vector<UINT> used;
        CTKPNewToolbarDlg::CheckResult expected;
        UINT id;
    };
    std::vector<UINT> allButLast, all;
    // Holds 0xE800 through 0xE8FD, 254 ids, so only the top of the range is free.
    for (UINT id = 0xE800; id < 0xE8FE; ++id)
        allButLast.push_back(id);
    all = allButLast;
    all.push_back(0xE8FE);
    const Case cases[] = {
        { {}, CTKPNewToolbarDlg::kAccepted, 0xE800 },
        { { 0xE801, 0xE800 }, CTKPNewToolbarDlg::kAccepted, 0xE802 },   // the walk starts again after each rise
        { { 0xE802, 0xE800 }, CTKPNewToolbarDlg::kAccepted, 0xE801 },
        { allButLast, CTKPNewToolbarDlg::kAccepted, 0xE8FE },          // 255 ids, the last one free
        { all, CTKPNewToolbarDlg::kIdsExhausted, 0 },
    };
    for (const Case& c : cases) {
        std::vector<Entry> bars;
        for (UINT used : c.used) {
            // Each title comes from its id, so no two rows share a title and none matches New.
            // That way only the id rule can decide the result.
            CString title;
            title.Format(L"Bar %u", used);
            bars.push_back({ title, used, nullptr });
        }
        // Reset for every row, so the exhausted row expects the value to stay 0.
        UINT id = 0;
        EXPECT_EQ(c.expected, CTKPNewToolbarDlg::CheckName(bars, L"New", nullptr, id));
        EXPECT_EQ(c.id, id);
    }
    // Renaming never needs an id, so a full set of ids does not stop it.
    std::vector<Entry> full;
    for (UINT used : all)
        full.push_back({ L"x", used, nullptr });
    // The bar being renamed is one of the entries. Its new name, Mine too, matches no title, so
    // only an id rule could refuse it.
    full.push_back({ L"Mine", 0xE8FE, kBarA });
    UINT id = 0;
    EXPECT_EQ(CTKPNewToolbarDlg::kAccepted, CTKPNewToolbarDlg::CheckName(full, L"Mine too", kBarA, id));
}

// ApplyCheck stores the box's new value into the matching option field and returns whether the
// bars must be laid out again; only the large-icons box asks for that. Each field starts at the
// opposite value, so the store shows in both directions.
TEST(CustomizeOptionsRulesTest, EachCheckStoresItsOptionAndOnlyLargeIconsLaysOut)
{
    struct Case {
        UINT control;
        // A pointer to a BOOL member, so one row can name the options field that its control
        // writes.
        BOOL CTKPCommandBarsOptions::*option;
        BOOL layout;
    };
    const Case cases[] = {
        { CTKPCustomizeOptionsPage::kIdAlwaysFullMenus, &CTKPCommandBarsOptions::bAlwaysShowFullMenus, FALSE },
        { CTKPCustomizeOptionsPage::kIdFullMenusAfterDelay, &CTKPCommandBarsOptions::bShowFullAfterDelay, FALSE },
        { CTKPCustomizeOptionsPage::kIdLargeIcons, &CTKPCommandBarsOptions::bLargeIcons, TRUE },
        { CTKPCustomizeOptionsPage::kIdScreenTips, &CTKPCommandBarsOptions::bToolBarScreenTips, FALSE },
        { CTKPCustomizeOptionsPage::kIdShortcutsInTips, &CTKPCommandBarsOptions::bToolBarAccelTips, FALSE },
    };
    for (const Case& c : cases) {
        for (BOOL value : { TRUE, FALSE }) {
            CTKPCommandBarsOptions options;
            options.*c.option = !value;
            EXPECT_EQ(c.layout, CTKPCustomizeOptionsPage::ApplyCheck(options, c.control, value)) << c.control;
            EXPECT_EQ(value, options.*c.option) << c.control;
        }
    }
}

// IsCheckEnabled greys a dependent box according to its master. The delay box is enabled only
// while full menus are not always shown, and the shortcut box only while screen tips are on.
// ApplyAnimation keeps the stored type when given -1 and stores any other index as it is.
TEST(CustomizeOptionsRulesTest, DependentChecksFollowTheirMasterAndAnimationKeepsItsValueOnNoChoice)
{
    CTKPCommandBarsOptions options;
    options.bAlwaysShowFullMenus = TRUE;
    options.bToolBarScreenTips = FALSE;
    EXPECT_FALSE(CTKPCustomizeOptionsPage::IsCheckEnabled(options, CTKPCustomizeOptionsPage::kIdFullMenusAfterDelay));
    EXPECT_FALSE(CTKPCustomizeOptionsPage::IsCheckEnabled(options, CTKPCustomizeOptionsPage::kIdShortcutsInTips));
    options.bAlwaysShowFullMenus = FALSE;
    options.bToolBarScreenTips = TRUE;
    EXPECT_TRUE(CTKPCustomizeOptionsPage::IsCheckEnabled(options, CTKPCustomizeOptionsPage::kIdFullMenusAfterDelay));
    EXPECT_TRUE(CTKPCustomizeOptionsPage::IsCheckEnabled(options, CTKPCustomizeOptionsPage::kIdShortcutsInTips));

    options.animationType = 3;
    CTKPCustomizeOptionsPage::ApplyAnimation(options, -1);
    EXPECT_EQ(3, options.animationType);
    CTKPCustomizeOptionsPage::ApplyAnimation(options, 5);
    EXPECT_EQ(5, options.animationType);
}

// GetContextCommandState works from a ContextTarget description rather than a live control, and
// reports whether a command is enabled and whether it is checked. The third argument says whether
// the clipboard holds a bitmap to paste.
TEST(CustomizeContextCommandsTest, EnablingAndChecksFollowTheSelectedControl)
{
    using Sheet = CTKPCustomizeSheet;
    Sheet::ContextTarget plain;              // a button with an icon and nothing customised
    plain.type = tkpControlButton;
    plain.hasIcon = TRUE;
    Sheet::ContextTarget custom = plain;     // custom icon and caption, first of its bar, icon only
    custom.customIconId = 4;
    custom.hasCustomCaption = TRUE;
    custom.effectiveStyle = tkpButtonIcon;
    custom.firstOfBar = TRUE;
    Sheet::ContextTarget styled = plain;     // only a custom style, begins a group
    styled.customStyle = tkpButtonCaption;
    styled.effectiveStyle = tkpButtonCaption;
    styled.beginGroup = TRUE;
    // A combo box accepts no image commands even though it has an icon: copy and paste are both
    // refused for it.
    Sheet::ContextTarget combo;              // no image kind
    combo.type = tkpControlComboBox;
    combo.hasIcon = TRUE;
    combo.effectiveStyle = tkpButtonIconAndCaption;
    Sheet::ContextTarget noIcon = plain;
    noIcon.hasIcon = FALSE;

    struct Case {
        const char* name;
        const Sheet::ContextTarget* target;
        UINT id;
        BOOL clipboard;
        BOOL enabled;
        int checked;
    };
    // Reset needs a custom icon, caption or style. Paste needs a clipboard bitmap but no existing
    // icon. Default style is checked both for an icon-only style and for a control with nothing
    // customised. Begin group is refused for the first control of a bar and is otherwise checked
    // when the group already begins there.
    const Case cases[] = {
        { "reset plain", &plain, Sheet::kCmdReset, FALSE, FALSE, 0 },
        { "reset custom", &custom, Sheet::kCmdReset, FALSE, TRUE, 0 },
        { "reset styled", &styled, Sheet::kCmdReset, FALSE, TRUE, 0 },
        { "delete", &plain, Sheet::kCmdDelete, FALSE, TRUE, 0 },
        { "copy image", &plain, Sheet::kCmdCopyImage, FALSE, TRUE, 0 },
        { "copy image without icon", &noIcon, Sheet::kCmdCopyImage, FALSE, FALSE, 0 },
        { "copy image of a combo", &combo, Sheet::kCmdCopyImage, FALSE, FALSE, 0 },
        { "edit image", &plain, Sheet::kCmdEditImage, FALSE, TRUE, 0 },
        { "change image without icon", &noIcon, Sheet::kCmdChangeImage, FALSE, FALSE, 0 },
        { "paste with bitmap", &noIcon, Sheet::kCmdPasteImage, TRUE, TRUE, 0 },
        { "paste without bitmap", &plain, Sheet::kCmdPasteImage, FALSE, FALSE, 0 },
        { "paste on a combo", &combo, Sheet::kCmdPasteImage, TRUE, FALSE, 0 },
        { "reset image plain", &plain, Sheet::kCmdResetImage, FALSE, FALSE, 0 },
        { "reset image custom", &custom, Sheet::kCmdResetImage, FALSE, TRUE, 0 },
        { "default style for icon only", &custom, Sheet::kCmdDefaultStyle, FALSE, TRUE, 1 },
        { "default style for automatic", &plain, Sheet::kCmdDefaultStyle, FALSE, TRUE, 1 },
        { "default style for text", &styled, Sheet::kCmdDefaultStyle, FALSE, TRUE, 0 },
        { "image and text", &combo, Sheet::kCmdImageAndText, FALSE, TRUE, 1 },
        { "image and text for text", &styled, Sheet::kCmdImageAndText, FALSE, TRUE, 0 },
        { "text only", &styled, Sheet::kCmdTextOnly, FALSE, TRUE, 1 },
        { "text only for icon", &custom, Sheet::kCmdTextOnly, FALSE, TRUE, 0 },
        { "begin group first of bar", &custom, Sheet::kCmdBeginGroup, FALSE, FALSE, 0 },
        { "begin group set", &styled, Sheet::kCmdBeginGroup, FALSE, TRUE, 1 },
        { "begin group clear", &plain, Sheet::kCmdBeginGroup, FALSE, TRUE, 0 },
    };
    for (const Case& c : cases) {
        const Sheet::CommandState state = Sheet::GetContextCommandState(*c.target, c.id, c.clipboard);
        EXPECT_EQ(c.enabled, state.enabled) << c.name;
        EXPECT_EQ(c.checked, state.checked) << c.name;
    }
}

} // namespace
