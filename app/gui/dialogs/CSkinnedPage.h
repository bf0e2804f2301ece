// CSkinnedPage: a wizard page with the dialogs' shared look (CDialogSkin): the background, the
// title static in bold and white, the thin frame, and the control colours in the plain or the
// standard form. On every activation it sends the bold font to the title, posts the page's
// wizard buttons to the sheet (unless the page posts none) and then runs the frame work's
// activation; once the sheet has taken the buttons, a page whose focus was lost with them (a
// button disabled under it) gives the focus to a control again. Used on the sheet's thread.
#pragma once

#include "CDialogSkin.h"
#include "DialogsFramework.h"

#include <utility>
#include <vector>

class CSkinnedPage : public CPropertyPage
{
public:
    enum EForm
    {
        FORM_PLAIN,      // white edit boxes, transparent texts over the null brush
        FORM_STANDARD,   // transparent texts over the pattern brush when themed
    };
    static const int kNoButtons = -1;

    CSkinnedPage(UINT nIDTemplate, UINT nTitleId, EForm form);

    BOOL OnSetActive() override;
    BOOL OnInitDialog() override;

    // Another wizard's words on the same page (the new simple volume's on the new-partition
    // pages): the page's caption and the texts of the listed controls (control id, string id),
    // put in place when the page is made. Called before the sheet runs.
    void SetWording(UINT captionId, const std::vector<std::pair<int, UINT>>& texts);

protected:
    // PSWIZB_* flags posted on activation, or kNoButtons.
    virtual int WizardButtons() const = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnSettleFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CStatic m_title;
    CDialogSkin m_skin;

private:
    UINT m_nTitleId;
    EForm m_form;
    CString m_strWordingCaption; // the page's caption while the sheet runs (PSP_USETITLE)
    std::vector<std::pair<int, UINT>> m_wording;
};
