#include "CCreateVolumePage2.h"

#include "CCreateVolumeSheet.h"
#include "CDefragDlg.h"
#include "DialogHelpers.h"
#include "ResourceLoader.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CCreateVolumePage2, CSkinnedPage)
    ON_BN_CLICKED(1056, OnAdd)
    ON_LBN_DBLCLK(1058, OnAdd)
    ON_BN_CLICKED(1060, OnRemove)
    ON_LBN_DBLCLK(1059, OnRemove)
    ON_BN_CLICKED(1061, OnRemoveAll)
    ON_LBN_SELCHANGE(1058, OnSelectionChanged)
    ON_LBN_SELCHANGE(1059, OnSelectionChanged)
    ON_EN_CHANGE(1064, OnMemberSizeEdited)
    ON_WM_TIMER()
    ON_NOTIFY(UDN_DELTAPOS, 1065, OnSizeSpin)
    ON_STN_CLICKED(1091, OnDefragLink)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCreateVolumePage2::CCreateVolumePage2() : CSkinnedPage(IDD, 1077, FORM_STANDARD)
{
    m_defragLink.m_bOpenOnClick = FALSE;
}

CString CCreateVolumePage2::DiskLine(int nDiskNumber, LONGLONG bytes)
{
    CString size;
    size.Format(L"%12.2f", static_cast<double>(bytes) / 1048576.0);
    CString line;
    line.Format(MAKECSTRRESOURCE(248), nDiskNumber, static_cast<LPCWSTR>(size));
    return line;
}

int CCreateVolumePage2::WizardButtons() const
{
    return m_members.HasEnoughMembers() ? (PSWIZB_BACK | PSWIZB_NEXT) : PSWIZB_BACK;
}

void CCreateVolumePage2::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, 1058, m_availableList);
    DDX_Control(pDX, 1059, m_memberList);
    DDX_Control(pDX, 1091, m_defragLink);
}

void CCreateVolumePage2::SetText(int id, const CString& text)
{
    m_writingControls = true;
    SetDlgItemText(id, text);
    m_writingControls = false;
}

void CCreateVolumePage2::ShowLists(int availableSelection, int memberSelection)
{
    m_availableList.ResetContent();
    for (const _DISK_INFO_ADV& disk : m_members.m_available) {
        const int line = m_availableList.AddString(DiskLine(disk.nDiskNumber, disk.llFree));
        m_availableList.SetItemData(line, static_cast<DWORD_PTR>(disk.nDiskNumber));
    }
    m_memberList.ResetContent();
    for (const _DISK_INFO_ADV& disk : m_members.m_members) {
        const int line = m_memberList.AddString(DiskLine(disk.nDiskNumber, disk.llMemberSize));
        m_memberList.SetItemData(line, static_cast<DWORD_PTR>(disk.nDiskNumber));
    }
    const int available = m_availableList.GetCount();
    const int members = m_memberList.GetCount();
    m_availableList.SetCurSel(availableSelection < available ? availableSelection : available - 1);
    m_memberList.SetCurSel(memberSelection < members ? memberSelection : members - 1);
}

BOOL CCreateVolumePage2::OnSetActive()
{
    CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet());
    if (!m_loaded && sheet) {
        m_loaded = true;
        m_members.Load(CVolumeMembers::KindOfCaption(sheet->GetCaptionId()), sheet->m_nMode, sheet->m_available,
                       sheet->m_members);
        ShowLists(0, 0);
    }
    UpdateSizesAndButtons();
    m_defragLink.SetUnderline(TRUE);
    m_defragLink.EnableWindow(m_nLinkEnabled);
    return CSkinnedPage::OnSetActive();
}

