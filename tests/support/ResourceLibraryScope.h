// The program's resource library (quonrs.dll, beside the test executable) as the resource
// handle for the life of the object; the previous handle comes back afterwards.
#pragma once

#include <windows.h>
#include <string>

namespace testsupport {

// The path of a file beside the test executable.
std::wstring BesideTest(const std::wstring& relative);

class ResourceLibraryScope
{
public:
    ResourceLibraryScope();
    ~ResourceLibraryScope();
    ResourceLibraryScope(const ResourceLibraryScope&) = delete;
    ResourceLibraryScope& operator=(const ResourceLibraryScope&) = delete;
    // Null when the library could not be loaded (the handle then stays as it was).
    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
};

} // namespace testsupport
