/*
 * A task panel window: a vertical stack of groups that a paint manager, chosen by theme, lays out,
 * animates and draws. RepositionPanel does the main work: it measures the visible groups, gives
 * each a target rectangle, updates the scroll buttons and scroll bar, and starts a timer whose
 * ticks call AnimateGroups until the current rectangles reach their targets. Hot, focused and
 * active items are held by reference through ReplaceReference, and OnItemRemoved clears every
 * panel pointer to a removed item. The owner window hears of clicks, expansions, renames and
 * removals through NotifyOwner and can veto expansions and renames. Painting goes through a buffer
 * DC that is shifted by the scroll position.
 */
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroups.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPTaskPanelThemes.h"
#include "CTKAuxData.h"
#include "CTKPBufferDC.h"
#include "CTKPImageManager.h"
#include "CTKPKeyboardManager.h"
#include "CTKPToolTipContext.h"
#include "TKWindowHelpers.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CTKPTaskPanel, CWnd)

BEGIN_MESSAGE_MAP(CTKPTaskPanel, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSELEAVE()
ON_WM_SETCURSOR()
ON_WM_VSCROLL()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_DESTROY()
ON_MESSAGE(WM_PRINT, OnPrint)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

namespace {

// Registered with CS_DBLCLKS in the constructor; Create makes the window from this class.
const wchar_t kWindowClass[] = L"TKPTaskPanel";
const UINT kAnimationInterval = 30;
// Pixels moved by one scroll-bar arrow click.
const int kLineScroll = 6;
// Pixels moved per wheel notch when the panel's scroll bar is shown.
const int kWheelScroll = 10;
// Cap on the rows the active group scrolls for one wheel message.
const int kMaxWheelRows = 3;

} // namespace

CTKPTaskPanel::CTKPTaskPanel()
    : m_rcMargins(TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT),
      m_nGroupSpacing(TKP_THEME_DEFAULT)
{
    // Balanced in the destructor whether or not the window is ever created.
    m_bOleInitialized = SUCCEEDED(::OleInitialize(nullptr));
    // The class is registered before any Create, so every panel instance can make its window.
    RegisterToolkitWindowClass(nullptr, kWindowClass, CS_DBLCLKS);
    m_pGroups = new CTKPTaskPanelGroups(this);
    // Falls back to the system hand cursor when the toolkit data has none.
    m_hHandCursor =
        AuxDataInstance().hcurHand != nullptr ? AuxDataInstance().hcurHand : ::LoadCursorW(nullptr, IDC_HAND);
    m_pDropTarget = new CPanelDropTarget(this);
    m_pScrollButtonUp = new CTKPTaskPanelScrollButton(TRUE);
    m_pScrollButtonDown = new CTKPTaskPanelScrollButton(FALSE);
    m_pToolTipContext = new CTKPToolTipContext();
    // The panel's icons are its own: its owner adds the process-wide sets it wants to share.
    m_pImageManager = new CTKPImageManager();
    // Installs a paint manager at once. RepositionPanel returns early while there is no window, so
    // no layout runs here.
    SetTheme(tkpThemeExplorer);
    SetAnimation(tkpAnimationOn);
}

CTKPTaskPanel::~CTKPTaskPanel()
{
    // Marks every watch on the stack, so code still running under one can see the panel is gone.
    // Their destructors then leave m_pDeletionWatch alone.
    for (CDeletionWatch* watch = m_pDeletionWatch; watch != nullptr; watch = watch->m_pOuter)
        watch->m_bDeleted = TRUE;
    m_pDeletionWatch = nullptr;
    // The window is destroyed first, so OnDestroy kills the timer and revokes the drop target
    // while the members still exist.
    if (m_hWnd != nullptr)
        DestroyWindow();
    ReplaceReference(m_pItemHot, nullptr);
    ReplaceReference(m_pItemFocused, nullptr);
    // The group pointer is copied into an item pointer so ReplaceReference can release the panel's
    // reference.
    CTKPTaskPanelItem* active = m_pActiveGroup;
    ReplaceReference(active, nullptr);
    m_pActiveGroup = nullptr;
    m_pGroups->RemoveAll(FALSE);
    m_pGroups->InternalRelease();
    // The image manager may be null after SetImageManager(nullptr); GetImageManager then falls
    // back to the shared instance.
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pToolTipContext->InternalRelease();
    delete m_pPaintManager;
    delete m_pDropTarget;
    delete m_pScrollButtonUp;
    delete m_pScrollButtonDown;
    if (m_bOleInitialized)
        ::OleUninitialize();
}

// Pushes this watch onto the panel's stack, which is linked through m_pOuter. Watches must end in
// reverse order of creation (nested scopes), because each destructor pops back to its outer watch.
CTKPTaskPanel::CDeletionWatch::CDeletionWatch(CTKPTaskPanel* panel) : m_pPanel(panel), m_pOuter(panel->m_pDeletionWatch)
{
    panel->m_pDeletionWatch = this;
}

CTKPTaskPanel::CDeletionWatch::~CDeletionWatch()
{
    // Once the panel is deleted its memory is gone, so only a live panel's stack is popped.
    if (!m_bDeleted)
        m_pPanel->m_pDeletionWatch = m_pOuter;
}

BOOL CTKPTaskPanel::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::CreateEx(0, kWindowClass, nullptr, style, rect, parent, id))
        return FALSE;
    // The drop target can only be registered once the window exists.
    m_pDropTarget->Register(this);
    m_nAnimateTimer = 0;
    return TRUE;
}

