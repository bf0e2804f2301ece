/*
 * Loads resources first from a process-wide override module set by SetResourceModule, then from
 * MFC's resource handle. Most loaders first check with FindResourceW that the override has the
 * resource. Only then do they load from it inside a CTKPResourceStateGuard scope, and they fall
 * back if that load fails. Each thread's manager holds a language found by searching the override
 * module, and may own a module that Close frees.
 */
#include "CTKPResourceManager.h"
#include "CTKPToolBarResourceTarget.h"
#include "CTKPResourceStateGuard.h"
#include <vector>

namespace {

HMODULE g_resourceModule = nullptr;
THREAD_LOCAL(CTKPResourceManager, g_threadResourceManager)

bool ModuleHas(LPCWSTR name, LPCWSTR type)
{
    return g_resourceModule != nullptr && FindResourceW(g_resourceModule, name, type) != nullptr;
}

struct LanguageSearch {
    // Zero means nothing has been found yet. Any non-zero value stops every level of the
    // enumeration.
    LANGID found;
};

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    LanguageSearch* search = reinterpret_cast<LanguageSearch*>(param);
    // The default language is skipped, so only another language can be recorded.
    if (language == CTKPResourceManager::kDefaultLanguage)
        return TRUE;
    search->found = language;
    // Returning FALSE stops the search at the first other language. The callers above then stop
    // too, because found is no longer 0.
    return FALSE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    EnumResourceLanguagesW(module, type, name, &OnLanguage, param);
    return reinterpret_cast<LanguageSearch*>(param)->found == 0;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param)
{
    EnumResourceNamesW(module, type, &OnName, param);
    return reinterpret_cast<LanguageSearch*>(param)->found == 0;
}

} // namespace

HMODULE GetResourceModule()
{
    return g_resourceModule;
}

CTKPResourceManager* GetThreadResourceManager()
{
    return g_threadResourceManager.GetData();
}

CTKPResourceManager::~CTKPResourceManager()
{
    Close();
}

void CTKPResourceManager::SetResourceModule(HMODULE module)
{
    // The module is global and not owned. Only the calling thread's manager updates its language;
    // other threads keep theirs until they call UpdateLanguage.
    g_resourceModule = module;
    GetThreadResourceManager()->UpdateLanguage();
}

void CTKPResourceManager::SetOwnedModule(HMODULE module)
{
    // Any module owned before is freed first.
    Close();
    m_ownedModule = module;
}

BOOL CTKPResourceManager::LoadString(CString* string, UINT id)
{
    // Strings are stored in blocks of 16, and the block id is id / 16 + 1. For example, id 35 is
    // in block 3. The check only shows that the block exists, not the string.
    if (ModuleHas(MAKEINTRESOURCEW(id / 16 + 1), RT_STRING)) {
        CTKPResourceStateGuard guard;
        if (string->LoadString(id))
            return TRUE;
    }
    // Runs after the guard is gone, so a string missing from the override is loaded the normal
    // way.
    return string->LoadString(id);
}

BOOL CTKPResourceManager::LoadMenu(CMenu* menu, UINT id)
{
    if (menu == nullptr)
        return FALSE;
    LPCWSTR name = MAKEINTRESOURCEW(id);
    if (ModuleHas(name, RT_MENU)) {
        CTKPResourceStateGuard guard;
        if (HMENU loaded = ::LoadMenuW(g_resourceModule, name))
            return menu->Attach(loaded);
    }
    HMENU loaded = ::LoadMenuW(AfxGetResourceHandle(), name);
    return loaded != nullptr && menu->Attach(loaded);
}

BOOL CTKPResourceManager::LoadToolBar(CTKPToolBarResourceTarget* toolBar, UINT id)
{
    if (toolBar == nullptr)
        return FALSE;
    // No lookup in the override and no fallback: the result is whatever the toolbar's own load
    // returns inside the guard.
    CTKPResourceStateGuard guard;
    return toolBar->LoadToolBarResource(id);
}

BOOL CTKPResourceManager::LoadBitmap(CBitmap* bitmap, UINT id)
{
    if (bitmap == nullptr)
        return FALSE;
    LPCWSTR name = MAKEINTRESOURCEW(id);
    if (ModuleHas(name, RT_BITMAP)) {
        CTKPResourceStateGuard guard;
        if (HBITMAP loaded = ::LoadBitmapW(g_resourceModule, name))
            return bitmap->Attach(loaded);
    }
    HBITMAP loaded = ::LoadBitmapW(AfxGetResourceHandle(), name);
    return loaded != nullptr && bitmap->Attach(loaded);
}

int CTKPResourceManager::ShowMessageBox(UINT id, UINT style)
{
    CString text;
    // A failed lookup is ignored and an empty message is shown.
    LoadString(&text, id);
    return AfxMessageBox(text, style);
}

