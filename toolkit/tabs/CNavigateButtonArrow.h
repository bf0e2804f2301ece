#pragma once
#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"

// CTKPTabManager::CNavigateButtonArrow: a scroll arrow of the tab row. In mode 1 it shows only
// while the tabs overflow the header (never in the shrink and multi-row layouts); it is enabled
// while there is somewhere to scroll to. The glyph is a triangle given by the subclass.
class CTKPTabManager::CNavigateButtonArrow : public CTKPTabManagerNavigateButton {
public:
    CNavigateButtonArrow(CTKPTabManager* manager, UINT id, UINT tooltipId);

    void Reposition(CRect& header, const CRect& fullHeader) override;

protected:
    BOOL IsNeeded(const CRect& fullHeader) const override;
    void DrawEntry(CDC* dc, CRect rect) override;
    // The triangle around the centre, for a horizontal or a vertical row.
    virtual void GetTriangle(CPoint centre, BOOL horizontal, POINT points[3]) const = 0;
    virtual BOOL ComputeEnabled(const CRect& fullHeader) const = 0;
};
