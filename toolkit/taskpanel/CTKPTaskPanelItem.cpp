/*
 * Holds the state that task panel groups and their items share, and gives them their accessibility
 * face. Most setters change a field and then ask the owning panel to lay itself out again or
 * repaint. State queries compare the item with the panel's focused, hot, pressed, drag-source and
 * drop-target items. ExchangeProperties loads or saves the fields, depending on the schema of the
 * stored form. The accessibility methods answer only for the item itself, through GetScreenRect,
 * which maps the hit-test rectangle of a subclass to screen coordinates.
 */
#include "CTKPTaskPanelItem.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelItems.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPPropExchange.h"
#include "CTKPResourceManager.h"

IMPLEMENT_DYNAMIC(CTKPTaskPanelItem, CCmdTarget)

namespace {

// Used both as the constructor's initial icon padding and as the default when the IconPadding
// property is exchanged.
const RECT kDefaultPadding = {TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT};
// Properties added in later versions of the stored form.
const int kSchemaVisibleAndPadding = 8;
// A property is exchanged only when the stored schema is strictly greater than its threshold.
// Older forms leave the constructor's values in place.
const int kSchemaItemData = 17;

} // namespace

CTKPTaskPanelItem::CTKPTaskPanelItem() : m_rcIconPadding(kDefaultPadding) {}

CTKPTaskPanelItem::~CTKPTaskPanelItem() = default;

BOOL CTKPTaskPanelItem::IsAcceptFocus() const
{
    // Only groups and links can take focus, and only while they are enabled and visible.
    return (m_nType == tkpItemTypeGroup || m_nType == tkpItemTypeLink) && m_bEnabled && m_bVisible;
}

void CTKPTaskPanelItem::ExchangeProperties(CTKPPropExchange* px)
{
    // When loading, the owning panel comes from the exchange context. Nothing in this method sets
    // it when saving.
    if (px->IsLoading())
        m_pPanel = static_cast<CTKPTaskPanel*>(px->GetOwnerContext());
    ExchangePropString(px, L"Caption", m_strCaption, L"");
    ExchangePropString(px, L"Tooltip", m_strTooltip, L"");
    // The UINT id passes through an int because the exchange works on int. Casting it back gives
    // the same bit pattern.
    int id = static_cast<int>(m_nID);
    ExchangePropInt(px, L"Id", id, 0);
    m_nID = static_cast<UINT>(id);
    ExchangePropInt(px, L"Type", m_nType, tkpItemTypeLink);
    ExchangePropInt(px, L"IconIndex", m_nIconIndex, -1);
    ExchangePropBool(px, L"Enabled", m_bEnabled, TRUE);
    ExchangePropBool(px, L"AllowDrop", m_bAllowDrop, TRUE);
    ExchangePropInt(px, L"AllowDrag", m_nAllowDrag, tkpDragInherit);
    // For a schema of 8 or lower, Visible and IconPadding are neither read nor written, so they
    // keep their current values.
    if (px->GetSchema() > kSchemaVisibleAndPadding) {
        ExchangePropBool(px, L"Visible", m_bVisible, TRUE);
        RECT padding = m_rcIconPadding;
        ExchangePropRect(px, L"IconPadding", padding, kDefaultPadding);
        m_rcIconPadding = padding;
    }
    if (px->GetSchema() > kSchemaItemData) {
        // Only the low 32 bits of the item data are stored. On load the int is widened through
        // DWORD, so a stored -1 comes back as 0xFFFFFFFF and not as all bits set.
        int data = static_cast<int>(m_dwData);
        ExchangePropInt(px, L"Data", data, 0);
        m_dwData = static_cast<DWORD_PTR>(static_cast<DWORD>(data));
    }
}

// An empty hook in this class.
void CTKPTaskPanelItem::OnRemoved() {}

void CTKPTaskPanelItem::SetID(UINT id)
{
    // The id is stored even when no string resource exists. In that case, or when the string is
    // empty, the caption and tooltip stay as they were.
    m_nID = id;
    CString text;
    if (!GetThreadResourceManager()->LoadString(&text, id) || text.IsEmpty())
        return;
    // For the resource "Open\nOpens a file" the caption becomes "Open" and the tooltip "Opens a
    // file". Without a line break only the caption changes.
    const int lineBreak = text.Find(L'\n');
    if (lineBreak < 0) {
        m_strCaption = text;
        return;
    }
    m_strCaption = text.Left(lineBreak);
    m_strTooltip = text.Mid(lineBreak + 1);
}

