// CGraphItemList: the owned, ordered slices of a pie chart. Starts with room for 10 items and
// grows by 100 whenever an item finds it full. Used on the thread of the chart's window.
#pragma once

#include "CGraphItem.h"

class CGraphItemList
{
public:
    CGraphItemList();
    ~CGraphItemList();
    CGraphItemList(const CGraphItemList&) = delete;
    CGraphItemList& operator=(const CGraphItemList&) = delete;

    void Add(float value, DWORD topColor, DWORD sideColor);
    void Clear();
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // Null for an index out of range.
    const CGraphItem* GetAt(int index) const;

private:
    int m_count = 0;
    int m_capacity = 10;
    CGraphItem** m_items;
};
