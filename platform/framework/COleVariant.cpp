/*
 * Implements COleVariant over the OLE Automation variant functions. Each constructor first calls
 * VariantInit, so the value is VT_EMPTY before anything is stored. The typed assignments Clear the
 * old content, then set vt and the matching field. Copies go through VariantCopy, and CheckResult
 * turns its failure into the OLE exception. The destructor's VariantClear frees whatever the
 * variant owns.
 */
#include "COleVariant.h"

#include "COleDateTime.h"
#include "CException.h"

namespace {
// Turns a failing HRESULT into a thrown COleException; success codes pass silently.
void CheckResult(HRESULT hr)
{
    if (FAILED(hr))
        AfxThrowOleException(hr);
}
} // namespace

COleVariant::COleVariant()
{
    ::VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& varSrc)
{
    ::VariantInit(this);
    // VariantCopy duplicates BSTRs and adds references to interfaces, so the new object owns its
    // own copy.
    CheckResult(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(const VARIANT* pSrc)
{
    ::VariantInit(this);
    // A null pointer leaves the variant VT_EMPTY.
    if (pSrc != nullptr)
        CheckResult(::VariantCopy(this, const_cast<VARIANT*>(pSrc)));
}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc))
{
}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    ::VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(const CString& strSrc) : COleVariant(strSrc.GetString())
{
}

COleVariant::COleVariant(BYTE nSrc)
{
    ::VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    if (vtSrc == VT_BOOL)
    {
        vt = VT_BOOL;
        // Any nonzero value becomes VARIANT_TRUE, so 2 and -5 both store true.
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    }
    else
    {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    if (vtSrc == VT_BOOL)
    {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    }
    else if (vtSrc == VT_ERROR)
    {
        vt = VT_ERROR;
        // The long is stored as the SCODE.
        scode = lSrc;
    }
    else
    {
        vt = VT_I4;
        lVal = lSrc;
    }
}

// An int goes through the long constructor, so it becomes VT_I4.
COleVariant::COleVariant(int nSrc) : COleVariant(static_cast<long>(nSrc))
{
}

COleVariant::COleVariant(LONGLONG nSrc)
{
    ::VariantInit(this);
    vt = VT_I8;
    llVal = nSrc;
}

COleVariant::COleVariant(ULONGLONG nSrc)
{
    ::VariantInit(this);
    vt = VT_UI8;
    ullVal = nSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    ::VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    ::VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    ::VariantInit(this);
    *this = dateSrc;
}

COleVariant::~COleVariant()
{
    ::VariantClear(this);
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    // VariantCopy clears its destination first, so copying a variant onto itself would free the
    // content being copied.
    if (static_cast<const VARIANT*>(this) != &varSrc)
        CheckResult(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    // Clear frees the previous content, such as a BSTR or an interface, before the fields are
    // overwritten.
    Clear();
    vt = VT_BSTR;
    // A null string stores an empty BSTR, not a null one.
    bstrVal = ::SysAllocString(lpszSrc != nullptr ? lpszSrc : L"");
    if (bstrVal == nullptr)
    {
        // vt is reset before throwing, so the variant does not claim a BSTR it lacks.
        vt = VT_EMPTY;
        AfxThrowMemoryException();
    }
    return *this;
}

COleVariant& COleVariant::operator=(long lSrc)
{
    Clear();
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    Clear();
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    vt = VT_DATE;
    // Only the DATE number is stored; the COleDateTime status is not carried over.
    date = dateSrc.m_dt;
    return *this;
}

bool COleVariant::operator==(const VARIANT& varSrc) const
{
    if (this == &varSrc)
        return true;
    // Different types always compare unequal: VT_I4 5 and VT_I2 5 are not equal, because no
    // conversion is tried.
    if (vt != varSrc.vt)
        return false;
    switch (vt)
    {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BOOL: return boolVal == varSrc.boolVal;
    case VT_UI1: return bVal == varSrc.bVal;
    case VT_I2: return iVal == varSrc.iVal;
    case VT_I4:
    // VT_ERROR's scode shares storage with lVal, so one comparison serves both types.
    case VT_ERROR: return lVal == varSrc.lVal;
    case VT_I8: return llVal == varSrc.llVal;
    case VT_UI8: return ullVal == varSrc.ullVal;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8: return dblVal == varSrc.dblVal;
    case VT_DATE: return date == varSrc.date;
    case VT_CY: return cyVal.int64 == varSrc.cyVal.int64;
    case VT_BSTR:
        // BSTRs compare by length and then by raw characters, so the comparison is exact and
        // case-sensitive. SysStringLen counts a null BSTR as 0.
        return ::SysStringLen(bstrVal) == ::SysStringLen(varSrc.bstrVal)
               && ::memcmp(bstrVal, varSrc.bstrVal, ::SysStringLen(bstrVal) * sizeof(WCHAR)) == 0;
    // Any other type (interfaces, arrays, by-reference values) compares unequal unless both sides
    // are the same object.
    default: return false;
    }
}

void COleVariant::Clear()
{
    ::VariantClear(this);
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (pSrc == nullptr)
        pSrc = this;
    // Converting in place to the type already held skips VariantChangeType.
    if (pSrc == this && vt == vartype)
        return;
    // When pSrc is another variant, this receives the converted value and pSrc is left as it was.
    CheckResult(::VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc)
{
    // The old content is freed; afterwards this object owns what varSrc held.
    Clear();
    *static_cast<VARIANT*>(this) = varSrc;
    // varSrc is emptied so its content is not freed twice.
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT result = *this;
    // The caller now owns the returned content; emptying this keeps the destructor from freeing
    // it.
    vt = VT_EMPTY;
    return result;
}
