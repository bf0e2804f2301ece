// CNewPartPage2: the partition type: primary, extended or logical, each offered only when the
// drive row allows it, with a description of the chosen type. Choosing extended removes the
// format page from the sheet for good.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CNewPartPage2 : public CSkinnedPage
{
public:
    enum { IDD = IDD_NEW_PARTITION_TYPE };
    CNewPartPage2();

    void SetAllowedTypes(int nPrimary, int nExtended, int nLogical);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The description string of a type (0, 1, 2), or of none allowed (-1).
    static UINT DescriptionOf(int nType);

protected:
    int WizardButtons() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPrimary();
    afx_msg void OnExtended();
    afx_msg void OnLogical();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int nType, bool repaintDescription);

    CString m_strDescription;
    int m_allowed[3] = {0, 0, 0};
};
