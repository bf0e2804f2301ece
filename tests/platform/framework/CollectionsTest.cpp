/*
 * Exercises the framework's array, list and map containers through their public calls: growth and
 * insertion, bad indexes, positions in a list, and hash chains. Two Join helpers flatten an array
 * or a list into one string with every element followed by a semicolon. An expected order can then
 * be compared as a single string, and an empty element shows as an empty gap. Each test builds its
 * own containers, so the tests share no state.
 */
#include "Framework.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Puts a semicolon after every element, so an empty array gives an empty string and an empty
// element leaves ";;" between its neighbours.
CString Join(const CStringArray& a)
{
    CString s;
    for (INT_PTR n = 0; n < a.GetSize(); ++n)
        s += a[n] + L";";
    return s;
}

// Walks from the head with GetNext, which returns the current element and advances pos; pos
// becomes nullptr after the tail, which ends the loop.
CString Join(const CStringList& l)
{
    CString s;
    for (POSITION pos = l.GetHeadPosition(); pos != nullptr;)
        s += l.GetNext(pos) + L";";
    return s;
}

TEST(CArray, InsertRemoveAndGrow)
{
    CStringArray a;
    a.Add(L"b");
    a.InsertAt(0, L"a");
    // SetAtGrow past the end fills indexes 2 and 3 with empty strings, giving a, b, empty, empty,
    // e.
    a.SetAtGrow(4, L"e");
    EXPECT_EQ(5, a.GetSize());
    EXPECT_STREQ(L"a;b;;;e;", Join(a).GetString());
    // Removes the two empty strings at indexes 2 and 3.
    a.RemoveAt(2, 2);
    EXPECT_STREQ(L"a;b;e;", Join(a).GetString());
    // Inserts two copies of x at index 1, so there are five elements and the upper bound is 4.
    a.InsertAt(1, L"x", 2);
    EXPECT_STREQ(L"a;x;x;b;e;", Join(a).GetString());
    EXPECT_EQ(4, a.GetUpperBound());

    // Adding an element of the array itself must survive the reallocation it causes.
    CStringArray self;
    self.Add(L"a long string that does not fit in a small buffer");
    for (int n = 0; n < 50; ++n)
        self.Add(self[0]);
    // After 50 additions the array holds 51 elements, and the last must still equal the first.
    EXPECT_STREQ(self[0].GetString(), self[50].GetString());

    CPtrArray p;
    // Grows to three elements, all null pointers, with a grow-by of 16.
    p.SetSize(3, 16);
    EXPECT_EQ(nullptr, p[2]);
    int nValue = 0;
    p[1] = &nValue;
    CPtrArray q;
    // Append copies p's three entries. InsertAt with an array pointer then inserts all of p's
    // entries at the front rather than the pointer itself: null, &nValue, null, null, &nValue,
    // null, so q[4] is &nValue.
    q.Append(p);
    q.InsertAt(0, &p);
    EXPECT_EQ(6, q.GetSize());
    EXPECT_EQ(&nValue, q[4]);
}

TEST(CArray, BadIndexRaisesInsteadOfTouchingMemory)
{
    CArray<int> a;
    a.Add(1);
    struct Case
    {
        const char* name;
        void (*op)(CArray<int>&);
    };
    // Captureless lambdas convert to the plain function pointer in Case.
    static const Case cases[] = {
        {"GetAt past end", [](CArray<int>& x) { (void)x.GetAt(1); }},
        {"negative index", [](CArray<int>& x) { (void)x[-1]; }},
        {"SetAt past end", [](CArray<int>& x) { x.SetAt(5, 0); }},
        {"RemoveAt past end", [](CArray<int>& x) { x.RemoveAt(0, 2); }},
        {"negative size", [](CArray<int>& x) { x.SetSize(-1); }},
    };
    bool bOutOfMemory = false;
    try
    {
        // More ints than the build's address space holds: 8 GB in 32 bits, 256 TB in 64.
        a.SetSize(sizeof(void*) == 4 ? INT_PTR(0x7FFFFFFF) : (INT_PTR(1) << 46));
    }
    catch (CException* e)
    {
        // Only a memory exception counts here; any other kind leaves the flag false.
        bOutOfMemory = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
        // Framework exceptions are thrown by pointer and must be freed with Delete.
        e->Delete();
    }
    EXPECT_TRUE(bOutOfMemory);
    for (const Case& c : cases)
    {
        bool bRaised = false;
        try
        {
            c.op(a);
        }
        catch (CException* e)
        {
            // Each bad call must raise an invalid-argument exception specifically, not just any
            // exception.
            bRaised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
        }
        EXPECT_TRUE(bRaised) << c.name;
    }
    // Neither the oversize request nor any bad index may change the single element.
    EXPECT_EQ(1, a.GetSize());
}

