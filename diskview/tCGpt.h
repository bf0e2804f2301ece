/*
 * Models a GPT disk row that adds a vector of primary partitions on top of the hard-disk class.
 * The accessors call CheckChildRead before reading the vector, and the generic Partition calls
 * route to the primaries. ReconcilePrimaries brings the vector in line with the engine, using this
 * drive's number and kind.
 */
#pragma once
#include "IGpt.h"
#include "tCPartitionVector.h"

namespace hvdv {

// A GPT disk row over the hard-disk class THdd: owns its partitions (TPrimary).
template <class THdd, class TPrimary>
class tCGpt : public THdd, public IGpt {
public:
    int PrimaryCount()
    {
        this->CheckChildRead();
        return static_cast<int>(m_primaries.size());
    }
    TPrimary* Primary(int index)
    {
        this->CheckChildRead();
        return m_primaries.At(index);
    }
    // The generic partition interface counts only the primaries.
    int PartitionCount() override { return PrimaryCount(); }
    IDevice* Partition(int index) override { return Primary(index); }

    tCPartitionVector<TPrimary>& Primaries() { return m_primaries; }

protected:
    tCGpt(EDeviceType kind, int number) : THdd(kind, number), m_primaries(eBasicPrimary) {}
    ~tCGpt() override { m_primaries.Clear(); }

    // Any busy primary makes the disk's children count as in use, alongside whatever the base
    // class reports.
    bool ChildrenInUse() const override { return THdd::ChildrenInUse() || m_primaries.AnyInUse(); }
    void ReconcilePrimaries() { m_primaries.Reconcile(this->GetNumber(), this->GetType()); }

private:
    tCPartitionVector<TPrimary> m_primaries;
};

} // namespace hvdv
