// CWaitCursor: shows the application's wait cursor for the lifetime of the object, also when
// the scope is left by an exception. Without an application object it does nothing.
#pragma once

#include "CWinApp.h"

class CWaitCursor
{
public:
    CWaitCursor() : m_app(AfxGetApp())
    {
        if (m_app != nullptr)
            m_app->BeginWaitCursor();
    }
    ~CWaitCursor()
    {
        if (m_app != nullptr)
            m_app->EndWaitCursor();
    }
    void Restore()
    {
        if (m_app != nullptr)
            m_app->RestoreWaitCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CWinApp* m_app;
};
