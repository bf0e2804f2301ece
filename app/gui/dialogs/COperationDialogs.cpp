/*
 * Implements the disk map's dialog interface with the program's MFC dialogs, two wizards and a
 * task dialog. Most Ask methods copy the request into a dialog, run it modally over the main
 * window, and fill the answer only on OK or, for the wizards, on Finish. The two creation wizards
 * share the sheet setup (MakeWizard, AddWizardPage) and the read-back of letter and format choices
 * (ReadLetterAndFormat). The only state kept between calls is the disk-service warning's "do not
 * show again" flag, which is read and written with interlocked calls.
 */
#include "COperationDialogs.h"

#include "CCreateVolumePage1.h"
#include "CCreateVolumePage2.h"
#include "CCreateVolumePage3.h"
#include "CCreateVolumePage4.h"
#include "CCreateVolumePage5.h"
#include "CCreateVolumeSheet.h"
#include "CDefragDlg.h"
#include "CDrivePropDlg.h"
#include "CFormatDlg.h"
#include "CLetterChangeDlg.h"
#include "CMirrorDlg.h"
#include "CNewPartPage1.h"
#include "CNewPartPage2.h"
#include "CNewPartPage3.h"
#include "CNewPartPage4.h"
#include "CNewPartPage5.h"
#include "CNewPartitionSheet.h"
#include "CResizeDlg.h"
#include "CScourSecurity.h"
#include "CVdsWarningDlg.h"
#include "CVolumePropDlg.h"
#include "CWarningPage.h"
#include "MessageBoxes.h"
#include "SystemHelpers.h"

#include <commctrl.h>

namespace {

// A wizard sheet's DoModal returns this on Finish, and both creation wizards compare against it.
const int kWizardFinish = 12325;   // ID_WIZFINISH
const DWORD kSheetHelpFlag = PSH_HASHELP;
const DWORD kPageHelpFlag = PSP_HASHELP;

CWnd* MainWindow() { return AfxGetMainWnd(); }

// Wizard look of the operation sheets: no help button anywhere.
void MakeWizard(CPropertySheet& sheet)
{
    // With PSH_WIZARD set, DoModal returns ID_WIZFINISH instead of IDOK on Finish.
    sheet.m_psh.dwFlags &= ~kSheetHelpFlag;
    sheet.m_psh.dwFlags |= PSH_WIZARD;
}

void AddWizardPage(CPropertySheet& sheet, CPropertyPage& page)
{
    // The page's help flag is cleared before AddPage, so no page brings back the help button the
    // sheet dropped.
    page.m_psp.dwFlags &= ~kPageHelpFlag;
    sheet.AddPage(&page);
}

// The drive letter and format pages are alike in both creation wizards.
template <typename Sheet, typename Answer>
void ReadLetterAndFormat(const Sheet& sheet, Answer& answer)
{
    // Works for any sheet with these members; CNewPartitionSheet and CCreateVolumeSheet are both
    // passed in.
    answer.letter = sheet.m_cLetter;
    answer.noLetter = sheet.m_nNoLetter != 0;
    answer.format = sheet.m_nFormat != 0;
    answer.fileSystem = sheet.m_strFileSystem;
    answer.clusterSize = sheet.m_nClusterSize;
    answer.label = sheet.m_strLabel;
    answer.quick = sheet.m_nQuickFormat;
    answer.compress = sheet.m_nCompress;
}

using TaskDialogIndirectEntry = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog of the common controls the program binds (version 6, through its manifest);
// null where an older version is loaded, which has none.
TaskDialogIndirectEntry TaskDialogOfCommonControls()
{
    // GetModuleHandleW finds a copy that is already loaded without adding a reference.
    // LoadLibraryW is the fallback, and its handle is not freed here.
    HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
    if (controls == nullptr)
        controls = ::LoadLibraryW(L"comctl32.dll");
    if (controls == nullptr)
        return nullptr;
    // GetProcAddress gives null when the loaded version lacks TaskDialogIndirect. The cast through
    // void* turns the FARPROC into the typed pointer.
    return reinterpret_cast<TaskDialogIndirectEntry>(
        reinterpret_cast<void*>(::GetProcAddress(controls, "TaskDialogIndirect")));
}

} // namespace

