/*
 * Loads the resource library beside the executable as a data image and makes it MFC's resource
 * handle, restoring the saved handle and freeing the library on destruction.
 */
#include "ResourceLibraryScope.h"

#include "Framework.h"

namespace testsupport {

std::wstring BesideTest(const std::wstring& relative)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    // Keeps the path up to its last backslash, e.g. C:\t\run.exe plus x.dll gives C:\t\x.dll.
    return std::wstring(path, slash ? slash + 1 : path) + relative;
}

ResourceLibraryScope::ResourceLibraryScope()
{
    m_module = LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    m_previous = AfxGetResourceHandle();
    if (m_module)
        AfxSetResourceHandle(m_module);
}

ResourceLibraryScope::~ResourceLibraryScope()
{
    AfxSetResourceHandle(m_previous);
    if (m_module)
        FreeLibrary(m_module);
}

} // namespace testsupport
