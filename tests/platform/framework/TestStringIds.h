// String ids shared by the test executable, the test resource library and the tests.
#pragma once

#define IDS_ONLY_IN_LIBRARY 1001
#define IDS_IN_BOTH 1002
#define IDS_ONLY_IN_EXE 1003
#define IDS_MISSING 1004      // same string block as the others, defined nowhere
#define IDS_FORMAT 1005       // format string loaded by CString::Format(UINT, ...)
#define IDS_MISSING_BLOCK 4000 // no string of its block exists anywhere
