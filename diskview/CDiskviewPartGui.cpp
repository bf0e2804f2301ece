/*
 * This class is a space block on the disk map, and its own defaults describe an unused space: free
 * space, an unallocated region or the extended partition. It binds to its engine entry by drive
 * number, drive kind and index, and fills a look of colour, three text lines, usage bar and
 * caption strip for the shared painter. It tracks selection and operation state with cursor
 * changes and repaint requests. The engine's progress, wipe and error callbacks land here: they
 * set the percent, throttle repaints through RepaintDue and answer through ContinueAnswer. Command
 * enabling gathers the space's facts once into a predicate, which the context menu and the
 * details' command mask both use.
 */
#include "CDiskviewPartGui.h"

#include "CCaptionBitmaps.h"
#include "CAwaitingAnswer.h"
#include "CDiskMapDialogs.h"
#include "CEalBridge.h"
#include "CLibConfig.h"
#include "DiskContextMenu.h"
#include "DiskMapTexts.h"
#include "PartInfo.h"
#include "SpaceProgress.h"
#include "QuonrsIds.h"

namespace {

hvdv::IDiskMapShell& Shell() { return hvdv::CDiskMapShell::Current(); }

// Slots outside the nine named ones get the fixed unallocated colour.
DWORD ColourOfSlot(hvdv::ColourSlot slot)
{
    const hvdv::CLibConfig* c = hvdv::CLibConfig::Current();
    switch (slot) {
    case hvdv::kPrimaryColourSlot: return c->PrimaryColour();
    case hvdv::kLogicalColourSlot: return c->LogicalColour();
    case hvdv::kExtendedColourSlot: return c->ExtendedColour();
    case hvdv::kFreeSpaceColourSlot: return c->FreeSpaceColour();
    case hvdv::kVolumeColourSlot: return c->VolumeColour();
    case hvdv::kStripedColourSlot: return c->Volume5Colour();
    case hvdv::kSpannedColourSlot: return c->Volume6Colour();
    case hvdv::kMirroredColourSlot: return c->Volume7Colour();
    case hvdv::kRaid5ColourSlot: return c->Volume8Colour();
    default: return hvdv::kUnallocatedColour;
    }
}

// A zero id gives an empty string; with withPercent the loaded text is a format, so a percent of
// 40 is filled into it.
CString Formatted(const hvdv::TextId& t, int percent)
{
    if (!t.id)
        return CString();
    CString text = Shell().LoadText(t.id);
    if (!t.withPercent)
        return text;
    CString out;
    out.Format(static_cast<LPCWSTR>(text), percent);
    return out;
}

} // namespace

CDiskviewPartGui::CDiskviewPartGui(hvdv::EDeviceType kind, int index) : tCSpace(kind, index) {}

CDiskviewPartGui::~CDiskviewPartGui() = default;

// Drive number, drive kind and bound kind are kept because Rebind and StandsForEntryAt rebuild the
// engine pointer from them.
void CDiskviewPartGui::Bind(int driveNumber, hvdv::EDeviceType driveKind, hvdv::EDeviceType kind)
{
    m_driveNumber = driveNumber;
    m_driveKind = driveKind;
    m_bindKind = kind;
    SetType(kind);
    ResetPointer(driveNumber, driveKind, GetNumber(), kind, BindValue());
}

// Moves the space to another index on the same drive, keeping the drive and its current type.
void CDiskviewPartGui::Rebind(int index)
{
    SetNumber(index);
    ResetPointer(m_driveNumber, m_driveKind, index, GetType(), BindValue());
}

bool CDiskviewPartGui::StandsForEntryAt(int driveNumber, hvdv::EDeviceType driveKind, int index)
{
    CEalBridge probe;
    return StandsForEntryAt(driveNumber, driveKind, index, probe);
}

