// Property exchange: one exchange routine round-trips through the archive, the registry and an
// INI file; the defaults rules, the stored text forms of the INI file, section emptying,
// enumerators, schema markers, and the values that used to be lost (long blobs and strings in INI
// files, floats in the registry, empty strings in INI files, float precision).
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include <functional>
#include <memory>
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPPropExchangeEnumerator.h"
#include "CTKPPropExchangeIniFile.h"
#include "CTKPPropExchangeRegistry.h"

// An object that saves itself through an archive handed out by the exchanger.
class CSerialSample : public CObject {
    // Together with IMPLEMENT_SERIAL below, this lets a loading exchanger rebuild the object from
    // its stored class name, which ObjectIsCreatedFromItsStoredClass relies on.
    DECLARE_SERIAL(CSerialSample)
public:
    CString m_text;
    LONG m_number = 0;
    // Loading reads the fields in the same order storing writes them; changing one side alone
    // shifts every later value in the stream.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_text << m_number;
        else
            ar >> m_text >> m_number;
    }
};
IMPLEMENT_SERIAL(CSerialSample, CObject, 1)

namespace {

// Scratch key under HKEY_CURRENT_USER; RegistryScratch removes the whole tree both before and
// after each use, so each test starts from an empty key.
const wchar_t kScratchKey[] = L"Software\\HalvarToolkitTest\\PropExchange";

// The state of a sample object, described once for both directions.
struct Sample {
    BYTE byteValue = 7;
    short shortValue = 3;
    int intValue = 5;
    BOOL boolValue = FALSE;
    CString text = L"plain";
    SIZE size = {16, 15};
    RECT rect = {1, 2, 3, 4};
    float single = 0.5f;
    double dbl = 0.25;
    std::vector<BYTE> blob;

    // The same calls serve storing and loading, and each default equals the member initialiser, so
    // a default-constructed Sample matches what an empty medium loads.
    void Exchange(CTKPPropExchange* px)
    {
        ExchangePropByte(px, L"Byte", byteValue, 7);
        ExchangePropShort(px, L"Short", shortValue, 3);
        ExchangePropInt(px, L"Int", intValue, 5);
        ExchangePropBool(px, L"Bool", boolValue, FALSE);
        ExchangePropString(px, L"Text", text, L"plain");
        ExchangePropSize(px, L"Size", size, SIZE{16, 15});
        ExchangePropRect(px, L"Rect", rect, RECT{1, 2, 3, 4});
        const float singleDefault = 0.5f;
        const double doubleDefault = 0.25;
        px->ExchangeProperty(L"Single", VT_R4, &single, &singleDefault);
        px->ExchangeProperty(L"Double", VT_R8, &dbl, &doubleDefault);
        BYTE* bytes = blob.empty() ? nullptr : blob.data();
        DWORD length = static_cast<DWORD>(blob.size());
        // On load the pointer and length are cleared so the exchange returns a buffer of its own,
        // which is released with free. The vector is filled only when the call succeeds and a
        // buffer came back.
        if (px->IsLoading()) {
            bytes = nullptr;
            length = 0;
            if (ExchangePropBlob(px, L"Blob", bytes, length) && bytes != nullptr)
                blob.assign(bytes, bytes + length);
            free(bytes);
        } else if (length != 0) {
            ExchangePropBlob(px, L"Blob", bytes, length);
        }
    }

    // Values that differ from every default, including the ones media used to lose.
    static Sample Changed()
    {
        Sample s;
        s.byteValue = 200;
        s.shortValue = -1;
        s.intValue = -123456;
        s.boolValue = TRUE;
        // Backslash, newline, tab and carriage return check that text media escape and unescape
        // every control character.
        s.text = L"a\\b\nc\td\re";
        s.size = {-3, 40};
        s.rect = {-10, 20, 300, -4};
        // Seven significant digits for the float and a double 1/3 that needs seventeen; a text
        // form cut to six digits would fail the exact comparisons below.
        s.single = 0.1234567f;
        s.dbl = 1.0 / 3.0;
        s.blob = {0x00, 0xFF, 0x10, 0x7F};
        return s;
    }

