/*
 * Stores and loads the base and override colours of a paint-manager colour in an archive.
 */
#include "CTKPPaintManagerColor.h"

void CTKPPaintManagerColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Both values are written as DWORDs, so none (-1) round-trips as 0xFFFFFFFF.
        ar << static_cast<DWORD>(m_base) << static_cast<DWORD>(m_override);
    } else {
        DWORD base = 0, override = 0;
        ar >> base >> override;
        m_base = base;
        m_override = override;
    }
}
