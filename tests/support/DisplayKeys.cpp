/*
 * Drives keyboard and pointer input the way the display delivers it under Wine. PressKeysAt builds
 * key events and sends them either through Wine's own entry point with a target window or through
 * SendInput. MovePointerOffWindow and TypeThroughTheDisplay act on the display's real pointer and
 * keyboard. KeyboardOf reads back where a window's thread has its focus.
 */
#include "DisplayKeys.h"

#include <string>
#include <vector>

namespace testsupport {

void PressKeysAt(HWND displayFocus, std::initializer_list<WORD> keys)
{
    std::vector<INPUT> input;
    for (WORD key : keys) {
        // Each key goes down and up before the next, so {VK_TAB, VK_RETURN} gives four events and
        // no keys are held together.
        for (DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT one = {};
            one.type = INPUT_KEYBOARD;
            one.ki.wVk = key;
            one.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
            one.ki.dwFlags = flags;
            input.push_back(one);
        }
    }
    // Wine's display drivers hand a key to the server with the window it arrived at.
    typedef LONG(WINAPI * SendWindowInput)(HWND, const INPUT*, const void*);
    HMODULE win32u = ::GetModuleHandleW(L"win32u.dll");
    // The entry is looked up at run time, so the same binary runs where win32u.dll or the entry is
    // absent.
    auto send = win32u != nullptr
                    ? reinterpret_cast<SendWindowInput>(::GetProcAddress(win32u, "__wine_send_input"))
                    : nullptr;
    if (send == nullptr) {
        ::SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
        return;
    }
    // Each event is sent separately, with the target window.
    for (const INPUT& one : input)
        send(displayFocus, &one, nullptr);
}

bool MovePointerOffWindow(HWND window)
{
    RECT frame = {};
    ::GetWindowRect(window, &frame);
    const int right = ::GetSystemMetrics(SM_CXSCREEN) - 2, bottom = ::GetSystemMetrics(SM_CYSCREEN) - 2;
    // These corners lie one or two pixels inside the screen's edges; the first one outside the
    // window's rectangle wins.
    const POINT corners[] = {{right, bottom}, {1, bottom}, {right, 1}, {1, 1}};
    for (const POINT& corner : corners)
        if (!::PtInRect(&frame, corner)) {
            ::SetCursorPos(corner.x, corner.y);
            return true;
        }
    return false;
}

bool TypeThroughTheDisplay(const wchar_t* key)
{
    std::wstring command = std::wstring(L"/usr/bin/xdotool key --clearmodifiers ") + key;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into its command line, so it gets the buffer of a local copy. The
    // handles are closed at once because nothing waits for the tool.
    if (!::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    ::CloseHandle(info.hProcess);
    ::CloseHandle(info.hThread);
    return true;
}

GUITHREADINFO KeyboardOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
        info = GUITHREADINFO{};
    return info;
}

} // namespace testsupport
