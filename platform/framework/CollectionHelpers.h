// Element helpers shared by the collection templates: comparison, hashing and archive form.
// Specialise CompareElements, HashKey or SerializeElements for a type that needs its own rule.
#pragma once

#include "CArchive.h"
#include "CException.h"
#include "CString.h"

#include <cwchar>
#include <type_traits>

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

inline UINT AfxHashString(LPCWSTR lpsz)
{
    UINT nHash = 0;
    if (lpsz != nullptr)
    {
        while (*lpsz != L'\0')
            nHash = (nHash << 5) + nHash + static_cast<UINT>(*lpsz++);
    }
    return nHash;
}

// Integers hash to themselves, pointers to their address without the alignment bits, strings by
// their characters.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    using TKey = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_integral_v<TKey> || std::is_enum_v<TKey>)
        return static_cast<UINT>(static_cast<ULONGLONG>(key) ^ (static_cast<ULONGLONG>(key) >> 32));
    else if constexpr (std::is_convertible_v<ARG_KEY, LPCWSTR>)
        return AfxHashString(static_cast<LPCWSTR>(key));
    else if constexpr (std::is_pointer_v<TKey>)
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        static_assert(std::is_integral_v<TKey>, "specialise HashKey for this key type");
}

// Archive form of nCount elements: plain data as raw bytes, other types through their operators.
template <class TYPE>
inline void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (std::is_trivially_copyable_v<TYPE>)
    {
        const ULONGLONG nBytes = static_cast<ULONGLONG>(nCount) * sizeof(TYPE);
        if (nBytes > 0x7FFFFFFF)
            AfxThrowArchiveException(CArchiveException::genericException);
        if (ar.IsStoring())
            ar.Write(pElements, static_cast<UINT>(nBytes));
        else
            ar.EnsureRead(pElements, static_cast<UINT>(nBytes));
    }
    else
    {
        for (INT_PTR n = 0; n < nCount; ++n)
        {
            if (ar.IsStoring())
                ar << pElements[n];
            else
                ar >> pElements[n];
        }
    }
}
