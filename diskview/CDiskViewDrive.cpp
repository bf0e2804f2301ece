#include "CDiskViewDrive.h"

#include "CBlockLayout.h"
#include "CDiskMapDialogs.h"
#include "CDriveRowPainter.h"
#include "CExclusiveLock.h"
#include "CLibConfig.h"
#include "DiskCommandMasks.h"
#include "DiskContextMenu.h"
#include "DriveInfo.h"
#include "IUnusedSpace.h"
#include "WindowThread.h"
#include "IUsedSpace.h"
#include "PartInfo.h"
#include "TKBitmap32.h"
#include "QuonrsIds.h"

#include <algorithm>

CDiskViewDrive::CDiskViewDrive(hvdv::EDeviceType kind, int number) : tCDrive(kind, number)
{
    SetNumber(number);
    ResetPointer(number, kind);
}

CDiskViewDrive::~CDiskViewDrive() = default;

// ---- refresh and layout ----

void CDiskViewDrive::Refresh()
{
    ASSERT_INVARIANT(hvdv::OnWindowThread(GetSafeHwnd()),
                     "a row lays out its block windows on its own thread (workers post its refresh)");
    m_homeThread = ::GetCurrentThreadId();
    const bool report = Shell().HasReportList();
    std::vector<PartInfo> records;
    // The report rows of the spaces before the reconciliation: a space it replaced or dropped
    // (a partition converted to a logical drive comes back under another id) loses its row.
    std::vector<DWORD> rowsBefore;
    bool recorded = false;
    try {
        hvdv::CExclusiveLock lock(&m_childLock);
        for (int i = 0; report && i < FlatSpaceCount(); ++i)
            if (CDiskviewPartGui* space = SpaceAt(i); space && HasReportRow(space))
                rowsBefore.push_back(space->GetId());
        ReconcileChildren();
        // The spaces reach the map through the row's host, their workers too.
        for (int i = 0; i < FlatSpaceCount(); ++i)
            if (CDiskviewPartGui* space = SpaceAt(i))
                space->SetHost(SharedHost());
        m_lastRefreshRepainted = false;
        if (GetSafeHwnd()) {
            CRect client;
            GetClientRect(&client);
            LayoutBasicRow(client);
            // A rescan that changed nothing on this row repaints nothing of it.
            const std::size_t key = PaintKey(report ? &records : nullptr);
            recorded = report;
            if (key != m_paintKey) {
                m_paintKey = key;
                m_lastRefreshRepainted = true;
                Invalidate(TRUE);
            }
        }
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        // A failed refresh leaves the row as it was.
    }
    if (!report)
        return;
    if (!recorded) {
        records.clear();
        for (int i = 0; i < FlatSpaceCount(); ++i) {
            CDiskviewPartGui* space = SpaceAt(i);
            if (space && HasReportRow(space)) {
                records.emplace_back();
                space->GetInfo(records.back());
            }
        }
    }
    // Handed outside the child lock: the report list may wait for its own thread.
    for (DWORD id : rowsBefore)
        if (std::none_of(records.begin(), records.end(), [id](const PartInfo& info) { return info.m_id == id; }))
            Shell().RemoveReportRow(hvdv::ReportRowKey(id));
    for (const PartInfo& info : records)
        Shell().AddReportRowIfMissing(info);
}

