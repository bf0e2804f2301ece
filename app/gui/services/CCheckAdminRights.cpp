/*
 * Decides whether a user belongs to a host's local Administrators group, directly or through
 * nested groups, and logs each step. AdminRights resets the per-check state and calls SearchGroup,
 * which dispatches on its input: no group starts the root search over the host's local groups, a
 * domain group goes to the directory search with a member-list fallback, and a local group first
 * compares its user members and then recurses into member groups through their domain controller.
 * Every system query goes through the IAdminRightsSystem taken at construction, and m_visited
 * keeps a nested group from being entered twice in one check.
 */
#include "CCheckAdminRights.h"
#include "CLog.h"
#include "DirectoryGroupSearch.h"
#include <lm.h>
#include <cstdarg>
#include <cwchar>

namespace {

// Indexed by SID_NAME_USE value, with "none" at 0, for the log lines only.
const wchar_t* const kUseNames[] = {L"none", L"SidTypeUser", L"SidTypeGroup", L"SidTypeDomain", L"SidTypeAlias",
                                    L"SidTypeWellKnownGroup", L"SidTypeDeletedAccount", L"SidTypeInvalid",
                                    L"SidTypeUnknown", L"SidTypeComputer"};
const size_t kMaxPath = 1000;

LPCWSTR UseName(int use)
{
    // Any value outside 0 to 9 is logged as "none".
    return use >= 0 && use < 10 ? kUseNames[use] : L"none";
}

LPCWSTR Text(LPCWSTR p)
{
    // Substitutes "(null)" for a null text, so the log format never receives a null pointer.
    return p ? p : L"(null)";
}

// The part after the first "\" of "DOMAIN\name" (the whole text without one).
std::wstring NamePart(const std::wstring& domainAndName)
{
    const size_t slash = domainAndName.find(L'\\');
    return slash == std::wstring::npos ? domainAndName : domainAndName.substr(slash + 1);
}

// "DOMAIN\name" gives "DOMAIN"; a name without a backslash gives an empty domain.
std::wstring DomainPart(const std::wstring& domainAndName)
{
    const size_t slash = domainAndName.find(L'\\');
    return slash == std::wstring::npos ? std::wstring() : domainAndName.substr(0, slash);
}

// Owns the text made by ConvertPSIDToString and frees it with delete[]. A null or invalid SID
// gives an empty text, and copying is deleted so the text is freed once.
class SidText
{
public:
    explicit SidText(PSID sid) : m_text(sid && IsValidSid(sid) ? CCheckAdminRights::ConvertPSIDToString(sid) : nullptr) {}
    ~SidText() { delete[] m_text; }
    SidText(const SidText&) = delete;
    SidText& operator=(const SidText&) = delete;
    LPCWSTR Get() const { return m_text ? m_text : L""; }

private:
    LPWSTR m_text;
};

} // namespace

// The replaceable system is taken here, so a test must install its own before constructing a
// check.
CCheckAdminRights::CCheckAdminRights(CLog* pForward)
    : m_pAdministrators(nullptr), m_pSystem(&CAdminRightsSystem::Current()), m_bForwarding(false),
      m_bRootHadNoGroups(false)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    // Builds the BUILTIN Administrators SID: authority 5 with sub-authorities 32 and 544, which
    // the root search compares against. The destructor frees it.
    AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                             &m_pAdministrators);
    // On failure the computer name stays empty, and SearchLocalGroup then has no host name to
    // match members against.
    if (!m_pSystem->QueryComputerName(m_strComputerName))
        m_strComputerName.clear();
    g_log.Configure(L"ZIZ", FALSE, CLog::LEVEL_ALWAYS, TRUE);
    if (pForward) {
        g_log.SetForward(pForward);
        m_bForwarding = true;
    }
    Log(0, L"Log initialisiert");
}

CCheckAdminRights::~CCheckAdminRights()
{
    if (m_pAdministrators)
        FreeSid(m_pAdministrators);
    // The forwarding target belongs to our caller and may go away with it.
    if (m_bForwarding)
        g_log.SetForward(nullptr);
}

