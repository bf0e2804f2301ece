/*
 * Round-trips values, strings, objects, class references and collections through CArchive over an
 * in-memory file, and feeds the loader hand-built, truncated and randomly corrupted bytes. Store
 * runs a writer lambda against a storing archive and returns the resulting bytes. Load wraps bytes
 * in a loading archive, runs a reader lambda and returns the CArchiveException cause, or -1 when
 * nothing was raised. Bytes and AppendClass build raw archive images by hand for the error cases.
 * The two serialisable classes give the loader one versionable schema and one fixed schema to
 * check stored class records against.
 */
#include "Framework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// Serialisable test classes; outside the anonymous namespace so their archive operators are usable.
class CArchTestItem : public CObject
{
    // Registered with schema 21 plus the versionable flag, so a load accepts a record with any
    // stored schema and reports that schema through GetObjectSchema.
    DECLARE_SERIAL(CArchTestItem)
public:
    // Members go out as name, value, peer and must be read back in that same order; the peer
    // pointer goes through the archive's object map, which is what lets a cycle between two items
    // load.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_strName << m_nValue;
            ar << m_pPeer;
        }
        else
        {
            // Kept so tests can check that the versionable flag is stripped: a load of a freshly
            // stored item gives 21, not 21 combined with the flag.
            m_nLoadedSchema = ar.GetObjectSchema();
            ar >> m_strName >> m_nValue;
            CObject* pPeer = nullptr;
            ar >> pPeer;
            m_pPeer = pPeer;
        }
    }
    CString m_strName;
    LONG m_nValue = 0;
    CObject* m_pPeer = nullptr;     // not owned
    UINT m_nLoadedSchema = 0;
};
IMPLEMENT_SERIAL(CArchTestItem, CObject, VERSIONABLE_SCHEMA | 21)

class CArchFixedItem : public CObject
{
    // Fixed schema 3 without the versionable flag: a stored class record naming this class with
    // any other schema is refused with badSchema.
    DECLARE_SERIAL(CArchFixedItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_dwData;
        else
            ar >> m_dwData;
    }
    DWORD m_dwData = 0;
};
IMPLEMENT_SERIAL(CArchFixedItem, CObject, 3)

namespace {

// Writes through a storing archive and answers the bytes.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    // The archive is closed inside its own scope before the file length is read, so every byte it
    // buffered has reached the file.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads from the bytes; answers the archive exception's cause, or -1 when nothing was raised.
int Load(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read)
{
    // Takes the bytes by value so the memory file reads from this function's own copy; an empty
    // vector passes a null buffer with size zero.
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        read(ar);
    }
    catch (CArchiveException* e)
    {
        // The cause is copied out before Delete frees the exception.
        int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

// Each int keeps only its low byte, so tables can mix character literals and values up to 0xFF.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
    return bytes;
}

// Appends a class record: an 0xFFFF tag, the schema and the name length as little-endian WORDs,
// then the name bytes with no terminator; "CNoSuchClass" yields 6 + 12 = 18 bytes.
void AppendClass(std::vector<BYTE>& bytes, WORD wSchema, const char* pszName)
{
    WORD wLength = static_cast<WORD>(std::strlen(pszName));
    BYTE header[6] = {0xFF, 0xFF, LOBYTE(wSchema), HIBYTE(wSchema), LOBYTE(wLength), HIBYTE(wLength)};
    bytes.insert(bytes.end(), header, header + 6);
    bytes.insert(bytes.end(), pszName, pszName + wLength);
}

// Counts below 0xFFFF take one WORD; 0xFFFF and above are written as an 0xFFFF escape followed by
// a DWORD, so 0xFFFE gives 2 bytes and 0xFFFF gives 2 + 4 = 6.
TEST(CArchive, CountsUseTheEscapeAtFFFF)
{
    struct Case
    {
        DWORD_PTR nCount;
        size_t nBytes;
    };
    static const Case cases[] = {{0, 2}, {1, 2}, {0xFFFE, 2}, {0xFFFF, 6}, {0x10000, 6}, {0xFFFFFFFE, 6}};
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteCount(c.nCount); });
        EXPECT_EQ(c.nBytes, bytes.size()) << c.nCount;
        DWORD_PTR nRead = 0;
        EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) { nRead = ar.ReadCount(); })) << c.nCount;
        EXPECT_EQ(c.nCount, nRead);
    }
}