hvdv::FormatAnswer COperationDialogs::AskFormat(const hvdv::FormatRequest& request)
{
    // The request's label preloads the dialog and comes back as the user left it.
    CFormatDlg dialog(MainWindow());
    dialog.m_strLabel = request.label;
    dialog.m_llPartitionSize = request.partitionSize;
    dialog.m_nSectorSize = request.sectorSize;
    hvdv::FormatAnswer answer;
    // On cancel the answer keeps its initial values, with ok not set here.
    if (dialog.DoModal() != IDOK)
        return answer;
    answer.ok = true;
    answer.label = dialog.m_strLabel;
    answer.fileSystem = dialog.m_strFileSystem;
    answer.clusterSize = dialog.m_nClusterSize;
    answer.quick = dialog.m_nQuickFormat;
    answer.compress = dialog.m_nCompress;
    answer.thirdOption = dialog.m_nThirdOption;
    return answer;
}

hvdv::ResizeAnswer COperationDialogs::AskResize(const hvdv::ResizeRequest& request)
{
    CResizeDlg dialog(MainWindow());
    // The link is enabled only for a known file system, and the kept file system is passed only
    // when it is not empty.
    dialog.m_nLinkEnabled = request.fileSystemKnown ? 1 : 0;
    if (!request.keptFileSystem.IsEmpty())
        dialog.KeepSizeOf(request.keptFileSystem);
    dialog.SetLimitNotes(request.roomLimit, request.sizeLimit);
    dialog.SetLimits(request.freeBefore, request.freeAfter, request.base, request.start, request.size, request.minimum,
                     request.maximum);
    hvdv::ResizeAnswer answer;
    if (dialog.DoModal() != IDOK)
        return answer;
    answer.ok = true;
    // Besides the new start and size, the answer reports whether defragmentation was asked for
    // first.
    answer.defragmentFirst = dialog.m_nDefragRequested != 0;
    answer.start = dialog.m_state.m_start;
    answer.size = dialog.m_state.m_size;
    return answer;
}

hvdv::LettersAnswer COperationDialogs::AskLetters(const hvdv::LettersRequest& request)
{
    CLetterChangeDlg dialog(MainWindow());
    for (wchar_t letter : request.freeLetters)
        dialog.AddFreeLetter(letter);
    for (const CString& path : request.mountPaths)
        dialog.AddMountPath(path);
    for (wchar_t letter : request.usedLetters)
        dialog.AddUsedLetter(letter);
    dialog.m_strLabel = request.label;
    dialog.m_cLetter = request.letter;
    // Label and folder editing both follow fileSystemAllowed, while letter editing follows
    // letterAllowed.
    dialog.m_nLetterPermission = request.letterAllowed ? 1 : 0;
    dialog.m_nLabelPermission = request.fileSystemAllowed ? 1 : 0;
    dialog.m_nFolderPermission = request.fileSystemAllowed ? 1 : 0;
    hvdv::LettersAnswer answer;
    if (dialog.DoModal() != IDOK)
        return answer;
    answer.ok = true;
    // Label, letter and folders each carry their own changed flag next to their value.
    answer.labelChanged = dialog.m_nLabelChanged != 0;
    answer.label = dialog.m_strLabel;
    answer.letterChanged = dialog.m_nLetterChanged != 0;
    answer.letter = dialog.m_cLetter;
    answer.pathsChanged = dialog.m_nFoldersChanged != 0;
    answer.removedPaths = dialog.GetRemovedPaths();
    answer.addedPaths = dialog.GetAddedPaths();
    return answer;
}

