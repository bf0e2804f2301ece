/*
 * Implements the menu bar that replaces the frame window's menu, together with its
 * maximised-MDI-child buttons and system-menu popup. OnHookMessage answers keyboard Alt or F10
 * with menu mode. It turns MDI create, destroy and activate messages, and resizes of the hooked
 * child, into a posted kMDIRefreshTimer message that OnTimer hands to RefreshMDI. WM_MDISETMENU
 * reaches SwitchMDIMenu, which keeps each document kind's control set in m_pMDIMenus under its
 * key; the default set lives in the bar itself. Comparing and saving first bring the default set
 * in, and RestoreFrameMenu puts the earlier set back.
 */
#include "CTKPMenuBar.h"
#include "CTKPCommandBarsStateArchive.h"
#include "CTKPMenuBarMDIMenuInfo.h"
#include "CTKPMenuBarMDIMenus.h"
#include "CTKPPropExchange.h"

#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPHookManager.h"
#include "CTKPImageManager.h"
#include "CTKPKeyboardManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchange.h"

IMPLEMENT_SERIAL(CTKPMenuBar, CTKPToolBar, VERSIONABLE_SCHEMA | 0x15)

BEGIN_MESSAGE_MAP(CTKPMenuBar, CTKPToolBar)
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
const UINT kMsgBarReset = 0x2864;
const UINT kNoMDIButtonsFlags[3] = {0x100, 0x200, 0x1000};   // minimise, restore, close
const DWORD kNoMDIMenuSwitch = 0x400;
const int kGlyphPoints = 8;
const int kDesignDpi = 96;
}

// ---- MDI button ----

HFONT CTKPMenuBar::CControlMDIButton::CreateGlyphFont(CDC* dc)
{
    // Without a DC the design dpi is used, so the font is then plain 8 points at 96 dpi.
    const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSX) : kDesignDpi;
    LOGFONTW font = {};
    // Points to pixels at 96 dpi, then scaled so that the glyph keeps its pixel size.
    font.lfHeight = -MulDiv(MulDiv(kGlyphPoints, kDesignDpi, dpi > 0 ? dpi : kDesignDpi), dpi, 72);
    // Example: at 96 dpi the height is -MulDiv(8, 96, 72) = -11. At 144 dpi the inner MulDiv gives
    // 5 (8 * 96 / 144 rounded) and the height is -MulDiv(5, 144, 72) = -10. The dpi > 0 guard
    // keeps a zero divisor out of the inner MulDiv.
    font.lfCharSet = SYMBOL_CHARSET;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lstrcpynW(font.lfFaceName, L"Marlett", LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

CSize CTKPMenuBar::CControlMDIButton::GetSize(CDC*)
{
    return CSize(kSize, kSize);
}

void CTKPMenuBar::CControlMDIButton::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    CTKPCommandBar* bar = GetParent();
    // Without a parent bar, the colours are those of a menu bar at the top.
    const int barType = bar != nullptr ? bar->GetType() : CTKPCommandBar::kTypeMenuBar;
    const int position = bar != nullptr ? bar->GetPosition() : CTKPCommandBar::kPositionTop;
    const CRect rect = GetRect();
    paintManager->DrawRectangle(dc, rect, GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE, barType, position);
    // A new font is made for each draw; the old font is selected back before this one is deleted.
    HFONT font = CreateGlyphFont(dc);
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paintManager->GetRectangleTextColor(GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE,
                                                         barType, position));
    CRect text = rect;
    const CString glyph = GetCaptionRaw();
    ::DrawTextW(dc->GetSafeHdc(), glyph, glyph.GetLength(), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    ::SelectObject(dc->GetSafeHdc(), old);
    ::DeleteObject(font);
}