std::size_t CDiskViewDrive::PaintKey(std::vector<PartInfo>* records)
{
    // Combined as it goes (no text is built): a rescan computes this for every row.
    std::size_t key = 0;
    auto add = [&key](std::size_t value) { key ^= value + 0x9e3779b9u + (key << 6) + (key >> 2); };
    auto addText = [&add](const std::wstring& text) { add(std::hash<std::wstring>()(text)); };
    auto addCText = [&add](const CString& text) {
        add(std::hash<std::wstring>()(std::wstring(static_cast<LPCWSTR>(text), text.GetLength())));
    };
    auto addRect = [&add](const RECT& r) {
        add(static_cast<std::size_t>(r.left));
        add(static_cast<std::size_t>(r.top));
        add(static_cast<std::size_t>(r.right));
        add(static_cast<std::size_t>(r.bottom));
    };
    CRect client;
    GetClientRect(&client);
    addRect(client);
    addCText(TitleText());
    addCText(KindText());
    addCText(SizeText());
    addCText(StateText());
    addCText(StateDetailText());
    add(IsBusy());
    add(ShowsOperation());
    add(IsSelected());
    add(static_cast<std::size_t>(SpaceCount()));
    add(ShowChildButton());
    add(HasFocus());
    // The icon: a row loads it again only when its id or resource module changed, so its
    // handle and id together tell a new picture.
    add(reinterpret_cast<std::size_t>(Icon()));
    add(static_cast<std::size_t>(IconId()));
    add(Shell().GradientStyle());
    // The blocks the row places (an extended partition among them, whose children's places
    // are kept relative to it). Places are within the parent, so where the row lies on the
    // screen (the frame moved, the layout restored after the load) changes nothing of its picture.
    for (hvdv::CPartGadget* block : m_laidOut) {
        const hvdv::CPartGadget::Placement placed = block->KnownPlacement();
        add(reinterpret_cast<std::size_t>(block));
        add(placed.shown);
        addRect(placed.rect);
    }
    for (int i = 0; i < FlatSpaceCount(); ++i) {
        CDiskviewPartGui* space = SpaceAt(i);
        add(reinterpret_cast<std::size_t>(space));
        // The report record of a used space is made here with its look: the texts both show
        // are read once.
        PartInfo* record = nullptr;
        if (records && space && HasReportRow(space)) {
            records->emplace_back();
            record = &records->back();
        }
        const hvdv::CPartGadget::Placement placed = space ? space->KnownPlacement() : hvdv::CPartGadget::Placement{};
        if (!placed.shown) {
            if (record)
                space->GetInfo(*record);
            continue;
        }
        addRect(placed.rect);
        hvdv::SpaceLook& look = m_keyLook;
        if (record)
            space->LookAndInfoInto(look, *record);
        else
            space->LookInto(look);
        add(look.colour);
        add(look.hasUsageBar);
        add(std::hash<double>()(look.usage));
        add(look.selected);
        add(look.warning);
        add(look.dimmed);
        // Not the veil's level: a block repaints itself whenever it changes (its fade-in after
        // the first paint, the highlight of a volume's parts), and a fade that ended since
        // is no change of the picture.
        add(look.volumeMark);
        add(space->HasFocus());
        addText(look.line1);
        addText(look.line2);
        addText(look.line3);
    }
    return key;
}

bool CDiskViewDrive::HasReportRow(CDiskviewPartGui* space)
{
    // A partition the engine keeps hidden (region position -1) has no block in the map, and no
    // row in the list either.
    auto* used = space->AsUsedSpace();
    return used != nullptr && used->RegionPosition() != -1;
}

void CDiskViewDrive::LayoutBasicRow(const RECT& area)
{
    if (!GetSafeHwnd())
        return;
    std::vector<std::vector<CDiskviewPartGui*>> spaces;
    LayoutLists(spaces);
    std::vector<std::vector<hvdv::BlockSource>> lists(spaces.size());
    for (size_t l = 0; l < spaces.size(); ++l) {
        for (CDiskviewPartGui* space : spaces[l]) {
            int position = -1;
            if (auto* used = space->AsUsedSpace())
                position = used->RegionPosition();
            else if (auto* unused = space->AsUnusedSpace())
                position = unused->RegionPosition();
            lists[l].push_back({space->GetSize(), position, UnitsOf(space)});
        }
    }
    // The minimum widths are kept for the blocks that are shown: an entry the engine hides
    // (region position -1) would otherwise leave its minimum width empty at the row's end.
    int shownUnits = 0;
    for (const auto& list : lists)
        for (const hvdv::BlockSource& source : list)
            if (source.position != -1)
                shownUnits += source.units;
    const auto placed = hvdv::LayoutRow(area, hvdv::CDriveRowPainter::RowMetrics(), shownUnits, GetSize(), lists);
    std::vector<std::pair<hvdv::CPartGadget*, CRect>> blocks;
    m_laidOut.clear();
    for (size_t l = 0; l < spaces.size(); ++l) {
        for (size_t i = 0; i < spaces[l].size(); ++i) {
            CDiskviewPartGui* space = spaces[l][i];
            m_laidOut.push_back(space);
            const hvdv::BlockPlacement* p = hvdv::FindPlacement(placed, static_cast<int>(l), static_cast<int>(i));
            if (p)
                blocks.emplace_back(space, CRect(p->rect));
            else if (space->GetSafeHwnd())
                space->ShowWindow(SW_HIDE);   // not placed in this pass: no stale block on screen
        }
    }
    hvdv::CPartGadget::PlaceAll(this, blocks);
}

