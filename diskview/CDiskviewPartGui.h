#pragma once
#include "CDiskviewDevice.h"
#include "DataLossTexts.h"
#include "tCSpace.h"
#include "CDiskMapShell.h"
#include "CSpaceBlockPainter.h"
#include "DiskCommandRules.h"
#include "SpaceKindTables.h"

class PartInfo;

namespace hvdv {
class IUsedSpace;
class IUnusedSpace;
} // namespace hvdv

// The common base of every space: remembers the owning drive (number and engine type) and binds
// the engine object to (drive, type, index, kind, value). Built with kind 22 ("not yet known");
// the concrete class sets the kind and binds.
// Threads: built, bound and re-bound on the user-interface thread (probes of neighbouring
// regions are built and destroyed on a worker thread).
class CDiskviewPartGui : public hvdv::tCSpace<CDiskviewDevice> {
public:
    ~CDiskviewPartGui() override;

    int DriveNumber() const { return m_driveNumber; }
    // The space as a used or an unused space, or null: what dynamic_cast to either interface
    // answers, without its search of the class tree (a rescan asks for every block).
    virtual hvdv::IUsedSpace* AsUsedSpace() { return nullptr; }
    virtual hvdv::IUnusedSpace* AsUnusedSpace() { return nullptr; }
    hvdv::EDeviceType DriveKind() const { return m_driveKind; }

    // Re-binding after a rescan: the new index, the same drive and kind.
    void Rebind(int index) override;
    // Whether this object is bound to the entry that an object of its class, built for index on
    // that drive, would be bound to (what a rescan's candidate would be compared on).
    bool StandsForEntryAt(int driveNumber, hvdv::EDeviceType driveKind, int index);
    // The same with an engine object of the caller's that this binds as it asks (a rescan asks
    // for every entry and keeps one).
    bool StandsForEntryAt(int driveNumber, hvdv::EDeviceType driveKind, int index, CEal& probe);
    bool IsSelected() override { return IsSelectedFlag(); }

    // ---- space interface: what the block shows (CSpaceBlockPainter draws it) ----
    bool HasFocus() override { return false; }
    bool ShowChildButton() override { return false; }
    CString CaptionText() override;
    void PaintFrame(CDC&, const RECT&) override {}
    void PaintBackgroundGradient(CDC& dc, const RECT& rect) override;
    void PaintBackgroundFlat(CDC& dc, const RECT& rect) override;
    void PaintVeil(CDC& dc, const RECT& rect) override;
    void PaintUsageBarFlat(CDC& dc, const RECT& rect) override;
    void PaintUsageBarGradient(CDC& dc, const RECT& rect) override;
    void PaintTexts(CDC& dc, const RECT& rect) override;
    void DrawFocus(CDC& dc, const RECT& rect) override;
    bool HasUsageBar() override { return true; }
    DWORD Colour() override;
    int BitmapId1() override;
    int BitmapId2() override;
    int BitmapId3() override;
    bool IsDimmed() override { return false; }
    __int64 UsedSize() override { return 0; }

    // The three text lines of the block; line 3 in the warning colour when flagged.
    virtual CString Line1() { return CString(); }
    virtual CString Line2();
    virtual CString Line3() { return StatusText(); }
    virtual bool LineWarning() { return false; }
    // Status while busy or cancelling, by the space's kind of status table.
    virtual CString StatusText();
    CString SizeText() { return hvdv::CDiskMapShell::Current().SizeText(GetSize()); }

    // The whole look of the block, read once per paint.
    hvdv::SpaceLook Look()
    {
        hvdv::SpaceLook look;
        LookInto(look);
        return look;
    }
    // The same into a look that is reused (every field is written; its texts keep their room):
    // a rescan makes the look of every block.
    void LookInto(hvdv::SpaceLook& look)
    {
        WriteLines(look);
        FillFields(look);
    }
    // The look and the report record together, as a rescan wants both of a used space: the
    // texts that both show are read once.
    hvdv::SpaceLook LookAndInfo(PartInfo& info)
    {
        hvdv::SpaceLook look;
        LookAndInfoInto(look, info);
        return look;
    }
    virtual void LookAndInfoInto(hvdv::SpaceLook& look, PartInfo& info);
    // Prints the block (and, for the extended partition, its children) into dc, placed
    // where its window lies relative to the window that owns dc.
    virtual void PrintSpace(CWnd* reference, CDC& dc);
    void PrintAt(CDC& dc, const CRect& r) override;