void CCheckAdminRights::Log(int nDepth, LPCWSTR pszFormat, ...) const
{
    if (!g_log.Passes(CLog::LEVEL_ALWAYS))
        return;
    wchar_t buffer[4096];
    // Three spaces per level, capped at 300 characters: depth 2 indents by 6.
    const int indent = nDepth > 0 ? (nDepth * 3 < 300 ? nDepth * 3 : 300) : 0;
    wmemset(buffer, L' ', indent);
    va_list args;
    va_start(args, pszFormat);
    _vsnwprintf(buffer + indent, 4095 - indent, pszFormat, args);
    va_end(args);
    // Terminates the buffer even when the formatted text filled it.
    buffer[4095] = L'\0';
    g_log.Write(CLog::LEVEL_ALWAYS, 0, L"ZIZ", 0, 1, buffer);
}

LPWSTR CCheckAdminRights::ConvertPSIDToString(PSID pSid)
{
    if (!pSid || !IsValidSid(pSid)) {
        LogPrintf(&g_log, CLog::LEVEL_ALWAYS, L"ZIZ", L"ConvertPSIDToString(): IsValidSid() failed.");
        return nullptr;
    }
    const SID_IDENTIFIER_AUTHORITY* authority = GetSidIdentifierAuthority(pSid);
    const BYTE* v = authority->Value;
    wchar_t text[256];
    // The revision is always written as 1.
    int n = _snwprintf(text, 255, L"S-%lu-", 1ul);
    // The authority is written as six hex bytes when either top byte is set. Otherwise its low
    // four bytes are written as one decimal number, so the NT authority gives "S-1-5".
    if (v[0] || v[1]) {
        n += _snwprintf(text + n, 255 - n, L"0x%02hx%02hx%02hx%02hx%02hx%02hx", static_cast<unsigned short>(v[0]),
                        static_cast<unsigned short>(v[1]), static_cast<unsigned short>(v[2]),
                        static_cast<unsigned short>(v[3]), static_cast<unsigned short>(v[4]),
                        static_cast<unsigned short>(v[5]));
    } else {
        const unsigned long value = (static_cast<unsigned long>(v[2]) << 24) | (static_cast<unsigned long>(v[3]) << 16) |
                                    (static_cast<unsigned long>(v[4]) << 8) | v[5];
        n += _snwprintf(text + n, 255 - n, L"%lu", value);
    }
    const BYTE count = *GetSidSubAuthorityCount(pSid);
    // Sub-authorities stop being added once 240 characters are used, which leaves room for the
    // last one within 255.
    for (BYTE i = 0; i < count && n < 240; ++i)
        n += _snwprintf(text + n, 255 - n, L"-%lu", static_cast<unsigned long>(*GetSidSubAuthority(pSid, i)));
    text[255] = L'\0';
    // The caller owns the copy and frees it with delete[], as SidText does.
    LPWSTR result = new wchar_t[wcslen(text) + 1];
    wcscpy(result, text);
    return result;
}

int CCheckAdminRights::LookupNameSid(LPCWSTR pszHost, LPCWSTR pszName, std::vector<BYTE>& sid, std::wstring& domain,
                                     SID_NAME_USE& use)
{
    // "localhost" is turned into a null host, which makes the lookup ask the local machine.
    const LPCWSTR host = pszHost && wcscmp(pszHost, L"localhost") == 0 ? nullptr : pszHost;
    // A name that is missing or unresolved, or that gives an empty or invalid SID, counts as not
    // found, and both outputs are cleared.
    if (!pszName || !m_pSystem->LookupName(host, pszName, sid, domain, use) || sid.empty() ||
        !IsValidSid(sid.data())) {
        sid.clear();
        domain.clear();
        return 0;
    }
    return 1;
}

HRESULT CCheckAdminRights::GetCurrentUserSid(std::vector<BYTE>* pSid)
{
    if (!pSid)
        return E_INVALIDARG;
    std::wstring name;
    if (!m_pSystem->GetCurrentUserName(name))
        return E_FAIL;
    std::wstring domain;
    SID_NAME_USE use;
    return LookupNameSid(nullptr, name.c_str(), *pSid, domain, use) ? S_OK : E_FAIL;
}

