/*
 * Keeps one tab's state and answers colour, caption, tooltip, selected, hot and pressed through
 * the owning manager when one is set. Without a manager, the stored colour, caption and tooltip
 * are returned, the state queries answer FALSE, and Select does nothing.
 */
#include "CTKPTabManagerItem.h"

#include "CTKPTabManager.h"

IMPLEMENT_DYNCREATE(CTKPTabManagerItem, CCmdTarget)

void CTKPTabManagerItem::SetVisible(BOOL visible)
{
    // Compares truth values rather than raw BOOLs, so going from 1 to 2 is no change and asks for
    // no layout.
    const BOOL changed = (visible != FALSE) != (m_visible != FALSE);
    m_visible = visible;
    if (changed && m_manager != nullptr)
        m_manager->Reposition();
}

COLORREF CTKPTabManagerItem::GetColor() const
{
    return m_manager != nullptr ? m_manager->GetItemColor(this) : m_color;
}

CString CTKPTabManagerItem::GetCaption() const
{
    return m_manager != nullptr ? m_manager->GetItemCaption(this) : m_caption;
}

CString CTKPTabManagerItem::GetTooltip() const
{
    return m_manager != nullptr ? m_manager->GetItemTooltip(this) : m_tooltip;
}

void CTKPTabManagerItem::Select()
{
    if (m_manager != nullptr)
        m_manager->OnItemClick(this);
}

BOOL CTKPTabManagerItem::IsSelected() const
{
    return m_manager != nullptr && m_manager->GetSelectedItem() == this;
}

BOOL CTKPTabManagerItem::IsHighlighted() const
{
    return m_manager != nullptr && m_manager->GetHighlightedItem() == this;
}

BOOL CTKPTabManagerItem::IsPressed() const
{
    return m_manager != nullptr && m_manager->GetPressedItem() == this;
}