    void ExpectEqual(const Sample& o) const
    {
        EXPECT_EQ(o.byteValue, byteValue);
        EXPECT_EQ(o.shortValue, shortValue);
        EXPECT_EQ(o.intValue, intValue);
        EXPECT_EQ(o.boolValue, boolValue);
        EXPECT_STREQ(o.text, text);
        EXPECT_EQ(o.size.cx, size.cx);
        EXPECT_EQ(o.size.cy, size.cy);
        EXPECT_TRUE(EqualRect(&o.rect, &rect));
        // Exact equality on floating values: the round trip has to restore the same bits, not just
        // a close value.
        EXPECT_EQ(o.single, single);
        EXPECT_EQ(o.dbl, dbl);
        EXPECT_EQ(o.blob, blob);
    }
};

// A temporary INI file for one test, deleted afterwards.
class TempIniFile {
public:
    TempIniFile()
    {
        WCHAR dir[MAX_PATH];
        WCHAR file[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // With a unique number of 0, GetTempFileNameW picks a free name and creates the empty
        // file, so the exchanger writes into an existing file.
        GetTempFileNameW(dir, L"tkt", 0, file);
        m_name = file;
    }
    ~TempIniFile() { DeleteFileW(m_name); }
    LPCWSTR Name() const { return m_name; }
    CString Read(LPCWSTR section, LPCWSTR key) const
    {
        WCHAR buffer[512] = {};
        // The "<missing>" default lets tests tell an absent key from one stored as an empty
        // string. Values longer than the 512-character buffer come back truncated, so long values
        // are checked through an exchanger instead.
        GetPrivateProfileStringW(section, key, L"<missing>", buffer, 512, m_name);
        return buffer;
    }
    void Write(LPCWSTR section, LPCWSTR key, LPCWSTR value) const
    {
        WritePrivateProfileStringW(section, key, value, m_name);
    }

private:
    CString m_name;
};

class RegistryScratch {
public:
    RegistryScratch() { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey); RegCreateKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_root, nullptr); }
    ~RegistryScratch()
    {
        RegCloseKey(m_root);
        RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
    }
    HKEY Root() const { return m_root; }
    bool HasValue(LPCWSTR section, LPCWSTR name) const
    {
        // Null type and buffers make this an existence check only; section is a subkey path
        // relative to the scratch root, such as L"P\\C".
        return RegGetValueW(m_root, section, name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }
    bool HasKey(LPCWSTR section) const
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(m_root, section, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

private:
    HKEY m_root = nullptr;
};

// ---- one exchange through each medium -------------------------------------------------------

enum class Medium { Archive, Registry, IniFile };

// Runs `store` on a storing exchanger and `load` on a loading one of the same medium.
void RoundTrip(Medium medium, const std::function<void(CTKPPropExchange*)>& store,
               const std::function<void(CTKPPropExchange*)>& load)
{
    switch (medium) {
    case Medium::Archive: {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CTKPPropExchangeArchive px(ar);
            store(&px);
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        load(&px);
        break;
    }
    case Medium::Registry: {
        RegistryScratch scratch;
        {
            CTKPPropExchangeRegistry px(FALSE, scratch.Root(), L"Sample");
            store(&px);
        }
        CTKPPropExchangeRegistry px(TRUE, scratch.Root(), L"Sample");
        load(&px);
        break;
    }
    case Medium::IniFile: {
        TempIniFile ini;
        {
            // A null file name followed by AssignFile points both exchangers at the test's
            // temporary file, which outlives them both.
            CTKPPropExchangeIniFile px(FALSE, nullptr, L"Sample");
            px.AssignFile(ini.Name());
            store(&px);
        }
        CTKPPropExchangeIniFile px(TRUE, nullptr, L"Sample");
        px.AssignFile(ini.Name());
        load(&px);
        break;
    }
    }
}

class PropExchangeMediumTest : public testing::TestWithParam<Medium> {};

TEST_P(PropExchangeMediumTest, ChangedValuesComeBackUnchanged)
{
    Sample stored = Sample::Changed();
    Sample loaded;
    RoundTrip(GetParam(), [&](CTKPPropExchange* px) { stored.Exchange(px); },
              [&](CTKPPropExchange* px) { loaded.Exchange(px); });
    stored.ExpectEqual(loaded);
}

TEST_P(PropExchangeMediumTest, SectionsAndEnumeratorsNest)
{
    const int values[] = {10, 20, 30};
    std::vector<int> loaded;
    CString loadedName;
    RoundTrip(
        GetParam(),
        [&](CTKPPropExchange* px) {
            // Every section from GetSection or the enumerator's Next belongs to the caller and
            // goes back through ReleasePropExchangeSection, while unique_ptr deletes the
            // enumerator itself.
            CTKPPropExchange* child = px->GetSection(L"Child");
            CString name = L"inner";
            ExchangePropString(child, L"Name", name, L"");
            std::unique_ptr<CTKPPropExchangeEnumerator> items(child->GetEnumerator(L"Item"));
            // On store, Start(3) announces three items, and after the third Next the position
            // becomes null, as checked after the loop.
            POSITION pos = items->Start(3);
            for (int value : values) {
                // An ASSERT inside the lambda only returns from the lambda, so RoundTrip still
                // runs the loading side.
                ASSERT_NE(nullptr, pos);
                CTKPPropExchange* item = items->Next(pos);
                int v = value;
                ExchangePropInt(item, L"Value", v, 0);
                ReleasePropExchangeSection(item);
            }
            EXPECT_EQ(nullptr, pos);
            ReleasePropExchangeSection(child);
        },
        [&](CTKPPropExchange* px) {
            CTKPPropExchange* child = px->GetSection(L"Child");
            ExchangePropString(child, L"Name", loadedName, L"");
            std::unique_ptr<CTKPPropExchangeEnumerator> items(child->GetEnumerator(L"Item"));
            // Storing passed 3 and loading passes 0 yet gets three items back, so the loading loop
            // follows the count found in the medium.
            POSITION pos = items->Start(0);
            while (pos != nullptr) {
                CTKPPropExchange* item = items->Next(pos);
                int v = -1;
                ExchangePropInt(item, L"Value", v, 0);
                loaded.push_back(v);
                ReleasePropExchangeSection(item);
            }
            ReleasePropExchangeSection(child);
        });
    EXPECT_STREQ(L"inner", loadedName);
    EXPECT_EQ((std::vector<int>{10, 20, 30}), loaded);
}

TEST_P(PropExchangeMediumTest, EnumeratorWithCountZeroYieldsNothing)
{
    int items = 0;
    RoundTrip(
        GetParam(),
        [&](CTKPPropExchange* px) {
            std::unique_ptr<CTKPPropExchangeEnumerator> e(px->GetEnumerator(L"Item"));
            EXPECT_EQ(nullptr, e->Start(0));
        },
        [&](CTKPPropExchange* px) {
            std::unique_ptr<CTKPPropExchangeEnumerator> e(px->GetEnumerator(L"Item"));
            // Although 5 is passed here, the stored count of 0 wins: Start gives a null position
            // and GetCount reports 0.
            for (POSITION pos = e->Start(5); pos != nullptr;) {
                ReleasePropExchangeSection(e->Next(pos));
                ++items;
            }
            EXPECT_EQ(0u, e->GetCount());
        });
    EXPECT_EQ(0, items);
}


TEST_P(PropExchangeMediumTest, SerializedObjectComesBack)
{
    CSerialSample stored;
    stored.m_text = L"serialised";
    stored.m_number = 4242;
    CSerialSample loaded;
    BOOL storedOk = FALSE, loadedOk = FALSE;
    RoundTrip(GetParam(), [&](CTKPPropExchange* px) { storedOk = ExchangePropSerialize(px, L"Object", &stored); },
              [&](CTKPPropExchange* px) { loadedOk = ExchangePropSerialize(px, L"Object", &loaded); });
    EXPECT_TRUE(storedOk);
    EXPECT_TRUE(loadedOk);
    EXPECT_STREQ(L"serialised", loaded.m_text);
    EXPECT_EQ(4242, loaded.m_number);
}

TEST_P(PropExchangeMediumTest, ObjectIsCreatedFromItsStoredClass)
{
    CObject* loaded = nullptr;
    BOOL ok = FALSE;
    RoundTrip(
        GetParam(),
        [&](CTKPPropExchange* px) {
            // Stored through a CObject pointer to a stack object; only its class and its Serialize
            // data go to the medium.
            CSerialSample sample;
            CObject* object = &sample;
            EXPECT_TRUE(px->ExchangeObject(object, RUNTIME_CLASS(CObject)));
        },
        [&](CTKPPropExchange* px) { ok = px->ExchangeObject(loaded, RUNTIME_CLASS(CObject)); });
    ASSERT_TRUE(ok);
    ASSERT_NE(nullptr, loaded);
    EXPECT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CSerialSample)));
    delete loaded;
}

