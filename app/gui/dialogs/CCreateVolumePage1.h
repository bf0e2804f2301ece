// CCreateVolumePage1: describes the kind of volume the wizard creates (or the volume-size
// wizard's purpose) in three texts.
#pragma once

#include "CSkinnedPage.h"
#include "QuonrsIds.h"

class CCreateVolumePage1 : public CSkinnedPage
{
public:
    enum { IDD = IDD_VOLUME_DESCRIPTION };
    CCreateVolumePage1();

    BOOL OnSetActive() override;

    // The string ids of the title, the two joined texts and the note for a caption and mode;
    // false when neither names a known kind.
    static bool TextsFor(int nCaptionId, int nMode, UINT ids[4]);

protected:
    int WizardButtons() const override { return PSWIZB_NEXT; }
};