bool CDiskviewPartGui::StandsForEntryAt(int driveNumber, hvdv::EDeviceType driveKind, int index, CEal& probe)
{
    // A new object binds from its drive's number and kind, which this one must share.
    if (driveNumber != m_driveNumber || driveKind != m_driveKind)
        return false;
    // True only when the probe reaches that entry with this space's bound kind and the entry
    // compares equal to this space.
    return probe.ResetPointer(driveNumber, driveKind, index, m_bindKind, BindValue()) && probe.Compare(this);
}

int CDiskviewPartGui::BitmapId1() { return hvdv::CLibConfig::Current()->CaptionBitmapLeft(); }
int CDiskviewPartGui::BitmapId2() { return hvdv::CLibConfig::Current()->CaptionBitmapMiddle(); }
int CDiskviewPartGui::BitmapId3() { return hvdv::CLibConfig::Current()->CaptionBitmapRight(); }

// ---- appearance ----

DWORD CDiskviewPartGui::Colour()
{
    // The colour follows the space's type through its slot, so a type change alone recolours the
    // block.
    return ColourOfSlot(hvdv::ColourSlotForKind(GetType()));
}

CString CDiskviewPartGui::CaptionText()
{
    return Line1();
}

CString CDiskviewPartGui::Line2()
{
    return SizeText();
}

CString CDiskviewPartGui::StatusText()
{
    return Formatted(hvdv::UnusedStatusTextId(IsCancelRequested(), ShowsOperation(), GetOperationCode()), GetPercent());
}

void CDiskviewPartGui::LookAndInfoInto(hvdv::SpaceLook& look, PartInfo& info)
{
    GetInfo(info);
    LookInto(look);
}

void CDiskviewPartGui::WriteLines(hvdv::SpaceLook& l)
{
    const CString line1 = Line1(), line2 = Line2(), line3 = Line3();
    // Each line is copied with its explicit length into the look's wide strings.
    l.line1.assign(line1.GetString(), static_cast<size_t>(line1.GetLength()));
    l.line2.assign(line2.GetString(), static_cast<size_t>(line2.GetLength()));
    l.line3.assign(line3.GetString(), static_cast<size_t>(line3.GetLength()));
}

// The usage is the ratio of used to total size, and volumeMark is always cleared here. The three
// strip bitmaps come from the BitmapId hooks, which is how a logical drive swaps its strip.
void CDiskviewPartGui::FillFields(hvdv::SpaceLook& l)
{
    l.colour = Colour();
    l.hasUsageBar = HasUsageBar();
    l.usage = hvdv::UsageRatio(UsedSize(), GetSize());
    l.selected = IsSelected();
    l.warning = LineWarning();
    l.dimmed = IsDimmed();
    l.fadeLevel = VeilLevel();
    l.volumeMark = false;
    l.boldFont = BoldFont();
    l.normalFont = NormalFont();
    l.strip[0] = hvdv::CCaptionBitmaps::Get(BitmapId1());
    l.strip[1] = hvdv::CCaptionBitmaps::Get(BitmapId2());
    l.strip[2] = hvdv::CCaptionBitmaps::Get(BitmapId3());
}

void CDiskviewPartGui::PaintBackgroundGradient(CDC& dc, const RECT& rect)
{
    hvdv::CSpaceBlockPainter::PaintBackgroundGradient(dc.GetSafeHdc(), rect, Look());
}

void CDiskviewPartGui::PaintBackgroundFlat(CDC& dc, const RECT& rect)
{
    hvdv::CSpaceBlockPainter::PaintBackgroundFlat(dc.GetSafeHdc(), rect, Look());
}

void CDiskviewPartGui::PaintVeil(CDC& dc, const RECT& rect)
{
    // The veil's alpha comes from the dimmed flag and the current veil level, not from the look.
    hvdv::CSpaceBlockPainter::PaintVeil(dc.GetSafeHdc(), rect, hvdv::VeilAlpha(IsDimmed(), VeilLevel()));
}

void CDiskviewPartGui::PaintUsageBarFlat(CDC& dc, const RECT& rect)
{
    hvdv::CSpaceBlockPainter::PaintUsageBarFlat(dc.GetSafeHdc(), rect, Look());
}

