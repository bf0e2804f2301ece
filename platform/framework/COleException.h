// Raised when an OLE/COM call fails; m_sc holds the failing status code.
#pragma once

#include "CException.h"

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    // The status code of any frame-work exception: m_sc for OLE ones, E_OUTOFMEMORY, E_UNEXPECTED otherwise.
    static SCODE PASCAL Process(const CException* pAnyException);

    SCODE m_sc;
};
