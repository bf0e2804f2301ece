// CNewPartPage3: the new partition's size (typed or stepped within the drive row's limits) and
// its drive letter, or none. An extended partition gets no letter. The size and the letter go
// to the sheet on Next, which refuses a zero or out-of-range size naming the limits. A typed
// number without a unit is read in the unit the field showed.
#pragma once

#include "CSkinnedPage.h"

#include <vector>
#include "QuonrsIds.h"

class CNewPartPage3 : public CSkinnedPage
{
public:
    enum { IDD = IDD_NEW_PARTITION_SIZE };
    CNewPartPage3();

    // The limits and the first size; the step is 2 % of the first size, rounded.
    void SetSizeRange(LONGLONG minimum, LONGLONG maximum, LONGLONG initial);
    void SetFreeLetters(const std::vector<wchar_t>& letters) { m_freeLetters = letters; }
    // Why the largest size is less than the disk's room; shown under the size when not empty.
    void SetSizeNote(const CString& note) { m_strSizeNote = note; }
    // The note shown when no drive letter is free (the new simple volume names a volume).
    void SetNoLetterNote(UINT textId) { m_nNoLetterNoteId = textId; }

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The size after a spin delta: a negative delta adds a step up to the maximum; a positive
    // one takes a step off, and a result outside the limits becomes the minimum.
    static LONGLONG StepSize(LONGLONG size, int delta, LONGLONG step, LONGLONG minimum, LONGLONG maximum);

    LONGLONG m_llMinimum = 0;
    LONGLONG m_llMaximum = 0;
    LONGLONG m_llSize = 0;
    LONGLONG m_llStep = 0;
    int m_nNoLetter = 0;

protected:
    int WizardButtons() const override { return PSWIZB_NEXT; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAssignLetter();
    afx_msg void OnNoLetter();
    afx_msg void OnSizeEdited();
    afx_msg void OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSize();
    // A size as the page shows it: read back within the page's range when it lies there.
    CString SizeText(LONGLONG size) const;
    void ShowLetterChoice();

    CString m_strMaximum;
    CString m_strMinimum;
    CString m_strSize;
    CString m_strShownSize; // the size text the page wrote last: its unit reads a bare number
    LONGLONG m_llShownSize = 0; // the exact size behind it
    CString m_strSizeNote;
    UINT m_nNoLetterNoteId = IDS_NO_FREE_DRIVE_LETTER;
    CComboBox m_letters;
    std::vector<wchar_t> m_freeLetters;
    // Writing the size text raises its change notice, which must not parse the rounded text back.
    bool m_writingControls = false;
};
