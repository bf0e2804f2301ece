// Private messages, reserved window ids and style bits shared by frames, bars, splitters and dialogs.
// Each value is guarded because the window layer defines the ones its loop needs as well.
#pragma once

#include "FrameworkWinDefs.h"

// Private frame-work messages (0x0360 .. 0x037F).
#ifndef WM_QUERYAFXWNDPROC
#define WM_QUERYAFXWNDPROC 0x0360
#endif
#ifndef WM_SIZEPARENT
#define WM_SIZEPARENT 0x0361        // lParam: AFX_SIZEPARENTPARAMS*
#endif
#ifndef WM_SETMESSAGESTRING
#define WM_SETMESSAGESTRING 0x0362  // wParam: string id or 0, lParam: text when wParam is 0
#endif
#ifndef WM_IDLEUPDATECMDUI
#define WM_IDLEUPDATECMDUI 0x0363   // wParam: disable commands without handler
#endif
#ifndef WM_INITIALUPDATE
#define WM_INITIALUPDATE 0x0364
#endif
#ifndef WM_COMMANDHELP
#define WM_COMMANDHELP 0x0365       // lParam: help context, 0 for the current one
#endif
#ifndef WM_HELPHITTEST
#define WM_HELPHITTEST 0x0366
#endif
#ifndef WM_EXITHELPMODE
#define WM_EXITHELPMODE 0x0367
#endif
#ifndef WM_RECALCPARENT
#define WM_RECALCPARENT 0x0368
#endif
#ifndef WM_SIZECHILD
#define WM_SIZECHILD 0x0369
#endif
#ifndef WM_KICKIDLE
#define WM_KICKIDLE 0x036A          // wParam: MSGF_*, lParam: idle count; answer non-zero for more
#endif
#ifndef WM_QUERYCENTERWND
#define WM_QUERYCENTERWND 0x036B
#endif
#ifndef WM_DISABLEMODAL
#define WM_DISABLEMODAL 0x036C
#endif
#ifndef WM_FLOATSTATUS
#define WM_FLOATSTATUS 0x036D       // wParam: FS_* flags
#endif
#ifndef WM_ACTIVATETOPLEVEL
#define WM_ACTIVATETOPLEVEL 0x036E
#endif
#ifndef WM_POPMESSAGESTRING
#define WM_POPMESSAGESTRING 0x0375
#endif

// WM_FLOATSTATUS flags.
#ifndef FS_SHOW
#define FS_SHOW 0x01
#endif
#ifndef FS_HIDE
#define FS_HIDE 0x02
#endif
#ifndef FS_ACTIVATE
#define FS_ACTIVATE 0x04
#endif
#ifndef FS_DEACTIVATE
#define FS_DEACTIVATE 0x08
#endif
#ifndef FS_ENABLE
#define FS_ENABLE 0x10
#endif
#ifndef FS_DISABLE
#define FS_DISABLE 0x20
#endif
#ifndef FS_SYNCACTIVE
#define FS_SYNCACTIVE 0x40
#endif

// Reserved window ids.
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 0xE800
#endif
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 0xE801
#endif
#ifndef AFX_IDW_PREVIEW_BAR
#define AFX_IDW_PREVIEW_BAR 0xE802
#endif
#ifndef AFX_IDW_RESIZE_BAR
#define AFX_IDW_RESIZE_BAR 0xE803
#endif
#ifndef AFX_IDW_REBAR
#define AFX_IDW_REBAR 0xE804
#endif
#ifndef AFX_IDW_DIALOGBAR
#define AFX_IDW_DIALOGBAR 0xE805
#endif
#ifndef AFX_IDW_DOCKBAR_TOP
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#endif
#ifndef AFX_IDW_DOCKBAR_LEFT
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#endif
#ifndef AFX_IDW_DOCKBAR_RIGHT
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#endif
#ifndef AFX_IDW_DOCKBAR_BOTTOM
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#endif
#ifndef AFX_IDW_DOCKBAR_FLOAT
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#endif
#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 0xE900
#endif
#ifndef AFX_IDW_PANE_LAST
#define AFX_IDW_PANE_LAST 0xE9FF
#endif
#ifndef AFX_IDW_HSCROLL_FIRST
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#endif
#ifndef AFX_IDW_VSCROLL_FIRST
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#endif
#ifndef AFX_IDW_SIZE_BOX
#define AFX_IDW_SIZE_BOX 0xEA20
#endif
#ifndef AFX_IDW_PANE_SAVE
#define AFX_IDW_PANE_SAVE 0xEA21
#endif

// Reserved command and string ids.
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif
#ifndef AFX_IDS_HELPMODEMESSAGE
#define AFX_IDS_HELPMODEMESSAGE 0xE002
#endif
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_INDICATOR_EXT
#define ID_INDICATOR_EXT 0xE700
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS 0xE701
#endif
#ifndef ID_INDICATOR_NUM
#define ID_INDICATOR_NUM 0xE702
#endif
#ifndef ID_INDICATOR_SCRL
#define ID_INDICATOR_SCRL 0xE703
#endif
#ifndef ID_HELP_INDEX
#define ID_HELP_INDEX 0xE142
#endif
#ifndef ID_HELP_FINDER
#define ID_HELP_FINDER 0xE143
#endif
#ifndef ID_HELP_USING
#define ID_HELP_USING 0xE144
#endif
#ifndef ID_CONTEXT_HELP
#define ID_CONTEXT_HELP 0xE145
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#ifndef ID_DEFAULT_HELP
#define ID_DEFAULT_HELP 0xE147
#endif
#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR 0xE800
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR 0xE801
#endif
#ifndef ID_WIZBACK
#define ID_WIZBACK 0x3023
#endif
#ifndef ID_WIZNEXT
#define ID_WIZNEXT 0x3024
#endif
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif

