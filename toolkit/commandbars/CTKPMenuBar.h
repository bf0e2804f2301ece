#pragma once
#include "CTKPControlButton.h"
#include "CTKPControlPopup.h"
#include "CTKPToolBar.h"

class CTKPMenuBarMDIMenus;

// CTKPMenuBar: the toolbar of popup controls that replaces the frame window's menu. It takes the
// frame's menu away (keeping the handle, destroyed once with the bar), opens menu mode from Alt
// or F10 (SC_KEYMENU from the keyboard), follows the menus an MDI frame switches in, and shows the
// minimise, restore and close buttons of a maximised MDI child at its end. Flags 0x5F: any side,
// floating, a whole row. User-interface thread only.
class CTKPMenuBar : public CTKPToolBar {
    DECLARE_DYNCREATE(CTKPMenuBar)
public:
    // A button of a maximised MDI child: its caption is a glyph of the "Marlett" font.
    class CControlMDIButton : public CTKPControlButton {
    public:
        CSize GetSize(CDC* dc) override;
        void Draw(CDC* dc) override;
        void OnExecute() override;
        // The font the glyph is drawn in, 8 points at 96 dpi whatever the device's dpi.
        static HFONT CreateGlyphFont(CDC* dc);
        static const int kSize = 16;
    };

    // The maximised MDI child's icon at the start of the bar; opens the child's system menu.
    class CControlMDISysMenuPopup : public CTKPControlPopup {
    public:
        CControlMDISysMenuPopup();
        ~CControlMDISysMenuPopup() override;
        CSize GetSize(CDC* dc) override;
        void Draw(CDC* dc) override;
        void AdjustExcludeRect(CRect& rect, BOOL vertical) override;
        // Follows the child: a new system menu rebuilds the entries, a new child its icon.
        void SetChild(HWND child);
        HWND GetChild() const { return m_hChild; }
        // The child's icon: its answer to 0x2860, its small, then big icon, its class's small
        // icon, else the system's window logo.
        static HICON FindChildIcon(HWND child);
        // The string id describing a system command.
        static UINT DescriptionId(UINT command) { return 0xEF00 + ((command - 0xF000) >> 4); }
        static const UINT kMsgQueryIcon = 0x2860;

    private:
        void RebuildEntries(HMENU systemMenu);
        HWND m_hChild = nullptr;
        HMENU m_hSystemMenu = nullptr;
        HICON m_hIcon = nullptr;
    };
    // An entry of the system menu: a system command sent to the maximised child.
    class CControlMDISysMenuEntry : public CTKPControlButton {
    public:
        void OnExecute() override;
    };

    CTKPMenuBar();
    ~CTKPMenuBar() override;

    BOOL LoadMenuBar(UINT menuId);
    void HookFrameWindows();
    // Shows the default menu set first when other sets are kept, so that all can be compared.
    BOOL IsCustomized() override;
    // Brings back the menu set that was shown before the default set was shown for comparing
    // and saving; nothing when the default set was not brought in for that.
    void RestoreFrameMenu();
    BOOL IsShowingDefaultForSave() const { return m_nKeyBeforeSave != 0; }
    BOOL Reset(BOOL confirm) override;
    int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;
    void Copy(CTKPCommandBar* source, BOOL recursive = FALSE) override;
    void ExchangeProperties(CTKPPropExchange* exchange) override;

    // The active MDI child of an MDI frame (none otherwise).
    HWND GetActiveMDIChild(BOOL* maximised) const;
    void RefreshMDI();
    void UpdateMDIButtons();
    void OnMDISetMenu(HMENU menu);
    // Shows the menu set of the key (a document kind's resource id), keeping the shown one.
    void SwitchMDIMenu(UINT key, CMenu* menu);
    UINT GetCurrentMenuKey() const { return m_nCurrentKey; }
    CTKPMenuBarMDIMenus* GetMDIMenus() const { return m_pMDIMenus; }
    UINT GetMenuResourceId() const { return m_nMenuId; }
    HMENU GetFrameMenu() const { return m_hMenu; }

    static const DWORD kMenuBarFlags = 0x5F;
    static const UINT kIdMDIClose = 9151, kIdMDIRestore = 9152, kIdMDIMinimize = 9153, kIdMDISysMenu = 9154;
    static const UINT kMDIRefreshTimer = 12223;
    static const UINT kSystemButtonsBitmap = 9102;
    static const DWORD kFlagShowSysMenu = 0x2000;
    // Bounds of the stored menu sets.
    static const int kMaxMDIMenus = 256;
    static const int kMaxMDIMenuKey = 0xFFFF;

protected:
    void ExchangeMDIMenus(CTKPPropExchange* px);
    void ShowDefaultMenuForSave();
    void RemoveFrameMenu();
    void SetMDIButton(UINT id, LPCWSTR glyph, BOOL present);
    void UpdateSysMenuPopup(HWND child);
    BOOL IsKeyMenuAllowed() const;

    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    BOOL m_bMDIApp = FALSE;
    HWND m_hMDIClient = nullptr;
    HWND m_hHookedChild = nullptr;
    HMENU m_hMenu = nullptr;
    UINT m_nMenuId = 0;
    UINT m_nCurrentKey = 0;
    // The key shown before the default set was brought in for a comparison; 0 when it was not.
    UINT m_nKeyBeforeSave = 0;
    CTKPMenuBarMDIMenus* m_pMDIMenus = nullptr;
};
