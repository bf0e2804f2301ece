// CLog: the program's logger. An entry (level, category, optional event id, one to three
// texts) is filtered by level, formatted into one line and handed to the sinks that are on:
// the NT event log, a text file, a file of binary records, a callback and a console. With a
// forwarding target set, entries go to the target instead.
//
// Any thread may write. The critical section guards the configuration and each file write;
// formatting, the event log, the callback and the console run outside it. Forwarding also
// happens outside it, so two loggers that forward to each other cannot deadlock, and a
// forwarding chain that comes back to a logger on the same thread is cut there.
// Times and ids come from CLogClock::Current().
#pragma once

#include <windows.h>
#include <functional>
#include <string>

class CLog
{
public:
    enum { LEVEL_ALWAYS = 15 };
    enum { SINK_TEXT = 0, SINK_BINARY = 1 };

    // The callback sink: receives each line, outside the logger's lock.
    typedef std::function<void(LPCWSTR pszLine)> LineCallback;

    CLog();
    virtual ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    HRESULT Configure(LPCWSTR pszSourceName, BOOL bEventLog, int nThreshold, BOOL bThreadPrefix);
    BOOL RegisterSource();
    void SetForward(CLog* pTarget);
    int OpenSink(LPCWSTR pszTemplate, int nSink, BOOL bScramble, int nRotation);
    int Write(int nLevel, DWORD dwEventId, LPCWSTR pszCategory, int nCallerValue, int nStrings, LPCWSTR psz1 = nullptr,
              LPCWSTR psz2 = nullptr, LPCWSTR psz3 = nullptr);
    void ReportToEventLog(int nLevel, DWORD dwEventId, int nStrings, LPCWSTR* ppszStrings);

    void SetCallback(LineCallback callback);
    void SetConsole(HANDLE hConsole, BOOL bFullLine);
    void SetMessageFile(LPCWSTR pszPath);
    // The user reported with every event-log entry: a copy of the SID (null: none).
    BOOL SetUserSid(PSID pSid);

    int GetThreshold() const { return m_nThreshold; }
    BOOL Passes(int nLevel) const { return nLevel == LEVEL_ALWAYS || nLevel <= m_nThreshold; }

    // Name of a level as it appears in a line ("TRM" for 21 and above).
    static LPCWSTR LevelName(int nLevel);
    // A file-name template with "%D" (local time, 14 digits) and "%P" (process id) expanded.
    std::wstring ExpandTemplate(LPCWSTR pszTemplate) const;

private:
    struct Entry;
    struct FileSink
    {
        int nKind;
        WCHAR szPath[260];
        HANDLE hFile;
        BOOL bScramble;
        int nRotation;
    };

    std::wstring FormatTime(const SYSTEMTIME& local) const;
    void WriteTextRecord(FileSink& sink, const Entry& entry);
    void WriteBinaryRecord(FileSink& sink, const Entry& entry);
    void CloseSink(FileSink& sink);

    int m_nThreshold;
    BOOL m_bThreadPrefix;
    WCHAR m_szSourceName[41];
    WCHAR m_szMessageFile[261];
    BOOL m_bEventLog;
    HANDLE m_hEventSource;
    PSID m_pUserSid;
    LineCallback m_callback;
    HANDLE m_hConsole;
    BOOL m_bConsoleFullLine;
    FileSink m_sinks[2];
    mutable CRITICAL_SECTION m_cs;
    BOOL m_bFlush;
    CLog* m_pForward;
};

// Formats an entry (12289 characters at most) and writes it when the level passes.
void LogPrintf(CLog* pLog, int nLevel, LPCWSTR pszCategory, LPCWSTR pszFormat, ...);

// The program's one logger.
extern CLog g_log;