hvdv::NewPartitionAnswer COperationDialogs::AskNewPartition(const hvdv::NewPartitionRequest& request)
{
    // The pages are locals that the sheet holds by pointer, so they stay alive through DoModal.
    // They are added in a fixed order: welcome, the optional warning, the optional type page, then
    // size, format and summary.
    CNewPartitionSheet sheet(request.captionId, MainWindow(), 0);
    MakeWizard(sheet);
    // This is set before the pages run, because the format page reads the sector size from the
    // sheet.
    sheet.m_nSectorSize = request.sectorSize;
    CNewPartPage1 page1(static_cast<int>(request.variant));
    CWarningPage warning;
    CNewPartPage2 page2;
    CNewPartPage3 page3;
    CNewPartPage4 page4;
    CNewPartPage5 page5;
    AddWizardPage(sheet, page1);
    if (request.warningPage)
        AddWizardPage(sheet, warning);
    if (request.typePage) {
        // The allowed types and the GPT flag are set only when the type page is added.
        page2.SetAllowedTypes(request.allowPrimary, request.allowExtended, request.allowLogical);
        page2.SetGptDisk(request.variant == hvdv::NewPartitionVariant::Gpt);
        AddWizardPage(sheet, page2);
    }
    // On a dynamic disk the same pages make a simple volume and say so.
    if (request.variant == hvdv::NewPartitionVariant::Dynamic) {
        page1.SetWording(IDS_SIMPLE_VOLUME_CAPTION,
                         {{IDC_WELCOME_TITLE, IDS_SIMPLE_VOLUME_WELCOME},
                          {IDC_WELCOME_TEXT, IDS_SIMPLE_VOLUME_INTRO},
                          {IDC_WELCOME_CHOICES, IDS_SIMPLE_VOLUME_CHOICES}});
        warning.SetWording(IDS_SIMPLE_VOLUME_CAPTION, {});
        page3.SetWording(IDS_SIMPLE_VOLUME_CAPTION,
                         {{IDC_PARTITION_SIZE_TITLE, IDS_SIMPLE_VOLUME_SIZE_TITLE},
                          {IDC_PARTITION_SIZE_LABEL, IDS_SIMPLE_VOLUME_SIZE_LABEL}});
        // Replaces the page's default no-free-letter note, IDS_NO_FREE_DRIVE_LETTER, with the
        // volume wording.
        page3.SetNoLetterNote(IDS_NO_FREE_DRIVE_LETTER_VOLUME);
        page4.SetWording(IDS_SIMPLE_VOLUME_CAPTION,
                         {{IDC_PARTITION_FORMAT_TITLE, IDS_SIMPLE_VOLUME_FORMAT_TITLE},
                          {IDC_DO_NOT_FORMAT, IDS_SIMPLE_VOLUME_DO_NOT_FORMAT},
                          {IDC_FORMAT_WITH_SETTINGS, IDS_SIMPLE_VOLUME_FORMAT_WITH}});
        page5.SetWording(IDS_SIMPLE_VOLUME_CAPTION,
                         {{IDC_PARTITION_SUMMARY_TITLE, IDS_SIMPLE_VOLUME_SUMMARY_TITLE},
                          {IDC_SUMMARY_FINISH_TEXT, IDS_SIMPLE_VOLUME_FINISH}});
    }
    // The size limits, free letters and size note go to the size page in every variant.
    page3.SetSizeRange(request.minimum, request.maximum, request.initial);
    page3.SetFreeLetters(request.freeLetters);
    page3.SetSizeNote(request.sizeNote);
    // The format page starts with the request's default label, and the sheet's label is filled
    // only when that page stores its choices.
    page4.m_strLabel = request.defaultLabel;
    AddWizardPage(sheet, page3);
    AddWizardPage(sheet, page4);
    AddWizardPage(sheet, page5);

    hvdv::NewPartitionAnswer answer;
    // Anything other than Finish, including Cancel, returns the answer unfinished.
    if (sheet.DoModal() != kWizardFinish)
        return answer;
    answer.finished = true;
    // m_nType is cast as it stands; if no page set it, it still holds the sheet's initial -1.
    answer.type = static_cast<hvdv::NewPartitionType>(sheet.m_nType);
    answer.size = sheet.m_llSize;
    ReadLetterAndFormat(sheet, answer);
    return answer;
}

