#include "CTKPControlComboBoxPopupBar.h"
#include "CTKPControlComboBox.h"

IMPLEMENT_DYNCREATE(CTKPControlComboBoxPopupBar, CTKPPopupBar)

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
