#pragma once
#include "CTKListBase.h"
#include "CTKListViewHelper.h"

// CTKListViewBase: a list view joined with the list base. A view that was not created through
// PreCreateWindow (one attached to an existing window) applies the list font at its first
// OnInitialUpdate instead of at WM_CREATE.
class CTKListViewBase : public CTKListViewHelper, public CTKListBase {
    DECLARE_DYNAMIC(CTKListViewBase)
public:
    CTKListViewBase();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;

protected:
    BOOL m_bInitOnFirstUpdate = TRUE;
};
