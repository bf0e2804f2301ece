#pragma once
// The group body the ribbon tests supply (the ribbon leaves group bodies to the application): a
// group of plain buttons in columns of three whose width steps down by a fixed amount per reduce
// level; at its last stage it collapses into its group popup button. Each successful reduction is
// written to the log the test hands in, as (group index, level).
#include "CTKPCommandBar.h"
#include "CTKPControlButton.h"
#include "CTKPControls.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroupControlPopup.h"
#include <algorithm>
#include <utility>
#include <vector>

class RibbonTestGroup : public CTKPRibbonGroup {
    DECLARE_DYNCREATE(RibbonTestGroup)
public:
    typedef std::vector<std::pair<int, int>> ReduceLog;

    // Widths of the stages: stage 0 is the full group, each level narrows by one stage.
    std::vector<int> stageWidths = {150, 130, 110, 90};
    int stage = 0;
    int buttonCount = 3;
    BOOL collapses = FALSE;     // the last stage shows the group as its popup button
    int collapsedWidth = 64;
    ReduceLog* log = nullptr;
    // A group that claims to narrow without getting narrower (the reduction must still end).
    BOOL claimsWithoutNarrowing = FALSE;
    // All controls side by side in the first row (a run of joined controls) instead of columns.
    BOOL layoutInRow = FALSE;

    static const int kButtonHeight = 22;
    static const int kRows = 3;

    void Configure(std::vector<int> widths, ReduceLog* reduceLog, BOOL collapse = FALSE)
    {
        stageWidths = std::move(widths);
        log = reduceLog;
        collapses = collapse;
    }

    int CalcWidth(CDC*) override
    {
        const BOOL collapsed = IsReduced();
        const int width = collapsed ? collapsedWidth : stageWidths[static_cast<size_t>(stage)];
        const int columns = (buttonCount + kRows - 1) / kRows;
        int index = 0;
        for (LayoutItem& item : m_items) {
            if (item.control == m_pControlGroupPopup) {
                item.hidden = !collapsed;
                item.rect = CRect(0, 0, collapsedWidth, 3 * kButtonHeight);
                continue;
            }
            item.hidden = collapsed;
            if (layoutInRow) {
                const int count = static_cast<int>(m_items.size()) - (m_pControlGroupPopup != nullptr ? 1 : 0);
                const int itemWidth = width / std::max(1, count);
                item.rect = CRect(index * itemWidth, 0, (index + 1) * itemWidth, kButtonHeight);
                ++index;
                continue;
            }
            const int columnWidth = columns > 0 ? width / columns : width;
            const int column = index / kRows, row = index % kRows;
            item.rect = CRect(column * columnWidth, row * kButtonHeight, (column + 1) * columnWidth - 2,
                              (row + 1) * kButtonHeight);
            ++index;
        }
        for (const LayoutItem& item : m_items) {
            if (item.control != nullptr)
                item.control->SetHideFlags(item.hidden ? (item.control->GetHideFlags() | tkpHideWrap)
                                                       : (item.control->GetHideFlags() & ~tkpHideWrap));
        }
        return width;
    }

    BOOL Reduce(int level) override
    {
        if (claimsWithoutNarrowing)
            return TRUE;
        if (stage != level || stage + 1 >= static_cast<int>(stageWidths.size()))
            return FALSE;
        ++stage;
        if (collapses && stage + 1 == static_cast<int>(stageWidths.size()))
            SetReduced(TRUE);
        if (log != nullptr)
            log->push_back(std::make_pair(GetIndex(), level));
        return TRUE;
    }

    void OnBeforeSize() override
    {
        stage = 0;
        SetReduced(FALSE);
    }

    void OnAdded() override
    {
        CTKPCommandBar* bar = GetParent();
        if (bar == nullptr)
            return;
        for (int i = 0; i < buttonCount; ++i) {
            CString caption;
            caption.Format(L"%s %d", static_cast<LPCWSTR>(GetCaption().IsEmpty() ? CString(L"Item") : GetCaption()),
                           i + 1);
            CTKPControl* button = bar->GetControls()->Add(tkpControlButton, 1000 + GetID() * 10 + i, caption);
            button->SetStyle(tkpButtonCaption);
            LayoutItem item;
            item.control = button;
            m_items.push_back(item);
        }
        auto* popup = new CTKPRibbonGroupControlPopup();
        bar->GetControls()->AddControl(popup, GetID(), GetCaption());
        popup->SetGroup(this);
        popup->SetShownGroup(this);
        m_pControlGroupPopup = popup;
        LayoutItem item;
        item.control = popup;
        item.hidden = TRUE;
        m_items.push_back(item);
    }

    // Puts a new control of the type in the place of one of the group's controls (which goes).
    CTKPControl* ReplaceControl(size_t index, int type)
    {
        CTKPControl* old = m_items[index].control;
        CTKPControl* replacement = GetParent()->GetControls()->Add(type, old->GetID(), old->GetCaption());
        m_items[index].control = replacement;
        GetParent()->GetControls()->Remove(old);
        return replacement;
    }

    void OnRemoved() override
    {
        CTKPCommandBar* bar = GetParent();
        std::vector<LayoutItem> items;
        items.swap(m_items);
        m_pControlGroupPopup = nullptr;
        if (bar == nullptr)
            return;
        for (const LayoutItem& item : items) {
            if (item.control != nullptr && bar->GetControls()->ContainsControl(item.control))
                bar->GetControls()->Remove(item.control);
        }
    }

    void Copy(CTKPRibbonGroup* source) override
    {
        CTKPRibbonGroup::Copy(source);
        auto* group = static_cast<RibbonTestGroup*>(source);
        stageWidths = group->stageWidths;
        collapsedWidth = group->collapsedWidth;
        stage = 0;
        SetReduced(FALSE);
        // The copy shows the group at full width in its own bar.
        int index = 0;
        for (LayoutItem& item : m_items) {
            if (item.control != nullptr && item.control != m_pControlGroupPopup && index < group->buttonCount) {
                CString caption;
                caption.Format(L"%s %d", static_cast<LPCWSTR>(GetCaption()), ++index);
                item.control->SetCaption(caption);
            }
        }
    }
};
