// Where the program's boxes are shown: the window box and the application box. The program's
// own (CMessageBoxes) shows them; tests install their own with CMessageBoxes::Scoped.
#pragma once

#include "Framework.h"

class IMessageBoxes
{
public:
    virtual ~IMessageBoxes() = default;
    // A box on a window: owner (may be null), text, caption (null: the application's name), flags.
    virtual int WindowBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType) = 0;
    // The application box (AfxMessageBox).
    virtual int ApplicationBox(LPCWSTR pszText, UINT nType, UINT nHelpId) = 0;
};
