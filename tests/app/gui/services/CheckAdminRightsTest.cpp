// The administrator-rights walk over a fake directory: direct and nested members, domain
// groups through the directory and the network fallback, cycles, and failures.
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>
#include <lm.h>
#include <map>
#include <string>
#include <vector>
#include "CAdminRightsSystem.h"
#include "CCheckAdminRights.h"
#include "CDirectorySearchLog.h"
#include "CLog.h"
#include "DirectoryGroupSearch.h"

namespace {

// Converts SID text to its bytes; text that does not parse gives an empty vector. The SID from
// ConvertStringSidToSidW is freed with LocalFree once copied.
std::vector<BYTE> SidBytes(const wchar_t* text)
{
    PSID sid = nullptr;
    std::vector<BYTE> bytes;
    if (ConvertStringSidToSidW(text, &sid)) {
        bytes.assign(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + GetLengthSid(sid));
        LocalFree(sid);
    }
    return bytes;
}

// One answer of LookupName: the SID text, the account's domain, and its kind.
struct Account
{
    std::wstring sid;
    std::wstring domain;
    SID_NAME_USE use;
};

// The tables of a small machine ("VM") and domain ("CORP"), and what was asked of them.
struct FakeTables
{
    // Returned after rootGroups has been copied out, so a failing enumeration still hands back the
    // group names.
    DWORD enumStatus = NERR_Success;
    std::vector<std::wstring> rootGroups{L"Users", L"Administrators"};
    // Keyed by group name without the machine prefix ("Helpers"), while member entries carry it
    // ("VM\\Helpers"). The nested tests therefore need the checker to look up the bare name.
    std::map<std::wstring, std::vector<ADMIN_GROUP_MEMBER>> localMembers;
    std::map<std::wstring, std::vector<std::wstring>> domainUsers;
    std::map<std::wstring, std::wstring> dcNames{{L"VM", L"\\\\VM"}, {L"CORP", L"\\\\DC1"}};
    // Keyed by the exact name the checker asks for. alice appears both with and without the
    // machine prefix so that either form resolves.
    std::map<std::wstring, Account> accounts{
        {L"Users", {L"S-1-5-32-545", L"BUILTIN", SidTypeAlias}},
        {L"Administrators", {L"S-1-5-32-544", L"BUILTIN", SidTypeAlias}},
        {L"VM\\alice", {L"S-1-5-21-1-2-3-1001", L"VM", SidTypeUser}},
        {L"alice", {L"S-1-5-21-1-2-3-1001", L"VM", SidTypeUser}},
        {L"VM\\bob", {L"S-1-5-21-1-2-3-1002", L"VM", SidTypeUser}},
        {L"VM\\Helpers", {L"S-1-5-21-1-2-3-2001", L"VM", SidTypeAlias}},
        {L"VM\\Ring1", {L"S-1-5-21-1-2-3-2002", L"VM", SidTypeAlias}},
        {L"VM\\Ring2", {L"S-1-5-21-1-2-3-2003", L"VM", SidTypeAlias}},
        {L"CORP\\Domain Admins", {L"S-1-5-21-9-9-9-512", L"CORP", SidTypeGroup}},
        {L"carol", {L"S-1-5-21-9-9-9-1105", L"CORP", SidTypeUser}},
    };
    // The directory's answer per group; a group with no entry answers E_FAIL.
    std::map<std::wstring, HRESULT> directory;
    // An empty name makes GetCurrentUserName fail.
    std::wstring currentUser = L"VM\\alice";
    BOOL tokenMember = FALSE;
    // Counters of what was asked, so tests can prove that a group was read once, or not at all.
    std::map<std::wstring, int> memberCalls;
    int groupUserCalls = 0;
    int directoryCalls = 0;
};

// The machine answered from the tables while the fake lives.
class FakeSystem : public IAdminRightsSystem, public FakeTables
{
public:
    DWORD EnumLocalGroups(LPCWSTR, std::vector<std::wstring>& groups) override
    {
        groups = rootGroups;
        return enumStatus;
    }
    DWORD GetLocalGroupMembers(LPCWSTR, LPCWSTR group, std::vector<ADMIN_GROUP_MEMBER>& out) override
    {
        // Counted before the lookup, so a read of a missing group is counted too.
        ++memberCalls[group];
        auto it = localMembers.find(group);
        if (it == localMembers.end())
            return NERR_GroupNotFound;
        out = it->second;
        return NERR_Success;
    }
    DWORD GetGroupUsers(LPCWSTR, LPCWSTR group, std::vector<std::wstring>& users) override
    {
        ++groupUserCalls;
        auto it = domainUsers.find(group);
        if (it == domainUsers.end())
            return NERR_GroupNotFound;
        users = it->second;
        return NERR_Success;
    }
    DWORD GetDCName(LPCWSTR, LPCWSTR domain, std::wstring& dc) override
    {
        // A null domain is looked up as the empty string, which has no entry, so it fails with
        // NERR_DCNotFound.
        auto it = dcNames.find(domain ? domain : L"");
        if (it == dcNames.end())
            return NERR_DCNotFound;
        dc = it->second;
        return NERR_Success;
    }
    BOOL LookupName(LPCWSTR, LPCWSTR name, std::vector<BYTE>& sid, std::wstring& domain, SID_NAME_USE& use) override
    {
        auto it = accounts.find(name);
        if (it == accounts.end())
            return FALSE;
        sid = SidBytes(it->second.sid.c_str());
        domain = it->second.domain;
        use = it->second.use;
        return TRUE;
    }
    BOOL GetCurrentUserName(std::wstring& name) override
    {
        name = currentUser;
        return !currentUser.empty();
    }
    BOOL QueryComputerName(std::wstring& name) override
    {
        name = L"VM";
        return TRUE;
    }
    BOOL IsTokenMember(PSID) override { return tokenMember; }
    HRESULT DirectorySearch(LPCWSTR, PSID, LPCWSTR group) override
    {
        ++directoryCalls;
        auto it = directory.find(group);
        return it == directory.end() ? E_FAIL : it->second;
    }