void CDiskviewPartGui::PaintUsageBarGradient(CDC& dc, const RECT& rect)
{
    hvdv::CSpaceBlockPainter::PaintUsageBarGradient(dc.GetSafeHdc(), rect, Look());
}

void CDiskviewPartGui::PaintTexts(CDC& dc, const RECT& rect)
{
    hvdv::CSpaceBlockPainter::PaintTexts(dc.GetSafeHdc(), rect, Look());
}

void CDiskviewPartGui::DrawFocus(CDC& dc, const RECT& rect)
{
    if (HasFocus())
        ::DrawFocusRect(dc.GetSafeHdc(), &rect);
}

void CDiskviewPartGui::PrintAt(CDC& dc, const CRect& r)
{
    hvdv::CSpaceBlockPainter::PrintSpace(dc.GetSafeHdc(), r, Look(), Shell().GradientStyle());
}

void CDiskviewPartGui::PrintSpace(CWnd* reference, CDC& dc)
{
    // With no reference window or no window of its own, nothing is printed.
    if (!reference || !GetSafeHwnd())
        return;
    CRect r;
    GetWindowRect(&r);
    reference->ScreenToClient(&r);
    // A block the DC does not reach is not drawn: a row's paint covers what shows of the row,
    // often a part of it.
    RECT reach{};
    const int kind = ::GetClipBox(dc.GetSafeHdc(), &reach);
    // A clip box of ERROR leaves the reach unknown, so the block is printed. NULLREGION, or a box
    // that misses the block's rectangle, skips it.
    if (kind == NULLREGION || (kind != ERROR && !::IntersectRect(&reach, &reach, &r)))
        return;
    PrintAt(dc, r);
}

// ---- selection and operation state ----

void CDiskviewPartGui::HighlightOn()
{
    // A second call changes nothing, so the veil level is not reset while the space stays
    // selected.
    if (IsSelectedFlag())
        return;
    SetSelectedFlag(true);
    SetVeilLevel(hvdv::CFadeAnimation::kHighlightLevel);
}

void CDiskviewPartGui::HighlightOff()
{
    if (!IsSelectedFlag())
        return;
    SetSelectedFlag(false);
    SetVeilLevel(hvdv::CFadeAnimation::kNormalLevel);
}

void CDiskviewPartGui::OperationStart(hvdv::OperationCode code)
{
    // The common state starts first, so the repaint and details that follow already see the
    // running code.
    CDiskviewDevice::OperationStart(code);
    SetCursorId(IDC_WAIT);
    RequestRepaint(true);
    // Posted, not sent: a worker that waits for the user-interface thread while that thread
    // waits for the worker would never return.
    NotifyGadget(this, kCmdDetailsAndLinks, true);
}

void CDiskviewPartGui::OperationEnd()
{
    CDiskviewDevice::OperationEnd();
    RequestRepaint(false);
    SetCursorId(IDC_ARROW);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
}

void CDiskviewPartGui::ResetOperationState()
{
    CDiskviewDevice::ResetOperationState();
    SetCursorId(IDC_ARROW);
}

bool CDiskviewPartGui::StartOperation(hvdv::OperationCode code)
{
    // The code of a running operation selects its status text: it is not overwritten.
    return StartWith(code) != nullptr;
}

int CDiskviewPartGui::ConfirmedWipeMethod(bool askedAlready, const std::wstring& target)
{
    hvdv::CAwaitingAnswer asking({this});
    hvdv::WipeMethodRequest request;
    request.target = target.c_str();
    const hvdv::WipeMethodAnswer answer = hvdv::CDiskMapDialogs::Current().AskWipeMethod(request);
    // A cancelled dialog answers -1, the same as a declined question below.
    if (answer.method == hvdv::WipeMethodAnswer::kCancelled)
        return -1;
    // With the method dialog switched off nothing else would stand between a click and the loss
    // of the data: ask once.
    if (!answer.asked && !askedAlready
        && Shell().ShowAppMessageText(hvdv::WipeQuestionText(target, ShellTexts()).c_str(),
                                      MB_OKCANCEL | MB_ICONEXCLAMATION)
            != IDOK)
        return -1;
    // The chosen method is returned only after any extra question was accepted.
    return answer.method;
}

