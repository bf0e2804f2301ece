/*
 * Implements the options page. The constructor copies six options from the command bars, or from
 * defaults when there are none. OnInitDialog shows those copies. Each click then updates the copy,
 * writes it to the live options, and refreshes which check boxes are enabled. The static helpers
 * hold the rules, so the page and its callers apply options the same way.
 */
#include "CTKPCustomizeOptionsPage.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPResourceManager.h"

CTKPCustomizeOptionsPage::CTKPCustomizeOptionsPage(CTKPCustomizeSheet* sheet)
    : CPropertyPage(kTemplateId), m_pSheet(sheet)
{
    const CTKPCommandBarsOptions* options = GetCommandBars() != nullptr ? GetCommandBars()->GetCommandBarsOptions() : nullptr;
    const CTKPCommandBarsOptions defaults;
    // Without command bars or options the page starts from a default-constructed options object,
    // so its fields are never read uninitialised.
    const CTKPCommandBarsOptions& source = options != nullptr ? *options : defaults;
    m_bAlwaysShowFullMenus = source.bAlwaysShowFullMenus;
    m_bShowFullAfterDelay = source.bShowFullAfterDelay;
    m_bLargeIcons = source.bLargeIcons;
    m_bToolBarScreenTips = source.bToolBarScreenTips;
    m_bToolBarAccelTips = source.bToolBarAccelTips;
    m_nAnimationType = source.animationType;
}

CTKPCommandBars* CTKPCustomizeOptionsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

// Only the large-icons box answers TRUE; the other boxes change no layout here.
BOOL CTKPCustomizeOptionsPage::ApplyCheck(CTKPCommandBarsOptions& options, UINT controlId, BOOL checked)
{
    switch (controlId) {
    case kIdAlwaysFullMenus: options.bAlwaysShowFullMenus = checked; return FALSE;
    case kIdFullMenusAfterDelay: options.bShowFullAfterDelay = checked; return FALSE;
    case kIdLargeIcons: options.bLargeIcons = checked; return TRUE;
    case kIdScreenTips: options.bToolBarScreenTips = checked; return FALSE;
    case kIdShortcutsInTips: options.bToolBarAccelTips = checked; return FALSE;
    default: return FALSE;
    }
}

// The delay box is disabled while full menus are always shown. The shortcut box is disabled while
// screen tips are off.
BOOL CTKPCustomizeOptionsPage::IsCheckEnabled(const CTKPCommandBarsOptions& options, UINT controlId)
{
    if (controlId == kIdFullMenusAfterDelay)
        return !options.bAlwaysShowFullMenus;
    if (controlId == kIdShortcutsInTips)
        return options.bToolBarScreenTips;
    return TRUE;
}

void CTKPCustomizeOptionsPage::ApplyAnimation(CTKPCommandBarsOptions& options, int index)
{
    // The range is 0 through kAnimationCount - 1, that is 0 to 5. CB_ERR (-1) and any larger value
    // leave the stored type unchanged.
    if (index >= 0 && index < kAnimationCount)
        options.animationType = index;
}

BOOL CTKPCustomizeOptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const UINT groupLineIds[] = { kIdFirstGroupLine, kIdSecondGroupLine };
    // Only group lines that the template actually contains are subclassed.
    for (int i = 0; i < 2; ++i)
        if (HWND line = ::GetDlgItem(m_hWnd, groupLineIds[i]))
            m_groupLines[i].SubclassWindow(line);
    ::CheckDlgButton(m_hWnd, kIdAlwaysFullMenus, m_bAlwaysShowFullMenus ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kIdFullMenusAfterDelay, m_bShowFullAfterDelay ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kIdLargeIcons, m_bLargeIcons ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kIdScreenTips, m_bToolBarScreenTips ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kIdShortcutsInTips, m_bToolBarAccelTips ? BST_CHECKED : BST_UNCHECKED);
    HWND combo = ::GetDlgItem(m_hWnd, kIdAnimation);
    // String ids run from kFirstAnimationString up by one per entry, so the combo position equals
    // the stored animation index.
    for (int i = 0; combo != nullptr && i < kAnimationCount; ++i) {
        CString text;
        GetThreadResourceManager()->LoadString(&text, kFirstAnimationString + i);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    }
    if (combo != nullptr)
        ::SendMessageW(combo, CB_SETCURSEL, m_nAnimationType, 0);
    // Enabling is set from the starting values before the user can click.
    UpdateEnabling();
    return TRUE;
}

void CTKPCustomizeOptionsPage::UpdateEnabling()
{
    // Only the two fields that IsCheckEnabled reads are filled in; the rest keep their defaults.
    CTKPCommandBarsOptions current;
    current.bAlwaysShowFullMenus = m_bAlwaysShowFullMenus;
    current.bToolBarScreenTips = m_bToolBarScreenTips;
    for (UINT id : { kIdFullMenusAfterDelay, kIdShortcutsInTips }) {
        HWND check = ::GetDlgItem(m_hWnd, id);
        if (check != nullptr)
            ::EnableWindow(check, IsCheckEnabled(current, id));
    }
}

void CTKPCustomizeOptionsPage::OnCheckClicked(UINT controlId)
{
    const BOOL checked = ::IsDlgButtonChecked(m_hWnd, controlId) == BST_CHECKED;
    switch (controlId) {
    case kIdAlwaysFullMenus: m_bAlwaysShowFullMenus = checked; break;
    case kIdFullMenusAfterDelay: m_bShowFullAfterDelay = checked; break;
    case kIdLargeIcons: m_bLargeIcons = checked; break;
    case kIdScreenTips: m_bToolBarScreenTips = checked; break;
    case kIdShortcutsInTips: m_bToolBarAccelTips = checked; break;
    default: return;
    }
    // The page's copy changes first and the live options second. A relayout follows only when
    // ApplyCheck asks for one, and the dependent boxes are then updated from the new copy.
    CTKPCommandBars* bars = GetCommandBars();
    if (bars != nullptr && bars->GetCommandBarsOptions() != nullptr
        && ApplyCheck(*bars->GetCommandBarsOptions(), controlId, checked))
        bars->RecalcFrameLayout();
    UpdateEnabling();
}

void CTKPCustomizeOptionsPage::OnResetUsage()
{
    CString text;
    GetThreadResourceManager()->LoadString(&text, kResetUsageString);
    // The no button is the default, so pressing Enter keeps the usage data.
    if (::MessageBoxW(m_hWnd, text, nullptr, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES
        && GetCommandBars() != nullptr)
        GetCommandBars()->ResetUsageData();
}

BOOL CTKPCustomizeOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Reset usage (102) sits inside the check-box id range 100 to 105, so it must be tested before
    // that range.
    if (code == BN_CLICKED && id == kIdResetUsage) {
        OnResetUsage();
        return TRUE;
    }
    if (code == BN_CLICKED && id >= kIdAlwaysFullMenus && id <= kIdShortcutsInTips) {
        OnCheckClicked(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kIdAnimation) {
        const int index = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kIdAnimation, CB_GETCURSEL, 0, 0));
        CTKPCommandBars* bars = GetCommandBars();
        // CB_ERR leaves the page's copy unchanged, and ApplyAnimation ignores it as well.
        if (index != CB_ERR)
            m_nAnimationType = index;
        if (bars != nullptr && bars->GetCommandBarsOptions() != nullptr)
            ApplyAnimation(*bars->GetCommandBarsOptions(), index);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
