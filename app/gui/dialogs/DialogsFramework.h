// The frame work as the operation dialogs use it: the umbrella header and the dialog, data
// exchange, control and property-sheet classes.
#pragma once

#include "Framework.h"

#include "CComboBox.h"
#include "CDataExchange.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CPropertyPage.h"
#include "CPropertySheet.h"
#include "CSpinButtonCtrl.h"