hvdv::CreateVolumeAnswer COperationDialogs::AskCreateVolume(const hvdv::CreateVolumeRequest& request)
{
    CCreateVolumeSheet sheet(request.captionId, MainWindow(), 0);
    MakeWizard(sheet);
    // Extend and Resize select the sheet's size modes, and any other mode leaves the sheet's
    // default.
    if (request.mode == hvdv::VolumeWizardMode::Extend)
        sheet.SetVolumeSizeMode1();
    else if (request.mode == hvdv::VolumeWizardMode::Resize)
        sheet.SetVolumeSizeMode2();
    sheet.SetDiskList(request.disks);
    sheet.m_nSectorSize = request.sectorSize;
    sheet.m_strReachNote = request.reachNote;
    sheet.m_bKeepsSize = request.keepsSize;
    sheet.m_nShrinkDisk = request.shrinkDisk;
    sheet.m_llShrinkRoom = request.shrinkRoom;
    sheet.m_sizeLimit = request.sizeLimit;
    sheet.m_candidates = request.disks;
    sheet.m_extents = request.extents;
    sheet.m_chosen = request.chosen;
    CCreateVolumePage1 page1;
    CCreateVolumePage2 page2;
    CCreateVolumePage3 page3;
    CCreateVolumePage4 page4;
    CCreateVolumePage5 page5;
    // The disk page offers defragmentation only when the request does.
    page2.m_nLinkEnabled = request.defragmentOffered ? 1 : 0;
    page3.SetFreeLetters(request.freeLetters);
    AddWizardPage(sheet, page1);
    AddWizardPage(sheet, page2);
    // The volume-size wizards only choose the disks and sizes.
    if (request.mode == hvdv::VolumeWizardMode::Create) {
        AddWizardPage(sheet, page3);
        AddWizardPage(sheet, page4);
    }
    AddWizardPage(sheet, page5);
    // Back after a defragmentation: the wizard returns where it was left, on its disk page.
    if (!request.chosen.empty())
        sheet.SetActivePage(&page2);

    hvdv::CreateVolumeAnswer answer;
    // The result is kept so the defragmentation request can be read first. The disk page may ask
    // for it on a wizard that is then left without Finish, and the caller gets it either way.
    const INT_PTR result = sheet.DoModal();
    answer.defragmentFirst = page2.m_nDefragRequested != 0;
    if (result != kWizardFinish)
        return answer;
    answer.finished = true;
    // The member disks and the volume size are read from the sheet only after Finish.
    answer.members = sheet.GetMemberDisks();
    answer.volumeSize = static_cast<__int64>(sheet.GetVolumeSize());
    ReadLetterAndFormat(sheet, answer);
    return answer;
}

hvdv::MirrorAnswer COperationDialogs::AskMirror(const hvdv::MirrorRequest& request)
{
    CMirrorDlg dialog(MainWindow());
    dialog.SetCandidateDisks(request.candidates);
    hvdv::MirrorAnswer answer;
    if (dialog.DoModal() != IDOK)
        return answer;
    answer.ok = true;
    answer.diskNumber = dialog.GetSelectedDisk();
    return answer;
}

hvdv::RemoveCopyAnswer COperationDialogs::AskCopyToRemove(const hvdv::RemoveCopyRequest& request)
{
    hvdv::RemoveCopyAnswer answer;
    // Without TaskDialogIndirect nothing is shown.
    const TaskDialogIndirectEntry show = TaskDialogOfCommonControls();
    if (show == nullptr)
        return answer; // nothing shown: nothing is removed
    // Exactly two copies are read, at indexes 0 and 1, so the request needs both. Each button's id
    // is one of the class constants, and that id comes back as the pressed button.
    const TASKDIALOG_BUTTON buttons[] = {
        {kRemoveFirstCopy, static_cast<LPCWSTR>(request.copies[0].button)},
        {kRemoveSecondCopy, static_cast<LPCWSTR>(request.copies[1].button)},
    };
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof(config);
    CWnd* owner = MainWindow();
    // Without a main window the task dialog has no owner.
    config.hwndParent = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    // Escape and the close box answer as Cancel does.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = request.caption;
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = request.text;
    // The count comes from the array, giving 2 custom buttons beside the common Cancel.
    config.cButtons = static_cast<UINT>(sizeof(buttons) / sizeof(buttons[0]));
    config.pButtons = buttons;
    config.nDefaultButton = kRemoveFirstCopy;
    // pressed starts at IDCANCEL, so any id other than the two custom buttons leaves diskNumber
    // unset.
    int pressed = IDCANCEL;
    // A failed call returns before pressed is read, with no disk chosen.
    if (FAILED(show(&config, &pressed, nullptr, nullptr)))
        return answer;
    if (pressed == kRemoveFirstCopy)
        answer.diskNumber = request.copies[0].diskNumber;
    else if (pressed == kRemoveSecondCopy)
        answer.diskNumber = request.copies[1].diskNumber;
    return answer;
}

