/*
 * Call CreateWithRibbon first: it creates the window, gives the command bars a ribbon paint
 * manager, sets a resource module, makes the ribbon and fills it, then lays out and shows the
 * frame. InstallFrameHook is optional and needs the ribbon to exist. The public pointers that
 * FillRibbon sets let tests reach the ribbon's parts directly. The command, notification and tab
 * logs are filled by the message overrides as messages arrive. PostNcDestroy undoes the setup in
 * reverse order.
 */
#pragma once
// The ribbon test frame: a frame with command bars painted by the ribbon look and a ribbon bar
// made by class name, with two tabs ("Home": three groups, "Insert": two) of the tests' own group
// body, a quick-access bar of two commands, and a system button whose popup lists recent files.
// It records the commands and notifications that reach it. The frame deletes itself when its
// window is destroyed.
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPFrameWnd.h"
#include "CTKPPaintManager.h"
#include "CTKPResourceManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPRibbonControlSystemRecentFileList.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonSystemPopupBar.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTheme.h"
#include "RibbonTestGroup.h"
#include <vector>

// Recent files the test hands to the system popup; an empty path ends the list.
class RibbonTestRecentFiles : public CTKPRibbonControlSystemRecentFileList::CFileSource {
public:
    // GetCount counts every entry, including any that follow an empty path.
    std::vector<CString> paths;
    int GetCount() const override { return static_cast<int>(paths.size()); }
    // The index is not checked, so callers must pass 0 to GetCount() - 1.
    CString GetPath(int index) const override { return paths[static_cast<size_t>(index)]; }
    CString GetDisplayName(int index) const override
    {
        const CString& path = paths[static_cast<size_t>(index)];
        // Keeps the text after the last backslash, so "C:\\disks\\second.txt" gives "second.txt".
        // With no backslash, ReverseFind gives -1, Mid(0) applies and the whole path is returned.
        return path.Mid(path.ReverseFind(L'\\') + 1);
    }
};

class RibbonTestFrame : public CTKPFrameWnd {
public:
    // kIdSave serves both the popup's Save entry and the quick-access Save button.
    static const int kIdSave = 5001, kIdUndo = 5002, kIdRedo = 5003;
    static const int kIdExit = 5010, kIdOptions = 5011, kIdNew = 5012;

