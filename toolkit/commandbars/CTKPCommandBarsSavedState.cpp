// CTKPCommandBars: loading and saving the bar layout and the customised controls.
#include "CTKPCommandBars.h"

#include "CTKPCommandBar.h"
#include "CTKPCommandBarList.h"
#include "CTKPCommandBarsContextMenus.h"
#include "CTKPCommandBarsLayout.h"
#include "CTKPCommandBarsStateArchive.h"
#include "CTKPCommandBarsStateFile.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPControls.h"
#include "CTKPDialogBar.h"
#include "CTKPDockBar.h"
#include "CTKPDockContext.h"
#include "CTKPImageManager.h"
#include "CTKPMenuBar.h"
#include "CTKPMenuBarMDIMenuInfo.h"
#include "CTKPMenuBarMDIMenus.h"
#include "CTKPPopupBar.h"
#include "CTKPResourceManager.h"
#include "CTKPToolBar.h"
#include "CTKPDiagnosticLog.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPZipMemFile.h"

#include <cstdlib>

namespace {
// Buffer size given to each CArchive over the compressed memory file.
const int kArchiveBufferSize = 4096;
// A compressed controls block of up to this many bytes is stored in the profile as a blob. A
// longer block goes to a file, and the profile keeps only its path.
const DWORD kMaxProfileBlockLength = 16000;

// Plain concatenation: prefix "Bars" and "-Controls" give "Bars-Controls".
CString Section(LPCWSTR prefix, LPCWSTR suffix)
{
    CString name;
    name.Format(L"%s%s", prefix, suffix);
    return name;
}

// Releases the section at scope end, so every return path below gives the section back.
struct SectionRef {
    explicit SectionRef(CTKPPropExchange* section) : m_section(section) {}
    ~SectionRef() { ReleasePropExchangeSection(m_section); }
    SectionRef(const SectionRef&) = delete;
    SectionRef& operator=(const SectionRef&) = delete;
    CTKPPropExchange* m_section;
};
}

void CTKPCommandBars::SetStateStore(const CTKPCommandBarsStateStore& store)
{
    // The bars own a copy of the store and delete the previous one first. Functions below use a
    // default store while none is set.
    delete m_pStateStore;
    m_pStateStore = new CTKPCommandBarsStateStore(store);
}

// ---- controls ----

BOOL CTKPCommandBars::SaveCommandBarList(CTKPPropExchange* exchange, CTKPCommandBarList* bars)
{
    // The archive writer takes a plain vector of the bar pointers, in list order.
    std::vector<CTKPCommandBar*> list;
    for (int i = 0; i < bars->GetCount(); ++i)
        list.push_back(bars->GetAt(i));
    try {
        CTKPCommandBarsStateArchive::SaveBarList(exchange, list);
        return TRUE;
    } catch (CException* error) {
        error->Delete();
    }
    return FALSE;
}

BOOL CTKPCommandBars::LoadCommandBarList(CTKPPropExchange* exchange, CTKPCommandBarList* bars)
{
    // The list's custom icons wait in a manager of their own until the whole list has loaded: a
    // list refused halfway (or a throw out of it) leaves the bars' image manager as it was.
    struct LoadingImages {
        CTKPImageManager*& slot;
        CTKPImageManager* images;
        ~LoadingImages()
        {
            slot = nullptr;
            images->InternalRelease();
        }
    } loadingImages = {m_pLoadingImageManager, new CTKPImageManager()};
    // The aggregate binds slot to m_pLoadingImageManager. Its destructor clears the member and
    // drops the new manager's reference on every exit, including an exception out of LoadBarList.
    m_pLoadingImageManager = loadingImages.images;
    const BOOL loaded = CTKPCommandBarsStateArchive::LoadBarList(exchange, *bars, this);
    m_pLoadingImageManager = nullptr;
    if (loaded)
        GetImageManager()->TakeIconSetsFrom(*loadingImages.images);
    return loaded;
}

