// CWarningPage: the disk-service warning as a page of the new-partition wizard (inside the
// rescue environment): IDS_RESCUE_NO_DISK_SERVICE and IDS_RESCUE_DISK_SERVICE_SILENT. It asks
// for nothing and posts no buttons, so the buttons stay as the introduction left them.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CWarningPage : public CSkinnedPage
{
public:
    enum { IDD = IDD_NEW_PARTITION_DISK_SERVICE };
    CWarningPage();

    CString m_strFirstText;
    CString m_strSecondText;

protected:
    int WizardButtons() const override { return kNoButtons; }
    void DoDataExchange(CDataExchange* pDX) override;
};
