/*
 * Sections are numbered from 0 in their names, while positions count from 1, so a null position
 * can mark the end.
 */
#include "CTKPPropExchangeEnumerator.h"
#include "CTKPPropExchange.h"

CTKPPropExchangeEnumerator::CTKPPropExchangeEnumerator(CTKPPropExchange* exchange, LPCWSTR baseName)
    : m_pExchange(exchange), m_strBaseName(baseName)
{
}

POSITION CTKPPropExchangeEnumerator::Start(DWORD count, BOOL compact)
{
    m_nCount = count;
    if (m_pExchange == nullptr)
        return nullptr;
    if (!compact) {
        int value = static_cast<int>(m_nCount);
        ExchangePropInt(m_pExchange, L"Count", value, 0);
        m_nCount = static_cast<DWORD>(value);
    } else if (m_pExchange->IsLoading()) {
        m_nCount = m_pExchange->ReadCount();
    } else {
        m_pExchange->WriteCount(m_nCount);
    }
    // Position 1 is the first section; a zero count gives null at once, so the caller's loop never
    // runs.
    return m_nCount != 0 ? reinterpret_cast<POSITION>(1) : nullptr;
}

CTKPPropExchange* CTKPPropExchangeEnumerator::Next(POSITION& position)
{
    const DWORD index = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(position));
    CString name;
    name.Format(L"%s%i", m_strBaseName.GetString(), static_cast<int>(index - 1));
    CTKPPropExchange* section = m_pExchange->GetSection(name);
    // With a count of 3, positions 1, 2 and 3 open "<base>0" to "<base>2", and the third call
    // clears the position.
    position = index + 1 > m_nCount ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 1));
    return section;
}