void CTKPCommandBars::GenerateCommandBarList(CTKPCommandBarList* bars, int parameters)
{
    const BOOL onlyCustomized = (parameters & kSaveOnlyCustomizedBars) != 0;
    for (CTKPCommandBar* bar : m_bars) {
        // A toolbar the program ships and the user left alone needs no saved controls.
        CTKPToolBar* toolBar = dynamic_cast<CTKPToolBar*>(bar);
        // Each bar added gets a reference held by the list; Lookup keeps a bar from being added
        // twice.
        if (onlyCustomized && toolBar != nullptr && toolBar->IsBuiltIn() && !toolBar->IsCustomized())
            continue;
        if (!bars->Lookup(bar)) {
            bar->InternalAddRef();
            bars->Add(bar);
        }
    }
    // Context menus only when the user changed them.
    for (int i = 0; m_pContextMenus != nullptr && i < m_pContextMenus->GetCount(); ++i) {
        CTKPCommandBar* menu = m_pContextMenus->GetAt(i);
        if (menu->GetControls()->IsChanged() && !bars->Lookup(menu)) {
            menu->InternalAddRef();
            bars->Add(menu);
        }
    }
}

void CTKPCommandBars::RestoreCommandBarList(CTKPCommandBarList* bars, BOOL silent)
{
    for (int i = 0; i < bars->GetCount(); ++i) {
        CTKPCommandBar* loaded = bars->GetAt(i);
        CTKPPopupBar* popup = dynamic_cast<CTKPPopupBar*>(loaded);
        if (popup != nullptr) {
            // Other popup bars came along with the controls that open them.
            if (popup->IsContextMenu())
                RestoreContextMenu(popup);
            continue;
        }
        // Stored bars are matched to live bars by id.
        CTKPCommandBar* existing = GetToolBar(static_cast<int>(loaded->GetBarID()));
        // A stored bar merges only into a bar of its own class: another kind of bar's controls
        // (a ribbon's structure) belong to the loaded bar and go with it.
        if (existing != nullptr && existing->GetRuntimeClass() != loaded->GetRuntimeClass())
            continue;
        if (existing != nullptr && existing->ShouldSerializeBar()) {
            // Such a bar saved what the user changed in its properties, not its controls.
            existing->Copy(loaded, FALSE);
            existing->OnStateLoaded();
        }
        else if (existing != nullptr) {
            // Same id and same class: the controls are merged first, then, for menu bars, the
            // per-document menu sets.
            TakeLoadedControls(existing, loaded, silent);
            TakeLoadedMenuSets(existing, loaded);
        }
        else if (CTKPToolBar* toolBar = dynamic_cast<CTKPToolBar*>(loaded))
            AddLoadedToolBar(toolBar);
    }
}

// Moves the loaded bar's controls into the bar; keeps the bar's own original controls when asked
// to, or when the loaded ones came without.
void CTKPCommandBars::MoveLoadedControls(CTKPCommandBar* bar, CTKPCommandBar* loaded, BOOL keepOriginal)
{
    CTKPControls* own = bar->GetControls();
    // The original controls are the set the program first gave the bar; TakeLoadedControls
    // compares them.
    CTKPControls* original = own->GetOriginalControls();
    CTKPControls* controls = loaded->GetControls();
    // Taken with keepOriginal, or when the loaded set has none. The bar's originals are attached
    // to the loaded controls with a reference of their own, so a later reset still returns to the
    // program's buttons.
    if ((keepOriginal || controls->GetOriginalControls() == nullptr) && original != nullptr) {
        original->InternalAddRef();
        controls->SetOriginalControls(original);
    }
    // This reference keeps the loaded set alive after the loaded bar is handed a new empty set, so
    // the two bars do not share controls.
    controls->InternalAddRef();
    loaded->SetControls(new CTKPControls());
    bar->SetControls(controls);
}