std::wstring CCheckAdminRights::LookupLine(int nDepth, int nIndex, LPCWSTR pszName, LPCWSTR pszDomain,
                                           LPCWSTR pszHost, SID_NAME_USE use, PSID pSid) const
{
    SidText sid(pSid);
    wchar_t line[2048];
    // The indent is repeated inside the text because the caller logs the line at depth 0.
    _snwprintf(line, 2047, L"%s %i: lookup '%s' in Domain '%s' from '%s' [Type=%s] SID = '%s'",
               std::wstring(nDepth * 3, L' ').c_str(), nIndex, Text(pszName), Text(pszDomain), Text(pszHost),
               UseName(use), sid.Get());
    line[2047] = L'\0';
    return line;
}

int CCheckAdminRights::AdminRights(LPCWSTR pszHost, PSID pUserSid)
{
    Log(0, L"AdminRights(host = '%s', pusersid = 0x%x)", Text(pszHost),
        static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(pUserSid)));
    // Holds a SID fetched here for the rest of the call, so sid stays valid during the search.
    std::vector<BYTE> retrieved;
    PSID sid = pUserSid;
    if (!sid) {
        Log(0, L"Check(): psidUser == NULL -> retrieving SID");
        if (FAILED(GetCurrentUserSid(&retrieved)))
            return SEARCH_FAILED;
        sid = retrieved.data();
    }
    // Both are reset so that an earlier check's groups and root result do not carry over.
    m_visited.clear();
    m_bRootHadNoGroups = false;
    {
        SidText text(sid);
        Log(0, L"User-SID = %s", text.Get());
    }
    int result = SearchGroup(pszHost, nullptr, sid, 0, L"", 0);

    // Windows always has an Administrators group. A network service that lists no local
    // group at all (Wine's) cannot answer, so for the current user on this machine the
    // token decides instead.
    if (result != FOUND && m_bRootHadNoGroups && !retrieved.empty() && (!pszHost || !*pszHost)) {
        const BOOL member = m_pSystem->IsTokenMember(m_pAdministrators);
        Log(0, L"no local groups listed: token membership of the Administrators group = %i", member ? 1 : 0);
        if (member)
            result = FOUND;
    }
    Log(0, L"Check() returns %i", result);
    return result;
}

int CCheckAdminRights::SearchGroup(LPCWSTR pszHost, LPCWSTR pszGroup, PSID pUserSid, int nUse, LPCWSTR pszPath,
                                   int nDepth)
{
    {
        SidText text(pUserSid);
        Log(nDepth, L"SearchGroup(host=%s, groupname=%s, pusersid=%s, use=%i, path=%s)", Text(pszHost), Text(pszGroup),
            text.Get(), nUse, Text(pszPath));
    }
    if (!pUserSid) {
        Log(nDepth, L"pusersid is NULL");
        return SEARCH_FAILED;
    }
    if (!pszGroup)
        return SearchRoot(pszHost, pUserSid, nDepth);
    // Global (domain) groups are searched through the directory; aliases are searched as local
    // groups. Any other SID type cannot hold members, so it answers NOT_FOUND.
    if (nUse == SidTypeGroup)
        return SearchDomainGroup(pszHost, pszGroup, pUserSid, nDepth);
    if (nUse == SidTypeAlias)
        return SearchLocalGroup(pszHost, pszGroup, pUserSid, pszPath, nDepth);
    return NOT_FOUND;
}