void CTKPTaskPanelItem::SetCaption(LPCWSTR caption)
{
    // An unchanged caption returns early, so no layout pass runs. SetType has no such check and
    // always repositions.
    if (m_strCaption == caption)
        return;
    m_strCaption = caption;
    RepositionPanel();
}

void CTKPTaskPanelItem::SetType(int type)
{
    m_nType = type;
    RepositionPanel();
}

void CTKPTaskPanelItem::SetIconIndex(int index)
{
    if (m_nIconIndex == index)
        return;
    m_nIconIndex = index;
    RepositionPanel();
}

void CTKPTaskPanelItem::SetEnabled(BOOL enabled)
{
    if (m_bEnabled == enabled)
        return;
    m_bEnabled = enabled;
    // A disabled item must not stay focused or hot, so the panel drops it from both roles before
    // the repaint.
    if (!enabled && m_pPanel != nullptr) {
        if (m_pPanel->GetFocusedItem() == this)
            m_pPanel->SetFocusedItem(nullptr);
        if (m_pPanel->GetHotItem() == this)
            m_pPanel->SetHotItem(nullptr);
    }
    // Enabling or disabling only repaints. Caption, type, icon and visibility changes reposition
    // the panel instead.
    RedrawPanel();
}

void CTKPTaskPanelItem::SetVisible(BOOL visible)
{
    if (m_bVisible == visible)
        return;
    m_bVisible = visible;
    RepositionPanel();
}

BOOL CTKPTaskPanelItem::IsItemFocused() const
{
    // Focus and hot state also require the item to be enabled. Pressed, dragging and drag-over
    // state do not.
    return m_pPanel != nullptr && m_bEnabled && m_pPanel->GetFocusedItem() == this;
}

BOOL CTKPTaskPanelItem::IsItemHot() const
{
    return m_pPanel != nullptr && m_bEnabled && m_pPanel->GetHotItem() == this;
}

BOOL CTKPTaskPanelItem::IsItemPressed() const
{
    return m_pPanel != nullptr && m_pPanel->GetPressedItem() == this;
}

BOOL CTKPTaskPanelItem::IsItemDragging() const
{
    return m_pPanel != nullptr && m_pPanel->GetDragSource() == this;
}

BOOL CTKPTaskPanelItem::IsItemDragOver() const
{
    return m_pPanel != nullptr && m_pPanel->GetDropTarget() == this;
}

BOOL CTKPTaskPanelItem::IsAcceptDrop() const
{
    // A drop needs permission from the item, the panel and, if there is one, the parent group.
    if (!m_bAllowDrop || m_pPanel == nullptr || !m_pPanel->IsAllowDrop())
        return FALSE;
    CTKPTaskPanelGroup* group = GetParentGroup();
    return group == nullptr || group->GetAllowDrop();
}

int CTKPTaskPanelItem::GetDragPermission() const
{
    // Each level set to tkpDragInherit passes the decision up: item, then group, then panel. When
    // all three inherit, the result is tkpDragAllWhenAllInherit.
    if (m_nAllowDrag != tkpDragInherit)
        return m_nAllowDrag;
    CTKPTaskPanelGroup* group = GetParentGroup();
    if (group != nullptr && group->GetAllowDrag() != tkpDragInherit)
        return group->GetAllowDrag();
    if (m_pPanel != nullptr && m_pPanel->GetAllowDrag() != tkpDragInherit)
        return m_pPanel->GetAllowDrag();
    return tkpDragAllWhenAllInherit;
}

long CTKPTaskPanelItem::GetAccessibleIndex() const
{
    if (m_pPanel == nullptr)
        return 0;
    // Each call collects all items and scans them linearly. The position is 1-based, so 0 means
    // the item was not found or there is no panel.
    std::vector<CTKPTaskPanelItem*> items;
    m_pPanel->CollectItems(items);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == this)
            return static_cast<long>(i + 1);
    }
    return 0;
}

CFont* CTKPTaskPanelItem::GetItemFont() const
{
    if (m_pPanel == nullptr || m_pPanel->GetPaintManager() == nullptr)
        return nullptr;
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    if (IsGroup())
        return paint->GetCaptionFont();
    // Non-group items that are not CTKPTaskPanelGroupItem get the non-bold item font.
    const CTKPTaskPanelGroupItem* groupItem = dynamic_cast<const CTKPTaskPanelGroupItem*>(this);
    return paint->GetItemFont(groupItem != nullptr && groupItem->IsBold(), FALSE);
}