void CTKPCommandBars::TakeLoadedControls(CTKPCommandBar* bar, CTKPCommandBar* loaded, BOOL silent)
{
    const CTKPControls* ownOriginal = bar->GetControls()->GetOriginalControls();
    const CTKPControls* loadedOriginal = loaded->GetControls()->GetOriginalControls();
    // Either side lacking originals, or the two originals comparing equal, means the program's bar
    // is unchanged since saving. The user's controls then replace the bar's outright.
    if (ownOriginal == nullptr || loadedOriginal == nullptr || ownOriginal->Compare(loadedOriginal)) {
        MoveLoadedControls(bar, loaded, FALSE);
        return;
    }
    // The application changed the bar since the state was saved. Only a bar the user had
    // customised is worth asking about; the answer Yes (and silence) keeps the application's bar.
    if (silent || !loaded->GetControls()->IsChanged())
        return;
    // String resource id of the question; a missing or empty string falls back to the English
    // text.
    const UINT kMergeQuestion = 9177;
    CString format;
    if (!GetThreadResourceManager()->LoadString(&format, kMergeQuestion) || format.IsEmpty())
        format = L"The application has changed the toolbar \"%s\". Reset it to the application's new buttons?";
    CString message;
    message.Format(format, static_cast<LPCWSTR>(bar->GetTitle()));
    // No puts the user's saved controls on the bar, under the program's current originals. Yes
    // leaves the bar as the program built it.
    if (AfxMessageBox(message, MB_YESNO | MB_ICONQUESTION) == IDNO)
        MoveLoadedControls(bar, loaded, TRUE);
}

// A menu bar's saved menu sets of other document kinds replace the bar's sets of those kinds.
void CTKPCommandBars::TakeLoadedMenuSets(CTKPCommandBar* bar, CTKPCommandBar* loaded)
{
    CTKPMenuBar* menuBar = dynamic_cast<CTKPMenuBar*>(bar);
    CTKPMenuBar* loadedMenuBar = dynamic_cast<CTKPMenuBar*>(loaded);
    if (menuBar == nullptr || loadedMenuBar == nullptr)
        return;
    for (const auto& entry : loadedMenuBar->GetMDIMenus()->GetInfos()) {
        // The set of the current document kind is left as the bar shows it.
        if (entry.first == menuBar->GetCurrentMenuKey())
            continue;
        entry.second->InternalAddRef();
        // Each set taken gets a reference for the bar's map; the loaded bar's map is emptied
        // afterwards.
        menuBar->GetMDIMenus()->SetAt(entry.first, entry.second);
    }
    loadedMenuBar->GetMDIMenus()->RemoveAll();
}

void CTKPCommandBars::AddLoadedToolBar(CTKPToolBar* toolBar)
{
    // A toolbar the user made: it joins the bars (the layout steps place it afterwards).
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr)
        return;
    // The reference is for the bar list and is given back when AddToolBar refuses the bar.
    toolBar->InternalAddRef();
    if (!AddToolBar(toolBar, tkpBarTop))
        toolBar->InternalRelease();
}

void CTKPCommandBars::RestoreContextMenu(CTKPPopupBar* loaded)
{
    // Without a context-menu list, a loaded context menu is ignored.
    if (m_pContextMenus == nullptr)
        return;
    CTKPCommandBar* existing = m_pContextMenus->FindCommandBar(loaded->GetBarID());
    if (existing != nullptr) {
        // A known menu takes the loaded controls and keeps its own originals.
        MoveLoadedControls(existing, loaded, TRUE);
        return;
    }
    // A menu the program does not know is added as loaded, with a reference for the list.
    loaded->InternalAddRef();
    m_pContextMenus->Add(loaded);
}

