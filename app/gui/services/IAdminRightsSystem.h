// The operating-system services the administrator-rights check asks: local and domain
// group membership (network management), account and SID look-ups, the current user's
// token, and the directory search. CAdminRightsSystem answers from Windows; tests answer
// from a fake directory, since Wine's network and directory services are partial.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

struct ADMIN_GROUP_MEMBER
{
    std::wstring strDomainAndName; // "DOMAIN\name"
    SID_NAME_USE use;
};

class IAdminRightsSystem
{
public:
    virtual ~IAdminRightsSystem() = default;

    // Network management: status codes (NERR_Success is 0).
    virtual DWORD EnumLocalGroups(LPCWSTR pszHost, std::vector<std::wstring>& groups) = 0;
    virtual DWORD GetLocalGroupMembers(LPCWSTR pszHost, LPCWSTR pszGroup, std::vector<ADMIN_GROUP_MEMBER>& members) = 0;
    virtual DWORD GetGroupUsers(LPCWSTR pszHost, LPCWSTR pszGroup, std::vector<std::wstring>& users) = 0;
    virtual DWORD GetDCName(LPCWSTR pszServer, LPCWSTR pszDomain, std::wstring& dcName) = 0;

    // Accounts: the SID, domain and use of a name on a host (null: the local machine).
    virtual BOOL LookupName(LPCWSTR pszHost, LPCWSTR pszName, std::vector<BYTE>& sid, std::wstring& domain,
                                   SID_NAME_USE& use) = 0;
    // The account name ("domain\user") of the calling thread's token, or of the process.
    virtual BOOL GetCurrentUserName(std::wstring& domainAndUser) = 0;
    virtual BOOL QueryComputerName(std::wstring& name) = 0;
    // Whether the calling thread's token holds the group, enabled.
    virtual BOOL IsTokenMember(PSID pGroup) = 0;

    // The directory search of a domain group for the user: S_OK found, S_FALSE not found,
    // a failure when the directory cannot be asked.
    virtual HRESULT DirectorySearch(LPCWSTR pszHost, PSID pUserSid, LPCWSTR pszGroup) = 0;
};
