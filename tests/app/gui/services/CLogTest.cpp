// The logger: line format, level filter, file sinks, file-name template and forwarding,
// with the clock and the thread id injected.
#include <gtest/gtest.h>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "CLog.h"
#include "CLogClock.h"

namespace {

// 2026-12-07 21:44:03.045 UTC
void FixedUtc(LPSYSTEMTIME t)
{
    *t = SYSTEMTIME{2026, 12, 1, 7, 21, 44, 3, 45};
}

// The fixed time, thread 0x1a2c of process 1234.
class FixedClock : public CLogClock
{
public:
    // Every entry is stamped with the fixed UTC time from FixedUtc.
    void UtcNow(SYSTEMTIME* t) override { FixedUtc(t); }
    DWORD ThreadId() override { return 0x1a2c; }
    DWORD ProcessId() override { return 1234; }
    // Builds a local-time struct tm from the same fields as FixedUtc and converts it with mktime.
    // Because these fields are read as local time, a template that expands this value in local
    // time reproduces those field digits on any machine. tm_mon is zero-based, so 11 is the
    // twelfth month.
    long long CalendarNow() override
    {
        struct tm local = {};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 7;
        local.tm_hour = 21;
        local.tm_min = 44;
        local.tm_sec = 3;
        local.tm_isdst = 0;
        return static_cast<long long>(mktime(&local));
    }

private:
    // Declared last, so the clock is installed once its methods can answer, and removed first.
    Scoped m_installed{*this};
};

// The time text of the fixed clock in this machine's time zone.
std::wstring ExpectedTime()
{
    SYSTEMTIME utc;
    FixedUtc(&utc);
    SYSTEMTIME local;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    wchar_t text[64];
    swprintf(text, 64, L"%02d.%02d.%04d %02d:%02d:%02d:%03d", local.wDay, local.wMonth, local.wYear, local.wHour,
             local.wMinute, local.wSecond, local.wMilliseconds);
    return text;
}

// Members are built in order, so m_clock is installed before m_log is constructed. SetUp routes
// every line the logger emits into m_lines.
class LogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_log.SetCallback([this](LPCWSTR line) { m_lines.push_back(line); });
    }
    FixedClock m_clock;
    std::vector<std::wstring> m_lines;
    CLog m_log;
};

// Opens with read and write sharing, so a file the logger may still hold can be read. Returns an
// empty vector when the file cannot be opened or is empty.
std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    if (!bytes.empty())
        ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    return bytes;
}

// Reads a little-endian 32-bit value. The top byte is widened to DWORD before the shift by 24, so
// the shift is done unsigned.
DWORD Word(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<DWORD>(b[at + 3]) << 24);
}

} // namespace

TEST(LogLevels, NamesAsTheyAppearInLines)
{
    // Level 0 is named "off". Levels 21 and 30 share the name TRM.
    EXPECT_STREQ(L"off", CLog::LevelName(0));
    EXPECT_STREQ(L"INF", CLog::LevelName(4));
    EXPECT_STREQ(L"ALW", CLog::LevelName(15));
    EXPECT_STREQ(L"TRM", CLog::LevelName(21));
    EXPECT_STREQ(L"TRM", CLog::LevelName(30));
}

// From the rows: the prefix option adds a bracketed thread text ending in the clock's 1a2c; an
// empty or null category adds no "category:" part; null strings among the three are skipped (a |
// c); one trailing newline is removed, but only one; and a nonzero event id appends "(EVENT
// 0x10)".
TEST_F(LogTest, LineFormat)
{
    struct Row
    {
        int level;
        DWORD eventId;
        const wchar_t* category;
        BOOL threadPrefix;
        int count;
        const wchar_t* s1;
        const wchar_t* s2;
        const wchar_t* s3;
        std::wstring tail; // the line after the time text and a blank
    };
    const Row rows[] = {
        {4, 0, L"", TRUE, 1, L"hello", nullptr, nullptr, L"INF: [081a2c] hello"},
        {4, 0, nullptr, FALSE, 1, L"hello", nullptr, nullptr, L"INF: hello"},
        {4, 0, L"ZIZ", FALSE, 1, L"hello", nullptr, nullptr, L"INF: ZIZ:hello"},
        {15, 0, L"ADG", FALSE, 3, L"a", L"b", L"c", L"ALW: ADG:a | b | c"},
        {15, 0, L"ADG", FALSE, 3, L"a", nullptr, L"c", L"ALW: ADG:a | c"},
        {4, 0, L"", FALSE, 1, L"line\n", nullptr, nullptr, L"INF: line"},
        {4, 0, L"", FALSE, 1, L"line\n\n", nullptr, nullptr, L"INF: line\n"},
        {4, 0x10, L"", FALSE, 1, L"event", nullptr, nullptr, L"INF: event(EVENT 0x10)"},
        {30, 0, L"", FALSE, 1, L"x", nullptr, nullptr, L"TRM: x"},
    };
    m_log.Configure(L"ZIZ", FALSE, 40, TRUE);
    for (const Row& row : rows) {
        m_log.Configure(L"ZIZ", FALSE, 40, row.threadPrefix);
        m_lines.clear();
        // count says how many of the three strings the entry carries.
        m_log.Write(row.level, row.eventId, row.category, 0, row.count, row.s1, row.s2, row.s3);
        ASSERT_EQ(1u, m_lines.size()) << row.tail.c_str();
        EXPECT_EQ(ExpectedTime() + L" " + row.tail, m_lines[0]);
    }
}

