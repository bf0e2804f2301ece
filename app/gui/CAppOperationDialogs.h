// The product's operation dialogs as the application installs them: the disk-service warning
// goes through the application object, which shows it at most once per run and owns the choice
// not to show it again.
#pragma once

#include "COperationDialogs.h"

class CAppOperationDialogs : public COperationDialogs
{
public:
    // The map asks "go on?"; the application answers "stop?": the answer is inverted here.
    bool ConfirmDiskService() override;
};
