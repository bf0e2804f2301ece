/*
 * Keeps heap-allocated items in a raw pointer array. Add moves the pointers into an array 100
 * larger when it is full, and Clear deletes the items but keeps the array and its capacity.
 */
#include "CGraphItemList.h"

CGraphItemList::CGraphItemList() : m_items(new CGraphItem*[10]) {}

CGraphItemList::~CGraphItemList()
{
    Clear();
    delete[] m_items;
}

void CGraphItemList::Add(float value, DWORD topColor, DWORD sideColor)
{
    if (m_count == m_capacity) {
        CGraphItem** grown = new CGraphItem*[m_capacity + 100];
        for (int i = 0; i < m_count; ++i)
            grown[i] = m_items[i];
        delete[] m_items;
        m_items = grown;
        m_capacity += 100;
    }
    m_items[m_count] = new CGraphItem(value, topColor, sideColor);
    ++m_count;
}

void CGraphItemList::Clear()
{
    for (int i = 0; i < m_count; ++i)
        delete m_items[i];
    m_count = 0;
}

const CGraphItem* CGraphItemList::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_items[index] : nullptr;
}
