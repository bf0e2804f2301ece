#pragma once
#include "IExtended.h"
#include "tCPartitionVector.h"

namespace hvdv {

// The extended partition over the unused-space class TUnused: it owns its logical drives
// (TLogical, kind 3) and free spaces (TFree, kind 11), reconciled with the engine by
// ReconcileChildren on the user-interface thread.
template <class TUnused, class TLogical, class TFree>
class tCExtended : public TUnused, public IExtended {
public:
    int LogicalCount() override { return static_cast<int>(m_logicals.size()); }
    int FreeSpaceCount() override { return static_cast<int>(m_freeSpaces.size()); }
    TLogical* Logical(int index) override { return m_logicals.At(index); }
    TFree* FreeSpace(int index) override { return m_freeSpaces.At(index); }
    int BlockCount() override { return LogicalCount() + FreeSpaceCount(); }

    tCPartitionVector<TLogical>& Logicals() { return m_logicals; }
    tCPartitionVector<TFree>& FreeSpaces() { return m_freeSpaces; }

    // Kept alive while one of its logical drives or free spaces is still in use.
    bool IsInUse() const override
    {
        return TUnused::IsInUse() || m_logicals.AnyInUse() || m_freeSpaces.AnyInUse();
    }

    void ReconcileChildren()
    {
        m_logicals.Reconcile(this->DriveNumber(), this->DriveKind());
        m_freeSpaces.Reconcile(this->DriveNumber(), this->DriveKind());
    }

protected:
    tCExtended(EDeviceType kind, int index, int bindValue)
        : TUnused(kind, index, bindValue), m_logicals(eLogical), m_freeSpaces(eExtendedFree)
    {
    }
    // Children go before the extended partition itself (their windows are its row's children).
    ~tCExtended() override
    {
        m_logicals.Clear();
        m_freeSpaces.Clear();
    }

private:
    tCPartitionVector<TLogical> m_logicals;
    tCPartitionVector<TFree> m_freeSpaces;
};

} // namespace hvdv
