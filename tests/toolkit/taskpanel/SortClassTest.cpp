/*
 * Runs CTKSortClass::CompareTexts over a table of string pairs and sort parameters and checks only
 * the sign of each result, so any negative, zero or positive value passes. A negated parameter
 * reverses the order for the same kind, as the paired rows show.
 */
#include <gtest/gtest.h>
#include "CTKSortClass.h"
#include "CFrameworkTestHost.h"

namespace {

// Collapses a comparison result to -1, 0 or 1, so -37 and -1 count as the same answer.
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// One table row: the two strings, the sort parameter (a kind constant, possibly negated) and the
// sign the comparison must have.
struct CompareCase {
    const wchar_t* first;
    const wchar_t* second;
    int parameter;
    int expectedSign;
};

// Integer sorting takes only the digits; text ignores case; any unknown type leaves the order.
const CompareCase kCompareCases[] = {
    {L"1,234 MB", L"99 MB", CTKSortClass::kInteger, 1},
    {L"99 MB", L"1,234 MB", CTKSortClass::kInteger, -1},
    {L"1,234 MB", L"99 MB", -CTKSortClass::kInteger, -1},
    {L"12 GB", L"12 MB", CTKSortClass::kInteger, 0},
    {L"no digits", L"", CTKSortClass::kInteger, 0},
    // Byte counts past 2^31 and past 2^64 compare without overflowing.
    {L"4294967296", L"2147483647", CTKSortClass::kInteger, 1},
    {L"99999999999999999999999", L"1", CTKSortClass::kInteger, 1},
    {L"abc", L"ABD", CTKSortClass::kText, -1},
    {L"ABC", L"abc", CTKSortClass::kText, 0},
    {L"abc", L"ABD", -CTKSortClass::kText, 1},
    {L"1/2/2020", L"1/3/2020", CTKSortClass::kDate, -1},
    {L"1/3/2020", L"1/2/2020", CTKSortClass::kDate, 1},
    {L"1/2/2020", L"1/3/2020", -CTKSortClass::kDate, 1},
    {L"not a date", L"1/3/2020", CTKSortClass::kDate, 0},
    // Equal dates and decimals answer "after", not "equal".
    {L"1/2/2020", L"1/2/2020", CTKSortClass::kDate, 1},
    {L"1.5", L"10.25", CTKSortClass::kDecimal, -1},
    {L"10.25", L"1.5", CTKSortClass::kDecimal, 1},
    {L"1.5", L"10.25", -CTKSortClass::kDecimal, 1},
    {L"2.5", L"2.5", CTKSortClass::kDecimal, 1},
    {L"2.5", L"2.5", -CTKSortClass::kDecimal, -1},
    {L"a", L"b", 0, 0},
    {L"a", L"b", 5, 0},
    {L"a", L"b", -7, 0},
};

TEST(SortClassTest, CompareTable)
{
    for (const CompareCase& c : kCompareCases) {
        // The wide strings are narrowed for the trace, so a failure names the row that broke.
        SCOPED_TRACE(testing::Message() << "first=" << CStringA(c.first).GetString() << " second="
                                        << CStringA(c.second).GetString() << " parameter=" << c.parameter);
        EXPECT_EQ(c.expectedSign, Sign(CTKSortClass::CompareTexts(c.first, c.second, c.parameter)));
    }
}

} // namespace