TEST(CList, OrderPositionsAndFind)
{
    CStringList l;
    l.AddTail(L"b");
    // AddTail returns the new node's position, which stays valid while other nodes are added
    // around it.
    POSITION posC = l.AddTail(L"c");
    l.AddHead(L"a");
    l.InsertAfter(posC, L"d");
    l.InsertBefore(posC, L"b2");
    // Traced: b; then c; a at the head gives a,b,c; d after c; b2 before c.
    EXPECT_STREQ(L"a;b;b2;c;d;", Join(l).GetString());
    EXPECT_EQ(posC, l.Find(L"c"));
    // Find with a start position searches only the nodes after it, so a at the head is not found.
    EXPECT_EQ(nullptr, l.Find(L"a", l.GetHeadPosition()));
    // FindIndex counts from zero, so index 3 is c; index 5 lies past the five nodes.
    EXPECT_EQ(posC, l.FindIndex(3));
    EXPECT_EQ(nullptr, l.FindIndex(5));

    l.RemoveAt(posC);
    EXPECT_STREQ(L"a", l.RemoveHead().GetString());
    EXPECT_STREQ(L"d", l.RemoveTail().GetString());
    // Removing c, then the head a and the tail d, leaves b and b2.
    EXPECT_STREQ(L"b;b2;", Join(l).GetString());

    CString backwards;
    // GetPrev walks from the tail toward the head, so the order is reversed.
    for (POSITION pos = l.GetTailPosition(); pos != nullptr;)
        backwards += l.GetPrev(pos);
    EXPECT_STREQ(L"b2b", backwards.GetString());

    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    bool bRaised = false;
    try
    {
        // RemoveHead on an empty list must raise rather than return; any framework exception
        // satisfies the check.
        l.RemoveHead();
    }
    catch (CException* e)
    {
        bRaised = true;
        e->Delete();
    }
    EXPECT_TRUE(bRaised);
}

TEST(CMap, LookupReplaceRemoveAndIterate)
{
    CMap<UINT, UINT, BOOL, BOOL> map;
    // Sets the bucket count before the first insertion.
    map.InitHashTable(10);
    EXPECT_EQ(10u, map.GetHashTableSize());
    // More keys than buckets, so chains form; every key must still be found and visited once.
    for (UINT n = 0; n < 50; ++n)
        map.SetAt(n * 7, (n % 2) == 0);
    // Key 14 is n = 2, stored as TRUE; operator[] overwrites it in place, so the count stays 50.
    map[14] = FALSE;
    EXPECT_EQ(50, map.GetCount());
    BOOL bValue = TRUE;
    EXPECT_TRUE(map.Lookup(14, bValue));
    EXPECT_FALSE(bValue);
    // 15 is no multiple of 7, so it was never added.
    EXPECT_FALSE(map.Lookup(15, bValue));
    // 21 is n = 3; the second removal finds nothing and returns false.
    EXPECT_TRUE(map.RemoveKey(21));
    EXPECT_FALSE(map.RemoveKey(21));

    std::set<UINT> seen;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        UINT nKey;
        map.GetNextAssoc(pos, nKey, bValue);
        // insert returns false for a repeat, so a key that is visited twice fails here.
        EXPECT_TRUE(seen.insert(nKey).second) << nKey;
    }
    EXPECT_EQ(49u, seen.size());
    EXPECT_EQ(0u, seen.count(21));
}

TEST(CMap, StringAndPointerKeys)
{
    CMapStringToPtr byName;
    int a = 1;
    int b = 2;
    byName.InitHashTable(199);
    byName[L"Office"] = &a;
    byName.SetAt(CString(L"Office2007"), &b);
    void* p = nullptr;
    EXPECT_TRUE(byName.Lookup(L"Office2007", p));
    EXPECT_EQ(&b, p);
    // String keys compare with case, so "office" does not match "Office".
    EXPECT_FALSE(byName.Lookup(L"office", p));
    CString strKey;
    POSITION pos = byName.GetStartPosition();
    int nVisited = 0;
    while (pos != nullptr)
    {
        byName.GetNextAssoc(pos, strKey, p);
        ++nVisited;
    }
    EXPECT_EQ(2, nVisited);

    CMapPtrToPtr byPointer;
    byPointer.SetAt(&a, &b);
    EXPECT_TRUE(byPointer.Lookup(&a, p));
    EXPECT_EQ(&b, p);
    // &b is stored only as a value, never as a key.
    EXPECT_FALSE(byPointer.Lookup(&b, p));

    CMap<HWND, HWND, int, int> byWindow;
    // The handle is used only as a key value and is never a real window.
    byWindow[reinterpret_cast<HWND>(0x1234)] = 5;
    int nValue = 0;
    EXPECT_TRUE(byWindow.Lookup(reinterpret_cast<HWND>(0x1234), nValue));
    EXPECT_EQ(5, nValue);
}

} // namespace
