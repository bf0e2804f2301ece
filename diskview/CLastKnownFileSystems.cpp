#include "CLastKnownFileSystems.h"

namespace hvdv {

void CLastKnownFileSystems::Note(DWORD unique, const std::wstring& fileSystem)
{
    if (unique == 0 || fileSystem.empty())
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_fileSystems[unique] = fileSystem;
}

std::wstring CLastKnownFileSystems::Of(DWORD unique)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_fileSystems.find(unique);
    return found != m_fileSystems.end() ? found->second : std::wstring();
}

} // namespace hvdv