TEST(CArchive, StringsRoundTrip)
{
    // Lengths sit on both sides of the 255 and 0xFFFF boundaries and beyond 16 bits, so each
    // length-prefix form is exercised.
    static const int lengths[] = {0, 1, 254, 255, 0xFFFD, 0xFFFE, 0xFFFF, 70000};
    for (int nLength : lengths)
    {
        CString strOut;
        LPWSTR p = strOut.GetBufferSetLength(nLength);
        for (int n = 0; n < nLength; ++n)
            p[n] = static_cast<WCHAR>(L'a' + n % 26 + (n % 7 == 0 ? 0x400 : 0));
        strOut.ReleaseBuffer(nLength);
        // The trailing string proves the reader stops exactly at the first string's end.
        std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << strOut << L"after"; });
        // Starts non-empty so a zero-length load must replace the old contents, not keep them.
        CString strIn(L"old");
        CString strAfter;
        EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) { ar >> strIn >> strAfter; })) << nLength;
        EXPECT_EQ(nLength, strIn.GetLength());
        EXPECT_TRUE(strIn == strOut) << nLength;
        EXPECT_STREQ(L"after", strAfter.GetString());
    }
}

TEST(CArchive, NarrowStoredStringsLoad)
{
    // The first string has a one-byte length; the second uses the 0xFF escape followed by a WORD
    // length; both carry single-byte characters that must load as wide text.
    std::vector<BYTE> bytes = Bytes({3, 'a', 'b', 'c', 0xFF, 4, 0, 'w', 'x', 'y', 'z'});
    CString s1;
    CString s2;
    EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) { ar >> s1 >> s2; }));
    EXPECT_STREQ(L"abc", s1.GetString());
    EXPECT_STREQ(L"wxyz", s2.GetString());
}

TEST(CArchive, PrimitivesRoundTrip)
{
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0xBEEF) << static_cast<LONG>(-5)
           << static_cast<DWORD>(0xDEADBEEF) << 1.5f << 2.25 << -3LL << true << CRect(1, 2, 3, 4) << CSize(7, 8);
    });
    // bool takes 4 bytes, CRect four LONGs (16) and CSize two (8), giving 59 in total.
    EXPECT_EQ(1u + 2 + 4 + 4 + 4 + 8 + 8 + 4 + 16 + 8, bytes.size());
    BYTE by = 0;
    WORD w = 0;
    LONG l = 0;
    DWORD dw = 0;
    float f = 0;
    double d = 0;
    LONGLONG ll = 0;
    bool b = false;
    CRect rect;
    CSize size;
    EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) { ar >> by >> w >> l >> dw >> f >> d >> ll >> b >> rect >> size; }));
    EXPECT_EQ(0xAB, by);
    EXPECT_EQ(0xBEEF, w);
    EXPECT_EQ(-5, l);
    EXPECT_EQ(0xDEADBEEFu, dw);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(2.25, d);
    EXPECT_EQ(-3LL, ll);
    EXPECT_TRUE(b);
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);
    EXPECT_EQ(CSize(7, 8), size);
}

