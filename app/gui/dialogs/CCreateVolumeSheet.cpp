#include "CCreateVolumeSheet.h"

#include "CNewPartitionSheet.h"
#include "ResourceLoader.h"

namespace {

CString Line(UINT nLabel, const CString& value)
{
    CString line;
    line.Format(L"%s %s", static_cast<LPCWSTR>(MAKECSTRRESOURCE(nLabel)), static_cast<LPCWSTR>(value));
    return line;
}

} // namespace

CCreateVolumeSheet::CCreateVolumeSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_nCaptionId(static_cast<int>(nIDCaption))
{
}

void CCreateVolumeSheet::SetDiskList(const std::vector<_DISK_INFO_ADV>& disks)
{
    m_available.clear();
    m_members.clear();
    for (const _DISK_INFO_ADV& disk : disks)
        (disk.nChosen ? m_members : m_available).push_back(disk);
}

std::vector<CString> CCreateVolumeSheet::SummaryLines(const CCreateVolumeSheet& sheet)
{
    std::vector<CString> lines;
    lines.push_back(MAKECSTRRESOURCE(249));
    CString disks;
    for (size_t i = 0; i < sheet.m_members.size(); ++i) {
        CString disk;
        disk.Format(MAKECSTRRESOURCE(253), sheet.m_members[i].nDiskNumber);
        if (i > 0)
            disks += L", ";
        disks += disk;
    }
    lines.push_back(Line(251, disks));
    CString size;
    size.Format(MAKECSTRRESOURCE(252), static_cast<double>(sheet.m_llVolumeSize) / 1048576.0);
    lines.push_back(size);
    if (!sheet.m_nNoLetter && sheet.m_cLetter != 0) {
        CString letter;
        letter.Format(L"%c", sheet.m_cLetter);
        lines.push_back(Line(183, letter));
    }
    // The volume-size wizards have no format page: no file system, no format lines.
    if (sheet.m_nFormat && !sheet.m_strFileSystem.IsEmpty()) {
        lines.push_back(Line(184, sheet.m_strFileSystem));
        lines.push_back(Line(185, CNewPartitionSheet::SummaryClusterText(sheet.m_nClusterSize)));
        lines.push_back(Line(186, sheet.m_strLabel));
        lines.push_back(Line(187, MAKECSTRRESOURCE(sheet.m_nQuickFormat ? 189 : 190)));
        lines.push_back(Line(188, MAKECSTRRESOURCE(sheet.m_nCompress ? 189 : 190)));
    }
    return lines;
}
