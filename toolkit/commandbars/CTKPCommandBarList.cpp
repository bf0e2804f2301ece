/*
 * Keeps bars in insertion order and owns one reference per entry. Add accepts the caller's
 * reference, and Remove or RemoveAll give it back through InternalRelease. A null pointer is never
 * stored, and adding a bar twice stores two entries.
 */
#include "CTKPCommandBarList.h"
#include "CTKPCommandBar.h"
#include <algorithm>

CTKPCommandBarList::~CTKPCommandBarList()
{
    RemoveAll();
}

void CTKPCommandBarList::Add(CTKPCommandBar* bar)
{
    if (bar)
        m_bars.push_back(bar);
}

void CTKPCommandBarList::Remove(CTKPCommandBar* bar)
{
    // A bar not in the list is left alone and not released. Only its first occurrence is removed.
    auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end())
        return;
    m_bars.erase(it);
    bar->InternalRelease();
}

void CTKPCommandBarList::RemoveAll()
{
    // The list is emptied before any release, so a release that reaches back into the list sees it
    // empty.
    std::vector<CTKPCommandBar*> bars;
    bars.swap(m_bars);
    for (CTKPCommandBar* bar : bars)
        bar->InternalRelease();
}

CTKPCommandBar* CTKPCommandBarList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_bars[static_cast<size_t>(index)] : nullptr;
}

CTKPCommandBar* CTKPCommandBarList::FindCommandBar(UINT barId) const
{
    for (CTKPCommandBar* bar : m_bars)
        if (bar->GetBarID() == barId)
            return bar;
    return nullptr;
}

BOOL CTKPCommandBarList::Lookup(const CTKPCommandBar* bar) const
{
    return std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end();
}
