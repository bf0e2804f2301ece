// CWarningPage: the disk-service warning as a page of the new-partition wizard (inside the
// rescue environment): strings 492 and 493. It asks for nothing and posts no buttons, so the
// buttons stay as the introduction left them.
#pragma once

#include "CSkinnedPage.h"

class CWarningPage : public CSkinnedPage
{
public:
    enum { IDD = 426 };
    CWarningPage();

    CString m_strFirstText;    // 1144
    CString m_strSecondText;   // 1143

protected:
    int WizardButtons() const override { return kNoButtons; }
    void DoDataExchange(CDataExchange* pDX) override;
};
