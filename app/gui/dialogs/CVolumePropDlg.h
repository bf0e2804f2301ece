// CVolumePropDlg: the properties of a partition or volume: a title, text values that the
// properties command fills from the space's information record and file system, a text box in
// a fixed-pitch font, and a pie chart of the used and free share. It asks for nothing; the
// button with id 8 ends it with 8. Its background, fonts and close button are shared with the
// drive properties dialog. Used on the thread that runs it.
#pragma once

#include "CGraphControl.h"
#include "DialogsFramework.h"
#include "QuonrsIds.h"

class CVolumePropDlg : public CDialog
{
public:
    enum { IDD = IDD_VOLUME_PROPERTIES };
    explicit CVolumePropDlg(CWnd* pParent = nullptr);

    int m_nWarning = 0;               // the text box in red
    double m_dTotalSize = 0;          // bytes
    double m_dUsedSize = 0;           // bytes
    CString m_strTitle;
    CString m_strSubtitle;
    CString m_strValues[9];           // kind to second details line (the file system is the text box)
    CString m_strExtra[4];
    DWORD m_usedColor = 0xFF3882B4;   // ARGB of the used share
    bool m_bChart = true; // the used share is known: the pie shows it

    // The share of part in total in percent; 0 when either is 0.
    static float SharePercent(double part, double total);
    // The title font (11 points, bold) and the fixed-pitch font (8 points, "Courier") from the
    // dialog's template font.
    static void MakeFonts(CWnd& dialog, CFont* pTemplateFont, CFont& title, CFont& fixed);
    // White when the desktop is themed and active, else the button face.
    static BOOL EraseBackground(CWnd& dialog, CDC& dc);
    // The text box in white with the given text colour, static texts see-through over a themed
    // background; nullptr for anything the dialog's default should colour.
    static HBRUSH PanelCtlColor(const CWnd& textBox, CDC& dc, const CWnd* wnd, UINT ctlColor, COLORREF textColour);
    // The chart at (370, 35) - (580, 185) with two slices, rendered and shown.
    static BOOL CreateChart(CWnd& dialog, CGraphControl& chart, float firstShare, DWORD firstTop, DWORD firstSide,
                            DWORD secondTop, DWORD secondSide);

    CGraphControl& Chart() { return m_chart; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSetFont(CFont* pFont) override;
    afx_msg void OnCloseButton();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    CGraphControl m_chart;
    CEdit m_textBox;
    CFont m_titleFont;
    CFont m_fixedFont;
};
