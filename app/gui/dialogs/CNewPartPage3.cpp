/*
 * Collects the new partition's size and drive letter and writes them to the sheet on Next.
 * SetSizeRange fixes the limits, the step and the texts before the page is shown. OnSetActive
 * takes the sheet's size when it is in range and rebuilds the letter list. The edit box and the
 * spin button both update m_llSize, and ShowSize writes it back while recording its exact value.
 * m_writingControls is set while the page writes the size box itself, so OnSizeEdited does not
 * read that text back.
 */
#include "CNewPartPage3.h"

#include "CNewPartitionSheet.h"
#include "MessageBoxes.h"
#include "ResourceLoader.h"
#include "DialogHelpers.h"
#include "SystemHelpers.h"

BEGIN_MESSAGE_MAP(CNewPartPage3, CSkinnedPage)
    ON_BN_CLICKED(IDC_ASSIGN_DRIVE_LETTER, OnAssignLetter)
    ON_BN_CLICKED(IDC_NO_DRIVE_LETTER, OnNoLetter)
    ON_EN_CHANGE(IDC_PARTITION_SIZE, OnSizeEdited)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SIZE_SPIN, OnSizeSpin)
END_MESSAGE_MAP()

CNewPartPage3::CNewPartPage3() : CSkinnedPage(IDD, IDC_PARTITION_SIZE_TITLE, FORM_STANDARD) {}

void CNewPartPage3::SetSizeRange(LONGLONG minimum, LONGLONG maximum, LONGLONG initial)
{
    // The limits are stored first because SizeText formats every size within them.
    m_llMinimum = minimum;
    m_llMaximum = maximum;
    m_llSize = initial;
    // The step is two percent of the initial size, rounded, so 1000 gives 20. An initial size of 0
    // gives a step of 0, and the spin button then leaves the size alone.
    m_llStep = static_cast<LONGLONG>(static_cast<double>(initial) * 0.02 + 0.5);
    // Each size shown reads back within the range: the largest typed as shown is taken.
    m_strMaximum = SizeText(maximum);
    m_strMinimum = SizeText(minimum);
    m_strSize = SizeText(initial);
    m_strShownSize = m_strSize;
    m_llShownSize = initial;
}

CString CNewPartPage3::SizeText(LONGLONG size) const
{
    return FormatSizeWithin(static_cast<ULONGLONG>(size), static_cast<ULONGLONG>(m_llMinimum),
                            static_cast<ULONGLONG>(m_llMaximum));
}

LONGLONG CNewPartPage3::StepSize(LONGLONG size, int delta, LONGLONG step, LONGLONG minimum, LONGLONG maximum)
{
    // A negative delta grows the size by one step, capped at the maximum. Any other delta shrinks
    // it, and a result outside the range falls to the minimum: size 1000, step 20 and minimum 990
    // give 990.
    if (delta < 0) {
        size += step;
        return size > maximum ? maximum : size;
    }
    size -= step;
    return (size < minimum || size > maximum) ? minimum : size;
}

void CNewPartPage3::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRIVE_LETTER, m_letters);
    DDX_Text(pDX, IDC_PARTITION_LARGEST_SIZE, m_strMaximum);
    DDX_Text(pDX, IDC_PARTITION_SMALLEST_SIZE, m_strMinimum);
    DDX_Text(pDX, IDC_PARTITION_SIZE, m_strSize);
    DDX_Text(pDX, IDC_PARTITION_REACH_NOTE, m_strSizeNote);
}

BOOL CNewPartPage3::OnInitDialog()
{
    // The base call fills the controls, and the size box's change notice must not parse that text.
    m_writingControls = true;
    const BOOL result = CSkinnedPage::OnInitDialog();
    m_writingControls = false;
    const OSVERSIONINFOEXW* version = GetOsVersionInfo();
    // On an NT platform reporting version 5.2 the no-letter radio is hidden; OnSetActive can still
    // set m_nNoLetter to 1.
    if (version && version->dwPlatformId == VER_PLATFORM_WIN32_NT && version->dwMajorVersion == 5 &&
        version->dwMinorVersion == 2) {
        if (CWnd* noLetter = GetDlgItem(IDC_NO_DRIVE_LETTER))
            noLetter->ShowWindow(SW_HIDE);
    }
    return result;
}

void CNewPartPage3::ShowSize()
{
    m_strSize = SizeText(m_llSize);
    // This pair lets the next edit match the shown text back to this exact size.
    m_strShownSize = m_strSize;
    m_llShownSize = m_llSize;
    m_writingControls = true;
    SetDlgItemText(IDC_PARTITION_SIZE, m_strSize);
    m_writingControls = false;
}