// Each TEST_P above runs three times, once per medium.
INSTANTIATE_TEST_SUITE_P(Media, PropExchangeMediumTest,
                         testing::Values(Medium::Archive, Medium::Registry, Medium::IniFile));

// ---- defaults ---------------------------------------------------------------------------------

TEST(PropExchangeDefaultsTest, ValueEqualToDefaultRemovesTheStoredEntry)
{
    TempIniFile ini;
    // A stale non-default value sits under the key before the store.
    ini.Write(L"S", L"Int", L"99");
    {
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"S");
        px.AssignFile(ini.Name());
        int value = 5;
        // Storing a value equal to its default deletes the existing entry and still counts as
        // success; loading then finds nothing and yields the default 5.
        EXPECT_TRUE(ExchangePropInt(&px, L"Int", value, 5));
    }
    EXPECT_STREQ(L"<missing>", ini.Read(L"S", L"Int"));
    CTKPPropExchangeIniFile px(TRUE, nullptr, L"S");
    px.AssignFile(ini.Name());
    int value = 0;
    EXPECT_TRUE(ExchangePropInt(&px, L"Int", value, 5));
    EXPECT_EQ(5, value);

    RegistryScratch scratch;
    // Registry variant: a non-default REG_DWORD already exists, and storing the default has to
    // remove it.
    RegSetKeyValueW(scratch.Root(), L"S", L"Int", REG_DWORD, "\x63\0\0\0", 4);
    CTKPPropExchangeRegistry reg(FALSE, scratch.Root(), L"S");
    int regValue = 5;
    EXPECT_TRUE(ExchangePropInt(&reg, L"Int", regValue, 5));
    EXPECT_FALSE(scratch.HasValue(L"S", L"Int"));
}

TEST(PropExchangeDefaultsTest, MissingValueWithoutDefaultLeavesTheVariable)
{
    TempIniFile ini;
    CTKPPropExchangeIniFile px(TRUE, nullptr, L"S");
    px.AssignFile(ini.Name());
    int value = 77;
    // With no default given, a missing entry makes the call return FALSE and leaves the variable's
    // 77 untouched; the registry string below follows the same rule.
    EXPECT_FALSE(ExchangePropInt(&px, L"Int", value));
    EXPECT_EQ(77, value);

    RegistryScratch scratch;
    CTKPPropExchangeRegistry reg(TRUE, scratch.Root(), L"S");
    CString text = L"kept";
    EXPECT_FALSE(ExchangePropString(&reg, L"Text", text));
    EXPECT_STREQ(L"kept", text);
}

TEST(PropExchangeDefaultsTest, DefaultsOffOnStoreWritesEvenDefaultValues)
{
    TempIniFile ini;
    CTKPPropExchangeIniFile px(FALSE, nullptr, L"S");
    px.AssignFile(ini.Name());
    // Switching off default handling on store makes the equal-to-default value 5 get written as
    // text anyway.
    px.UseDefaultOnStore(FALSE);
    int value = 5;
    EXPECT_TRUE(ExchangePropInt(&px, L"Int", value, 5));
    EXPECT_STREQ(L"5", ini.Read(L"S", L"Int"));
}