// Setting the item already held returns early, so it is never released. The holder is updated
// before the old item is released, so code run by that release reads the new value.
void CTKPTaskPanel::ReplaceReference(CTKPTaskPanelItem*& holder, CTKPTaskPanelItem* item)
{
    if (holder == item)
        return;
    CTKPTaskPanelItem* old = holder;
    holder = item;
    if (item != nullptr)
        item->InternalAddRef();
    if (old != nullptr)
        old->InternalRelease();
}

// ---- groups ----

CTKPTaskPanelGroup* CTKPTaskPanel::AddPanelGroup(UINT id, int iconIndex)
{
    // The group and its item list are both tied to this panel before the group joins the
    // collection under `id`. No layout is run here.
    CTKPTaskPanelGroup* group = new CTKPTaskPanelGroup();
    group->SetPanel(this);
    group->GetItems()->SetPanel(this);
    group->SetIconIndex(iconIndex);
    m_pGroups->Add(group, id);
    return group;
}

int CTKPTaskPanel::GetGroupCount() const
{
    return m_pGroups->GetCount();
}

CTKPTaskPanelGroup* CTKPTaskPanel::GetAt(int index) const
{
    // No bounds check here; the cast relies on every member of the collection being a group.
    return static_cast<CTKPTaskPanelGroup*>(m_pGroups->GetAt(index));
}

// ---- look ----

CTKPTaskPanelPaintManager* CTKPTaskPanel::CreateTheme(int theme)
{
    using namespace TKPTaskPanelPaintThemes;
    // Each case returns a new manager, which SetPanelPaintManager takes over and later deletes.
    // Any unlisted value, including tkpThemeExplorer, gets the Explorer theme.
    switch (theme) {
    case tkpThemeBase:
        return new CTKPTaskPanelPaintManager();
    case tkpThemeOffice2003:
        return new CTKPTaskPanelOffice2003Theme();
    case tkpThemePlain:
        return new CTKPTaskPanelPaintManagerPlain();
    case tkpThemeOfficeXPPlain:
        return new CTKPTaskPanelOfficeXPThemePlain();
    case tkpThemeOffice2003Plain:
        return new CTKPTaskPanelOffice2003ThemePlain();
    case tkpThemeExplorerPlain:
        return new CTKPTaskPanelExplorerThemePlain();
    case tkpThemeToolbox:
        return new CTKPTaskPanelToolboxTheme();
    case tkpThemeToolboxWhidbey:
        return new CTKPTaskPanelToolboxWhidbeyTheme();
    case tkpThemeListView:
        return new CTKPTaskPanelListViewTheme();
    case tkpThemeListViewOfficeXP:
        return new CTKPTaskPanelListViewOfficeXPTheme();
    case tkpThemeListViewOffice2003:
        return new CTKPTaskPanelListViewOffice2003Theme();
    case tkpThemeShortcutBarOffice2003:
        return new CTKPTaskPanelShortcutBarOffice2003Theme();
    default:
        return new CTKPTaskPanelExplorerTheme();
    }
}

void CTKPTaskPanel::SetPanelPaintManager(CTKPTaskPanelPaintManager* manager)
{
    // A null manager is ignored, and the current one stays.
    if (manager == nullptr)
        return;
    // Installing the manager in use again only refreshes it.
    if (manager != m_pPaintManager)
        delete m_pPaintManager;
    m_pPaintManager = manager;
    // Metrics are refreshed before the relayout, so margins and spacing reflect the current system
    // settings.
    m_pPaintManager->RefreshMetrics();
    // Marked custom here; SetTheme overwrites this with the theme it was asked for.
    m_nTheme = tkpThemeCustom;
    RepositionPanel(TRUE);
}

