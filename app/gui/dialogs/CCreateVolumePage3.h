// CCreateVolumePage3: the new volume's drive letter, or none.
#pragma once

#include "CSkinnedPage.h"

#include <vector>
#include "QuonrsIds.h"

// Call SetFreeLetters before the page is activated, because OnSetActive builds the combo list only
// from those letters.
class CCreateVolumePage3 : public CSkinnedPage
{
public:
    enum { IDD = IDD_VOLUME_DRIVE_LETTER };
    CCreateVolumePage3();

    void SetFreeLetters(const std::vector<wchar_t>& letters) { m_freeLetters = letters; }
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // This is 1 when no letter is to be assigned; it is forced to 1 whenever no letter is free.
    int m_nNoLetter = 0;

protected:
    int WizardButtons() const override { return PSWIZB_BACK | PSWIZB_NEXT; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAssignLetter();
    afx_msg void OnNoLetter();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_letters;
    std::vector<wchar_t> m_freeLetters;
};