TEST(CArchive, ObjectsAndClassReferencesRoundTrip)
{
    CArchTestItem first;
    first.m_strName = L"first";
    first.m_nValue = 1;
    CArchTestItem second;
    second.m_strName = L"second";
    second.m_nValue = 2;
    second.m_pPeer = &first;
    // The second store of each item becomes a back reference, so loading rebuilds the pair
    // pointing at each other.
    first.m_pPeer = &second;  // a cycle: resolved by the object map

    std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        ar << &first;
        ar << &second;
        ar << static_cast<CObject*>(nullptr);
        ar.WriteClass(RUNTIME_CLASS(CArchTestItem));
    });

    CObject* pA = nullptr;
    CObject* pB = nullptr;
    // Starts non-null so the test shows that loading a stored null overwrites the pointer.
    CObject* pNull = &first;
    CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) {
        ar >> pA >> pB >> pNull;
        // Asking for CObject accepts any derived class; nSchema receives the stored schema without
        // the versionable flag.
        pClass = ar.ReadClass(RUNTIME_CLASS(CObject), &nSchema);
    }));
    ASSERT_NE(nullptr, pA);
    ASSERT_TRUE(pA->IsKindOf(RUNTIME_CLASS(CArchTestItem)));
    auto* pItemA = static_cast<CArchTestItem*>(pA);
    auto* pItemB = static_cast<CArchTestItem*>(pItemA->m_pPeer);
    EXPECT_EQ(pB, pItemB);
    EXPECT_EQ(pA, pItemB->m_pPeer);
    EXPECT_STREQ(L"first", pItemA->m_strName.GetString());
    EXPECT_EQ(2, pItemB->m_nValue);
    EXPECT_EQ(21u, pItemA->m_nLoadedSchema);
    EXPECT_EQ(nullptr, pNull);
    EXPECT_EQ(RUNTIME_CLASS(CArchTestItem), pClass);
    EXPECT_EQ(21u, nSchema);
    // Objects created by the load belong to the caller.
    delete pA;
    delete pB;
}

TEST(CArchive, ClassReferenceErrors)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        const CRuntimeClass* pRequested;
        int expectedCause;  // -1: loads
        UINT expectedSchema;
    };
    std::vector<BYTE> unknown;
    AppendClass(unknown, 1, "CNoSuchClass");
    std::vector<BYTE> oldVersionable;
    AppendClass(oldVersionable, 5, "CArchTestItem");
    std::vector<BYTE> wrongFixed;
    // Stored schema 2 differs from the fixed class's 3; rightFixed carries the matching schema.
    AppendClass(wrongFixed, 2, "CArchFixedItem");
    std::vector<BYTE> rightFixed;
    AppendClass(rightFixed, 3, "CArchFixedItem");
    // The header claims a 200-character name, longer than any registered class name, and the
    // padding supplies all 200 bytes so the failure is badClass rather than endOfFile.
    std::vector<BYTE> longName = Bytes({0xFF, 0xFF, 1, 0, 200, 0});
    longName.resize(longName.size() + 200, 'A');

    const Case cases[] = {
        {"unknown class name", unknown, nullptr, CArchiveException::badClass, 0},
        {"versionable class, other schema", oldVersionable, nullptr, -1, 5},
        {"fixed class, other schema", wrongFixed, nullptr, CArchiveException::badSchema, 0},
        {"fixed class, own schema", rightFixed, nullptr, -1, 3},
        {"class of another branch", rightFixed, RUNTIME_CLASS(CArchTestItem), CArchiveException::badClass, 0},
        {"reference to a class never stored", Bytes({0x05, 0x80}), nullptr, CArchiveException::badIndex, 0},
        {"object tag where a class is due", Bytes({0x01, 0x00}), nullptr, CArchiveException::badIndex, 0},
        {"name longer than any class name", longName, nullptr, CArchiveException::badClass, 0},
        {"empty archive", {}, nullptr, CArchiveException::endOfFile, 0},
    };
    for (const Case& c : cases)
    {
        UINT nSchema = 0;
        EXPECT_EQ(c.expectedCause, Load(c.bytes, [&](CArchive& ar) { ar.ReadClass(c.pRequested, &nSchema); }))
            << c.name;
        // A schema is only reported when the load succeeds.
        if (c.expectedCause == -1)
        {
            EXPECT_EQ(c.expectedSchema, nSchema) << c.name;
        }
    }
}

TEST(CArchive, ObjectReferenceErrors)
{
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        CArchFixedItem item;
        ar << &item;
    });
    CArchTestItem* pItem = nullptr;
    // Loading through the typed operator checks the stored class.
    EXPECT_EQ(CArchiveException::badClass, Load(bytes, [&](CArchive& ar) { ar >> pItem; }));
    EXPECT_EQ(nullptr, pItem);
    // A reference tag naming an object index that was never loaded.
    EXPECT_EQ(CArchiveException::badIndex, Load(Bytes({0x09, 0x00}), [](CArchive& ar) {
                  CObject* p = nullptr;
                  ar >> p;
              }));
}

