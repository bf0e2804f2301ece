#include "CWndThreadState.h"
#include "CThreadLocalObject.h"
#include "CDC.h"
#include "CGdiObject.h"
#include "CImageList.h"
#include "CMenu.h"
#include "CWnd.h"

namespace {

CThreadLocal<CWndThreadState> g_wndThreadState;

} // namespace

CWndThreadState* AFXAPI AfxGetWndThreadState()
{
    return g_wndThreadState.GetData();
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
