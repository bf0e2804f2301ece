#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBar;
class CTKPCommandBarList;
class CTKPCommandBars;
class CTKPControl;
class CTKPControls;
class CTKPPropExchange;

// CTKPCommandBarsStateArchive: writes and reads the saved controls of the command bars through a
// property exchange: section "CommandBars", enumerator "CommandBar" of bars, each its run-time
// class, its own properties and section "Controls" with enumerator "Control" of controls, each
// its run-time class and properties, then the original controls. The popup bars that the popup
// controls open are saved as bars of the list too: a popup bar without an id of its own gets one
// from kFirstPopupId on, and its control stores that id; loading links them again by that id.
// The data is edited by anyone with the user's rights: a stored class is made only when the
// toolkit registered it with a factory and it derives from the expected base (a bar or a
// control); counts above kMaxEntries, popup chains deeper than kMaxPopupDepth, unknown or
// foreign classes end the load with the frame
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
    // Popup bars open from popup bars at most this many levels below a toolbar or context menu:
    // copying, comparing and resetting walk the chains recursively.
    static const int kMaxPopupDepth = 32;
    // The oldest and newest state versions the exchange understands.
    static const int kOldestSchema = 1;
    static const int kNewestSchema = 21;
    // Bar ids up to kMaxOwnBarId are the application's; popup bars get ids from kFirstPopupId.
    static const UINT kMaxOwnBarId = 0xFFFFFF;
    static const UINT kFirstPopupId = 0x1000000;

    CTKPCommandBarsStateArchive() = delete;

private:
    static CObject* ReadObjectOfClass(CTKPPropExchange* section, const CRuntimeClass* base);
    static DWORD StartCount(CTKPPropExchange* exchange, DWORD count);
    static void LoadBars(CTKPPropExchange* exchange, CTKPCommandBarList& bars, CTKPCommandBars* owner);
    static void ExchangeControlList(CTKPPropExchange* section, CTKPControls* controls);
    static void ExchangeBarControls(CTKPPropExchange* exchange, CTKPCommandBar* bar);
    static BOOL IsPopupControl(const CTKPControl* control);
    static void CollectPopups(CTKPCommandBar* bar, std::vector<CTKPCommandBar*>& list, UINT& nextId);
    static std::vector<CTKPControls*> ControlSetsOf(CTKPCommandBar* bar);
    static void CollectPopupsIn(CTKPControls* controls, std::vector<CTKPCommandBar*>& list, UINT& nextId);
    static std::vector<CTKPCommandBar*> WithPopups(const std::vector<CTKPCommandBar*>& bars);
    static void RelinkControls(CTKPCommandBar* bar, CTKPCommandBarList& bars, std::vector<CTKPCommandBar*>& linked,
                               int depth);
    static void RelinkControlsIn(CTKPControls* controls, CTKPCommandBarList& bars, std::vector<CTKPCommandBar*>& linked,
                                 int depth);
    static void RelinkPopups(CTKPCommandBarList& bars);
};
