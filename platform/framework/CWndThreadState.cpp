#include "CWndThreadState.h"
#include "AfxProcessEnd.h"
#include "CDC.h"
#include "CGdiObject.h"
#include "CImageList.h"
#include "CMenu.h"
#include "CWnd.h"

namespace {

DWORD StateSlot();

// The state lives in a fiber-local slot whose callback deletes it at thread exit. A compiler
// thread_local with a destructor is not used: with this tool chain its clean-up could run after
// the thread's emulated TLS block was freed, calling through freed memory when a raw worker
// thread (one that ran a dialog) ended. A wrapper destroyed after the state gets a fresh state
// rather than a dangling one. The state of the thread that ends the process is left to the
// process's end: the system runs its callback only after the static objects were destroyed, and
// its temporary wrappers and hooks go with the process (AfxIsProcessEnding).
void WINAPI DeleteStateAtThreadExit(PVOID p)
{
    if (AfxIsProcessEnding())
        return;
    ::FlsSetValue(StateSlot(), nullptr);
    delete static_cast<CWndThreadState*>(p);
}

DWORD StateSlot()
{
    static const DWORD s_slot = ::FlsAlloc(&DeleteStateAtThreadExit);
    return s_slot;
}

} // namespace

CWndThreadState* AFXAPI AfxGetWndThreadState()
{
    auto* pState = static_cast<CWndThreadState*>(::FlsGetValue(StateSlot()));
    if (pState == nullptr)
    {
        pState = new CWndThreadState;
        ::FlsSetValue(StateSlot(), pState);
    }
    return pState;
}

CWndThreadState::CWndThreadState() = default;

CWndThreadState::~CWndThreadState()
{
    DeleteTempMaps();
    if (m_hHookCbt != nullptr)
        ::UnhookWindowsHookEx(m_hHookCbt);
}

void CWndThreadState::ReleaseCreationHook()
{
    if (m_hHookCbt != nullptr && m_nHookNesting == 0)
    {
        ::UnhookWindowsHookEx(m_hHookCbt);
        m_hHookCbt = nullptr;
    }
}

void CWndThreadState::DeleteTempMaps()
{
    m_windows.DeleteTemp();
    m_dcs.DeleteTemp();
    m_gdiObjects.DeleteTemp();
    m_menus.DeleteTemp();
    m_imageLists.DeleteTemp();
}
