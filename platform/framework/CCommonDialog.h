// Base of the system's common dialogs: they run modally through their own API call, not from a
// template of ours.
#pragma once

#include "CDialog.h"

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<LPCTSTR>(nullptr), pParentWnd) {}
};
