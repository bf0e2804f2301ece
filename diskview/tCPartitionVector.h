#pragma once
#include "CEal.h"
#include "CWorkerGraveyard.h"
#include "tCEntryContainer.h"

#include <new>

namespace hvdv {

// The children of one kind that a drive or an extended partition owns, kept in line with the
// engine's enumeration. Reconcile keeps every object that still stands for the same engine entry
// (its window, selection and running operation with it) and re-binds it to the entry's new index.
//
// T is the child class; it is built as T(driveNumber, driveKind, index) and must offer the
// device operations Match and Rebind. Reconcile runs on the user-interface thread.
template <class T>
class tCPartitionVector : public tCEntryContainer<T> {
public:
    explicit tCPartitionVector(EDeviceType spaceKind) : m_spaceKind(spaceKind) {}

    // True while the engine has an entry of this container's kind at index.
    virtual bool EntryExists(int driveNumber, EDeviceType driveKind, int index)
    {
        return CEal::CheckValidity(driveNumber, driveKind, index, m_spaceKind) != 0;
    }
    // A new child bound to that entry, or null when it cannot be built.
    virtual T* CreateChild(int driveNumber, EDeviceType driveKind, int index)
    {
        try {
            return new (std::nothrow) T(driveNumber, driveKind, index);
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
            return nullptr;
        }
    }

    // New order: the engine's order, then vanished entries that are being resized, in their old
    // order. Everything else that is gone is destroyed (deferred while still in use).
    void Reconcile(int driveNumber, EDeviceType driveKind)
    {
        CWorkerGraveyard::Reap();
        std::vector<T*> fresh;
        for (int index = 0; EntryExists(driveNumber, driveKind, index); ++index) {
            T* candidate = CreateChild(driveNumber, driveKind, index);
            if (!candidate)
                continue;
            bool kept = false;
            for (size_t old = 0; old < this->size(); ++old) {
                T* child = (*this)[old];
                if (candidate->Match(child)) {
                    child->Rebind(index);
                    fresh.push_back(this->Release(old));
                    this->Destroy(candidate);
                    kept = true;
                    break;
                }
            }
            if (!kept)
                fresh.push_back(candidate);
        }
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t old = 0; old < this->size(); ++old) {
                if ((*this)[old]->Match(nullptr)) {
                    fresh.push_back(this->Release(old));
                    moved = true;
                    break;
                }
            }
        }
        this->Replace(fresh);
    }

    EDeviceType SpaceKind() const { return m_spaceKind; }

private:
    EDeviceType m_spaceKind;
};

} // namespace hvdv
