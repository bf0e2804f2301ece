/*
 * Saves command bars and their controls through a property exchange and loads them back, checking
 * each stored class before it is made. Saving first widens the given bars with every popup bar
 * reachable from their popup controls, giving popups without an id of their own a generated one,
 * then writes each bar's class, properties and controls in that order. Loading reads the bars into
 * the list in the same order, and then RelinkPopups reconnects each popup control to its popup bar
 * by stored id, starting from the bars that no control opens. Damage throws the archive exception,
 * and LoadBarList catches it and empties the list.
 */
#include "CTKPCommandBarsStateArchive.h"

#include "CTKPCommandBar.h"
#include "CTKPCommandBarList.h"
#include "CTKPControl.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPPropExchange.h"
#include "CTKPMenuBar.h"
#include "CTKPMenuBarMDIMenuInfo.h"
#include "CTKPMenuBarMDIMenus.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchangeEnumerator.h"

#include <algorithm>


namespace {
// Holds one reference on a section handed out by the exchange.
struct SectionRef {
    explicit SectionRef(CTKPPropExchange* section) : m_section(section) {}
    // Runs on every exit from the scope, including the archive exception thrown partway through a
    // load, so sections are released during unwinding.
    ~SectionRef() { ReleasePropExchangeSection(m_section); }
    SectionRef(const SectionRef&) = delete;
    SectionRef& operator=(const SectionRef&) = delete;
    CTKPPropExchange* m_section;
};

// Every damage case raises the same archive exception. LoadBarList catches it, but direct callers
// of ExchangeControls receive it.
void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}
}

BOOL CTKPCommandBarsStateArchive::IsAcceptedClass(const CRuntimeClass* runtimeClass, const CRuntimeClass* base)
{
    // A class is made only when it has a creation function and derives from base. A null class
    // from a failed class read is rejected here as well.
    return runtimeClass != nullptr && runtimeClass->m_pfnCreateObject != nullptr &&
           runtimeClass->IsDerivedFrom(base);
}

DWORD CTKPCommandBarsStateArchive::StartCount(CTKPPropExchange* exchange, DWORD count)
{
    CTKPPropExchangeEnumerator counter(exchange, L"");
    counter.Start(count, TRUE);
    // When loading, the count comes from the stream, so it is checked before any loop relies on
    // it. For example, a stored 5000 throws, while 4096 passes.
    if (exchange->IsLoading() && counter.GetCount() > kMaxEntries)
        ThrowDamaged();
    return counter.GetCount();
}

CObject* CTKPCommandBarsStateArchive::ReadObjectOfClass(CTKPPropExchange* section, const CRuntimeClass* base)
{
    CRuntimeClass* runtimeClass = nullptr;
    // Captured before the class read, which can change the section's schema.
    const int schema = section->GetSchema();
    if (!ExchangePropClass(section, L"Class", runtimeClass, nullptr) || !IsAcceptedClass(runtimeClass, base))
        ThrowDamaged();
    // The class record's own schema word says nothing about the saved properties.
    section->SetSchema(schema);
    CObject* object = runtimeClass->CreateObject();
    // A class that is accepted but whose creation fails ends the load the same way as a rejected
    // class.
    if (object == nullptr)
        ThrowDamaged();
    return object;
}

void CTKPCommandBarsStateArchive::ExchangeControlList(CTKPPropExchange* section, CTKPControls* controls)
{
    // Temporary controls are filtered out before counting, so the count matches the entries
    // written. For example, 5 controls of which 2 are temporary store a count of 3.
    if (!section->IsLoading()) {
        std::vector<CTKPControl*> stored;
        for (int i = 0; i < controls->GetCount(); ++i) {
            CTKPControl* control = controls->GetControlAt(i);
            if (!control->IsTemporary())
                stored.push_back(control);
        }
        StartCount(section, static_cast<DWORD>(stored.size()));
        for (CTKPControl* control : stored) {
            CRuntimeClass* runtimeClass = control->GetRuntimeClass();
            ExchangePropClass(section, L"Class", runtimeClass, nullptr);
            control->ExchangeProperties(section);
        }
        return;
    }
    // Loading replaces the collection's contents rather than adding to them.
    controls->RemoveAll();
    const DWORD count = StartCount(section, 0);
    for (DWORD i = 0; i < count; ++i) {
        // A rejected class throws before insertion, so nothing is left unowned.
        CTKPControl* control = static_cast<CTKPControl*>(ReadObjectOfClass(section, RUNTIME_CLASS(CTKPControl)));
        // The collection owns the control from here, so a later failure releases it with the rest.
        controls->InsertControl(control, -1);
        control->ExchangeProperties(section);
    }
}