// ---- INI text forms ---------------------------------------------------------------------------

TEST(PropExchangeIniTest, StoredTextForms)
{
    TempIniFile ini;
    {
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"Forms");
        px.AssignFile(ini.Name());
        short minusOne = -1;
        // A short is stored as its unsigned 16-bit value, so -1 appears as 65535.
        ExchangePropShort(&px, L"Short", minusOne, 0);
        BYTE bytes[] = {0x00, 0xFF};
        BYTE* p = bytes;
        DWORD length = 2;
        ExchangePropBlob(&px, L"Blob", p, length);
        RECT rect = {1, -2, 3, 4};
        ExchangePropRect(&px, L"Rect", rect, RECT{});
        SIZE size = {16, 15};
        ExchangePropSize(&px, L"Size", size, SIZE{});
        CString text = L"a\\b\nc\td";
        ExchangePropString(&px, L"Text", text, L"");
        COleDateTime date(2024, 5, 6, 7, 8, 9);
        COleDateTime noDate;
        noDate.SetStatus(COleDateTime::null);
        px.ExchangeProperty(L"DateTime", VT_DATE, &date, &noDate);
        COleDateTime day(2024, 12, 31, 0, 0, 0);
        px.ExchangeProperty(L"Day", VT_DATE, &day, &noDate);
        COleDateTime time;
        // A date part of zero and a fraction of the day, 47655 / 86400 ≈ 0.5516 for 13:14:15,
        // gives a time-only value. The midnight "Day" above is the date-only counterpart, and each
        // has its own text form.
        time.m_dt = (13 * 3600.0 + 14 * 60 + 15) / 86400.0;
        px.ExchangeProperty(L"Time", VT_DATE, &time, &noDate);
    }
    static const struct {
        const wchar_t* key;
        const wchar_t* text;
    } kExpected[] = {
        {L"Short", L"65535"},
        {L"Blob", L"AAPP"},
        {L"Rect", L"1, -2, 3, 4"},
        {L"Size", L"16, 15"},
        {L"Text", L"a\\\\b\\nc\\td"},
        {L"DateTime", L"2024-06-05T07:08:09"},
        {L"Day", L"2024-31-12"},
        {L"Time", L"13:14:15"},
    };
    // The key is streamed into the failure message so a mismatch names its row.
    for (const auto& row : kExpected)
        EXPECT_STREQ(row.text, ini.Read(L"Forms", row.key)) << row.key;
}

TEST(PropExchangeIniTest, StoredTextsReadBack)
{
    TempIniFile ini;
    ini.Write(L"Read", L"Short", L"65535");
    ini.Write(L"Read", L"ThreeNumbers", L"1, 2, 3");
    ini.Write(L"Read", L"Pair", L"\x01\x01 and \\\\");
    ini.Write(L"Read", L"DateTime", L"2024-06-05T07:08");
    ini.Write(L"Read", L"Time", L"13:14");
    ini.Write(L"Read", L"OddBlob", L"AAP");
    CTKPPropExchangeIniFile px(TRUE, nullptr, L"Read");
    px.AssignFile(ini.Name());

    short shortValue = 0;
    EXPECT_TRUE(ExchangePropShort(&px, L"Short", shortValue, 0));
    // 65535 read back into a short wraps to -1, the inverse of the stored form.
    EXPECT_EQ(-1, shortValue);

    RECT rect = {};
    // Three numbers do not make a rectangle: the call still succeeds, but the whole default {9, 8,
    // 7, 6} is used.
    EXPECT_TRUE(ExchangePropRect(&px, L"ThreeNumbers", rect, RECT{9, 8, 7, 6}));
    EXPECT_EQ(9, rect.left);
    EXPECT_EQ(6, rect.bottom);

    CString pair;
    ExchangePropString(&px, L"Pair", pair, L"");
    EXPECT_STREQ(L"\\ and \\", pair);

    COleDateTime date;
    // A date-time without seconds, and the time below without seconds, are still accepted. 13:14
    // becomes (13 × 60 + 14) / 1440 = 794 / 1440 ≈ 0.55139 of a day.
    ASSERT_TRUE(px.ExchangeProperty(L"DateTime", VT_DATE, &date, nullptr));
    EXPECT_EQ(2024, date.GetYear());
    EXPECT_EQ(5, date.GetMonth());
    EXPECT_EQ(6, date.GetDay());
    EXPECT_EQ(8, date.GetMinute());

    COleDateTime time;
    ASSERT_TRUE(px.ExchangeProperty(L"Time", VT_DATE, &time, nullptr));
    EXPECT_NEAR((13 * 60 + 14) / 1440.0, time.m_dt, 1e-9);

    BYTE* bytes = nullptr;
    DWORD length = 0;
    // A blob text of odd length is refused, and the pointer stays null because nothing was
    // allocated.
    EXPECT_FALSE(ExchangePropBlob(&px, L"OddBlob", bytes, length));
    EXPECT_EQ(nullptr, bytes);
}