hvdv::TextLoader CDiskviewPartGui::ShellTexts()
{
    // The loader captures nothing and reads through the current shell on each call, so it may
    // outlive this space.
    return [](UINT id) { return std::wstring(static_cast<LPCWSTR>(Shell().LoadText(id))); };
}

hvdv::SizeFormatter CDiskviewPartGui::ShellSizes()
{
    return [](unsigned __int64 bytes) {
        return std::wstring(static_cast<LPCWSTR>(Shell().SizeText(static_cast<__int64>(bytes))));
    };
}

void CDiskviewPartGui::RequestUpdate(bool throttled)
{
    // A throttled request is dropped until a repaint is due; an unthrottled one always repaints
    // and refreshes the details.
    if (throttled) {
        if (!RepaintDue())
            return;
    }
    RequestRepaint(false);
    NotifyGadget(this, kCmdDetails, true);
}

void CDiskviewPartGui::OnAwaitingAnswerChanged()
{
    RequestRepaint(false);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
}

// ---- engine callbacks ----

int CDiskviewPartGui::ContinueAnswer() const
{
    // 1 to go on and 0 to stop, by the shared rule over the running, busy and cancel state.
    return hvdv::ContinueRule(IsRunning(), IsBusyFlag(), IsCancelRequested()) ? 1 : 0;
}

int CDiskviewPartGui::Progress(int percent)
{
    SetPercent(percent);
    // Format progress is shown as it comes.
    RequestUpdate(false);
    OnPercentShown();
    return ContinueAnswer();
}

int CDiskviewPartGui::StructurProgress(int) { return ContinueAnswer(); }
int CDiskviewPartGui::Output(void*) { return ContinueAnswer(); }

// Each refusal shows its message and answers 1.
int CDiskviewPartGui::InsufficientRights()
{
    Shell().ShowAppMessage(IDS_FORMAT_NO_RIGHTS, MB_ICONHAND);
    return 1;
}

int CDiskviewPartGui::FsNotSupported()
{
    Shell().ShowAppMessage(IDS_FORMAT_FILE_SYSTEM_NOT_SUPPORTED, MB_ICONHAND);
    return 1;
}

int CDiskviewPartGui::VolumeInUse()
{
    Shell().ShowAppMessage(IDS_FORMAT_VOLUME_IN_USE, MB_ICONHAND);
    return 1;
}

int CDiskviewPartGui::ClusterSizeTooSmall()
{
    Shell().ShowAppMessage(IDS_FORMAT_CLUSTER_TOO_SMALL, MB_ICONHAND);
    return 1;
}

int CDiskviewPartGui::VolumeTooBig()
{
    Shell().ShowAppMessage(IDS_FORMAT_VOLUME_TOO_BIG, MB_ICONHAND);
    return 1;
}

int CDiskviewPartGui::ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error,
                                        int)
{
    if (error != 0) {
        // The answer starts at 6 and the report may change it; only IDCANCEL stops the wipe with
        // 0.
        int answer = 6;
        ReportError(static_cast<EErrorType>(1), 247, error, &answer);
        return answer == IDCANCEL ? 0 : 1;
    }
    // The engine has started: the wipe shows from here on.
    if (IsAwaitingAnswer())
        SetAwaitingAnswer(false);
    // Inside the throttle interval the percent is not recomputed, but the answer still comes from
    // ContinueAnswer.
    if (RepaintDue()) {
        bool stop = false;
        const int percent = hvdv::WipeSpacePercent(GetPercent(), a, b, c, d, e, f, &stop);
        // The percent rule can stop the wipe itself, answering 0 before the shown percent changes.
        if (stop)
            return 0;
        SetPercent(percent);
        RequestUpdate(false);
        OnPercentShown();
    }
    return ContinueAnswer();
}

