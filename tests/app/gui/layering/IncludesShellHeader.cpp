// Compiled against a library below the shell: the shell's headers must not be found.
#include "CMainFrame.h"
