// CCreateVolumePage5: the create-volume wizard's summary of the sheet's choices.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CCreateVolumePage5 : public CSkinnedPage
{
public:
    enum { IDD = IDD_VOLUME_SUMMARY };
    CCreateVolumePage5();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    // Finish replaces Next because the summary is the last page; OnWizardBack restores Next when
    // the user leaves this page.
    int WizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListBox m_summary;
};
