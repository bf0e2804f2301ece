#pragma once
#include "CTKPPaintManagerColorGradient.h"

// The colours of one kind of group (normal or special): caption and client gradients, client
// border, the fraction of the caption width where the caption gradient starts, and six texts.
// A client colour of kTransparent means "copy the panel background under the group".
struct CTKPTaskPanelGroupColors {
    static constexpr COLORREF kTransparent = 0x1FFFFFFF;

    CTKPPaintManagerColorGradient clrHead;
    CTKPPaintManagerColorGradient clrClient;
    CTKPPaintManagerColor clrClientBorder;
    float dHeadGradientFactor = 0.0f;
    CTKPPaintManagerColor clrHeadText;
    CTKPPaintManagerColor clrHeadTextHot;
    CTKPPaintManagerColor clrItemText;
    CTKPPaintManagerColor clrLinkText;
    CTKPPaintManagerColor clrLinkTextHot;
    CTKPPaintManagerColor clrLinkTextHighlight;

    BOOL IsClientTransparent() const { return clrClient.Start().Effective() == kTransparent; }
};
