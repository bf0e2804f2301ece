#pragma once
// Window helpers shared by the benchmark programs that watch another process.
#include <windows.h>

#include <vector>

namespace bench {

namespace detail {

struct ProcessWindows {
    DWORD pid;
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectOfProcess(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ProcessWindows*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->pid)
        search->found.push_back(window);
    return TRUE;
}

inline BOOL CALLBACK CollectEvery(HWND window, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

} // namespace detail

// The top-level windows of a process, in the order EnumWindows gives them.
inline std::vector<HWND> TopLevelWindowsOf(DWORD pid)
{
    detail::ProcessWindows search{pid, {}};
    ::EnumWindows(detail::CollectOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every window below a parent, at any depth, in the order EnumChildWindows gives them.
inline std::vector<HWND> DescendantsOf(HWND parent)
{
    std::vector<HWND> children;
    ::EnumChildWindows(parent, detail::CollectEvery, reinterpret_cast<LPARAM>(&children));
    return children;
}

} // namespace bench
