// IAdminRightsSystem answered by Windows: netapi32, the security API and ADSI (LDAP). The rights
// check asks CAdminRightsSystem::Current(): this one unless a test installs its own with Scoped.
#pragma once

#include "IAdminRightsSystem.h"
#include "CReplaceable.h"

class CAdminRightsSystem : public IAdminRightsSystem, public CReplaceable<IAdminRightsSystem, CAdminRightsSystem>
{
public:
    DWORD EnumLocalGroups(LPCWSTR pszHost, std::vector<std::wstring>& groups) override;
    DWORD GetLocalGroupMembers(LPCWSTR pszHost, LPCWSTR pszGroup, std::vector<ADMIN_GROUP_MEMBER>& members) override;
    DWORD GetGroupUsers(LPCWSTR pszHost, LPCWSTR pszGroup, std::vector<std::wstring>& users) override;
    DWORD GetDCName(LPCWSTR pszServer, LPCWSTR pszDomain, std::wstring& dcName) override;
    BOOL LookupName(LPCWSTR pszHost, LPCWSTR pszName, std::vector<BYTE>& sid, std::wstring& domain,
                           SID_NAME_USE& use) override;
    BOOL GetCurrentUserName(std::wstring& domainAndUser) override;
    BOOL QueryComputerName(std::wstring& name) override;
    BOOL IsTokenMember(PSID pGroup) override;
    HRESULT DirectorySearch(LPCWSTR pszHost, PSID pUserSid, LPCWSTR pszGroup) override;
};
