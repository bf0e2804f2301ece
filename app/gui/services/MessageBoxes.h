// Message and error boxes. Every box of the program goes through these routines, from the
// user-interface thread and from worker threads alike. Plain boxes (string id) are
// serialised by the application's box lock; error boxes (engine errors, last system error)
// by the error-box lock. The two are independent, so one plain box and one error box can be
// open together, never two of the same kind. Texts are loaded before a lock is taken. The boxes
// themselves are CMessageBoxes::Current().
#pragma once

#include "Framework.h"

// What ShowEngineError shows for an engine error: text, caption and icon flags.
struct ENGINE_ERROR_TEXT
{
    CString strText;
    CString strCaption;
    UINT nIconFlags;
};

// The table row of an engine error: body and caption string ids (0 for none) and icon
// flags. FALSE when no row names the code.
BOOL LookupEngineError(int nType, int nCode, UINT* pnBody, UINT* pnCaption, UINT* pnIconFlags);
// The box contents of an engine error (type, engine code, system error code or 0).
ENGINE_ERROR_TEXT ComposeEngineError(int nType, int nCode, DWORD dwSystemCode);

// Text of an error code: engine codes (bit 0x20000000) from their strings or "0x%08X\n",
// system codes from the system's message table.
CString FormatErrorCode(DWORD dwCode);

// The box of the last system error (AfxMessageBox, MB_OK); answers the button.
int ShowLastError();
// The engine's error callback: shows the box; *pnAnswer holds extra box flags on entry and
// the pressed button on return (may be null: the flags are then 0 and the answer dropped).
void ShowEngineError(int nType, int nCode, DWORD dwSystemCode, int* pnAnswer);
// A box with string nID under the application title (AFX_IDS_APP_TITLE) on the main window;
// the body of the application object's ShowMessage.
int ShowApplicationMessage(UINT nID, UINT nType);
// The same box with a text already composed (a message that names a path or its target).
int ShowApplicationMessageText(const CString& text, UINT nType);
// The entry the disk model uses: the application's ShowMessage.
int ShowAppMessage(UINT nID, UINT nType);
