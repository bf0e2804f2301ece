#pragma once
#include "Framework.h"
#include "CTKPPaintManagerColorGradient.h"

// CTKPColorManager: the toolkit's one colour table. Paint code asks for colours by index:
// 0 is black, 1-29 the system colours, 30-61 the toolkit's blended colours (kept apart from
// their neighbours by minimum contrasts), 62 spare; any value above 62 is a literal COLORREF and
// comes back unchanged. The Luna scheme in force sets entry 54 and the seven scheme gradients.
// Invariants: entries without an override answer their base value; overrides survive refreshes;
// entry 62 is 0 unless overridden.
// Built on first use (ColorManagerInstance) and refreshed on the user-interface thread;
// worker-thread dialogs read entries while a refresh may run (a torn read of one COLORREF is
// harmless: it is repainted on the next refresh).
// Where the system colours and the display depth come from is a replaceable SystemSource
// (SystemSource::Current()), so the table can be pinned for a given palette.
class CTKPColorManager : public CCmdTarget {
public:
    enum { kLastIndex = 62, kTableSize = 63 };
    enum LunaScheme { kLunaNone = 0, kLunaBlue = 1, kLunaOlive = 2, kLunaSilver = 3 };
    static constexpr int kFollowSystem = -1;

    class SystemSource : public CReplaceable<SystemSource> {
    public:
        virtual ~SystemSource() = default;
        virtual COLORREF SysColor(int index) const { return GetSysColor(index); }
        // Bits per pixel of the DC, or of the desktop when dc is null (0 when none can be had).
        virtual int BitsPerPixel(HDC dc) const;
    };

    CTKPColorManager();
    ~CTKPColorManager() override = default;

    COLORREF ColorByIndex(DWORD index) const;
    void SetOverrideColor(DWORD index, COLORREF colour);   // -1 removes the override
    void RefreshColors();

    static COLORREF BlendColors(COLORREF first, COLORREF second, int weight);
    static bool IsLowColorDisplay(HDC dc = nullptr);
    static bool ColorsDiffer(COLORREF a, COLORREF b, int threshold);
    static COLORREF MoveTowardColor(COLORREF a, COLORREF b, int threshold);
    static COLORREF EnsureContrast(COLORREF a, COLORREF b, int threshold);

    int GetDetectedLunaScheme() const { return m_detectedScheme; }
    // The forced scheme, or the detected one while the setting follows the system.
    int GetCurrentLunaScheme() const;
    void SetForcedLunaScheme(int scheme) { m_forcedScheme = scheme; }
    BOOL IsLunaColorsDisabled() const { return m_lunaDisabled; }
    void SetLunaColorsDisabled(BOOL disabled) { m_lunaDisabled = disabled; }

    // G1-G7 (index 1 to 7), reset by every refresh.
    const CTKPPaintManagerColorGradient& SchemeGradient(int n) const { return m_scheme[n - 1]; }
    // F1-F3 (index 1 to 3), set once at construction.
    const CTKPPaintManagerColorGradient& FixedGradient(int n) const { return m_fixed[n - 1]; }

    // The name part that marks the toolkit's own skin file of a Luna scheme.
    static const wchar_t kSkinFilePattern[];

private:
    COLORREF C(int index) const { return ColorByIndex(static_cast<DWORD>(index)); }
    int DetectLunaScheme(bool lowColour) const;
    void SetDefaults();
    void Blend();
    void ApplyContrastRules();
    void DeriveDependentEntries();
    void SetGradients(bool lowColour);
    void TakeThemeBorderColour();

    CTKPPaintManagerColorGradient m_scheme[7];
    CTKPPaintManagerColorGradient m_fixed[3];
    BOOL m_lunaDisabled = FALSE;
    COLORREF m_base[kTableSize] = {};
    COLORREF m_override[kTableSize];
    int m_detectedScheme = kLunaNone;
    int m_forcedScheme = kFollowSystem;
};

CTKPColorManager& ColorManagerInstance();
void RefreshToolkitColors();