void CCreateVolumePage2::UpdateSizesAndButtons()
{
    const int member = m_memberList.GetCurSel();
    const bool enough = m_members.HasEnoughMembers();
    const LONGLONG volume = m_members.VolumeSize();
    auto megabytes = [](LONGLONG bytes) {
        CString text;
        text.Format(L"%.2f", CVolumeMembers::RoundedMiB(bytes));
        return text;
    };
    SetText(1062, volume >= 0 ? megabytes(volume) : CString());
    SetText(1063, enough ? megabytes(m_members.FreeRoom(member)) : CString());
    SetText(1064, enough ? megabytes(m_members.MemberSize(member)) : CString());
    if (CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet()))
        sheet->m_llVolumeSize = volume;

    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    enable(1056, m_availableList.GetCurSel() >= 0 && m_members.CanAdd());
    enable(1060, member >= 0);
    enable(1065, member >= 0);
    enable(1061, m_memberList.GetCount() > 1);
    enable(1064, enough);
    if (CWnd* parent = GetParent())
        parent->PostMessage(PSM_SETWIZBUTTONS, 0, WizardButtons());
}

void CCreateVolumePage2::OnAdd()
{
    // The line carries the disk's number; its position is only where the list shows it.
    const int selection = m_availableList.GetCurSel();
    if (selection < 0 || !m_members.AddDisk(static_cast<int>(m_availableList.GetItemData(selection))))
        return;
    ShowLists(selection, static_cast<int>(m_members.m_members.size()) - 1);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnRemove()
{
    // As with adding, the line's disk number says which member goes back.
    const int selection = m_memberList.GetCurSel();
    if (selection < 0 || !m_members.RemoveDisk(static_cast<int>(m_memberList.GetItemData(selection))))
        return;
    ShowLists(m_availableList.GetCurSel() < 0 ? 0 : m_availableList.GetCurSel(), selection);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnRemoveAll()
{
    m_members.RemoveAll();
    ShowLists(0, 0);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnSelectionChanged()
{
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnMemberSizeEdited()
{
    if (m_writingControls)
        return;
    m_typingPending = true;
    KillTimer(kTypingTimer);
    SetTimer(kTypingTimer, 1000, nullptr);
}

void CCreateVolumePage2::ApplyTypedSize()
{
    KillTimer(kTypingTimer);
    if (!m_typingPending)
        return;
    m_typingPending = false;
    CString text;
    GetDlgItemText(1064, text);
    const double megabytes = wcstod(text, nullptr);
    const int member = m_memberList.GetCurSel();
    m_members.SetMemberSize(member, static_cast<LONGLONG>(std::floor(megabytes * 1048576.0 + 0.5)));
    ShowLists(m_availableList.GetCurSel(), member);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTypingTimer)
        ApplyTypedSize();
    else
        CSkinnedPage::OnTimer(nIDEvent);
}

void CCreateVolumePage2::OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int member = m_memberList.GetCurSel();
    m_members.Step(member, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    ShowLists(m_availableList.GetCurSel(), member);
    UpdateSizesAndButtons();
    if (CWnd* edit = GetDlgItem(1064)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
    *pResult = 0;
}

void CCreateVolumePage2::OnDefragLink()
{
    CDefragDlg advice;
    if (advice.DoModal() == IDOK) {
        m_nDefragRequested = 1;
        if (CPropertySheet* sheet = GetParentSheet())
            sheet->EndDialog(ID_WIZFINISH);
    }
}

LRESULT CCreateVolumePage2::OnWizardNext()
{
    ApplyTypedSize();
    if (CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet())) {
        sheet->m_available = m_members.m_handBack;
        sheet->m_members = m_members.m_members;
    }
    return CSkinnedPage::OnWizardNext();
}

HBRUSH CCreateVolumePage2::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Before Windows XP the two size texts keep the system's own colours.
    if (pWnd && !IsWindowsXpOrLater()) {
        const int id = ::GetDlgCtrlID(pWnd->GetSafeHwnd());
        if (id == 1062 || id == 1063)
            return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    return CSkinnedPage::OnCtlColor(pDC, pWnd, nCtlColor);
}