    // Back to the tables of a fresh machine, asked nothing.
    void Reset() { static_cast<FakeTables&>(*this) = FakeTables(); }

private:
    // Declared after the tables it answers from, so installing it comes last.
    CAdminRightsSystem::Scoped m_installed{*this};
};

class AdminRightsTest : public testing::Test
{
protected:
    // The sink keeps every level up to 15, and each line lands in m_logLines for Logged to search.
    void SetUp() override
    {
        m_sink.Configure(L"TEST", FALSE, 15, FALSE);
        m_sink.SetCallback([this](LPCWSTR line) { m_logLines.push_back(line); });
    }
    // A new checker for each call. A null user is what most tests pass; a non-null SID asks about
    // that user instead.
    int Run(PSID user = nullptr)
    {
        CCheckAdminRights check(&m_sink);
        return check.AdminRights(nullptr, user);
    }
    bool Logged(const std::wstring& text) const
    {
        for (const std::wstring& line : m_logLines) {
            if (line.find(text) != std::wstring::npos)
                return true;
        }
        return false;
    }
    std::vector<std::wstring> m_logLines;
    CLog m_sink;
    FakeSystem m_fake;
};

// Keeps the directory search's entries while it lives.
struct RecordedSearchLog : CDirectorySearchLog {
    void Write(LPCWSTR text) override { lines.push_back(text); }
    std::vector<std::wstring> lines;

private:
    Scoped m_installed{*this};
};

} // namespace

// Administrators lists Helpers before alice, yet alice is found without Helpers ever being read.
// Direct members are therefore matched before any nested group is entered.
TEST_F(AdminRightsTest, DirectMemberIsFoundInTheFirstPass)
{
    m_fake.localMembers[L"Administrators"] = {{L"VM\\Helpers", SidTypeAlias}, {L"VM\\alice", SidTypeUser}};
    m_fake.localMembers[L"Helpers"] = {};
    EXPECT_EQ(1, Run());
    // Depth 1 (three blanks), before any nested group was entered.
    EXPECT_TRUE(Logged(L"ALW: ZIZ:   user found!"));
    EXPECT_EQ(0, m_fake.memberCalls[L"Helpers"]);
}

TEST_F(AdminRightsTest, MemberOfANestedLocalGroupIsFound)
{
    m_fake.localMembers[L"Administrators"] = {{L"VM\\Helpers", SidTypeAlias}};
    m_fake.localMembers[L"Helpers"] = {{L"VM\\alice", SidTypeUser}};
    EXPECT_EQ(1, Run());
    // The path text joins the root group and the nested member's full name.
    EXPECT_TRUE(Logged(L"path=Administrators/VM\\Helpers"));
}