void CTKPCommandBarsStateArchive::ExchangeControls(CTKPPropExchange* px, CTKPControls* controls)
{
    CTKPPropExchange* section = px->GetSection(L"Controls");
    SectionRef sectionRef(section);
    ExchangeControlList(section, controls);
    // The original controls travel with the customised ones, so that a later program version can
    // tell whether it changed the bar since the state was saved.
    const int kSchemaOriginalControls = 3;
    // States older than schema 3 end after the list. From schema 3 on, the flag and two optional
    // sets follow in a fixed order, and save and load must keep that order alike.
    if (section->GetSchema() < kSchemaOriginalControls)
        return;
    // On load, the flag comes from the stream, so original starts null and is made only when the
    // flag is set.
    CTKPControls* original = section->IsLoading() ? nullptr : controls->GetOriginalControls();
    BOOL hasOriginal = original != nullptr;
    ExchangePropBool(section, L"OriginalControls", hasOriginal, FALSE);
    if (hasOriginal) {
        CTKPPropExchange* originalSection = section->GetSection(L"OriginalControls");
        SectionRef originalRef(originalSection);
        if (section->IsLoading()) {
            CTKPControls* loaded = new CTKPControls();
            // The new set takes the command bars of the collection it belongs to and is attached
            // before it is filled.
            loaded->SetCommandBars(controls->GetCommandBars());
            controls->SetOriginalControls(loaded);
            original = loaded;
        }
        ExchangeControlList(originalSection, original);
    }
    // Saving always writes FALSE here, so a customised set is only ever met in data that already
    // holds one.
    BOOL customized = FALSE;
    ExchangePropBool(section, L"CustomizedControls", customized, FALSE);
    if (customized && section->IsLoading()) {
        // Read to stay in step with the stream, then dropped.
        CTKPPropExchange* customizedSection = section->GetSection(L"CustomizedControls");
        SectionRef customizedRef(customizedSection);
        CTKPControls* dropped = new CTKPControls();
        // Releases the throwaway set on every exit, including a throw from the read.
        struct Release { CTKPControls* c; ~Release() { c->InternalRelease(); } } release = {dropped};
        ExchangeControlList(customizedSection, dropped);
    }
}

void CTKPCommandBarsStateArchive::ExchangeBarControls(CTKPPropExchange* px, CTKPCommandBar* bar)
{
    // Bars that do not save their own structure keep their controls in this section.
    if (!bar->ShouldSerializeBar()) {
        ExchangeControls(px, bar->GetControls());
        return;
    }
    // The bar's collection holds its own structure only: an empty list is written, and whatever
    // an older state holds there is read to stay in step with the stream, then dropped.
    CTKPControls* none = new CTKPControls();
    struct Release { CTKPControls* c; ~Release() { c->InternalRelease(); } } release = {none};
    none->SetCommandBars(bar->GetCommandBars());
    ExchangeControls(px, none);
}

void CTKPCommandBarsStateArchive::SaveBarList(CTKPPropExchange* px, const std::vector<CTKPCommandBar*>& roots)
{
    // Each popup is listed right after its parent's earlier entries, in discovery order, so
    // loading sees every popup bar as an entry of its own.
    const std::vector<CTKPCommandBar*> bars = WithPopups(roots);
    CTKPPropExchange* section = px->GetSection(L"CommandBars");
    SectionRef sectionRef(section);
    StartCount(section, static_cast<DWORD>(bars.size()));
    for (CTKPCommandBar* bar : bars) {
        CRuntimeClass* runtimeClass = bar->GetRuntimeClass();
        ExchangePropClass(section, L"Class", runtimeClass, nullptr);
        bar->ExchangeProperties(section);
        ExchangeBarControls(section, bar);
    }
}