TEST(PropExchangeIniTest, EmptySectionRemovesItsSubSectionsOnly)
{
    TempIniFile ini;
    static const wchar_t* const kSections[] = {L"Bars", L"Bars\\Bar0", L"Bars\\Bar0\\Ctl", L"BarsExtra", L"Other"};
    for (const wchar_t* section : kSections)
        ini.Write(section, L"Key", L"1");
    CTKPPropExchangeIniFile px(FALSE, nullptr, L"Bars");
    px.AssignFile(ini.Name());
    // Only "Bars" and sections under "Bars\\" are cleared; "BarsExtra" shares the leading
    // characters but not the separator, so it stays, like "Other".
    px.EmptySection();
    static const struct {
        const wchar_t* section;
        bool kept;
    } kExpected[] = {
        {L"Bars", false}, {L"Bars\\Bar0", false}, {L"Bars\\Bar0\\Ctl", false}, {L"BarsExtra", true}, {L"Other", true},
    };
    for (const auto& row : kExpected)
        EXPECT_EQ(row.kept, ini.Read(row.section, L"Key") == CString(L"1")) << row.section;
}

TEST(PropExchangeIniTest, AfterEmptySectionDefaultsAreSimplyNotWritten)
{
    TempIniFile ini;
    CTKPPropExchangeIniFile px(FALSE, nullptr, L"S");
    px.AssignFile(ini.Name());
    px.EmptySection();
    CTKPPropExchange* child = px.GetSection(L"Child");
    // A section opened under an emptied parent knows it is empty already, so storing a default
    // there has nothing to delete and writes nothing, yet reports success.
    EXPECT_TRUE(child->IsSectionEmptied());
    int value = 3;
    EXPECT_TRUE(ExchangePropInt(child, L"Int", value, 3));
    ReleasePropExchangeSection(child);
    EXPECT_STREQ(L"<missing>", ini.Read(L"S\\Child", L"Int"));
}

TEST(PropExchangeIniTest, TemporaryFileLivesWithTheRootExchanger)
{
    CString fileName;
    {
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"S");
        // No file was assigned, so EnsureOpen makes a temporary file. The child section shares it,
        // and the file is deleted only when the root exchanger is destroyed.
        ASSERT_TRUE(px.EnsureOpen());
        fileName = px.GetFileName();
        CTKPPropExchange* child = px.GetSection(L"C");
        int value = 9;
        ExchangePropInt(child, L"Int", value, 0);
        ReleasePropExchangeSection(child);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(fileName)) << "a section must not delete the file";
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(fileName));
}

// Values that the INI file used to lose: blobs and strings longer than the 16000-character read,
// an empty string whose default is not empty, blanks and quotes at the edges of a string, and
// floats cut to six digits.
TEST(PropExchangeIniTest, LongBlobsEmptyStringsAndFloatsSurvive)
{
    TempIniFile ini;
    // 12000 bytes go well past the 16000-character read once written as text, and each byte is i ×
    // 7 truncated, so a shifted or cut copy fails the comparison.
    std::vector<BYTE> blob(12000);
    for (size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<BYTE>(i * 7);
    CString longText(L'x', 20000);
    {
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"S");
        px.AssignFile(ini.Name());
        BYTE* p = blob.data();
        DWORD length = static_cast<DWORD>(blob.size());
        EXPECT_TRUE(ExchangePropBlob(&px, L"Blob", p, length));
        ExchangePropString(&px, L"Long", longText, L"");
        CString empty;
        // An empty string that differs from its non-empty default has to be written, so that
        // loading tells it apart from a missing key, which gets the default at the Missing check
        // below.
        ExchangePropString(&px, L"Empty", empty, L"not empty");
        static const wchar_t* const kEdges[] = {L"  padded  ", L"\"quoted\"", L"'single'", L"\ttab"};
        for (int i = 0; i < 4; ++i) {
            CString edge = kEdges[i];
            ExchangePropString(&px, CString(L"Edge") + CString(L'0' + i), edge, L"");
        }
        double third = 1.0 / 3.0;
        const double zero = 0;
        px.ExchangeProperty(L"Third", VT_R8, &third, &zero);
        double half = 0.5;
        px.ExchangeProperty(L"Half", VT_R8, &half, &zero);
    }
    EXPECT_STREQ(L"0.5", ini.Read(L"S", L"Half")) << "exact values keep the short form";

    CTKPPropExchangeIniFile px(TRUE, nullptr, L"S");
    px.AssignFile(ini.Name());
    BYTE* bytes = nullptr;
    DWORD length = 0;
    ASSERT_TRUE(ExchangePropBlob(&px, L"Blob", bytes, length));
    // The blob buffer returned on load belongs to the test and is freed right after the
    // comparison.
    EXPECT_EQ(blob, std::vector<BYTE>(bytes, bytes + length));
    free(bytes);
    CString text;
    ExchangePropString(&px, L"Long", text, L"");
    EXPECT_EQ(20000, text.GetLength());
    CString empty = L"unset";
    EXPECT_TRUE(ExchangePropString(&px, L"Empty", empty, L"not empty"));
    EXPECT_STREQ(L"", empty);
    CString missing = L"unset";
    ExchangePropString(&px, L"Missing", missing, L"default");
    EXPECT_STREQ(L"default", missing);
    static const wchar_t* const kEdges[] = {L"  padded  ", L"\"quoted\"", L"'single'", L"\ttab"};
    for (int i = 0; i < 4; ++i) {
        CString edge;
        ExchangePropString(&px, CString(L"Edge") + CString(L'0' + i), edge, L"");
        EXPECT_STREQ(kEdges[i], edge) << "blanks and quotes at the edges survive";
    }
    double third = 0;
    px.ExchangeProperty(L"Third", VT_R8, &third, nullptr);
    EXPECT_EQ(1.0 / 3.0, third);
}