TEST(CArchive, EveryTruncationRaisesEndOfFile)
{
    CArchTestItem item;
    // 300 characters push the name past the one-byte length form, so truncation also falls inside
    // the escaped length.
    item.m_strName = CString(L'n', 300);
    item.m_nValue = 9;
    CStringArray names;
    names.Add(L"one");
    names.Add(L"two");
    std::vector<BYTE> full = Store([&](CArchive& ar) {
        ar << &item;
        names.Serialize(ar);
        // 0x12345 is above 0xFFFF, so the archive ends with the six-byte escaped count form.
        ar.WriteCount(0x12345);
    });
    // Each prefix from empty up to one byte short of the whole must fail with endOfFile, never
    // succeed or raise another cause.
    for (size_t nLength = 0; nLength < full.size(); ++nLength)
    {
        std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(nLength));
        CObject* pLoaded = nullptr;
        int nCause = Load(cut, [&](CArchive& ar) {
            ar >> pLoaded;
            CStringArray loadedNames;
            loadedNames.Serialize(ar);
            ar.ReadCount();
        });
        // A partial load may have left pLoaded null; deleting null does nothing.
        delete pLoaded;
        EXPECT_EQ(CArchiveException::endOfFile, nCause) << "length " << nLength;
    }
}

TEST(CArchive, CorruptBytesNeverCrash)
{
    CArchTestItem item;
    item.m_strName = L"payload";
    // The second store writes a reference to the first object, so a clean load can give two equal
    // pointers.
    std::vector<BYTE> full = Store([&](CArchive& ar) { ar << &item << &item; });
    // Corrupt bytes are refused with a cause that names the corruption, never another one.
    const int kCorruptionCauses[] = {CArchiveException::endOfFile, CArchiveException::badIndex,
                                     CArchiveException::badClass, CArchiveException::badSchema};
    const int kNothingRaised = -1;
    int nLoaded = 0;
    int nRefused = 0;
    // A fixed seed makes the 400 rounds repeat identically on every run.
    std::srand(7);
    for (int nRound = 0; nRound < 400; ++nRound)
    {
        std::vector<BYTE> bytes = full;
        for (int n = 0; n < 3; ++n)
            bytes[static_cast<size_t>(std::rand()) % bytes.size()] = static_cast<BYTE>(std::rand());
        CObject* pFirst = nullptr;
        CObject* pSecond = nullptr;
        const int nCause = Load(bytes, [&](CArchive& ar) { ar >> pFirst >> pSecond; });
        if (nCause == kNothingRaised)
        {
            ++nLoaded;
            // Whatever was read is null or an object of a class this archive was given.
            for (CObject* pObject : {pFirst, pSecond})
                EXPECT_TRUE(pObject == nullptr || pObject->IsKindOf(RUNTIME_CLASS(CArchTestItem))
                            || pObject->IsKindOf(RUNTIME_CLASS(CArchFixedItem)))
                    << "round " << nRound;
        }
        else
        {
            ++nRefused;
            EXPECT_TRUE(std::find(std::begin(kCorruptionCauses), std::end(kCorruptionCauses), nCause)
                        != std::end(kCorruptionCauses))
                << "round " << nRound << ": cause " << nCause;
        }
        // Equal pointers name one object, which must be deleted only once.
        if (pSecond != pFirst)
            delete pSecond;
        delete pFirst;
    }
    // Both outcomes occur, or the corruption never reached the archive's checks.
    EXPECT_GT(nLoaded, 0);
    EXPECT_GT(nRefused, 0);
}

TEST(CArchive, HugeStoredLengthsEndInEndOfFile)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        std::function<void(CArchive&)> read;
    };
    // Each stored length or count claims far more data than follows it; the loader must report
    // endOfFile.
    const Case cases[] = {
        {"string of 4 G characters", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 0}),
         [](CArchive& ar) { CString s; ar >> s; }},
        {"array of 4 G bytes", Bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 3}),
         [](CArchive& ar) { CArray<BYTE> a; a.Serialize(ar); }},
        {"list of 65534 strings", Bytes({0xFE, 0xFF, 1, 'x'}),
         [](CArchive& ar) { CStringList l; l.Serialize(ar); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CArchiveException::endOfFile, Load(c.bytes, c.read)) << c.name;
}