BOOL CTKPCommandBars::ReadSavedControls(const CTKPCommandBarsStateStore& store, LPCWSTR prefix, CTKPZipMemFile& file)
{
    CTKPPropExchange* section = store.OpenSection(TRUE, Section(prefix, L"-Controls"));
    SectionRef sectionRef(section);
    int fromFile = 0;
    // A nonzero LoadFromFile means the profile holds a file path rather than the data, as
    // StoreControlsBlock writes it.
    ExchangePropInt(section, L"LoadFromFile", fromFile, 0);
    if (fromFile != 0) {
        CString path;
        ExchangePropString(section, L"Controls", path, L"");
        const CString stateFile = CTKPCommandBarsStateFile::GetPath(m_strStateFilePath, Section(prefix, L"-Controls"));
        // The path comes from the profile. A path outside the folder of the state file for this
        // prefix is refused, and the defaults stay.
        if (!CTKPCommandBarsStateFile::IsInStateFolder(path, stateFile)) {
            CTKPDiagnosticLog::Write(L"Command bars: saved controls path \"%s\" is outside the state folder; using defaults",
                                     static_cast<LPCWSTR>(path));
            return FALSE;
        }
        return file.LoadFromFile(path);
    }
    BYTE* data = nullptr;
    DWORD length = 0;
    // A failed read, a null buffer and an empty blob all count as no saved controls; the buffer is
    // freed on every path.
    if (!ExchangePropBlob(section, L"Controls", data, length) || data == nullptr || length == 0) {
        std::free(data);
        return FALSE;
    }
    // The result is whether the compressed block expanded into the memory file.
    const BOOL expanded = file.AttachCompressedBuffer(data, length);
    std::free(data);
    return expanded;
}

void CTKPCommandBars::LoadSavedControls(const CTKPCommandBarsStateStore& store, LPCWSTR prefix, BOOL silent)
{
    CTKPZipMemFile file;
    if (!ReadSavedControls(store, prefix, file)) {
        // Damage is logged only when the file reports it; a missing section fails quietly.
        if (file.IsDamaged())
            CTKPDiagnosticLog::Write(L"Command bars: saved controls of \"%s\" are damaged; using defaults", prefix);
        return;
    }
    // An empty but readable file means nothing was saved.
    if (file.GetLength() == 0)
        return;
    CTKPCommandBarList bars;
    BOOL loaded = FALSE;
    try {
        CArchive archive(&file, CArchive::load, kArchiveBufferSize);
        CTKPPropExchangeArchive exchange(archive);
        // The schema is read before the list, matching SaveSavedControls, which writes it first.
        exchange.ExchangeSchema();
        loaded = LoadCommandBarList(&exchange, &bars);
    } catch (CException* error) {
        error->Delete();
        // An exception drops whatever bars were read so far.
        bars.RemoveAll();
    }
    if (!loaded) {
        CTKPDiagnosticLog::Write(L"Command bars: saved controls of \"%s\" are damaged; using defaults", prefix);
        return;
    }
    // Only a list that loaded fully is merged into the live bars.
    RestoreCommandBarList(&bars, silent);
}

void CTKPCommandBars::StoreControlsBlock(LPCWSTR prefix, const BYTE* block, DWORD length)
{
    // A copy of the bars' store, or a default store when none was set.
    const CTKPCommandBarsStateStore store = m_pStateStore != nullptr ? *m_pStateStore : CTKPCommandBarsStateStore();
    const CString sectionName = Section(prefix, L"-Controls");
    // Example: a 12000-byte block is stored as a blob with LoadFromFile 0; a 20000-byte block goes
    // to a file.
    if (length <= kMaxProfileBlockLength) {
        CTKPPropExchange* section = store.OpenSection(FALSE, sectionName);
        SectionRef sectionRef(section);
        BYTE* data = const_cast<BYTE*>(block);
        int fromFile = 0;
        ExchangePropBlob(section, L"Controls", data, length);
        ExchangePropInt(section, L"LoadFromFile", fromFile);
        return;
    }
    CString path = CTKPCommandBarsStateFile::GetPath(m_strStateFilePath, sectionName);
    // Clearing the hidden attribute first lets the old file be deleted. CreateFileW with
    // CREATE_ALWAYS would otherwise fail on an existing hidden file opened with
    // FILE_ATTRIBUTE_NORMAL.
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path);
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const BOOL complete = WriteFile(file, block, length, &written, nullptr) && written == length;
    CloseHandle(file);
    // If the file cannot be created or fully written, the profile section is left as it was.
    if (!complete)
        return;
    // The file is hidden again only after the write succeeded.
    SetFileAttributesW(path, FILE_ATTRIBUTE_HIDDEN);
    CTKPPropExchange* section = store.OpenSection(FALSE, sectionName);
    SectionRef sectionRef(section);
    int fromFile = 1;
    // The profile then holds the path, which ReadSavedControls checks against the state folder.
    ExchangePropString(section, L"Controls", path);
    ExchangePropInt(section, L"LoadFromFile", fromFile);
}

