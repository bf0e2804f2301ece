#pragma once
#include "CDiskviewDevice.h"
#include "tCDrive.h"

// The common drive row: bound to its drive by number and engine kind at construction.
// ReconcileChildren brings the row's space lists in line with the engine (user-interface
// thread; the row's Refresh, internal command 2050, runs it). A new row has no spaces until its
// first Refresh: the view's rebuild refreshes every row it shows, so a candidate row that the
// rebuild throws away never builds spaces of its own.
class CDiskViewDrive : public hvdv::tCDrive<CDiskviewDevice> {
public:
    ~CDiskViewDrive() override;

    virtual void ReconcileChildren() {}
    // A row stays alive while one of its spaces is still in use: their workers report to it.
    bool IsInUse() const override { return CDiskviewDevice::IsInUse() || ChildrenInUse(); }
    void Refresh() override { ReconcileChildren(); }

    // Drive interface; the painting and texts belong to the row painter.
    void LayoutBasicRow(const RECT&) override {}
    void PaintBackground(CDC&, const RECT&) override {}
    void PaintHeader(CDC&, const RECT&) override {}
    void PaintSpaces(CDC&) override {}
    void DrawFocus(CDC&, const RECT&) override {}
    int SpaceCount() override { return 0; }
    bool HasFocus() override { return false; }
    bool ShowChildButton() override { return false; }
    int IconId() override { return 0; }
    CString KindText() override { return CString(); }
    CString StateText() override { return CString(); }
    CString StateDetailText() override { return CString(); }
    CString TitleText() override { return CString(); }
    __int64 SizeBytes() override { return GetSize(); }
    CString SizeText() override { return CString(); }
    bool IsBusy() override { return IsBusyNow(); }

protected:
    CDiskViewDrive(hvdv::EDeviceType kind, int number);
    virtual bool ChildrenInUse() const { return false; }
};
