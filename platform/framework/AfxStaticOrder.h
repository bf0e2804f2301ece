// The order in which the program's process-wide objects are built before the main function runs
// (lower first) and destroyed after it returns (in reverse). Objects in different libraries rely
// on it: the disk-map configuration must be current before any gadget asks for it, the locks must
// exist before any thread takes them, and the logger must outlive nothing that logs at exit except
// the locks and the application object.
#pragma once

#define AFX_STATIC_ORDER(order) __attribute__((init_priority(order)))

enum AfxStaticOrder {
    afxOrderErrorBoxLock = 1001,
    afxOrderApplication = 1002,
    afxOrderDiskViewConfig = 1003,
    afxOrderFormatLock = 1004,
    afxOrderLogger = 1006,
};
