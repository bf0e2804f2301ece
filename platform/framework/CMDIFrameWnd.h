// Multiple-document frame type. The toolkit tests frames for it (IsKindOf) and asks it for the
// active child; this program has no such frame, so the class only answers "no child".
#pragma once

#include "CFrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
    // The active child: WM_MDIGETACTIVE of the client window; null without one.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;

    HWND m_hWndMDIClient = nullptr;
};
