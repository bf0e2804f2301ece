// The toolkit's process-wide window messages, "TKPNotificationSinkMTOnEvent" (a notification
// sink's event handed to the thread of its window) and "TKPCalendarSwitchView" (a calendar's
// change of view). They are registered during static construction, before the main function
// runs, so that their numbers are known before any window of the toolkit exists and are the
// same for every window of the session that registers the same names.
// The numbers are read from any thread; registration happens on the first thread.
#pragma once

#include <windows.h>

class CTKPRegisteredMessages
{
public:
    static const wchar_t kNotificationSinkMTOnEventName[];
    static const wchar_t kCalendarSwitchViewName[];

    // The registered numbers; 0 only while static construction has not reached them.
    static UINT NotificationSinkMTOnEvent();
    static UINT CalendarSwitchView();

    // Registers both names again (the numbers do not change). The program calls it at start:
    // the messages are registered during static construction only when this object file is
    // linked, and naming it here is what links it.
    static void Register();
};
