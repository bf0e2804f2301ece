// Property sheet or wizard over the common control. m_psh is public: callers set PSH_WIZARD or
// clear PSH_HASHELP before the sheet runs. DoModal runs the sheet modeless inside a modal loop that
// ends when the control reports no current page (after Finish, OK or Cancel) or when EndDialog is
// called; it answers the last push button pressed (ID_WIZFINISH, IDOK, IDCANCEL) or the EndDialog
// value. Pages can be added and removed while the sheet runs, also from a page's OnWizardNext.
// Create makes a modeless sheet whose owner runs its own loop. UI or worker thread, as a dialog.
#pragma once

#include "AfxFrameIds.h"
#include "CPropertyPage.h"
#include "CWnd.h"

#include <prsht.h>
#include <vector>

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CWnd* GetTabControl() const;

    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void SetWizardMode();
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    void PressButton(int nButton);
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }

    virtual INT_PTR DoModal();
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    void EndDialog(int nEndID);

    BOOL ContinueModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADERW m_psh;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Starts the control modeless; the window is attached to this object while it initialises.
    HWND StartSheet(HWND hWndOwner);

    std::vector<CPropertyPage*> m_pages;
    std::vector<HPROPSHEETPAGE> m_pageHandles;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bModeless = FALSE;
    int m_nLastButton = IDCANCEL;
    DWORD m_dwCreateStyle = static_cast<DWORD>(-1);
    DWORD m_dwCreateExStyle = 0;

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
};