// Each row asks the directory exactly once. S_OK gives 1 and S_FALSE gives 0, both without asking
// the network. Only E_FAIL falls back to GetGroupUsers, whose list contains carol, so it gives 1
// after one call.
TEST_F(AdminRightsTest, DomainGroupAsksTheDirectoryFirst)
{
    struct Row
    {
        const char* name;
        HRESULT directory;
        int result;
        int networkCalls;
    };
    static const Row rows[] = {
        {"directory finds the user", S_OK, 1, 0},
        {"directory says not found", S_FALSE, 0, 0},
        {"directory fails: network lists the user", E_FAIL, 1, 1},
    };
    for (const Row& row : rows) {
        // Reset clears the counters, and the previous row's tables, before each row.
        m_fake.Reset();
        m_fake.currentUser = L"carol";
        m_fake.localMembers[L"Administrators"] = {{L"CORP\\Domain Admins", SidTypeGroup}};
        m_fake.directory[L"Domain Admins"] = row.directory;
        m_fake.domainUsers[L"Domain Admins"] = {L"alice", L"carol"};
        EXPECT_EQ(row.result, Run()) << row.name;
        EXPECT_EQ(1, m_fake.directoryCalls) << row.name;
        EXPECT_EQ(row.networkCalls, m_fake.groupUserCalls) << row.name;
    }
}

// Ring1 and Ring2 contain each other. Each is read once, and the result is 0 because bob is not
// the current user, alice.
TEST_F(AdminRightsTest, CycleOfLocalGroupsIsDescendedOnce)
{
    m_fake.localMembers[L"Administrators"] = {{L"VM\\Ring1", SidTypeAlias}};
    m_fake.localMembers[L"Ring1"] = {{L"VM\\Ring2", SidTypeAlias}};
    m_fake.localMembers[L"Ring2"] = {{L"VM\\Ring1", SidTypeAlias}, {L"VM\\bob", SidTypeUser}};
    EXPECT_EQ(0, Run());
    EXPECT_EQ(1, m_fake.memberCalls[L"Ring1"]);
    EXPECT_EQ(1, m_fake.memberCalls[L"Ring2"]);
    EXPECT_TRUE(Logged(L"preventing circulation: 'Administrators/VM\\Ring1/VM\\Ring2/VM\\Ring1'"));
}

// Only a missing Administrators group counts as "not admin" (0). Failures in enumeration, member
// reading, user lookup or domain controller lookup give -1. The members row reads nothing, because
// after Reset the Administrators group has no members entry and answers NERR_GroupNotFound.
TEST_F(AdminRightsTest, FailuresAndAbsences)
{
    struct Row
    {
        const char* name;
        void (*arrange)(FakeSystem&);
        int result;
    };
    static const Row rows[] = {
        {"not a member", [](FakeSystem& f) { f.localMembers[L"Administrators"] = {{L"VM\\bob", SidTypeUser}}; }, 0},
        {"group enumeration fails", [](FakeSystem& f) { f.enumStatus = ERROR_ACCESS_DENIED; }, -1},
        {"members cannot be read", [](FakeSystem&) {}, -1},
        {"no Administrators group listed", [](FakeSystem& f) { f.rootGroups = {L"Users"}; }, 0},
        {"current user unknown", [](FakeSystem& f) { f.currentUser.clear(); }, -1},
        {"domain controller unknown",
         [](FakeSystem& f) {
             f.localMembers[L"Administrators"] = {{L"CORP\\Domain Admins", SidTypeGroup}};
             f.dcNames.erase(L"CORP");
         },
         -1},
    };
    for (const Row& row : rows) {
        m_fake.Reset();
        row.arrange(m_fake);
        EXPECT_EQ(row.result, Run()) << row.name;
    }
    CCheckAdminRights check(&m_sink);
    // SearchGroup with a null user SID gives -1 and names the cause in the log.
    EXPECT_EQ(-1, check.SearchGroup(nullptr, nullptr, nullptr, 0, L"", 0));
    EXPECT_TRUE(Logged(L"pusersid is NULL"));
}

