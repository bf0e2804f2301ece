#pragma once
// CTKPCommandBarList: an ordered list of command bars holding one reference on each.
#include "Framework.h"
#include <vector>

class CTKPCommandBar;

class CTKPCommandBarList : public CCmdTarget {
public:
    CTKPCommandBarList() = default;
    ~CTKPCommandBarList() override;

    void Add(CTKPCommandBar* bar);          // takes over the caller's reference
    void Remove(CTKPCommandBar* bar);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CTKPCommandBar* GetAt(int index) const;
    CTKPCommandBar* FindCommandBar(UINT barId) const;
    BOOL Lookup(const CTKPCommandBar* bar) const;

protected:
    std::vector<CTKPCommandBar*> m_bars;
};
