/*
 * Resolves a pane's drawing font and image through its status bar: the pane's own font once it has
 * a handle, else the bar's; the image looked up by index.
 */
#include "CTKPStatusBarPane.h"

#include "CTKPImageManager.h"
#include "CTKPStatusBar.h"

CFont* CTKPStatusBarPane::GetTextFont() const
{
    if (m_font.GetSafeHandle() != nullptr)
        return const_cast<CFont*>(&m_font);
    return m_pStatusBar != nullptr ? m_pStatusBar->GetBarFont() : nullptr;
}

CTKPImageManagerIcon* CTKPStatusBarPane::GetIcon() const
{
    if (m_nIconIndex < 0 || m_pStatusBar == nullptr)
        return nullptr;
    // Width 0: the icon as it was added, unscaled.
    return m_pStatusBar->GetImageManager()->FindIcon(static_cast<UINT>(m_nIconIndex), 0);
}
