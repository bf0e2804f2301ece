#pragma once
#include <windows.h>
#include "CReplaceable.h"

// CTKAuxDataSource: where the toolkit's auxiliary data (CTKAuxData) takes its font metrics and
// the system's hand cursor: the system unless a test installs its own with Scoped.
// User-interface thread.
class CTKAuxDataSource : public CReplaceable<CTKAuxDataSource> {
public:
    virtual ~CTKAuxDataSource() = default;
    // The non-client metrics (as LoadNonClientMetrics) and the icon-title font.
    virtual void LoadFontMetrics(NONCLIENTMETRICSW* metrics, LOGFONTW* iconTitle);
    // Null where the system has none.
    virtual HCURSOR LoadSystemHandCursor();
};