CTKPImageManagerIcon* CTKPTaskPanelItem::GetImage(int width) const
{
    // A negative icon index means the item has no icon.
    if (m_nIconIndex < 0 || m_pPanel == nullptr)
        return nullptr;
    CTKPImageManager* images = m_pPanel->GetImageManager();
    return images != nullptr ? images->FindIcon(static_cast<UINT>(m_nIconIndex), width) : nullptr;
}

void CTKPTaskPanelItem::RedrawPanel() const
{
    // Repainting is skipped while the panel has no window or is locked.
    if (m_pPanel != nullptr && m_pPanel->GetSafeHwnd() != nullptr && !m_pPanel->IsLocked())
        m_pPanel->Invalidate(FALSE);
}

void CTKPTaskPanelItem::RepositionPanel(BOOL animate) const
{
    if (m_pPanel != nullptr)
        m_pPanel->RepositionPanel(animate);
}

CRect CTKPTaskPanelItem::GetScreenRect() const
{
    CRect rect = GetHitTestRect();
    if (m_pPanel == nullptr || m_pPanel->GetSafeHwnd() == nullptr || rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    // The hit-test rectangle is in scrolled content coordinates. With top 300 and scroll offset
    // 120, the client top becomes 180 before it is converted to screen coordinates.
    rect.OffsetRect(0, -m_pPanel->GetScrollOffset());
    m_pPanel->ClientToScreen(&rect);
    return rect;
}

// ---- accessibility ----

HRESULT CTKPTaskPanelItem::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    if (m_pPanel == nullptr)
        return S_FALSE;
    // The interface is AddRef'd before it is handed out, so the caller owns one reference. With no
    // panel, *parent stays null and S_FALSE is returned.
    m_pPanel->GetAccessible()->AddRef();
    *parent = m_pPanel->GetAccessible();
    return S_OK;
}

HRESULT CTKPTaskPanelItem::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT CTKPTaskPanelItem::get_accName(VARIANT child, BSTR* name)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF || name == nullptr)
        return E_INVALIDARG;
    CString caption = m_strCaption;
    // Ampersands are removed from the caption so that "&Open" is read as "Open".
    caption.Replace(L"&", L"");
    *name = ::SysAllocString(caption);
    return S_OK;
}

HRESULT CTKPTaskPanelItem::get_accDescription(VARIANT child, BSTR* description)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF || description == nullptr)
        return E_INVALIDARG;
    *description = ::SysAllocString(m_strTooltip);
    return S_OK;
}

HRESULT CTKPTaskPanelItem::get_accRole(VARIANT child, VARIANT* role)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF || role == nullptr)
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

long CTKPTaskPanelItem::GetAccessibleState() const
{
    // The focusable bit is set for every item, whatever IsAcceptFocus returns.
    long state = STATE_SYSTEM_FOCUSABLE;
    if (IsItemFocused())
        state |= STATE_SYSTEM_FOCUSED;
    if (!m_bVisible)
        state |= STATE_SYSTEM_INVISIBLE;
    if (!m_bEnabled)
        state |= STATE_SYSTEM_UNAVAILABLE;
    return state;
}

HRESULT CTKPTaskPanelItem::get_accState(VARIANT child, VARIANT* state)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF || state == nullptr)
        return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = GetAccessibleState();
    return S_OK;
}

HRESULT CTKPTaskPanelItem::get_accDefaultAction(VARIANT, BSTR*)
{
    return S_FALSE;
}

HRESULT CTKPTaskPanelItem::accDoDefaultAction(VARIANT)
{
    return S_FALSE;
}

HRESULT CTKPTaskPanelItem::accSelect(long flags, VARIANT child)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF)
        return E_INVALIDARG;
    // Only SELFLAG_TAKEFOCUS is acted on. Other flags, or an item that cannot take focus, still
    // return S_OK.
    if ((flags & SELFLAG_TAKEFOCUS) != 0 && m_pPanel != nullptr && IsAcceptFocus())
        m_pPanel->SetFocusedItem(this, TRUE);
    return S_OK;
}

HRESULT CTKPTaskPanelItem::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    // The output pointers are checked before the child id. Both failures return E_INVALIDARG.
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (GetChildIdFromVariant(&child) != CHILDID_SELF)
        return E_INVALIDARG;
    const CRect rect = GetScreenRect();
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTKPTaskPanelItem::accHitTest(long left, long top, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    // The VARIANT is cleared first, so a miss leaves it VT_EMPTY when S_FALSE is returned.
    child->vt = VT_EMPTY;
    if (!GetScreenRect().PtInRect(CPoint(left, top)))
        return S_FALSE;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}