void CTKPMenuBar::CControlMDIButton::OnExecute()
{
    CTKPMenuBar* bar = static_cast<CTKPMenuBar*>(GetParent());
    BOOL maximised = FALSE;
    HWND child = bar != nullptr ? bar->GetActiveMDIChild(&maximised) : nullptr;
    if (child == nullptr)
        return;
    const UINT commands[] = {SC_CLOSE, SC_RESTORE, SC_MINIMIZE};
    // The slot maps the button id to a system command: kIdMDIClose 9151 gives 0 (SC_CLOSE), 9152
    // gives 1 (SC_RESTORE) and 9153 gives 2 (SC_MINIMIZE). Any other id posts nothing. The command
    // is posted, so the child acts after the click handling returns.
    const int slot = static_cast<int>(GetID()) - static_cast<int>(kIdMDIClose);
    if (slot >= 0 && slot < 3)
        ::PostMessageW(child, WM_SYSCOMMAND, commands[slot], 0);
}

// ---- MDI system menu ----

namespace {
// Commands from 0xF000 to 0xF1EF become system-menu entries with descriptions; other menu ids
// become plain buttons.
const UINT kFirstSystemCommand = 0xF000;   // 61440
const UINT kLastSystemCommand = 0xF1EF;    // 61935
const int kSysMenuIconSize = 16;
const DWORD kSysMenuPopupFlags = 0x18;
}

CTKPMenuBar::CControlMDISysMenuPopup::CControlMDISysMenuPopup()
{
    m_controlType = kTypePopup;
    SetFlags(kSysMenuPopupFlags);
}

