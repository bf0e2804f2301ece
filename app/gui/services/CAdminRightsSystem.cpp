/*
 * Answers the admin-rights queries from Windows. Each netapi call fills a caller's vector or
 * string from a buffer the API allocates, frees that buffer, and returns the API status. Account
 * lookups use the security API, and the directory search passes through to ADGSearchSID2.
 */
#include "CAdminRightsSystem.h"
#include "DirectoryGroupSearch.h"
#include <lm.h>

DWORD CAdminRightsSystem::EnumLocalGroups(LPCWSTR pszHost, std::vector<std::wstring>& groups)
{
    // Cleared first, so a failed call leaves the list empty rather than holding an earlier answer.
    groups.clear();
    LOCALGROUP_INFO_0* info = nullptr;
    DWORD read = 0;
    DWORD total = 0;
    // MAX_PREFERRED_LENGTH lets the API size the buffer itself; no resume handle is passed, so one
    // call gives the whole answer.
    const NET_API_STATUS status = NetLocalGroupEnum(pszHost, 0, reinterpret_cast<LPBYTE*>(&info), MAX_PREFERRED_LENGTH,
                                                    &read, &total, nullptr);
    if (status == NERR_Success && info) {
        for (DWORD i = 0; i < read; ++i)
            groups.push_back(info[i].lgrpi0_name ? info[i].lgrpi0_name : L"");
    }
    // Freed whenever the API returned a buffer, whatever the status.
    if (info)
        NetApiBufferFree(info);
    return status;
}

DWORD CAdminRightsSystem::GetLocalGroupMembers(LPCWSTR pszHost, LPCWSTR pszGroup,
                                               std::vector<ADMIN_GROUP_MEMBER>& members)
{
    members.clear();
    LOCALGROUP_MEMBERS_INFO_2* info = nullptr;
    DWORD read = 0;
    DWORD total = 0;
    const NET_API_STATUS status = NetLocalGroupGetMembers(pszHost, pszGroup, 2, reinterpret_cast<LPBYTE*>(&info),
                                                          MAX_PREFERRED_LENGTH, &read, &total, nullptr);
    if (status == NERR_Success && info) {
        for (DWORD i = 0; i < read; ++i)
            members.push_back({info[i].lgrmi2_domainandname ? info[i].lgrmi2_domainandname : L"",
                               info[i].lgrmi2_sidusage});
    }
    if (info)
        NetApiBufferFree(info);
    return status;
}

DWORD CAdminRightsSystem::GetGroupUsers(LPCWSTR pszHost, LPCWSTR pszGroup, std::vector<std::wstring>& users)
{
    users.clear();
    GROUP_USERS_INFO_0* info = nullptr;
    DWORD read = 0;
    DWORD total = 0;
    const NET_API_STATUS status = NetGroupGetUsers(pszHost, pszGroup, 0, reinterpret_cast<LPBYTE*>(&info),
                                                   MAX_PREFERRED_LENGTH, &read, &total, nullptr);
    if (status == NERR_Success && info) {
        for (DWORD i = 0; i < read; ++i)
            users.push_back(info[i].grui0_name ? info[i].grui0_name : L"");
    }
    if (info)
        NetApiBufferFree(info);
    return status;
}

DWORD CAdminRightsSystem::GetDCName(LPCWSTR pszServer, LPCWSTR pszDomain, std::wstring& dcName)
{
    // Left empty unless the call succeeds with a name.
    dcName.clear();
    LPWSTR name = nullptr;
    const NET_API_STATUS status = NetGetDCName(pszServer, pszDomain, reinterpret_cast<LPBYTE*>(&name));
    if (status == NERR_Success && name)
        dcName = name;
    if (name)
        NetApiBufferFree(name);
    return status;
}

BOOL CAdminRightsSystem::LookupName(LPCWSTR pszHost, LPCWSTR pszName, std::vector<BYTE>& sid,
                                           std::wstring& domain, SID_NAME_USE& use)
{
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    // The first call only asks for the sizes. A zero SID size means the name could not be resolved
    // at all.
    LookupAccountNameW(pszHost, pszName, nullptr, &sidSize, nullptr, &domainSize, &use);
    if (sidSize == 0)
        return FALSE;
    sid.assign(sidSize, 0);
    // One extra character beyond the reported size, so the domain text always ends in a
    // terminator.
    std::vector<wchar_t> domainBuffer(domainSize + 1, L'\0');
    if (!LookupAccountNameW(pszHost, pszName, sid.data(), &sidSize, domainBuffer.data(), &domainSize, &use)) {
        // Only the SID is cleared on failure; domain keeps what it held.
        sid.clear();
        return FALSE;
    }
    domain = domainBuffer.data();
    return TRUE;
}

BOOL CAdminRightsSystem::GetCurrentUserName(std::wstring& domainAndUser)
{
    HANDLE token = nullptr;
    // The thread's impersonation token comes first, checked against the process's own rights. The
    // process token is used only when the thread has no token of its own.
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        if (GetLastError() != ERROR_NO_TOKEN || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return FALSE;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    // Never a zero-size vector, even when the size query reported nothing; in that case ok is
    // FALSE.
    std::vector<BYTE> buffer(size ? size : 1);
    const BOOL ok = size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    // The token is closed here; the SID lives on in buffer, which stays alive for the lookup
    // below.
    CloseHandle(token);
    if (!ok)
        return FALSE;
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    // Room for 256 characters and a terminator in each buffer; the lookup asks the local machine.
    wchar_t name[257];
    wchar_t domain[257];
    DWORD nameSize = 257;
    DWORD domainSize = 257;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return FALSE;
    domainAndUser = std::wstring(domain) + L"\\" + name;
    return TRUE;
}

BOOL CAdminRightsSystem::QueryComputerName(std::wstring& name)
{
    // 15 characters and the terminator: a name of the full length must fit.
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(buffer, &size))
        return FALSE;
    name = buffer;
    return TRUE;
}

BOOL CAdminRightsSystem::IsTokenMember(PSID pGroup)
{
    BOOL member = FALSE;
    // A null token lets CheckTokenMembership use the calling thread's token. The result is TRUE
    // only when the check itself succeeds and the user is a member.
    return CheckTokenMembership(nullptr, pGroup, &member) && member;
}

HRESULT CAdminRightsSystem::DirectorySearch(LPCWSTR pszHost, PSID pUserSid, LPCWSTR pszGroup)
{
    // The HRESULT is passed on unchanged; the caller reads S_OK as found, any other success as not
    // found, and a failure as a reason to list the group's users instead.
    return ADGSearchSID2(pszHost, pUserSid, pszGroup);
}
