// Joins the keyboard and activation state of the calling thread to that of a modal window's
// owner for as long as the object lives. A modal dialog may run on a worker thread with the main
// frame of the user-interface thread as owner; Windows joins two such threads by itself, but
// where it does not (Wine delivers the display's keys to the thread of the window the display
// has focused, the disabled owner), the dialog would show inactive and never see a key. Joined,
// the dialog is the active window of the shared state, its control has the focus, keys meant for
// either thread reach it, and re-activating the owner when the dialog ends works from the
// dialog's thread. Nothing is done when the owner belongs to the calling thread or is missing.
// Links nest on a thread: the two threads stay joined until the last link between them ends.
// A link is made and ended on the same thread.
// The link also keeps the owner's keyboard focus: the window inside the owner that had it when
// the link was made (before the owner was disabled, which takes the focus away) has it again
// when the link ends, if the owner is then the active window and nothing inside it took the
// focus meanwhile. This holds for an owner of the calling thread too.
// When the owner belongs to another thread, the link's end also tells that thread (a posted
// AfxModalEndedMessage), which takes the foreground back itself if nothing is in front: the
// display may still have queued for it, from when the dialog took the focus, a note that the
// owner lost it, and read late on a busy machine that note would leave no window in front.
#pragma once

#include <windows.h>

class CModalInputLink
{
public:
    explicit CModalInputLink(HWND hWndOwner);
    ~CModalInputLink();
    CModalInputLink(const CModalInputLink&) = delete;
    CModalInputLink& operator=(const CModalInputLink&) = delete;

    bool IsLinked() const { return m_dwOwnerThread != 0; }

private:
    void RestoreOwnerFocus() const;

    DWORD m_dwOwnerThread = 0;
    HWND m_hWndOwner = nullptr;
    HWND m_hWndOwnerFocus = nullptr; // the window inside the owner that had the focus
};

// After a modal window ended: its owner becomes the active window again when the modal window
// still is, or when hiding it (while the owner was still disabled) left no window of this
// program in front.
void AfxReactivateModalOwner(HWND hWndOwner, HWND hWndModal);

// The message a link posts to an owner of another thread when it ends; wParam is the window
// inside the owner that had the focus, or null, and lParam the id of the modal window's thread.
// Every framework window handles it.
UINT AfxModalEndedMessage();

// The owner's side of that message, on the owner's thread: once the display's pending input is
// read, an enabled, visible owner takes the foreground when no window is in front, and gives
// the focus back to hWndFocus when nothing inside it has the focus. Once the modal window's thread
// has ended (whose windows, going with it, may take the display's focus), an owner in front
// gives the display its focus again.
void AfxTakeForegroundAfterModal(HWND hWndOwner, HWND hWndFocus, DWORD dwModalThread = 0);
