// Open or save file dialog. The filter is given as "Text|*.txt|All|*.*||" (the '|' become the
// separators the system wants); m_ofn is public for callers that set more. DoModal answers IDOK
// with a chosen file, IDCANCEL otherwise. The dialog's thread only.
#pragma once

#include "CCommonDialog.h"

#include <commdlg.h>
#include <vector>

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAMEW m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    std::vector<wchar_t> m_filter;
    CString m_strDefExt;
    std::vector<wchar_t> m_fileName;
};