void CTKPTaskPanel::SetTheme(int theme)
{
    // The range check relies on the theme constants from base to shortcut bar being contiguous.
    // For example, 99 gets an Explorer manager and is recorded as tkpThemeExplorer.
    const bool known = theme >= tkpThemeBase && theme <= tkpThemeShortcutBarOffice2003;
    SetPanelPaintManager(CreateTheme(theme));
    m_nTheme = known ? theme : tkpThemeExplorer;
}

void CTKPTaskPanel::SetAnimation(int mode)
{
    // m_nAnimation keeps the mode that was asked for, and m_bAnimation the effect. In system mode
    // the effect follows the menu-animation setting, which OnSettingChange reads again.
    m_nAnimation = mode;
    if (mode == tkpAnimationOn) {
        m_bAnimation = TRUE;
    } else if (mode == tkpAnimationOff) {
        m_bAnimation = FALSE;
    } else {
        BOOL menuAnimation = FALSE;
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &menuAnimation, 0);
        m_bAnimation = menuAnimation;
    }
}

void CTKPTaskPanel::SetImageManager(CTKPImageManager* manager)
{
    // Setting the same manager again does nothing, so its reference is not released.
    if (manager == m_pImageManager)
        return;
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    // The new manager is not add-ref'd here: the panel takes over the caller's reference and
    // releases it in the destructor or at the next change. Null is allowed.
    m_pImageManager = manager;
    RepositionPanel(TRUE);
}

CTKPImageManager* CTKPTaskPanel::GetImageManager() const
{
    return m_pImageManager != nullptr ? m_pImageManager : &ImageManagerInstance();
}

void CTKPTaskPanel::SetBehaviour(int behaviour)
{
    m_nBehaviour = behaviour;
    RepositionPanel(TRUE);
}

int CTKPTaskPanel::GetHotTrackStyle() const
{
    // An explicit style wins. Otherwise list behaviour hot-tracks the image, toolbox behaviour the
    // whole item, and every other behaviour the text.
    if (m_nHotTrackStyle != tkpHotTrackDefault)
        return m_nHotTrackStyle;
    if (m_nBehaviour == tkpBehaviourList)
        return tkpHotTrackImage;
    if (m_nBehaviour == tkpBehaviourToolbox)
        return tkpHotTrackItem;
    return tkpHotTrackText;
}

// ---- layout ----

void CTKPTaskPanel::SetLockRedraw(BOOL lock)
{
    // Locks nest as a count. For example, lock, lock, unlock leaves 1 and no layout runs; the
    // second unlock reaches 0 and lays the panel out. An unlock at 0 does nothing.
    if (lock) {
        ++m_nLockRedraw;
        return;
    }
    if (m_nLockRedraw > 0 && --m_nLockRedraw == 0)
        RepositionPanel(TRUE);
}

void CTKPTaskPanel::RepositionPanel(BOOL animate)
{
    // Without a window, under a lock, or without a paint manager, nothing is laid out.
    if (m_hWnd == nullptr || m_nLockRedraw > 0 || m_pPaintManager == nullptr)
        return;
    CRect client;
    CWnd::GetClientRect(&client);
    const CRect margins = m_pPaintManager->GetPanelMargins(this);
    const int spacing = m_pPaintManager->GetGroupSpacing(this);
    // Only left and right are used: they bound the width the groups are measured and placed in.
    const CRect width(client.left + margins.left, 0, client.right - margins.right, 0);
    {
        // Measuring pass, in its own scope so the client DC is released before placing.
        CClientDC dc(this);
        for (int i = 0; i < GetGroupCount(); ++i) {
            if (GetAt(i)->IsVisible())
                GetAt(i)->CalcClientHeight(&dc, width);
        }
    }
    // Spacing goes only between visible groups. For example, with a top margin of 8 and spacing
    // 12, the first group starts at 8; if its target bottom plus outer margin is 104, the second
    // starts at 116.
    int y = margins.top;
    int placed = 0;
    for (int i = 0; i < GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = GetAt(i);
        if (!group->IsVisible()) {
            // Hidden groups are settled at once instead of being animated.
            group->OnAnimate(0);
            continue;
        }
        if (placed++ > 0)
            y += spacing;
        group->OnCalcClientHeight(width.left, y, width.right, animate);
        y = group->GetTargetRect().bottom + m_pPaintManager->GetGroupOuterMargins(group).bottom;
    }
    // Total content height, which UpdateScrollBar compares with the client height.
    m_nClientHeight = y + margins.bottom;
    UpdateScrollButtons();
    // Restarts the countdown that OnTimer passes to AnimateGroups.
    m_nAnimationStep = kAnimationSteps;
    BOOL differs = FALSE;
    for (int i = 0; i < GetGroupCount(); ++i)
        differs |= !GetAt(i)->GetCurrentRect().EqualRect(GetAt(i)->GetTargetRect());
    // The timer starts only when some group must move and no timer is running; it stops when every
    // group is at its target.
    if (differs && m_nAnimateTimer == 0)
        m_nAnimateTimer = SetTimer(kAnimationTimer, kAnimationInterval);
    else if (!differs && m_nAnimateTimer != 0) {
        KillTimer(kAnimationTimer);
        m_nAnimateTimer = 0;
    }
    // The scroll bar follows the new content height.
    UpdateScrollBar();
    // Nothing left to move (or no animation): settle now, so that an expansion that ends where it
    // started still finishes (code 7) and hosted windows are placed.
    if (!m_bAnimation || !differs)
        AnimateGroups(0);
    Invalidate(FALSE);
}