int CDiskviewPartGui::Callback(EAction action, DWORD value)
{
    // Start and end show 0 and 100 regardless of the throttle.
    if (action == eStart) {
        SetPercent(0);
        RequestUpdate(false);
    } else if (action == eEnd) {
        SetPercent(100);
        RequestUpdate(false);
    }
    if (RepaintDue()) {
        // The engine's value is capped, so 130 shows as 100.
        SetPercent(static_cast<int>(value > 100 ? 100 : value));
        RequestUpdate(false);
    }
    return ContinueAnswer();
}

int CDiskviewPartGui::HVDIWaitForNewDevice(int percent, DWORD)
{
    // The space is busy from the first call on, so the answer below does not stop a wait
    // that merely started inside the throttle interval.
    if (!IsBusyFlag()) {
        m_busy.store(1);
        SetOperationCode(hvdv::opcode::WaitForDevice);
    }
    if (RepaintDue()) {
        SetPercent(percent);
        RequestUpdate(false);
    }
    // From 100 the wait is over: it shows 100, clears busy and the code, and repaints again so the
    // idle state shows.
    if (percent > 99) {
        SetPercent(100);
        RequestUpdate(false);
        m_busy.store(0);
        SetOperationCode(hvdv::opcode::Idle);
        RequestUpdate(false);
    }
    // This callback answers the other way round: 0 to go on, 1 to stop.
    return ContinueAnswer() ? 0 : 1;
}

int CDiskviewPartGui::Progress(__int64 done, __int64 total)
{
    SetPercent(hvdv::EditorPercent(done, total));
    // A call with done below total asks for a throttled repaint; the last one, with done equal to
    // total, always repaints.
    RequestUpdate(done < total);
    return ContinueAnswer();
}

NDiskEditor::EPromptAnswer CDiskviewPartGui::Prompt(NDiskEditor::EPromptReason reason)
{
    // A reason with no prompt box answers 0 without asking; otherwise the pressed button becomes
    // the editor's answer for that reason.
    const hvdv::PromptBox box = hvdv::PromptBoxFor(static_cast<int>(reason));
    if (!box.textId)
        return static_cast<NDiskEditor::EPromptAnswer>(0);
    const int button = Shell().ShowAppMessage(box.textId, box.flags);
    return static_cast<NDiskEditor::EPromptAnswer>(hvdv::PromptAnswer(static_cast<int>(reason), button));
}

// ---- gadget events ----

std::wstring CDiskviewPartGui::GetToolTipText()
{
    // Unused spaces (regions, free spaces, the extended partition): "Free space" and the size.
    const UINT kUnusedTip = IDS_FREE_SPACE;
    return std::wstring(static_cast<LPCWSTR>(Shell().LoadText(kUnusedTip))) + L"\n" +
           static_cast<LPCWSTR>(SizeText());
}

void CDiskviewPartGui::ShowDetails()
{
    PartInfo info;
    GetInfo(info);
    // The details pane changes only for a selected space; the report rows and tooltip always
    // follow.
    if (IsSelected())
        Shell().ShowPartitionDetails(info);
    Shell().UpdateReportRows(GetId(), info);
    UpdateToolTip();
}

