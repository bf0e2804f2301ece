/*
 * Turns each log call into one line and hands it to every active output: a text file, a binary
 * record file, the Windows event log, a line callback and a console. Write first checks for a
 * forward target and, if one is set, passes the entry on unchanged. Otherwise it checks the level
 * with Passes, builds the message (optional thread prefix, up to three texts joined by " | ",
 * event id suffix) and writes the file records while holding the critical section. It then calls
 * the callback and console after releasing the lock. Configure and RegisterSource set up the event
 * source. OpenSink opens a file named by a template in which %D and %P are expanded.
 */
#include "CLog.h"

#include "AfxStaticOrder.h"
#include "CFrameworkTrace.h"
#include "CLogClock.h"
#include "CStaticOrderNote.h"
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <exception>
#include <vector>

// The note shares the logger's order slot.
CLog g_log AFX_STATIC_ORDER(afxOrderLogger);
static CStaticOrderNote g_logNote AFX_STATIC_ORDER(afxOrderLogger)("logger");

namespace {

// Indexed by level, so 0 is "off" and 15 is "ALW"; LevelName maps anything at or above 21 to
// "TRM", the last of these 22 names.
const wchar_t* const kLevelNames[] = {L"off", L"CRI", L"ERR", L"WAR", L"INF", L"AUD", L"DB1", L"DB2",
                                      L"DB3", L"DB4", L"RS1", L"RS2", L"RS3", L"RS4", L"RS5", L"ALW",
                                      L"RS6", L"RS7", L"RS8", L"RS9", L"RSA", L"TRM"};

// Longest message kept in a line or record; the binary record's category field allows
// kCategoryChars bytes, and the stored entry keeps one character fewer.
const size_t kMessageChars = 4096;
const size_t kCategoryChars = 40;
const int kPrintfChars = 12289;

// Forwarding depth of the current thread: a chain of loggers that leads back to one of
// them would otherwise recurse until the stack runs out.
thread_local int t_forwardDepth = 0;

// Holds the critical section for its scope, so every early return in a method releases it.
class Lock
{
public:
    explicit Lock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~Lock() { LeaveCriticalSection(&m_cs); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

// Output longer than 511 characters is cut, and the last element is set by hand because
// _vsnwprintf writes no terminator when it truncates.
std::wstring Printf(const wchar_t* format, ...)
{
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, 511, format, args);
    va_end(args);
    buffer[511] = L'\0';
    return buffer;
}

// Multibyte bytes of a text in the ANSI code page, at most maxBytes; false when the text
// cannot be converted.
bool ToMultiByte(const std::wstring& text, size_t maxBytes, std::string& out)
{
    out.clear();
    if (text.empty())
        return true;
    // The first call only measures; the whole text is converted and only then cut to maxBytes.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return false;
    out.resize(n);
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    if (out.size() > maxBytes)
        out.resize(maxBytes);
    return true;
}

// Least significant byte first: 0x00010000 becomes 00 00 01 00.
void Append32(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// Rotates left by n modulo 8; a rotation of 0 returns b as it is, which also keeps a shift by 8
// out of that case. Example: 0x81 rotated by 1 gives 0x03.
BYTE RotateLeft(BYTE b, int n)
{
    n &= 7;
    return n ? static_cast<BYTE>((b << n) | (b >> (8 - n))) : b;
}

} // namespace

// What the file sinks receive from one Write: UTC time, category cut to 39 characters and message
// cut to kMessageChars; secondText is written only by the binary sink, and Write leaves it empty.
struct CLog::Entry
{
    int nCallerValue;
    int nLevel;
    FILETIME ftTime;
    std::wstring category;
    std::wstring message;
    std::wstring secondText;
};

// Starts with threshold 0, thread prefix on, flushing on, event log off, no forward target and
// both sinks closed.
CLog::CLog()
    : m_nThreshold(0), m_bThreadPrefix(TRUE), m_bEventLog(FALSE), m_hEventSource(nullptr), m_pUserSid(nullptr),
      m_hConsole(nullptr), m_bConsoleFullLine(FALSE), m_bFlush(TRUE), m_pForward(nullptr)
{
    m_szSourceName[0] = L'\0';
    m_szMessageFile[0] = L'\0';
    for (int i = 0; i < 2; ++i) {
        m_sinks[i].nKind = i;
        m_sinks[i].szPath[0] = L'\0';
        m_sinks[i].hFile = INVALID_HANDLE_VALUE;
        m_sinks[i].bScramble = FALSE;
        m_sinks[i].nRotation = 0;
    }
    InitializeCriticalSection(&m_cs);
}

// Releases the event source, both file handles and the heap copy of the user SID under the lock;
// the critical section is deleted only after the lock's scope has left it.
CLog::~CLog()
{
    {
        Lock lock(m_cs);
        if (m_hEventSource)
            DeregisterEventSource(m_hEventSource);
        m_hEventSource = nullptr;
        CloseSink(m_sinks[0]);
        CloseSink(m_sinks[1]);
        if (m_pUserSid)
            HeapFree(GetProcessHeap(), 0, m_pUserSid);
        m_pUserSid = nullptr;
    }
    DeleteCriticalSection(&m_cs);
}

LPCWSTR CLog::LevelName(int nLevel)
{
    if (nLevel < 0)
        return kLevelNames[0];
    // Negative levels read as "off" above.
    return nLevel >= 21 ? L"TRM" : kLevelNames[nLevel];
}

// The source name is cut to 40 characters and a negative threshold is stored as 0; E_FAIL comes
// only from RegisterSource, which can fail only when bEventLog is set.
HRESULT CLog::Configure(LPCWSTR pszSourceName, BOOL bEventLog, int nThreshold, BOOL bThreadPrefix)
{
    if (!pszSourceName)
        return E_INVALIDARG;
    Lock lock(m_cs);
    wcsncpy(m_szSourceName, pszSourceName, 40);
    m_szSourceName[40] = L'\0';
    m_nThreshold = nThreshold < 0 ? 0 : nThreshold;
    m_bEventLog = bEventLog;
    m_bThreadPrefix = bThreadPrefix;
    return RegisterSource() ? S_OK : E_FAIL;
}

BOOL CLog::RegisterSource()
{
    // Called from Configure with the lock already held; the owning thread may enter a critical
    // section again, so this does not block.
    Lock lock(m_cs);
    if (!m_bEventLog)
        return TRUE;
    // Registry values are written only when both a source name and a message file are set; failing
    // to create the key is ignored and registration goes on.
    if (m_szSourceName[0] && m_szMessageFile[0]) {
        std::wstring key = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\";
        key += m_szSourceName;
        HKEY hKey = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) ==
            ERROR_SUCCESS) {
            RegSetValueExW(hKey, L"EventMessageFile", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_szMessageFile),
                           static_cast<DWORD>((wcslen(m_szMessageFile) + 1) * sizeof(WCHAR)));
            // 7 is the error, warning and information flags together.
            const DWORD types = 7;
            RegSetValueExW(hKey, L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&types), sizeof(types));
            RegCloseKey(hKey);
        }
    }
    // A registered handle is kept, so later calls do not register twice.
    if (!m_hEventSource) {
        m_hEventSource = RegisterEventSourceW(nullptr, m_szSourceName);
        if (!m_hEventSource) {
            const std::wstring text = Printf(L"RegisterEventSource() failed (%i)", static_cast<int>(GetLastError()));
            // Event logging is switched off before this entry is written, so the Write below does
            // not turn to the event log again.
            m_bEventLog = FALSE;
            Write(5, 0, L"CLOG", 0, 1, text.c_str());
            return FALSE;
        }
    }
    return TRUE;
}

