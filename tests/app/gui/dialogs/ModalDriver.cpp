#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

namespace dialogtests {

namespace {

const UINT_PTR kSafetyTimer = 0xD1A1;

struct DriverState
{
    std::deque<DialogScript> scripts;
    std::set<HWND> handled;
    UINT_PTR timer = 0;
};
thread_local DriverState t_driver;

struct FindContext
{
    HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    wchar_t className[16] = {};
    GetClassNameW(hWnd, className, 16);
    if (wcscmp(className, L"#32770") != 0 || !IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd))
        return TRUE;
    if (t_driver.handled.count(hWnd))
        return TRUE;
    reinterpret_cast<FindContext*>(lParam)->found = hWnd;
    return FALSE;
}

void CALLBACK EndAbandoned(HWND hWnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hWnd, id);
    CWnd* window = CWnd::FromHandlePermanent(hWnd);
    if (CPropertySheet* sheet = dynamic_cast<CPropertySheet*>(window))
        sheet->EndDialog(static_cast<int>(kAbandoned));
    else if (CDialog* dialog = dynamic_cast<CDialog*>(window))
        dialog->EndDialog(static_cast<int>(kAbandoned));
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (t_driver.scripts.empty())
        return;
    FindContext context;
    EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&context));
    if (!context.found)
        return;
    DialogScript script = std::move(t_driver.scripts.front());
    t_driver.scripts.pop_front();
    t_driver.handled.insert(context.found);
    if (t_driver.scripts.empty() && t_driver.timer) {
        KillTimer(nullptr, t_driver.timer);
        t_driver.timer = 0;
    }
    SetTimer(context.found, kSafetyTimer, 5000, &EndAbandoned);
    try {
        script(context.found);
    } catch (...) {
        ADD_FAILURE_AT(__FILE__, __LINE__);
    }
}

} // namespace

void OnNextDialog(DialogScript script)
{
    t_driver.scripts.push_back(std::move(script));
    if (!t_driver.timer)
        t_driver.timer = SetTimer(nullptr, 0, 20, &Tick);
}

void ForgetScripts()
{
    t_driver.scripts.clear();
    t_driver.handled.clear();
    if (t_driver.timer) {
        KillTimer(nullptr, t_driver.timer);
        t_driver.timer = 0;
    }
}

void ForgetHandledDialogs()
{
    t_driver.handled.clear();
}

void Click(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetText(HWND dialog, int id, const wchar_t* text)
{
    SetDlgItemTextW(dialog, id, text);
}

std::wstring GetText(HWND dialog, int id)
{
    wchar_t buffer[512] = {};
    GetDlgItemTextW(dialog, id, buffer, 512);
    return buffer;
}

} // namespace dialogtests
