/*
 * Pins spaces on Add and unpins each on Release, which the destructor and move-assignment run, so
 * every pin is undone exactly once.
 */
#include "CSpaceSnapshot.h"

namespace hvdv {

CSpaceSnapshot::~CSpaceSnapshot() { Release(); }

CSpaceSnapshot::CSpaceSnapshot(CSpaceSnapshot&& other) noexcept : m_spaces(std::move(other.m_spaces))
{
    // Clearing the source keeps its destructor from unpinning the moved spaces a second time.
    other.m_spaces.clear();
}

CSpaceSnapshot& CSpaceSnapshot::operator=(CSpaceSnapshot&& other) noexcept
{
    if (this != &other) {
        Release();
        m_spaces = std::move(other.m_spaces);
        other.m_spaces.clear();
    }
    return *this;
}

void CSpaceSnapshot::Add(CDiskviewPartGui* space)
{
    if (!space)
        return;
    space->Pin();
    m_spaces.push_back(space);
}

void CSpaceSnapshot::Release()
{
    for (CDiskviewPartGui* space : m_spaces)
        space->Unpin();
    m_spaces.clear();
}

} // namespace hvdv