void CTKPTaskPanel::AnimateGroups(int step)
{
    // Code 7 may reach an owner that removes groups: hold each group while it moves.
    BOOL moved = FALSE;
    // The hold keeps the group alive through OnAnimate; the loop reads the count again each pass,
    // so groups removed meanwhile are not indexed past the end.
    for (int i = 0; i < GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = GetAt(i);
        group->InternalAddRef();
        moved |= group->OnAnimate(step);
        group->InternalRelease();
    }
    // Only timer ticks (step above 0) stop the timer, once no group moved; step-0 settling leaves
    // the timer to RepositionPanel.
    if (!moved && step > 0 && m_nAnimateTimer != 0) {
        KillTimer(kAnimationTimer);
        m_nAnimateTimer = 0;
    }
}

void CTKPTaskPanel::PlaceHostedWindows()
{
    // Called after scrolling, so hosted windows follow the new scroll offset.
    for (int i = 0; i < GetGroupCount(); ++i)
        GetAt(i)->PlaceHostedWindows();
}

void CTKPTaskPanel::UpdateScrollBar()
{
    // Guards against re-entry: showing or hiding the bar changes the client size, which can lead
    // back here through WM_SIZE and RepositionPanel.
    if (m_bInUpdateScrollBar || m_hWnd == nullptr)
        return;
    m_bInUpdateScrollBar = TRUE;
    // OnClientHeightChanged runs only when the content height actually changes.
    if (m_nClientHeight != m_nOldClientHeight) {
        m_nOldClientHeight = m_nClientHeight;
        OnClientHeightChanged();
    }
    CRect client;
    CWnd::GetClientRect(&client);
    // For example, with client height 300 and content 420, the bar is shown with range 0 to 419
    // and page 300, so the position reaches at most 120.
    const BOOL show = client.Height() < m_nClientHeight;
    if (show != m_bScrollVisible) {
        m_bScrollVisible = show;
        ShowScrollBar(SB_VERT, show);
        // The client area is read again because showing or hiding the bar changes its width.
        CWnd::GetClientRect(&client);
    }
    if (m_bScrollVisible) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        CWnd::GetScrollInfo(SB_VERT, &info);
        // The scroll info is only written when it differs, which avoids needless frame redraws.
        if (info.nMin != 0 || info.nMax != m_nClientHeight - 1 || static_cast<int>(info.nPage) != client.Height()) {
            SCROLLINFO update = {};
            update.cbSize = sizeof(update);
            update.fMask = SIF_RANGE | SIF_PAGE;
            update.nMin = 0;
            update.nMax = m_nClientHeight - 1;
            update.nPage = static_cast<UINT>(client.Height());
            // Drawn with the frame at the next paint, not at once: the main frame fills its shown
            // panel at start-up, and the bar drawn then was drawn again by the first paint.
            SetScrollInfo(SB_VERT, &update, FALSE);
            InvalidateScrollBar();
            AnimateGroups(0);
        }
        EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
    }
    m_bInUpdateScrollBar = FALSE;
}

