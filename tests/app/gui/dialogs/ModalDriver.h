// Drives modal dialogs from a test: a script runs on the thread's next modal dialog once it is
// up (visible, enabled and not scripted before), as a step of the thread's modal script
// (testsupport::ModalScript, whose timer the dialog's own modal loop dispatches). A dialog its
// script leaves open is ended with kAbandoned after five seconds, so a broken script fails the
// test instead of hanging it.
#pragma once

#include "DialogsFramework.h"

#include <functional>

namespace dialogtests {

using DialogScript = std::function<void(HWND)>;
const INT_PTR kAbandoned = 0x7777;

// Queues a script for the next dialog that comes up.
void OnNextDialog(DialogScript script);
// Drops the scripts no dialog has taken.
void ForgetScripts();
// After a modal run: the dialogs scripted so far may be scripted again (their windows are gone).
void ForgetHandledDialogs();
// Queues the script and runs the dialog or sheet modally; answers DoModal's result.
template <class TDialog>
INT_PTR RunModal(TDialog& dialog, DialogScript script)
{
    OnNextDialog(std::move(script));
    const INT_PTR result = dialog.DoModal();
    ForgetHandledDialogs();
    return result;
}

// Presses a button of a dialog the way a click does (BN_CLICKED from the control).
void Click(HWND dialog, int id);
// Sets an edit's text (the control raises EN_CHANGE itself).
void SetText(HWND dialog, int id, const wchar_t* text);
std::wstring GetText(HWND dialog, int id);

} // namespace dialogtests
