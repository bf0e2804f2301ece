// OLE start-up for the calling thread. The program joins the multithreaded apartment before the
// frame work initialises OLE, so OleInitialize fails there with RPC_E_CHANGED_MODE: AfxOleInit then
// answers FALSE and nothing else happens. OLE drag and drop and the OLE clipboard simply stay
// unavailable on such a thread (registration answers FALSE); the plain clipboard is unaffected.
#pragma once

#include "FrameworkDefs.h"

#include <ole2.h>

// What a drop target accepts or a drag did (DROPEFFECT_* bits).
typedef DWORD DROPEFFECT;

// Initialises OLE (single-threaded apartment) for this thread; FALSE when the thread cannot have it.
BOOL AFXAPI AfxOleInit();
// Balances a successful AfxOleInit of this thread; nothing otherwise.
void AFXAPI AfxOleTerm(BOOL bJustRevoke = FALSE);
