#pragma once
#include "IDynamic.h"
#include "tCPartitionVector.h"

namespace hvdv {

// A dynamic disk row over the hard-disk class THdd: owns the volume parts on the disk
// (TVolume, kind 4); its partitions are the volume parts.
template <class THdd, class TVolume>
class tCDynamic : public THdd, public IDynamic {
public:
    TVolume* Volume(int index) override
    {
        this->CheckChildRead();
        return m_volumes.At(index);
    }
    int VolumeCount() override
    {
        this->CheckChildRead();
        return static_cast<int>(m_volumes.size());
    }
    int PartitionCount() override { return VolumeCount(); }
    IDevice* Partition(int index) override { return Volume(index); }

    tCPartitionVector<TVolume>& Volumes() { return m_volumes; }

protected:
    tCDynamic(EDeviceType kind, int number) : THdd(kind, number), m_volumes(eVolumePart) {}
    ~tCDynamic() override { m_volumes.Clear(); }

    bool ChildrenInUse() const override { return THdd::ChildrenInUse() || m_volumes.AnyInUse(); }
    void ReconcileVolumes() { m_volumes.Reconcile(this->GetNumber(), this->GetType()); }

private:
    tCPartitionVector<TVolume> m_volumes;
};

} // namespace hvdv
