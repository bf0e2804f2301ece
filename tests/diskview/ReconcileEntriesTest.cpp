// The one reconciliation routine of the disk map, on plain keyed objects: which objects are kept,
// made and destroyed, in which order, that a thrown-away candidate is never placed, and that an
// exception at any step leaves every object owned exactly once.
#include "CDiskviewGpt.h"
#include "CDiskviewUnallocated.h"
#include "MapViewFixture.h"
#include "MessageRecorder.h"
#include "ReconcileEntries.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Ledger;

// An object standing for the engine entry `key`.
struct Entry {
    Entry(Ledger& ledger, int key, bool fresh);
    ~Entry();
    Ledger& ledger;
    int key;
    bool fresh;        // made by this reconciliation (a candidate)
    int index = -1;    // re-bound to, when kept
    int placed = 0;
    bool survives = false;
};

// Everything that happened to the entries, in order; the steps a rule throws at.
struct Ledger {
    std::vector<std::string> events;
    std::set<Entry*> live;
    std::string throwAt;   // e.g. "match 2": the rule throws at that step
    void Note(const std::string& what, int key)
    {
        const std::string event = what + " " + std::to_string(key);
        events.push_back(event);
        if (event == throwAt)
            throw std::runtime_error(event);
    }
};

Entry::Entry(Ledger& l, int k, bool f) : ledger(l), key(k), fresh(f) { ledger.live.insert(this); }
Entry::~Entry()
{
    ledger.live.erase(this);
    ledger.events.push_back(std::string(fresh ? "drop candidate " : "destroy ") + std::to_string(key));
}

struct EntryDeleter : hvdv::CEntryDeleter<Entry> {
    void Delete(Entry** entry) override
    {
        delete *entry;
        *entry = nullptr;
    }
};

using Entries = hvdv::tCEntryContainer<Entry, EntryDeleter>;

// The enumeration is a list of keys (0: no object can be made for that index); objects match
// when their keys are equal.
struct KeyRules {
    Ledger& ledger;
    std::vector<int> keys;
    bool HasIndex(int index) const { return index < static_cast<int>(keys.size()); }
    Entry* MakeCandidate(int index)
    {
        ledger.Note("make", keys[index]);
        return keys[index] ? new Entry(ledger, keys[index], true) : nullptr;
    }
    bool Matches(Entry* existing, Entry* candidate)
    {
        ledger.Note("match", existing->key);
        return existing->key == candidate->key;
    }
    void Keep(Entry* existing, Entry*, int index)
    {
        ledger.Note("keep", existing->key);
        existing->index = index;
    }
    void Place(Entry* entry)
    {
        ledger.Note("place", entry->key);
        ++entry->placed;
    }
    bool Survives(Entry* existing)
    {
        ledger.Note("survives", existing->key);
        return existing->survives;
    }
};

class ReconcileEntriesTest : public ::testing::Test {
protected:
    ~ReconcileEntriesTest() override { entries.Clear(); }

    // The list as it was left by an earlier reconciliation (old objects, not fresh).
    void Start(const std::vector<int>& keys)
    {
        for (int key : keys)
            entries.Append(new Entry(ledger, key, false));
    }
    void Reconcile(const std::vector<int>& keys)
    {
        ledger.events.clear();
        KeyRules rules{ledger, keys};
        hvdv::ReconcileEntries(entries, rules);
    }
    std::vector<int> Keys() const
    {
        std::vector<int> keys;
        for (Entry* entry : entries)
            keys.push_back(entry->key);
        return keys;
    }
    std::vector<Entry*> Objects() const { return std::vector<Entry*>(entries.begin(), entries.end()); }
    std::vector<std::string> EventsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& e : ledger.events)
            if (e.compare(0, prefix.size(), prefix) == 0)
                found.push_back(e);
        return found;
    }

    Ledger ledger;
    Entries entries;
};