int CCheckAdminRights::SearchRoot(LPCWSTR pszHost, PSID pUserSid, int nDepth)
{
    {
        SidText admins(m_pAdministrators);
        Log(nDepth, L"looking for BUILTIN_LocalAdmins group SID=%s", admins.Get());
    }
    std::vector<std::wstring> groups;
    const DWORD status = m_pSystem->EnumLocalGroups(pszHost, groups);
    if (status != NERR_Success) {
        Log(nDepth, L"NetLocalGroupEnum() failed, error %i", static_cast<int>(status));
        return SEARCH_FAILED;
    }
    Log(nDepth, L"%i element(s) found in 'root' %s", static_cast<int>(groups.size()), Text(pszHost));
    // Recorded for AdminRights' token fallback; an empty list is the only case it covers.
    m_bRootHadNoGroups = groups.empty();
    for (size_t i = 0; i < groups.size(); ++i) {
        std::vector<BYTE> sid;
        std::wstring domain;
        SID_NAME_USE use = SidTypeUnknown;
        // Groups whose name does not resolve are skipped, not treated as failures.
        if (!LookupNameSid(pszHost, groups[i].c_str(), sid, domain, use))
            continue;
        Log(0, L"%s", LookupLine(nDepth, static_cast<int>(i), groups[i].c_str(), domain.c_str(), pszHost, use,
                                 sid.data()).c_str());
        // Only the first local group with the Administrators SID is searched, one level deeper.
        // Its SID type decides how SearchGroup treats it.
        if (EqualSid(sid.data(), m_pAdministrators)) {
            Log(nDepth, L"BUILTIN_LocalAdmins group found");
            return SearchGroup(pszHost, groups[i].c_str(), pUserSid, use, groups[i].c_str(), nDepth + 1);
        }
    }
    return NOT_FOUND;
}

int CCheckAdminRights::SearchDomainGroup(LPCWSTR pszHost, LPCWSTR pszGroup, PSID pUserSid, int nDepth)
{
    // The search and the member list both take the bare group name, without its domain.
    const std::wstring group = NamePart(pszGroup);
    Log(nDepth,
        L"NetGroupGetUsers(host = %s, groupname = %s, 0, &pbuffer, MAX_PREFERRED_LENGTH, &dwRead, &dwTotal, &handle)",
        Text(pszHost), group.c_str());
    const HRESULT hr = m_pSystem->DirectorySearch(pszHost, pUserSid, group.c_str());
    // S_OK means found; any other success, such as S_FALSE, means the directory answered no. Only
    // a failed search falls back to listing the group's users.
    if (hr == S_OK)
        return FOUND;
    if (SUCCEEDED(hr))
        return NOT_FOUND;

    std::vector<std::wstring> users;
    const DWORD status = m_pSystem->GetGroupUsers(pszHost, group.c_str(), users);
    if (status != NERR_Success) {
        Log(nDepth, L"Error: NetGroupGetUsers() failed %i", static_cast<int>(status));
        if (status == ERROR_ACCESS_DENIED)
            Log(nDepth, L"Error 5: Access is denied.");
        else if (status == ERROR_BAD_NETPATH)
            Log(nDepth, L"Error 53: The network path was not found.");
        else if (status == NERR_GroupNotFound)
            Log(nDepth, L"Error 2220: The group name could not be found.");
        // Failing to list the users answers NOT_FOUND, not SEARCH_FAILED, so the caller continues
        // with its other members.
        return NOT_FOUND;
    }
    Log(nDepth, L"%i element(s) found in %s", static_cast<int>(users.size()), Text(pszGroup));
    for (size_t i = 0; i < users.size(); ++i) {
        std::vector<BYTE> sid;
        std::wstring domain;
        SID_NAME_USE use = SidTypeUnknown;
        if (!LookupNameSid(pszHost, users[i].c_str(), sid, domain, use))
            continue;
        SidText text(sid.data());
        Log(0, L"%s %i: lookup '%s/%s' in Domain '%s' from '%s' [Type=%s] SID = '%s'",
            std::wstring(nDepth * 3, L' ').c_str(), static_cast<int>(i), group.c_str(), users[i].c_str(),
            domain.c_str(), Text(pszHost), UseName(use), text.Get());
        // Only direct users of a domain group are compared; nested groups in it are not followed.
        if (EqualSid(sid.data(), pUserSid)) {
            Log(nDepth, L"user '%s' found in '%s'!", users[i].c_str(), Text(pszGroup));
            return FOUND;
        }
    }
    return NOT_FOUND;
}

