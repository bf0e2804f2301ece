// Decimal digits written by hand: a size is formatted for every block of the disk map at each
// rescan, and the runtime's formatter costs several times as much under Wine.
#pragma once

#include "FrameworkDefs.h"

// Writes the decimal digits of value at out (room for 20 characters, no terminator); answers how
// many it wrote.
int AFXAPI AfxWriteDecimal(wchar_t* out, unsigned long long value);
