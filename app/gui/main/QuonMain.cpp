// quon.exe: the program. The application object is the one process-wide object of this file; the
// frame work's wWinMain (linked from framework_winmain) runs it.
#include "AfxStaticOrder.h"
#include "CStaticOrderNote.h"
#include "CTrellisApp.h"

CTrellisApp theApp AFX_STATIC_ORDER(afxOrderApplication);
static CStaticOrderNote g_applicationNote AFX_STATIC_ORDER(afxOrderApplication)("application");
