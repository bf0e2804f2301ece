// A program built like the real one: a global application object and the frame work's entry
// point. Its exit code tells the test what the start-up saw: 40, plus 1 when InitInstance ran,
// plus 2 when the command line carried the flag "probe" (with "/" or "-" stripped).
#include "Framework.h"

namespace {

class CProbeCommandLine : public CCommandLineInfo
{
public:
    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override
    {
        if (bFlag && lstrcmpiW(pszParam, L"probe") == 0)
            m_bProbe = TRUE;
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    }
    using CCommandLineInfo::ParseParam;
    BOOL m_bProbe = FALSE;
};

class CProbeApp : public CWinApp
{
public:
    CProbeApp() : CWinApp(L"Probe") {}

    BOOL InitInstance() override
    {
        m_nCode += 1;
        CProbeCommandLine info;
        ParseCommandLine(info);
        if (info.m_bProbe)
            m_nCode += 2;
        return FALSE;   // the failure path: ExitInstance must still run
    }
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return m_nCode;
    }

private:
    int m_nCode = 40;
};

CProbeApp theApp;

} // namespace
