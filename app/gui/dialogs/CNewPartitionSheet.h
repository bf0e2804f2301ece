// CNewPartitionSheet: the new-partition wizard, a property sheet in wizard mode. Its pages
// (CNewPartPage1 to 5, and CWarningPage inside the rescue environment) fill the result record
// below; the drive rows build the sheet with caption IDS_NEW_PARTITION_WIZARD, add the pages, run it and act only on
// ID_WIZFINISH. Used on the worker thread of the drive row that runs it.
#pragma once

#include "DialogsFramework.h"

#include <vector>

class CNewPartitionSheet : public CPropertySheet
{
public:
    CNewPartitionSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    int m_nType = -1;               // 0 primary, 1 extended, 2 logical
    LONGLONG m_llSize = 0;          // bytes
    int m_nSectorSize = 512; // bytes per sector of the disk: no cluster is smaller
    wchar_t m_cLetter = 0;          // 0: none chosen
    CString m_strFileSystem;        // the chosen file system's text
    int m_nClusterSize = 0;         // bytes
    CString m_strLabel;
    int m_nQuickFormat = 1;
    int m_nCompress = 0;
    int m_nFormat = 1;              // 0: leave the partition unformatted
    int m_nNoLetter = 0;            // 1: assign no drive letter

    // The summary page's lines: a label string and its value per line.
    static std::vector<CString> SummaryLines(const CNewPartitionSheet& sheet);
    // The text of a cluster size in the summaries (4096 is IDS_CLUSTER_DEFAULT; ClusterSummaryText);
    // empty for others.
    static CString SummaryClusterText(int nClusterSize);
};
