// Dialog box from a template, modal (DoModal) or modeless (Create). The template comes from the
// resource handle (a template id or name) or from memory (CreateIndirect/InitModalIndirect). The
// object is attached while the window is created, so WM_SETFONT (OnSetFont) and WM_INITDIALOG
// (OnInitDialog, which loads the controls through data exchange) reach it. OK saves the controls
// and ends with IDOK; Cancel and the close box end with IDCANCEL.
//
// DoModal may run on a worker thread with another thread's window (the main frame) as owner: the
// owner's top-level window is disabled for the run and enabled again afterwards, the two threads
// share their keyboard and activation state for the run (CModalInputLink), the modal loop
// sends WM_KICKIDLE to the dialog and never runs the application's idle work, and message
// pre-translation stays within the dialog's own thread. Every other method runs on the dialog's
// thread.
#pragma once

#include "AfxFrameIds.h"
#include "CDataExchange.h"
#include "CWnd.h"

class CFont;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Modal use: an in-memory template instead of a resource, then DoModal.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    // Creates the window from the template and attaches this object while it is created.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent, HINSTANCE hInst);
    // The template of the dialog (resource or memory); null when the resource is missing.
    LPCDLGTEMPLATE FindTemplate(HINSTANCE& hInst) const;
    // The owner of a modal run: the given parent's (or main window's) top-level window.
    HWND FindModalOwner() const;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTemplateName;
};

// Dialog procedure of every frame-work dialog: the object's window procedure handles everything,
// so the dialog manager's own procedure answers nothing itself.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
