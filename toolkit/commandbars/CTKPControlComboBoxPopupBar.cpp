/*
 * Holds the parts shared by every combo-box drop-down: shadows are turned off at creation, and the
 * owning combo box is the bar's popup control, but only when that control is a combo box.
 */
#include "CTKPControlComboBoxPopupBar.h"
#include "CTKPControlComboBox.h"

IMPLEMENT_SERIAL(CTKPControlComboBoxPopupBar, CTKPPopupBar, VERSIONABLE_SCHEMA | 0x15)

CTKPControlComboBoxPopupBar::CTKPControlComboBoxPopupBar()
{
    SetShadow(FALSE);
}

CTKPControlComboBox* CTKPControlComboBoxPopupBar::GetComboBox() const
{
    CTKPControlPopup* control = GetControlPopup();
    return control != nullptr && control->IsKindOf(RUNTIME_CLASS(CTKPControlComboBox))
               ? static_cast<CTKPControlComboBox*>(control)
               : nullptr;
}
