/*
 * Handles a control dragged over and dropped onto a command bar in customise mode. DragEnter,
 * DragOver and DragLeave keep the bar's insertion marker (m_rcMarker, m_bVerticalMarker) in step
 * with the pointer and redraw only when it changes. Drop either adjusts the dragged control's
 * group start when it lands on itself, or inserts a clone at the computed place. FindDropIndex
 * serves both and offers only visible, customisable controls as places.
 */
#include "CTKPCommandBarCustomizeDrop.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeDropPlace.h"
#include <cstdlib>
#include <vector>

using Bar = CTKPCommandBar;

int CTKPCommandBarCustomizeDrop::FindDropIndex(CPoint point, CRect& marker, BOOL& vertical)
{
    const int position = m_bar.m_barPosition;
    // Bars docked left or right and popups lay controls out vertically, and the returned vertical
    // flag is always the opposite of verticalBar.
    const bool verticalBar =
        position == Bar::kPositionLeft || position == Bar::kPositionRight || m_bar.m_barType == Bar::kTypePopup;
    std::vector<CTKPCustomizeDropPlace::CSlot> slots;
    for (int i = 0; i < m_bar.GetControlCount(); ++i) {
        CTKPControl* control = m_bar.GetControlAt(i);
        if (control->IsVisible() && control->IsCustomizable())
            slots.push_back({ i, control->GetRect(), control->GetRowRect(), control->GetBeginGroup() != FALSE });
    }
    CRect client;
    m_bar.GetClientRect(&client);
    const CTKPCustomizeDropPlace::CResult place =
        CTKPCustomizeDropPlace::Find(slots, point, verticalBar, m_bar.m_bWrapped != FALSE, client);
    marker = place.marker;
    vertical = !verticalBar;
    return place.index;
}

DROPEFFECT CTKPCommandBarCustomizeDrop::DragEnter(CTKPControl* source, CPoint point)
{
    // Clearing the marker first makes the first DragOver see any found marker as a change and draw
    // it.
    m_bar.m_rcMarker.SetRectEmpty();
    return DragOver(source, point, DROPEFFECT_MOVE);
}

void CTKPCommandBarCustomizeDrop::DragLeave()
{
    if (m_bar.m_rcMarker.IsRectEmpty())
        return;
    m_bar.m_rcMarker.SetRectEmpty();
    m_bar.Redraw();
}

DROPEFFECT CTKPCommandBarCustomizeDrop::DragOver(CTKPControl* source, CPoint point, DROPEFFECT effect)
{
    if (!m_bar.IsCustomizable() || !m_bar.m_hWnd || !::IsWindowVisible(m_bar.m_hWnd))
        return DROPEFFECT_NONE;
    CTKPControl* under = m_bar.HitTestControl(point);
    if (under)
        under->OnCustomizeDragOver(source, point, effect);
    CRect marker;
    BOOL vertical = FALSE;
    const int index = FindDropIndex(point, marker, vertical);
    const bool onItself = under && under == source;
    const bool noMarkerWhenEmpty = m_bar.GetControlCount() == 0 && m_bar.IsRibbonBar();
    // No marker is shown over the dragged control itself, on an empty ribbon bar, or where the
    // source refuses to go; effect is returned unchanged in every case.
    if (onItself || noMarkerWhenEmpty || (source && !source->IsCustomizeDragOverAvail(&m_bar, point, effect)))
        marker.SetRectEmpty();
    (void)index;
    if (marker != m_bar.m_rcMarker) {
        m_bar.m_rcMarker = marker;
        m_bar.m_bVerticalMarker = vertical;
        m_bar.Redraw();
    }
    return effect;
}

void CTKPCommandBarCustomizeDrop::Drop(CTKPControl* source, CPoint point, DROPEFFECT& effect)
{
    const int kOwnPlaceMove = 4;
    CRect marker;
    BOOL vertical = FALSE;
    const int index = FindDropIndex(point, marker, vertical);
    CTKPControl* under = m_bar.HitTestControl(point);
    if (source && under == source) {
        // Dropped on its own place: a real move toggles its group start by the side it landed on.
        const CPoint start = source->GetRect().CenterPoint();
        // A drop within 4 pixels of the centre on both axes changes nothing. A larger move sets
        // the begin-group flag when it lands on the trailing side (right, or below on vertical
        // bars) and clears it otherwise, and index 0 never gets it. Example: centre (50,10) and
        // drop at (56,10) on a horizontal bar give dx 6, so the flag is set unless the index is 0.
        if (std::abs(point.x - start.x) > kOwnPlaceMove || std::abs(point.y - start.y) > kOwnPlaceMove) {
            const bool trailing = m_bar.IsHorizontal() ? point.x > start.x : point.y > start.y;
            source->SetBeginGroup(trailing && source->GetIndex() > 0);
        }
        effect = DROPEFFECT_NONE;
    } else if (source) {
        m_bar.SetPopuped(-1);
        m_bar.SetSelected(-1);
        CTKPControl* before = m_bar.GetControlAt(index);
        CTKPControl* clone = m_bar.m_pControls->AddClone(source, index, TRUE);
        // If the control that was at the drop index began a group, the clone now comes first and
        // takes over the flag, so the group boundary stays before the insertion.
        if (before && before->GetBeginGroup() && clone) {
            before->SetBeginGroup(FALSE);
            clone->SetBeginGroup(TRUE);
        }
        if (CTKPCommandBars* commandBars = m_bar.FindCommandBars())
            commandBars->SetDragControl(clone);
    }
    // Every drop ends with a relayout, a cleared marker and a redraw, even when nothing was
    // inserted.
    m_bar.OnRecalcLayout();
    m_bar.m_rcMarker.SetRectEmpty();
    m_bar.Redraw();
}

