#pragma once
#include "Framework.h"

class CTKPToolBarResourceTarget;

// CTKPResourceManager: the one place where the toolkit loads its resources. Every load looks in
// the process-wide resource module first (the program sets it to its resource library at start)
// and falls back to the frame work's current resource handle.
// One manager per thread (GetThreadResourceManager), made on first use and deleted when the
// thread ends; the resource module is one process-wide value written at start-up.
class CTKPResourceManager : public CNoTrackObject {
public:
    CTKPResourceManager() = default;
    ~CTKPResourceManager() override;

    // Makes `module` the process-wide resource module and recomputes the calling thread's language.
    static void SetResourceModule(HMODULE module);

    virtual BOOL LoadString(CString* string, UINT id);
    virtual BOOL LoadMenu(CMenu* menu, UINT id);
    // The toolbar's own loader, run with the resource module as the current resource handle.
    virtual BOOL LoadToolBar(CTKPToolBarResourceTarget* toolBar, UINT id);
    virtual BOOL LoadBitmap(CBitmap* bitmap, UINT id);
    virtual HCURSOR LoadCursor(UINT id);
    virtual LPCDLGTEMPLATE LoadDialogTemplate(UINT id);
    virtual HGLOBAL FindDialogTemplate(LPCWSTR name);
    // An RT_HTML resource, converted from the ANSI code page; FALSE when missing or empty.
    virtual BOOL LoadTextResource(CString* string, UINT id);
    virtual HICON LoadIcon(UINT id, int width, int height);
    virtual HICON LoadIconByName(LPCWSTR name, int width, int height);
    virtual HICON CreateIconFromResource(HMODULE module, LPCWSTR name, int width, int height);
    virtual BOOL Close();
    virtual LANGID GetLanguage() { return m_language; }
    // The first language other than US English among the module's resources; US English when all
    // are, or when there is no module.
    virtual LANGID UpdateLanguage();

    // Shows string `id` in the frame work's message box; answers the box's result.
    int ShowMessageBox(UINT id, UINT style);

    // An owned module (freed by Close and the destructor). Nothing in this program sets one;
    // it is for callers that load a resource library only for the toolkit.
    void SetOwnedModule(HMODULE module);
    HMODULE OwnedModule() const { return m_ownedModule; }

    static const LANGID kDefaultLanguage = 1033;

private:
    BOOL m_valid = TRUE;
    HMODULE m_ownedModule = nullptr;
    LANGID m_language = kDefaultLanguage;
};

CTKPResourceManager* GetThreadResourceManager();
HMODULE GetResourceModule();
