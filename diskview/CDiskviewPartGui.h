#pragma once
#include "CDiskviewDevice.h"
#include "tCSpace.h"

// The common base of every space: remembers the owning drive (number and engine type) and binds
// the engine object to (drive, type, index, kind, value). Built with kind 22 ("not yet known");
// the concrete class sets the kind and binds.
// Threads: built, bound and re-bound on the user-interface thread (probes of neighbouring
// regions are built and destroyed on a worker thread).
class CDiskviewPartGui : public hvdv::tCSpace<CDiskviewDevice> {
public:
    ~CDiskviewPartGui() override;

    int DriveNumber() const { return m_driveNumber; }
    hvdv::EDeviceType DriveKind() const { return m_driveKind; }

    // Re-binding after a rescan: the new index, the same drive and kind.
    void Rebind(int index) override;
    bool IsSelected() override { return IsSelectedFlag(); }

    // Space interface; the painting belongs to the block painter.
    bool HasFocus() override { return false; }
    bool ShowChildButton() override { return false; }
    CString CaptionText() override { return CString(); }
    void PaintFrame(CDC&, const RECT&) override {}
    void PaintBackgroundGradient(CDC&, const RECT&) override {}
    void PaintBackgroundFlat(CDC&, const RECT&) override {}
    void PaintVeil(CDC&, const RECT&) override {}
    void PaintUsageBarFlat(CDC&, const RECT&) override {}
    void PaintUsageBarGradient(CDC&, const RECT&) override {}
    void PaintTexts(CDC&, const RECT&) override {}
    void DrawFocus(CDC&, const RECT&) override {}
    bool HasUsageBar() override { return true; }
    DWORD Colour() override { return 0; }
    int BitmapId1() override;
    int BitmapId2() override;
    int BitmapId3() override;
    bool IsDimmed() override { return false; }
    __int64 UsedSize() override { return 0; }

protected:
    CDiskviewPartGui(hvdv::EDeviceType kind, int index);

    // Stores the drive and kind and binds the engine object to the entry.
    void Bind(int driveNumber, hvdv::EDeviceType driveKind, hvdv::EDeviceType kind);
    // The fifth binding value: 0 for used spaces.
    virtual int BindValue() const { return 0; }

private:
    int m_driveNumber = -1;
    hvdv::EDeviceType m_driveKind = hvdv::eUnknown;
};
