#include "CCreateVolumePage2.h"

#include "CCreateVolumeSheet.h"
#include "CDefragDlg.h"
#include "DialogHelpers.h"
#include "MessageBoxes.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CCreateVolumePage2, CSkinnedPage)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_LBN_DBLCLK(IDC_AVAILABLE_DISKS, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE_DISK, OnRemove)
    ON_LBN_DBLCLK(IDC_SELECTED_DISKS, OnRemove)
    ON_BN_CLICKED(IDC_REMOVE_ALL_DISKS, OnRemoveAll)
    ON_LBN_SELCHANGE(IDC_AVAILABLE_DISKS, OnSelectionChanged)
    ON_LBN_SELCHANGE(IDC_SELECTED_DISKS, OnSelectionChanged)
    ON_EN_CHANGE(IDC_SPACE_TO_USE, OnMemberSizeEdited)
    ON_WM_TIMER()
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPACE_TO_USE_SPIN, OnSizeSpin)
    ON_STN_CLICKED(IDC_DEFRAGMENT_LINK, OnDefragLink)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCreateVolumePage2::CCreateVolumePage2() : CSkinnedPage(IDD, IDC_SELECT_DISKS_TITLE, FORM_STANDARD)
{
    m_defragLink.m_bOpenOnClick = FALSE;
}

CString CCreateVolumePage2::DiskLine(int nDiskNumber, LONGLONG bytes)
{
    CString size;
    size.Format(L"%12.2f", static_cast<double>(bytes) / 1048576.0);
    CString line;
    line.Format(MAKECSTRRESOURCE(IDS_DISK_LINE), nDiskNumber, static_cast<LPCWSTR>(size));
    return line;
}

int CCreateVolumePage2::WizardButtons() const
{
    return m_members.HasEnoughMembers() ? (PSWIZB_BACK | PSWIZB_NEXT) : PSWIZB_BACK;
}

void CCreateVolumePage2::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AVAILABLE_DISKS, m_availableList);
    DDX_Control(pDX, IDC_SELECTED_DISKS, m_memberList);
    DDX_Control(pDX, IDC_DEFRAGMENT_LINK, m_defragLink);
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
        m_members.KeepSizes(sheet->m_bKeepsSize);
        m_members.SetShrinkRoom(sheet->m_nShrinkDisk, sheet->m_llShrinkRoom);
        m_members.SetLargestVolume(sheet->m_sizeLimit.largest);
        m_members.Load(CVolumeMembers::KindOfCaption(sheet->GetCaptionId()),
                       static_cast<CVolumeMembers::ESizeMode>(sheet->m_nMode), sheet->m_available, sheet->m_members);
        m_members.TakeChosen(sheet->m_chosen);
        ShowLists(0, 0);
        // The file system's most clusters cap the volume short of the room its disks offer:
        // the note says so beside any table's reach.
        CString note = sheet->m_strReachNote;
        if (m_members.FileSystemCaps()) {
            const CString largest = FormatSizeText(static_cast<ULONGLONG>(sheet->m_sizeLimit.largest));
            const CString limit = FileSystemLimitText(sheet->m_sizeLimit, largest);
            note = note.IsEmpty() ? limit : note + L" " + limit;
        }
        SetText(IDC_VOLUME_REACH_NOTE, note);
        // Resizing a volume, the editable size is the volume's whole space on the disk, not the
        // room it adds: the labels say what each size holds.
        if (m_members.m_sizeMode != CVolumeMembers::ESizeMode::Create) {
            SetText(IDC_VOLUME_SHARE_LABEL, MAKECSTRRESOURCE(IDS_VOLUME_SHARE_LABEL));
            SetText(IDC_VOLUME_ROOM_LABEL, MAKECSTRRESOURCE(IDS_VOLUME_ROOM_LABEL));
        }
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
    SetText(IDC_TOTAL_VOLUME_SIZE, volume >= 0 ? megabytes(volume) : CString());
    SetText(IDC_LARGEST_AVAILABLE_SPACE, enough ? megabytes(m_members.FreeRoom(member)) : CString());
    SetText(IDC_SPACE_TO_USE, enough ? megabytes(m_members.MemberSize(member)) : CString());
    if (CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet()))
        sheet->m_llVolumeSize = volume;

    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    enable(IDC_ADD, m_availableList.GetCurSel() >= 0 && m_members.CanAdd());
    enable(IDC_REMOVE_DISK, m_members.CanRemove(member));
    enable(IDC_SPACE_TO_USE_SPIN, member >= 0);
    enable(IDC_REMOVE_ALL_DISKS, m_memberList.GetCount() > 1 && m_members.CanRemoveAny());
    enable(IDC_SPACE_TO_USE, enough);
    if (CWnd* parent = GetParent())
        parent->PostMessage(PSM_SETWIZBUTTONS, 0, WizardButtons());
}

