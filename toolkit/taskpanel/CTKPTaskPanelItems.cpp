#include "CTKPTaskPanelItems.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelItem.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeEnumerator.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CTKPTaskPanelItems, CCmdTarget)

CTKPTaskPanelItems::CTKPTaskPanelItems(CTKPTaskPanel* panel, CCmdTarget* owner) : m_pPanel(panel), m_pOwner(owner) {}

CTKPTaskPanelItems::~CTKPTaskPanelItems()
{
    // Whoever owns the collection empties it first; what is left only loses its reference.
    for (CTKPTaskPanelItem* item : m_arrItems)
        item->InternalRelease();
    m_arrItems.clear();
}

CRuntimeClass* CTKPTaskPanelItems::GetItemRuntimeClass() const
{
    return nullptr;
}

void CTKPTaskPanelItems::Reposition(BOOL animate) const
{
    if (m_pPanel != nullptr)
        m_pPanel->RepositionPanel(animate);
}

CTKPTaskPanelItem* CTKPTaskPanelItems::Add(CTKPTaskPanelItem* item, UINT id)
{
    item->SetPanel(m_pPanel);
    item->SetID(id);
    return InsertAt(-1, item);
}

CTKPTaskPanelItem* CTKPTaskPanelItems::InsertAt(int index, CTKPTaskPanelItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_arrItems.insert(m_arrItems.begin() + index, item);
    item->SetParentItems(this);
    item->SetPanel(m_pPanel);
    Reposition(TRUE);
    return item;
}

void CTKPTaskPanelItems::Move(CTKPTaskPanelItem* item, int index)
{
    const int current = IndexOf(item);
    if (current < 0)
        return;
    index = std::max(0, std::min(index, GetCount() - 1));
    if (index == current)
        return;
    m_arrItems.erase(m_arrItems.begin() + current);
    m_arrItems.insert(m_arrItems.begin() + index, item);
    Reposition(FALSE);
}

void CTKPTaskPanelItems::Detach(CTKPTaskPanelItem* item)
{
    // The item is out of the array before the panel tells its owner (code 10), so the owner can
    // remove further items, or this one again, without finding a stale entry.
    if (m_pPanel != nullptr)
        m_pPanel->OnItemRemoved(item);
    item->OnRemoved();
    item->SetParentItems(nullptr);
    item->InternalRelease();
}

void CTKPTaskPanelItems::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    CTKPTaskPanelItem* item = m_arrItems[index];
    m_arrItems.erase(m_arrItems.begin() + index);
    Detach(item);
    Reposition(TRUE);
}

void CTKPTaskPanelItems::Remove(CTKPTaskPanelItem* item)
{
    RemoveAt(IndexOf(item));
}

void CTKPTaskPanelItems::RemoveAll(BOOL reposition)
{
    // Re-read the array each round: a notification may already have removed later items.
    while (!m_arrItems.empty()) {
        CTKPTaskPanelItem* item = m_arrItems.front();
        m_arrItems.erase(m_arrItems.begin());
        Detach(item);
    }
    if (reposition)
        Reposition(TRUE);
}

CTKPTaskPanelItem* CTKPTaskPanelItems::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_arrItems[index] : nullptr;
}

int CTKPTaskPanelItems::IndexOf(const CTKPTaskPanelItem* item) const
{
    auto found = std::find(m_arrItems.begin(), m_arrItems.end(), item);
    return found == m_arrItems.end() ? -1 : static_cast<int>(found - m_arrItems.begin());
}

int CTKPTaskPanelItems::GetNextVisibleIndex(int index, int direction) const
{
    for (index += direction; index >= 0 && index < GetCount(); index += direction) {
        if (m_arrItems[index]->IsVisible())
            return index;
    }
    return -1;
}

CTKPTaskPanelItem* CTKPTaskPanelItems::GetFirstVisibleItem() const
{
    return GetAt(GetNextVisibleIndex(-1, +1));
}

CTKPTaskPanelItem* CTKPTaskPanelItems::GetLastVisibleItem() const
{
    return GetAt(GetNextVisibleIndex(GetCount(), -1));
}

void CTKPTaskPanelItems::ExchangeProperties(CTKPPropExchange* px)
{
    if (m_pPanel != nullptr)
        m_pPanel->SetLockRedraw(TRUE);
    // The lock must not outlive a failed read either; the caller handles the failure itself.
    CTKPTaskPanel* panel = m_pPanel;
    const CScopeExit unlock([panel] {
        if (panel != nullptr)
            panel->SetLockRedraw(FALSE);
    });
    ExchangeEntries(px);
}

BOOL CTKPTaskPanelItems::ReadStoredClass(CTKPPropExchange* section) const
{
    CRuntimeClass* expected = GetItemRuntimeClass();
    if (expected == nullptr)
        return FALSE;
    if (section->StoresBinary()) {
        CRuntimeClass* storedClass = nullptr;
        return section->ExchangeClass(L"Class", storedClass, nullptr) && storedClass == expected;
    }
    // The class must be written in the entry: a missing entry ends the list, so a damaged count
    // cannot make items out of nothing.
    CString name;
    if (!section->ExchangeProperty(L"Class", TKP_VT_STRING, &name, nullptr))
        return FALSE;
    return name == CString(expected->m_lpszClassName);
}

void CTKPTaskPanelItems::ExchangeEntries(CTKPPropExchange* px)
{
    if (px->IsLoading())
        RemoveAll(FALSE);
    CTKPPropExchangeEnumerator* enumerator = px->GetEnumerator(L"Item");
    const CScopeExit deleteEnumerator([enumerator] { DeletePropExchangeEnumerator(enumerator); });
    POSITION position = enumerator->Start(static_cast<DWORD>(GetCount()));
    int index = 0;
    while (position != nullptr) {
        CTKPPropExchange* section = enumerator->Next(position);
        if (section == nullptr)
            break;
        section->SetOwnerContext(m_pPanel);
        const CScopeExit releaseSection([section] { ReleasePropExchangeSection(section); });
        if (!(px->IsLoading() ? LoadEntry(section) : StoreEntry(section, GetAt(index++))))
            break;
    }
}

BOOL CTKPTaskPanelItems::LoadEntry(CTKPPropExchange* section)
{
    // Only the one class this collection holds is made from stored data, and the class is checked
    // before anything is constructed.
    if (!ReadStoredClass(section))
        return FALSE;
    CTKPTaskPanelItem* item = dynamic_cast<CTKPTaskPanelItem*>(GetItemRuntimeClass()->CreateObject());
    if (item == nullptr)
        return FALSE;
    item->SetPanel(m_pPanel);
    m_arrItems.push_back(item);
    item->SetParentItems(this);
    item->ExchangeProperties(section);
    return TRUE;
}

BOOL CTKPTaskPanelItems::StoreEntry(CTKPPropExchange* section, CTKPTaskPanelItem* item)
{
    if (item == nullptr)
        return FALSE;
    CRuntimeClass* runtimeClass = item->GetRuntimeClass();
    // Written without a default so that the entry always names its class.
    section->ExchangeClass(L"Class", runtimeClass, nullptr);
    item->ExchangeProperties(section);
    return TRUE;
}
