/*
 * An optical drive's row holds at most one space, its medium, and lays it out as the only entry of
 * a single list. Its title and kind lines are resource formats filled with the drive number or the
 * medium's letter. Run looks the started code up in a three-entry table of row routines. Eject and
 * letter changes act only when the row or its medium is selected. An eject refreshes the medium,
 * rescans at once and asks the host to rebuild.
 */
#include "CDiskviewOptical.h"

#include "DiskCommandMasks.h"
#include "QuonrsIds.h"

CDiskviewOptical::CDiskviewOptical(int number, hvdv::EDeviceType kind, std::shared_ptr<IDiskMapHost> host)
    : tCOptical(kind, number)
{
    SetHost(std::move(host));
}

CDiskviewOptical::~CDiskviewOptical() = default;

void CDiskviewOptical::ReconcileChildren() { ReconcilePrimaries(); }

void CDiskviewOptical::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    // One list always exists, even with no medium, so the layout sees an empty row rather than no
    // row.
    lists.assign(1, {});
    if (CDiskviewPrimary* medium = Medium())
        lists[0].push_back(medium);
}

CString CDiskviewOptical::TitleText()
{
    CString text;
    text.Format(static_cast<LPCWSTR>(Shell().LoadText(IDS_CD_DVD_NUMBER)), GetNumber());
    return text;
}

CString CDiskviewOptical::KindText()
{
    const wchar_t letter = MediumLetter();
    // The line id depends on whether the medium has a letter, and only that text is formatted with
    // the letter; a zero letter returns the plain text.
    const UINT id = hvdv::OpticalTypeLineId(GetType(), letter != 0);
    if (!letter)
        return Shell().LoadText(id);
    CString text;
    text.Format(static_cast<LPCWSTR>(Shell().LoadText(id)), letter);
    return text;
}

CString CDiskviewOptical::StateText()
{
    // While an operation runs the common drive state shows; otherwise the line only says whether a
    // medium is present.
    if (IsBusy())
        return CDiskViewDrive::StateText();
    return Shell().LoadText(hvdv::OpticalMediumLineId(!IsEmpty()));
}

hvdv::ChildAnswer CDiskviewOptical::CommandAnswers()
{
    // The facts are read once and the predicate keeps its own copy, so later changes to the row
    // need a new call.
    hvdv::OpticalFacts o;
    o.drive = DriveFactsNow();
    CDiskviewPrimary* medium = Medium();
    o.hasMedium = medium != nullptr;
    o.mediumSelected = medium && medium->IsSelected();
    return [o](DWORD mask) { return hvdv::IsOpticalRowCommandEnabled(o, mask); };
}

const CDiskviewOptical::Operation CDiskviewOptical::kOperations[] = {
    {hvdv::opcode::DriveLetter, &CDiskviewOptical::ChangeLetters},
    {hvdv::opcode::Eject, &CDiskviewOptical::Eject},
    {hvdv::opcode::Cancel, &CDiskviewOptical::RequestCancel},
};

void CDiskviewOptical::Run()
{
    SetCursorId(IDC_WAIT);
    try {
        const hvdv::OperationCode code = StartedCode();
        bool handled = false;
        for (const Operation& entry : kOperations) {
            if (entry.code == code) {
                (this->*entry.run)();
                handled = true;
                break;
            }
        }
        // A named code with no entry here is ignored; only a code no table knows reaches the bug
        // report.
        if (!handled && !hvdv::opcode::IsNamed(code))
            Shell().ReportBug(L"optical row: unknown operation code", code);
    } catch (...) {
        // The worker's run: a failed operation ends here; the engine reported its error.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    SetCursorId(IDC_ARROW);
}


void CDiskviewOptical::Eject()
{
    // Every row gets the code: only the drive whose medium or row is selected ejects.
    const hvdv::CSpaceSnapshot media = SnapshotSpaces([](CDiskviewPartGui*) { return true; });
    auto* medium = dynamic_cast<CDiskviewPrimary*>(media.front());
    // A medium of size zero or less counts as no medium loaded, and there is nothing to eject.
    if (!medium || medium->GetSize() <= 0 || !(IsSelected() || medium->IsSelected()))
        return;
    medium->EjectMedia();
    medium->RefreshVolume();
    // The medium leaves the map at once, not at the next rescan.
    Rescan(0);
    Host().PostRebuild();
}

void CDiskviewOptical::ChangeLetters()
{
    const hvdv::CSpaceSnapshot media = SnapshotSpaces([](CDiskviewPartGui*) { return true; });
    auto* medium = dynamic_cast<CDiskviewPrimary*>(media.front());
    if (!medium || !(IsSelected() || medium->IsSelected()))
        return;
    medium->ChangeLettersAndPaths(this);
    // A selected medium refreshes its own details and links; otherwise the views refresh and the
    // row's window repaints.
    if (medium->IsSelected()) {
        hvdv::CPartGadget::NotifyGadget(medium, hvdv::CPartGadget::kCmdDetailsAndLinks, true);
    } else {
        Shell().RefreshViews();
        if (GetSafeHwnd())
            ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    }
}