void CDiskViewDrive::PlaceSpaces(UINT, int cx, int cy)
{
    LayoutBasicRow(RECT{0, 0, cx, cy});
}

// ---- painting ----

void CDiskViewDrive::Paint(CDC& dc, const CRect& client)
{
    try {
        PaintBackground(dc, client);
        PaintHeader(dc, client);
        PaintSpaces(dc);
        DrawFocus(dc, client);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        // The row stays as last painted.
    }
}

void CDiskViewDrive::PaintBackground(CDC& dc, const RECT& rect)
{
    hvdv::CDriveRowPainter::PaintBackground(dc.GetSafeHdc(), rect, SpaceCount() != 0);
}

void CDiskViewDrive::PaintHeader(CDC& dc, const RECT& rect)
{
    hvdv::DriveLook look;
    look.title = static_cast<LPCWSTR>(TitleText());
    look.kindText = static_cast<LPCWSTR>(KindText());
    look.sizeText = static_cast<LPCWSTR>(SizeText());
    look.stateLine = hvdv::StateWithDetail(static_cast<LPCWSTR>(StateText()), static_cast<LPCWSTR>(StateDetailText()));
    // Red while something runs on the disk, not while an operation's dialog still waits.
    look.busy = GetState() == hvdv::eStateBusy || ShowsOperation();
    look.selected = IsSelected();
    look.hasSpaces = SpaceCount() != 0;
    look.showChildButton = ShowChildButton();
    look.icon = Icon();
    look.boldFont = BoldFont();
    look.normalFont = NormalFont();
    hvdv::CDriveRowPainter::PaintHeader(dc.GetSafeHdc(), rect, look);
}

void CDiskViewDrive::PaintSpaces(CDC& dc)
{
    std::vector<std::vector<CDiskviewPartGui*>> lists;
    LayoutLists(lists);
    for (const auto& list : lists)
        for (CDiskviewPartGui* space : list)
            if (space->IsShown())
                space->PrintSpace(this, dc);
}

void CDiskViewDrive::DrawFocus(CDC& dc, const RECT& rect)
{
    hvdv::CDriveRowPainter::DrawFocus(dc.GetSafeHdc(), rect, HasFocus());
}

// ---- texts ----

int CDiskViewDrive::IconId() { return static_cast<int>(hvdv::DriveIconId(RowKindOf(), GetType(), GetDriveState())); }

CString CDiskViewDrive::KindText()
{
    const UINT id = hvdv::DriveKindTextId(RowKindOf());
    return id ? Shell().LoadText(id) : CString();
}

CString CDiskViewDrive::StateText()
{
    // Engine state 10 has its own text (IDS_STATE_CHANGING_LAYOUT); the header's red colour still follows IsBusy.
    const hvdv::TextId t = hvdv::DriveStateTextId(ShowsOperation(), GetOperationCode(), GetState());
    CString text = Shell().LoadText(t.id);
    if (!t.withPercent)
        return text;
    CString out;
    out.Format(static_cast<LPCWSTR>(text), GetPercent());
    return out;
}

CString CDiskViewDrive::StateDetailText()
{
    const UINT id
        = hvdv::DriveStateDetailId(RowKindOf(), IsBusy(), GetDriveState(), hvdv::FailurePredicted(GetSMART()));
    return id ? Shell().LoadText(id) : CString();
}

CString CDiskViewDrive::TitleText()
{
    CString text;
    text.Format(static_cast<LPCWSTR>(Shell().LoadText(IDS_DISK_NUMBER)), GetNumber());
    return text;
}

