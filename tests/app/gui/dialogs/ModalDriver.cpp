#include "ModalDriver.h"

#include <gtest/gtest.h>

#include "ModalScript.h"

#include <memory>
#include <string>

namespace dialogtests {

namespace {

const UINT_PTR kSafetyTimer = 0xD1A1;
const UINT kTickMs = 20;
// A script waits this many ticks for its dialog (a minute): a dialog that never comes fails the
// test's own checks instead of leaving the script queued for the next one.
const int kWaitTicks = 3000;

// The thread's script: every queued dialog script is one of its steps.
thread_local std::unique_ptr<testsupport::ModalScript> t_script;

testsupport::ModalScript& Script()
{
    if (!t_script) {
        t_script = std::make_unique<testsupport::ModalScript>(kTickMs, kWaitTicks);
        t_script->StopWhenDone();
    }
    return *t_script;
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

} // namespace

void OnNextDialog(DialogScript script)
{
    Script()
        .OnDialog("the next dialog",
                  [script = std::move(script)](HWND dialog) {
                      SetTimer(dialog, kSafetyTimer, 5000, &EndAbandoned);
                      try {
                          script(dialog);
                      } catch (...) {
                          ADD_FAILURE_AT(__FILE__, __LINE__);
                      }
                  })
        .Start();
}

void ForgetScripts() { t_script.reset(); }

void ForgetHandledDialogs()
{
    if (t_script)
        t_script->ForgetDialogs();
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
