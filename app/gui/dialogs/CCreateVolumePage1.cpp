#include "CCreateVolumePage1.h"

#include "CCreateVolumeSheet.h"
#include "ResourceLoader.h"

CCreateVolumePage1::CCreateVolumePage1() : CSkinnedPage(IDD, IDC_TITLE, FORM_PLAIN) {}

bool CCreateVolumePage1::TextsFor(int nCaptionId, int nMode, UINT ids[4])
{
    static const struct { int caption; int mode; UINT title, first, second, note; } kRows[] = {
        {254, -1, 259, 257, 258, 256}, {255, -1, 263, 261, 139, 260}, {322, -1, 331, 329, 330, 332},
        {323, -1, 335, 334, 333, 336}, {-1, 1, 315, 316, 317, 318},   {-1, 2, 311, 312, 313, 314},
    };
    for (const auto& row : kRows) {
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
        SetDlgItemText(IDC_DESCRIPTION, MAKECSTRRESOURCE(ids[1]) + L"\n\n" + MAKECSTRRESOURCE(ids[2]));
        SetDlgItemText(IDC_NOTE, MAKECSTRRESOURCE(ids[3]));
    } else {
        for (int id : {1048, 1049, 1047})
            SetDlgItemText(id, L"");
        if (CWnd* parent = GetParent())
            parent->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_DISABLEDFINISH);
    }
    return CSkinnedPage::OnSetActive();
}