void CTKPCommandBars::SaveSavedControls(LPCWSTR prefix)
{
    CTKPCommandBarList bars;
    // Built-in toolbars the user left alone are skipped, keeping the block small.
    GenerateCommandBarList(&bars, kSaveOnlyCustomizedBars);
    CTKPZipMemFile file;
    BOOL saved = FALSE;
    try {
        CArchive archive(&file, CArchive::store, kArchiveBufferSize);
        CTKPPropExchangeArchive exchange(archive);
        exchange.ExchangeSchema();
        saved = SaveCommandBarList(&exchange, &bars);
        // Close flushes the archive buffer into the memory file before its bytes are detached.
        archive.Close();
    } catch (CException* error) {
        error->Delete();
        saved = FALSE;
    }
    // On failure the section is emptied, so the next load does not restore older controls.
    if (!saved) {
        const CTKPCommandBarsStateStore store =
            m_pStateStore != nullptr ? *m_pStateStore : CTKPCommandBarsStateStore();
        CTKPPropExchange* section = store.OpenSection(FALSE, Section(prefix, L"-Controls"));
        SectionRef sectionRef(section);
        section->EmptySection();
        return;
    }
    BYTE* block = nullptr;
    DWORD length = 0;
    // The detached bytes belong to this function and are freed once StoreControlsBlock has written
    // them.
    file.DetachCompressed(block, length);
    StoreControlsBlock(prefix, block, length);
    std::free(block);
}

// ---- layout ----

void CTKPCommandBars::CollectBarLayout(CTKPCommandBarsLayout& layout) const
{
    // One record per bar in m_bars order; Layout::Save numbers the sections in the same order.
    for (CTKPCommandBar* bar : m_bars) {
        CTKPToolBarInfo info;
        info.m_nBarID = bar->GetBarID();
        info.m_bVisible = bar->IsVisible();
        info.m_bFloating = bar->GetPosition() == tkpBarFloating;
        info.m_nMRUWidth = bar->GetMRUWidth();
        info.m_pBar = bar;
        // Bars without a window keep the record's default position.
        if (bar->GetSafeHwnd() != nullptr) {
            CRect rect;
            bar->GetWindowRect(&rect);
            CWnd* parent = bar->GetParent();
            // A child bar's position is stored in its parent's client coordinates; a bar without
            // WS_CHILD keeps screen coordinates.
            if (parent != nullptr && (bar->GetStyle() & WS_CHILD) != 0)
                parent->ScreenToClient(&rect);
            info.m_ptPos = rect.TopLeft();
        }
        if (bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar))) {
            const CTKPDockContext* context = static_cast<CTKPToolBar*>(bar)->GetDockContext();
            // The & 3 keeps the index within the four dock-bar ids.
            info.m_uMRUDockID = kDockBarIds[context->m_uMRUDockPosition & 3];
            info.m_rectMRUDockPos = context->m_rectMRUDockPos;
            info.m_ptMRUFloatPos = context->m_ptMRUFloatPos;
        }
        if (const CTKPDialogBar* dialogBar = dynamic_cast<const CTKPDialogBar*>(bar)) {
            info.m_bDialogBar = TRUE;
            info.m_szDialogBarDockingClient = dialogBar->GetDockedSize();
            info.m_szDialogBarFloatingClient = dialogBar->GetFloatingSize();
        }
        layout.m_infos.push_back(info);
    }
    for (int i = 0; i < 4; ++i) {
        if (m_pDocks[i] == nullptr)
            continue;
        // Each dock bar's slot array is stored as ids, with a null slot stored as 0, the row
        // break.
        for (CTKPToolBar* bar : m_pDocks[i]->GetBarArray())
            layout.m_dockSlots[i].push_back(bar != nullptr ? bar->GetBarID() : 0);
    }
    CWnd* statusBar = m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr
                          ? CWnd::FromHandle(::GetDlgItem(m_pSite->GetSafeHwnd(), kIdStatusBar))
                          : nullptr;
    // The status bar is the site window's child with id kIdStatusBar.
    layout.m_bHasStatusBar = statusBar != nullptr && statusBar->GetSafeHwnd() != nullptr;
    if (layout.m_bHasStatusBar)
        layout.m_nStatusBarVisible = statusBar->IsWindowVisible() ? 1 : 0;
}

