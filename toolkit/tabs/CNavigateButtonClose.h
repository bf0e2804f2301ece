#pragma once
#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"

// CTKPTabManager::CNavigateButtonClose: asks the host to close the selected tab (through
// OnNavigateButtonClick) on a completed click; shown only while the selected tab is closable.
class CTKPTabManager::CNavigateButtonClose : public CTKPTabManagerNavigateButton {
public:
    explicit CNavigateButtonClose(CTKPTabManager* manager);
    void OnExecute(BOOL repeat) override;

protected:
    void DrawEntry(CDC* dc, CRect rect) override;
};
