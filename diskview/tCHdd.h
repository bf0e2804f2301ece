#pragma once
#include "IHdd.h"
#include "tCPartitionVector.h"

namespace hvdv {

// A hard disk row over the drive class TDrive: owns the unallocated regions (TUnallocated).
// Partition and PartitionCount are the concrete row's.
template <class TDrive, class TUnallocated>
class tCHdd : public TDrive, public IHdd {
public:
    int UnallocatedCount() override
    {
        this->CheckChildRead();
        return static_cast<int>(m_unallocated.size());
    }
    TUnallocated* Unallocated(int index) override
    {
        this->CheckChildRead();
        return m_unallocated.At(index);
    }
    int PartitionCount() override { return 0; }
    IDevice* Partition(int) override { return nullptr; }

    tCPartitionVector<TUnallocated>& UnallocatedRegions() { return m_unallocated; }

protected:
    tCHdd(EDeviceType kind, int number) : TDrive(kind, number), m_unallocated(eBasicUnallocated) {}
    ~tCHdd() override { m_unallocated.Clear(); }

    bool ChildrenInUse() const override { return TDrive::ChildrenInUse() || m_unallocated.AnyInUse(); }
    void ReconcileUnallocated() { m_unallocated.Reconcile(this->GetNumber(), this->GetType()); }

private:
    tCPartitionVector<TUnallocated> m_unallocated;
};

} // namespace hvdv
