#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBar;
class CTKPCommandBarList;
class CTKPCommandBars;
class CTKPControls;
class CTKPPropExchange;

// CTKPCommandBarsStateArchive: writes and reads the saved controls of the command bars through a
// property exchange: section "CommandBars", enumerator "CommandBar" of bars, each its run-time
// class, its own properties and section "Controls" with enumerator "Control" of controls, each
// its run-time class and properties.
// The data is edited by anyone with the user's rights: a stored class is made only when the
// toolkit registered it with a factory and it derives from the expected base (a bar or a
// control); counts above kMaxEntries, unknown or foreign classes end the load with the frame
// work's archive exception, and a failed load releases every bar it made. Stateless; one thread.
class CTKPCommandBarsStateArchive {
public:
    static void SaveBarList(CTKPPropExchange* exchange, const std::vector<CTKPCommandBar*>& bars);
    // FALSE (and an empty list) when the data is damaged or made of classes it may not make.
    static BOOL LoadBarList(CTKPPropExchange* exchange, CTKPCommandBarList& bars, CTKPCommandBars* owner);
    // Either direction; loading throws the archive exception on damaged data.
    static void ExchangeControls(CTKPPropExchange* exchange, CTKPControls* controls);

    static BOOL IsAcceptedClass(const CRuntimeClass* runtimeClass, const CRuntimeClass* base);

    static const DWORD kMaxEntries = 4096;

    CTKPCommandBarsStateArchive() = delete;

private:
    static CObject* ReadObjectOfClass(CTKPPropExchange* section, const CRuntimeClass* base);
    static DWORD StartCount(CTKPPropExchange* exchange, DWORD count);
    static void LoadBars(CTKPPropExchange* exchange, CTKPCommandBarList& bars, CTKPCommandBars* owner);
};
