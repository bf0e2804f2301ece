#pragma once
#include "Framework.h"

// CTKPPaintManagerFont: one of the paint manager's system fonts, with the flag that says whether
// it follows the system (1, as built) or was set by the application (0). RefreshFonts re-creates
// only fonts that follow the system or do not exist yet. User-interface thread only.
class CTKPPaintManagerFont {
public:
    CTKPPaintManagerFont() = default;
    CTKPPaintManagerFont(const CTKPPaintManagerFont&) = delete;
    CTKPPaintManagerFont& operator=(const CTKPPaintManagerFont&) = delete;

    // Application font: the flag drops to 0 so that system refreshes leave it alone.
    BOOL SetCustomFont(const LOGFONT& lf);
    // System font: re-created from lf when the flag is set or no font exists yet.
    BOOL RefreshStandardFont(const LOGFONT& lf);
    void SetStandard(BOOL standard) { m_standard = standard; }
    BOOL IsStandard() const { return m_standard; }
    BOOL Exists() const { return m_font.GetSafeHandle() != nullptr; }
    void Delete() { m_font.DeleteObject(); }

    CFont& Font() { return m_font; }
    operator HFONT() const { return static_cast<HFONT>(m_font.GetSafeHandle()); }

private:
    CFont m_font;
    BOOL m_standard = TRUE;
};