// ---- registry ---------------------------------------------------------------------------------

// An object whose serialisation fails with an exception the exchange does not handle.
class FailingObject : public CObject {
public:
    // Writes one LONG and then throws, so the archive is already in use when the exception leaves
    // Serialize.
    void Serialize(CArchive& ar) override
    {
        ar << static_cast<LONG>(1);
        AfxThrowMemoryException();
    }
};

class CountingRegistryExchange : public CTKPPropExchangeRegistry {
public:
    using CTKPPropExchangeRegistry::CTKPPropExchangeRegistry;
    // Counts every handed-back archive before delegating, so the test can check that the archive
    // is returned exactly once.
    void ReleaseArchive(LPCWSTR name, CArchive* archive) override
    {
        ++m_released;
        CTKPPropExchangeRegistry::ReleaseArchive(name, archive);
    }
    int m_released = 0;
};

TEST(PropExchangeRegistryTest, SerializeHandsTheArchiveBackOnAnyException)
{
    RegistryScratch scratch;
    CountingRegistryExchange px(FALSE, scratch.Root(), L"S");
    FailingObject object;
    bool thrown = false;
    try {
        ExchangePropSerialize(&px, L"Object", &object);
    } catch (CMemoryException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown) << "the caller still learns of the failure";
    EXPECT_EQ(1, px.m_released);
}

// A VARIANT type without a stream form is stored as empty: the values after it still read back.
TEST(PropExchangeArchiveTest, VariantWithoutAFormKeepsTheStreamInStep)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        COleVariant unknown;
        unknown.vt = VT_UNKNOWN;
        unknown.punkVal = nullptr;
        // The exchange reports FALSE for a VARIANT holding VT_UNKNOWN, yet something still goes
        // into the stream, because the later "After" value loads correctly.
        EXPECT_FALSE(px.ExchangeProperty(L"V", VT_VARIANT, static_cast<VARIANT*>(&unknown), nullptr));
        // Setting the type back to VT_EMPTY leaves the variant's destructor an empty value to
        // clear.
        unknown.vt = VT_EMPTY;
        int after = 42;
        ExchangePropInt(&px, L"After", after, 0);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    // Starting at a number shows that loading really overwrites the variant with VT_EMPTY.
    COleVariant loaded(7L);
    EXPECT_TRUE(px.ExchangeProperty(L"V", VT_VARIANT, &loaded, nullptr));
    EXPECT_EQ(VT_EMPTY, loaded.vt);
    int after = 0;
    ExchangePropInt(&px, L"After", after, 0);
    EXPECT_EQ(42, after);
}

// A section whose parent could not open its key must not fall back to the application's key.
TEST(PropExchangeRegistryTest, SectionOfAFailedParentWritesNothing)
{
    const wchar_t kCompany[] = L"HalvarToolkitTestApp";
    CWinApp app(L"PropApp");
    // With a registry key set, GetAppRegistryKey opens the application's key under
    // HKEY_CURRENT_USER, the place a wrongly opened child would write to.
    app.SetRegistryKey(kCompany);
    HKEY appKey = app.GetAppRegistryKey();
    ASSERT_NE(nullptr, appKey);
    {
        // The parent gets a handle that no open call returned, so EnsureOpen must fail, and the
        // child must fail too instead of falling back to the application's key.
        CTKPPropExchangeRegistry parent(FALSE, reinterpret_cast<HKEY>(static_cast<INT_PTR>(0xDEAD0)), L"Broken");
        EXPECT_FALSE(parent.EnsureOpen());
        CTKPPropExchange* child = parent.GetSection(L"Child");
        int value = 5;
        ExchangePropInt(child, L"Value", value, 0);
        EXPECT_FALSE(child->EnsureOpen());
        ReleasePropExchangeSection(child);
    }
    HKEY stray = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(appKey, L"Child", 0, KEY_READ, &stray));
    if (stray != nullptr)
        RegCloseKey(stray);
    RegCloseKey(appKey);
    // Removes the company tree that SetRegistryKey and GetAppRegistryKey created for this test.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarToolkitTestApp");
}

// Emptying a parent closes its own key handle; a living sub-section keeps a handle of its own and
// never writes through a handle number that another key may have taken meanwhile.
TEST(PropExchangeRegistryTest, EmptyingAParentLeavesLivingSectionsOnTheirOwnKey)
{
    RegistryScratch scratch;
    CTKPPropExchangeRegistry parent(FALSE, scratch.Root(), L"P");
    CTKPPropExchange* child = parent.GetSection(L"C");
    int first = 1;
    ExchangePropInt(child, L"First", first, 0);
    EXPECT_TRUE(scratch.HasValue(L"P\\C", L"First"));

    // Emptying deletes P together with C below it, and the parent closes its handle.
    parent.EmptySection();
    EXPECT_FALSE(scratch.HasKey(L"P"));
    HKEY other = nullptr;
    // A newly opened key may receive the number of a just-closed handle, so writing Second tests
    // that the child uses its own handle and not the parent's old one.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(scratch.Root(), L"Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other,
                                             nullptr));
    int second = 2;
    ExchangePropInt(child, L"Second", second, 0);
    EXPECT_FALSE(scratch.HasKey(L"Other\\C")) << "written through a reused handle";
    RegCloseKey(other);
    ReleasePropExchangeSection(child);
}

