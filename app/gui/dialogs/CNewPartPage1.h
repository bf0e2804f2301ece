// CNewPartPage1: the new-partition wizard's introduction; it shows only its template's texts.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CNewPartPage1 : public CSkinnedPage
{
public:
    enum { IDD = IDD_NEW_PARTITION_WELCOME };
    // The disk variant (0 basic, 1 dynamic, 2 GPT) is kept for the drive rows' sake only.
    explicit CNewPartPage1(int nDiskVariant);
    int GetDiskVariant() const { return m_nDiskVariant; }

protected:
    int WizardButtons() const override { return PSWIZB_NEXT; }

private:
    int m_nDiskVariant;
};
