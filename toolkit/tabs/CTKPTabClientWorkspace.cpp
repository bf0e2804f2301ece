/*
 * Connects a tab manager to the child windows of a frame. Each tab item's data holds a child
 * window handle: AddChild sets it, and GetItemWindow and FindChild read it back. Painting, layout
 * and activation go back to the owning client window through m_client, which must outlive this
 * object. Redraws become invalidations of that window.
 */
#include "CTKPTabClientWorkspace.h"

#include "CTKPTabClientWnd.h"
#include "CTKPTabPaintManager.h"

namespace {
// A window that does not answer its icon query within this time is drawn without one.
const UINT kIconQueryTimeoutMs = 100;
}

CTKPTabClientWorkspace::CTKPTabClientWorkspace(CTKPTabClientWnd* client) : m_client(client)
{
    // Registers with the paint manager for the object's lifetime; the destructor removes it again,
    // so m_client must still answer GetPaintManager at that point.
    GetPaintManager()->AddAtom(this);
}

CTKPTabClientWorkspace::~CTKPTabClientWorkspace()
{
    GetPaintManager()->RemoveAtom(this);
}

CTKPTabPaintManager* CTKPTabClientWorkspace::GetPaintManager() const
{
    return m_client->GetPaintManager();
}

void CTKPTabClientWorkspace::RedrawControl(LPCRECT rect, BOOL)
{
    // The animate flag is ignored; FALSE leaves the background unerased until the repaint.
    if (m_client->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_client->GetSafeHwnd(), rect, FALSE);
}

BOOL CTKPTabClientWorkspace::DrawIcon(CDC* dc, CPoint point, CTKPTabManagerItem* item, BOOL draw, CSize& size) const
{
    HWND child = GetItemWindow(item);
    if (child == nullptr || !::IsWindow(child))
        return FALSE;
    // The timeout and SMTO_ABORTIFHUNG keep a hung child from stalling tab painting; on failure
    // answer stays 0 and the class small icon is tried instead.
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(child, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, kIconQueryTimeoutMs, &answer);
    HICON icon = reinterpret_cast<HICON>(answer);
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(child, GCLP_HICONSM));
    if (icon == nullptr)
        return FALSE;
    if (draw)
        ::DrawIconEx(dc->GetSafeHdc(), point.x, point.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    return TRUE;
}

void CTKPTabClientWorkspace::Reposition()
{
    m_client->RepositionWorkspace(this);
}

void CTKPTabClientWorkspace::OnItemClick(CTKPTabManagerItem* item)
{
    CTKPTabManager::OnItemClick(item);
    // Selection runs first, so the tab is current when the child is activated.
    m_client->ActivateChild(GetItemWindow(item));
}

void CTKPTabClientWorkspace::OnNavigateButtonClick(UINT id)
{
    HWND child = GetItemWindow(GetSelectedItem());
    // Only the close button acts here; posting lets the child close after the click handling has
    // returned.
    if (id == kButtonClose && child != nullptr)
        ::PostMessageW(child, WM_CLOSE, 0, 0);
}

CTKPTabManagerItem* CTKPTabClientWorkspace::FindChild(HWND child) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemWindow(GetItem(i)) == child)
            return GetItem(i);
    }
    return nullptr;
}

HWND CTKPTabClientWorkspace::GetItemWindow(const CTKPTabManagerItem* item) const
{
    return item != nullptr ? reinterpret_cast<HWND>(item->GetData()) : nullptr;
}

CTKPTabManagerItem* CTKPTabClientWorkspace::AddChild(HWND child)
{
    CTKPTabManagerItem* item = new CTKPTabManagerItem();
    item->SetData(reinterpret_cast<DWORD_PTR>(child));
    // Titles longer than 255 characters are cut; the zeroed buffer gives an empty caption when
    // nothing is copied.
    WCHAR title[256] = {};
    ::GetWindowTextW(child, title, static_cast<int>(sizeof(title) / sizeof(title[0])));
    item->SetCaption(title);
    item->SetImageIndex(0);
    // Appends the item at the end; the manager takes the new item's reference.
    return AddItem(GetItemCount(), item);
}
