/*
 * Table tests for the command-bar key helpers. They cover how an arrow key becomes a navigation
 * code for a bar's orientation and reading order, and how a typed letter finds a control by
 * mnemonic or first letter. They also check how the help hit-test value is chosen from its
 * arguments.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeys.h"

namespace {

// One row of the arrow table: the key, the bar's orientation and reading order, and the expected
// navigation code.
struct ArrowCase {
    UINT key;
    BOOL horizontal;
    BOOL rightToLeft;
    int code;
};

// On a horizontal bar, left and right step previous and next, and right-to-left swaps them. On a
// vertical bar, up and down step previous and next whatever the reading order, while left and
// right become up and down, swapped in right-to-left. 'A' is not a navigation key and gives -1.
const ArrowCase kArrows[] = {
    { VK_LEFT, TRUE, FALSE, CTKPCommandBar::kKeyPrevious },  { VK_RIGHT, TRUE, FALSE, CTKPCommandBar::kKeyNext },
    { VK_UP, TRUE, FALSE, CTKPCommandBar::kKeyUp },          { VK_DOWN, TRUE, FALSE, CTKPCommandBar::kKeyDown },
    { VK_LEFT, TRUE, TRUE, CTKPCommandBar::kKeyNext },       { VK_RIGHT, TRUE, TRUE, CTKPCommandBar::kKeyPrevious },
    { VK_UP, TRUE, TRUE, CTKPCommandBar::kKeyUp },           { VK_DOWN, TRUE, TRUE, CTKPCommandBar::kKeyDown },
    { VK_LEFT, FALSE, FALSE, CTKPCommandBar::kKeyUp },       { VK_RIGHT, FALSE, FALSE, CTKPCommandBar::kKeyDown },
    { VK_UP, FALSE, FALSE, CTKPCommandBar::kKeyPrevious },   { VK_DOWN, FALSE, FALSE, CTKPCommandBar::kKeyNext },
    { VK_LEFT, FALSE, TRUE, CTKPCommandBar::kKeyDown },      { VK_RIGHT, FALSE, TRUE, CTKPCommandBar::kKeyUp },
    { VK_UP, FALSE, TRUE, CTKPCommandBar::kKeyPrevious },    { VK_DOWN, FALSE, TRUE, CTKPCommandBar::kKeyNext },
    { VK_HOME, TRUE, FALSE, CTKPCommandBar::kKeyFirst },     { VK_END, FALSE, TRUE, CTKPCommandBar::kKeyLast },
    { 'A', TRUE, FALSE, -1 },
};

TEST(CommandBarKeysTest, ArrowsByOrientationAndReadingOrder)
{
    for (const ArrowCase& c : kArrows)
        EXPECT_EQ(c.code, CTKPCommandBarKeys::ArrowToSpecialKey(c.key, c.horizontal, c.rightToLeft))
            << "key " << c.key << " horizontal " << c.horizontal << " rtl " << c.rightToLeft;
}

// Start -1 searches from the first caption; unique is only checked when a control is found.
struct MnemonicCase {
    const char* name;
    std::vector<CString> captions;
    int start;
    WCHAR key;
    int index;
    BOOL unique;
};

TEST(CommandBarKeysTest, MnemonicSearchTable)
{
    // Start 0 means the search begins after index 0, so the first of two "&C" matches past it is
    // index 1, still not unique.
    const MnemonicCase cases[] = {
        { "ampersand wins over a first letter", { L"Open", L"Cl&ose", L"Save" }, -1, L'O', 1, TRUE },
        { "two ampersand matches are ambiguous", { L"&Copy", L"&Cut", L"Paste" }, -1, L'C', 0, FALSE },
        { "search starts after the selection", { L"&Copy", L"&Cut", L"Paste" }, 0, L'C', 1, FALSE },
        { "first letter only without ampersand", { L"Delete", L"Format" }, -1, L'F', 1, TRUE },
        { "two first letters are ambiguous", { L"Format", L"Fix" }, -1, L'F', 0, FALSE },
        { "an ampersand caption does not match by its first letter", { L"F&ile", L"Tools" }, -1, L'F', -1, FALSE },
        { "letters compare upper-cased", { L"&new" }, -1, L'N', 0, TRUE },
        { "empty captions take no part", { L"", L"&Exit" }, -1, L'E', 1, TRUE },
        { "ampersand as the last character is no mnemonic", { L"Ab&" }, -1, L'A', 0, TRUE },
        { "no match", { L"&Open" }, -1, L'X', -1, FALSE },
    };
    for (const MnemonicCase& c : cases) {
        const CTKPCommandBarKeys::CMnemonicResult result = CTKPCommandBarKeys::FindMnemonic(c.captions, c.start, c.key);
        EXPECT_EQ(c.index, result.index) << c.name;
        if (c.index != -1) {
            EXPECT_EQ(c.unique, result.unique) << c.name;
        }
    }
}

// The first nonzero of the first three arguments is added to 0x10000. When all three are zero and
// the flag is FALSE, the last argument is added to 0x50000, and a zero last argument gives 0.
TEST(CommandBarKeysTest, HelpHitTestValues)
{
    EXPECT_EQ(0x10000 + 77, CTKPCommandBarKeys::HelpHitTestValue(77, 55, 100, TRUE, 9));
    EXPECT_EQ(0x10000 + 55, CTKPCommandBarKeys::HelpHitTestValue(0, 55, 100, TRUE, 9));
    EXPECT_EQ(0x10000 + 100, CTKPCommandBarKeys::HelpHitTestValue(0, 0, 100, TRUE, 9));
    EXPECT_EQ(0x50000 + 9, CTKPCommandBarKeys::HelpHitTestValue(0, 0, 0, FALSE, 9));
    EXPECT_EQ(0, CTKPCommandBarKeys::HelpHitTestValue(0, 0, 0, FALSE, 0));
}

} // namespace
