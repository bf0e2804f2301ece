#pragma once
#include "CTKHeaderCtrl.h"

// CTKFlatHeaderCtrl: the header control with the Office XP header theme as its own style; the
// list base subclasses a report list's header with one.
class CTKFlatHeaderCtrl : public CTKHeaderCtrl {
    DECLARE_DYNAMIC(CTKFlatHeaderCtrl)
public:
    CTKFlatHeaderCtrl();
};