void CDiskviewPartGui::RefreshDetails()
{
    PartInfo info;
    GetInfo(info);
    // Only a selected space rebuilds the task links and details, but every space updates its
    // report rows, repaints and refreshes its tooltip.
    if (IsSelected()) {
        try {
            Shell().RebuildTaskPanelLinks();
        } catch (...) {
            // A call into the application: the details and report rows below still follow.
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        Shell().ShowPartitionDetails(info);
    }
    Shell().UpdateReportRows(GetId(), info);
    RequestRepaint(false);
    UpdateToolTip();
}

void CDiskviewPartGui::SelectInView()
{
    // The keyboard moves the selection on from the map.
    Host().SelectAndFocus(GetId());
    // The host's selection comes first, then the report row, the links and the details, which read
    // that selection.
    Shell().SelectReportRow(ReportKey());
    PartInfo info;
    GetInfo(info);
    Shell().RebuildTaskPanelLinks();
    Shell().ShowPartitionDetails(info);
}

void CDiskviewPartGui::OnLeftUp(UINT, CPoint)
{
    SelectInView();
}

void CDiskviewPartGui::OnRightUp(UINT, CPoint)
{
    SelectInView();
}

void CDiskviewPartGui::OnMenuCommandChosen(UINT command) { Host().KeepMenuTarget(command, GetId(), false); }

HMENU CDiskviewPartGui::LoadContextMenu()
{
    const bool wiping = Shell().IsWipingEnabled();
    // The menu is chosen from the space's menu kind, occupancy, type, drive kind and whether
    // wiping is on.
    const hvdv::MenuChoice choice = hvdv::ContextMenuFor(MenuKind(), IsOccupied(), GetType(), DriveKind(), wiping);
    HMENU menu = hvdv::LoadChoiceMenu(AfxGetResourceHandle(), choice);
    if (menu) {
        // The map's facts are read once for all the items.
        const hvdv::ChildAnswer answers = Host().CommandAnswers();
        hvdv::ApplyCommandStates(::GetSubMenu(menu, 0), [wiping, &answers](UINT id) {
            // An item with no command mask stays enabled, and wipe-free-space items stay disabled
            // while wiping is off, whatever the facts say.
            const DWORD mask = hvdv::CommandMaskForId(id);
            if (!mask)
                return true;
            if (hvdv::IsWipeFreeSpaceCommand(id) && !wiping)
                return false;
            return answers(mask);
        });
    }
    return menu;
}

// ---- enabling and info ----

hvdv::SpaceFacts CDiskviewPartGui::Facts()
{
    hvdv::SpaceFacts f;
    // Any menu kind but FreeSpace counts as an unallocated space.
    f.cls = MenuKind() == hvdv::MenuObject::FreeSpace ? hvdv::SpaceClass::FreeSpace : hvdv::SpaceClass::Unallocated;
    f.kind = GetType();
    f.busy = IsOccupied();
    f.awaitingAnswer = IsAwaitingAnswer();
    f.pendingCode = GetOperationCode();
    f.cancelRequested = IsCancelRequested();
    f.selected = IsSelected();
    f.state = GetState();
    f.driveState = static_cast<int>(GetDriveState());
    // A volume part reads its volume's health; what its disk takes is the disk's own state.
    CEal disk;
    // When the disk's entry cannot be reached, the disk state is eStateUnknown.
    f.diskState = disk.ResetPointer(DriveNumber(), DriveKind()) ? disk.GetState() : hvdv::eStateUnknown;
    f.regionSize = GetSize();
    f.volumeMinSize = GetVolumeMinSize();
    f.pastTableReach = IsPastTableReach();
    f.wipingEnabled = Shell().IsWipingEnabled();
    f.platform = Shell().Platform();
    return f;
}

hvdv::ChildAnswer CDiskviewPartGui::CommandAnswers()
{
    // The facts are captured when this is called, so later state changes need a new predicate.
    return [facts = Facts()](DWORD mask) { return hvdv::IsSpaceCommandEnabled(facts, mask); };
}

DWORD CDiskviewPartGui::CollectCommandMask()
{
    // The facts are gathered once for all 112 masks.
    return hvdv::CollectCommandMask(CommandAnswers());
}

void CDiskviewPartGui::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewDevice::GetInfo(info);
    info.m_title = Line1();
    info.m_kindText = Shell().LoadText(hvdv::SpaceKindTextId(GetType()));
    info.m_statusText = StatusText();
    info.m_sizeText = SizeText();
    // Free equals the whole size here, as nothing of the space is used. Only a PartInfo also gets
    // the drive kind text, the colour and the enabled command mask.
    info.m_free = info.m_size;
    info.m_freeText = info.m_sizeText;
    if (PartInfo* part = dynamic_cast<PartInfo*>(&info)) {
        part->m_driveKindText = Shell().LoadText(hvdv::SpaceDriveKindTextId(DriveKind()));
        part->m_colour = Colour();
        part->m_enabledCommands = CollectCommandMask();
    }
}
