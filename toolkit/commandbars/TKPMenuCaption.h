#pragma once
#include "Framework.h"

// A caption numbered for a generated menu entry: every "&" of the text doubled, then "&n " for
// 1 to 9, "1&0 " for 10, "n " above 10 and nothing for 0.
CString FormatNumberedMenuCaption(LPCWSTR text, int number);
