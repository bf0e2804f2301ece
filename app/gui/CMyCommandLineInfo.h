// CMyCommandLineInfo: the program's command line. Besides the frame work's arguments it
// knows "?" / "help" (print the command overview to a console) and "SCRIPT" (run an engine
// script in a console instead of opening the window), and it owns the console that either
// opens. Keywords match case-insensitively over their own length, so a parameter only has
// to begin with one. Used on the user-interface thread during start-up.
#pragma once

#include "Framework.h"

class CMyCommandLineInfo : public CCommandLineInfo
{
public:
    // The console as the command line uses it; tests replace it.
    struct ConsoleSeams
    {
        // Opens the console and answers its output handle (null when none could be had).
        HANDLE (*pfnOpen)();
        // Clears the console's screen.
        void (*pfnClear)(HANDLE hOut);
        // Writes characters to the console.
        void (*pfnWrite)(HANDLE hOut, LPCWSTR pszText, DWORD cch);
    };

    CMyCommandLineInfo();
    ~CMyCommandLineInfo() override;
    CMyCommandLineInfo(const CMyCommandLineInfo&) = delete;
    CMyCommandLineInfo& operator=(const CMyCommandLineInfo&) = delete;

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    // Opens the console with the standard streams on it, then writes the banner.
    void OpenConsole();
    // Writes one line (printf-style when a format is given) and a line break.
    void AFX_CDECL WriteLine(LPCWSTR pszFormat, ...);

    void SetConsoleSeams(const ConsoleSeams& seams) { m_seams = seams; }

    int m_bRunWindow;
    int m_bScript;
    CString m_strScriptPath;
    int m_nParseState;
    HANDLE m_hConsoleOut;

private:
    enum { STATE_NORMAL = 0, STATE_SCRIPT_PATH = 3 };
    void ShowHelp();
    void ParseScript(const WCHAR* pszParam);

    ConsoleSeams m_seams;
};

// Script mode of start-up: opens the console, announces the script, hands the standard
// handles to the engine and runs the script there. Answers the engine's result (0 when
// every command succeeded).
int RunScriptInConsole(CMyCommandLineInfo& commandLine);
