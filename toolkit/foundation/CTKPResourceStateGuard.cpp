/*
 * Makes the toolkit's resource module the frame work's current resource handle for a scope, and
 * restores the saved handle when the scope ends.
 */
#include "CTKPResourceStateGuard.h"
#include "CTKPResourceManager.h"

CTKPResourceStateGuard::CTKPResourceStateGuard()
{
    const HMODULE module = GetResourceModule();
    // With no module set, nothing is switched, so the destructor leaves the handle alone.
    if (module == nullptr)
        return;
    m_saved = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
    m_switched = true;
}

CTKPResourceStateGuard::~CTKPResourceStateGuard()
{
    if (m_switched)
        AfxSetResourceHandle(m_saved);
}
