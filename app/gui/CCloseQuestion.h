// The main window's close question while it is open. The frame renews it when what it names has
// ended (its text would no longer be so), and the box takes the keyboard back when a box of a
// worker's operation shown over it ends (the notices at a resize's end): a system box, unlike
// the framework's windows, does not hear that its worker's box has gone.
// User-interface thread; one question at a time.
#pragma once

#include "Framework.h"

class CCloseQuestion
{
public:
    // The answer of a box that was renewed: the question is asked again in its present words.
    static const int kOutOfDate = 0x7E00;

    CCloseQuestion() = default;
    CCloseQuestion(const CCloseQuestion&) = delete;
    CCloseQuestion& operator=(const CCloseQuestion&) = delete;

    // Shows the box owned by the frame (through the program's boxes) and answers its button, or
    // kOutOfDate.
    int Ask(HWND frame, LPCWSTR text, LPCWSTR caption, UINT type);
    // Whether the box is open and takes an answer now (no box of an operation over it).
    bool TakesAnAnswer() const;
    // Ends the open box as out of date.
    void Renew();

private:
    static LRESULT CALLBACK NoteBox(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWndFrame = nullptr;
    HWND m_hWndBox = nullptr;
    HHOOK m_hHook = nullptr;
    WNDPROC m_pBoxProc = nullptr;
};
