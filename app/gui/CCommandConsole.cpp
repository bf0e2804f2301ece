#include "CCommandConsole.h"

#include <cstdio>

HANDLE CCommandConsole::Open()
{
    AllocConsole();
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // The runtime's streams follow the console, in text mode.
    _wfreopen(L"CONIN$", L"r", stdin);
    _wfreopen(L"CONOUT$", L"w", stdout);
    _wfreopen(L"CONOUT$", L"w", stderr);
    return out;
}

// Clears the screen through the console itself; running "cls" would start whatever command
// interpreter the environment names, with the program's rights.
void CCommandConsole::Clear(HANDLE hOut)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!hOut || !GetConsoleScreenBufferInfo(hOut, &info))
        return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterW(hOut, L' ', cells, home, &written);
    FillConsoleOutputAttribute(hOut, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(hOut, home);
}

void CCommandConsole::Write(HANDLE hOut, LPCWSTR pszText, DWORD cch)
{
    DWORD written = 0;
    WriteConsoleW(hOut, pszText, cch, &written, nullptr);
}

void CCommandConsole::Close()
{
    if (GetConsoleWindow())
        FreeConsole();
}
