#pragma once
#include "IBasic.h"
#include "tCPartitionVector.h"

namespace hvdv {

// A basic (MBR) disk row over the hard-disk class THdd: owns the primaries (TPrimary, kind 0)
// and at most one extended partition (TExtended, kind 9), which owns the logical drives.
template <class THdd, class TPrimary, class TExtended>
class tCBasic : public THdd, public IBasic {
public:
    int PrimaryCount() override
    {
        this->CheckChildRead();
        return static_cast<int>(m_primaries.size());
    }
    int LogicalCount() override
    {
        this->CheckChildRead();
        return m_extended.empty() ? 0 : m_extended[0]->LogicalCount();
    }
    bool HasExtended() override
    {
        this->CheckChildRead();
        return !m_extended.empty();
    }
    TPrimary* Primary(int index) override
    {
        this->CheckChildRead();
        return m_primaries.At(index);
    }
    TExtended* Extended() override
    {
        this->CheckChildRead();
        return m_extended.At(0);
    }
    IDevice* Logical(int index) override
    {
        this->CheckChildRead();
        return m_extended.empty() ? nullptr : m_extended[0]->Logical(index);
    }

    // Primaries first, then logical drives.
    int PartitionCount() override { return PrimaryCount() + LogicalCount(); }
    IDevice* Partition(int index) override
    {
        return index < PrimaryCount() ? static_cast<IDevice*>(Primary(index)) : Logical(index - PrimaryCount());
    }

    tCPartitionVector<TPrimary>& Primaries() { return m_primaries; }
    tCPartitionVector<TExtended>& ExtendedPartitions() { return m_extended; }

protected:
    tCBasic(EDeviceType kind, int number) : THdd(kind, number), m_primaries(eBasicPrimary), m_extended(eExtended) {}
    ~tCBasic() override
    {
        m_extended.Clear();
        m_primaries.Clear();
    }

    bool ChildrenInUse() const override
    {
        return THdd::ChildrenInUse() || m_primaries.AnyInUse() || m_extended.AnyInUse();
    }
    // The extended partition's own lists follow, whether it was kept or is new.
    void ReconcilePartitions()
    {
        m_primaries.Reconcile(this->GetNumber(), this->GetType());
        m_extended.Reconcile(this->GetNumber(), this->GetType());
        for (TExtended* extended : m_extended)
            extended->ReconcileChildren();
    }

private:
    tCPartitionVector<TPrimary> m_primaries;
    tCPartitionVector<TExtended> m_extended;
};

} // namespace hvdv
