// Dragging items and groups, dropping, the "TaskPanelGroupItem" clipboard form and saving the
// panel's content through property exchange.
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroups.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeArchive.h"
#include <windowsx.h>
#include <algorithm>
#include <exception>
#include <memory>

namespace {

const wchar_t kClipboardFormatName[] = L"TaskPanelGroupItem";
const UINT kDefaultHoverTime = 500;
const DWORD kCopyBits = tkpDragCopyWithinGroup | tkpDragCopyWithinPanel | tkpDragCopyOutside;
const DWORD kMoveBits = tkpDragMoveWithinGroup | tkpDragMoveWithinPanel | tkpDragMoveOutside;
const DWORD kTextBits = tkpDragCopyOutside | tkpDragMoveOutside;

HGLOBAL CopyTextToGlobal(const CString& text)
{
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return nullptr;
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<SIZE_T>(bytes));
    if (global == nullptr)
        return nullptr;
    char* data = static_cast<char*>(::GlobalLock(global));
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, data, bytes, nullptr, nullptr);
    ::GlobalUnlock(global);
    return global;
}

} // namespace

// ---- clipboard form ----

CLIPFORMAT CTKPTaskPanel::GetClipboardFormat()
{
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(kClipboardFormatName));
    return format;
}

HGLOBAL CTKPTaskPanel::CopyItemToGlobal(CTKPTaskPanelItem* item)
{
    if (item == nullptr)
        return nullptr;
    try {
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
        {
            CArchive archive(&file, CArchive::store);
            CTKPPropExchangeArchive px(archive);
            CRuntimeClass* runtimeClass = item->GetRuntimeClass();
            px.ExchangeClass(L"Class", runtimeClass, nullptr);
            px.ExchangeSchema();
            item->ExchangeProperties(&px);
            archive.Close();
        }
        return file.Detach();
    } catch (CException*) {
        // Out of memory for the block: no drag data.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    } catch (const std::exception&) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return nullptr;
}

CTKPTaskPanelItem* CTKPTaskPanel::CreateItemFromGlobal(HGLOBAL data, CTKPTaskPanel* panel)
{
    if (data == nullptr || ::GlobalSize(data) == 0)
        return nullptr;
    // The file only reads the caller's block: it is handed back on every way out, a throw
    // included, so that the file never frees it.
    CSharedFile file;
    struct BlockLoan {
        CSharedFile& file;
        ~BlockLoan() { file.Detach(); }
    } loan{file};
    CTKPTaskPanelItem* item = nullptr;
    try {
        file.SetHandle(data, FALSE);
        CArchive archive(&file, CArchive::load);
        CTKPPropExchangeArchive px(archive);
        px.SetOwnerContext(panel);
        CRuntimeClass* runtimeClass = nullptr;
        // The data may come from another process: only a group item is ever built from it, and
        // every read is bounded by the block (a short block throws).
        if (!px.ExchangeClass(L"Class", runtimeClass, nullptr) ||
            runtimeClass != RUNTIME_CLASS(CTKPTaskPanelGroupItem))
            return nullptr;
        px.ExchangeSchema();
        item = new CTKPTaskPanelGroupItem();
        item->ExchangeProperties(&px);
        archive.Close();
        return item;
    } catch (CException*) {
        // A short or damaged block (the archive's exception): no item.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    } catch (const std::exception&) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    delete item;
    return nullptr;
}

// ---- dragging out ----

void CTKPTaskPanel::StartItemDrag(CTKPTaskPanelGroupItem* item)
{
    const int permission = item->GetDragPermission();
    m_pItemPressed = nullptr;
    if (permission == 0)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    item->InternalAddRef();
    // The owner's answer and the system's drag loop may delete the panel (a dispatched message
    // closes its window): then nothing of it is touched afterwards, only the item let go.
    CDeletionWatch watch(this);
    const BOOL cancelled = NotifyOwner(TKPTPN_STARTDRAG, reinterpret_cast<LPARAM>(item)) == TKP_NOTIFY_REFUSE;
    if (watch.IsDeleted() || cancelled || item->GetParentItems() == nullptr) {
        item->InternalRelease();
        return;
    }
    HGLOBAL global = CopyItemToGlobal(item);
    if (global == nullptr) {
        item->InternalRelease();
        return;
    }
    COleDataSource* source = new COleDataSource();
    source->CacheGlobalData(GetClipboardFormat(), global);
    if ((permission & kTextBits) != 0 && !item->GetDragText().IsEmpty()) {
        if (HGLOBAL text = CopyTextToGlobal(item->GetDragText()))
            source->CacheGlobalData(CF_TEXT, text);
    }
    m_pItemDragging = item;
    DROPEFFECT allowed = DROPEFFECT_NONE;
    if (permission & kCopyBits)
        allowed |= DROPEFFECT_COPY;
    if (permission & kMoveBits)
        allowed |= DROPEFFECT_MOVE;
    const DROPEFFECT effect = source->DoDragDrop(allowed);
    source->InternalRelease();
    if (watch.IsDeleted()) {
        item->InternalRelease();
        return;
    }
    // The drop may already have removed the source (OnItemRemoved clears the pointer).
    const BOOL stillThere = m_pItemDragging == item && item->GetParentItems() != nullptr;
    m_pItemDragging = nullptr;
    if (effect == DROPEFFECT_MOVE && stillThere)
        item->GetParentItems()->Remove(item);
    item->InternalRelease();
    Invalidate(FALSE);
}

void CTKPTaskPanel::StartGroupDrag(CTKPTaskPanelGroup* group)
{
    m_pItemPressed = nullptr;
    if (group->GetDragPermission() == 0)
        return;
    group->InternalAddRef();
    m_pItemDragging = group;
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
    SetCapture();
    const HWND hwnd = m_hWnd;
    CDeletionWatch watch(this);
    MSG msg;
    while (!watch.IsDeleted() && ::GetCapture() == hwnd && m_pItemDragging == group) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit belongs to the thread's own loop: hand it on.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hWnd) {
            const CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            CTKPTaskPanelItem* over = HitTestItem(point);
            CTKPTaskPanelGroup* target = over == nullptr   ? nullptr
                                         : over->IsGroup() ? static_cast<CTKPTaskPanelGroup*>(over)
                                                           : over->GetParentGroup();
            if (target != nullptr && target != group) {
                m_pGroups->Move(group, m_pGroups->IndexOf(target));
                RepositionPanel(FALSE);
            }
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (watch.IsDeleted()) {
        group->InternalRelease();
        return;
    }
    m_pItemDragging = nullptr;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    group->InternalRelease();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// ---- dropping in ----

CTKPTaskPanelItem* CTKPTaskPanel::DropTargetAt(CPoint point) const
{
    CTKPTaskPanelItem* target = HitTestItem(point);
    if (target == nullptr)
        return nullptr;
    if (!target->IsGroup() && !m_pPaintManager->m_bInvertDragRect) {
        // In the lower half of an item the drop goes before the next visible one.
        CRect rect = target->GetHitTestRect();
        if (point.y + GetScrollOffset() > rect.CenterPoint().y) {
            CTKPTaskPanelItems* items = target->GetParentItems();
            const int next = items->GetNextVisibleIndex(items->IndexOf(target), +1);
            target = next >= 0 ? items->GetAt(next) : target->GetParentGroup();
        }
    }
    return target != nullptr && target->IsAcceptDrop() ? target : nullptr;
}

DROPEFFECT CTKPTaskPanel::FilterEffects(CTKPTaskPanelItem* target, DROPEFFECT effects) const
{
    if (m_pItemDragging == nullptr || m_pItemDragging->IsGroup())
        return effects;
    const int permission = m_pItemDragging->GetDragPermission();
    if ((permission & (tkpDragCopyWithinGroup | tkpDragCopyWithinPanel)) == 0)
        effects &= ~DROPEFFECT_COPY;
    if ((permission & (tkpDragMoveWithinGroup | tkpDragMoveWithinPanel)) == 0)
        effects &= ~DROPEFFECT_MOVE;
    CTKPTaskPanelGroup* targetGroup =
        target->IsGroup() ? static_cast<CTKPTaskPanelGroup*>(target) : target->GetParentGroup();
    if (targetGroup != m_pItemDragging->GetParentGroup()) {
        if (permission & tkpDragCopyWithinGroup)
            effects &= ~DROPEFFECT_COPY;
        if (permission & tkpDragMoveWithinGroup)
            effects &= ~DROPEFFECT_MOVE;
    }
    return effects;
}

void CTKPTaskPanel::SetDropTarget(CTKPTaskPanelItem* item)
{
    if (m_pItemDragOver == item)
        return;
    m_pItemDragOver = item;
    Invalidate(FALSE);
    if (m_bTimerGroupHover) {
        KillTimer(kAutoExpandTimer);
        m_bTimerGroupHover = FALSE;
    }
    CTKPTaskPanelGroup* group = dynamic_cast<CTKPTaskPanelGroup*>(item);
    if (group != nullptr && !group->IsExpanded()) {
        UINT hover = 0;
        if (!::SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hover, 0) || hover == 0)
            hover = kDefaultHoverTime;
        SetTimer(kAutoExpandTimer, hover);
        m_bTimerGroupHover = TRUE;
    }
}

DROPEFFECT CTKPTaskPanel::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    CTKPTaskPanelItem* target = data != nullptr ? DropTargetAt(point) : nullptr;
    DROPEFFECT effects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    if (target != nullptr && !data->IsDataAvailable(GetClipboardFormat()))
        target = nullptr;
    if (target != nullptr && m_pItemDragging == nullptr && !data->IsDataAvailable(CF_TEXT) && !m_bExternalDropMode)
        target = nullptr;
    if (target != nullptr && m_bExternalDropMode)
        effects = DROPEFFECT_MOVE;
    else if (target != nullptr)
        effects = FilterEffects(target, effects);
    if (effects == DROPEFFECT_NONE)
        target = nullptr;
    SetDropTarget(target);
    if (target == nullptr)
        return DROPEFFECT_NONE;
    if (effects == DROPEFFECT_COPY || ((keyState & MK_CONTROL) && (effects & DROPEFFECT_COPY)))
        return DROPEFFECT_COPY;
    return DROPEFFECT_MOVE;
}

BOOL CTKPTaskPanel::OnDrop(COleDataObject* data, DROPEFFECT effect)
{
    CTKPTaskPanelItem* target = m_pItemDragOver;
    SetDropTarget(nullptr);
    if (target == nullptr || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE))
        return FALSE;
    if (m_bExternalDropMode)
        return TRUE;
    HGLOBAL global = data->GetGlobalData(GetClipboardFormat());
    // Held while the item is built: should the target leave the panel meanwhile, there is no
    // place for the drop.
    target->InternalAddRef();
    CTKPTaskPanelItem* item = CreateItemFromGlobal(global, this);
    if (global != nullptr)
        ::GlobalFree(global);
    if (item == nullptr || target->GetParentItems() == nullptr) {
        if (item != nullptr)
            item->InternalRelease();
        target->InternalRelease();
        return FALSE;
    }
    CTKPTaskPanelItems* items;
    int index;
    if (target->IsGroup()) {
        items = static_cast<CTKPTaskPanelGroup*>(target)->GetItems();
        index = -1;
    } else {
        items = target->GetParentItems();
        index = items->IndexOf(target);
        // The inverting looks drop after the target. A moved source is still in place here and
        // leaves its collection only when the drag returns, so the index needs no correction.
        if (m_pPaintManager->m_bInvertDragRect)
            ++index;
    }
    target->InternalRelease();
    items->InsertAt(index, item);
    // From here the owner hears of the item and may remove it (or the target) in its answers.
    item->InternalAddRef();
    // Only group items are built from the data.
    static_cast<CTKPTaskPanelGroupItem*>(item)->ApplyPendingSelection();
    if (item->GetParentItems() != nullptr && item->IsEnabled())
        SetFocusedItem(item, FALSE);
    if (item->GetParentItems() != nullptr)
        NotifyOwner(TKPTPN_ITEMDROP, reinterpret_cast<LPARAM>(item));
    item->InternalRelease();
    return TRUE;
}

DROPEFFECT CTKPTaskPanel::CPanelDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_pPanel->OnDragOver(data, keyState, point);
}

DROPEFFECT CTKPTaskPanel::CPanelDropTarget::OnDropEx(CWnd*, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT,
                                                     CPoint)
{
    return m_pPanel->OnDrop(data, dropDefault) ? dropDefault : DROPEFFECT_NONE;
}

void CTKPTaskPanel::CPanelDropTarget::OnDragLeave(CWnd*)
{
    m_pPanel->OnDragOver(nullptr, 0, CPoint(-1, -1));
}

// ---- persistence ----

void CTKPTaskPanel::DoPropExchange(CTKPPropExchange* px)
{
    px->SetOwnerContext(this);
    try {
        m_pGroups->ExchangeProperties(px);
    } catch (CException* e) {
        // A damaged store ends the exchange; what was read so far stays.
        e->Delete();
    }
    RepositionPanel(TRUE);
}
