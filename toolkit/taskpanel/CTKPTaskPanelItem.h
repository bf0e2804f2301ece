#pragma once
#include "Framework.h"
#include "CTKPAccessible.h"
#include "TKPTaskPanelDefs.h"

class CTKPTaskPanel;
class CTKPTaskPanelItems;
class CTKPTaskPanelGroup;
class CTKPPropExchange;
class CTKPImageManagerIcon;

// CTKPTaskPanelItem: what groups and the items inside them share: caption, tooltip, id, type,
// icon, enabled/visible flags, drop and drag permissions, and the accessibility face.
// Items are reference counted (CCmdTarget): a collection holds one reference, the panel further
// ones for its hot, focused and active items; the last release deletes the item.
// User-interface thread of the panel only.
class CTKPTaskPanelItem : public CCmdTarget, public CTKPAccessible {
    DECLARE_DYNAMIC(CTKPTaskPanelItem)
public:
    CTKPTaskPanelItem();
    ~CTKPTaskPanelItem() override;

    // ---- virtual operations, in slot order ----
    virtual BOOL IsAcceptFocus() const;
    virtual CTKPTaskPanelGroup* GetParentGroup() const { return nullptr; }
    virtual CRect GetHitTestRect() const { return CRect(0, 0, 0, 0); }
    virtual void ExchangeProperties(CTKPPropExchange* px);
    virtual void OnRemoved();

    // ---- identity and text ----
    UINT GetID() const { return m_nID; }
    // Stores the id; a string resource of that id gives the caption, and after a line break the tooltip.
    void SetID(UINT id);
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCWSTR caption);
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltip(LPCWSTR tooltip) { m_strTooltip = tooltip; }
    int GetType() const { return m_nType; }
    void SetType(int type);
    BOOL IsGroup() const { return m_nType == tkpItemTypeGroup; }
    int GetIconIndex() const { return m_nIconIndex; }
    void SetIconIndex(int index);
    DWORD_PTR GetItemData() const { return m_dwData; }
    void SetItemData(DWORD_PTR data) { m_dwData = data; }

    // ---- state ----
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL enabled);
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL visible);
    BOOL IsItemFocused() const;
    BOOL IsItemHot() const;
    BOOL IsItemPressed() const;
    BOOL IsItemDragging() const;
    BOOL IsItemDragOver() const;
    BOOL IsAcceptDrop() const;
    BOOL GetAllowDrop() const { return m_bAllowDrop; }
    void AllowDrop(BOOL allow) { m_bAllowDrop = allow; }
    int GetAllowDrag() const { return m_nAllowDrag; }
    void AllowDrag(int permission) { m_nAllowDrag = permission; }
    // The item's own value unless 1, else its group's unless 1, else the panel's unless 1; 0xCC when all are 1.
    int GetDragPermission() const;

    CRect GetIconPadding() const { return m_rcIconPadding; }
    void SetIconPadding(const RECT& padding) { m_rcIconPadding = padding; }
    CRect GetTextRect() const { return m_rcText; }
    UINT GetTextFormat() const { return m_nTextFormat; }
    void SetTextRect(const RECT& rect, UINT format)
    {
        m_rcText = rect;
        m_nTextFormat = format;
    }

    // ---- relations ----
    CTKPTaskPanel* GetPanel() const { return m_pPanel; }
    void SetPanel(CTKPTaskPanel* panel) { m_pPanel = panel; }
    CTKPTaskPanelItems* GetParentItems() const { return m_pItems; }
    void SetParentItems(CTKPTaskPanelItems* items) { m_pItems = items; }
    // 1-based position among all groups and items of the panel (accessibility child id); 0 when none.
    long GetAccessibleIndex() const;

    // ---- drawing helpers ----
    CFont* GetItemFont() const;
    CTKPImageManagerIcon* GetImage(int width) const;
    void RedrawPanel() const;
    void RepositionPanel(BOOL animate = TRUE) const;

    // ---- accessibility ----
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT accSelect(long flags, VARIANT child) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long left, long top, VARIANT* child) override;
    CCmdTarget* GetAccessibleTarget() override { return this; }

protected:
    // Accessibility state bits shared by groups and group items.
    virtual long GetAccessibleState() const;
    // The screen rectangle of the item, empty when not shown.
    CRect GetScreenRect() const;

    CTKPTaskPanel* m_pPanel = nullptr;
    CString m_strCaption;
    CString m_strTooltip;
    UINT m_nID = 0;
    int m_nType = tkpItemTypeLink;
    CTKPTaskPanelItems* m_pItems = nullptr;
    int m_nIconIndex = -1;
    BOOL m_bEnabled = TRUE;
    BOOL m_bAllowDrop = TRUE;
    int m_nAllowDrag = tkpDragInherit;
    CRect m_rcText;
    UINT m_nTextFormat = 0;
    BOOL m_bVisible = TRUE;
    CRect m_rcIconPadding;
    DWORD_PTR m_dwData = 0;
};
