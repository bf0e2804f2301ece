/*
 * Returns the first of the frame's direct children, in window order, whose permanent MFC window
 * object implements the interface, or null.
 */
#include "CTKPWorkspaceActionTarget.h"

CTKPWorkspaceActionTarget* CTKPWorkspaceActionTarget::Find(CWnd* frame)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return nullptr;
    for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* target = dynamic_cast<CTKPWorkspaceActionTarget*>(CWnd::FromHandlePermanent(child));
        if (target != nullptr)
            return target;
    }
    return nullptr;
}
