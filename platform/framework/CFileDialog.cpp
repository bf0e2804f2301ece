/*
 * Fills an OPENFILENAMEW from the constructor's arguments, using buffers the dialog owns. DoModal
 * runs the system open or save dialog, and the getters split the chosen path into name, extension
 * and title by searching from the right.
 */
#include "CFileDialog.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_fileName(32768, L'\0')
{
    ZeroMemory(&m_ofn, sizeof(m_ofn));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    if (lpszFileName != nullptr)
        ::lstrcpynW(m_fileName.data(), lpszFileName, static_cast<int>(m_fileName.size()));
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    if (lpszDefExt != nullptr)
    {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter != nullptr)
    {
        // "a|b|c|d||" becomes "a\0b\0c\0d\0\0".
        for (const wchar_t* p = lpszFilter; *p != 0; ++p)
            m_filter.push_back(*p == L'|' ? L'\0' : *p);
        // The two extra nulls end the list even when the caller leaves off the trailing "||":
        // "Text|*.txt" becomes "Text\0*.txt\0\0".
        m_filter.push_back(L'\0');
        m_filter.push_back(L'\0');
        m_ofn.lpstrFilter = m_filter.data();
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = FindModalOwner();
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // A cancelled dialog and a failed one both give IDCANCEL.
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    // ReverseFind gives -1 when the character is absent, so a bare name is kept whole. In
    // "C:\dir/a.txt" the '/' at 6 beats the '\' at 2, and "a.txt" results.
    int nSlash = path.ReverseFind(L'\\');
    const int nForward = path.ReverseFind(L'/');
    if (nForward > nSlash)
        nSlash = nForward;
    return path.Mid(nSlash + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int nDot = name.ReverseFind(L'.');
    // "a.tar.gz" gives "gz" here and "a.tar" as title; "README" gives an empty extension and
    // itself as title.
    return nDot < 0 ? CString() : name.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int nDot = name.ReverseFind(L'.');
    return nDot < 0 ? name : name.Left(nDot);
}
