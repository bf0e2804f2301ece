#include "CNewPartitionSheet.h"

#include "DialogHelpers.h"
#include "ResourceLoader.h"

namespace {

CString Line(UINT nLabel, const CString& value)
{
    CString line;
    line.Format(L"%s %s", static_cast<LPCWSTR>(MAKECSTRRESOURCE(nLabel)), static_cast<LPCWSTR>(value));
    return line;
}

CString TypeText(int nType)
{
    switch (nType) {
    case 0:
        return MAKECSTRRESOURCE(191);
    case 1:
        return MAKECSTRRESOURCE(192);
    case 2:
        return MAKECSTRRESOURCE(193);
    default:
        return CString();
    }
}

CString YesNo(int nFlag)
{
    return MAKECSTRRESOURCE(nFlag ? 189 : 190);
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
    const CString type = TypeText(sheet.m_nType);
    lines.push_back(Line(180, type));
    lines.push_back(Line(181, type));
    CString size;
    size.Format(L"%i MB", static_cast<int>(sheet.m_llSize / 1048576));
    lines.push_back(Line(182, size));
    const bool extended = sheet.m_nType == 1;
    if (!sheet.m_nNoLetter && sheet.m_cLetter != 0 && !extended) {
        CString letter;
        letter.Format(L"%c", sheet.m_cLetter);
        lines.push_back(Line(183, letter));
    }
    // A format without a file system is none (the format page can be gone by then).
    if (sheet.m_nFormat && !extended && !sheet.m_strFileSystem.IsEmpty()) {
        lines.push_back(Line(184, sheet.m_strFileSystem));
        lines.push_back(Line(185, SummaryClusterText(sheet.m_nClusterSize)));
        lines.push_back(Line(186, sheet.m_strLabel));
        lines.push_back(Line(187, YesNo(sheet.m_nQuickFormat)));
        lines.push_back(Line(188, YesNo(sheet.m_nCompress)));
    }
    return lines;
}
