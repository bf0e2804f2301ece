// One page of a property sheet or wizard: a child dialog that the sheet's common control creates
// from m_psp (public, so callers may change its flags or template before the sheet runs). The
// sheet's notifications become virtual calls: OnSetActive (the base reloads the controls from the
// members on every activation after the first), OnKillActive (the base saves them), OnWizardNext
// and OnWizardBack (0 goes on, -1 stays, a template id jumps), OnWizardFinish (FALSE refuses).
// EndDialog on a page ends the whole sheet with that value. Runs on the sheet's thread.
#pragma once

#include "CDialog.h"

#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    void OnOK() override;
    void OnCancel() override;

    void CancelToClose();
    void SetModified(BOOL bChanged = TRUE);
    // Ends the sheet that holds this page.
    void EndDialog(int nEndID);
    CPropertySheet* GetParentSheet() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGEW m_psp;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT HandlePageInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bFirstSetActive = TRUE;

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
    static UINT CALLBACK PageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGEW ppsp);

    CString m_strCaption;
    CString m_strTemplate;
    friend class CPropertySheet;
};
