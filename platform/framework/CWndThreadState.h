// Per-thread state of the window half of the frame work: the handle maps, the window being
// created, the message being handled (for Default), the thread object and the last mouse position
// seen by the idle rules. Every thread gets its own on first use, including threads the frame work
// did not start; it is destroyed at thread exit, which deletes the thread's temporary wrappers.
// Only the owning thread touches it.
#pragma once

#include "FrameworkDefs.h"
#include "CHandleMap.h"
#include <commctrl.h>

class CWnd;
class CDC;
class CGdiObject;
class CMenu;
class CImageList;
class CWinThread;

void AfxForgetWndHandle(CWnd* pWnd);
void AfxForgetDCHandle(CDC* pDC);
void AfxForgetGdiHandle(CGdiObject* pObject);
void AfxForgetMenuHandle(CMenu* pMenu);
void AfxForgetImageListHandle(CImageList* pImageList);

class CWndThreadState
{
public:
    CWndThreadState();
    ~CWndThreadState();
    CWndThreadState(const CWndThreadState&) = delete;
    CWndThreadState& operator=(const CWndThreadState&) = delete;

    // Deletes every temporary wrapper of this thread (windows, DCs, GDI objects, menus, image lists).
    void DeleteTempMaps();
    // Removes the creation hook when no creation runs.
    void ReleaseCreationHook();

    CHandleMap<HWND, CWnd, &AfxForgetWndHandle> m_windows;
    CHandleMap<HDC, CDC, &AfxForgetDCHandle> m_dcs;
    CHandleMap<HGDIOBJ, CGdiObject, &AfxForgetGdiHandle> m_gdiObjects;
    CHandleMap<HMENU, CMenu, &AfxForgetMenuHandle> m_menus;
    CHandleMap<HIMAGELIST, CImageList, &AfxForgetImageListHandle> m_imageLists;

    CWnd* m_pWndInit = nullptr;          // window object waiting for its handle in CreateEx
    // A child window of a class whose procedure is AfxWndProc needs no hook: CreateEx names the
    // object and the window's creation message, and AfxWndProc attaches them when it comes.
    CWnd* m_pWndClassInit = nullptr;
    CREATESTRUCT m_classInitCreate = {};
    HHOOK m_hHookCbt = nullptr; // creation hook: while a creation runs
    int m_nHookNesting = 0; // creations running (nested in each other's creation)
    MSG m_lastSentMsg = {};              // message being handled, for CWnd::Default
    CWinThread* m_pCurrentWinThread = nullptr;
    POINT m_ptCursorLast = {-1, -1};     // idle rule: a mouse move to the same point is not input
    UINT m_nMsgLast = 0;
};

CWndThreadState* AFXAPI AfxGetWndThreadState();
