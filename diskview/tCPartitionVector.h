#pragma once
#include "CEal.h"
#include "CEalBridge.h"
#include "ReconcileEntries.h"

#include <memory>
#include <typeinfo>

namespace hvdv {

// The children of one kind that a drive or an extended partition owns, kept in line with the
// engine's enumeration. Reconcile keeps every object that still stands for the same engine entry
// (its window, selection and running operation with it) and re-binds it to the entry's new index.
//
// T is the child class; it is built as T(driveNumber, driveKind, index) and must offer the
// device operations Match and Rebind, and StandsForEntryAt(driveNumber, driveKind, index): the
// object is bound to the entry a fresh T would be bound to there. Reconcile runs on the
// user-interface thread.
template <class T>
class tCPartitionVector : public tCEntryContainer<T> {
public:
    explicit tCPartitionVector(EDeviceType spaceKind) : m_spaceKind(spaceKind) {}

    // True while the engine has an entry of this container's kind at index.
    virtual bool EntryExists(int driveNumber, EDeviceType driveKind, int index)
    {
        return CEal::CheckValidity(driveNumber, driveKind, index, m_spaceKind) != 0;
    }
    // A new child bound to that entry (null skips the entry). A child fails to build only when
    // the process runs out of memory or window classes, which no other entry escapes: that goes on
    // to the caller, and Reconcile keeps every object owned on the way out.
    virtual T* CreateChild(int driveNumber, EDeviceType driveKind, int index)
    {
        return new T(driveNumber, driveKind, index);
    }
    // Whether child matches the child CreateChild would build for the entry at index, answered
    // without building it: same class, bound to the same entry. A rescan builds no candidate for
    // an entry that kept its object (a candidate's construction reads the engine and probes the
    // volume's files). An override of CreateChild that builds other classes or skips entries
    // overrides this too.
    virtual bool MatchesWithoutCandidate(T* child, int driveNumber, EDeviceType driveKind, int index)
    {
        return typeid(*child) == typeid(T) && child->StandsForEntryAt(driveNumber, driveKind, index, Probe());
    }

    // New order: the engine's order, then vanished entries that are being resized, in their old
    // order. Everything else that is gone is destroyed (deferred while still in use). The fresh
    // candidate is asked (candidate->Match(child)); a fresh object is never busy, so a space
    // whose kind changed is replaced.
    void Reconcile(int driveNumber, EDeviceType driveKind)
    {
        struct Rules {
            tCPartitionVector& list;
            int number;
            EDeviceType kind;
            bool HasIndex(int index) { return list.EntryExists(number, kind, index); }
            T* MakeCandidate(int index) { return list.CreateChild(number, kind, index); }
            bool Matches(T* child, T* candidate) { return candidate->Match(child); }
            bool StandsFor(T* child, int index) { return list.MatchesWithoutCandidate(child, number, kind, index); }
            // Bound to an entry that is gone: identities are never reused, so nothing matches it.
            bool MatchesNothing(T* child) { return !child->CheckValidity(); }
            void Keep(T* child, T*, int index) { child->Rebind(index); }
            void Place(T*) {}
            bool Survives(T* child) { return child->Match(nullptr); }
        } rules{*this, driveNumber, driveKind};
        ReconcileEntries(*this, rules);
    }

    EDeviceType SpaceKind() const { return m_spaceKind; }

private:
    // The engine object the reconciliation binds to each entry it asks about (its own thread).
    CEal& Probe()
    {
        if (!m_probe)
            m_probe = std::make_unique<CEalBridge>();
        return *m_probe;
    }

    EDeviceType m_spaceKind;
    std::unique_ptr<CEalBridge> m_probe;
};

} // namespace hvdv