TEST_F(AdminRightsTest, WithoutAnyLocalGroupTheTokenDecides)
{
    // Wine's network service lists no local groups at all.
    struct Row
    {
        BOOL tokenMember;
        bool explicitUser;
        int result;
    };
    // With no local groups, the token's membership decides for the current user. An explicitly
    // passed other user gets 0 even when the token reports membership.
    static const Row rows[] = {{TRUE, false, 1}, {FALSE, false, 0}, {TRUE, true, 0}};
    for (const Row& row : rows) {
        m_fake.Reset();
        m_fake.rootGroups.clear();
        m_fake.tokenMember = row.tokenMember;
        std::vector<BYTE> other = SidBytes(L"S-1-5-21-1-2-3-1002");
        EXPECT_EQ(row.result, Run(row.explicitUser ? other.data() : nullptr)) << row.tokenMember << row.explicitUser;
    }
}

// No fake is installed here, so this check goes to the real system.
TEST(AdminRightsOnThisMachine, AdministratorUnderWineIsAdmitted)
{
    // The test bed's user is an administrator of its Wine prefix.
    EXPECT_TRUE(HasAdminRights(nullptr, nullptr, nullptr));
}

// From the rows: the six authority bytes are printed as one decimal number when the first two are
// zero ({0,0,0,0,0,5} gives 5). Otherwise they are printed as 0x followed by twelve lowercase hex
// digits. The sub-authorities follow in order.
TEST(SidText, FormatsAuthorityAndSubAuthorities)
{
    struct Row
    {
        SID_IDENTIFIER_AUTHORITY authority;
        BYTE count;
        DWORD subs[3];
        const wchar_t* text;
    };
    static const Row rows[] = {
        {{{0, 0, 0, 0, 0, 5}}, 2, {32, 544, 0}, L"S-1-5-32-544"},
        {{{0, 0, 0, 0, 0, 1}}, 1, {0, 0, 0}, L"S-1-1-0"},
        {{{0, 0, 1, 2, 3, 4}}, 1, {7, 0, 0}, L"S-1-16909060-7"},
        {{{1, 2, 3, 4, 5, 6}}, 3, {7, 8, 9}, L"S-1-0x010203040506-7-8-9"},
        {{{0, 0xAB, 0, 0, 0, 0}}, 1, {1, 0, 0}, L"S-1-0x00ab00000000-1"},
    };
    for (const Row& row : rows) {
        PSID sid = nullptr;
        SID_IDENTIFIER_AUTHORITY authority = row.authority;
        ASSERT_TRUE(AllocateAndInitializeSid(&authority, row.count, row.subs[0], row.subs[1], row.subs[2], 0, 0, 0, 0,
                                             0, &sid));
        LPWSTR text = CCheckAdminRights::ConvertPSIDToString(sid);
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(row.text, text);
        // The returned text is allocated with new[], so the caller frees it with delete[].
        delete[] text;
        FreeSid(sid);
    }
    // A buffer that is not a valid SID, and a null pointer, both give null.
    BYTE invalid[16] = {9, 1};
    EXPECT_EQ(nullptr, CCheckAdminRights::ConvertPSIDToString(invalid));
    EXPECT_EQ(nullptr, CCheckAdminRights::ConvertPSIDToString(nullptr));
}

TEST(DirectoryFilter, GroupNamesAreEscaped)
{
    EXPECT_EQ(L"cn=Domain Admins", ADGGroupFilter(L"Domain Admins"));
    // Parentheses, the asterisk and the backslash become a backslash plus two hex digits (")"
    // becomes "\29"), so a group name cannot change the filter's structure.
    EXPECT_EQ(L"cn=x\\29\\28|\\28cn=\\2a\\29", ADGGroupFilter(L"x)(|(cn=*)"));
    EXPECT_EQ(L"cn=a\\5cb", ADGGroupFilter(L"a\\b"));
}

TEST(DirectorySearch, UnreachableDirectoryIsAFailureForTheNetworkFallback)
{
    // Wine's directory client answers at once that no server is there.
    RecordedSearchLog log;
    std::vector<BYTE> user = SidBytes(L"S-1-5-21-1-2-3-1001");
    // The search must end in a failing HRESULT, which is the case in which the checker falls back
    // to the network listing.
    const HRESULT hr = ADGSearchSID1(L"\\\\invalid.invalid", user.data(), {L"Domain Admins"});
    EXPECT_TRUE(FAILED(hr));
    bool boundWithoutBackslashes = false;
    // The server is bound with the leading backslashes of its name removed; the search log records
    // the failed bind under that name.
    for (const std::wstring& line : log.lines)
        boundWithoutBackslashes = boundWithoutBackslashes || line.find(L"ADsGetObject(LDAP://invalid.invalid) failed") != std::wstring::npos;
    EXPECT_TRUE(boundWithoutBackslashes);
}