TEST(CArchive, PeekDoesNotConsume)
{
    const DWORD dwMarker = 0x0FF0ADBF;
    struct Case
    {
        bool bWithMarker;
        DWORD dwExpectedSchema;
    };
    // With the marker the schema is read from the stream; without it the default 17 set before the
    // peek stays.
    static const Case cases[] = {{true, 21}, {false, 17}};
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes = Store([&](CArchive& ar) {
            if (c.bWithMarker)
                ar << dwMarker << static_cast<DWORD>(21);
            ar << static_cast<DWORD>(99);
        });
        DWORD dwSchema = 0;
        DWORD dwNext = 0;
        EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) {
            DWORD dwPeek = 0;
            dwSchema = 17;
            // When the peeked value is not the marker, Peek must have left the bytes in place so
            // dwNext still reads 99.
            if (ar.Peek(&dwPeek, sizeof(dwPeek)) && dwPeek == dwMarker)
            {
                ar >> dwPeek;
                ar >> dwSchema;
            }
            ar >> dwNext;
        }));
        EXPECT_EQ(c.dwExpectedSchema, dwSchema);
        EXPECT_EQ(99u, dwNext);
    }
    // Only two bytes remain, so a four-byte Peek fails and both bytes are left for the WORD read,
    // which sees them little-endian as 0x0201.
    EXPECT_EQ(-1, Load(Bytes({1, 2}), [](CArchive& ar) {
        DWORD dw;
        EXPECT_FALSE(ar.Peek(&dw, sizeof(dw)));
        WORD w;
        ar >> w;
        EXPECT_EQ(0x0201, w);
    }));
}

TEST(CArchive, CollectionsRoundTrip)
{
    struct Record
    {
        int a;
        int b;
        COLORREF c;
    };
    CList<Record, const Record&> records;
    records.AddTail(Record{1, 2, RGB(1, 2, 3)});
    records.AddTail(Record{4, 5, RGB(6, 7, 8)});
    CStringList strings;
    strings.AddTail(L"x");
    // An empty string in the list must survive the round trip as a distinct element.
    strings.AddTail(L"");
    CMap<CString, LPCTSTR, DWORD, DWORD> map;
    map[L"k1"] = 1;
    map[L"k2"] = 2;
    CArray<CRect> rects;
    rects.Add(CRect(1, 2, 3, 4));

    // The two-record count fits one WORD, so the first Record's raw bytes start at offset 2.
    std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        records.Serialize(ar);
        strings.Serialize(ar);
        map.Serialize(ar);
        rects.Serialize(ar);
    });
    // Plain records go out as raw bytes after the count.
    EXPECT_EQ(0, std::memcmp(bytes.data() + 2, &records.GetHead(), sizeof(Record)));

    CList<Record, const Record&> records2;
    CStringList strings2;
    CMap<CString, LPCTSTR, DWORD, DWORD> map2;
    CArray<CRect> rects2;
    EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) {
        records2.Serialize(ar);
        strings2.Serialize(ar);
        map2.Serialize(ar);
        rects2.Serialize(ar);
    }));
    ASSERT_EQ(2, records2.GetCount());
    EXPECT_EQ(RGB(6, 7, 8), records2.GetTail().c);
    ASSERT_EQ(2, strings2.GetCount());
    EXPECT_STREQ(L"", strings2.GetTail().GetString());
    DWORD dwValue = 0;
    EXPECT_TRUE(map2.Lookup(L"k2", dwValue));
    EXPECT_EQ(2u, dwValue);
    ASSERT_EQ(1, rects2.GetSize());
    EXPECT_EQ(CRect(1, 2, 3, 4), rects2[0]);
}

TEST(CArchive, WrongDirectionRaises)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    int nCause = -1;
    try
    {
        DWORD dw;
        // Reading from a storing archive raises writeOnly.
        ar >> dw;
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::writeOnly, nCause);
}

} // namespace