// Copies the target's threshold, reading a negative one as 0; a null target stops forwarding and
// leaves the threshold as it was.
void CLog::SetForward(CLog* pTarget)
{
    Lock lock(m_cs);
    m_pForward = pTarget;
    if (pTarget) {
        const int threshold = pTarget->GetThreshold();
        m_nThreshold = threshold < 0 ? 0 : threshold;
    }
}

void CLog::SetCallback(LineCallback callback)
{
    Lock lock(m_cs);
    m_callback = std::move(callback);
}

void CLog::SetConsole(HANDLE hConsole, BOOL bFullLine)
{
    Lock lock(m_cs);
    m_hConsole = hConsole;
    m_bConsoleFullLine = bFullLine;
}

void CLog::SetMessageFile(LPCWSTR pszPath)
{
    Lock lock(m_cs);
    // Null clears the path; at most 260 characters are kept.
    wcsncpy(m_szMessageFile, pszPath ? pszPath : L"", 260);
    m_szMessageFile[260] = L'\0';
}

// The copy is made before the lock is taken, so the lock is held only for the swap. Null clears
// the SID; an invalid SID or a failed copy returns FALSE and keeps the old one.
BOOL CLog::SetUserSid(PSID pSid)
{
    if (pSid != nullptr && !IsValidSid(pSid))
        return FALSE;
    PSID copy = nullptr;
    if (pSid != nullptr) {
        const DWORD size = GetLengthSid(pSid);
        copy = HeapAlloc(GetProcessHeap(), 0, size);
        if (copy == nullptr || !CopySid(size, copy, pSid)) {
            if (copy != nullptr)
                HeapFree(GetProcessHeap(), 0, copy);
            return FALSE;
        }
    }
    EnterCriticalSection(&m_cs);
    if (m_pUserSid)
        HeapFree(GetProcessHeap(), 0, m_pUserSid);
    m_pUserSid = copy;
    LeaveCriticalSection(&m_cs);
    return TRUE;
}

