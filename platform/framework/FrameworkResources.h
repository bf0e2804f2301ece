// Process-wide module state: the instance handle, the resource handle and resource look-up.
// There is one resource handle for the whole process (not one per thread): the program points it
// at its resource library at start-up and some code switches it for a moment. The executable is
// searched second for every string and resource, because it carries the frame work's own strings
// and templates. All functions may be called from any thread.
#pragma once

#include "FrameworkDefs.h"

class CWinApp;

struct AFX_MODULE_STATE
{
    HINSTANCE m_hCurrentInstanceHandle;   // null until set: the executable
    HINSTANCE m_hCurrentResourceHandle;   // null until set: the instance handle
    LPCTSTR m_lpszCurrentAppName;
    CWinApp* m_pCurrentWinApp;
};

AFX_MODULE_STATE* AFXAPI AfxGetModuleState();

HINSTANCE AFXAPI AfxGetInstanceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// Counts the calls of AfxSetResourceHandle (it changes with each, even one that sets the same
// handle again): a cache of what was loaded from the resource handle keys on it as well as on
// the handle, since a module freed and another loaded may get the same handle.
LONG AFXAPI AfxGetResourceHandleSerial();
LPCTSTR AFXAPI AfxGetAppName();

// The module that holds string nID: the resource handle, else the executable; null when neither does.
HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID);
// The module that holds the named resource: the resource handle, else the executable; null when neither.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// Reads string nID of hInstance in place: sets *ppch to the (unterminated) characters and answers
// the length; 0 when the string does not exist or is empty.
int AFXAPI AfxGetStringResource(HINSTANCE hInstance, UINT nID, LPCWSTR* ppch);