hvdv::WipeMethodAnswer COperationDialogs::AskWipeMethod(const hvdv::WipeMethodRequest& request)
{
    hvdv::WipeMethodAnswer answer;
    // askScourMethod returns the method and also records through the pointer whether it asked.
    answer.method = askScourMethod(&answer.asked, request.target);
    return answer;
}

void COperationDialogs::ShowVolumeProperties(const hvdv::VolumePropertiesRequest& request)
{
    CVolumePropDlg dialog(MainWindow());
    dialog.m_nWarning = request.warning ? 1 : 0;
    dialog.m_dTotalSize = request.totalSize;
    dialog.m_dUsedSize = request.usedSize;
    dialog.m_strTitle = request.title;
    dialog.m_strSubtitle = request.subtitle;
    // Copies nine values and four extra texts by index, so the request and the dialog each need at
    // least that many entries.
    for (int i = 0; i < 9; ++i)
        dialog.m_strValues[i] = request.values[i];
    for (int i = 0; i < 4; ++i)
        dialog.m_strExtra[i] = request.extra[i];
    dialog.m_usedColor = request.usedColour;
    dialog.m_bChart = request.chart;
    dialog.DoModal();
}

void COperationDialogs::ShowDriveProperties(const hvdv::DrivePropertiesRequest& request)
{
    CDrivePropDlg dialog(MainWindow());
    dialog.m_strCaption = request.caption;
    dialog.m_strTitle = request.title;
    dialog.m_strKind = request.kind;
    dialog.m_strPartitionStyle = request.partitionStyle;
    dialog.m_strState = request.state;
    dialog.m_strFirstType = request.firstType;
    dialog.m_strSecondType = request.secondType;
    dialog.m_strSerialNumber = request.serialNumber;
    dialog.m_strRevision = request.revision;
    dialog.m_strBusAddress = request.busAddress;
    dialog.SetDiskSize(request.diskSize);
    // A non-empty free text replaces the numeric free size with that text.
    if (request.freeText.IsEmpty())
        dialog.SetFreeSize(request.freeSize);
    else
        dialog.SetUnknownFreeSize(request.freeText);
    dialog.SetGeometryText(request.cylinders, request.heads, request.sectorsPerTrack, request.bytesPerSector);
    dialog.DoModal();
}

bool COperationDialogs::AdviseDefragment()
{
    CDefragDlg dialog;
    // Returns true only when the dialog ends with OK.
    return dialog.DoModal() == IDOK;
}

// InterlockedCompareExchange with 0 and 0 reads the flag atomically without changing it. Outside
// the rescue environment, or once the flag is set, the answer is true with no dialog.
bool COperationDialogs::ConfirmDiskService()
{
    // Only the rescue environment goes through the disk service with a warning, once per run
    // unless the user keeps it.
    if (!IsKettleEnvironment() || ::InterlockedCompareExchange(&m_diskServiceWarningOff, 0, 0) != 0)
        return true;
    CVdsWarningDlg dialog(MainWindow());
    // After each showing the flag takes the dialog's checkbox, so later calls in this run skip the
    // dialog once it was ticked.
    const INT_PTR result = dialog.DoModal();
    ::InterlockedExchange(&m_diskServiceWarningOff, dialog.m_nDoNotShowAgain ? 1 : 0);
    // Only OK goes ahead: a dialog that could not be shown answers -1.
    return result == IDOK;
}

// Forwards to the global ShowEngineError, narrowing code to int and extra to DWORD.
void COperationDialogs::ShowEngineError(int type, long code, long extra, int* answer)
{
    ::ShowEngineError(type, static_cast<int>(code), static_cast<DWORD>(extra), answer);
}

// The worker's code is placed in this thread's last-error value before ShowLastError is called.
void COperationDialogs::ShowWorkerError(DWORD error)
{
    ::SetLastError(error);
    ShowLastError();
}
