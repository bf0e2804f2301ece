// CMyCommandLineInfo: the program's command line. Besides the frame work's arguments it
// knows "?" / "help" (print the command overview to a console) and "SCRIPT" (run an engine
// script in a console instead of opening the window), and it owns the console that either
// opens. Keywords match case-insensitively over their own length, so a parameter only has
// to begin with one. Used on the user-interface thread during start-up.
#pragma once

#include "Framework.h"

class CCommandConsole;

class CMyCommandLineInfo : public CCommandLineInfo
{
public:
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

    int m_bRunWindow;
    int m_bScript;
    CString m_strScriptPath;
    int m_nParseState;
    HANDLE m_hConsoleOut;

private:
    enum { STATE_NORMAL = 0, STATE_SCRIPT_PATH = 3 };
    void ShowHelp();
    void ParseScript(const WCHAR* pszParam);

    // The console in use when the command line was made (CCommandConsole::Current()).
    CCommandConsole& m_console;
};

// Script mode of start-up: opens the console, announces the script, hands the standard
// handles to the engine and runs the script there. Answers the engine's result (0 when
// every command succeeded).
int RunScriptInConsole(CMyCommandLineInfo& commandLine);
