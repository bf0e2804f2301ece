// The order in which the program's process-wide objects are built before the main function runs
// (lower first) and destroyed after it returns (in reverse). Objects in different libraries rely
// on it: the disk-map configuration must be current before any gadget asks for it, the locks must
// exist before any thread takes them, and the logger must outlive nothing that logs at exit except
// the locks and the application object.
//
// Objects of the default order are built after all of these, from the last linked object file to
// the first: the toolkit's (its libraries come after the disk map's on the link line) before the
// disk map's start-up colours, which are taken last of all.
#pragma once

#define AFX_STATIC_ORDER(order) __attribute__((init_priority(order)))

enum AfxStaticOrder {
    afxOrderErrorBoxLock = 1001,
    afxOrderApplication = 1002,
    afxOrderDiskViewConfig = 1003,
    afxOrderFormatLock = 1004,       // the format lock's critical section
    afxOrderFormatLockObject = 1005, // the single-lock object on it that every format shares
    afxOrderLogger = 1006,
};
