/*
 * Keeps the numbers of two registered window messages in file-scope globals, which Register fills.
 * A static object's constructor calls Register during static initialization, then notes its
 * construction with CStaticOrderNote. RegisterWindowMessageW returns the same number for the same
 * name within a session, so calling Register again keeps the values. A failed registration leaves
 * 0.
 */
#include "CTKPRegisteredMessages.h"

#include "CStaticOrderNote.h"

const wchar_t CTKPRegisteredMessages::kNotificationSinkMTOnEventName[] = L"TKPNotificationSinkMTOnEvent";
const wchar_t CTKPRegisteredMessages::kCalendarSwitchViewName[] = L"TKPCalendarSwitchView";

namespace {

UINT g_notificationSinkMTOnEvent = 0;
UINT g_calendarSwitchView = 0;

// Of the default order, with the toolkit's other process-wide objects.
struct RegisterAtStart {
    RegisterAtStart()
    {
        CTKPRegisteredMessages::Register();
        CStaticOrderNote::Note("built", "toolkit-messages");
    }
};

const RegisterAtStart g_registerAtStart;

} // namespace

UINT CTKPRegisteredMessages::NotificationSinkMTOnEvent()
{
    return g_notificationSinkMTOnEvent;
}

UINT CTKPRegisteredMessages::CalendarSwitchView()
{
    return g_calendarSwitchView;
}

void CTKPRegisteredMessages::Register()
{
    g_notificationSinkMTOnEvent = ::RegisterWindowMessageW(kNotificationSinkMTOnEventName);
    g_calendarSwitchView = ::RegisterWindowMessageW(kCalendarSwitchViewName);
}
