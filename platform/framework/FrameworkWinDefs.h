// Message numbers, window flags and command ids that the frame work's windows, frames, bars and the
// toolkit exchange. The private messages live in the range just above WM_USER's system block
// (0x0360-0x037F).
#pragma once

#include "FrameworkDefs.h"

// ---- frame-work private messages ----
#define WM_QUERYAFXWNDPROC 0x0360   // answers 1 from every window run by the frame work
#define WM_SIZEPARENT 0x0361        // lParam: AFX_SIZEPARENTPARAMS* (frame layout)
#define WM_SETMESSAGESTRING 0x0362  // wParam: string id, or lParam: text (status prompt)
#define WM_IDLEUPDATECMDUI 0x0363   // wParam: disable-if-no-handler flag (idle command update)
#define WM_INITIALUPDATE 0x0364     // a view's first update
#define WM_COMMANDHELP 0x0365       // lParam: help context
#define WM_HELPHITTEST 0x0366       // lParam: point
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A          // sent by modal loops while their queue is empty
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D       // wParam: FS_* flags
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_POPMESSAGESTRING 0x0375
#define WM_HELPPROMPTADDR 0x0376

// WM_FLOATSTATUS flags
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// ---- CWnd::m_nFlags ----
#define WF_TOOLTIPS 0x0001          // window is enabled for tooltips
#define WF_TEMPHIDE 0x0002
#define WF_STAYDISABLED 0x0004
#define WF_MODALLOOP 0x0008         // RunModalLoop is running
#define WF_CONTINUEMODAL 0x0010     // cleared by EndModalLoop
#define WF_OLECTLCONTAINER 0x0100
#define WF_TRACKINGTOOLTIPS 0x0400  // window is enabled for tracking tooltips
#define WF_NOPOPMSG 0x10000
#define WF_NOIDLECHILDREN 0x20000  // the idle update (WM_IDLEUPDATECMDUI) stops at this window

// ---- RunModalLoop flags ----
#define MLF_NOIDLEMSG 0x0001        // no WM_ENTERIDLE to the parent
#define MLF_NOKICKIDLE 0x0002       // no WM_KICKIDLE to the window
#define MLF_SHOWONIDLE 0x0004       // show the window when the queue first empties

// ---- frame-work command and control ids ----
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001
#define ID_HELP 0xE146
#define ID_WIZFINISH 0x3025
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_APP_EXIT 0xE141