    // ---- selection and operation state ----
    // The selection mark: the selected flag and the veil level (70 on, 100 off).
    void HighlightOn();
    void HighlightOff();
    void OperationStart(hvdv::OperationCode code) override;
    void OperationEnd() override;
    // Busy state off without repaint or notification (the gadget is about to vanish).
    void ResetOperationState() override;
    // What the space offers changes with the flag too (nothing to cancel while a dialog waits).
    void OnAwaitingAnswerChanged() override;
    // The user's cancel of the operation this space shows as running; the callbacks of the
    // worker that runs it answer stop from then on.
    virtual void RequestOperationCancel() { SetCancelRequest(true); }
    // A repaint request: the block repaints and its details are refreshed (command 2048
    // posted). Throttled requests come at most once per repaint interval.
    void RequestUpdate(bool throttled);
    // The operation's progress changed and was shown (the operation's thread): a part of a
    // volume with several parts hands it to the others, so that every place reads one figure.
    virtual void OnPercentShown() { }
    // Whether the space refuses a new operation now (see IsOccupied): its row refuses by it.
    bool IsBusySpace() const { return IsOccupied(); }
    // Keeps code as the pending operation and starts the space's own worker; nothing when that
    // worker is still active. Answers whether it started. Called on the worker of the row that
    // holds the space (the row hands its code to its selected spaces): one row worker at a
    // time, so the check and the start are not raced by another caller.
    virtual bool StartOperation(hvdv::OperationCode code);

    // ---- engine callbacks (the operation's thread) ----
    int Progress(int percent) override;
    int StructurProgress(int percent) override;
    int InsufficientRights() override;
    int FsNotSupported() override;
    int VolumeInUse() override;
    int Output(void* text) override;
    int ClusterSizeTooSmall() override;
    int VolumeTooBig() override;
    int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error,
                          int last) override;
    int Callback(EAction action, DWORD value) override;
    int HVDIWaitForNewDevice(int percent, DWORD elapsedMs) override;
    int Progress(__int64 done, __int64 total) override;
    NDiskEditor::EPromptAnswer Prompt(NDiskEditor::EPromptReason reason) override;
    // The continue rule of the callbacks.
    int ContinueAnswer() const;

    // Selects this space alone in the view and shows its details (a click, the keyboard).
    void SelectInView();
    // What the report list finds the space's row by.
    virtual hvdv::ReportRowKey ReportKey() { return hvdv::ReportRowKey(GetId()); }

    // ---- gadget events ----
    std::wstring GetToolTipText() override;
    void ShowDetails() override;
    void RefreshDetails() override;
    void OnLeftUp(UINT flags, CPoint point) override;
    void OnRightUp(UINT flags, CPoint point) override;
    HMENU LoadContextMenu() override;
    void OnMenuCommandChosen(UINT command) override;
    // Which context menu the space loads.
    virtual hvdv::MenuObject MenuKind() const { return hvdv::MenuObject::Unallocated; }

    // ---- enabling and info ----
    // The facts the command rules read, gathered once.
    virtual hvdv::SpaceFacts Facts();
    // Unallocated room past what the disk's MBR table reaches: shown, but no partition or
    // volume fits.
    virtual bool IsPastTableReach() { return false; }
    hvdv::ChildAnswer CommandAnswers() override;
    DWORD CollectCommandMask();
    void GetInfo(hvdv::DeviceInfo& info) override;

    // Strings and sizes as the map's shell gives them, for the texts that name a space or a disk
    // (the drive rows' questions use them too).
    static hvdv::TextLoader ShellTexts();
    static hvdv::SizeFormatter ShellSizes();

protected:
    CDiskviewPartGui(hvdv::EDeviceType kind, int index);

    // Every field of the look but its texts.
    virtual void FillFields(hvdv::SpaceLook& look);
    // Line1 .. Line3 into the look's texts.
    virtual void WriteLines(hvdv::SpaceLook& look);

    // Stores the drive and kind and binds the engine object to the entry.
    void Bind(int driveNumber, hvdv::EDeviceType driveKind, hvdv::EDeviceType kind);
    // Asks for the wipe method, telling what the wipe overwrites (target: one sentence), and,
    // when the method dialog was not shown and nothing was asked before, confirms once that
    // data is to be destroyed; the method, or -1 for no wipe.
    int ConfirmedWipeMethod(bool askedAlready, const std::wstring& target);
    // The fifth binding value: 0 for used spaces.
    virtual int BindValue() const { return 0; }

private:
    int m_driveNumber = -1;
    hvdv::EDeviceType m_driveKind = hvdv::eUnknown;
    hvdv::EDeviceType m_bindKind = hvdv::eUnknown;   // the engine kind given at construction
};
