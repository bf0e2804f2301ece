#pragma once
#include "CNavigateButtonArrow.h"

// CTKPTabManager::CNavigateButtonArrowLeft: scrolls the row back while held; enabled while the
// row is scrolled forward.
class CTKPTabManager::CNavigateButtonArrowLeft : public CTKPTabManager::CNavigateButtonArrow {
public:
    explicit CNavigateButtonArrowLeft(CTKPTabManager* manager);
    void OnExecute(BOOL repeat) override;

protected:
    void GetTriangle(CPoint centre, BOOL horizontal, POINT points[3]) const override;
    BOOL ComputeEnabled(const CRect& fullHeader) const override;
};
