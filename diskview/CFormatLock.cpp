#include "CFormatLock.h"

namespace hvdv {

namespace {

CRITICAL_SECTION& FormatSection()
{
    static CRITICAL_SECTION* section = [] {
        static CRITICAL_SECTION cs;
        ::InitializeCriticalSection(&cs);
        return &cs;
    }();
    return *section;
}

} // namespace

CFormatLock::CFormatLock(const std::function<bool()>& cancelled, const std::function<void()>& waiting)
{
    bool announced = false;
    for (;;) {
        if (::TryEnterCriticalSection(&FormatSection())) {
            m_held = true;
            return;
        }
        if (!announced) {
            announced = true;
            if (waiting)
                waiting();
        }
        if (cancelled && cancelled())
            return;
        ::Sleep(kPollMs);
    }
}

CFormatLock::~CFormatLock()
{
    if (m_held)
        ::LeaveCriticalSection(&FormatSection());
}

bool CFormatLock::IsBusy()
{
    if (!::TryEnterCriticalSection(&FormatSection()))
        return true;
    ::LeaveCriticalSection(&FormatSection());
    return false;
}

} // namespace hvdv