CTKPMenuBar::CControlMDISysMenuPopup::~CControlMDISysMenuPopup()
{
    // The icon is the 16 x 16 copy made in SetChild, so this popup owns it.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

HICON CTKPMenuBar::CControlMDISysMenuPopup::FindChildIcon(HWND child)
{
    // A null or destroyed window gets the system's window logo. The returned icon is not owned by
    // the caller; SetChild copies it.
    if (child == nullptr || !::IsWindow(child))
        return ::LoadIconW(nullptr, IDI_WINLOGO);
    HICON icon = reinterpret_cast<HICON>(::SendMessageW(child, kMsgQueryIcon, 0, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::SendMessageW(child, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::SendMessageW(child, WM_GETICON, ICON_BIG, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(child, GCLP_HICONSM));
    return icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_WINLOGO);
}

void CTKPMenuBar::CControlMDISysMenuPopup::SetChild(HWND child)
{
    // The icon is replaced only when the child changes. The previous copy is destroyed first, and
    // CopyImage fixes the size at 16 x 16 for Draw. If the copy fails, the handle is null and Draw
    // paints nothing.
    if (child != m_hChild) {
        m_hChild = child;
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
        m_hIcon = static_cast<HICON>(
            ::CopyImage(FindChildIcon(child), IMAGE_ICON, kSysMenuIconSize, kSysMenuIconSize, 0));
    }
    // The system menu is checked on every call, so a new menu handle for the same child still
    // rebuilds the entries.
    HMENU systemMenu = child != nullptr ? ::GetSystemMenu(child, FALSE) : nullptr;
    if (systemMenu != m_hSystemMenu)
        RebuildEntries(systemMenu);
}

void CTKPMenuBar::CControlMDISysMenuPopup::RebuildEntries(HMENU systemMenu)
{
    m_hSystemMenu = systemMenu;
    // The popup bar is made on first use. The reference held from creation is released right after
    // the bar is handed to SetCommandBar.
    if (m_pCommandBar == nullptr) {
        CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(GetCommandBars());
        SetCommandBar(popup);
        popup->InternalRelease();
    }
    CTKPControls* entries = m_pCommandBar->GetControls();
    entries->RemoveAll();
    const int count = systemMenu != nullptr ? ::GetMenuItemCount(systemMenu) : 0;
    // GetMenuDefaultItem is asked for an id, not a position, so it is compared with wID below.
    // (UINT)-1 stands for no default and matches no entry.
    const UINT defaultItem = systemMenu != nullptr ? ::GetMenuDefaultItem(systemMenu, FALSE, 0) : static_cast<UINT>(-1);
    // A separator does not become an entry; it marks the next entry as the start of a group.
    // Several separators in a row give one group start, and a trailing separator gives none.
    BOOL beginGroup = FALSE;
    for (int i = 0; i < count; ++i) {
        WCHAR text[256] = {};
        MENUITEMINFOW item = {sizeof(item)};
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        item.dwTypeData = text;
        // One character of the 256-character buffer is left for the terminator. An item that
        // cannot be read is skipped without touching the pending group start.
        item.cch = 255;
        if (!::GetMenuItemInfoW(systemMenu, static_cast<UINT>(i), TRUE, &item))
            continue;
        if ((item.fType & MFT_SEPARATOR) != 0) {
            beginGroup = TRUE;
            continue;
        }
        CTKPControl* entry = nullptr;
        if (item.wID >= kFirstSystemCommand && item.wID <= kLastSystemCommand) {
            entry = new CControlMDISysMenuEntry();
            entries->AddControl(entry, static_cast<int>(item.wID), text, -1, TRUE);
            CString description;
            // DescriptionId maps a command to a string id. For example, SC_CLOSE 0xF060 gives
            // 0xEF00 + (0x60 >> 4) = 0xEF06. A command with no such string keeps no description.
            if (description.LoadString(DescriptionId(item.wID)))
                entry->SetDescription(description);
            entry->SetDefaultItem(item.wID == defaultItem);
            // The enabled state is copied from the child's menu when the entries are built.
            entry->SetEnabled((item.fState & MFS_DISABLED) == 0);
            entry->SetFlags(entry->GetFlags() | tkpFlagManualUpdate);
        } else {
            entry = entries->Add(tkpControlButton, static_cast<int>(item.wID), text, -1, TRUE);
        }
        if (entry != nullptr && beginGroup)
            entry->SetBeginGroup(TRUE);
        beginGroup = FALSE;
    }
}

CSize CTKPMenuBar::CControlMDISysMenuPopup::GetSize(CDC*)
{
    return CSize(kSysMenuIconSize, kSysMenuIconSize);
}

void CTKPMenuBar::CControlMDISysMenuPopup::Draw(CDC* dc)
{
    if (m_hIcon == nullptr)
        return;
    const CRect rect = GetRect();
    ::DrawStateW(dc->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(m_hIcon), 0, rect.left, rect.top,
                 kSysMenuIconSize, kSysMenuIconSize, DST_ICON);
}

void CTKPMenuBar::CControlMDISysMenuPopup::AdjustExcludeRect(CRect& rect, BOOL)
{
    // The control's own rectangle, one pixel larger on each side, is given in screen coordinates
    // when the control has a parent bar.
    rect = GetRect();
    rect.InflateRect(1, 1);
    if (CTKPCommandBar* bar = GetParent())
        bar->ClientToScreen(&rect);
}

void CTKPMenuBar::CControlMDISysMenuEntry::OnExecute()
{
    CTKPCommandBars* commandBars = GetCommandBars();
    // Open popups are closed before the command is posted.
    if (commandBars != nullptr)
        commandBars->ClosePopups();
    // The entry sits in a popup bar, so the menu bar is found through the command bars rather than
    // through the parent. A bar that is not a CTKPMenuBar yields null, and nothing is posted.
    CTKPMenuBar* bar = commandBars != nullptr ? dynamic_cast<CTKPMenuBar*>(commandBars->GetMenuBar()) : nullptr;
    BOOL maximised = FALSE;
    HWND child = bar != nullptr ? bar->GetActiveMDIChild(&maximised) : nullptr;
    if (child != nullptr)
        ::PostMessageW(child, WM_SYSCOMMAND, static_cast<WPARAM>(GetID()), 0);
}

// ---- menu bar ----

CTKPMenuBar::CTKPMenuBar()
{
    // The bar starts as a menu bar with kMenuBarFlags, no close button and the command bars' fixed
    // menu-bar id. Its MDI menu container is owned by the bar and deleted in the destructor.
    m_barType = kTypeMenuBar;
    m_dwFlags = kMenuBarFlags;
    m_bShowCloseButton = FALSE;
    m_nBarID = CTKPCommandBars::kMenuBarId;
    m_pMDIMenus = new CTKPMenuBarMDIMenus(this);
}

CTKPMenuBar::~CTKPMenuBar()
{
    delete m_pMDIMenus;
    HookManagerInstance().RemoveHookAble(this);
    // The frame menu the bar kept is destroyed here, and only if the handle is still a menu.
    if (m_hMenu != nullptr && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
}

void CTKPMenuBar::RemoveFrameMenu()
{
    CWnd* site = GetSiteWindow();
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return;
    HMENU current = ::GetMenu(site->GetSafeHwnd());
    if (current == nullptr)
        return;
    // The bar keeps one handle; another one from the frame is destroyed here, never twice.
    if (m_hMenu == nullptr)
        m_hMenu = current;
    else if (current != m_hMenu)
        ::DestroyMenu(current);
    ::SetMenu(site->GetSafeHwnd(), nullptr);
    // The frame's default menu handle is cleared as well, so the frame holds no default menu of
    // its own.
    if (CFrameWnd* frame = site->AsFrameWnd())
        frame->m_hMenuDefault = nullptr;
}

BOOL CTKPMenuBar::LoadMenuBar(UINT menuId)
{
    if (menuId != 0) {
        CMenu menu;
        // A menu that fails to load or convert leaves the bar unhooked and the frame menu in
        // place.
        if (!menu.LoadMenu(menuId) || !LoadMenu(&menu))
            return FALSE;
        // The loaded controls become the original controls, which Reset uses. Setting the current
        // key to the resource id marks the default set as shown.
        m_pControls->CreateOriginalControls();
        m_nMenuId = m_nCurrentKey = menuId;
    }
    // With menuId 0 nothing is loaded, but the bar still hooks the frame, sets the icons and
    // removes the frame menu.
    HookFrameWindows();
    if (CTKPImageManager* images = GetImageManager()) {
        const UINT ids[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
        images->SetIconsFromResourceId(kSystemButtonsBitmap, ids, 4, 16, 16);
    }
    RemoveFrameMenu();
    return TRUE;
}

void CTKPMenuBar::HookFrameWindows()
{
    CWnd* site = GetSiteWindow();
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return;
    // Earlier hooks are removed first, so a repeated call does not hook the same windows twice.
    HookManagerInstance().RemoveHookAble(this);
    m_bMDIApp = site->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
    HookManagerInstance().AddHook(site->GetSafeHwnd(), this);
    if (m_bMDIApp) {
        m_hMDIClient = static_cast<CMDIFrameWnd*>(site)->m_hWndMDIClient;
        // In an MDI frame, the MDI client is hooked too, so the WM_MDI messages reach
        // OnHookMessage.
        if (m_hMDIClient != nullptr)
            HookManagerInstance().AddHook(m_hMDIClient, this);
    }
}

HWND CTKPMenuBar::GetActiveMDIChild(BOOL* maximised) const
{
    if (maximised != nullptr)
        *maximised = FALSE;
    // A non-MDI frame has no active child, and *maximised stays FALSE.
    if (!m_bMDIApp || m_hMDIClient == nullptr)
        return nullptr;
    // WM_MDIGETACTIVE writes the maximised state through lParam and returns the active child.
    return reinterpret_cast<HWND>(::SendMessageW(m_hMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximised)));
}

BOOL CTKPMenuBar::IsKeyMenuAllowed() const
{
    CTKPCommandBars* commandBars = FindCommandBars();
    // Menu mode by key is allowed only when the bar is visible, no keyboard hook is counted, Shift
    // is up (GetKeyState is negative when it is down) and customize mode is off.
    return m_bVisible && GetThreadKeyboardManager()->GetHookCounter() <= 0 && ::GetKeyState(VK_SHIFT) >= 0 &&
           (commandBars == nullptr || !commandBars->IsCustomizeMode());
}

int CTKPMenuBar::OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result)
{
    if (hwnd == nullptr)
        return CTKPToolBar::OnHookMessage(hwnd, message, wParam, lParam, result);
    switch (message) {
    case WM_MDICREATE:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
        // The refresh is posted, so it runs after the MDI change is done. kNotHandled lets the
        // message go on to the window.
        PostMessage(WM_TIMER, kMDIRefreshTimer);
        return kNotHandled;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        // Only the hooked active child's size changes count, such as maximising or restoring it.
        if (hwnd == m_hHookedChild)
            PostMessage(WM_TIMER, kMDIRefreshTimer);
        return kNotHandled;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off. lParam 0 means Alt or F10 without
        // a mnemonic character; anything else goes on as usual.
        if ((wParam & 0xFFF0) != SC_KEYMENU || lParam != 0 || !IsKeyMenuAllowed())
            return kNotHandled;
        // A bar already in menu mode takes the key itself (it leaves the mode).
        if (GetTrackingMode() == kTrackingOff || HandleKeyDown(VK_MENU, 0) != kKeyHandled) {
            if (CTKPCommandBars* commandBars = FindCommandBars())
                commandBars->ActivateBarByKeyboard(this, 0);
            else
                SetTrackingMode(kTrackingKeyboard, TRUE, TRUE);
        }
        // Marking the message handled stops the window's own menu loop from starting.
        result = 0;
        return kHandled;
    case WM_MDISETMENU:
        // A hidden bar lets the message through while the frame has a menu; otherwise the message
        // is swallowed.
        if (!m_bVisible) {
            CWnd* site = GetSiteWindow();
            if (site == nullptr || ::GetMenu(site->GetSafeHwnd()) != nullptr)
                return kNotHandled;
            result = 0;
            return kHandled;
        }
        if (IsCustomizeMode()) {
            // In customize mode the menu sets stay as they are, and only the menu the MDI frame
            // may have set is taken away.
            RemoveFrameMenu();
        } else if ((m_dwFlags & kNoMDIMenuSwitch) == 0) {
            OnMDISetMenu(reinterpret_cast<HMENU>(wParam));
            RemoveFrameMenu();
            UpdateMDIButtons();
        }
        wParam = 0;
        result = 0;
        return kHandled;
    default:
        return kNotHandled;
    }
}

void CTKPMenuBar::OnMDISetMenu(HMENU menu)
{
    // A null menu means the frame's own menu. A menu with no items changes nothing.
    HMENU source = menu != nullptr ? menu : m_hMenu;
    if (source == nullptr || ::GetMenuItemCount(source) <= 0)
        return;
    // The frame's own menu is the default set; another one belongs to the active document's kind.
    CTKPCommandBars* commandBars = FindCommandBars();
    const UINT key = source == m_hMenu ? m_nMenuId : (commandBars != nullptr ? commandBars->GetActiveDocTemplate() : 0);
    CMenu wrapper;
    // The handle is attached only for the call and then detached, so the CMenu destructor does not
    // destroy a menu the bar does not own.
    wrapper.Attach(source);
    SwitchMDIMenu(key, &wrapper);
    wrapper.Detach();
}

void CTKPMenuBar::SwitchMDIMenu(UINT key, CMenu* menu)
{
    // Nothing happens for key 0, for the key already shown, or before LoadMenuBar has set a
    // current key.
    if (key == 0 || key == m_nCurrentKey || m_nCurrentKey == 0)
        return;
    CTKPCommandBars* commandBars = FindCommandBars();
    CTKPMenuBarMDIMenuInfo* known = m_pMDIMenus->Lookup(key);
    const BOOL customizable = commandBars != nullptr && commandBars->IsCustomizeAvail();
    if (!customizable && known == nullptr) {
        // Without customization and without a stored set, the bar's controls are just reloaded
        // from the menu, and nothing is kept under any key.
        LoadMenu(menu);
    } else {
        // The shown set stays under its key; the key's set comes in.
        CTKPMenuBarMDIMenuInfo* current = m_pMDIMenus->Lookup(m_nCurrentKey);
        if (current == nullptr) {
            current = new CTKPMenuBarMDIMenuInfo(commandBars, m_nCurrentKey);
            m_pMDIMenus->SetAt(m_nCurrentKey, current);
        }
        // The shown set is stored under its key with one more reference, before SetControls
        // replaces it in the bar.
        m_pControls->InternalAddRef();
        current->SetControls(m_pControls);
        if (known == nullptr) {
            known = new CTKPMenuBarMDIMenuInfo(commandBars, key);
            m_pMDIMenus->SetAt(key, known);
        }
        CTKPControls* controls = known->GetControls();
        // A set is filled from the menu only once, while it has no original controls and a menu is
        // given. Later switches reuse it as it is, including any customization.
        if (controls->GetOriginalControls() == nullptr && menu != nullptr) {
            controls->SetParentBar(this);
            controls->RemoveAll();
            controls->AddMenuItems(menu);
            controls->CreateOriginalControls();
        }
        controls->InternalAddRef();
        // Example: with default key 128 shown and document kind 129 coming in, the bar's controls
        // are stored under 128 and 129's set is shown. Switching back stores 129's set and shows
        // 128's, then drops the 128 entry.
        SetControls(controls);
        // The default set lives in the bar itself.
        if (key == m_nMenuId)
            m_pMDIMenus->Remove(key);
    }
    m_nCurrentKey = key;
    OnRecalcLayout();
}

void CTKPMenuBar::SetMDIButton(UINT id, LPCWSTR glyph, BOOL present)
{
    CTKPControl* control = m_pControls->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    // Adding and removing are idempotent: an id already present is not added twice, and a missing
    // one is not removed.
    if (present && control == nullptr) {
        control = new CControlMDIButton();
        m_pControls->AddControl(control, static_cast<int>(id), glyph, -1, TRUE);
        control->SetFlags(tkpFlagRightAlign | tkpFlagManualUpdate);
    } else if (!present && control != nullptr) {
        m_pControls->Remove(control);
    }
}

void CTKPMenuBar::UpdateMDIButtons()
{
    BOOL maximised = FALSE;
    HWND child = GetActiveMDIChild(&maximised);
    const DWORD style = child != nullptr ? static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) : 0;
    // The buttons appear only for a maximised active child. Minimise and restore also need the
    // child's WS_MINIMIZEBOX or WS_MAXIMIZEBOX style, and each button can be turned off by its bar
    // flag.
    const BOOL shown = child != nullptr && maximised;
    SetMDIButton(kIdMDIMinimize, L"0", shown && (style & WS_MINIMIZEBOX) != 0 && (m_dwFlags & kNoMDIButtonsFlags[0]) == 0);
    SetMDIButton(kIdMDIRestore, L"2", shown && (style & WS_MAXIMIZEBOX) != 0 && (m_dwFlags & kNoMDIButtonsFlags[1]) == 0);
    SetMDIButton(kIdMDIClose, L"r", shown && (m_dwFlags & kNoMDIButtonsFlags[2]) == 0);
    // The system-menu popup appears only with kFlagShowSysMenu and a child that has a system menu;
    // otherwise null removes it.
    UpdateSysMenuPopup(shown && (m_dwFlags & kFlagShowSysMenu) != 0 && ::GetSystemMenu(child, FALSE) != nullptr
                           ? child
                           : nullptr);
    OnRecalcLayout();
}

void CTKPMenuBar::UpdateSysMenuPopup(HWND child)
{
    CTKPControl* control = m_pControls->FindControl(0, static_cast<int>(kIdMDISysMenu), FALSE, FALSE);
    if (child == nullptr) {
        if (control != nullptr)
            m_pControls->Remove(control);
        return;
    }
    // The popup is created once and then only told about the current child, which refreshes its
    // icon and entries.
    if (control == nullptr) {
        control = new CControlMDISysMenuPopup();
        m_pControls->AddControl(control, static_cast<int>(kIdMDISysMenu), L"", 0, TRUE);
    }
    static_cast<CControlMDISysMenuPopup*>(control)->SetChild(child);
}

void CTKPMenuBar::RefreshMDI()
{
    BOOL maximised = FALSE;
    HWND child = GetActiveMDIChild(&maximised);
    // The hook follows the active child, so its WM_SIZE and WM_WINDOWPOSCHANGED messages reach
    // OnHookMessage. The hook on the previous child is removed first.
    if (child != m_hHookedChild) {
        if (m_hHookedChild != nullptr)
            HookManagerInstance().RemoveHook(m_hHookedChild, this);
        m_hHookedChild = child;
        if (child != nullptr)
            HookManagerInstance().AddHook(child, this);
    }
    if (m_bVisible)
        UpdateMDIButtons();
}

void CTKPMenuBar::OnTimer(UINT_PTR id)
{
    if (id == kMDIRefreshTimer) {
        RefreshMDI();
        return;
    }
    // Any other timer goes to the base bar.
    CTKPCommandBar::OnTimer(id);
}

void CTKPMenuBar::ShowDefaultMenuForSave()
{
    // The default set is stored as the bar's own controls and the others by their keys, so the
    // default set has to be the one shown while the bar is compared and saved.
    if (m_pMDIMenus->IsEmpty() || m_nCurrentKey == m_nMenuId || m_nMenuId == 0)
        return;
    const UINT shown = m_nCurrentKey;
    SwitchMDIMenu(m_nMenuId, nullptr);
    // The earlier key is recorded only if the switch took place and no key is recorded yet, so
    // repeated calls keep the first one.
    if (m_nCurrentKey == m_nMenuId && m_nKeyBeforeSave == 0)
        m_nKeyBeforeSave = shown;
}

void CTKPMenuBar::RestoreFrameMenu()
{
    const UINT key = m_nKeyBeforeSave;
    // The key is cleared before switching, so a second call does nothing. A key whose set is no
    // longer stored is dropped.
    m_nKeyBeforeSave = 0;
    if (key != 0 && m_pMDIMenus->Lookup(key) != nullptr)
        SwitchMDIMenu(key, nullptr);
}

BOOL CTKPMenuBar::IsCustomized()
{
    // A hidden bar never counts as customized.
    if (!m_bVisible)
        return FALSE;
    // The default set stays shown after this; RestoreFrameMenu brings back the earlier one.
    ShowDefaultMenuForSave();
    if (m_pControls->IsChanged())
        return TRUE;
    // The menu sets of other document kinds count too.
    for (const auto& entry : m_pMDIMenus->GetInfos()) {
        if (entry.second->GetControls()->IsChanged())
            return TRUE;
    }
    return FALSE;
}

BOOL CTKPMenuBar::Reset(BOOL confirm)
{
    if (m_pControls->GetOriginalControls() != nullptr || m_nMenuId == 0) {
        // With original controls, or without a resource to reload, the base reset is used. The MDI
        // buttons are set up again only if it succeeded.
        const BOOL reset = CTKPToolBar::Reset(confirm);
        if (reset)
            UpdateMDIButtons();
        return reset;
    }
    // Without initial controls the menu resource is loaded again.
    if (confirm && !ConfirmReset())
        return FALSE;
    CMenu menu;
    if (!menu.LoadMenu(m_nMenuId) || !LoadMenu(&menu))
        return FALSE;
    CWnd* site = GetSiteWindow();
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        site->SendMessage(kMsgBarReset, reinterpret_cast<WPARAM>(this));
    UpdateMDIButtons();
    ProcessDelayedUpdates();
    OnRecalcLayout();
    return TRUE;
}

void CTKPMenuBar::Copy(CTKPCommandBar* source, BOOL recursive)
{
    CTKPToolBar::Copy(source, recursive);
    if (!source->IsKindOf(RUNTIME_CLASS(CTKPMenuBar)))
        return;
    const CTKPMenuBar* menuBar = static_cast<CTKPMenuBar*>(source);
    m_nMenuId = menuBar->m_nMenuId;
    // The menu sets of the document kinds are shared, each with a reference of this bar.
    if (menuBar == this)
        return;
    m_pMDIMenus->RemoveAll();
    for (const auto& entry : menuBar->m_pMDIMenus->GetInfos()) {
        // Each set taken from the source gets one more reference for this bar.
        entry.second->InternalAddRef();
        m_pMDIMenus->SetAt(entry.first, entry.second);
    }
}

void CTKPMenuBar::ExchangeProperties(CTKPPropExchange* px)
{
    if (!px->IsLoading())
        ShowDefaultMenuForSave();
    CTKPToolBar::ExchangeProperties(px);
    int resourceId = static_cast<int>(m_nMenuId);
    ExchangePropInt(px, L"ResourceId", resourceId, 0);
    if (px->IsLoading())
        m_nMenuId = static_cast<UINT>(resourceId);
    const int kSchemaMDIMenus = 5;
    // Archives with a schema below 5 hold no document-kind sets.
    if (px->GetSchema() >= kSchemaMDIMenus)
        ExchangeMDIMenus(px);
}

void CTKPMenuBar::ExchangeMDIMenus(CTKPPropExchange* px)
{
    std::vector<CTKPMenuBarMDIMenuInfo*> stored;
    // When saving, only changed sets are written. When loading, this list is unused and the count
    // comes from the archive.
    for (const auto& entry : m_pMDIMenus->GetInfos()) {
        if (entry.second->GetControls()->IsChanged())
            stored.push_back(entry.second);
    }
    int count = static_cast<int>(stored.size());
    ExchangePropInt(px, L"MDIMenuCount", count, 0);
    // Stored counts and ids are outside input.
    if (px->IsLoading() && (count < 0 || count > kMaxMDIMenus))
        AfxThrowArchiveException(CArchiveException::badSchema);
    for (int i = 0; i < count; ++i) {
        CString name;
        // Sections are named MDIMenu0, MDIMenu1 and so on, in order.
        name.Format(L"MDIMenu%i", i);
        CTKPPropExchange* section = px->GetSection(name);
        struct Release {
            CTKPPropExchange* section;
            // The section is released on every way out of the loop body, including a thrown
            // exception.
            ~Release() { ReleasePropExchangeSection(section); }
        } release = {section};
        int id = px->IsLoading() ? 0 : static_cast<int>(stored[static_cast<size_t>(i)]->GetKey());
        ExchangePropInt(section, L"Id", id, 0);
        // A loaded id must be between 1 and kMaxMDIMenuKey (0xFFFF).
        if (px->IsLoading() && (id <= 0 || id > kMaxMDIMenuKey))
            AfxThrowArchiveException(CArchiveException::badSchema);
        CTKPMenuBarMDIMenuInfo* info = px->IsLoading() ? m_pMDIMenus->Lookup(static_cast<UINT>(id))
                                                      : stored[static_cast<size_t>(i)];
        // When loading, an unknown id gets a new set under that id. A repeated id loads into the
        // same set again.
        if (info == nullptr) {
            info = new CTKPMenuBarMDIMenuInfo(FindCommandBars(), static_cast<UINT>(id));
            m_pMDIMenus->SetAt(static_cast<UINT>(id), info);
        }
        CTKPCommandBarsStateArchive::ExchangeControls(section, info->GetControls());
    }
}