void CTKPTaskPanel::InvalidateScrollBar()
{
    // The bar's rectangle comes in screen coordinates; mapping it to the client puts it outside
    // the client area, and RDW_FRAME invalidates that non-client part.
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    if (!::GetScrollBarInfo(m_hWnd, OBJID_VSCROLL, &bar))
        return;
    // The bar lies outside the client area: only the frame is painted again.
    CRect rect(bar.rcScrollBar);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    ::RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

int CTKPTaskPanel::GetScrollOffset() const
{
    // Without a shown bar the content is never offset.
    if (m_hWnd == nullptr || !m_bScrollVisible)
        return 0;
    return CWnd::GetScrollPos(SB_VERT);
}

BOOL CTKPTaskPanel::ScrollTo(int position)
{
    if (!m_bScrollVisible)
        return FALSE;
    // Clamps to the range 0 to the limit. For example, with limit 120, a request for 150 gives 120
    // and -10 gives 0. It returns FALSE, with no repaint, when there is no bar or the position
    // does not change.
    const int limit = std::max(0, GetScrollLimit(SB_VERT));
    position = std::max(0, std::min(position, limit));
    if (position == CWnd::GetScrollPos(SB_VERT))
        return FALSE;
    CWnd::SetScrollPos(SB_VERT, position);
    // Hosted windows are moved before the repaint, so they line up with the scrolled content.
    PlaceHostedWindows();
    Invalidate(FALSE);
    return TRUE;
}

void CTKPTaskPanel::SetScrollOffset(int offset)
{
    // The result is dropped; an unchanged position is not an error.
    ScrollTo(offset);
}

void CTKPTaskPanel::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    CRect client;
    CWnd::GetClientRect(&client);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    CWnd::GetScrollInfo(SB_VERT, &info);
    // Each code works from the current position, and ScrollTo clamps the result. A page is one
    // client height.
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP:
        position -= kLineScroll;
        break;
    case SB_LINEDOWN:
        position += kLineScroll;
        break;
    case SB_PAGEUP:
        position -= client.Height();
        break;
    case SB_PAGEDOWN:
        position += client.Height();
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = GetScrollLimit(SB_VERT);
        break;
    case SB_THUMBPOSITION:
        position = static_cast<int>(pos);
        break;
    case SB_THUMBTRACK:
        // nTrackPos is used during dragging because the message's pos parameter holds only 16
        // bits.
        position = info.nTrackPos;
        break;
    default:
        // Other codes, such as SB_ENDSCROLL, change nothing.
        return;
    }
    ScrollTo(position);
}

BOOL CTKPTaskPanel::OnMouseWheel(UINT, short delta, CPoint)
{
    // Integer division: 120 gives 1 notch, -240 gives -2, and a fine delta under 120 gives 0,
    // which scrolls nothing.
    const int notches = delta / WHEEL_DELTA;
    if (m_bScrollVisible) {
        // A positive delta (wheel away from the user) moves up by 10 pixels per notch.
        ScrollTo(GetScrollOffset() - notches * kWheelScroll);
        return TRUE;
    }
    // Without a panel scroll bar, only non-Explorer behaviours scroll the active group.
    if (m_nBehaviour == tkpBehaviourExplorer || m_pActiveGroup == nullptr)
        return TRUE;
    const int direction = notches > 0 ? -1 : +1;
    // The row count is min(3, |notches|*3), so any non-zero notch count scrolls at most 3 rows.
    // The loop stops early once the button for that direction is disabled.
    for (int step = 0; step < std::min(kMaxWheelRows, std::abs(notches) * kMaxWheelRows); ++step) {
        if (!m_pActiveGroup->IsScrollButtonEnabled(direction < 0))
            break;
        m_pActiveGroup->Scroll(direction);
    }
    return TRUE;
}

// ---- scroll buttons ----

void CTKPTaskPanel::PlaceScrollButton(CTKPTaskPanelScrollButton* button, const CRect& caption)
{
    // A square at the right end of the caption, as tall as the caption. For example, caption
    // (0,10,200,34) gives (176,10,200,34).
    const int size = caption.Height();
    button->rcButton = CRect(caption.right - size, caption.top, caption.right, caption.bottom);
}

