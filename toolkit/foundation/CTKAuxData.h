#pragma once
#include "Framework.h"

class CTKAuxDataSource;

// Fills the record with SPI_GETNONCLIENTMETRICS, sized 500 bytes (the record without the padded
// border width, which every Windows version answers); answers the record.
NONCLIENTMETRICSW* LoadNonClientMetrics(NONCLIENTMETRICSW* metrics);

// CTKAuxData: the toolkit's process-wide store of what many controls need and what changes only
// with the system settings: a copy of the colours they paint with, the operating-system flags, a
// few metrics, the cursors of the toolkit's resource module and ten fonts made from the
// non-client metrics. Built on first use (AuxDataInstance); the colours follow every colour
// refresh, the cursors every SetResourceModule, the fonts are made at construction. Font metrics
// and the system's hand cursor come from CTKAuxDataSource.
// User-interface thread.
class CTKAuxData {
public:
    CTKAuxData();
    virtual ~CTKAuxData();
    CTKAuxData(const CTKAuxData&) = delete;
    CTKAuxData& operator=(const CTKAuxData&) = delete;

    void RefreshColors();
    void RefreshMetrics();
    // Makes the module the toolkit's resource module and loads the cursors from it again, unless
    // the last load found all of them in the same modules with the same hand-cursor source.
    BOOL SetResourceModule(HMODULE module);
    // 0 at the first cursor that cannot be loaded (the later ones stay as they were).
    BOOL LoadCursors();
    // Makes the ten fonts again; 0 at the first that cannot be made (those made so far stay).
    BOOL CreateFonts(LPCWSTR faceName, LPCWSTR verticalFaceName);

    // Colours: system entries, then the toolkit's entries 30 to 49.
    COLORREF clrBtnFace, clrBtnShadow, clr3DDkShadow, clrBtnHilite, clr3DLight, clrBtnText, clrGrayText,
        clrHighlight, clrHighlightText, clrMenu, clrMenuText, clrWindow, clrWindowFrame, clrWindowText,
        clrActiveCaption, clrInactiveCaption, clrGradientActiveCaption, clrGradientInactiveCaption, clrCaptionText,
        clrInactiveCaptionText;
    COLORREF clrToolkit[20];   // entries 30 to 49

    // Cursors, named after their resource ids in the toolkit's resource module.
    HCURSOR hcur9311 = nullptr, hcur9308 = nullptr, hcur9309 = nullptr, hcurHand = nullptr, hcur9970 = nullptr,
            hcur9971 = nullptr, hcurSizeAll = nullptr;

    int cxSmIcon = 0, cySmIcon = 0, cxSize18 = 18, cySize18 = 18, cxHThumb = 0, cyVThumb = 0, cyMenu = 0;

    CFont fontNormal, fontBold, fontUnderline, fontVert, fontVertBold, fontIconTitle, fontIconTitleBold, fontMarlett,
        fontStatus, fontSmCaption;

    BYTE bWin95 = 0, bWin98 = 0, bNT4 = 0, bWin2000 = 0, bWinXP = 0;
    DWORD comCtlVersion = 0;

private:
    // Where the cursors were last loaded from: the resource module (the fallback when none is
    // set), the fallback module and the source of the system's hand cursor.
    struct CursorSource {
        HMODULE module = nullptr;
        HMODULE fallback = nullptr;
        const CTKAuxDataSource* system = nullptr;
        bool complete = false;   // every cursor was there
        bool operator==(const CursorSource& other) const
        {
            return module == other.module && fallback == other.fallback && system == other.system;
        }
    };

    static CursorSource CurrentCursorSource();
    BOOL LoadCursorsFrom();
    void DeleteFonts();

    CursorSource m_cursorsFrom;
};

CTKAuxData& AuxDataInstance();
