// The program's own boxes, and the one place that says which boxes are in use. Boxes are shown
// from any thread, so the installed boxes are read and replaced atomically.
#pragma once

#include "IMessageBoxes.h"
#include "CReplaceable.h"

class CMessageBoxes : public IMessageBoxes, public CReplaceable<IMessageBoxes, CMessageBoxes>
{
public:
    int WindowBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType) override;
    int ApplicationBox(LPCWSTR pszText, UINT nType, UINT nHelpId) override;
};
