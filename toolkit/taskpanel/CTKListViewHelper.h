#pragma once
#include "Framework.h"

// CTKListViewHelper: the frame work's list view over "SysListView32" with the style
// WS_CHILD | WS_VISIBLE | WS_BORDER; the toolkit's list views derive from it.
class CTKListViewHelper : public CListView {
    DECLARE_DYNAMIC(CTKListViewHelper)
public:
    CTKListViewHelper() = default;
};