HCURSOR CTKPResourceManager::LoadCursor(UINT id)
{
    if (ModuleHas(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR)) {
        CTKPResourceStateGuard guard;
        if (HCURSOR cursor = ::LoadCursorW(g_resourceModule, MAKEINTRESOURCEW(id)))
            return cursor;
    }
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

HGLOBAL CTKPResourceManager::FindDialogTemplate(LPCWSTR name)
{
    // The module is chosen once. If the override has the dialog but loading it fails, MFC's module
    // is not tried.
    HMODULE module = ModuleHas(name, RT_DIALOG) ? g_resourceModule : AfxGetResourceHandle();
    HRSRC info = module ? FindResourceW(module, name, RT_DIALOG) : nullptr;
    return info ? LoadResource(module, info) : nullptr;
}

LPCDLGTEMPLATE CTKPResourceManager::LoadDialogTemplate(UINT id)
{
    HGLOBAL handle = FindDialogTemplate(MAKEINTRESOURCEW(id));
    // LockResource needs no unlock. The pointer stays usable while its module stays loaded.
    return handle ? static_cast<LPCDLGTEMPLATE>(LockResource(handle)) : nullptr;
}

BOOL CTKPResourceManager::LoadTextResource(CString* string, UINT id)
{
    LPCWSTR name = MAKEINTRESOURCEW(id);
    HMODULE module = ModuleHas(name, RT_HTML) ? g_resourceModule : AfxGetResourceHandle();
    HRSRC info = module ? FindResourceW(module, name, RT_HTML) : nullptr;
    HGLOBAL handle = info ? LoadResource(module, info) : nullptr;
    const char* bytes = handle ? static_cast<const char*>(LockResource(handle)) : nullptr;
    const DWORD size = info ? SizeofResource(module, info) : 0;
    if (bytes == nullptr || size == 0)
        return FALSE;
    // Resource text has no terminator, so its size is passed explicitly. Each byte gives at most
    // one wide character. For example, 10 bytes get 22 slots, and at most 21 are written.
    std::vector<wchar_t> text(static_cast<size_t>(size) * 2 + 2, L'\0');
    const int chars = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(size), text.data(),
                                          static_cast<int>(text.size()) - 1);
    *string = CString(text.data(), chars);
    // Text is decoded with the ANSI code page. A failed conversion gives 0 characters, an empty
    // string and FALSE.
    return chars > 0;
}

HICON CTKPResourceManager::LoadIcon(UINT id, int width, int height)
{
    return LoadIconByName(MAKEINTRESOURCEW(id), width, height);
}

HICON CTKPResourceManager::LoadIconByName(LPCWSTR name, int width, int height)
{
    if (g_resourceModule != nullptr && FindResourceW(g_resourceModule, name, RT_GROUP_ICON) != nullptr) {
        CTKPResourceStateGuard guard;
        if (HANDLE icon = LoadImageW(g_resourceModule, name, IMAGE_ICON, width, height, LR_DEFAULTCOLOR))
            return static_cast<HICON>(icon);
    }
    return static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), name, IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}

// Works on the given module, not the override. LookupIconIdFromDirectoryEx picks the group's image
// that best fits width and height, and that RT_ICON is what is built.
HICON CTKPResourceManager::CreateIconFromResource(HMODULE module, LPCWSTR name, int width, int height)
{
    HRSRC group = FindResourceW(module, name, RT_GROUP_ICON);
    HGLOBAL groupHandle = group ? LoadResource(module, group) : nullptr;
    BYTE* directory = groupHandle ? static_cast<BYTE*>(LockResource(groupHandle)) : nullptr;
    if (directory == nullptr)
        return nullptr;
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, width, height, LR_DEFAULTCOLOR);
    HRSRC icon = id ? FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON) : nullptr;
    HGLOBAL iconHandle = icon ? LoadResource(module, icon) : nullptr;
    BYTE* bits = iconHandle ? static_cast<BYTE*>(LockResource(iconHandle)) : nullptr;
    if (bits == nullptr)
        return nullptr;
    return CreateIconFromResourceEx(bits, SizeofResource(module, icon), TRUE, 0x30000, width, height,
                                    LR_DEFAULTCOLOR);
}

BOOL CTKPResourceManager::Close()
{
    BOOL result = TRUE;
    if (m_ownedModule != nullptr)
        result = FreeLibrary(m_ownedModule);
    m_ownedModule = nullptr;
    return result;
}

LANGID CTKPResourceManager::UpdateLanguage()
{
    // Enumerates the override's types, names and languages, in the system's enumeration order. The
    // first language other than kDefaultLanguage becomes this thread's language. With no override,
    // or none found, it is kDefaultLanguage.
    LanguageSearch search = {0};
    if (g_resourceModule != nullptr)
        EnumResourceTypesW(g_resourceModule, &OnType, reinterpret_cast<LONG_PTR>(&search));
    m_language = search.found != 0 ? search.found : kDefaultLanguage;
    return m_language;
}