void CNewPartPage3::ShowLetterChoice()
{
    m_letters.EnableWindow(!m_nNoLetter);
    CheckDlgButton(IDC_ASSIGN_DRIVE_LETTER, m_nNoLetter ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_NO_DRIVE_LETTER, m_nNoLetter ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CNewPartPage3::OnSetActive()
{
    CNewPartitionSheet* sheet = dynamic_cast<CNewPartitionSheet*>(GetParentSheet());
    // A sheet size outside the limits is ignored, and the page keeps its own size.
    if (sheet && sheet->m_llSize >= m_llMinimum && sheet->m_llSize <= m_llMaximum) {
        m_llSize = sheet->m_llSize;
        m_strSize = SizeText(m_llSize);
    }
    m_letters.ResetContent();
    const bool extended = sheet && sheet->m_nType == 1;
    // An extended partition gets no letter: the list and both radios are disabled, and m_nNoLetter
    // is forced to 1 below.
    m_letters.EnableWindow(!extended);
    for (int id : {IDC_ASSIGN_DRIVE_LETTER, IDC_NO_DRIVE_LETTER}) {
        if (CWnd* radio = GetDlgItem(id))
            radio->EnableWindow(!extended);
    }
    // With every letter taken only "no letter" can be chosen; the page says why.
    const bool noneFree = !extended && m_freeLetters.empty();
    if (noneFree) {
        m_nNoLetter = 1;
        if (CWnd* assign = GetDlgItem(IDC_ASSIGN_DRIVE_LETTER))
            assign->EnableWindow(FALSE);
    }
    SetDlgItemText(IDC_NO_FREE_LETTER_NOTE, noneFree ? MAKECSTRRESOURCE(m_nNoLetterNoteId) : CString());
    if (extended) {
        m_nNoLetter = 1;
    } else {
        for (wchar_t letter : m_freeLetters) {
            CString text;
            // Entries are the bare letter, without a colon.
            text.Format(L"%c", letter);
            m_letters.AddString(text);
        }
        int selection = 0;
        if (sheet && sheet->m_cLetter != 0) {
            CString text;
            text.Format(L"%c", sheet->m_cLetter);
            // A remembered letter that is no longer listed gives CB_ERR, and SetCurSel then leaves
            // no entry selected.
            selection = m_letters.FindStringExact(-1, text);
        }
        m_letters.SetCurSel(selection);
    }
    ShowLetterChoice();
    if (sheet)
        sheet->m_nNoLetter = m_nNoLetter;
    // Guarded like the base call in OnInitDialog; ShowSize then rewrites the box and resets the
    // shown pair.
    m_writingControls = true;
    const BOOL result = CSkinnedPage::OnSetActive();
    m_writingControls = false;
    ShowSize();
    return result;
}

void CNewPartPage3::OnAssignLetter()
{
    m_letters.EnableWindow(TRUE);
    m_nNoLetter = 0;
}

void CNewPartPage3::OnNoLetter()
{
    m_letters.EnableWindow(FALSE);
    m_nNoLetter = 1;
}

void CNewPartPage3::OnSizeEdited()
{
    if (m_writingControls)
        return;
    GetDlgItemText(IDC_PARTITION_SIZE, m_strSize);
    // The limits and the size shown, typed back as shown, are the exact values they were rounded
    // from: the largest typed back leaves no sliver of the room free.
    m_llSize =
        ReadTypedSize(m_strSize, m_strShownSize,
                      {{m_strMaximum, m_llMaximum}, {m_strMinimum, m_llMinimum}, {m_strShownSize, m_llShownSize}});
}

void CNewPartPage3::OnSizeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_llSize = StepSize(m_llSize, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta, m_llStep, m_llMinimum, m_llMaximum);
    ShowSize();
    *pResult = 0;
}

LRESULT CNewPartPage3::OnWizardNext()
{
    // A size of zero is refused even when the minimum is 0.
    if (m_llSize == 0 || m_llSize < m_llMinimum || m_llSize > m_llMaximum) {
        // The page has a size only: the refusal names the limits, not a start position.
        CString refusal, low, high;
        FormatSizeRange(static_cast<ULONGLONG>(m_llMinimum), static_cast<ULONGLONG>(m_llMaximum), &low, &high);
        refusal.Format(MAKECSTRRESOURCE(IDS_PARTITION_SIZE_RANGE), static_cast<LPCWSTR>(low),
                       static_cast<LPCWSTR>(high));
        ShowApplicationMessageText(refusal, MB_ICONHAND);
        // Returning -1 keeps the wizard on this page.
        return -1;
    }
    CNewPartitionSheet* sheet = dynamic_cast<CNewPartitionSheet*>(GetParentSheet());
    if (sheet) {
        sheet->m_llSize = m_llSize;
        sheet->m_cLetter = SelectedDriveLetter(m_letters, m_nNoLetter);
        // The no-letter flag follows the letter actually returned: when that letter is 0, the flag
        // becomes 1 whatever the radio showed.
        sheet->m_nNoLetter = sheet->m_cLetter == 0 ? 1 : 0;
    }
    return CSkinnedPage::OnWizardNext();
}
