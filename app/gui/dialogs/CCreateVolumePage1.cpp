/*
 * Fills the wizard's first page with texts picked by the sheet's caption or mode; when neither
 * picks a row, the texts are cleared and the buttons show only a disabled Finish.
 */
#include "CCreateVolumePage1.h"

#include "CCreateVolumeSheet.h"
#include "ResourceLoader.h"

CCreateVolumePage1::CCreateVolumePage1() : CSkinnedPage(IDD, IDC_TITLE, FORM_PLAIN) {}

bool CCreateVolumePage1::TextsFor(int nCaptionId, int nMode, UINT ids[4])
{
    static const struct { int caption; int mode; UINT title, first, second, note; } kRows[] = {
        {IDS_NEW_SPANNED_VOLUME, -1, IDS_SPANNED_TITLE, IDS_SPANNED_INTRO, IDS_SPANNED_DETAILS, IDS_SPANNED_NOTE},
        {IDS_NEW_STRIPED_VOLUME, -1, IDS_STRIPED_TITLE, IDS_STRIPED_INTRO, IDS_STRIPED_DETAILS, IDS_STRIPED_NOTE},
        {IDS_NEW_MIRRORED_VOLUME, -1, IDS_MIRRORED_TITLE, IDS_MIRRORED_INTRO, IDS_MIRRORED_DETAILS, IDS_MIRRORED_NOTE},
        {IDS_NEW_RAID5_VOLUME, -1, IDS_RAID5_TITLE, IDS_RAID5_INTRO, IDS_RAID5_DETAILS, IDS_RAID5_NOTE},
        {-1, 1, IDS_EXTEND_VOLUME_TITLE, IDS_EXTEND_VOLUME_INTRO, IDS_EXTEND_VOLUME_DETAILS, IDS_EXTEND_VOLUME_NOTE},
        {-1, 2, IDS_RESIZE_VOLUME_TITLE, IDS_RESIZE_VOLUME_INTRO, IDS_RESIZE_VOLUME_DETAILS, IDS_RESIZE_VOLUME_NOTE},
    };
    // Rows are tried in order and the first match wins, so a known caption is chosen before any
    // mode: a striped caption with mode 1 shows the striped texts.
    for (const auto& row : kRows) {
        // The -1 in each row's unused field never matches, because each test requires that field
        // to be 0 or more.
        if ((row.caption >= 0 && row.caption == nCaptionId) || (row.mode >= 0 && row.mode == nMode)) {
            ids[0] = row.title;
            ids[1] = row.first;
            ids[2] = row.second;
            ids[3] = row.note;
            return true;
        }
    }
    return false;
}

BOOL CCreateVolumePage1::OnSetActive()
{
    const CCreateVolumeSheet* sheet = dynamic_cast<const CCreateVolumeSheet*>(GetParentSheet());
    UINT ids[4] = {};
    if (sheet && TextsFor(sheet->GetCaptionId(), sheet->m_nMode, ids)) {
        SetDlgItemText(IDC_TITLE, MAKECSTRRESOURCE(ids[0]));
        // The description is the two middle texts with a blank line between them.
        SetDlgItemText(IDC_DESCRIPTION, MAKECSTRRESOURCE(ids[1]) + L"\n\n" + MAKECSTRRESOURCE(ids[2]));
        SetDlgItemText(IDC_NOTE, MAKECSTRRESOURCE(ids[3]));
    } else {
        for (int id : {IDC_TITLE, IDC_DESCRIPTION, IDC_NOTE})
            SetDlgItemText(id, L"");
        if (CWnd* parent = GetParent())
            parent->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_DISABLEDFINISH);
    }
    return CSkinnedPage::OnSetActive();
}
