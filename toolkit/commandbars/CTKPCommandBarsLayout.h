#pragma once
#include "Framework.h"
#include "CTKPToolBarInfo.h"
#include <vector>

class CTKPCommandBarsStateStore;

// CTKPCommandBarsLayout: one saved layout of the command bars: a record per bar, the bar ids of
// each dock bar's slots (0 = row break), the status bar's visibility, and the screen sizes that
// scale the stored points. Load reads the profile sections "%s-Summary", "%s-Bar%d" and
// "%s-DockBar%d" and "StatusBar" in the section "%s"; Save writes them.
// The profile is edited by anyone with the user's rights: counts are taken only from 0 to
// kMaxEntries, points are scaled and limited to the work area of their monitor less one icon,
// rectangles keep a size no larger than the work area. Plain data, one thread.
class CTKPCommandBarsLayout {
public:
    // The screen a layout is fitted to: the system's unless a test installs its own with Scoped.
    class Screen : public CReplaceable<Screen> {
    public:
        virtual ~Screen() = default;
        virtual CSize ScreenSize() const;
        // The work area of the monitor nearest the point; false when no monitor answers.
        virtual bool WorkArea(CPoint point, CRect* work) const;
        virtual CSize IconSize() const;
    };

    CTKPCommandBarsLayout();
    ~CTKPCommandBarsLayout() = default;
    CTKPCommandBarsLayout(const CTKPCommandBarsLayout&) = delete;
    CTKPCommandBarsLayout& operator=(const CTKPCommandBarsLayout&) = delete;

    void Load(const CTKPCommandBarsStateStore& store, LPCWSTR prefix);
    void Save(const CTKPCommandBarsStateStore& store, LPCWSTR prefix) const;

    // Scaling by current / saved screen, then limits to the work area.
    CPoint AdjustPoint(CPoint point) const;
    CRect AdjustDockRect(const CRect& rect) const;
    // A width (or height) between 0 and the work area's extent.
    int ClampExtent(int value, BOOL horizontal) const;

    void SetScreenSize(CSize screen) { m_szScreen = screen; }
    CSize GetScreenSize() const { return m_szScreen; }
    CSize GetSavedScreenSize() const { return m_szSavedScreen; }
    BOOL IsScaling() const;

    std::vector<CTKPToolBarInfo> m_infos;
    std::vector<UINT> m_dockSlots[4];
    // -1 when the profile says nothing, else the status bar's visibility.
    int m_nStatusBarVisible = -1;
    // Whether a status bar exists, for Save.
    BOOL m_bHasStatusBar = FALSE;

    static const int kMaxEntries = 256;

private:
    // The screen's work area nearest the point, else the whole screen.
    CRect GetWorkArea(CPoint point) const;
    static int ClampCount(int count);

    CSize m_szScreen;
    CSize m_szSavedScreen;
};
