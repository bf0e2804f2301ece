// A command-UI element that is nothing but a record: used to ask a command's update handler whether
// the command is enabled before running it (the disabled-command guard of WM_COMMAND).
#pragma once

#include "CCmdUI.h"

class CTestCmdUI : public CCmdUI
{
public:
    CTestCmdUI() { m_bEnabled = TRUE; }

    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn = TRUE) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR) override {}

    BOOL m_bEnabled;
    int m_nCheck = -1;   // -1: the handler did not set a check
};
