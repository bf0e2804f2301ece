// Map from Win32 handles to the wrapper objects of one thread.
//
// Permanent entries belong to objects that attached a handle (a CWnd that created or subclassed its
// window); the map never deletes them. Temporary entries are wrappers made on demand by FromHandle
// for handles nobody attached; the map owns them and deletes them in DeleteTemp (at idle and at
// thread exit), after making them forget their handle so that deleting a wrapper never destroys
// the Win32 object. A pointer returned for a temporary is therefore only good until the next idle.
#pragma once

#include "FrameworkDefs.h"
#include <unordered_map>

template <class H, class T, void (*Forget)(T*)>
class CHandleMap
{
public:
    CHandleMap() = default;
    ~CHandleMap() { DeleteTemp(); }
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : nullptr;
    }

    T* LookupTemporary(H h) const
    {
        auto it = m_temporary.find(h);
        return it != m_temporary.end() ? it->second : nullptr;
    }

    void SetPermanent(H h, T* p) { m_permanent[h] = p; }

    // Forgets h; a temporary wrapper of h, if any, stays owned until DeleteTemp.
    void RemoveHandle(H h) { m_permanent.erase(h); }

    // The permanent object of h, else a temporary (made by make() on first request); null for a null h.
    template <class Make>
    T* FromHandle(H h, Make make)
    {
        if (h == nullptr)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        if (T* p = LookupTemporary(h))
            return p;
        T* p = make(h);
        m_temporary[h] = p;
        return p;
    }

    void DeleteTemp()
    {
        // Deleting a wrapper can run code that asks for new temporaries: take the set first.
        std::unordered_map<H, T*> doomed;
        doomed.swap(m_temporary);
        for (auto& entry : doomed)
        {
            Forget(entry.second);
            delete entry.second;
        }
    }

    size_t TemporaryCount() const { return m_temporary.size(); }

    template <class F>
    void ForEachPermanent(F f) const
    {
        for (auto& entry : m_permanent)
            f(entry.first, entry.second);
    }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};
