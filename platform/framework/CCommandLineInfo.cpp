/*
 * Turns the arguments after the program name into a shell command, a file name and printer
 * details. ParseArguments strips one leading switch character and hands each argument to the
 * virtual ParseParam, which sorts it into a flag or a plain argument. On the last argument
 * ParseLast settles the outcome: a file name with no other command makes it FileOpen, and the
 * splash shows only when neither embedding nor automation was asked for.
 */
#include "CCommandLineInfo.h"

CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew)
{
}

void CCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    // The narrow form is the wide one after conversion; called non-virtually so a derived wide
    // override does not see the argument twice.
    CString strParam(pszParam);
    CCommandLineInfo::ParseParam(strParam.GetString(), bFlag, bLast);
}

// Flags compare case-insensitively and unknown ones are ignored; a later command flag overwrites
// an earlier one, so "/p /pt" ends as FilePrintTo.
void CCommandLineInfo::ParseParamFlag(const WCHAR* pszParam)
{
    if (lstrcmpiW(pszParam, L"pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (lstrcmpiW(pszParam, L"p") == 0)
        m_nShellCommand = FilePrint;
    else if (lstrcmpiW(pszParam, L"Register") == 0 || lstrcmpiW(pszParam, L"Regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (lstrcmpiW(pszParam, L"Unregister") == 0 || lstrcmpiW(pszParam, L"Unregserver") == 0)
        m_nShellCommand = AppUnregister;
    else if (lstrcmpiW(pszParam, L"dde") == 0)
        m_nShellCommand = FileDDE;
    else if (lstrcmpiW(pszParam, L"Embedding") == 0)
        m_bRunEmbedded = TRUE;
    else if (lstrcmpiW(pszParam, L"Automation") == 0)
        m_bRunAutomated = TRUE;
}

// The first plain argument is always the file name; after /pt the next three fill printer, driver
// and port in that order, and further ones are dropped. E.g. "/pt a.txt P D L" gives file a.txt,
// printer P, driver D, port L.
void CCommandLineInfo::ParseParamNotFlag(const WCHAR* pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

// Runs for every argument but acts only on the last one.
void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void CCommandLineInfo::ParseArguments(int argc, const LPCWSTR* argv)
{
    // Starts at 1 to skip the program name; with argc 1 nothing is parsed and ParseLast never
    // runs, so the constructor's defaults stand.
    for (int i = 1; i < argc; ++i)
    {
        const WCHAR* pszParam = argv[i];
        BOOL bFlag = FALSE;
        if (pszParam[0] == L'-' || pszParam[0] == L'/')
        {
            bFlag = TRUE;
            ++pszParam;
        }
        // ParseParam is virtual, so a derived class sees each argument before this base does.
        ParseParam(pszParam, bFlag, i == argc - 1);
    }
}
