#pragma once
// CTKPRibbonBar::CControlCaptionButton: a minimise, maximise, restore or close button that the
// ribbon draws in its caption row for a frame whose caption it draws. Its command id is the frame
// command; executing it posts WM_SYSCOMMAND with that id to the frame.
#include "CTKPControlButton.h"
#include "CTKPRibbonBar.h"

class CTKPRibbonFrameHook;

class CTKPRibbonBar::CControlCaptionButton : public CTKPControlButton {
public:
    explicit CControlCaptionButton(CTKPRibbonFrameHook* hook);
    // Caption and tooltip from the frame's system menu item of the id (text after a tab cut off).
    void SetCaptionFromSystemMenu(UINT id);
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    void OnExecute() override;

    static constexpr DWORD kFlags = 26;

private:
    CTKPRibbonFrameHook* m_pHook;
};