TEST(PropExchangeRegistryTest, StoredValueKinds)
{
    RegistryScratch scratch;
    {
        CTKPPropExchangeRegistry px(FALSE, scratch.Root(), L"Kinds");
        short shortValue = -1;
        ExchangePropShort(&px, L"Short", shortValue, 0);
        RECT rect = {1, -2, 3, 4};
        ExchangePropRect(&px, L"Rect", rect, RECT{});
        float single = 2.5f;
        const float zero = 0;
        px.ExchangeProperty(L"Single", VT_R4, &single, &zero);
    }
    DWORD type = 0, data = 0, size = sizeof(data);
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(scratch.Root(), L"Kinds", L"Short", RRF_RT_ANY, &type, &data, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    // -1 as a 16-bit value zero-extended into a REG_DWORD reads back as 0xFFFF.
    EXPECT_EQ(0xFFFFu, data);
    WCHAR text[64] = {};
    size = sizeof(text);
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(scratch.Root(), L"Kinds", L"Rect", RRF_RT_REG_SZ, &type, text, &size));
    EXPECT_STREQ(L"1, -2, 3, 4", text);
    size = sizeof(data);
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(scratch.Root(), L"Kinds", L"Single", RRF_RT_ANY, &type, &data, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // The float is stored as its raw 4 bytes in a REG_BINARY value.
    EXPECT_EQ(4u, size);
}

TEST(PropExchangeRegistryTest, RectWithThreeNumbersAndFloatOfWrongSizeLoadDefaults)
{
    RegistryScratch scratch;
    // 16 bytes cover the seven characters plus the terminating null, at two bytes per character.
    RegSetKeyValueW(scratch.Root(), L"S", L"Rect", REG_SZ, L"1, 2, 3", 16);
    // A 2-byte binary cannot be a 4-byte float, so the default 1.5 is loaded instead.
    RegSetKeyValueW(scratch.Root(), L"S", L"Single", REG_BINARY, "\1\2", 2);
    CTKPPropExchangeRegistry px(TRUE, scratch.Root(), L"S");
    RECT rect = {};
    ExchangePropRect(&px, L"Rect", rect, RECT{9, 8, 7, 6});
    EXPECT_EQ(9, rect.left);
    float single = 0;
    const float def = 1.5f;
    px.ExchangeProperty(L"Single", VT_R4, &single, &def);
    EXPECT_EQ(1.5f, single);
}

TEST(PropExchangeRegistryTest, EmptySectionDeletesTheKeyWithItsSubKeys)
{
    RegistryScratch scratch;
    RegSetKeyValueW(scratch.Root(), L"Bars\\Bar0", L"Old", REG_SZ, L"x", 4);
    RegSetKeyValueW(scratch.Root(), L"BarsExtra", L"Old", REG_SZ, L"x", 4);
    {
        CTKPPropExchangeRegistry px(FALSE, scratch.Root(), L"Bars");
        // The whole key goes, subkeys included, and the value stored afterwards creates Bars
        // again; BarsExtra is a separate key and keeps its value.
        px.EmptySection();
        int value = 4;
        EXPECT_TRUE(ExchangePropInt(&px, L"New", value, 0));
    }
    EXPECT_FALSE(scratch.HasKey(L"Bars\\Bar0"));
    EXPECT_TRUE(scratch.HasValue(L"Bars", L"New"));
    EXPECT_TRUE(scratch.HasValue(L"BarsExtra", L"Old"));
}

TEST(PropExchangeRegistryTest, BlobIntoAGivenBufferThatIsTooShortFails)
{
    RegistryScratch scratch;
    RegSetKeyValueW(scratch.Root(), L"S", L"Blob", REG_BINARY, "\1\2\3\4", 4);
    CTKPPropExchangeRegistry px(TRUE, scratch.Root(), L"S");
    BYTE small[2] = {};
    BYTE* p = small;
    DWORD length = 2;
    // A caller-supplied buffer smaller than the stored 4 bytes fails; the 8-byte buffer succeeds,
    // and length is lowered to the 4 bytes actually copied.
    EXPECT_FALSE(ExchangePropBlob(&px, L"Blob", p, length));
    BYTE big[8] = {};
    p = big;
    length = 8;
    ASSERT_TRUE(ExchangePropBlob(&px, L"Blob", p, length));
    EXPECT_EQ(4u, length);
    EXPECT_EQ(4, big[3]);
}

// ---- archive ----------------------------------------------------------------------------------

TEST(PropExchangeArchiveTest, SchemaMarkerAndItsAbsence)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CTKPPropExchangeArchive px(ar);
        // The schema marker goes into the stream before the LONG, and loading has to consume
        // exactly the marker so that 1234 follows.
        px.SetSchema(9);
        px.ExchangeSchema();
        ar << static_cast<LONG>(1234);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        px.ExchangeSchema();
        EXPECT_EQ(9, px.GetSchema());
        LONG after = 0;
        ar >> after;
        EXPECT_EQ(1234, after);
    }
    CMemFile plain;
    {
        CArchive ar(&plain, CArchive::store);
        ar << static_cast<LONG>(55);
    }
    plain.SeekToBegin();
    CArchive ar(&plain, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    // A stream that starts without a marker is not consumed, so the 55 after it still reads.
    px.ExchangeSchema();
    EXPECT_EQ(17, px.GetSchema());
    LONG untouched = 0;
    ar >> untouched;
    EXPECT_EQ(55, untouched) << "a stream without the marker is left untouched";
}

