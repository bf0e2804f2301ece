// CCheckAdminRights: is the user a member of the local Administrators group, directly or
// through nested local, domain and directory groups? It finds the local group whose SID is
// the built-in Administrators SID and walks its members until it meets the user's SID.
// Every step is logged (global logger, level 15, categories "ZIZ" and "ADG").
//
// This is a gate for the user interface, not a security boundary: Windows checks the
// rights of every disk operation itself. Runs once on the user-interface thread at start-up.
//
// Under Wine the network service answers NetLocalGroupEnum with success and no groups at
// all, NetGetDCName fails (no domain) and names cannot be looked up on "localhost" by
// name; the process token, however, holds the Administrators SID for the prefix's user. A
// machine that lists no local group cannot be searched, so for the current local user the
// token's membership decides there (Windows always lists the Administrators group, so the
// walk alone decides on Windows).
#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "CAdminRightsSystem.h"

class CLog;

class CCheckAdminRights
{
public:
    // Results of AdminRights and SearchGroup.
    enum { FOUND = 1, NOT_FOUND = 0, SEARCH_FAILED = -1 };

    // pForward: a logger that receives the entries instead of the global one's sinks. The
    // services asked are the ones installed when the check is made (CAdminRightsSystem).
    explicit CCheckAdminRights(CLog* pForward);
    virtual ~CCheckAdminRights();
    CCheckAdminRights(const CCheckAdminRights&) = delete;
    CCheckAdminRights& operator=(const CCheckAdminRights&) = delete;

    int AdminRights(LPCWSTR pszHost, PSID pUserSid);
    int SearchGroup(LPCWSTR pszHost, LPCWSTR pszGroup, PSID pUserSid, int nUse, LPCWSTR pszPath, int nDepth);

    // 1 with the account's SID, domain and use; 0 when the name is unknown. The host
    // "localhost" means the local machine.
    int LookupNameSid(LPCWSTR pszHost, LPCWSTR pszName, std::vector<BYTE>& sid, std::wstring& domain,
                      SID_NAME_USE& use);
    // S_OK with the current user's SID; E_INVALIDARG without an output; E_FAIL.
    HRESULT GetCurrentUserSid(std::vector<BYTE>* pSid);

    PSID AdministratorsSid() const { return m_pAdministrators; }
    const std::wstring& ComputerName() const { return m_strComputerName; }

    // "S-1-5-32-544" for a SID; null when it is not valid. Free with delete[].
    static LPWSTR ConvertPSIDToString(PSID pSid);

private:
    int SearchRoot(LPCWSTR pszHost, PSID pUserSid, int nDepth);
    int SearchDomainGroup(LPCWSTR pszHost, LPCWSTR pszGroup, PSID pUserSid, int nDepth);
    int SearchLocalGroup(LPCWSTR pszHost, LPCWSTR pszGroup, PSID pUserSid, LPCWSTR pszPath, int nDepth);
    std::wstring LookupLine(int nDepth, int nIndex, LPCWSTR pszName, LPCWSTR pszDomain, LPCWSTR pszHost,
                            SID_NAME_USE use, PSID pSid) const;
    void Log(int nDepth, LPCWSTR pszFormat, ...) const;

    std::vector<std::wstring> m_visited;
    PSID m_pAdministrators;
    std::wstring m_strComputerName;
    IAdminRightsSystem* m_pSystem;
    bool m_bForwarding;
    bool m_bRootHadNoGroups;
};

// TRUE exactly when the user (null: the current user) is found on the host (null: here).
BOOL HasAdminRights(LPCWSTR pszHost, PSID pUserSid, CLog* pForward);
