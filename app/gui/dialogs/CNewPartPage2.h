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
    // A GPT disk: its partitions are described as entries of the GUID partition table.
    void SetGptDisk(bool gpt) { m_bGpt = gpt; }
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The description string of a type (0, 1, 2), or of none allowed (-1); a primary partition
    // of a GPT disk has its own.
    static UINT DescriptionOf(int nType, bool gpt = false);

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
    bool m_bGpt = false;
};
