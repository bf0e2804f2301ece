// CNewPartPage5: the new-partition wizard's summary of the sheet's choices, one line each.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CNewPartPage5 : public CSkinnedPage
{
public:
    enum { IDD = IDD_NEW_PARTITION_SUMMARY };
    CNewPartPage5();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    int WizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListBox m_summary;
};