void CTKPCommandBarsStateArchive::LoadBars(CTKPPropExchange* px, CTKPCommandBarList& bars, CTKPCommandBars* owner)
{
    CTKPPropExchange* section = px->GetSection(L"CommandBars");
    SectionRef sectionRef(section);
    const DWORD count = StartCount(section, 0);
    for (DWORD i = 0; i < count; ++i) {
        CTKPCommandBar* bar = static_cast<CTKPCommandBar*>(ReadObjectOfClass(section, RUNTIME_CLASS(CTKPCommandBar)));
        // The list owns the bar from here, so a later failure releases it with the rest.
        bars.Add(bar);
        // The owner is set before ExchangeProperties, so the bar's properties load with it already
        // attached.
        bar->SetCommandBars(owner);
        bar->ExchangeProperties(section);
        ExchangeBarControls(section, bar);
    }
}

BOOL CTKPCommandBarsStateArchive::LoadBarList(CTKPPropExchange* px, CTKPCommandBarList& bars, CTKPCommandBars* owner)
{
    try {
        // The version is checked before anything is read: 0 or 22 throws at once, and 1 through 21
        // go on to load.
        if (px->GetSchema() < kOldestSchema || px->GetSchema() > kNewestSchema)
            ThrowDamaged();
        LoadBars(px, bars, owner);
        // Relinking runs only after every bar is loaded, because a popup control can name a bar
        // stored later in the list.
        RelinkPopups(bars);
        return TRUE;
    } catch (CException* error) {
        // Framework exceptions are heap objects that the catcher must delete. Standard library
        // exceptions end the load the same way.
        error->Delete();
    } catch (const std::exception&) {
    }
    // Both failure paths end here, so the list is emptied along with any bars made before the
    // failure.
    bars.RemoveAll();
    return FALSE;
}

// ---- popup bars ----

BOOL CTKPCommandBarsStateArchive::IsPopupControl(const CTKPControl* control)
{
    // Only control types from kTypePopup through kTypeSplitButtonPopup open a bar.
    return control->IsKindOf(RUNTIME_CLASS(CTKPControlPopup)) && control->GetType() >= CTKPControlPopup::kTypePopup &&
           control->GetType() <= CTKPControlPopup::kTypeSplitButtonPopup;
}

void CTKPCommandBarsStateArchive::CollectPopupsIn(CTKPControls* controls, std::vector<CTKPCommandBar*>& list,
                                                  UINT& nextId)
{
    // A null set, such as a missing original set, makes the loop run zero times.
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
        CTKPControl* control = controls->GetControlAt(i);
        if (control->IsTemporary() || !IsPopupControl(control))
            continue;
        CTKPCommandBar* popup = control->GetCommandBar();
        if (popup == nullptr || !popup->IsKindOf(RUNTIME_CLASS(CTKPPopupBar)))
            continue;
        // An application id in 1..kMaxOwnBarId is kept. Id 0, or an earlier generated id, is
        // replaced, so generated ids restart with each save: the first such popup gets 0x1000000,
        // the next 0x1000001.
        if (popup->GetBarID() == 0 || popup->GetBarID() > kMaxOwnBarId)
            popup->SetBarID(nextId++);
        CollectPopups(popup, list, nextId);
    }
}

void CTKPCommandBarsStateArchive::CollectPopups(CTKPCommandBar* bar, std::vector<CTKPCommandBar*>& list, UINT& nextId)
{
    // A bar reachable from several controls, or from itself, is listed once, which also stops
    // cycles.
    if (std::find(list.begin(), list.end(), bar) != list.end())
        return;
    list.push_back(bar);
    // The original controls' popups travel too, so that originals compare whole after loading.
    for (CTKPControls* controls : ControlSetsOf(bar)) {
        CollectPopupsIn(controls, list, nextId);
        CollectPopupsIn(controls->GetOriginalControls(), list, nextId);
    }
}

