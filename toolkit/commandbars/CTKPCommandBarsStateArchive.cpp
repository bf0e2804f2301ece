#include "CTKPCommandBarsStateArchive.h"

#include "CTKPCommandBar.h"
#include "CTKPCommandBarList.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeEnumerator.h"


namespace {
// Holds one reference on a section handed out by the exchange.
struct SectionRef {
    explicit SectionRef(CTKPPropExchange* section) : m_section(section) {}
    ~SectionRef() { ReleasePropExchangeSection(m_section); }
    SectionRef(const SectionRef&) = delete;
    SectionRef& operator=(const SectionRef&) = delete;
    CTKPPropExchange* m_section;
};

void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}
}

BOOL CTKPCommandBarsStateArchive::IsAcceptedClass(const CRuntimeClass* runtimeClass, const CRuntimeClass* base)
{
    return runtimeClass != nullptr && runtimeClass->m_pfnCreateObject != nullptr &&
           runtimeClass->IsDerivedFrom(base);
}

DWORD CTKPCommandBarsStateArchive::StartCount(CTKPPropExchange* exchange, DWORD count)
{
    CTKPPropExchangeEnumerator counter(exchange, L"");
    counter.Start(count, TRUE);
    if (exchange->IsLoading() && counter.GetCount() > kMaxEntries)
        ThrowDamaged();
    return counter.GetCount();
}

CObject* CTKPCommandBarsStateArchive::ReadObjectOfClass(CTKPPropExchange* section, const CRuntimeClass* base)
{
    CRuntimeClass* runtimeClass = nullptr;
    const int schema = section->GetSchema();
    if (!ExchangePropClass(section, L"Class", runtimeClass, nullptr) || !IsAcceptedClass(runtimeClass, base))
        ThrowDamaged();
    // The class record's own schema word says nothing about the saved properties.
    section->SetSchema(schema);
    CObject* object = runtimeClass->CreateObject();
    if (object == nullptr)
        ThrowDamaged();
    return object;
}

void CTKPCommandBarsStateArchive::ExchangeControls(CTKPPropExchange* px, CTKPControls* controls)
{
    CTKPPropExchange* section = px->GetSection(L"Controls");
    SectionRef sectionRef(section);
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
    controls->RemoveAll();
    const DWORD count = StartCount(section, 0);
    for (DWORD i = 0; i < count; ++i) {
        CTKPControl* control = static_cast<CTKPControl*>(ReadObjectOfClass(section, RUNTIME_CLASS(CTKPControl)));
        // The collection owns the control from here, so a later failure releases it with the rest.
        controls->InsertControl(control, -1);
        control->ExchangeProperties(section);
    }
}

void CTKPCommandBarsStateArchive::SaveBarList(CTKPPropExchange* px, const std::vector<CTKPCommandBar*>& bars)
{
    CTKPPropExchange* section = px->GetSection(L"CommandBars");
    SectionRef sectionRef(section);
    StartCount(section, static_cast<DWORD>(bars.size()));
    for (CTKPCommandBar* bar : bars) {
        CRuntimeClass* runtimeClass = bar->GetRuntimeClass();
        ExchangePropClass(section, L"Class", runtimeClass, nullptr);
        bar->ExchangeProperties(section);
        ExchangeControls(section, bar->GetControls());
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
        bar->SetCommandBars(owner);
        bar->ExchangeProperties(section);
        ExchangeControls(section, bar->GetControls());
    }
}

BOOL CTKPCommandBarsStateArchive::LoadBarList(CTKPPropExchange* px, CTKPCommandBarList& bars, CTKPCommandBars* owner)
{
    try {
        LoadBars(px, bars, owner);
        return TRUE;
    } catch (CException* error) {
        error->Delete();
    } catch (const std::exception&) {
    }
    bars.RemoveAll();
    return FALSE;
}