void CTKPTaskPanel::UpdateScrollButtons()
{
    // Both buttons are reset first, so every early return leaves them empty and disabled.
    for (CTKPTaskPanelScrollButton* button : {m_pScrollButtonUp, m_pScrollButtonDown}) {
        button->pGroupScroll = nullptr;
        button->pGroupCaption = nullptr;
        button->rcButton.SetRectEmpty();
        button->bEnabled = FALSE;
    }
    if (m_nBehaviour == tkpBehaviourExplorer || m_pActiveGroup == nullptr || !m_pActiveGroup->IsVisible() ||
        m_hWnd == nullptr)
        return;
    CRect client;
    CWnd::GetClientRect(&client);
    const CRect margins = m_pPaintManager->GetPanelMargins(this);
    const int squareSize = 16, inset = 4;
    // In caption mode the up button sits on the active group's caption. The down button sits on
    // the next visible group's caption or, when the active group is last, at the bottom of the
    // panel.
    if (m_pPaintManager->m_bCaptionScrollButton) {
        m_pScrollButtonUp->pGroupCaption = m_pActiveGroup;
        CRect caption = m_pActiveGroup->GetTargetCaptionRect();
        caption.right = client.right - margins.right;
        PlaceScrollButton(m_pScrollButtonUp, caption);
        const int next = m_pGroups->GetNextVisibleIndex(m_pGroups->IndexOf(m_pActiveGroup), +1);
        if (next >= 0) {
            CTKPTaskPanelGroup* nextGroup = GetAt(next);
            m_pScrollButtonDown->pGroupCaption = nextGroup;
            CRect nextCaption = nextGroup->GetTargetCaptionRect();
            nextCaption.right = client.right - margins.right;
            PlaceScrollButton(m_pScrollButtonDown, nextCaption);
        } else {
            // The lower of the client bottom and the content height is used. For example, client
            // bottom 300, content 420 and margin 8 give 412.
            const int bottom = std::max(static_cast<int>(client.bottom), m_nClientHeight) - margins.bottom;
            PlaceScrollButton(m_pScrollButtonDown,
                              CRect(caption.left, bottom - caption.Height(), caption.right, bottom));
        }
    } else {
        // Otherwise both buttons are 16-pixel squares at the top and bottom right of the active
        // group's client area, inset by 4.
        CRect area = m_pActiveGroup->GetTargetClientRect();
        area.DeflateRect(inset, inset);
        m_pScrollButtonUp->rcButton = CRect(area.right - squareSize, area.top, area.right, area.top + squareSize);
        m_pScrollButtonDown->rcButton =
            CRect(area.right - squareSize, area.bottom - squareSize, area.right, area.bottom);
    }
    m_pScrollButtonUp->pGroupScroll = m_pActiveGroup;
    m_pScrollButtonDown->pGroupScroll = m_pActiveGroup;
    // Each button is enabled from the active group's own scroll state in its direction.
    m_pScrollButtonUp->bEnabled = m_pActiveGroup->IsScrollButtonEnabled(TRUE);
    m_pScrollButtonDown->bEnabled = m_pActiveGroup->IsScrollButtonEnabled(FALSE);
}

CTKPTaskPanelScrollButton* CTKPTaskPanel::ScrollButtonAt(CPoint point) const
{
    // The up button is tested first, so it wins where the two overlap.
    for (CTKPTaskPanelScrollButton* button : {m_pScrollButtonUp, m_pScrollButtonDown}) {
        if (button->IsVisible() && button->rcButton.PtInRect(point))
            return button;
    }
    return nullptr;
}

// ---- painting ----

void CTKPTaskPanel::DrawContent(CDC* dc)
{
    // The background is filled first, then each visible group's caption and face; the scroll
    // buttons are drawn last, over the groups.
    m_pPaintManager->FillTaskPanel(dc, this);
    for (int i = 0; i < GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = GetAt(i);
        if (!group->IsVisible())
            continue;
        m_pPaintManager->DrawGroupCaption(dc, group, TRUE);
        m_pPaintManager->DrawGroupClientFace(dc, group);
    }
    m_pPaintManager->DrawScrollButton(dc, m_pScrollButtonUp);
    m_pPaintManager->DrawScrollButton(dc, m_pScrollButtonDown);
}

void CTKPTaskPanel::DrawPanel(CDC* dc, CRect rect)
{
    // Drawing into a buffer DC spares the window partial frames.
    CTKPBufferDC buffer(dc->GetSafeHdc(), rect);
    const int offset = GetScrollOffset();
    // Shifting the window origin by the offset draws content in panel coordinates. For example,
    // with offset 50, content at y=50 lands at the client top.
    buffer.OffsetWindowOrg(0, offset);
    DrawContent(&buffer);
    buffer.OffsetWindowOrg(0, -offset);
}

void CTKPTaskPanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    CWnd::GetClientRect(&client);
    DrawPanel(&dc, client);
}

