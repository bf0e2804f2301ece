/*
 * Tests the static keyboard-tip helpers of the command bars with plain values and no windows. It
 * checks how labels are assigned from captions and preset labels, how typed characters narrow the
 * labels down to one tip, and where a tip's rectangle is placed around an anchor point.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBarKeyboardTip.h"

namespace {

// One table row: a name for the failure output, the captions, preset labels (an empty vector or an
// empty string means none), and the labels expected back.
struct LabelCase {
    const char* name;
    std::vector<CString> captions;
    std::vector<CString> preset;
    std::vector<CString> labels;
};

TEST(KeyboardTipTest, LabelTable)
{
    // When captions share a first letter, each tip gets two letters, as in FF and FO. A preset
    // label stays as given and still takes part in the clash, even in a different case, as the
    // last row shows.
    const LabelCase cases[] = {
        { "two ampersands on F", { L"&File", L"&Format" }, {}, { L"FF", L"FO" } },
        { "first letters without ampersands", { L"Save", L"Select", L"Send" }, {}, { L"SS", L"SE", L"SN" } },
        { "distinct letters stay single", { L"&Edit", L"&View" }, {}, { L"E", L"V" } },
        { "empty caption gets no tip", { L"", L"&Help" }, {}, { L"", L"H" } },
        { "a preset label is kept", { L"&File", L"&Fonts" }, { L"Q", L"" }, { L"Q", L"F" } },
        { "no letter left: a running number", { L"A", L"A" }, {}, { L"AA", L"A1" } },
        { "labels compare ignoring case", { L"&File", L"&Fonts" }, { L"f", L"" }, { L"fF", L"FO" } },
    };
    for (const LabelCase& c : cases) {
        // The result must have one label per caption, and an empty caption gets an empty label
        // rather than being left out.
        const std::vector<CString> labels = CTKPCommandBarKeyboardTip::AssignLabels(c.captions, c.preset);
        ASSERT_EQ(c.labels.size(), labels.size()) << c.name;
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_STREQ(c.labels[i], labels[i]) << c.name << " tip " << i;
    }
}

TEST(KeyboardTipTest, TypingNarrowsToOneTip)
{
    const std::vector<CString> labels = { L"FF", L"FO", L"E" };
    auto is = [](WCHAR wanted) { return [wanted](WCHAR c) { return c == wanted; }; };
    // MatchTyped checks the character at the given position of each label against the predicate;
    // here F at position 0 first matches FF, which still needs a second letter.
    CTKPCommandBarKeyboardTip::CTypedMatch match = CTKPCommandBarKeyboardTip::MatchTyped(labels, 0, is(L'F'));
    EXPECT_EQ(0, match.index);
    EXPECT_FALSE(match.complete);
    // O at position 1 matches FO at index 1, and that label ends there, so the match is complete.
    match = CTKPCommandBarKeyboardTip::MatchTyped(labels, 1, is(L'O'));
    EXPECT_EQ(1, match.index);
    EXPECT_TRUE(match.complete);
    match = CTKPCommandBarKeyboardTip::MatchTyped(labels, 0, is(L'E'));
    EXPECT_EQ(2, match.index);
    EXPECT_TRUE(match.complete);
    // When no label has a matching character at that position, the index is -1.
    EXPECT_EQ(-1, CTKPCommandBarKeyboardTip::MatchTyped(labels, 0, is(L'Z')).index);
}

TEST(KeyboardTipTest, PlacementByAlignment)
{
    const CPoint anchor(100, 50);
    const CSize size(20, 16);
    // With alignment 0 the anchor is the tip's top-left corner: (100,50) to (120,66).
    EXPECT_EQ(CRect(100, 50, 120, 66), CTKPCommandBarKeyboardTip::PlaceAt(anchor, size, 0, FALSE));
    // The expected rectangle has the anchor at its centre: 100 - 20 / 2 = 90 and 50 - 16 / 2 = 42.
    EXPECT_EQ(CRect(90, 42, 110, 58), CTKPCommandBarKeyboardTip::PlaceAt(anchor, size, 0x1 | 0x4, FALSE));
    // Here the expected rectangle ends at the anchor on both axes: 100 - 20 = 80 and 50 - 16 = 34.
    EXPECT_EQ(CRect(80, 34, 100, 50), CTKPCommandBarKeyboardTip::PlaceAt(anchor, size, 0x2 | 0x8, FALSE));
    // A right-to-left site ends the tip at the anchor.
    EXPECT_EQ(CRect(80, 50, 100, 66), CTKPCommandBarKeyboardTip::PlaceAt(anchor, size, 0, TRUE));
}

} // namespace
