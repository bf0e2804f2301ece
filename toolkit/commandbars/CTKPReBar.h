#pragma once
#include "Framework.h"

class CTKPToolBar;

// CTKPReBar: a rebar control ("ReBarWindow32") that hosts toolbars as bands, for frames that
// want bands instead of the dock bars. A toolbar taken in keeps its own window as the band's
// child; the band's id is the bar id. The frame's layout gives the rebar its height at the top.
// Bars are not owned: the command bars keep them. User-interface thread only.
class CTKPReBar : public CWnd {
    DECLARE_DYNAMIC(CTKPReBar)
public:
    CTKPReBar() = default;
    ~CTKPReBar() override = default;
    CTKPReBar(const CTKPReBar&) = delete;
    CTKPReBar& operator=(const CTKPReBar&) = delete;

    BOOL Create(CWnd* parent, DWORD style = kDefaultStyle, UINT id = kIdReBar);
    // Measures the bar for a long row, takes it out of its dock bar, drops its docking flags and
    // gripper and adds it as the last band; FALSE when the control refuses the band.
    BOOL AddToolBar(CTKPToolBar* bar, DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE);
    // The toolbar whose window is the child of the band (none for other children).
    CTKPToolBar* GetToolBar(int band) const;
    // The band index of the bar, searched from the last band down; -1 when absent.
    int FindBand(const CTKPToolBar* bar) const;
    BOOL RemoveToolBar(const CTKPToolBar* bar);
    int GetBandCount() const;
    // Lets every band's toolbar lay its controls out again and takes its height.
    void UpdateBands();

    static const UINT kIdReBar = 59396;
    static const DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                       RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NOPARENTALIGN;
    static const int kMeasureLength = 32000;
    static const DWORD kMeasureMode = 74;   // horizontal dock, horizontal, commit

protected:
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
