#pragma once
#include "CDiskviewPartGui.h"

#include <vector>

namespace hvdv {

// The spaces a row's worker acts on, taken under the row's child lock and pinned: while the
// worker walks them (and runs dialogs and engine calls on them), a reconciliation on the
// user-interface thread may drop them from the row but does not free them. The worker owns
// the snapshot; it is not shared between threads.
class CSpaceSnapshot {
public:
    CSpaceSnapshot() = default;
    ~CSpaceSnapshot();
    CSpaceSnapshot(CSpaceSnapshot&& other) noexcept;
    CSpaceSnapshot& operator=(CSpaceSnapshot&& other) noexcept;
    CSpaceSnapshot(const CSpaceSnapshot&) = delete;
    CSpaceSnapshot& operator=(const CSpaceSnapshot&) = delete;

    // Pins the space and keeps it (null is ignored).
    void Add(CDiskviewPartGui* space);
    bool empty() const { return m_spaces.empty(); }
    size_t size() const { return m_spaces.size(); }
    CDiskviewPartGui* operator[](size_t i) const { return m_spaces[i]; }
    CDiskviewPartGui* front() const { return m_spaces.empty() ? nullptr : m_spaces.front(); }
    std::vector<CDiskviewPartGui*>::const_iterator begin() const { return m_spaces.begin(); }
    std::vector<CDiskviewPartGui*>::const_iterator end() const { return m_spaces.end(); }

private:
    void Release();

    std::vector<CDiskviewPartGui*> m_spaces;
};

} // namespace hvdv
