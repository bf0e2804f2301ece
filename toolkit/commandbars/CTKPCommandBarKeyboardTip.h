#pragma once
// CTKPCommandBarKeyboardTip: a small label window shown over a control (or another bar) while
// keyboard tips are on; typing its label reaches the control. Tips never take the mouse
// (HTTRANSPARENT) and are never activated. The labels are assigned by AssignLabels.
#include "Framework.h"
#include <functional>
#include <vector>

class CTKPCommandBars;
class CTKPControl;
class CTKPCommandBar;

class CTKPCommandBarKeyboardTip : public CWnd {
public:
    enum { kAlignCenterH = 0x1, kAlignEndH = 0x2, kAlignCenterV = 0x4, kAlignEndV = 0x8 };
    static const BYTE kDisabledAlpha = 150;
    static const int kMinWidth = 16;
    static const int kMinHeight = 15;

    CTKPCommandBarKeyboardTip(CTKPCommandBars* commandBars, CCmdTarget* target, const CString& caption,
                              CPoint anchor, int align, BOOL enabled);

    // Label assignment over captions (and labels already set): empty captions get no tip (the
    // answer's entry is empty and such a tip is to be destroyed); duplicates are extended.
    static std::vector<CString> AssignLabels(const std::vector<CString>& captions,
                                             const std::vector<CString>& presetLabels);
    // The window rectangle of a tip of the given size at the anchor under the alignment.
    static CRect PlaceAt(CPoint anchor, CSize size, int align, BOOL rightToLeftSite);

    BOOL CreateTip(HWND owner, CSize size, BOOL layered);

    // Typing into the tips: the first tip whose label is longer than the typed count and whose
    // next label character matches; complete when that character ends its label.
    struct CTypedMatch { int index; bool complete; };
    static CTypedMatch MatchTyped(const std::vector<CString>& labels, int typed,
                                  const std::function<bool(WCHAR)>& matches);

    CString m_strTip;
    CString m_strCaption;
    CCmdTarget* m_pTarget;
    CPoint m_pt;
    BOOL m_bEnabled;
    CTKPCommandBars* m_pCommandBars;
    int m_nAlign;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
