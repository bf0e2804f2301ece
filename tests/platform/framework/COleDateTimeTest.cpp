/*
 * Checks how the date type converts between calendar fields and its day-count DATE value, which
 * fields it accepts, arithmetic across day zero, pattern formatting and locale-based parsing. A
 * table drives SetDateTime: each row gives the fields, whether they form a real date and the DATE
 * expected. Valid rows are also read back field by field, so encoding and decoding are tested
 * together.
 */
#include "COleDateTime.h"

#include <gtest/gtest.h>

namespace {

// One SetDateTime call per row; expected is compared only when valid is true.
struct DateCase
{
    int y, mo, d, h, mi, s;
    bool valid;
    double expected; // the DATE when valid
};

// Day 0 is 30 December 1899; before it the fraction still counts forward within the day.
static const DateCase kSetDateTimeCases[] = {
    {1899, 12, 30, 0, 0, 0, true, 0.0},
    {1900, 1, 1, 0, 0, 0, true, 2.0},
    {1899, 12, 29, 6, 0, 0, true, -1.25},
    {1899, 12, 30, 18, 0, 0, true, 0.75},
    {2024, 2, 29, 12, 0, 0, true, 45351.5},
    {2023, 2, 29, 0, 0, 0, false, 0},
    {2024, 13, 1, 0, 0, 0, false, 0},
    {2024, 4, 31, 0, 0, 0, false, 0},
    {99, 1, 1, 0, 0, 0, false, 0},
    {2024, 1, 1, 24, 0, 0, false, 0},
    {2024, 1, 1, 0, 60, 0, false, 0},
};

// Worked case from the table: 29 December 1899 06:00 is day -1 plus a quarter day, and is stored
// as -1.25 rather than -0.75.
TEST(COleDateTimeTest, SetDateTimeAcceptsOnlyRealDates)
{
    for (const DateCase& c : kSetDateTimeCases)
    {
        COleDateTime dt;
        const int rc = dt.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // Labels any failure inside the loop with the row's date and time.
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi);
        // SetDateTime returns 0 and sets valid status for a real date, and returns 1 with invalid
        // status otherwise; the rows include 29 February in a non-leap year, month 13, 31 April,
        // year 99, hour 24 and minute 60.
        EXPECT_EQ(c.valid ? 0 : 1, rc);
        EXPECT_EQ(c.valid ? COleDateTime::valid : COleDateTime::invalid, dt.GetStatus());
        if (c.valid)
        {
            EXPECT_DOUBLE_EQ(c.expected, dt.m_dt);
            EXPECT_EQ(c.y, dt.GetYear());
            EXPECT_EQ(c.mo, dt.GetMonth());
            EXPECT_EQ(c.d, dt.GetDay());
            EXPECT_EQ(c.h, dt.GetHour());
            EXPECT_EQ(c.mi, dt.GetMinute());
        }
    }
}

TEST(COleDateTimeTest, DayOfWeekAndDayOfYear)
{
    // Days of the week run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(7, COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek()); // a Saturday
    // Late on the day before day 0, with a negative DATE, the day is still the Friday.
    EXPECT_EQ(6, COleDateTime(1899, 12, 29, 23, 0, 0).GetDayOfWeek());
    EXPECT_EQ(1, COleDateTime(2026, 12, 13, 0, 0, 0).GetDayOfWeek()); // a Sunday
    // 2024 is a leap year: 31 + 29 makes 29 February day 60, and 31 December day 366.
    EXPECT_EQ(60, COleDateTime(2024, 2, 29, 0, 0, 0).GetDayOfYear());
    EXPECT_EQ(366, COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear());
}

TEST(COleDateTimeTest, ArithmeticCrossesDayZero)
{
    const COleDateTime before(1899, 12, 29, 12, 0, 0);
    const COleDateTime after(1899, 12, 30, 12, 0, 0);
    // The raw values here are -1.5 and 0.5, two apart, yet the difference is one day, so
    // subtraction takes the encoding below zero into account.
    EXPECT_DOUBLE_EQ(1.0, (after - before).GetTotalDays());
    const COleDateTime moved = before + COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(after, moved);
    EXPECT_TRUE(before < after);
    // Eighteen hours back from noon on the 29th crosses midnight into 18:00 on the 28th.
    EXPECT_EQ(COleDateTime(1899, 12, 28, 18, 0, 0), before - COleDateTimeSpan(0, 18, 0, 0));

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Arithmetic on an invalid date stays invalid instead of producing a date.
    EXPECT_EQ(COleDateTime::invalid, (invalid + COleDateTimeSpan(1.0)).GetStatus());
}

TEST(COleDateTimeTest, FormatWithPattern)
{
    const COleDateTime dt(2024, 3, 5, 7, 8, 9);
    // %d and %m are swapped on purpose: 5 March gives "2024-05-03", so the pattern is followed
    // literally.
    EXPECT_STREQ(L"2024-05-03", dt.Format(L"%Y-%d-%m").GetString());
    EXPECT_STREQ(L"07:08:09", dt.Format(L"%H:%M:%S").GetString());
    COleDateTime invalid(2023, 2, 29, 0, 0, 0);
    // An invalid date formats as an empty string.
    EXPECT_TRUE(invalid.Format(L"%Y").IsEmpty());
}

TEST(COleDateTimeTest, ParseWithLocale)
{
    // The US English locale reads "3/5/2024" month first, so the month is 3 and the day is 5.
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    COleDateTime dt;
    ASSERT_TRUE(dt.ParseDateTime(L"3/5/2024 10:20:30", 0, english));
    EXPECT_EQ(2024, dt.GetYear());
    EXPECT_EQ(3, dt.GetMonth());
    EXPECT_EQ(5, dt.GetDay());
    EXPECT_EQ(10, dt.GetHour());
    EXPECT_EQ(30, dt.GetSecond());

    EXPECT_FALSE(dt.ParseDateTime(L"not a date", 0, english));
    // A failed parse leaves the object marked invalid, not holding the earlier value.
    EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
}

} // namespace
