#include "CAppPathsRoot.h"
