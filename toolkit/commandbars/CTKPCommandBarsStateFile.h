#pragma once
#include "Framework.h"

// CTKPCommandBarsStateFile: the hidden file that holds the saved controls when they are too
// large for the profile. Its path is the command bars' own one when set, else the user's
// application-data folder + the application name + the section name (with "\" as "_"), or,
// when that folder cannot be had, the module's path + "-" + the section name. A path read back
// from the profile is used only when it names a file in the folder of that computed path.
// Stateless helpers; any thread.
class CTKPCommandBarsStateFile {
public:
    static CString GetPath(LPCWSTR ownPath, LPCWSTR section);
    // The path, made absolute, names a file directly in the folder of stateFilePath.
    static BOOL IsInStateFolder(LPCWSTR path, LPCWSTR stateFilePath);

    CTKPCommandBarsStateFile() = delete;

private:
    static CString FullPath(LPCWSTR path);
    static CString FolderOf(const CString& path);
};
