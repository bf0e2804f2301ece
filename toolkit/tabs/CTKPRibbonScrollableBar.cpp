/*
 * Runs the left and right scroll buttons of a ribbon groups area and the offset they change.
 * CreateScrollButtons adds both buttons, hidden, to the parent bar's controls, and the groups
 * layout shows and places them through ShowScrollButtons. A click closes popups, steps the offset
 * by kScrollStep, and keeps stepping on a timer while held. Each change of the offset makes the
 * parent bar recalculate its layout and redraw. EnsureControlVisible moves the offset so that a
 * control comes out from under the buttons.
 */
#include "CTKPRibbonScrollableBar.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonTheme.h"
#include <algorithm>

namespace {
const int kScrollButtonOverhang = 1;
// The first repeat waits four fifths of the double-click time and later ones a tenth; for example,
// 500 ms gives 400 ms, then 50 ms.
const int kRepeatFirstNumerator = 4, kRepeatFirstDenominator = 5;
const int kRepeatNextDenominator = 10;
}

CTKPRibbonScrollableBar::CControlGroupsScroll::CControlGroupsScroll(CTKPRibbonScrollableBar* scrollable,
                                                                    BOOL scrollLeft)
    : m_pScrollable(scrollable), m_bScrollLeft(scrollLeft)
{
    SetFlags(kFlags);
}

void CTKPRibbonScrollableBar::CControlGroupsScroll::Draw(CDC* dc)
{
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager()))
        theme->DrawRibbonScrollButton(dc, this, m_bScrollLeft);
}

void CTKPRibbonScrollableBar::CControlGroupsScroll::OnClick(BOOL, CPoint)
{
    // Open popups are closed before the groups move.
    m_pScrollable->ClosePopupsBeforeScroll();
    m_pScrollable->OnGroupsScroll(m_bScrollLeft);
    RepeatWhileHeld();
}

// Repeats the step while the left button stays down over a bar that keeps the capture and while
// the button stays shown.
void CTKPRibbonScrollableBar::CControlGroupsScroll::RepeatWhileHeld()
{
    CTKPCommandBar* bar = GetParent();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    const UINT doubleClick = ::GetDoubleClickTime();
    // The bar takes the capture so the button-up reaches it, and the extra reference keeps this
    // button alive until the loop ends.
    bar->SetCapture();
    bar->SetTimer(kRepeatTimerId, doubleClick * kRepeatFirstNumerator / kRepeatFirstDenominator, nullptr);
    InternalAddRef();
    {
        CTKPModalLoopGuard guard(bar->GetSafeHwnd(), bar->GetSafeHwnd());
        MSG msg;
        // The loop ends on button-up, Escape, or a tick that finds the button hidden or detached.
        // Each tick switches to the shorter interval before stepping, and other messages are
        // dispatched normally.
        while (guard.Pump(msg)) {
            if (msg.message == WM_LBUTTONUP)
                break;
            if (msg.message == WM_TIMER && msg.wParam == kRepeatTimerId && msg.hwnd == bar->GetSafeHwnd()) {
                if (!IsVisible() || GetParent() == nullptr)
                    break;
                bar->SetTimer(kRepeatTimerId, doubleClick / kRepeatNextDenominator, nullptr);
                m_pScrollable->OnGroupsScroll(m_bScrollLeft);
                continue;
            }
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
                break;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        guard.ReleaseCapture();
    }
    // The window may be gone after the loop, so the timer is killed only if it still exists.
    if (::IsWindow(bar->GetSafeHwnd()))
        bar->KillTimer(kRepeatTimerId);
    InternalRelease();
}

CTKPRibbonScrollableBar::CTKPRibbonScrollableBar() = default;

CTKPRibbonScrollableBar::~CTKPRibbonScrollableBar()
{
    if (m_pLeft != nullptr)
        m_pLeft->InternalRelease();
    if (m_pRight != nullptr)
        m_pRight->InternalRelease();
}

void CTKPRibbonScrollableBar::CreateScrollButtons(CTKPCommandBar* parent)
{
    m_pParent = parent;
    // The parent is recorded on every call, but the buttons are created only once, and only when
    // the parent has a control collection.
    if (m_pLeft != nullptr || parent == nullptr || parent->GetControls() == nullptr)
        return;
    m_pLeft = new CControlGroupsScroll(this, TRUE);
    m_pRight = new CControlGroupsScroll(this, FALSE);
    for (CControlGroupsScroll* button : {m_pLeft, m_pRight}) {
        button->InternalAddRef();   // the bar's collection holds one, this object the other
        parent->GetControls()->AppendControl(button);
        // Both start hidden until the layout shows them.
        button->SetHideFlags(tkpHidePopup);
    }
}

void CTKPRibbonScrollableBar::ShowScrollButtons(BOOL left, BOOL right)
{
    if (m_pLeft == nullptr)
        return;
    const CRect groups = GetGroupsRect();
    m_pLeft->SetHideFlags(left ? 0 : tkpHidePopup);
    m_pRight->SetHideFlags(right ? 0 : tkpHidePopup);
    // A shown button spans the full height of the groups area, reaching kButtonWidth in from its
    // edge and one pixel beyond it; a hidden button keeps its old rectangle.
    if (left)
        m_pLeft->SetRect(CRect(groups.left - kScrollButtonOverhang, groups.top, groups.left + kButtonWidth, groups.bottom));
    if (right)
        m_pRight->SetRect(CRect(groups.right - kButtonWidth, groups.top, groups.right + kScrollButtonOverhang, groups.bottom));
}

void CTKPRibbonScrollableBar::OnGroupsScroll(BOOL scrollLeft)
{
    const int previous = m_nScrollOffset;
    // Scrolling left never goes below 0, and a step that leaves the offset unchanged triggers no
    // layout.
    m_nScrollOffset = scrollLeft ? std::max(0, m_nScrollOffset - kScrollStep) : m_nScrollOffset + kScrollStep;
    if (m_nScrollOffset != previous)
        RelayoutGroups();
}

void CTKPRibbonScrollableBar::ClosePopupsBeforeScroll()
{
    if (m_pParent != nullptr && m_pParent->GetCommandBars() != nullptr)
        m_pParent->GetCommandBars()->ClosePopups();
}

void CTKPRibbonScrollableBar::RelayoutGroups()
{
    if (m_pParent != nullptr) {
        m_pParent->OnRecalcLayout();
        m_pParent->Redraw();
    }
}

int CTKPRibbonScrollableBar::ExposedScrollOffset(CRect controlRect, CRect groupsRect, int offset)
{
    // A control starting under the left button scrolls back by the shortfall, never below 0; with
    // kButtonWidth 12, offset 100 and left 5 give 93. One past the right edge scrolls forward by
    // its overhang plus the groups' left edge and a button width.
    if (controlRect.left < kButtonWidth)
        return std::max(0, offset + static_cast<int>(controlRect.left) - kButtonWidth);
    if (controlRect.right > groupsRect.right)
        return offset + static_cast<int>(groupsRect.left + controlRect.right - groupsRect.right) + kButtonWidth;
    return offset;
}

void CTKPRibbonScrollableBar::EnsureControlVisible(CRect controlRect)
{
    // Nothing moves unless a scroll button is showing.
    const BOOL scrolling = (m_pLeft != nullptr && m_pLeft->IsVisible()) || (m_pRight != nullptr && m_pRight->IsVisible());
    if (!scrolling)
        return;
    const int offset = ExposedScrollOffset(controlRect, GetGroupsRect(), m_nScrollOffset);
    if (offset != m_nScrollOffset) {
        m_nScrollOffset = offset;
        RelayoutGroups();
    }
}