void CTKPCommandBars::ApplyDockSlots(const CTKPCommandBarsLayout& layout)
{
    for (int i = 0; i < 4; ++i) {
        if (m_pDocks[i] == nullptr || layout.m_dockSlots[i].empty())
            continue;
        // The new array starts with a null entry, a row break before the first row.
        std::vector<CTKPToolBar*> slots(1, nullptr);
        for (UINT barId : layout.m_dockSlots[i]) {
            CTKPCommandBar* bar = GetToolBar(static_cast<int>(barId));
            // An id that no bar carries becomes a row break.
            if (bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar))) {
                slots.push_back(nullptr);
                continue;
            }
            CTKPToolBar* toolBar = static_cast<CTKPToolBar*>(bar);
            // A bar named twice is placed only at its first slot.
            if (std::find(slots.begin(), slots.end(), toolBar) != slots.end())
                continue;
            // A bar docked elsewhere leaves that dock bar first. A bar whose window has another
            // parent is created on this dock bar and reparented.
            if (toolBar->GetDockBar() != nullptr && toolBar->GetDockBar() != m_pDocks[i])
                toolBar->GetDockBar()->RemoveCommandBar(toolBar);
            if (toolBar->GetSafeHwnd() != nullptr && ::GetParent(toolBar->GetSafeHwnd()) != m_pDocks[i]->GetSafeHwnd()) {
                toolBar->Create(m_pDocks[i], FALSE);
                ::SetParent(toolBar->GetSafeHwnd(), m_pDocks[i]->GetSafeHwnd());
            }
            toolBar->SetDockBar(m_pDocks[i]);
            toolBar->SetPosition(m_pDocks[i]->GetPosition());
            slots.push_back(toolBar);
        }
        // Bars already in the dock bar that the saved rows do not name keep a row of their own.
        for (CTKPToolBar* bar : m_pDocks[i]->GetBarArray()) {
            if (bar != nullptr && std::find(slots.begin(), slots.end(), bar) == slots.end() && bar->GetDockBar() == m_pDocks[i]) {
                slots.push_back(nullptr);
                slots.push_back(bar);
            }
        }
        // Example: saved ids {5, 9}, where 9 is no toolbar, with bar 7 in the dock bar but
        // unnamed, give {null, 5, null, null, 7}.
        m_pDocks[i]->SetBarArray(slots);
    }
}