CString CDiskViewDrive::SizeText()
{
    return Shell().SizeText(SizeBytes());
}

bool CDiskViewDrive::IsBusy()
{
    return GetState() == hvdv::eStateBusy || IsBusyNow();
}

void CDiskViewDrive::ReloadIcon()
{
    // A dynamic row asks at every rescan: the icon it has is kept while it is the same picture
    // (the same id from the same setting of the resource module).
    const int id = IconId();
    const HINSTANCE module = AfxGetResourceHandle();
    const LONG serial = AfxGetResourceHandleSerial();
    if (Icon() && id == m_iconId && module == m_iconModule && serial == m_iconSerial)
        return;
    m_iconId = id;
    m_iconModule = module;
    m_iconSerial = serial;
    HBITMAP icon = LoadResourceBitmap32(static_cast<UINT>(id));
    if (icon) {
        HBITMAP premultiplied = PremultiplyAlphaBitmap(icon);
        if (premultiplied && premultiplied != icon) {
            ::DeleteObject(icon);
            icon = premultiplied;
        }
    }
    SetIcon(icon);   // the previous icon is deleted
}

// ---- details, menus, selection ----

void CDiskViewDrive::ShowDetails()
{
    if (!IsSelected())
        return;
    hvdv::DriveInfo info;
    GetInfo(info);
    Shell().ShowDiskDetails(info);
}

