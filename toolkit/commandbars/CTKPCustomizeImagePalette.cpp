/*
 * Implements the popup toolbar that holds the image glyphs. When it is first shown it asks the
 * customize sheet that owns it to fill it, then pops up as an ordinary popup toolbar.
 */
#include "CTKPCustomizeImagePalette.h"
#include "CTKPControlPopup.h"
#include "CTKPCustomizeSheet.h"

// Dynamic creation lets CreatePalette build the object through RUNTIME_CLASS.
IMPLEMENT_DYNCREATE(CTKPCustomizeImagePalette, CTKPPopupToolBar)

CTKPCustomizeImagePalette::CTKPCustomizeImagePalette()
{
    SetBarID(kBarId);
}

CTKPCustomizeImagePalette* PASCAL CTKPCustomizeImagePalette::CreatePalette(CTKPCommandBars* commandBars)
{
    auto* palette = static_cast<CTKPCustomizeImagePalette*>(RUNTIME_CLASS(CTKPCustomizeImagePalette)->CreateObject());
    palette->SetCommandBars(commandBars);
    return palette;
}

BOOL CTKPCustomizeImagePalette::Popup(CTKPControlPopup* control, BOOL selectFirst)
{
    CTKPCommandBar* parent = control != nullptr ? control->GetParent() : nullptr;
    // The owner window is found through the opening control's bar, or through this bar when there
    // is no control. The dynamic_cast yields null when that window is not a customize sheet.
    auto* sheet = dynamic_cast<CTKPCustomizeSheet*>(parent != nullptr ? parent->GetOwnerWindow() : GetOwnerWindow());
    // The palette is filled only while it is empty, so only the first opening fills it.
    if (sheet != nullptr && GetControlCount() == 0)
        sheet->FillImagePalette(this);
    return CTKPPopupToolBar::Popup(control, selectFirst);
}