std::vector<CTKPControls*> CTKPCommandBarsStateArchive::ControlSetsOf(CTKPCommandBar* bar)
{
    std::vector<CTKPControls*> sets;
    // The main set of a bar that saves its own structure is skipped, matching ExchangeBarControls,
    // which writes an empty list for that bar.
    if (bar->GetControls() != nullptr && !bar->ShouldSerializeBar())
        sets.push_back(bar->GetControls());
    if (CTKPControls* own = bar->GetControlsSavedWithProperties())
        sets.push_back(own);
    // A menu bar's other menu sets are saved with it.
    if (CTKPMenuBar* menuBar = dynamic_cast<CTKPMenuBar*>(bar)) {
        for (const auto& entry : menuBar->GetMDIMenus()->GetInfos())
            sets.push_back(entry.second->GetControls());
    }
    return sets;
}

std::vector<CTKPCommandBar*> CTKPCommandBarsStateArchive::WithPopups(const std::vector<CTKPCommandBar*>& bars)
{
    std::vector<CTKPCommandBar*> list;
    UINT nextId = kFirstPopupId;
    for (CTKPCommandBar* bar : bars)
        CollectPopups(bar, list, nextId);
    return list;
}

// A stored popup id is only a name: it links a popup control to a popup bar of the same loaded
// list, each popup bar to one control at most, and never into a bar's own chain of parents.
void CTKPCommandBarsStateArchive::RelinkControlsIn(CTKPControls* controls, CTKPCommandBarList& bars,
                                                   std::vector<CTKPCommandBar*>& linked, int depth)
{
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
        CTKPControl* control = controls->GetControlAt(i);
        if (!IsPopupControl(control))
            continue;
        CTKPControlPopup* popupControl = static_cast<CTKPControlPopup*>(control);
        // Id 0 means the control stored no bar.
        const UINT id = popupControl->GetLoadedCommandBarId();
        if (id == 0)
            continue;
        CTKPCommandBar* target = nullptr;
        // Takes the first popup bar that is still free, has this id and is not a context menu.
        // Because a linked bar cannot be taken again, duplicate ids leave later controls without a
        // bar.
        for (int j = 0; j < bars.GetCount() && target == nullptr; ++j) {
            CTKPCommandBar* candidate = bars.GetAt(j);
            const BOOL free = std::find(linked.begin(), linked.end(), candidate) == linked.end();
            if (free && candidate->GetBarID() == id && candidate->IsKindOf(RUNTIME_CLASS(CTKPPopupBar)) &&
                !static_cast<CTKPPopupBar*>(candidate)->IsContextMenu())
                target = candidate;
        }
        // A control with no match keeps whatever it loaded, without a bar.
        if (target == nullptr)
            continue;
        // The target is marked linked before descending, so it cannot be reached again from its
        // own subtree.
        linked.push_back(target);
        popupControl->SetCommandBar(target);
        RelinkControls(target, bars, linked, depth + 1);
    }
}

void CTKPCommandBarsStateArchive::RelinkControls(CTKPCommandBar* bar, CTKPCommandBarList& bars,
                                                 std::vector<CTKPCommandBar*>& linked, int depth)
{
    // A root has depth 0, so popups down to level 32 are allowed, and a 33rd level throws.
    if (depth > kMaxPopupDepth)
        ThrowDamaged();
    for (CTKPControls* controls : ControlSetsOf(bar)) {
        RelinkControlsIn(controls, bars, linked, depth);
        RelinkControlsIn(controls->GetOriginalControls(), bars, linked, depth);
    }
}

void CTKPCommandBarsStateArchive::RelinkPopups(CTKPCommandBarList& bars)
{
    // Roots are the bars that no control opens: toolbars and context menus. Every root counts as
    // linked before the walk, so no control can open one of them.
    std::vector<CTKPCommandBar*> linked;
    std::vector<CTKPCommandBar*> roots;
    for (int i = 0; i < bars.GetCount(); ++i) {
        CTKPCommandBar* bar = bars.GetAt(i);
        const BOOL popup = bar->IsKindOf(RUNTIME_CLASS(CTKPPopupBar));
        // Non-popup bars and context menus are the roots.
        if (!popup || static_cast<CTKPPopupBar*>(bar)->IsContextMenu())
            roots.push_back(bar);
    }
    linked = roots;
    for (CTKPCommandBar* root : roots)
        RelinkControls(root, bars, linked, 0);
}