void CDiskViewDrive::RefreshDetails()
{
    if (!IsSelected()) {
        // A change of the row (a mirror broken or removed) changes what its selected space
        // offers: the panel follows without waiting for another click.
        for (int i = 0; i < FlatSpaceCount(); ++i)
            if (CDiskviewPartGui* space = SpaceAt(i); space && space->IsSelected())
                hvdv::CPartGadget::NotifyGadget(space, hvdv::CPartGadget::kCmdDetailsAndLinks, true);
        return;
    }
    try {
        Shell().RebuildTaskPanelLinks();
        hvdv::DriveInfo info;
        GetInfo(info);
        Shell().ShowDiskDetails(info);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}

void CDiskViewDrive::OnMenuCommandChosen(UINT command) { Host().KeepMenuTarget(command, GetId(), true); }

HMENU CDiskViewDrive::LoadContextMenu()
{
    const hvdv::MenuChoice choice
        = hvdv::ContextMenuFor(MenuKind(), IsOccupied(), GetType(), GetType(), Shell().IsWipingEnabled());
    HMENU menu = hvdv::LoadChoiceMenu(AfxGetResourceHandle(), choice);
    if (menu) {
        // The map's facts are read once for all the items.
        const hvdv::ChildAnswer answers = Host().CommandAnswers();
        hvdv::ApplyCommandStates(::GetSubMenu(menu, 0), [&answers](UINT id) {
            const DWORD mask = hvdv::CommandMaskForId(id);
            return !mask || answers(mask);
        });
    }
    return menu;
}

HMENU CDiskViewDrive::LoadSelectionMenu()
{
    if (IsSelected())
        return LoadContextMenu();
    for (int i = 0; i < FlatSpaceCount(); ++i) {
        CDiskviewPartGui* space = SpaceAt(i);
        if (space && space->IsSelected())
            return space->LoadContextMenu();
    }
    return nullptr;
}

void CDiskViewDrive::OnSelect()
{
    hvdv::DriveInfo info;
    GetInfo(info);
    Host().SelectDriveAndFocus(GetId());
    Shell().SelectReportRow(hvdv::ReportRowKey()); // a disk has no row: the list's selection goes
    Shell().RebuildTaskPanelLinks();
    Shell().ShowDiskDetails(info);
}

void CDiskViewDrive::OnLeftUp(UINT, CPoint)
{
    OnSelect();
}

void CDiskViewDrive::OnRightUp(UINT, CPoint)
{
    OnSelect();
}

void CDiskViewDrive::Select()
{
    if (IsSelectedFlag())
        return;
    SetSelectedFlag(true);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CDiskViewDrive::Deselect()
{
    if (!IsSelectedFlag())
        return;
    SetSelectedFlag(false);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CDiskViewDrive::SelectSpace(DWORD id)
{
    for (int i = FlatSpaceCount() - 1; i >= 0; --i) {
        CDiskviewPartGui* space = SpaceAt(i);
        if (space && space->GetId() == id) {
            space->HighlightOn();
            return;
        }
    }
}

void CDiskViewDrive::DeselectAll()
{
    for (int i = FlatSpaceCount() - 1; i >= 0; --i)
        if (CDiskviewPartGui* space = SpaceAt(i))
            space->HighlightOff();
    Deselect();
}

bool CDiskViewDrive::HasSelectedSpace(DWORD id)
{
    bool any = false;
    for (int i = FlatSpaceCount() - 1; i >= 0; --i) {
        CDiskviewPartGui* space = SpaceAt(i);
        if (space && (id == static_cast<DWORD>(-1) || space->GetId() == id))
            any = any || space->IsSelected();
    }
    return any;
}

// ---- operations ----

bool CDiskViewDrive::IsAnySpaceBusy()
{
    for (int i = FlatSpaceCount() - 1; i >= 0; --i) {
        CDiskviewPartGui* space = SpaceAt(i);
        if (space && space->IsBusySpace())
            return true;
    }
    return false;
}

void CDiskViewDrive::StartOperation(hvdv::OperationCode code)
{
    // A cancel is applied at once: stored as the row's code it would replace the code of the
    // operation that runs (and its status text), and a running row starts no second worker.
    if (code == hvdv::opcode::Cancel) {
        RequestCancel();
        return;
    }
    // Refused by the same state the commands' answers read (DriveFactsNow), so that a command
    // they offer starts, and one they would not offer is refused with its reason.
    if (!IsOccupied() && !IsAnySpaceBusy()) {
        StartWith(code);
        return;
    }
    if (IsSelected() || HasSelectedSpace(static_cast<DWORD>(-1)))
        Shell().ShowAppMessage(IDS_DRIVE_BUSY, MB_ICONWARNING);
}

void CDiskViewDrive::OperationStart(hvdv::OperationCode code)
{
    CDiskviewDevice::OperationStart(code);
    SetCursorId(IDC_WAIT);
    if (GetSafeHwnd()) {
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        NotifyGadget(this, kCmdDetailsAndLinks, true);
    }
}

void CDiskViewDrive::OperationEnd()
{
    CDiskviewDevice::OperationEnd();
    if (GetSafeHwnd()) {
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        NotifyGadget(this, kCmdDetailsAndLinks, true);
    }
    SetCursorId(IDC_ARROW);
}

void CDiskViewDrive::OnAwaitingAnswerChanged()
{
    if (GetSafeHwnd()) {
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        NotifyGadget(this, kCmdDetailsAndLinks, true);
    }
}

void CDiskViewDrive::RequestCancel()
{
    if (IsSelected() && (IsRunning() || IsBusyFlag())) {
        SetCancelRequest(true);
        return;
    }
    // A row's worker may run the cancel code too.
    hvdv::CExclusiveLock lock(&m_childLock);
    for (int i = 0; i < FlatSpaceCount(); ++i) {
        CDiskviewPartGui* space = SpaceAt(i);
        if (space && space->IsSelected())
            space->RequestOperationCancel();
    }
}

void CDiskViewDrive::Run()
{
    SetCursorId(IDC_WAIT);
    try {
        if (GetOperationCode() == hvdv::opcode::Cancel)
            RequestCancel();
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    SetCursorId(IDC_ARROW);
}

hvdv::CSpaceSnapshot CDiskViewDrive::SnapshotSpaces(const std::function<bool(CDiskviewPartGui*)>& pick)
{
    hvdv::CSpaceSnapshot snapshot;
    hvdv::CExclusiveLock lock(&m_childLock);
    for (int i = FlatSpaceCount() - 1; i >= 0; --i) {
        CDiskviewPartGui* space = SpaceAt(i);
        if (space && pick(space))
            snapshot.Add(space);
    }
    return snapshot;
}

// ---- enabling and info ----

hvdv::DriveFacts CDiskViewDrive::DriveFactsNow()
{
    hvdv::DriveFacts d;
    d.busy = IsOccupied();
    d.awaitingAnswer = IsAwaitingAnswer();
    d.code = GetOperationCode();
    d.anySpaceBusy = IsAnySpaceBusy();
    d.selected = IsSelected();
    d.cancelRequested = IsCancelRequested();
    return d;
}

hvdv::ChildAnswer CDiskViewDrive::CommandAnswers()
{
    return [drive = DriveFactsNow()](DWORD mask) { return hvdv::IsDriveBaseCommandEnabled(drive, mask); };
}

bool CDiskViewDrive::IsCommandEnabled(DWORD mask)
{
    if (mask != hvdv::mask::Rescan)
        return CDiskviewDevice::IsCommandEnabled(mask);
    const bool optical = GetType() == hvdv::eOpticalDrive || GetType() == hvdv::eOpticalWriter;
    return hvdv::IsRowRescanEnabled(DriveFactsNow(), optical);
}

void CDiskViewDrive::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewDevice::GetInfo(info);
    info.m_title = TitleText();
    info.m_kindText = KindText();
    info.m_statusText = hvdv::StateWithDetail(static_cast<LPCWSTR>(StateText()),
                                              static_cast<LPCWSTR>(StateDetailText())).c_str();
    info.m_sizeText = SizeText();
    info.m_size = SizeBytes();
}

hvdv::DrivePropertiesRequest CDiskViewDrive::PropertiesRequest()
{
    hvdv::DrivePropertiesRequest r;
    const hvdv::TextLoader load = CDiskviewPartGui::ShellTexts();
    auto text = [](const wchar_t* engineText) { return std::wstring(engineText ? engineText : L""); };
    const int busType = GetDeviceBusType();
    r.caption = hvdv::TrimBoth(text(GetDeviceCaption())).c_str();
    r.caption += L" ";
    r.caption += load(hvdv::BusTypeTextId(busType)).c_str();
    hvdv::BusAddress address;
    address.busNumber = GetDeviceBusNumber();
    address.target = GetDeviceTarget();
    address.lun = GetDeviceLun();
    address.channel = GetDeviceChanel();
    r.busAddress = hvdv::BusAddressText(busType, address, load).c_str();
    r.diskSize = GetSize();
    if (hvdv::LayoutKnown(GetType(), GetState())) {
        r.partitionStyle = hvdv::PartitionStyleText(GetType()).c_str();
        r.freeSize = GetDiskFreeSize();
    } else {
        // Without a medium, or with a table that cannot be read, neither is known.
        r.partitionStyle = load(IDS_STATE_UNKNOWN).c_str();
        r.freeText = r.partitionStyle;
    }
    r.cylinders = GetGeometry(0);
    r.heads = GetGeometry(1);
    r.sectorsPerTrack = GetGeometry(2);
    r.bytesPerSector = static_cast<DWORD>(GetGeometry(3));
    r.title = TitleText();
    r.kind = KindText();
    hvdv::SmartRecord smart;
    const DWORD* smartValues = GetSMART();
    if (smartValues)
        std::copy(smartValues, smartValues + 4, smart.value);
    r.state = hvdv::DriveStateText(GetDriveState(), GetState(), GetDriveLayout(), smartValues ? &smart : nullptr, load)
                  .c_str();
    // The dialog's device line: its caption and the kind of device (a CD drive, else a hard disk).
    const bool optical = GetType() == hvdv::eOpticalDrive;
    r.firstType = load(optical ? IDS_OPTICAL_DEVICE_CAPTION : IDS_DISK_DEVICE_CAPTION).c_str();
    r.secondType = load(optical ? IDS_OPTICAL_DRIVE : IDS_HARD_DISK).c_str();
    r.serialNumber = hvdv::TrimBoth(text(GetDeviceSerial())).c_str();
    r.revision = text(GetDeviceRevision()).c_str();
    return r;
}

void CDiskViewDrive::ShowProperties()
{
    hvdv::CDiskMapDialogs::Current().ShowDriveProperties(PropertiesRequest());
}
