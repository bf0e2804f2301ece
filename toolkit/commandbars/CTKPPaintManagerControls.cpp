// Control and bar drawing of the paint manager: filled in once the control and bar classes land.
#include "CTKPPaintManager.h"

CSize CTKPPaintManager::DrawControlPopupParent(CDC*, CTKPControl*, BOOL) { return CSize(); }
CSize CTKPPaintManager::DrawControlToolBarParent(CDC*, CTKPControl*, BOOL) { return CSize(); }
CSize CTKPPaintManager::DrawControlComboBox(CDC*, CTKPControlComboBox*, BOOL) { return CSize(); }
COLORREF CTKPPaintManager::GetControlEditBackColor(CTKPControl*) { return GetColor(COLOR_WINDOW); }
CSize CTKPPaintManager::DrawControlEdit(CDC*, CTKPControlEdit*, BOOL) { return CSize(); }
void CTKPPaintManager::DrawControlEntry(CDC*, CTKPControl*) {}
COLORREF CTKPPaintManager::GetControlTextColor(CTKPControl*) { return GetColor(COLOR_BTNTEXT); }
CSize CTKPPaintManager::DrawFloatingBarCaption(CDC*, CTKPCommandBar*, BOOL) { return CSize(); }
CSize CTKPPaintManager::DrawSpecialControl(CDC*, int, CTKPControl*, CTKPCommandBar*, BOOL, LPVOID) { return CSize(); }
CRect CTKPPaintManager::GetCommandBarBorders(CTKPCommandBar*) { return CRect(2, 2, 2, 2); }
CRect CTKPPaintManager::GetSplitButtonCommandRect(CTKPControl*) { return CRect(); }
CFont* CTKPPaintManager::GetControlFont(CTKPCommandBar*, BOOL bold) { return bold ? &m_fontBold : &m_fontRegular; }
void CTKPPaintManager::AnimateExpanding(CTKPPopupBar*, CDC*, CDC*, BOOL) {}
void CTKPPaintManager::DrawKeyboardTip(CDC*, CTKPCommandBarKeyboardTip*, BOOL) {}
int CTKPPaintManager::GetPopupBarGripperWidth(CTKPCommandBar*) { return 0; }
CSize CTKPPaintManager::GetPopupBarImageSize(CTKPCommandBar*) { return CSize(); }
CSize CTKPPaintManager::DrawControl(CDC*, CTKPControl*, BOOL) { return CSize(); }
CSize CTKPPaintManager::GetControlIconSize(CTKPControl*) { return CSize(16, 16); }
BOOL CTKPPaintManager::IsFlatBar(CTKPCommandBar*) const { return m_flatToolBar; }
BOOL CTKPPaintManager::IsControlPopuped(CTKPControl*) { return FALSE; }