// %D becomes the local time as yyyyMMddHHmmss and %P the process id. Example: "log_%P.txt" in
// process 1234 gives "log_1234.txt".
std::wstring CLog::ExpandTemplate(LPCWSTR pszTemplate) const
{
    time_t now = static_cast<time_t>(CLogClock::Current().CalendarNow());
    struct tm local = *localtime(&now);
    // mktime normalizes the fields with daylight saving taken as not in effect.
    local.tm_isdst = 0;
    mktime(&local);
    wchar_t stamp[32];
    wcsftime(stamp, 32, L"%Y%m%d%H%M%S", &local);
    const std::wstring pid = Printf(L"%lu", static_cast<unsigned long>(CLogClock::Current().ProcessId()));

    std::wstring out;
    // A % at the very end is copied as is: p[1] is then the terminator, which matches neither D
    // nor P.
    for (const wchar_t* p = pszTemplate; *p; ++p) {
        if (p[0] == L'%' && p[1] == L'D') {
            out += stamp;
            ++p;
        } else if (p[0] == L'%' && p[1] == L'P') {
            out += pid;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void CLog::CloseSink(FileSink& sink)
{
    if (sink.hFile != INVALID_HANDLE_VALUE)
        CloseHandle(sink.hFile);
    sink.hFile = INVALID_HANDLE_VALUE;
}

// Returns 1 on success, 0 otherwise. A null or empty template closes the sink and returns 1 only
// if it was open.
int CLog::OpenSink(LPCWSTR pszTemplate, int nSink, BOOL bScramble, int nRotation)
{
    if (nSink != SINK_TEXT && nSink != SINK_BINARY)
        return 0;
    Lock lock(m_cs);
    FileSink& sink = m_sinks[nSink];
    if (!pszTemplate || !*pszTemplate) {
        if (sink.hFile == INVALID_HANDLE_VALUE)
            return 0;
        CloseSink(sink);
        return 1;
    }
    // The old file is closed first, so a failed open or an expanded path of 260 or more characters
    // leaves the sink closed.
    CloseSink(sink);
    sink.nKind = nSink;
    const std::wstring path = ExpandTemplate(pszTemplate);
    if (path.size() >= 260)
        return 0;
    wcscpy(sink.szPath, path.c_str());
    sink.bScramble = bScramble;
    sink.nRotation = nRotation;
    sink.hFile = CreateFileW(sink.szPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_FLAG_WRITE_THROUGH | FILE_ATTRIBUTE_NORMAL, nullptr);
    if (sink.hFile == INVALID_HANDLE_VALUE)
        return 0;
    // OPEN_ALWAYS keeps existing content, and moving to the end makes every record an append.
    SetFilePointer(sink.hFile, 0, nullptr, FILE_END);
    return 1;
}

std::wstring CLog::FormatTime(const SYSTEMTIME& t) const
{
    // %02d is only a minimum width, so the year prints all its digits.
    return Printf(L"%02d.%02d.%02d %02d:%02d:%02d:%03d", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute, t.wSecond,
                  t.wMilliseconds);
}

// Always returns 0, whether the entry was written, forwarded or filtered.
int CLog::Write(int nLevel, DWORD dwEventId, LPCWSTR pszCategory, int nCallerValue, int nStrings, LPCWSTR psz1,
                LPCWSTR psz2, LPCWSTR psz3)
{
    CLog* forward = nullptr;
    {
        Lock lock(m_cs);
        // The target is read under the lock but called outside it, so this lock is never held
        // while the target takes its own.
        forward = m_pForward;
    }
    if (forward) {
        // Past eight hops on this thread the entry is dropped, so a cycle of loggers ends instead
        // of exhausting the stack.
        if (t_forwardDepth < 8) {
            ++t_forwardDepth;
            try {
                forward->Write(nLevel, dwEventId, pszCategory, nCallerValue, nStrings, psz1, psz2, psz3);
            } catch (...) {
                // Writing must never throw into the caller, whatever the target's sinks do.
                AfxTraceCaughtException(AFX_TRACE_WHERE);
            }
            --t_forwardDepth;
        }
        // A forwarding logger writes nothing itself, not even to its own sinks or callback.
        return 0;
    }
    if (!Passes(nLevel))
        return 0;

    // Only the first nStrings texts count, and null ones are skipped: "a", null, "c" give "a | c".
    LPCWSTR texts[3] = {nStrings > 0 ? psz1 : nullptr, nStrings > 1 ? psz2 : nullptr, nStrings > 2 ? psz3 : nullptr};
    std::wstring joined = texts[0] ? texts[0] : L"";
    for (int i = 1; i < 3; ++i) {
        if (texts[i]) {
            joined += L" | ";
            joined += texts[i];
        }
    }
    std::wstring message;
    if (m_bThreadPrefix)
        message = L"[08" + Printf(L"%x", static_cast<unsigned>(CLogClock::Current().ThreadId())) + L"] ";
    message += joined;
    // The id follows the text with no space: 0x10 gives "(EVENT 0x10)".
    if (dwEventId)
        message += Printf(L"(EVENT 0x%x)", static_cast<unsigned>(dwEventId));
    // Only one trailing newline is removed.
    if (!message.empty() && message.back() == L'\n')
        message.pop_back();

    SYSTEMTIME utc{};
    CLogClock::Current().UtcNow(&utc);
    SYSTEMTIME local = utc;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    const std::wstring category = pszCategory ? pszCategory : L"";
    // The whole category goes into the line; only the record's field is limited.
    std::wstring text = std::wstring(LevelName(nLevel)) + L": " + category + (category.empty() ? L"" : L":");
    text += message.substr(0, kMessageChars);
    const std::wstring timeText = FormatTime(local);
    std::wstring line = timeText;
    // A four-digit year already gives 23 characters, so the padding to 20 then has no effect.
    if (line.size() < 20)
        line.append(20 - line.size(), L' ');
    line += L" ";
    line += text;

    if (m_bEventLog) {
        // The event log gets the original texts rather than the joined message, with the count
        // clamped to 0..3.
        LPCWSTR strings[3] = {psz1, psz2, psz3};
        ReportToEventLog(nLevel, dwEventId, nStrings < 0 ? 0 : (nStrings > 3 ? 3 : nStrings), strings);
    }

    Entry entry;
    entry.nCallerValue = nCallerValue;
    entry.nLevel = nLevel;
    SystemTimeToFileTime(&utc, &entry.ftTime);
    // Cut to 39 characters, one under the binary field's limit.
    entry.category = category.substr(0, kCategoryChars - 1);
    entry.message = message.substr(0, kMessageChars);

    LineCallback callback = nullptr;
    HANDLE console = nullptr;
    BOOL fullLine = FALSE;
    {
        // File records are written under the lock, so records from different threads do not
        // interleave; callback and console are copied out and used only after the lock is
        // released.
        Lock lock(m_cs);
        if (m_sinks[SINK_TEXT].hFile != INVALID_HANDLE_VALUE)
            WriteTextRecord(m_sinks[SINK_TEXT], entry);
        if (m_sinks[SINK_BINARY].hFile != INVALID_HANDLE_VALUE)
            WriteBinaryRecord(m_sinks[SINK_BINARY], entry);
        callback = m_callback;
        console = m_hConsole;
        fullLine = m_bConsoleFullLine;
    }
    if (callback) {
        try {
            callback(line.c_str());
        } catch (...) {
            // The callback is the caller's; writing must never throw into whoever logs.
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    if (console) {
        // The console gets either the full line with time and level or just the message, followed
        // by a newline.
        const std::wstring& out = fullLine ? line : message;
        DWORD written = 0;
        WriteConsoleW(console, out.c_str(), static_cast<DWORD>(out.size()), &written, nullptr);
        WriteConsoleW(console, L"\n", 1, &written, nullptr);
    }
    return 0;
}

// Rebuilds the line from the entry's UTC time converted to local time, with the stored
// 39-character category. It converts it to at most 8191 ANSI bytes and ends it with CRLF; a line
// that cannot be converted is dropped.
void CLog::WriteTextRecord(FileSink& sink, const Entry& entry)
{
    FILETIME localFt;
    SYSTEMTIME t{};
    FileTimeToLocalFileTime(&entry.ftTime, &localFt);
    FileTimeToSystemTime(&localFt, &t);
    std::wstring line = Printf(L"%02lu.%02lu.%04lu %02lu:%02lu:%02lu:%03lu", static_cast<unsigned long>(t.wDay),
                               static_cast<unsigned long>(t.wMonth), static_cast<unsigned long>(t.wYear),
                               static_cast<unsigned long>(t.wHour), static_cast<unsigned long>(t.wMinute),
                               static_cast<unsigned long>(t.wSecond), static_cast<unsigned long>(t.wMilliseconds));
    if (line.size() < 20)
        line.append(20 - line.size(), L' ');
    line += L" ";
    line += Printf(L"%s: %s%s", LevelName(entry.nLevel), entry.category.c_str(), entry.category.empty() ? L"" : L":");
    line += entry.message;
    std::string bytes;
    if (!ToMultiByte(line, 8191, bytes))
        return;
    bytes += "\r\n";
    DWORD written = 0;
    WriteFile(sink.hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (m_bFlush)
        FlushFileBuffers(sink.hFile);
}

// One record: eight little-endian 32-bit fields (a constant, the caller value, a size, 4, the
// level, 8, and the FILETIME's low and high parts). Then category, message and second text follow,
// each as a 32-bit byte count and its bytes.
void CLog::WriteBinaryRecord(FileSink& sink, const Entry& entry)
{
    std::string parts[3];
    const size_t limits[3] = {kCategoryChars, kMessageChars, kMessageChars};
    const std::wstring* texts[3] = {&entry.category, &entry.message, &entry.secondText};
    for (int i = 0; i < 3; ++i) {
        // When scrambling, each part keeps one byte less so the added terminator stays within its
        // limit. Every byte, terminator included, is then rotated: nRotation 1 turns 'A' (0x41)
        // into 0x82. A part that cannot be converted drops the whole record.
        if (!ToMultiByte(*texts[i], sink.bScramble ? limits[i] - 1 : limits[i], parts[i]))
            return;
        if (sink.bScramble) {
            parts[i].push_back('\0');
            for (char& c : parts[i])
                c = static_cast<char>(RotateLeft(static_cast<BYTE>(c), sink.nRotation & 0xFF));
        }
    }
    const DWORD textBytes = static_cast<DWORD>(parts[0].size() + parts[1].size() + parts[2].size());
    std::vector<BYTE> record;
    Append32(record, 0x00010000);
    Append32(record, static_cast<DWORD>(entry.nCallerValue));
    Append32(record, textBytes + (sink.bScramble ? 44 : 604));
    Append32(record, 4);
    Append32(record, static_cast<DWORD>(entry.nLevel));
    Append32(record, 8);
    Append32(record, entry.ftTime.dwLowDateTime);
    Append32(record, entry.ftTime.dwHighDateTime);
    for (const std::string& part : parts) {
        Append32(record, static_cast<DWORD>(part.size()));
        record.insert(record.end(), part.begin(), part.end());
    }
    DWORD written = 0;
    WriteFile(sink.hFile, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    if (m_bFlush)
        FlushFileBuffers(sink.hFile);
}

// Levels 1 and 2 are reported as errors, 3 as a warning, all others as information.
void CLog::ReportToEventLog(int nLevel, DWORD dwEventId, int nStrings, LPCWSTR* ppszStrings)
{
    if (!Passes(nLevel))
        return;
    HANDLE source = nullptr;
    PSID sid = nullptr;
    {
        Lock lock(m_cs);
        source = m_hEventSource;
        sid = m_pUserSid;
    }
    // No handle means the source was never registered or its registration failed.
    if (!source)
        return;
    WORD type = EVENTLOG_INFORMATION_TYPE;
    if (nLevel == 1 || nLevel == 2)
        type = EVENTLOG_ERROR_TYPE;
    else if (nLevel == 3)
        type = EVENTLOG_WARNING_TYPE;
    LPCWSTR strings[3] = {};
    WORD count = 0;
    // Null texts are skipped and the rest packed to the front, so the count passed matches the
    // strings given.
    for (int i = 0; i < nStrings && i < 3; ++i) {
        if (ppszStrings[i])
            strings[count++] = ppszStrings[i];
    }
    ReportEventW(source, type, 0, dwEventId, sid, count, 0, strings, nullptr);
}

void LogPrintf(CLog* pLog, int nLevel, LPCWSTR pszCategory, LPCWSTR pszFormat, ...)
{
    // The level is checked before formatting, so a filtered entry costs no formatting.
    if (!pLog || !pszFormat || !pLog->Passes(nLevel))
        return;
    std::vector<wchar_t> buffer(kPrintfChars + 1, L'\0');
    va_list args;
    va_start(args, pszFormat);
    _vsnwprintf(buffer.data(), kPrintfChars, pszFormat, args);
    va_end(args);
    // Output is cut to kPrintfChars characters and always terminated, then written as a single
    // text.
    buffer[kPrintfChars] = L'\0';
    pLog->Write(nLevel, 0, pszCategory, 0, 1, buffer.data());
}