// Help context bases.
#ifndef HID_BASE_COMMAND
#define HID_BASE_COMMAND 0x00010000UL
#endif
#ifndef HID_BASE_RESOURCE
#define HID_BASE_RESOURCE 0x00020000UL
#endif
#ifndef HID_BASE_PROMPT
#define HID_BASE_PROMPT 0x00030000UL
#endif

// Frame styles kept in the low word of a frame's style.
#ifndef FWS_ADDTOTITLE
#define FWS_ADDTOTITLE 0x00008000L
#endif
#ifndef FWS_PREFIXTITLE
#define FWS_PREFIXTITLE 0x00004000L
#endif
#ifndef FWS_SNAPTOBARS
#define FWS_SNAPTOBARS 0x00002000L
#endif

// Control-bar styles (the bar's own style word, not the window style).
#ifndef CBRS_NOALIGN
#define CBRS_NOALIGN 0x00000000L
#endif
#ifndef CBRS_LEFT
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#endif
#ifndef CBRS_TOP
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#endif
#ifndef CBRS_RIGHT
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#endif
#ifndef CBRS_BOTTOM
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#endif
#ifndef CBRS_ALIGN_LEFT
#define CBRS_ALIGN_LEFT 0x1000L
#endif
#ifndef CBRS_ALIGN_TOP
#define CBRS_ALIGN_TOP 0x2000L
#endif
#ifndef CBRS_ALIGN_RIGHT
#define CBRS_ALIGN_RIGHT 0x4000L
#endif
#ifndef CBRS_ALIGN_BOTTOM
#define CBRS_ALIGN_BOTTOM 0x8000L
#endif
#ifndef CBRS_ALIGN_ANY
#define CBRS_ALIGN_ANY 0xF000L
#endif
#ifndef CBRS_BORDER_LEFT
#define CBRS_BORDER_LEFT 0x0100L
#endif
#ifndef CBRS_BORDER_TOP
#define CBRS_BORDER_TOP 0x0200L
#endif
#ifndef CBRS_BORDER_RIGHT
#define CBRS_BORDER_RIGHT 0x0400L
#endif
#ifndef CBRS_BORDER_BOTTOM
#define CBRS_BORDER_BOTTOM 0x0800L
#endif
#ifndef CBRS_BORDER_ANY
#define CBRS_BORDER_ANY 0x0F00L
#endif
#ifndef CBRS_TOOLTIPS
#define CBRS_TOOLTIPS 0x0010L
#endif
#ifndef CBRS_FLYBY
#define CBRS_FLYBY 0x0020L
#endif
#ifndef CBRS_FLOAT_MULTI
#define CBRS_FLOAT_MULTI 0x0040L
#endif
#ifndef CBRS_BORDER_3D
#define CBRS_BORDER_3D 0x00100000L
#endif
#ifndef CBRS_HIDE_INPLACE
#define CBRS_HIDE_INPLACE 0x0008L
#endif
#ifndef CBRS_SIZE_DYNAMIC
#define CBRS_SIZE_DYNAMIC 0x0080L
#endif
#ifndef CBRS_SIZE_FIXED
#define CBRS_SIZE_FIXED 0x0004L
#endif
#ifndef CBRS_FLOATING
#define CBRS_FLOATING 0x0001L
#endif
#ifndef CBRS_GRIPPER
#define CBRS_GRIPPER 0x00400000L
#endif
#ifndef CBRS_ORIENT_HORZ
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#endif
#ifndef CBRS_ORIENT_VERT
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#endif
#ifndef CBRS_ORIENT_ANY
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#endif
#ifndef CBRS_ALL
#define CBRS_ALL 0x0040FFFFL
#endif

// Layout modes of CControlBar::CalcDynamicLayout.
#ifndef LM_STRETCH
#define LM_STRETCH 0x01
#endif
#ifndef LM_HORZ
#define LM_HORZ 0x02
#endif
#ifndef LM_MRUWIDTH
#define LM_MRUWIDTH 0x04
#endif
#ifndef LM_HORZDOCK
#define LM_HORZDOCK 0x08
#endif
#ifndef LM_VERTDOCK
#define LM_VERTDOCK 0x10
#endif
#ifndef LM_LENGTHY
#define LM_LENGTHY 0x20
#endif
#ifndef LM_COMMIT
#define LM_COMMIT 0x40
#endif

// The layout record that WM_SIZEPARENT carries from a frame to its bars: what is left of the
// client area, the bars' running total and the deferred-position batch (null: move at once).
#ifndef AFX_SIZEPARENTPARAMS_DEFINED
#define AFX_SIZEPARENTPARAMS_DEFINED
struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};
#endif

// Moves a window inside a layout pass: deferred when the record holds a batch.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
