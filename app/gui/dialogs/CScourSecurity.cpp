#include "CScourSecurity.h"

#include "CScourSettings.h"
#include "ResourceLoader.h"

namespace {

struct ScourRow
{
    int method;
    UINT text;
    UINT description;
};
// Each row's texts tell what the engine does with the row's code.
const ScourRow kRows[CScourSecurity::kRowCount] = {
    {2, IDS_WIPE_SCHNEIER, IDS_WIPE_SCHNEIER_DESCRIPTION}, {1, IDS_WIPE_RANDOM, IDS_WIPE_RANDOM_DESCRIPTION},
    {0, IDS_WIPE_FAST, IDS_WIPE_FAST_DESCRIPTION},         {3, IDS_WIPE_DOD_ECE, IDS_WIPE_DOD_ECE_DESCRIPTION},
    {4, IDS_WIPE_DOD, IDS_WIPE_DOD_DESCRIPTION},           {6, IDS_WIPE_GUTMANN, IDS_WIPE_GUTMANN_DESCRIPTION},
};
} // namespace

int CScourSecurity::RowToMethod(int nRow)
{
    return nRow >= 0 && nRow < kRowCount ? kRows[nRow].method : kRows[0].method;
}

int CScourSecurity::MethodToRow(int nMethod)
{
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].method == nMethod)
            return row;
    }
    return 4;
}

UINT CScourSecurity::RowText(int nRow)
{
    return nRow >= 0 && nRow < kRowCount ? kRows[nRow].text : kRows[0].text;
}

UINT CScourSecurity::RowDescription(int nRow)
{
    return nRow >= 0 && nRow < kRowCount ? kRows[nRow].description : kRows[0].description;
}

BEGIN_MESSAGE_MAP(CScourSecurity, CDialog)
    ON_CBN_SELCHANGE(IDC_WIPE_METHOD, OnMethodChanged)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CScourSecurity::CScourSecurity(CWnd* pParent, int nRow) : CDialog(IDD, pParent), m_nRow(nRow) {}

void CScourSecurity::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIPE_METHOD, m_methods);
    DDX_Control(pDX, IDC_WIPE_METHOD_DESCRIPTION, m_description);
    DDX_Control(pDX, IDC_NOTE, m_warning);
    DDX_Check(pDX, IDC_DONT_ASK_AGAIN, m_nDoNotAskAgain);
}

BOOL CScourSecurity::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    for (int row = 0; row < kRowCount; ++row)
        m_methods.AddString(MAKECSTRRESOURCE(kRows[row].text));
    if (m_methods.SelectString(-1, MAKECSTRRESOURCE(RowText(m_nRow))) == CB_ERR)
        m_methods.SelectString(-1, MAKECSTRRESOURCE(RowText(0)));
    m_description.SetWindowText(MAKECSTRRESOURCE(RowDescription(m_nRow)));
    if (!m_strTarget.IsEmpty())
        m_warning.SetWindowText(m_strTarget);
    return TRUE;
}

void CScourSecurity::OnMethodChanged()
{
    m_nRow = m_methods.GetCurSel();
    m_description.SetWindowText(MAKECSTRRESOURCE(RowDescription(m_nRow)));
}

HBRUSH CScourSecurity::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && m_warning.GetSafeHwnd() && pWnd->GetSafeHwnd() == m_warning.GetSafeHwnd()) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

int askScourMethod(bool* pAsked, LPCWSTR pszTarget)
{
    if (pAsked)
        *pAsked = false;
    CScourSettings& profile = CScourSettings::Current();
    const int doNotAsk = profile.GetInt(L"ShowScourSecurity", 0);
    const int stored = profile.GetInt(L"ScourSecurity", 4);
    if (doNotAsk)
        return stored;
    CScourSecurity dialog(nullptr, CScourSecurity::MethodToRow(stored));
    if (pszTarget)
        dialog.m_strTarget = pszTarget;
    if (pAsked)
        *pAsked = true;
    // Only OK is a choice: a dialog that could not be shown must not let a wipe go on with a
    // method nobody picked.
    if (dialog.DoModal() != IDOK)
        return 5;
    const int method = CScourSecurity::RowToMethod(dialog.m_nRow);
    profile.WriteInt(L"ShowScourSecurity", dialog.m_nDoNotAskAgain);
    profile.WriteInt(L"ScourSecurity", method);
    return method;
}