TEST_F(ReconcileEntriesTest, KeysDecideWhatIsKeptMadeAndDestroyed)
{
    struct Case {
        const char* name;
        std::vector<int> before, after;
        std::vector<int> kept;        // keys whose old object is in the new list
        std::vector<int> destroyed;   // keys whose old object went
    };
    const Case cases[] = {
        {"same entries", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {}},
        {"reordered, one new, one gone", {1, 2, 3}, {2, 4, 1}, {2, 1}, {3}},
        {"all new", {1, 2}, {3, 4}, {}, {1, 2}},
        {"empty enumeration", {1, 2}, {}, {}, {1, 2}},
        {"from nothing", {}, {5, 6}, {}, {}},
        {"an index that makes nothing", {1, 2, 3}, {1, 0, 3}, {1, 3}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entries.Clear();
        Start(c.before);
        const std::vector<Entry*> old = Objects();
        Reconcile(c.after);

        std::vector<int> expected;
        for (int key : c.after)
            if (key)
                expected.push_back(key);
        EXPECT_EQ(expected, Keys());
        const std::vector<int> keys = Keys();
        for (int key : c.kept) {
            const auto at = std::find(c.before.begin(), c.before.end(), key) - c.before.begin();
            const auto now = std::find(keys.begin(), keys.end(), key);
            ASSERT_NE(keys.end(), now);
            Entry* object = entries[static_cast<size_t>(now - keys.begin())];
            EXPECT_EQ(old[static_cast<size_t>(at)], object) << "key " << key << " lost its object";
            EXPECT_EQ(static_cast<int>(std::find(c.after.begin(), c.after.end(), key) - c.after.begin()), object->index)
                << "key " << key << " not re-bound to its new index";
        }
        for (Entry* entry : entries)
            EXPECT_EQ(entry->fresh, std::find(c.kept.begin(), c.kept.end(), entry->key) == c.kept.end())
                << "key " << entry->key;
        std::vector<std::string> destroyed;
        for (int key : c.destroyed)
            destroyed.push_back("destroy " + std::to_string(key));
        EXPECT_EQ(destroyed, EventsStartingWith("destroy "));
        EXPECT_EQ(ledger.live.size(), entries.size()) << "an object outside the list survived";
        for (Entry* entry : entries)
            EXPECT_EQ(1, entry->placed) << "key " << entry->key << " placed once";
    }
}

// Rules that can tell without a candidate whether the first old object left (that can still
// match) stands for an entry: the outcome is the candidate path's, and a candidate is made only
// where that object does not stand for the entry (an unchanged list makes none).
struct KnowingRules : KeyRules {
    bool StandsFor(Entry* existing, int index)
    {
        ledger.Note("stands", existing->key);
        return keys[index] != 0 && existing->key == keys[index];
    }
    bool MatchesNothing(Entry* existing)
    {
        ledger.Note("gone", existing->key);
        return std::find(keys.begin(), keys.end(), existing->key) == keys.end();
    }
};

TEST_F(ReconcileEntriesTest, RulesThatKnowTheMatchMakeCandidatesOnlyForWhatChanged)
{
    struct Case {
        const char* name;
        std::vector<int> before, after;
        int made;   // candidates asked for with StandsFor
    };
    const Case cases[] = {
        {"same entries", {1, 2, 3}, {1, 2, 3}, 0},
        {"last one gone", {1, 2, 3}, {1, 2}, 0},
        {"one new at the end", {1, 2}, {1, 2, 3}, 1},
        {"first one gone", {1, 2, 3}, {2, 3}, 0},
        {"one new in the middle", {1, 2, 3}, {1, 4, 2, 3}, 1},
        {"two swapped", {1, 2, 3}, {2, 1, 3}, 1},
        {"reordered, one new, one gone", {1, 2, 3}, {2, 4, 1}, 2},
        {"an index that makes nothing", {1, 2, 3}, {1, 0, 3}, 1},
        {"from nothing", {}, {5, 6}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The candidate path first: what each old object became.
        entries.Clear();
        Start(c.before);
        std::vector<Entry*> old = Objects();
        Reconcile(c.after);
        std::vector<int> expectedOld;   // per new position: the old position kept there, or -1
        for (Entry* entry : entries)
            expectedOld.push_back(static_cast<int>(std::find(old.begin(), old.end(), entry) - old.begin()));
        const std::vector<int> expectedKeys = Keys();
        const std::vector<std::string> expectedDestroyed = EventsStartingWith("destroy ");

        entries.Clear();
        Start(c.before);
        old = Objects();
        ledger.events.clear();
        KnowingRules rules{{ledger, c.after}};
        hvdv::ReconcileEntries(entries, rules);
        EXPECT_EQ(expectedKeys, Keys());
        std::vector<int> keptOld;
        for (Entry* entry : entries)
            keptOld.push_back(static_cast<int>(std::find(old.begin(), old.end(), entry) - old.begin()));
        for (int& at : keptOld)
            at = at == static_cast<int>(old.size()) ? -1 : at;
        for (int& at : expectedOld)
            at = at == static_cast<int>(c.before.size()) ? -1 : at;
        EXPECT_EQ(expectedOld, keptOld);
        EXPECT_EQ(expectedDestroyed, EventsStartingWith("destroy "));
        EXPECT_EQ(static_cast<size_t>(c.made), EventsStartingWith("make ").size());
        for (Entry* entry : entries) {
            EXPECT_EQ(1, entry->placed) << "key " << entry->key << " placed once";
            if (!entry->fresh)
                EXPECT_EQ(static_cast<int>(std::find(c.after.begin(), c.after.end(), entry->key) - c.after.begin()),
                          entry->index)
                    << "key " << entry->key << " not re-bound to its new index";
        }
        EXPECT_EQ(ledger.live.size(), entries.size());
    }
}

// Two old objects for one key: the first in the old order is kept, the other goes.
TEST_F(ReconcileEntriesTest, TheFirstMatchingObjectInTheOldOrderIsKept)
{
    Start({7, 7});
    Entry* first = entries[0];
    Reconcile({7});
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(first, entries[0]);
    EXPECT_EQ(std::vector<std::string>{"destroy 7"}, EventsStartingWith("destroy "));
}

// A candidate for an entry that already has an object is destroyed right away, before the next
// index is looked at, and is never placed: it never gets a window.
TEST_F(ReconcileEntriesTest, AThrownAwayCandidateIsNeverPlaced)
{
    Start({1, 2});
    Reconcile({1, 2});
    const std::vector<std::string> expected = {"make 1", "match 1", "keep 1", "drop candidate 1", "place 1",
                                               "make 2", "match 2", "keep 2", "drop candidate 2", "place 2"};
    EXPECT_EQ(expected, ledger.events);
}

TEST_F(ReconcileEntriesTest, LeftOverObjectsThatSurviveFollowInTheirOldOrder)
{
    Start({1, 2, 3, 4});
    entries[1]->survives = true;
    entries[3]->survives = true;
    Reconcile({3, 5});
    EXPECT_EQ((std::vector<int>{3, 5, 2, 4}), Keys());
    EXPECT_EQ(std::vector<std::string>{"destroy 1"}, EventsStartingWith("destroy "));
    // Survivors are not placed: they were not enumerated.
    EXPECT_EQ(0, entries[2]->placed);
}

// Whatever step throws, the exception reaches the caller and every object is owned by the list
// exactly once: the new order so far, then the old objects not taken; the candidate in hand goes.
TEST_F(ReconcileEntriesTest, AnExceptionAtAnyStepLeavesTheListConsistent)
{
    struct Case {
        const char* throwAt;
        std::vector<int> listAfter;
    };
    // Before: 1 2 3 4 (4 survives); enumeration: 2 9 1.
    const Case cases[] = {
        {"make 2", {1, 2, 3, 4}},
        {"match 2", {1, 2, 3, 4}},
        {"keep 2", {1, 2, 3, 4}},
        {"place 2", {2, 1, 3, 4}},
        {"make 9", {2, 1, 3, 4}},
        {"place 9", {2, 9, 1, 3, 4}},
        {"keep 1", {2, 9, 1, 3, 4}},
        {"survives 4", {2, 9, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throwAt);
        entries.Clear();
        Start({1, 2, 3, 4});
        entries[3]->survives = true;
        ledger.throwAt = c.throwAt;
        EXPECT_THROW(Reconcile({2, 9, 1}), std::runtime_error);
        ledger.throwAt.clear();
        EXPECT_EQ(c.listAfter, Keys());
        const std::set<Entry*> owned(entries.begin(), entries.end());
        EXPECT_EQ(entries.size(), owned.size()) << "an object is in the list twice";
        EXPECT_EQ(ledger.live, owned) << "an object leaked or the list holds a destroyed one";
        EXPECT_TRUE(EventsStartingWith("destroy ").empty()) << "an old object was destroyed on the way out";
        // The next reconciliation works from there.
        Reconcile({2, 9, 1});
        EXPECT_EQ((std::vector<int>{2, 9, 1, 4}), Keys());
    }
}

// The map itself: a rescan that finds the same entries builds a candidate for every drive and
// every space, and none of them makes a window (a window made under a row or the view announces
// itself to its parent); a rescan after a partition was added makes the new block's.
class RescanWindowsTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"A\" used=1G\n"
               L"disk number=1 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"B\" used=1G\n";
    }
    // Windows announced to the view and to each row during one rebuild, row by row.
    std::vector<int> CreationsDuringRebuild()
    {
        std::vector<std::unique_ptr<testsupport::MessageRecorder>> recorders;
        for (int i = 0; i < m_view->RowCount(); ++i) {
            recorders.push_back(std::make_unique<testsupport::MessageRecorder>(m_view->Row(i)->GetSafeHwnd(),
                                                                               m_view->GetSafeHwnd()));
            recorders.back()->RecordOnly({WM_PARENTNOTIFY});
        }
        m_view->Rebuild();
        std::vector<int> created;
        for (const auto& recorder : recorders) {
            int count = 0;
            for (const testsupport::RecordedMessage& m : recorder->Messages())
                count += LOWORD(m.wParam) == WM_CREATE;
            created.push_back(count);
        }
        return created;
    }
};

TEST_F(RescanWindowsTest, ARescanThatFindsTheSameEntriesMakesNoWindow)
{
    ASSERT_EQ(2, m_view->RowCount());
    EXPECT_EQ((std::vector<int>{0, 0}), CreationsDuringRebuild());

    auto* second = dynamic_cast<CDiskviewGpt*>(m_view->Row(1));
    ASSERT_NE(nullptr, second);
    ASSERT_GT(second->UnallocatedCount(), 0);
    int index = -1;
    ASSERT_TRUE(second->Unallocated(0)->CreatePartition(0, 1024LL * 1024 * 1024, hvdv::eBasicPrimary, 0, &index));
    const std::vector<int> created = CreationsDuringRebuild();
    EXPECT_EQ(0, created[0]);
    EXPECT_GE(created[1], 1) << "the new block's window";
}

} // namespace
