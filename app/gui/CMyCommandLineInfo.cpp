/*
 * Handles the program's own command-line keywords before the framework's parser sees the rest. "?"
 * or "help" prints a command overview to a console and clears m_bRunWindow. "SCRIPT" sets script
 * mode and clears the window flag: either the path follows "=" in the same parameter, or a bare
 * keyword makes the next parameter the path. Narrow parameters are widened with the ANSI code page
 * and parsed the same way.
 */
#include "CMyCommandLineInfo.h"
#include "CCommandConsole.h"
#include "NEal.h"
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

const wchar_t kScript[] = L"SCRIPT";
// Length of kScript without its terminating null; ParseScript reads the character just past the
// keyword at this index.
const int kScriptLength = 6;

// Compares only the keyword's length, so "SCRIPT=a.txt" begins with "SCRIPT" and "helpme" begins
// with "help".
bool BeginsWith(const WCHAR* text, const wchar_t* keyword)
{
    return _wcsnicmp(text, keyword, wcslen(keyword)) == 0;
}

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo()
    : m_bRunWindow(1), m_bScript(0), m_nParseState(STATE_NORMAL), m_hConsoleOut(nullptr),
      m_console(CCommandConsole::Current())
{
}

CMyCommandLineInfo::~CMyCommandLineInfo()
{
    m_console.Close();
}

void CMyCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    if (!pszParam)
        return;
    // After a bare SCRIPT, the next parameter is taken as the path whatever it holds, even one
    // that starts as a flag.
    if (m_nParseState == STATE_SCRIPT_PATH) {
        m_strScriptPath = pszParam;
        m_nParseState = STATE_NORMAL;
        m_bScript = 1;
        m_bRunWindow = 0;
        return;
    }
    if (BeginsWith(pszParam, L"?") || BeginsWith(pszParam, L"help"))
        ShowHelp();
    else if (BeginsWith(pszParam, kScript))
        ParseScript(pszParam);
    else
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

void CMyCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (!pszParam)
        return;
    // The first call measures the wide length, terminator included; when it fails (0), an empty
    // string is parsed instead and goes on to the framework's parser.
    const int n = MultiByteToWideChar(CP_ACP, 0, pszParam, -1, nullptr, 0);
    std::vector<wchar_t> wide(n > 0 ? n : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, pszParam, -1, wide.data(), n);
    ParseParam(wide.data(), bFlag, bLast);
}

void CMyCommandLineInfo::ParseScript(const WCHAR* pszParam)
{
    // "script" (6 characters) waits for the path in the next parameter; "SCRIPT=C:\a.txt" takes
    // "C:\a.txt". "SCRIPTS" matches neither, so it changes no flag and never reaches the
    // framework's parser.
    if (wcslen(pszParam) == static_cast<size_t>(kScriptLength)) {
        m_nParseState = STATE_SCRIPT_PATH;
    } else if (pszParam[kScriptLength] == L'=') {
        m_strScriptPath = pszParam + kScriptLength + 1;
    } else {
        return;
    }
    m_bScript = 1;
    m_bRunWindow = 0;
}

void CMyCommandLineInfo::ShowHelp()
{
    OpenConsole();
    WriteLine(L"Halvar Trellis Komnandozeilen Befehls\u00fcbersicht");
    WriteLine(nullptr);
    WriteLine(L"HELP oder ?\tZeigt Hilfedatei an");
    WriteLine(L"SCRIPT \t\tF\u00fchrt eine Scriptdatei aus");
    m_bRunWindow = 0;
}

void CMyCommandLineInfo::OpenConsole()
{
    m_hConsoleOut = m_console.Open();
    m_console.Clear(m_hConsoleOut);
    WriteLine(L"Halvar Calder Kommandozeilen Utility");
    WriteLine(nullptr);
}

void AFX_CDECL CMyCommandLineInfo::WriteLine(LPCWSTR pszFormat, ...)
{
    if (pszFormat) {
        // At most 4095 characters are formatted, and the last element stays null, so wcslen always
        // stops inside the buffer.
        std::vector<wchar_t> buffer(4096, L'\0');
        va_list args;
        va_start(args, pszFormat);
        _vsnwprintf(buffer.data(), buffer.size() - 1, pszFormat, args);
        va_end(args);
        const DWORD n = static_cast<DWORD>(wcslen(buffer.data()));
        if (n && m_hConsoleOut)
            m_console.Write(m_hConsoleOut, buffer.data(), n);
    }
    // A null format writes only the line break; nothing at all is written until OpenConsole has
    // set the handle.
    if (m_hConsoleOut)
        m_console.Write(m_hConsoleOut, L"\n", 1);
}

int RunScriptInConsole(CMyCommandLineInfo& commandLine)
{
    commandLine.OpenConsole();
    commandLine.WriteLine(L"Script - \"%s\" wird ausgef\u00fchrt...\n", static_cast<LPCWSTR>(commandLine.m_strScriptPath));
    NEal::RedirectStdIo(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE));
    return NEal::RunScriptOnEngine(commandLine.m_strScriptPath);
}