    // Returns FALSE at the first failing step and leaves whatever was already built. PostNcDestroy
    // still releases it when the window goes.
    BOOL CreateWithRibbon(int width = 800, int height = 600)
    {
        if (!Create(nullptr, L"Ribbon test frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height)))
            return FALSE;
        TKPPaintThemes::RegisterRibbonTheme();
        m_commandBars = new CTKPCommandBars();
        m_commandBars->SetPaintManager(CreatePaintTheme(CTKPPaintManager::themeRibbon));
        m_commandBars->GetPaintManager()->RefreshMetrics();
        m_commandBars->SetSite(this);
        SetCommandBars(m_commandBars);
        if (!m_commandBars->CreateDockBars())
            return FALSE;
        // The handle is kept so that PostNcDestroy can clear the resource module before freeing
        // the library.
        m_resources = ::LoadLibraryW(L"quonrs.dll");
        CTKPResourceManager::SetResourceModule(m_resources);
        // The ribbon is made through its runtime class name. A null result ends creation with
        // FALSE.
        auto* made = static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"));
        if (made == nullptr)
            return FALSE;
        ribbon = static_cast<CTKPRibbonBar*>(m_commandBars->AddCommandBar(made, tkpBarTop));
        if (ribbon == nullptr)
            return FALSE;
        // FillRibbon relies on both ribbon and m_commandBars being set. Layout runs only after the
        // tabs and groups exist.
        FillRibbon();
        RecalcLayout();
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        return TRUE;
    }

    void FillRibbon()
    {
        systemButton = ribbon->AddSystemButton(0);
        systemButton->SetCaption(L"&File");
        // The popup is made by new and handed to the system button. The InternalRelease after
        // SetCommandBar then drops the frame's own reference.
        auto* popup = new CTKPRibbonSystemPopupBar();
        popup->SetCommandBars(m_commandBars);
        popup->GetControls()->Add(tkpControlButton, kIdNew, L"&New");
        popup->GetControls()->Add(tkpControlButton, kIdSave, L"&Save");
        auto* recent = new CTKPRibbonControlSystemRecentFileList();
        popup->GetControls()->AddControl(recent, 0, L"Recent Documents");
        // The source is the member recentFiles, read through a pointer. So the paths assigned
        // below are the ones the list sees, and the frame must outlive the list.
        recent->SetFileSource(&recentFiles);
        popup->GetControls()->AddControl(new CTKPRibbonControlSystemPopupBarButton(), kIdOptions, L"Options");
        popup->GetControls()->AddControl(new CTKPRibbonControlSystemPopupBarButton(), kIdExit, L"Exit");
        systemButton->SetCommandBar(popup);
        popup->InternalRelease();
        // The third entry is empty, so the fourth path lies past the end marker.
        recentFiles.paths = {L"C:\\disks\\layout one.txt", L"C:\\disks\\second.txt", L"", L"C:\\disks\\never.txt"};

        home = ribbon->AddTab(L"&Home", 1);
        // Each width is one reduce stage, e.g. Clipboard narrows 150, 120, 90, 60. With TRUE, the
        // last stage collapses into the group's popup button; Partitions never collapses.
        AddGroup(home, L"Clipboard", 11, {150, 120, 90, 60}, TRUE);
        AddGroup(home, L"Volumes", 12, {200, 160, 120, 80}, TRUE);
        AddGroup(home, L"Partitions", 13, {260, 240, 220, 200}, FALSE);
        insert = ribbon->AddTab(L"&Insert", 2);
        AddGroup(insert, L"Disks", 21, {160, 120}, FALSE);
        AddGroup(insert, L"Tables", 22, {140, 100}, FALSE);
        // Index 0 is the Home tab.
        ribbon->SetCurrentTab(0);

        save = AddQuickAccess(kIdSave, L"Save");
        AddQuickAccess(kIdUndo, L"Undo");
    }

    RibbonTestGroup* AddGroup(CTKPRibbonTab* tab, LPCWSTR caption, int id, std::vector<int> widths, BOOL collapse)
    {
        auto* group = new RibbonTestGroup();
        group->SetCaption(caption);
        group->SetID(id);
        group->Configure(std::move(widths), &reduceLog, collapse);
        tab->AddGroup(group);
        return group;
    }

    CTKPControl* AddQuickAccess(int id, LPCWSTR caption)
    {
        CTKPControl* control = CTKPControls::CreateControlOfType(tkpControlButton, id);
        control->SetID(id);
        control->SetCaption(caption);
        control->SetStyle(tkpButtonCaption);
        return ribbon->GetQuickAccessControls()->InsertControl(control, -1);
    }

    // The ribbon takes over the frame's caption.
    void InstallFrameHook()
    {
        // The hook gets the frame's window and the ribbon. Both the frame and the ribbon then lay
        // out again.
        ribbon->SetFrameHook(new CTKPRibbonFrameHook(m_hWnd, ribbon));
        RecalcLayout();
        ribbon->OnRecalcLayout();
    }

    CTKPCommandBars* Bars() const { return m_commandBars; }

    CTKPRibbonBar* ribbon = nullptr;
    CTKPRibbonControlSystemButton* systemButton = nullptr;
    CTKPRibbonTab* home = nullptr;
    CTKPRibbonTab* insert = nullptr;
    CTKPControl* save = nullptr;
    RibbonTestRecentFiles recentFiles;
    RibbonTestGroup::ReduceLog reduceLog;
    std::vector<UINT> commands;
    std::vector<int> notifications;
    std::vector<CTKPRibbonTab*> notifiedTabs;  // the tab each tab-change notification names
    // Returned as the result for kNotifySelChanging; every other tab notification gets 0.
    int vetoTabChange = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Records the command id from the low word, then passes the command on for normal
        // handling.
        commands.push_back(LOWORD(wParam));
        return CTKPFrameWnd::OnCommand(wParam, lParam);
    }
    // Every command of the ribbon has a handler here, so command update leaves them enabled.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // Answers only update-UI queries that carry a CCmdUI and a nonzero id; everything else
        // goes to the base class.
        if (code == CN_UPDATE_COMMAND_UI && extra != nullptr && id != 0) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        return CTKPFrameWnd::OnCmdMsg(id, code, extra, info);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == CTKPRibbonBar::kIdTabControl) {
            notifications.push_back(static_cast<int>(header->code));
            // The cast is applied to every notification from the tab control's id, not only to tab
            // changes.
            notifiedTabs.push_back(reinterpret_cast<const TKPNMRIBBONTAB*>(lParam)->pTab);
            *result = static_cast<int>(header->code) == CTKPRibbonBar::kNotifySelChanging ? vetoTabChange : 0;
            return TRUE;
        }
        return CTKPFrameWnd::OnNotify(wParam, lParam, result);
    }
    void PostNcDestroy() override
    {
        // The frame detaches the command bars before their site is cleared and they are released.
        // The resource module is cleared before its library is freed, and the base call comes
        // last.
        SetCommandBars(nullptr);
        if (m_commandBars != nullptr) {
            m_commandBars->SetSite(nullptr);
            m_commandBars->InternalRelease();
        }
        m_commandBars = nullptr;
        CTKPResourceManager::SetResourceModule(nullptr);
        if (m_resources != nullptr)
            ::FreeLibrary(m_resources);
        CTKPFrameWnd::PostNcDestroy();
    }

    CTKPCommandBars* m_commandBars = nullptr;
    HMODULE m_resources = nullptr;
};
