#pragma once
#include "Framework.h"

class CTKPPropExchange;

// CTKPPropExchangeEnumerator: walks the numbered sub-sections "<base>0", "<base>1", ... of an
// exchanger. Start exchanges the count (as the property "Count", or in the compact form of the
// medium) and answers the first position; Next hands out the next section (the caller releases
// it) and clears the position after the last one. The exchanger is not owned. One thread.
class CTKPPropExchangeEnumerator {
public:
    CTKPPropExchangeEnumerator(CTKPPropExchange* exchange, LPCWSTR baseName);
    virtual ~CTKPPropExchangeEnumerator() = default;
    CTKPPropExchangeEnumerator(const CTKPPropExchangeEnumerator&) = delete;
    CTKPPropExchangeEnumerator& operator=(const CTKPPropExchangeEnumerator&) = delete;

    // When loading, count is ignored and replaced by the stored one (GetCount).
    virtual POSITION Start(DWORD count, BOOL compact = FALSE);
    virtual CTKPPropExchange* Next(POSITION& position);

    DWORD GetCount() const { return m_nCount; }

protected:
    CTKPPropExchange* m_pExchange;
    CString m_strBaseName;
    DWORD m_nCount = 0;
};
