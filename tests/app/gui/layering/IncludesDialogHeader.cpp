// Compiled against the services: the dialogs' headers must not be found.
#include "CFormatDlg.h"
