// Growable array of TYPE passed as ARG_TYPE. Indexes are checked: an index outside the array raises
// the invalid-argument exception instead of touching memory. Not thread-safe.
#pragma once

#include "CObject.h"
#include "CException.h"
#include "CollectionHelpers.h"

#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
    static_assert(!std::is_same_v<TYPE, bool>, "use BOOL elements: a bool array has no addressable elements");

public:
    CArray() = default;
    ~CArray() override = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // nGrowBy is the number of elements added per reallocation; -1 keeps the current setting.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        Reserve(nNewSize);
        try
        {
            m_data.resize(static_cast<size_t>(nNewSize));
        }
        catch (const std::bad_alloc&)
        {
            AfxThrowMemoryException();
        }
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    // Each indexed access goes through Checked, so -1 or GetSize() raises invalid-argument.
    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    // An empty array answers null, not a dangling pointer.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        // Copied first: newElement may refer into this array, which the resize can move.
        TYPE element(newElement);
        // Example: SetAtGrow(5, x) on a 2-element array makes it 6 long, with elements 2 to 4
        // value-initialized.
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[static_cast<size_t>(nIndex)] = std::move(element);
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArray& src)
    {
        INT_PTR nOldSize = GetSize();
        // Appending an array to itself is refused.
        if (&src == this)
            AfxThrowInvalidArgException();
        Reserve(nOldSize + src.GetSize());
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        TYPE element(newElement);
        // An index past the end first pads the array with value-initialized elements, then inserts
        // nCount copies there.
        if (nIndex > GetSize())
            SetSize(nIndex);
        Reserve(GetSize() + nCount);
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), element);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        // The array cannot insert itself, and a start past the end pads as InsertAt does.
        if (pNewArray == nullptr || pNewArray == this || nStartIndex < 0)
            AfxThrowInvalidArgException();
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        Reserve(GetSize() + pNewArray->GetSize());
        m_data.insert(m_data.begin() + nStartIndex, pNewArray->m_data.begin(), pNewArray->m_data.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The whole range must lie inside the array; nCount 0 at GetSize() is allowed and removes
        // nothing.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    void Serialize(CArchive& ar) override;

protected:
    size_t Checked(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<size_t>(nIndex);
    }
    // Grows only when nSize exceeds capacity. Growth is m_nGrowBy elements, or with 0 an eighth of
    // the size clamped to 4 to 1024, and never less than nSize. Example: size 100 with m_nGrowBy 0
    // reserves 112, with m_nGrowBy 10 reserves 110, and a request for 300 reserves 300.
    void Reserve(INT_PTR nSize)
    {
        if (static_cast<size_t>(nSize) <= m_data.capacity())
            return;
        size_t nGrow = static_cast<size_t>(m_nGrowBy > 0 ? m_nGrowBy : 0);
        if (nGrow == 0)
        {
            // Grow in proportion to the array, as the usual default does.
            nGrow = m_data.size() / 8;
            nGrow = nGrow < 4 ? 4 : (nGrow > 1024 ? 1024 : nGrow);
        }
        size_t nWanted = m_data.size() + nGrow;
        if (nWanted < static_cast<size_t>(nSize))
            nWanted = static_cast<size_t>(nSize);
        // Callers catch the frame work's memory exception, not the standard library's.
        if (nWanted > m_data.max_size())
            AfxThrowMemoryException();
        try
        {
            m_data.reserve(nWanted);
        }
        catch (const std::bad_alloc&)
        {
            AfxThrowMemoryException();
        }
    }

    std::vector<TYPE> m_data;
    // 0 selects proportional growth. SetSize only ever stores non-negative values here.
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        SerializeElements<TYPE>(ar, GetData(), GetSize());
        return;
    }
    // The old contents are dropped before loading. Example: a count of 2500 is read in parts of
    // 1024, 1024 and 452, so the array grows only as the elements actually arrive.
    DWORD_PTR nCount = ar.ReadCount();
    RemoveAll();
    // Grown as the data arrives: a damaged count ends in endOfFile, not in a huge allocation.
    const DWORD_PTR nChunk = 1024;
    while (nCount > 0)
    {
        INT_PTR nPart = static_cast<INT_PTR>(nCount < nChunk ? nCount : nChunk);
        INT_PTR nOldSize = GetSize();
        SetSize(nOldSize + nPart);
        SerializeElements<TYPE>(ar, GetData() + nOldSize, nPart);
        nCount -= static_cast<DWORD_PTR>(nPart);
    }
}
