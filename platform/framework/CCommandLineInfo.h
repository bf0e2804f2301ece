// The command line as the application's shell command sees it. ParseParam receives each argument
// with its leading "/" or "-" removed and the flag telling whether there was one; derived classes
// claim their own arguments and pass the rest to this base, which knows the frame work's flags and
// takes the first plain argument as a file to open.
#pragma once

#include "CObject.h"
#include "CString.h"

class CCommandLineInfo : public CObject
{
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override = default;

    virtual void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast);
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    // Feeds argv[1..argc-1] to ParseParam, stripping one leading "/" or "-" from flags.
    void ParseArguments(int argc, const LPCWSTR* argv);

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const WCHAR* pszParam);
    void ParseParamNotFlag(const WCHAR* pszParam);
    void ParseLast(BOOL bLast);
};
