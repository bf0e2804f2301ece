#pragma once
#include "CWindowDeleter.h"

#include <cstddef>
#include <vector>

namespace hvdv {

// An owning vector of child objects (drive rows of the view, spaces of a drive, logical drives
// and free spaces of an extended partition). Destroying or clearing it destroys every child
// through the deleter, in vector order. Used on the user-interface thread; readers on other
// threads must hold the owner's lock.
template <class T, class TDeleter = CWindowDeleter<T>>
class tCEntryContainer {
public:
    tCEntryContainer() = default;
    virtual ~tCEntryContainer() { Clear(); }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    T* operator[](size_t index) const { return m_entries[index]; }
    // Null past the end.
    T* At(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_entries.size() ? m_entries[index] : nullptr;
    }
    typename std::vector<T*>::const_iterator begin() const { return m_entries.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_entries.end(); }

    // True while some child must be kept alive (its worker runs or an operation holds it).
    bool AnyInUse() const
    {
        for (T* entry : m_entries)
            if (entry->IsInUse())
                return true;
        return false;
    }

    void Append(T* entry) { m_entries.push_back(entry); }
    // Hands the entry at index over to the caller; the container no longer owns it.
    T* Release(size_t index)
    {
        T* entry = m_entries[index];
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        return entry;
    }
    // Hands every entry over to the caller, in order; the container is left empty.
    std::vector<T*> ReleaseAll()
    {
        std::vector<T*> entries;
        entries.swap(m_entries);
        return entries;
    }
    // Destroys one object that the container does not hold (a rejected candidate).
    void Destroy(T* entry) { m_deleter.Delete(&entry); }
    void Clear()
    {
        std::vector<T*> entries;
        entries.swap(m_entries);
        for (T*& entry : entries)
            m_deleter.Delete(&entry);
    }
    // Takes over every entry of other, whose own entries are destroyed first.
    void Replace(std::vector<T*>& entries)
    {
        Clear();
        m_entries.swap(entries);
    }

    tCEntryContainer(const tCEntryContainer&) = delete;
    tCEntryContainer& operator=(const tCEntryContainer&) = delete;

private:
    std::vector<T*> m_entries;
    TDeleter m_deleter;
};

} // namespace hvdv