TEST(PropExchangeArchiveTest, ShortReadOfARectangleThrows)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Two LONGs where a rectangle needs four: reading runs off the end and the archive throws
        // endOfFile.
        ar << static_cast<LONG>(1) << static_cast<LONG>(2);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CTKPPropExchangeArchive px(ar);
    RECT rect = {};
    bool threw = false;
    try {
        ExchangePropRect(&px, L"Rect", rect, RECT{});
    } catch (CArchiveException* e) {
        threw = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

// A stored blob length is outside input: a stream that claims far more than it holds gives no
// buffer at all (nothing of the claimed size was allocated), and a long blob that is really there
// comes back whole.
TEST(PropExchangeArchiveTest, BlobLengthIsBoundByWhatTheStreamHolds)
{
    struct Case { const char* name; DWORD claimed; DWORD present; bool loads; } cases[] = {
        {"claims 256 MB, holds 10 bytes", 256u * 1024 * 1024, 10, false},
        {"claims 4 GB - 1, holds 3 bytes", 0xFFFFFFFFu, 3, false},
        {"claims one byte more than it holds", 200000, 199999, false},
        {"long blob that is there", 200000, 200000, true},
        {"empty blob", 0, 0, true},
    };
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Writes only a length and then the bytes actually present. A blob loads only when the
            // claimed length is fully there; one byte short already fails.
            ar.WriteCount(c.claimed);
            std::vector<BYTE> bytes(c.present);
            for (DWORD i = 0; i < c.present; ++i)
                bytes[i] = static_cast<BYTE>(i * 7);
            if (c.present != 0)
                ar.Write(bytes.data(), c.present);
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CTKPPropExchangeArchive px(ar);
        BYTE* buffer = nullptr;
        DWORD length = 0;
        EXPECT_EQ(c.loads, ExchangePropBlob(&px, L"Blob", buffer, length) != FALSE) << c.name;
        if (c.loads) {
            ASSERT_NE(nullptr, buffer) << c.name;
            EXPECT_EQ(c.claimed, length) << c.name;
            if (length != 0) {
                // The last byte must be (length − 1) × 7 truncated to a byte; for 200000 bytes
                // that is 1399993 mod 256 = 185.
                EXPECT_EQ(static_cast<BYTE>((length - 1) * 7), buffer[length - 1]) << c.name;
            }
        } else {
            EXPECT_EQ(nullptr, buffer) << c.name << ": a refused blob leaves no buffer";
        }
        free(buffer);
    }
}

TEST(PropExchangeArchiveTest, VariantsDatesAndBinaryAnswers)
{
    COleVariant variant(L"text in a variant");
    COleVariant number(42L);
    COleDateTime date(2020, 2, 29, 12, 0, 0);
    COleVariant loadedVariant, loadedNumber;
    COleDateTime loadedDate;
    RoundTrip(
        Medium::Archive,
        [&](CTKPPropExchange* px) {
            // The archive keeps every value, defaults included, and stores binary forms instead of
            // text.
            EXPECT_FALSE(px->OmitsDefaults());
            EXPECT_TRUE(px->StoresBinary());
            px->ExchangeProperty(L"V", VT_VARIANT, &variant, nullptr);
            px->ExchangeProperty(L"N", VT_VARIANT, &number, nullptr);
            px->ExchangeProperty(L"D", VT_DATE, &date, nullptr);
        },
        [&](CTKPPropExchange* px) {
            px->ExchangeProperty(L"V", VT_VARIANT, &loadedVariant, nullptr);
            px->ExchangeProperty(L"N", VT_VARIANT, &loadedNumber, nullptr);
            px->ExchangeProperty(L"D", VT_DATE, &loadedDate, nullptr);
        });
    EXPECT_TRUE(loadedVariant == variant);
    EXPECT_TRUE(loadedNumber == number);
    EXPECT_TRUE(loadedDate == date);
}

TEST(PropExchangeClassTest, UnknownStoredClassFailsAndMissingOneTakesTheDefault)
{
    TempIniFile ini;
    ini.Write(L"S", L"Unknown", L"CNoSuchClassAnywhere");
    CTKPPropExchangeIniFile px(TRUE, nullptr, L"S");
    px.AssignFile(ini.Name());
    CRuntimeClass* runtimeClass = nullptr;
    // A class name that matches no registered class fails, while a missing entry takes the default
    // class and succeeds.
    EXPECT_FALSE(ExchangePropClass(&px, L"Unknown", runtimeClass, RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(ExchangePropClass(&px, L"Missing", runtimeClass, RUNTIME_CLASS(CSerialSample)));
    EXPECT_EQ(RUNTIME_CLASS(CSerialSample), runtimeClass);

    CObject* object = nullptr;
    // A Class entry in the section names CSerialSample, which does not derive from CCmdTarget, so
    // ExchangeObject refuses it and creates no object.
    ini.Write(L"S\\Wrong", L"Class", L"CSerialSample");
    CTKPPropExchange* wrong = px.GetSection(L"Wrong");
    EXPECT_FALSE(wrong->ExchangeObject(object, RUNTIME_CLASS(CCmdTarget))) << "not of the expected base";
    EXPECT_EQ(nullptr, object);
    ReleasePropExchangeSection(wrong);
}

}  // namespace