void CTKPCommandBars::ApplyBarLayout(const CTKPCommandBarsLayout& layout)
{
    // Dock rows are rebuilt first; each bar's record then follows in saved order.
    ApplyDockSlots(layout);
    for (const CTKPToolBarInfo& info : layout.m_infos) {
        CTKPCommandBar* bar = GetToolBar(static_cast<int>(info.m_nBarID));
        if (bar == nullptr)
            continue;
        // Hiding a temporary bar removes it from the command bars: it lives on to the end of
        // this entry.
        bar->InternalAddRef();
        if (bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar))) {
            CTKPToolBar* toolBar = static_cast<CTKPToolBar*>(bar);
            CTKPDockContext* context = toolBar->GetDockContext();
            // Floating happens before the MRU dock position is restored.
            if (info.m_bFloating)
                FloatCommandBar(toolBar);
            context->m_rectMRUDockPos = info.m_rectMRUDockPos;
            context->m_ptMRUFloatPos = info.m_ptMRUFloatPos;
            // A stored dock id matching none of kDockBarIds leaves the MRU position unchanged.
            for (int i = 0; i < 4; ++i) {
                if (kDockBarIds[i] == info.m_uMRUDockID)
                    context->m_uMRUDockPosition = i;
            }
        }
        bar->SetMRUWidth(info.m_nMRUWidth);
        CTKPDialogBar* dialogBar = dynamic_cast<CTKPDialogBar*>(bar);
        if (dialogBar != nullptr && info.m_bDialogBar) {
            dialogBar->SetDockedSize(info.m_szDialogBarDockingClient);
            dialogBar->SetFloatingSize(info.m_szDialogBarFloatingClient);
        }
        bar->SetVisible(info.m_bVisible);
        // The window is moved only when both coordinates were stored; SetWindowPos repeats the
        // visibility through its show or hide flag.
        if (bar->GetSafeHwnd() != nullptr && info.m_ptPos.x != CTKPToolBarInfo::kNoPosition &&
            info.m_ptPos.y != CTKPToolBarInfo::kNoPosition) {
            const UINT show = info.m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
            // A docked bar keeps its size. A floating one is given 0 by 0 and then laid out again
            // by OnRecalcLayout.
            const UINT size = info.m_bFloating ? 0 : SWP_NOSIZE;
            bar->SetWindowPos(nullptr, info.m_ptPos.x, info.m_ptPos.y, 0, 0, size | show | SWP_NOZORDER | SWP_NOACTIVATE);
            if (info.m_bFloating)
                bar->OnRecalcLayout();
        }
        bar->InternalRelease();
    }
    // Only a stored 0 hides the status bar; -1 (absent) and 1 leave it as it is.
    if (layout.m_nStatusBarVisible == 0 && m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr) {
        HWND statusBar = ::GetDlgItem(m_pSite->GetSafeHwnd(), kIdStatusBar);
        if (statusBar != nullptr)
            ::ShowWindow(statusBar, SW_HIDE);
    }
    // The frame layout is recalculated once, after all bars are placed.
    RecalcFrameLayout(FALSE);
}

void CTKPCommandBars::LoadBarLayout(LPCWSTR prefix, BOOL silent)
{
    if (prefix == nullptr)
        return;
    const CTKPCommandBarsStateStore store = m_pStateStore != nullptr ? *m_pStateStore : CTKPCommandBarsStateStore();
    CTKPCommandBarsLayout layout;
    {
        // The shared application key stays open only while the profile is read; applying the
        // layout runs after it is released.
        const CTKPCommandBarsStateStore::SharedAppKey shared(store);
        if (m_bSaveCustomizedControls)
            LoadSavedControls(shared.Store(), prefix, silent);
        layout.Load(shared.Store(), prefix);
    }
    ApplyBarLayout(layout);
}

void CTKPCommandBars::SaveBarLayout(LPCWSTR prefix)
{
    if (prefix == nullptr)
        return;
    const CTKPCommandBarsStateStore store = m_pStateStore != nullptr ? *m_pStateStore : CTKPCommandBarsStateStore();
    CTKPCommandBarsLayout layout;
    CollectBarLayout(layout);
    // The layout is written before the controls, which go under the same prefix plus "-Controls".
    layout.Save(store, prefix);
    if (m_bSaveCustomizedControls)
        SaveSavedControls(prefix);
    // A menu bar that showed its default set while it was compared or stored shows the active
    // document's set again.
    for (CTKPCommandBar* bar : m_bars) {
        if (CTKPMenuBar* menuBar = dynamic_cast<CTKPMenuBar*>(bar))
            menuBar->RestoreFrameMenu();
    }
}
