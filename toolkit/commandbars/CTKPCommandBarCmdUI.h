#pragma once
#include "Framework.h"
#include "CCmdUI.h"

class CTKPControl;

// CTKPCommandBarCmdUI: the command-UI update object that a bar routes for each of its controls.
// Enable follows the control's action when it has one (-1 enables, 0 disables), else sets the
// control's own value; disabling also clears a set check unless a check was set in the same
// update. SetCheck stores and redraws on a change; SetText sets the caption.
// The bar (CTKPCommandBar::CCommandBarCmdUI) uses this class. User-interface thread only.
class CTKPCommandBarCmdUI : public CCmdUI {
public:
    CTKPCommandBarCmdUI() = default;

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCTSTR text) override;

    CTKPControl* m_pControl = nullptr;

private:
    BOOL m_bCheckChanged = FALSE;
};