// From the rows: level 15 passes even at threshold 0 while level 1 does not, and level 0 passes
// even at threshold -5. Otherwise a level passes when it is at most the threshold: 4/4 and 16/20
// pass, while 4 at 3 and 16 at 14 do not. Write and LogPrintf must agree in every row.
TEST_F(LogTest, LevelFilter)
{
    struct Row
    {
        int threshold;
        int level;
        bool passes;
    };
    static const Row rows[] = {
        {0, 15, true}, {4, 4, true}, {3, 4, false}, {0, 1, false}, {-5, 0, true}, {20, 16, true}, {14, 16, false},
    };
    for (const Row& row : rows) {
        m_log.Configure(L"ZIZ", FALSE, row.threshold, FALSE);
        m_lines.clear();
        m_log.Write(row.level, 0, L"", 0, 1, L"x");
        EXPECT_EQ(row.passes ? 1u : 0u, m_lines.size()) << row.threshold << "/" << row.level;
        m_lines.clear();
        LogPrintf(&m_log, row.level, L"", L"%d", 1);
        EXPECT_EQ(row.passes ? 1u : 0u, m_lines.size()) << row.threshold << "/" << row.level;
    }
}

TEST_F(LogTest, PrintfEntriesAreCutAtTheBuffer)
{
    m_log.Configure(L"ZIZ", FALSE, 15, FALSE);
    LogPrintf(&m_log, 15, L"ZIZ", L"User-SID = %s (%i)", L"S-1-5-32-544", 7);
    ASSERT_EQ(1u, m_lines.size());
    EXPECT_EQ(ExpectedTime() + L" ALW: ZIZ:User-SID = S-1-5-32-544 (7)", m_lines[0]);

    // A message contributes at most 4096 characters to the line.
    m_lines.clear();
    const std::wstring longText(20000, L'x');
    LogPrintf(&m_log, 15, L"", L"%s", longText.c_str());
    ASSERT_EQ(1u, m_lines.size());
    // The length is the time text, one blank, "ALW: " (5 characters, since the category is empty),
    // and 4096 of the 20000 characters.
    EXPECT_EQ(ExpectedTime().size() + 1 + 5 + 4096, m_lines[0].size());
}

TEST_F(LogTest, FileNameTemplate)
{
    // %D becomes the clock's calendar time as fourteen digits, and %P becomes the process id 1234.
    // An unknown %X is kept as it stands, and each %P is expanded.
    EXPECT_EQ(L"app_20261207214403_1234.log", m_log.ExpandTemplate(L"app_%D_%P.log"));
    EXPECT_EQ(L"%X_1234_1234", m_log.ExpandTemplate(L"%X_%P_%P"));
}

// The sink's file name is expanded like a template, so log_%P.txt is written as log_1234.txt.
// Lines are stored as narrow characters ending in CRLF.
TEST_F(LogTest, TextSinkWritesAnsiLines)
{
    ScratchFolder folder;
    m_log.Configure(L"ZIZ", FALSE, 15, FALSE);
    const std::wstring name = folder.Path(L"log_%P.txt");
    ASSERT_EQ(1, m_log.OpenSink(name.c_str(), CLog::SINK_TEXT, FALSE, 0));
    m_log.Write(4, 0, L"ZIZ", 0, 1, L"first");
    m_log.Write(4, 0, L"", 0, 1, L"second");
    // OpenSink with a null name closes the open sink and returns 1; with nothing open it returns
    // 0.
    EXPECT_EQ(1, m_log.OpenSink(nullptr, CLog::SINK_TEXT, FALSE, 0)); // closes
    EXPECT_EQ(0, m_log.OpenSink(nullptr, CLog::SINK_TEXT, FALSE, 0)); // nothing open

    const std::vector<BYTE> bytes = ReadFileBytes(folder.Path(L"log_1234.txt"));
    const std::string text(bytes.begin(), bytes.end());
    const std::wstring wideTime = ExpectedTime();
    // Narrowing by copying each wide character works here because the time text is only digits and
    // punctuation.
    const std::string time(wideTime.begin(), wideTime.end());
    EXPECT_EQ(time + " INF: ZIZ:first\r\n" + time + " INF: second\r\n", text);
}

