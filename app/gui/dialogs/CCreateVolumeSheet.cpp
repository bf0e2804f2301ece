/*
 * Holds the create-volume wizard's shared state and turns it into summary text. SetDiskList
 * replaces both disk lists, splitting the disks it is handed into members and available disks by
 * their chosen flag. SummaryLines reads the sheet's fields in a fixed order: heading, disks, size,
 * extents for the volume-size modes, then the drive letter and the format settings when they
 * apply.
 */
#include "CCreateVolumeSheet.h"

#include "CNewPartitionSheet.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "VolumeSizeRules.h"

namespace {

// Joins a loaded resource label and a value with one space, the form most summary lines take.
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
    // A nonzero nChosen makes a disk a member; the input order is kept within each list.
    for (const _DISK_INFO_ADV& disk : disks)
        (disk.nChosen ? m_members : m_available).push_back(disk);
}

std::vector<CString> CCreateVolumeSheet::SummaryLines(const CCreateVolumeSheet& sheet)
{
    std::vector<CString> lines;
    lines.push_back(MAKECSTRRESOURCE(IDS_SUMMARY_CHOSEN_SETTINGS));
    CString disks;
    for (size_t i = 0; i < sheet.m_members.size(); ++i) {
        CString disk;
        disk.Format(MAKECSTRRESOURCE(IDS_SUMMARY_DISK_NUMBER), sheet.m_members[i].nDiskNumber);
        if (i > 0)
            disks += L", ";
        disks += disk;
    }
    lines.push_back(Line(IDS_SUMMARY_DISKS, disks));
    CString size;
    // Bytes are shown in megabytes as a double: 3221225472 bytes gives 3072.0.
    size.Format(MAKECSTRRESOURCE(IDS_SUMMARY_VOLUME_SIZE), static_cast<double>(sheet.m_llVolumeSize) / 1048576.0);
    lines.push_back(size);
    // A volume grows only at its end: the summary shows where the answer puts the room.
    if (sheet.m_nMode != static_cast<int>(hvdv::VolumeWizardMode::Create) && !sheet.m_extents.empty()) {
        std::vector<SPair> shares;
        // VolumeSizeShares fills shares with each candidate's part of the chosen size.
        // ExtentsAfterShares turns those shares into the listed extents, with new ones marked by
        // added.
        hvdv::VolumeSizeShares(sheet.m_candidates, sheet.m_members, sheet.m_llVolumeSize, &shares);
        lines.push_back(MAKECSTRRESOURCE(IDS_SUMMARY_EXTENTS));
        for (const hvdv::VolumeExtent& extent : hvdv::ExtentsAfterShares(sheet.m_extents, shares)) {
            CString line;
            line.Format(MAKECSTRRESOURCE(extent.added ? IDS_SUMMARY_NEW_EXTENT : IDS_SUMMARY_EXTENT), extent.disk,
                        static_cast<double>(extent.size) / 1048576.0);
            lines.push_back(line);
        }
    }
    // A letter line appears only when no-letter is off and a letter is set; a zero letter adds no
    // line.
    if (!sheet.m_nNoLetter && sheet.m_cLetter != 0) {
        CString letter;
        letter.Format(L"%c", sheet.m_cLetter);
        lines.push_back(Line(IDS_SUMMARY_DRIVE_LETTER, letter));
    }
    // The volume-size wizards have no format page: no file system, no format lines.
    if (sheet.m_nFormat && !sheet.m_strFileSystem.IsEmpty()) {
        lines.push_back(Line(IDS_SUMMARY_FILE_SYSTEM, sheet.m_strFileSystem));
        lines.push_back(Line(IDS_SUMMARY_CLUSTER_SIZE, CNewPartitionSheet::SummaryClusterText(sheet.m_nClusterSize)));
        lines.push_back(Line(IDS_SUMMARY_VOLUME_LABEL, sheet.m_strLabel));
        lines.push_back(Line(IDS_SUMMARY_QUICK_FORMAT, MAKECSTRRESOURCE(sheet.m_nQuickFormat ? IDS_YES : IDS_NO)));
        lines.push_back(Line(IDS_SUMMARY_COMPRESSION, MAKECSTRRESOURCE(sheet.m_nCompress ? IDS_YES : IDS_NO)));
    }
    return lines;
}
