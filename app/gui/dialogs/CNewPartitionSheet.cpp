/*
 * Turns the new-partition wizard's result record into the summary page's lines. Each line is a
 * resource label and a value joined by one space. The type, letter and format lines appear only
 * when the record holds a value for them.
 */
#include "CNewPartitionSheet.h"

#include "DialogHelpers.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"

namespace {

CString Line(UINT nLabel, const CString& value)
{
    CString line;
    line.Format(L"%s %s", static_cast<LPCWSTR>(MAKECSTRRESOURCE(nLabel)), static_cast<LPCWSTR>(value));
    return line;
}

// The cases follow m_nType. Any other value, such as -1, gives an empty text.
CString TypeText(int nType)
{
    switch (nType) {
    case 0:
        return MAKECSTRRESOURCE(IDS_TYPE_PRIMARY_PARTITION);
    case 1:
        return MAKECSTRRESOURCE(IDS_TYPE_EXTENDED_PARTITION);
    case 2:
        return MAKECSTRRESOURCE(IDS_TYPE_LOGICAL_DRIVE);
    default:
        return CString();
    }
}

CString YesNo(int nFlag)
{
    return MAKECSTRRESOURCE(nFlag ? IDS_YES : IDS_NO);
}

} // namespace

CNewPartitionSheet::CNewPartitionSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CString CNewPartitionSheet::SummaryClusterText(int nClusterSize)
{
    return ClusterSummaryText(nClusterSize);
}

std::vector<CString> CNewPartitionSheet::SummaryLines(const CNewPartitionSheet& sheet)
{
    std::vector<CString> lines;
    // A line without a value is left out: a simple volume has no partition type.
    if (sheet.m_nType >= 0) {
        const CString type = TypeText(sheet.m_nType);
        lines.push_back(Line(IDS_SUMMARY_NEW_PARTITION, type));
        lines.push_back(Line(IDS_SUMMARY_PARTITION_TYPE, type));
    }
    CString size;
    // Bytes become whole megabytes by integer division: 1610612736 bytes gives 1536 MB, and a size
    // under 1048576 bytes shows as 0 MB.
    size.Format(L"%i MB", static_cast<int>(sheet.m_llSize / 1048576));
    lines.push_back(Line(IDS_SUMMARY_SIZE, size));
    // An extended partition gets neither a letter line nor format lines, whatever else the record
    // holds.
    const bool extended = sheet.m_nType == 1;
    // A letter is listed only when one was chosen and "no letter" is not set.
    if (!sheet.m_nNoLetter && sheet.m_cLetter != 0 && !extended) {
        CString letter;
        letter.Format(L"%c", sheet.m_cLetter);
        lines.push_back(Line(IDS_SUMMARY_DRIVE_LETTER, letter));
    }
    // A format without a file system is none (the format page can be gone by then).
    if (sheet.m_nFormat && !extended && !sheet.m_strFileSystem.IsEmpty()) {
        lines.push_back(Line(IDS_SUMMARY_FILE_SYSTEM, sheet.m_strFileSystem));
        // SummaryClusterText names 4096 as the default and gives an empty value for other sizes.
        lines.push_back(Line(IDS_SUMMARY_CLUSTER_SIZE, SummaryClusterText(sheet.m_nClusterSize)));
        if (!sheet.m_strLabel.IsEmpty())
            lines.push_back(Line(IDS_SUMMARY_VOLUME_LABEL, sheet.m_strLabel));
        lines.push_back(Line(IDS_SUMMARY_QUICK_FORMAT, YesNo(sheet.m_nQuickFormat)));
        lines.push_back(Line(IDS_SUMMARY_COMPRESSION, YesNo(sheet.m_nCompress)));
    }
    return lines;
}