// The record layout, as the assertions spell it out: a 44-byte header, then the category, message
// and second text, each after its length word. The word at 4 is the id passed to Write (77). The
// word at 8 is the total string length plus 44 when scrambled, or plus 604 when not. Words 24 and
// 28 hold the fixed time as a FILETIME. When scrambled, each string keeps its terminating zero, so
// "ZIZ" counts 4.
TEST_F(LogTest, BinarySinkRecords)
{
    struct Row
    {
        BOOL scramble;
        int rotation;
    };
    static const Row rows[] = {{FALSE, 0}, {TRUE, 1}, {TRUE, 259}};
    for (const Row& row : rows) {
        ScratchFolder folder;
        m_log.Configure(L"ZIZ", FALSE, 15, FALSE);
        const std::wstring path = folder.Path(L"log.bin");
        ASSERT_EQ(1, m_log.OpenSink(path.c_str(), CLog::SINK_BINARY, row.scramble, row.rotation));
        m_log.Write(4, 0, L"ZIZ", 77, 1, L"abc");
        m_log.OpenSink(nullptr, CLog::SINK_BINARY, FALSE, 0);

        const std::vector<BYTE> b = ReadFileBytes(path);
        const DWORD l1 = row.scramble ? 4 : 3; // "ZIZ" (and its zero when scrambled)
        const DWORD l2 = row.scramble ? 4 : 3; // "abc"
        const DWORD l3 = row.scramble ? 1 : 0; // empty second text
        ASSERT_EQ(44 + l1 + l2 + l3, b.size());
        EXPECT_EQ(0x00010000u, Word(b, 0));
        EXPECT_EQ(77u, Word(b, 4));
        EXPECT_EQ(l1 + l2 + l3 + (row.scramble ? 44 : 604), Word(b, 8));
        EXPECT_EQ(4u, Word(b, 12));
        EXPECT_EQ(4u, Word(b, 16));
        EXPECT_EQ(8u, Word(b, 20));
        SYSTEMTIME utc;
        FixedUtc(&utc);
        FILETIME ft;
        SystemTimeToFileTime(&utc, &ft);
        EXPECT_EQ(ft.dwLowDateTime, Word(b, 24));
        EXPECT_EQ(ft.dwHighDateTime, Word(b, 28));
        EXPECT_EQ(l1, Word(b, 32));
        EXPECT_EQ(l2, Word(b, 36 + l1));
        EXPECT_EQ(l3, Word(b, 40 + l1 + l2));
        // Only the low three bits of the rotation count: 1 gives one turn, and 259 & 7 gives 3.
        const int turns = row.rotation & 7;
        // Rotates each byte left by turns bits; zero turns leaves it unchanged.
        auto rot = [turns](BYTE c) { return static_cast<BYTE>(turns ? ((c << turns) | (c >> (8 - turns))) : c); };
        EXPECT_EQ(rot('Z'), b[36]);
        EXPECT_EQ(rot('I'), b[37]);
        EXPECT_EQ(rot('a'), b[40 + l1]);
        EXPECT_EQ(rot('c'), b[42 + l1]);
        if (row.scramble) {
            EXPECT_EQ(0, b[39]); // the zero rotates to zero
        }
    }
}

// Once forwarding is set, the logger reports the target's threshold of 9. The entry reaches only
// the target's callback, and it keeps the writer's own category ZIZ rather than the target's T.
TEST_F(LogTest, ForwardingBypassesOwnSinks)
{
    CLog target;
    target.Configure(L"T", FALSE, 9, FALSE);
    std::vector<std::wstring> targetLines;
    target.SetCallback([&targetLines](LPCWSTR line) { targetLines.push_back(line); });

    m_log.Configure(L"ZIZ", FALSE, 0, FALSE);
    m_log.SetForward(&target);
    EXPECT_EQ(9, m_log.GetThreshold());
    m_log.Write(4, 0, L"ZIZ", 0, 1, L"forwarded");
    EXPECT_TRUE(m_lines.empty());
    ASSERT_EQ(1u, targetLines.size());
    EXPECT_EQ(ExpectedTime() + L" INF: ZIZ:forwarded", targetLines[0]);

    // Two loggers forwarding to each other end the chain instead of recursing forever.
    target.SetForward(&m_log);
    // With each logger forwarding to the other, this entry reaches neither callback.
    m_log.Write(4, 0, L"", 0, 1, L"loop");
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(1u, targetLines.size());
    target.SetForward(nullptr);
}

// A 450-character category appears in full, unlike the message, which is capped at 4096
// characters.
TEST_F(LogTest, LongCategoryStaysWholeInTheLine)
{
    const std::wstring category(450, L'C');
    m_log.Configure(L"ZIZ", FALSE, 40, FALSE);
    m_log.Write(4, 0, category.c_str(), 0, 1, L"m", nullptr, nullptr);
    ASSERT_EQ(1u, m_lines.size());
    EXPECT_EQ(ExpectedTime() + L" INF: " + category + L":m", m_lines[0]);
}

TEST(LogUser, TakesACopyOfAValidSidOnly)
{
    CLog log;
    BYTE buffer[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(buffer);
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, buffer, &size));
    // Zeroing the buffer right after the first call leaves the logger's copy untouched. An
    // all-zero buffer is refused, and null is accepted.
    EXPECT_TRUE(log.SetUserSid(buffer));
    ZeroMemory(buffer, sizeof(buffer));  // the logger keeps its own copy
    EXPECT_FALSE(log.SetUserSid(buffer));  // all zero: not a SID
    EXPECT_TRUE(log.SetUserSid(nullptr));
}
