#pragma once
#include "CWorkerGraveyard.h"
#include "tCEntryContainer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace hvdv {

// The one reconciliation of an owning list of engine objects with a fresh enumeration: the
// view's drive rows and every space list of a row or an extended partition go through it.
// User-interface thread.
//
// The rules object answers for the list at hand:
//   bool HasIndex(int index)                          the enumeration has an entry at index
//   T*   MakeCandidate(int index)                     an object bound to it, or null (skipped)
//   bool Matches(T* existing, T* candidate)           the existing object stands for that entry
//   void Keep(T* existing, T* candidate, int index)   re-binds the existing object
//   void Place(T* entry)                              readies an entry of the new order
//   bool Survives(T* existing)                        a left-over object stays in the list
//   bool StandsFor(T* existing, int index)            optional: existing matches the candidate
//                                                     that would be made for index, answered
//                                                     without making it (false: not known)
//   bool MatchesNothing(T* existing)                  optional: existing can match no candidate
//                                                     (its entry is gone)
// For each index the first existing object, in the old order, that matches the candidate is
// kept and the candidate destroyed before it was ever placed (so it never made a window). A
// rescan that changed little finds each entry's object first among the old ones left that can
// still match: when StandsFor says so, that object is kept and no candidate is made at all. The
// kept object or the new candidate is appended to the new order and then placed. Afterwards,
// left-over objects that survive follow in their old order (asked again from the first after
// each one that moved); the others are destroyed (deferred while still in use).
//
// If a rule throws, every object stays owned: the container then holds the new order built so
// far followed by the old objects not taken yet, the candidate in hand is destroyed, and the
// exception goes on to the caller.
template <class T, class TDeleter, class Rules>
void ReconcileEntries(tCEntryContainer<T, TDeleter>& entries, Rules& rules);

namespace detail {

// The rules' StandsFor when they have one; without it every entry is matched through a candidate.
template <class Rules, class T>
auto StandsFor(Rules& rules, T* existing, int index, int) -> decltype(rules.StandsFor(existing, index))
{
    return rules.StandsFor(existing, index);
}
template <class Rules, class T>
bool StandsFor(Rules&, T*, int, long)
{
    return false;
}
template <class Rules, class T>
auto MatchesNothing(Rules& rules, T* existing, int) -> decltype(rules.MatchesNothing(existing))
{
    return rules.MatchesNothing(existing);
}
template <class Rules, class T>
bool MatchesNothing(Rules&, T*, long)
{
    return false;
}

// Owns everything a reconciliation has in hand and puts it back into the container unless the
// reconciliation committed. Putting back allocates nothing: the new order's vector always has
// room for every object still in the old one.
template <class T, class TDeleter>
class ReconcileWork {
public:
    explicit ReconcileWork(tCEntryContainer<T, TDeleter>& entries) : m_entries(entries), m_old(entries.ReleaseAll())
    {
        m_next.reserve(m_old.size());
        m_oldLeft = m_old.size();
    }
    ~ReconcileWork()
    {
        if (m_committed)
            return;
        DestroyCandidate();
        for (T*& entry : m_old)
            if (entry)
                m_next.push_back(Take(entry));
        m_entries.Replace(m_next);
    }
    ReconcileWork(const ReconcileWork&) = delete;
    ReconcileWork& operator=(const ReconcileWork&) = delete;

    std::vector<T*>& Old() { return m_old; }
    void Hold(T* candidate) { m_candidate = candidate; }
    T* Candidate() const { return m_candidate; }

    // The old object at slot joins the new order; the candidate in hand goes.
    T* KeepOld(size_t slot)
    {
        MakeRoom();
        T* kept = Take(m_old[slot]);
        --m_oldLeft;
        m_next.push_back(kept);
        DestroyCandidate();
        return kept;
    }
    // The candidate in hand joins the new order.
    T* KeepCandidate()
    {
        MakeRoom();
        T* kept = m_candidate;
        m_candidate = nullptr;
        m_next.push_back(kept);
        return kept;
    }
    // Destroys the old objects still left and hands the new order to the container.
    void Commit()
    {
        for (T*& entry : m_old)
            if (entry) {
                T* gone = Take(entry);
                m_entries.Destroy(gone);
            }
        m_entries.Replace(m_next);
        m_committed = true;
    }

private:
    static T* Take(T*& slot)
    {
        T* entry = slot;
        slot = nullptr;
        return entry;
    }
    void DestroyCandidate()
    {
        if (T* candidate = m_candidate) {
            m_candidate = nullptr;
            m_entries.Destroy(candidate);
        }
    }
    // Room for one more object beside every old one still left, grown geometrically.
    void MakeRoom()
    {
        const size_t needed = m_next.size() + m_oldLeft + 1;
        if (m_next.capacity() < needed)
            m_next.reserve(std::max(needed, 2 * m_next.capacity()));
    }

    tCEntryContainer<T, TDeleter>& m_entries;
    std::vector<T*> m_old;
    std::vector<T*> m_next;
    size_t m_oldLeft = 0;
    T* m_candidate = nullptr;
    bool m_committed = false;
};

} // namespace detail

template <class T, class TDeleter, class Rules>
void ReconcileEntries(tCEntryContainer<T, TDeleter>& entries, Rules& rules)
{
    CWorkerGraveyard::Reap();
    detail::ReconcileWork<T, TDeleter> work(entries);
    std::vector<T*>& old = work.Old();
    // The first old object left that can still match. Slots are only ever emptied, and an object
    // whose entry is gone stays so, so this only moves forward.
    size_t firstLeft = 0;
    for (int index = 0; rules.HasIndex(index); ++index) {
        while (firstLeft < old.size() && (!old[firstLeft] || detail::MatchesNothing(rules, old[firstLeft], 0)))
            ++firstLeft;
        if (firstLeft < old.size() && detail::StandsFor(rules, old[firstLeft], index, 0)) {
            rules.Keep(old[firstLeft], static_cast<T*>(nullptr), index);
            rules.Place(work.KeepOld(firstLeft));
            continue;
        }
        work.Hold(rules.MakeCandidate(index));
        T* candidate = work.Candidate();
        if (!candidate)
            continue;
        T* entry = nullptr;
        for (size_t slot = 0; slot < old.size() && !entry; ++slot) {
            if (old[slot] && rules.Matches(old[slot], candidate)) {
                rules.Keep(old[slot], candidate, index);
                entry = work.KeepOld(slot);
            }
        }
        if (!entry)
            entry = work.KeepCandidate();
        rules.Place(entry);
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t slot = 0; slot < old.size() && !moved; ++slot) {
            if (old[slot] && rules.Survives(old[slot])) {
                work.Hold(nullptr);
                work.KeepOld(slot);
                moved = true;
            }
        }
    }
    work.Commit();
}

} // namespace hvdv
