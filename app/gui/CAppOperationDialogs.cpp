/*
 * Answers the disk-service question through the application object, and goes on when there is no
 * application.
 */
#include "CAppOperationDialogs.h"

#include "CTrellisApp.h"

bool CAppOperationDialogs::ConfirmDiskService()
{
    CTrellisApp* app = GetTrellisApp();
    return app == nullptr || !app->ShowVdsWarningOnce();
}