void CCreateVolumePage2::OnAdd()
{
    if (!ApplyTypedSize(true))
        return;
    // The line carries the disk's number; its position is only where the list shows it.
    const int selection = m_availableList.GetCurSel();
    if (selection < 0 || !m_members.AddDisk(static_cast<int>(m_availableList.GetItemData(selection))))
        return;
    ShowLists(selection, static_cast<int>(m_members.m_members.size()) - 1);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnRemove()
{
    if (!ApplyTypedSize(true))
        return;
    // As with adding, the line's disk number says which member goes back.
    const int selection = m_memberList.GetCurSel();
    if (selection < 0 || !m_members.RemoveDisk(static_cast<int>(m_memberList.GetItemData(selection))))
        return;
    ShowLists(m_availableList.GetCurSel() < 0 ? 0 : m_availableList.GetCurSel(), selection);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnRemoveAll()
{
    if (!ApplyTypedSize(true))
        return;
    m_members.RemoveAll();
    ShowLists(0, 0);
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnSelectionChanged()
{
    // A size typed for the member chosen before is taken or refused first; refused, that member
    // stays chosen with what was typed.
    if (m_typingPending && !ApplyTypedSize(true)) {
        if (m_typingMember >= 0)
            m_memberList.SetCurSel(m_typingMember);
        return;
    }
    UpdateSizesAndButtons();
}

void CCreateVolumePage2::OnMemberSizeEdited()
{
    if (m_writingControls)
        return;
    if (!m_typingPending)
        m_typingMember = m_memberList.GetCurSel();
    m_typingPending = true;
    KillTimer(kTypingTimer);
    SetTimer(kTypingTimer, 1000, nullptr);
}

bool CCreateVolumePage2::ApplyTypedSize(bool sayRefusal)
{
    KillTimer(kTypingTimer);
    if (!m_typingPending)
        return true;
    CString text;
    GetDlgItemText(IDC_SPACE_TO_USE, text);
    // The field shows MB: a bare number is read in MB, a number with a unit in that unit.
    const int member = m_typingMember;
    const LONGLONG typed = NamesUnit(text) ? ParseSizeText(text)
                                           : static_cast<LONGLONG>(std::floor(wcstod(text, nullptr) * 1048576.0 + 0.5));
    const LONGLONG bytes = m_members.TypedSize(member, typed);
    LONGLONG low = 0, high = 0;
    if (m_members.RefusesOutOfRange() && m_members.SizeRange(member, &low, &high) && (bytes < low || bytes > high)) {
        // Refused in words, never put back: the field keeps what was typed until it is
        // changed. While the user types, only a change of page or member says so.
        if (sayRefusal)
            SayRangeRefused(member, low, high);
        return false;
    }
    m_typingPending = false;
    m_members.SetMemberSize(member, bytes);
    // The lists keep the lines chosen now (another member may have been chosen meanwhile).
    ShowLists(m_availableList.GetCurSel(), m_memberList.GetCurSel());
    UpdateSizesAndButtons();
    return true;
}

void CCreateVolumePage2::SayRangeRefused(int member, LONGLONG low, LONGLONG high)
{
    auto megabytes = [](LONGLONG bytes) {
        CString text;
        text.Format(L"%.2f", CVolumeMembers::RoundedMiB(bytes));
        return text;
    };
    const int disk = m_members.m_members[static_cast<size_t>(member)].nDiskNumber;
    CString refusal;
    if (megabytes(low) == megabytes(high))
        refusal.Format(MAKECSTRRESOURCE(IDS_VOLUME_SHARE_FIXED), disk, static_cast<LPCWSTR>(megabytes(low)));
    else
        refusal.Format(MAKECSTRRESOURCE(IDS_VOLUME_SHARE_RANGE), disk, static_cast<LPCWSTR>(megabytes(low)),
                       static_cast<LPCWSTR>(megabytes(high)));
    ShowApplicationMessageText(refusal, MB_ICONHAND);
    // The size is typed again: the field takes the focus back from wherever the box left it (Next,
    // pressed with Enter), its text selected, so that the digits typed next replace it.
    CWnd* edit = GetDlgItem(IDC_SPACE_TO_USE);
    CWnd* sheet = GetParent();
    if (edit != nullptr && sheet != nullptr) {
        sheet->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit->GetSafeHwnd()), TRUE);
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
}

void CCreateVolumePage2::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTypingTimer)
        ApplyTypedSize(false);
    else
        CSkinnedPage::OnTimer(nIDEvent);
}

void CCreateVolumePage2::OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The arrows step from a size typed before them, once it is taken.
    if (!ApplyTypedSize(true)) {
        *pResult = 1;
        return;
    }
    const int member = m_memberList.GetCurSel();
    m_members.Step(member, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    ShowLists(m_availableList.GetCurSel(), member);
    UpdateSizesAndButtons();
    if (CWnd* edit = GetDlgItem(IDC_SPACE_TO_USE)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
    *pResult = 0;
}

void CCreateVolumePage2::OnDefragLink()
{
    // The sizes chosen so far go with the wizard's end: it comes back with them once the
    // defragmentation is over.
    if (!ApplyTypedSize(true))
        return;
    CDefragDlg advice;
    if (advice.DoModal() == IDOK) {
        m_nDefragRequested = 1;
        if (CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet()))
            sheet->m_members = m_members.m_members;
        if (CPropertySheet* sheet = GetParentSheet())
            sheet->EndDialog(ID_WIZFINISH);
    }
}

LRESULT CCreateVolumePage2::OnWizardNext()
{
    if (!ApplyTypedSize(true))
        return -1;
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
        if (id == IDC_TOTAL_VOLUME_SIZE || id == IDC_LARGEST_AVAILABLE_SPACE)
            return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    return CSkinnedPage::OnCtlColor(pDC, pWnd, nCtlColor);
}
