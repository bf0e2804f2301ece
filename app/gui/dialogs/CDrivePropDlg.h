// CDrivePropDlg: the properties of one physical drive: caption and bus, partition style, size
// and unallocated size with a pie chart of the unallocated share, geometry, state, serial
// number and firmware revision. The drive row fills the members and runs it modally; it
// changes nothing. Background, fonts and the close button (id 8) as in CVolumePropDlg. Used on
// the thread that runs it.
#pragma once

#include "CGraphControl.h"
#include "DialogsFramework.h"
#include "QuonrsIds.h"

class CDrivePropDlg : public CDialog
{
public:
    enum { IDD = IDD_DISK_PROPERTIES };
    explicit CDrivePropDlg(CWnd* pParent = nullptr);

    // The sizes in bytes, kept as double, and their texts.
    void SetDiskSize(LONGLONG size);
    void SetFreeSize(LONGLONG size);
    // A free size nobody knows: the text in its place, no free share in the chart.
    void SetUnknownFreeSize(const CString& text);
    // "CHS: c/h/s, BPS: b".
    void SetGeometryText(LONGLONG cylinders, LONGLONG heads, LONGLONG sectorsPerTrack, DWORD bytesPerSector);

    CString m_strCaption;         // IDC_DISK_CAPTION: device caption, a blank and the bus type
    CString m_strTitle;
    CString m_strKind;
    CString m_strPartitionStyle;
    CString m_strState;           // IDC_DISK_STATE, the text box
    CString m_strFirstType;
    CString m_strSecondType;
    CString m_strSerialNumber;
    CString m_strRevision;
    CString m_strBusAddress;
    double m_dDiskSize = 0;
    double m_dFreeSize = 0;
    CString m_strDiskSize;
    CString m_strFreeSize;
    CString m_strGeometry;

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
    CStatic m_captionStatic;
    CFont m_titleFont;
    CFont m_fixedFont;
};
