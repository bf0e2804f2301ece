// The directory side of the administrator-rights check: a search of domain groups over
// LDAP (ADSI) for a user's SID, descending into nested groups. Entries go to
// CDirectorySearchLog::Current() (the program's logger, category "ADG", level 15). Runs on the user-interface thread during
// start-up; joins a COM apartment for the search.
#pragma once

#include <windows.h>
#include <iads.h>
#include <string>
#include <set>
#include <vector>

HRESULT ADGBindToADObject(LPCWSTR pszPath, IADs** ppObject);
HRESULT ADGBindToHost(LPCWSTR pszHost, IADs** ppObject);
// Searches the host (null: the domain controller) for the group (null: the local group
// with the Administrators SID) and the user in it.
HRESULT ADGSearchSID2(LPCWSTR pszHost, PSID pUserSid, LPCWSTR pszGroup);
HRESULT ADGSearchSID1(LPCWSTR pszHost, PSID pUserSid, const std::vector<std::wstring>& groups);
HRESULT ADGSearchGroup(IADs* pObject, PSID pUserSid, LPCWSTR pszGroup);
// One row of a group search: binds the row's path and checks the group for the user (S_OK found).
HRESULT ADGSearchColumn(IDirectorySearch* pSearch, ADS_SEARCH_HANDLE hRow, PSID pUserSid,
                        std::set<std::wstring>& visited);
HRESULT ADGCheckMember(PSID pUserSid, IADsGroup* pGroup);
HRESULT ADGCheckUserSID(PSID pUserSid, IADs* pUser);

// The LDAP filter "cn=<name>" with the name escaped (RFC 4515), so a group name cannot add
// filter terms of its own.
std::wstring ADGGroupFilter(LPCWSTR pszGroup);