// TRUE, because the paint fills the whole background itself.
BOOL CTKPTaskPanel::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CTKPTaskPanel::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const int offset = GetScrollOffset();
    // Draws straight onto the caller's DC, with no buffer. A viewport shift of -offset has the
    // same effect as the window-origin shift in DrawPanel, and the old origin is restored
    // afterwards.
    const CPoint old = dc->OffsetViewportOrg(0, -offset);
    DrawContent(dc);
    dc->SetViewportOrg(old);
    return 0;
}

LRESULT CTKPTaskPanel::OnPrint(WPARAM wParam, LPARAM lParam)
{
    // The default procedure draws the frame and scroll bar.
    if (lParam & PRF_NONCLIENT)
        CWnd::DefWindowProc(WM_PRINT, wParam, PRF_NONCLIENT);
    HDC hdc = reinterpret_cast<HDC>(wParam);
    // The client area sits inside the non-client frame.
    CRect window, client;
    // The offset is the client's top-left relative to the window's. For example, a 2-pixel border
    // puts the client at (2,2) within the window.
    CWnd::GetWindowRect(&window);
    CWnd::GetClientRect(&client);
    ClientToScreen(&client);
    POINT old;
    ::OffsetViewportOrgEx(hdc, client.left - window.left, client.top - window.top, &old);
    if (lParam & PRF_CLIENT)
        OnPrintClient(wParam, lParam);
    if (lParam & PRF_CHILDREN) {
        // Each visible child is printed at its client position by shifting the origin, which is
        // restored before the next child.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child))
                continue;
            CRect rect;
            ::GetWindowRect(child, &rect);
            ScreenToClient(&rect);
            POINT inner;
            ::OffsetViewportOrgEx(hdc, rect.left, rect.top, &inner);
            ::SendMessageW(child, WM_PRINT, wParam, lParam);
            ::SetViewportOrgEx(hdc, inner.x, inner.y, nullptr);
        }
    }
    ::SetViewportOrgEx(hdc, old.x, old.y, nullptr);
    return 0;
}

// ---- window events ----

void CTKPTaskPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Only Explorer behaviour animates on resize; other behaviours jump straight to the new
    // layout.
    RepositionPanel(m_nBehaviour == tkpBehaviourExplorer);
}

void CTKPTaskPanel::OnTimer(UINT_PTR id)
{
    if (id == kAnimationTimer) {
        // The step counts down from the value set by RepositionPanel and then stays at 1. It is
        // never 0, so AnimateGroups can stop the timer.
        AnimateGroups(std::max(1, m_nAnimationStep));
        if (m_nAnimationStep > 1)
            --m_nAnimationStep;
        Invalidate(FALSE);
        return;
    }
    // A one-shot timer that expands a collapsed group while a drag hovers over it. OnItemRemoved
    // clears m_pItemDragOver, so a removed group is never expanded.
    if (id == kAutoExpandTimer) {
        KillTimer(kAutoExpandTimer);
        m_bTimerGroupHover = FALSE;
        CTKPTaskPanelGroup* group = dynamic_cast<CTKPTaskPanelGroup*>(m_pItemDragOver);
        if (group != nullptr && !group->IsExpanded())
            group->SetExpanded(TRUE);
        return;
    }
    CWnd::OnTimer(id);
}

void CTKPTaskPanel::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    m_pPaintManager->RefreshMetrics();
    RepositionPanel(TRUE);
}

void CTKPTaskPanel::OnSettingChange(UINT flags, LPCTSTR section)
{
    CWnd::OnSettingChange(flags, section);
    m_pPaintManager->RefreshMetrics();
    // In system mode the menu-animation setting is read again, since it may have changed.
    if (m_nAnimation == tkpAnimationSystem)
        SetAnimation(tkpAnimationSystem);
    RepositionPanel(TRUE);
}

void CTKPTaskPanel::OnDestroy()
{
    // The timer is killed and the drop target revoked while the window still exists.
    if (m_nAnimateTimer != 0)
        KillTimer(kAnimationTimer);
    m_nAnimateTimer = 0;
    m_pDropTarget->Revoke();
    CWnd::OnDestroy();
}

// ---- notifications ----

LRESULT CTKPTaskPanel::NotifyOwner(WPARAM code, LPARAM lParam)
{
    // Returns 0 when there is no window or no receiver. The message is sent, not posted, so
    // pointers to stack records in lParam stay valid for the whole call.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return 0;
    HWND owner = m_hWndOwner != nullptr ? m_hWndOwner : ::GetParent(m_hWnd);
    if (owner == nullptr)
        return 0;
    return ::SendMessageW(owner, TKPWM_TASKPANEL_NOTIFY, code, lParam);
}

