#include "CTKSplitterWndThemeOfficeXP.h"
