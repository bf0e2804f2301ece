// Copies of global memory blocks, for the data objects that hand clipboard and drag-and-drop
// data on (TYMED_HGLOBAL). Any thread.
#pragma once

#include "FrameworkDefs.h"

// A new movable global block with the bytes of hSource (as GlobalSize gives them); null when
// none can be allocated. The caller owns the copy.
HGLOBAL AFXAPI AfxCopyGlobal(HGLOBAL hSource);
