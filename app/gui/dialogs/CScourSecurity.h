// CScourSecurity: the wipe-method dialog: six methods in a combo box, a description of the
// chosen one and a check box that stops the question for later wipes. askScourMethod decides
// whether to show it, and turns the choice into the engine's method code, remembering it in
// the user's profile. Used on the worker thread of the wipe that asks.
//
// The warning shows its whole text: at initialisation it grows to the height the text needs,
// moving what lies below it and the dialog's bottom by as much, and never shrinks below the
// template. The dialog stays within the work area of its monitor; a text longer than that room
// shows in a read-only edit of the same place, id and font that scrolls, and that Tab reaches
// after the method, so the keys scroll it too.
#pragma once

#include "DialogsFramework.h"
#include "QuonrsIds.h"

class CScourSecurity : public CDialog
{
public:
    enum { IDD = IDD_WIPE };
    enum { kRowCount = 6 };
    CScourSecurity(CWnd* pParent, int nRow);

    int m_nRow;                  // the chosen combo row
    int m_nDoNotAskAgain = 0;    // check box IDC_DONT_ASK_AGAIN
    CString m_strTarget;         // what the wipe overwrites; empty: the template's warning stays

    // The table of rows: engine method code, row text and description string ids. Any other
    // row shows row 0's texts.
    static int RowToMethod(int nRow);
    static int MethodToRow(int nMethod);
    static UINT RowText(int nRow);
    static UINT RowDescription(int nRow);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnMethodChanged();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void FitWarningToText();
    void ScrollWarning(const CRect& place, const CString& text);
    void KeepInWorkArea();

    CComboBox m_methods;
    CStatic m_description;
    CStatic m_warning;
    CEdit m_scrollingWarning; // made only when the warning's text overflows the work area
};

// The wipe method to use: the remembered one when the user asked not to be asked again, else
// the dialog's choice (remembered), or 5 when the user cancelled. Settings: CScourSettings.
// pAsked, when given, tells whether the dialog was shown (its OK then confirmed the wipe).
// pszTarget, when given, is the sentence that names what the wipe overwrites; the dialog shows it
// in place of its general warning.
int askScourMethod(bool* pAsked = nullptr, LPCWSTR pszTarget = nullptr);
