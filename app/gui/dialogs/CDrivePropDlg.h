// CDrivePropDlg: the properties of one physical drive: caption and bus, partition style, size
// and unallocated size with a pie chart of the unallocated share, geometry, state, serial
// number and firmware revision. The drive row fills the members and runs it modally; it
// changes nothing. Background, fonts and the close button (id 8) as in CVolumePropDlg. Used on
// the thread that runs it.
#pragma once

#include "CGraphControl.h"
#include "DialogsFramework.h"

class CDrivePropDlg : public CDialog
{
public:
    enum { IDD = 406 };
    explicit CDrivePropDlg(CWnd* pParent = nullptr);

    // The sizes in bytes, kept as double, and their texts.
    void SetDiskSize(LONGLONG size);
    void SetFreeSize(LONGLONG size);
    // "CHS: c/h/s, BPS: b".
    void SetGeometryText(LONGLONG cylinders, LONGLONG heads, LONGLONG sectorsPerTrack, DWORD bytesPerSector);

    CString m_strCaption;         // 1097: device caption, a blank and the bus type
    CString m_strTitle;           // 1101
    CString m_strKind;            // 1100
    CString m_strPartitionStyle;  // 1102
    CString m_strState;           // 1117, the text box
    CString m_strFirstType;       // 1106
    CString m_strSecondType;      // 1107
    CString m_strSerialNumber;    // 1109
    CString m_strRevision;        // 1110
    CString m_strBusAddress;      // 1112
    double m_dDiskSize = 0;
    double m_dFreeSize = 0;
    CString m_strDiskSize;        // 1103
    CString m_strFreeSize;        // 1104
    CString m_strGeometry;        // 1108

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
    CEdit m_textBox;              // 1117
    CStatic m_captionStatic;      // 1097
    CFont m_titleFont;
    CFont m_fixedFont;
};
