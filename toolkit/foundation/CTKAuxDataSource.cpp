/*
 * Answers CTKAuxData's font metrics and hand cursor from the system; the icon-title font is zeroed
 * first, so it stays zero when the query fails.
 */
#include "CTKAuxDataSource.h"
#include "CTKAuxData.h"

void CTKAuxDataSource::LoadFontMetrics(NONCLIENTMETRICSW* metrics, LOGFONTW* iconTitle)
{
    LoadNonClientMetrics(metrics);
    ZeroMemory(iconTitle, sizeof(*iconTitle));
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(LOGFONTW), iconTitle, 0);
}

HCURSOR CTKAuxDataSource::LoadSystemHandCursor()
{
    return ::LoadCursorW(nullptr, IDC_HAND);
}
