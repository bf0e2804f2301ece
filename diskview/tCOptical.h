#pragma once
#include "IOptical.h"
#include "tCPartitionVector.h"

namespace hvdv {

// An optical drive row over the drive class TDrive: at most one primary (TPrimary, kind 1),
// which stands for the medium; the drive has a medium while that entry has a size.
template <class TDrive, class TPrimary>
class tCOptical : public TDrive, public IOptical {
public:
    TPrimary* Medium()
    {
        this->CheckChildRead();
        TPrimary* primary = m_primaries.At(0);
        return primary && primary->GetSize() > 0 ? primary : nullptr;
    }
    int PartitionCount() override { return Medium() ? 1 : 0; }
    wchar_t MediumLetter() override { return Medium() ? Medium()->DriveLetter() : 0; }
    CString MediumFileSystem() override { return Medium() ? Medium()->FileSystemName() : CString(); }
    bool IsEmpty() override { return !Medium(); }

    tCPartitionVector<TPrimary>& Primaries() { return m_primaries; }

protected:
    tCOptical(EDeviceType kind, int number) : TDrive(kind, number), m_primaries(eOpticalPrimary) {}
    ~tCOptical() override { m_primaries.Clear(); }

    bool ChildrenInUse() const override { return TDrive::ChildrenInUse() || m_primaries.AnyInUse(); }
    void ReconcilePrimaries() { m_primaries.Reconcile(this->GetNumber(), this->GetType()); }

private:
    tCPartitionVector<TPrimary> m_primaries;
};

} // namespace hvdv
