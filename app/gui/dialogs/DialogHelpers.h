// Small helpers that the operation dialogs, the drive rows and the command enabling share: the
// usable size of a region at the end of a disk, the Windows-version predicates, the themed test,
// the cluster-size text and the percentage text. All may be called from any thread; the version
// predicates ask the system once and keep the answer for the life of the process.
#pragma once

#include "DialogsFramework.h"
#include "DiskMapRequests.h"

#include <initializer_list>
#include <vector>

// The room a new partition may take in a region that ends at the end of its disk: the size
// rounded down to the unit (0 counts as 1) less 1 MiB, never below 0.
LONGLONG usableTailSize(LONGLONG size, LONGLONG unit);

// VerifyVersionInfoW over the given version, service pack and product type. Inside the rescue
// environment a server product-type test is dropped, so that environment passes every server
// test. A failure other than "old Windows version" is reported as engine error (3, 9).
BOOL VerifyWindowsVersion(DWORD dwMajor, DWORD dwMinor, WORD wServicePackMajor, WORD wServicePackMinor,
                          BYTE wProductType, DWORD dwTypeMask, DWORDLONG dwlConditionMask);

BOOL IsServerOs();
BOOL IsWindows7OrLater();
BOOL IsWindowsXp();
BOOL IsWindowsXpOrLater();
BOOL IsWindowsServer2003();
BOOL IsWindowsServer2008();

// One row of the predicates' table: what each asks VerifyWindowsVersion.
struct WINDOWS_VERSION_TEST
{
    DWORD dwMajor;
    DWORD dwMinor;
    BYTE wProductType;   // 0: not tested
    DWORD dwTypeMask;
    DWORDLONG dwlConditionMask;
};
enum EWindowsVersionTest
{
    VERSION_TEST_SERVER,
    VERSION_TEST_WIN7_OR_LATER,
    VERSION_TEST_XP,
    VERSION_TEST_XP_OR_LATER,
    VERSION_TEST_SERVER_2003,
    VERSION_TEST_SERVER_2008,
    VERSION_TEST_COUNT
};
WINDOWS_VERSION_TEST GetWindowsVersionTest(EWindowsVersionTest test);

// TRUE when UxTheme says both that the application is themed and that a theme is active.
BOOL IsAppThemedAndActive();

// One cluster size with its texts: the one the size lists offer, and the one the wizards'
// summaries show (for 4096 bytes the summary names it the default).
struct CLUSTER_SIZE_TEXT
{
    int size;           // bytes
    UINT listText;      // string id in the format dialog's and the wizards' lists
    UINT summaryText;   // string id in the wizards' summaries
};
// The cluster sizes 512 to 65536 bytes in increasing order, with their texts.
const std::vector<CLUSTER_SIZE_TEXT>& ClusterSizeTexts();

// The list text of a cluster size (IDS_CLUSTER_512 to IDS_CLUSTER_64K); empty for any other.
CString ClusterSizeText(int nClusterSize);
// The summary text of a cluster size (4096 is IDS_CLUSTER_DEFAULT, the rest as in the lists); empty for
// any other.
CString ClusterSummaryText(int nClusterSize);
// The cluster size a text names, list and summary texts both; when several texts are equal the
// last in table order wins (the list text before the summary text), no match keeps preset.
int ClusterSizeFromText(const CString& text, int preset);
// "33 %" for a part of a third of the total.
CString FormatPercentText(LONGLONG total, LONGLONG part);

// The line that names a file system's most clusters as what caps a size, with the largest size
// as the dialog shows it (IDS_SIZE_LIMIT_FILE_SYSTEM); empty without a file system.
CString FileSystemLimitText(const hvdv::FileSystemLimit& limit, const CString& largest);

// A size the user typed into a field that shows sizes with a unit: a number with a unit is read
// in that unit, a bare number in the unit of the text shown before it ("250" over "200.00 GB"
// is 250 GB, not 250 bytes). The dialogs and wizards all read their size fields so.
LONGLONG ParseTypedSize(const CString& typed, const CString& shown);
// True when the text names a unit (holds a letter).
bool NamesUnit(const CString& typed);
// A size shown in a field or beside it, with the exact value it was rounded from.
struct SHOWN_SIZE
{
    CString text;
    LONGLONG value;
};
// A size typed where sizes are shown: a text that reads as one of the shown ones stands for the
// exact value that one was rounded from (the first that matches, so list the limits before the
// present size); any other is read as ParseTypedSize reads it, a bare number in the unit of
// unitShown.
LONGLONG ReadTypedSize(const CString& typed, const CString& unitShown, std::initializer_list<SHOWN_SIZE> shown);

// The drive letter picked in a wizard's letter list: the first character of the selected
// entry, or 0 when the user chose no letter or nothing is selected.
wchar_t SelectedDriveLetter(CComboBox& letters, int noLetter);