int CCheckAdminRights::SearchLocalGroup(LPCWSTR pszHost, LPCWSTR pszGroup, PSID pUserSid, LPCWSTR pszPath, int nDepth)
{
    std::vector<ADMIN_GROUP_MEMBER> members;
    const DWORD status = m_pSystem->GetLocalGroupMembers(pszHost, NamePart(pszGroup).c_str(), members);
    if (status != NERR_Success) {
        Log(nDepth, L"NetLocalGroupGetMembers() failed, error %i", static_cast<int>(status));
        // Unlike a domain group, a local group that cannot be listed fails the whole check.
        return SEARCH_FAILED;
    }
    Log(nDepth, L"%i element(s) found in %s", static_cast<int>(members.size()), Text(pszGroup));
    // With no host named, the local computer name stands in as the host for the domain match
    // below.
    const std::wstring host = pszHost && *pszHost ? pszHost : m_strComputerName;

    // Pass 1 compares user members only; pass 2 follows member groups. So a direct match is found
    // before any nested search starts.
    for (int pass = 1; pass <= 2; ++pass) {
        for (size_t i = 0; i < members.size(); ++i) {
            const std::wstring& member = members[i].strDomainAndName;
            std::wstring lookupName = member;
            // A member whose domain is the host, compared without case, is renamed before lookup:
            // pass 1 uses the host name, pass 2 the local computer name. Example: host "srv" and
            // member "SRV\grp" give "srv\grp" and then "PC1\grp" on computer "PC1".
            if (!host.empty() && _wcsicmp(DomainPart(member).c_str(), host.c_str()) == 0)
                lookupName = (pass == 1 ? host : m_strComputerName) + L"\\" + NamePart(member);
            std::vector<BYTE> sid;
            std::wstring domain;
            SID_NAME_USE use = SidTypeUnknown;
            if (!LookupNameSid(pszHost, lookupName.c_str(), sid, domain, use))
                continue;

            if (pass == 1) {
                if (use != SidTypeUser)
                    continue;
                Log(0, L"%s", LookupLine(nDepth, static_cast<int>(i), member.c_str(), domain.c_str(), pszHost, use,
                                         sid.data()).c_str());
                if (EqualSid(sid.data(), pUserSid)) {
                    Log(nDepth, L"user found!");
                    return FOUND;
                }
                continue;
            }

            if (use != SidTypeGroup && use != SidTypeAlias)
                continue;
            Log(0, L"%s", LookupLine(nDepth, static_cast<int>(i), member.c_str(), domain.c_str(), pszHost, use,
                                     sid.data()).c_str());
            std::wstring dc;
            // The nested group is searched on its own domain's controller; if no controller can be
            // found, the whole check fails.
            const DWORD dcStatus = m_pSystem->GetDCName(nullptr, domain.c_str(), dc);
            if (dcStatus != NERR_Success) {
                Log(nDepth, L"NetGetDCName(0, %s, ...) failed, error %i", domain.c_str(), static_cast<int>(dcStatus));
                return SEARCH_FAILED;
            }
            // The path joins the levels with "/" and is kept within 1000 characters; it is used
            // only in log lines.
            std::wstring path = pszPath && *pszPath ? std::wstring(pszPath) + L"/" + member : member;
            if (path.size() > kMaxPath)
                path.resize(kMaxPath);
            // m_visited holds member names for the whole check, so a group reached again by any
            // route is skipped. This also stops cycles between groups.
            bool seen = false;
            for (const std::wstring& visited : m_visited)
                seen = seen || visited == member;
            if (seen) {
                Log(nDepth, L"preventing circulation: '%s/%s' in Domain '%s' from '%s'", Text(pszPath), member.c_str(),
                    domain.c_str(), Text(pszHost));
                continue;
            }
            m_visited.push_back(member);
            // Only FOUND ends the search; NOT_FOUND and SEARCH_FAILED from a nested group both
            // move on to the next member.
            if (SearchGroup(dc.c_str(), member.c_str(), pUserSid, use, path.c_str(), nDepth + 1) == FOUND)
                return FOUND;
        }
    }
    return NOT_FOUND;
}

// Each call makes a new check, so the log is set up again and any forwarding is removed when it
// returns.
BOOL HasAdminRights(LPCWSTR pszHost, PSID pUserSid, CLog* pForward)
{
    CCheckAdminRights check(pForward);
    return check.AdminRights(pszHost, pUserSid) == CCheckAdminRights::FOUND;
}
