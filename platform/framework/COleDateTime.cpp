/*
 * Keeps a date as an OLE DATE: whole days counted from 30 December 1899, plus the time of day as a
 * fraction that is subtracted rather than added on days before that date. SplitDate and MakeDate
 * convert between that form and calendar fields through day counts from 1970 (DaysFromCivil,
 * CivilFromDays). Linear and FromLinear map it to and from a scale where adding days is plain
 * addition, and the comparison and arithmetic operators use that scale. Spans are plain signed day
 * counts, and an invalid operand makes the result of arithmetic invalid.
 */
#include "COleDateTime.h"

#include <cmath>
#include <ctime>
#include <cwchar>

namespace {

constexpr double kMinDate = -657434.0;        // 1 January 100
constexpr double kMaxDate = 2958465.999999;   // 31 December 9999, 23:59:59

// Days from 1 January 1970 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year. For example, 1 January 1970 becomes day 306 of year 1969
    // and day 135080 of its 400-year era, which yields 0.
    y -= m <= 2;
    // Floors the division for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d)
{
    // The inverse of DaysFromCivil: day 0 gives 1 January 1970, and day -25569 (kEpochOffset)
    // gives 30 December 1899.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // m <= 2 undoes the March start by moving January and February into the next year.
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Adding this to a DATE's whole days turns them into a day count from 1970 for CivilFromDays.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The broken-down value of a DATE, rounded to the second.
struct DateParts
{
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

bool SplitDate(DATE dt, DateParts& parts)
{
    // NaN fails both comparisons, so it is refused too.
    if (!(dt >= kMinDate && dt <= kMaxDate + 1e-6))
        return false;
    // For example, -1.25 gives day -1 and 21600 seconds, which is 06:00 on 29 December 1899. The
    // fraction's sign is dropped because negative dates subtract their time.
    long long day = static_cast<long long>(dt); // the day part truncates toward zero
    long long seconds = std::llround(std::fabs(dt - static_cast<double>(day)) * 86400.0);
    // A fraction within half a second of a whole day rounds to 86400 seconds; for example,
    // 0.9999999 becomes day 1 at 0:00.
    if (seconds >= 86400)
    {
        seconds -= 86400;
        day += 1;
    }
    CivilFromDays(day + kEpochOffset, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    // Sunday counts as 1. Day 0 gives 6 % 7 + 1 = 7 and day -1 gives 6, and the added 7 keeps the
    // remainder positive for negative days.
    parts.dayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1; // 30 December 1899 was a Saturday
    // 1 January gives 1; 30 December 1899 gives 364.
    parts.dayOfYear = static_cast<int>(day + kEpochOffset - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

bool MakeDate(int y, int mo, int d, int h, int mi, int s, DATE& dt)
{
    // Refuses years outside 100 to 9999 and any field out of range, and allows 29 February only in
    // leap years.
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0
        || mi > 59 || s < 0 || s > 59)
        return false;
    const double days = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - kEpochOffset);
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    // Days before 30 December 1899 subtract their time: 29 December 1899 at 06:00 gives -1 - 0.25
    // = -1.25.
    dt = days >= 0 ? days + time : days - time;
    return true;
}

} // namespace

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return COleDateTime(st);
}

COleDateTime::COleDateTime() : m_dt(0), m_status(valid)
{
}

// The status reflects the range only; the value is kept as given even when invalid.
COleDateTime::COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(dtSrc >= kMinDate && dtSrc <= kMaxDate ? valid : invalid)
{
}

COleDateTime::COleDateTime(const VARIANT& varSrc) : m_dt(0), m_status(valid)
{
    if (varSrc.vt == VT_DATE)
    {
        *this = COleDateTime(varSrc.date);
        return;
    }
    VARIANT converted;
    ::VariantInit(&converted);
    // Other variant types are converted by the variant library with no flags, and the temporary is
    // cleared either way.
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&varSrc), 0, VT_DATE)))
        m_status = invalid;
    else
        *this = COleDateTime(converted.date);
    ::VariantClear(&converted);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) : m_dt(0), m_status(valid)
{
    // The SYSTEMTIME's milliseconds and day of week are not used.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) : m_dt(0), m_status(valid)
{
    SYSTEMTIME st;
    // The FILETIME's date is taken as it stands, with no change from UTC to local time.
    if (::FileTimeToSystemTime(&filetimeSrc, &st))
        SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (MakeDate(nYear, nMonth, nDay, nHour, nMin, nSec, m_dt))
    {
        m_status = valid;
        return 0;
    }
    m_dt = 0;
    m_status = invalid;
    return 1;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay)
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec)
{
    // A time alone is a time on 30 December 1899 (day 0).
    if (nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
    {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    m_status = valid;
    return 0;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    DateParts parts;
    // An invalid status or a value outside the range gives FALSE and leaves sysTime untouched.
    if (m_status != valid || !SplitDate(m_dt, parts))
        return FALSE;
    sysTime = {};
    sysTime.wYear = static_cast<WORD>(parts.year);
    sysTime.wMonth = static_cast<WORD>(parts.month);
    sysTime.wDay = static_cast<WORD>(parts.day);
    // SYSTEMTIME counts Sunday as 0, the split parts as 1.
    sysTime.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek - 1);
    sysTime.wHour = static_cast<WORD>(parts.hour);
    sysTime.wMinute = static_cast<WORD>(parts.minute);
    sysTime.wSecond = static_cast<WORD>(parts.second);
    return TRUE;
}

// Each getter answers -1 for an invalid or out-of-range value.
#define COLEDATETIME_PART(name, field) \
    int COleDateTime::name() const \
    { \
        DateParts parts; \
        return m_status == valid && SplitDate(m_dt, parts) ? parts.field : -1; \
    }
COLEDATETIME_PART(GetYear, year)
COLEDATETIME_PART(GetMonth, month)
COLEDATETIME_PART(GetDay, day)
COLEDATETIME_PART(GetHour, hour)
COLEDATETIME_PART(GetMinute, minute)
COLEDATETIME_PART(GetSecond, second)
COLEDATETIME_PART(GetDayOfWeek, dayOfWeek)
COLEDATETIME_PART(GetDayOfYear, dayOfYear)
#undef COLEDATETIME_PART

namespace {
// Comparable value: negative dates count their time backwards, so compare on a linear scale.
double Linear(DATE dt)
{
    const double day = static_cast<double>(static_cast<long long>(dt));
    // Negative values become plain decimals: -1.25 (29 December, 06:00) maps to -1 - (-0.25) =
    // -0.75, which lies between -1 (29 December, 0:00) and 0.
    return dt >= 0 ? dt : day - (dt - day);
}

DATE FromLinear(double value)
{
    // The inverse of Linear: -0.75 floors to -1 with 0.25 left over, giving -1.25 again.
    const double day = std::floor(value);
    const double time = value - day;
    return day >= 0 ? day + time : day - time;
}
} // namespace

bool COleDateTime::operator==(const COleDateTime& date) const
{
    return m_status == date.m_status && m_dt == date.m_dt;
}

bool COleDateTime::operator!=(const COleDateTime& date) const
{
    return !(*this == date);
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // Raw values would put -1.25 (06:00) before -1 (0:00) on the same day; on the linear scale
    // they become -0.75 and -1, in the right order.
    return Linear(m_dt) < Linear(date.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& date) const
{
    return Linear(m_dt) > Linear(date.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& date) const
{
    return !(*this > date);
}

bool COleDateTime::operator>=(const COleDateTime& date) const
{
    return !(*this < date);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime result;
    if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid)
    {
        result.m_status = invalid;
        return result;
    }
    // Adding on the linear scale carries across midnight. For example, -0.75 plus a quarter day
    // gives -0.5, which FromLinear turns into -1.5, 29 December at 12:00. The DATE constructor
    // then checks the range.
    return COleDateTime(FromLinear(Linear(m_dt) + dateSpan.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + (-dateSpan);
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this + dateSpan;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this - dateSpan;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // The span is the difference on the linear scale; for example, 0 minus -0.75 gives 0.75 days.
    COleDateTimeSpan span(Linear(m_dt) - Linear(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        span.m_status = COleDateTimeSpan::invalid;
    return span;
}

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    DATE dt = 0;
    // Parsing goes through the variant library, with lcid and dwFlags passed on as given.
    if (lpszDate == nullptr || FAILED(::VarDateFromStr(const_cast<LPOLESTR>(lpszDate), lcid, dwFlags, &dt)))
    {
        m_dt = 0;
        m_status = invalid;
        return FALSE;
    }
    *this = COleDateTime(dt);
    // A parsed date outside the range still sets the invalid status and gives FALSE.
    return m_status == valid;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status != valid)
        return CString();
    BSTR bstr = nullptr;
    if (FAILED(::VarBstrFromDate(m_dt, lcid, dwFlags, &bstr)))
        return CString();
    CString result(bstr);
    ::SysFreeString(bstr);
    return result;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    DateParts parts;
    if (m_status != valid || lpszFormat == nullptr || !SplitDate(m_dt, parts))
        return CString();
    std::tm tm = {};
    tm.tm_year = parts.year - 1900;
    tm.tm_mon = parts.month - 1;
    tm.tm_mday = parts.day;
    tm.tm_hour = parts.hour;
    tm.tm_min = parts.minute;
    tm.tm_sec = parts.second;
    tm.tm_wday = parts.dayOfWeek - 1;
    tm.tm_yday = parts.dayOfYear - 1;
    // The daylight-saving state is left unknown; tm counts months, weekdays and days of the year
    // from zero.
    tm.tm_isdst = -1;
    wchar_t buffer[256];
    // wcsftime returns 0 when the result does not fit in 256 characters, so an over-long result
    // becomes an empty string.
    const size_t n = std::wcsftime(buffer, 256, lpszFormat, &tm);
    return CString(buffer, static_cast<int>(n));
}

CString COleDateTime::Format(UINT nFormatID) const
{
    CString format;
    // A string resource that cannot be loaded gives an empty string.
    if (!format.LoadString(nFormatID))
        return CString();
    return Format(format.GetString());
}

COleDateTimeSpan::COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
{
    // The parts may have any sign and overflow their units: 1 day and -6 hours gives 0.75.
    m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / 86400.0;
    m_status = valid;
}

long COleDateTimeSpan::GetDays() const
{
    // Truncates toward zero, so -1.5 days gives -1.
    return static_cast<long>(m_span);
}

namespace {
long long SpanSeconds(double span)
{
    return std::llround(span * 86400.0);
}
} // namespace

long COleDateTimeSpan::GetHours() const
{
    // Gives the hours within the day: 1.5 days is 129600 seconds, which is 36 hours, and 36 % 24
    // gives 12.
    return static_cast<long>(SpanSeconds(m_span) / 3600 % 24);
}

long COleDateTimeSpan::GetMinutes() const
{
    return static_cast<long>(SpanSeconds(m_span) / 60 % 60);
}

long COleDateTimeSpan::GetSeconds() const
{
    return static_cast<long>(SpanSeconds(m_span) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid)
        result.m_status = invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    // Subtraction adds the negated span, which keeps that span's status.
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}
