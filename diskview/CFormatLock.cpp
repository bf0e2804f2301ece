#include "CFormatLock.h"

#include "AfxStaticOrder.h"
#include "CStaticOrderNote.h"

namespace hvdv {

namespace {

// Both are built during static construction, before the logger, so they exist before any
// thread can format and outlive every worker. The lock object's acquired state is shared by all
// threads: it is what a waiting format and IsBusy read. It is taken only by an attempt that does
// not wait (Lock(0)), so it is set only on the thread that holds the section.
CCriticalSection g_formatLockSection AFX_STATIC_ORDER(afxOrderFormatLock);
CStaticOrderNote g_formatLockSectionNote AFX_STATIC_ORDER(afxOrderFormatLock)("format-lock-section");
CSingleLock g_formatLock AFX_STATIC_ORDER(afxOrderFormatLockObject)(&g_formatLockSection);
CStaticOrderNote g_formatLockNote AFX_STATIC_ORDER(afxOrderFormatLockObject)("format-lock");

// Takes the section when it is free, without waiting.
bool TryTake()
{
    return g_formatLock.Lock(0) != FALSE;
}

} // namespace

CFormatLock::CFormatLock(const std::function<bool()>& cancelled, const std::function<void()>& waiting)
{
    bool announced = false;
    for (;;) {
        if (TryTake()) {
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
        g_formatLock.Unlock();
}

bool CFormatLock::IsBusy()
{
    return g_formatLock.IsLocked() != FALSE;
}

} // namespace hvdv
