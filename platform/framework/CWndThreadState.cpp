#include "CWndThreadState.h"
#include "CDC.h"
#include "CGdiObject.h"
#include "CImageList.h"
#include "CMenu.h"
#include "CWnd.h"

namespace {

// Holder whose destructor runs at thread exit. A wrapper destroyed after it (a static object at
// process exit) gets a fresh state rather than a dangling one.
struct StateHolder
{
    CWndThreadState* pState = nullptr;
    ~StateHolder()
    {
        CWndThreadState* p = pState;
        pState = nullptr;
        delete p;
    }
};

thread_local StateHolder t_state;

} // namespace

CWndThreadState* AFXAPI AfxGetWndThreadState()
{
    if (t_state.pState == nullptr)
        t_state.pState = new CWndThreadState;
    return t_state.pState;
}

CWndThreadState::CWndThreadState() = default;

CWndThreadState::~CWndThreadState()
{
    DeleteTempMaps();
    if (m_hHookCbt != nullptr)
        ::UnhookWindowsHookEx(m_hHookCbt);
}

void CWndThreadState::DeleteTempMaps()
{
    m_windows.DeleteTemp();
    m_dcs.DeleteTemp();
    m_gdiObjects.DeleteTemp();
    m_menus.DeleteTemp();
    m_imageLists.DeleteTemp();
}
