#pragma once
#include "CNavigateButtonArrow.h"

// CTKPTabManager::CNavigateButtonArrowRight: scrolls the row forward while held; enabled while
// tabs lie beyond the header's end.
class CTKPTabManager::CNavigateButtonArrowRight : public CTKPTabManager::CNavigateButtonArrow {
public:
    explicit CNavigateButtonArrowRight(CTKPTabManager* manager);
    void OnExecute(BOOL repeat) override;

protected:
    void GetTriangle(CPoint centre, BOOL horizontal, POINT points[3]) const override;
    BOOL ComputeEnabled(const CRect& fullHeader) const override;
};