void CTKPTaskPanel::NotifyItemClick(CTKPTaskPanelItem* item)
{
    NotifyOwner(TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(item));
}

LRESULT CTKPTaskPanel::AskExpanding(CTKPTaskPanelGroup* group, BOOL expand)
{
    // The owner may remove the group while it is asked: hold it, and treat its removal as a veto.
    TKP_TASKPANEL_GROUPEXPANDING record = {group, expand};
    group->InternalAddRef();
    LRESULT answer = NotifyOwner(TKPTPN_GROUPEXPANDING, reinterpret_cast<LPARAM>(&record));
    // A group with no parent list that is also missing from the panel's groups counts as removed,
    // and the expansion is refused.
    if (group->GetParentItems() == nullptr && m_pGroups->IndexOf(group) < 0)
        answer = TKP_NOTIFY_REFUSE;
    group->InternalRelease();
    return answer;
}

LRESULT CTKPTaskPanel::NotifyGroupExpanding(CTKPTaskPanelGroup* group, BOOL expand)
{
    // In Explorer behaviour each group expands on its own; a request that matches the current flag
    // on a live window changes nothing.
    if (m_nBehaviour == tkpBehaviourExplorer) {
        if (group->GetExpandedFlag() == expand && m_hWnd != nullptr)
            return 0;
        if (AskExpanding(group, expand) == TKP_NOTIFY_REFUSE)
            return TKP_NOTIFY_REFUSE;
        group->SetExpandedFlag(expand);
        group->SetExpanding(TRUE);
        RepositionPanel(TRUE);
        return 0;
    }
    // Otherwise one group is active: a collapse, or selecting the active group again, only lays
    // the panel out.
    if (!expand || m_pActiveGroup == group) {
        RepositionPanel(TRUE);
        return 0;
    }
    if (AskExpanding(group, TRUE) == TKP_NOTIFY_REFUSE)
        return TKP_NOTIFY_REFUSE;
    // The old active group collapses only if it is expandable; then the new group takes the
    // panel's reference and expands.
    if (m_pActiveGroup != nullptr && m_pActiveGroup->IsExpandable()) {
        m_pActiveGroup->SetExpandedFlag(FALSE);
        m_pActiveGroup->SetExpanding(TRUE);
    }
    CTKPTaskPanelItem* active = m_pActiveGroup;
    ReplaceReference(active, group);
    m_pActiveGroup = group;
    group->SetExpandedFlag(TRUE);
    group->SetExpanding(TRUE);
    RepositionPanel(TRUE);
    return 0;
}

void CTKPTaskPanel::RenameItem(CTKPTaskPanelItem* item, LPCWSTR text)
{
    // The owner may edit record.strText; the item gets the owner's text unless it refuses.
    TKP_TASKPANEL_RENAME record = {item, CString(text)};
    if (NotifyOwner(TKPTPN_ENDLABELEDIT, reinterpret_cast<LPARAM>(&record)) == TKP_NOTIFY_REFUSE)
        return;
    item->SetCaption(record.strText);
}

void CTKPTaskPanel::OnItemRemoved(CTKPTaskPanelItem* item)
{
    // m_pActiveGroup is cleared before its reference is released, so nothing run by the release
    // sees the removed group as active.
    if (m_pActiveGroup == item) {
        CTKPTaskPanelItem* active = m_pActiveGroup;
        m_pActiveGroup = nullptr;
        active->InternalRelease();
    }
    if (m_pItemHot == item)
        ReplaceReference(m_pItemHot, nullptr);
    if (m_pItemFocused == item)
        ReplaceReference(m_pItemFocused, nullptr);
    // Not referenced, so they must never outlive the item.
    if (m_pItemPressed == item)
        m_pItemPressed = nullptr;
    if (m_pItemDragging == item)
        m_pItemDragging = nullptr;
    if (m_pItemDragOver == item)
        m_pItemDragOver = nullptr;
    // A button tied to the removed group loses both group links and its rectangle.
    for (CTKPTaskPanelScrollButton* button : {m_pScrollButtonUp, m_pScrollButtonDown}) {
        if (button->pGroupScroll == item || button->pGroupCaption == item) {
            button->pGroupScroll = nullptr;
            button->pGroupCaption = nullptr;
            button->rcButton.SetRectEmpty();
        }
    }
    // The owner is told last, once every panel pointer to the item is cleared.
    NotifyOwner(TKPTPN_ITEMREMOVED, reinterpret_cast<LPARAM>(item));
}
