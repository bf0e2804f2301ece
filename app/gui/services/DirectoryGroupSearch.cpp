#include "DirectoryGroupSearch.h"
#include "CCheckAdminRights.h"
#include "CDirectorySearchLog.h"
#include <adshlp.h>
#include <lm.h>
#include <set>

#ifndef S_ADS_NOMORE_ROWS
// The status GetNextRow returns when the current page holds no further rows; defined here only
// where the headers do not define it.
#define S_ADS_NOMORE_ROWS ((HRESULT)0x00005012L)
#endif

namespace {

// Depth 0 is the group a search starts from, so at most 33 levels (0 to 32) are walked before
// CheckMember gives S_FALSE.
const int kMaxGroupDepth = 32;

// Writes at most 2047 characters; the explicit terminator covers a line that truncation leaves
// unterminated.
void Log(LPCWSTR pszFormat, ...)
{
    wchar_t buffer[2048];
    va_list args;
    va_start(args, pszFormat);
    _vsnwprintf(buffer, 2047, pszFormat, args);
    va_end(args);
    buffer[2047] = L'\0';
    CDirectorySearchLog::Current().Write(buffer);
}

// Names S_OK, S_FALSE and E_FAIL, prints any other code in hex, and hands the result back so
// callers can return through it.
HRESULT Leave(LPCWSTR pszName, HRESULT hr)
{
    if (hr == S_OK)
        Log(L"%s() <- (hr=S_OK)", pszName);
    else if (hr == S_FALSE)
        Log(L"%s() <- (hr=S_FALSE)", pszName);
    else if (hr == E_FAIL)
        Log(L"%s() <- (hr=E_FAIL)", pszName);
    else
        Log(L"%s() <- (hr=0x%x)", pszName, static_cast<unsigned>(hr));
    return hr;
}

// Takes a pointer that may be null and clears it, so a second call on the same variable does
// nothing.
template <class T>
void Release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Declared ahead because ADGSearchColumn and ADGCheckMember call it; its body sits at the end of
// the file.
HRESULT CheckMember(PSID pUserSid, IADsGroup* pGroup, std::set<std::wstring>& visited, int depth);

} // namespace

// Example: the name a*(b) gives cn=a\2a\28b\29; a null name gives just cn=.
std::wstring ADGGroupFilter(LPCWSTR pszGroup)
{
    std::wstring filter = L"cn=";
    for (const wchar_t* p = pszGroup ? pszGroup : L""; *p; ++p) {
        switch (*p) {
        case L'*': filter += L"\\2a"; break;
        case L'(': filter += L"\\28"; break;
        case L')': filter += L"\\29"; break;
        case L'\\': filter += L"\\5c"; break;
        default: filter += *p; break;
        }
    }
    return filter;
}

HRESULT ADGBindToADObject(LPCWSTR pszPath, IADs** ppObject)
{
    Log(L"ADGBindToADObject() ->");
    if (!pszPath || !ppObject)
        return Leave(L"ADGBindToADObject", E_FAIL);
    *ppObject = nullptr;
    const HRESULT hr = ADsGetObject(pszPath, IID_IADs, reinterpret_cast<void**>(ppObject));
    if (FAILED(hr))
        Log(L"ADsGetObject(%s) failed 0x%x", pszPath, static_cast<unsigned>(hr));
    return Leave(L"ADGBindToADObject", hr);
}

HRESULT ADGBindToHost(LPCWSTR pszHost, IADs** ppObject)
{
    Log(L"ADGBindToHost() ->");
    if (!pszHost || !ppObject)
        return Leave(L"ADGBindToHost", E_FAIL);
    Log(L"Host = %s", pszHost);
    const wchar_t* host = (pszHost[0] == L'\\' && pszHost[1]) ? pszHost + 2 : pszHost;
    const std::wstring path = std::wstring(L"LDAP://") + host;
    return Leave(L"ADGBindToHost", ADGBindToADObject(path.c_str(), ppObject));
}

HRESULT ADGSearchSID2(LPCWSTR pszHost, PSID pUserSid, LPCWSTR pszGroup)
{
    Log(L"ADGSearchSID2() ->");
    std::wstring host = pszHost ? pszHost : L"";
    // With no host given, the domain controller's name is used; its buffer is freed once copied.
    if (host.empty()) {
        LPWSTR dc = nullptr;
        const NET_API_STATUS status = NetGetDCName(nullptr, nullptr, reinterpret_cast<LPBYTE*>(&dc));
        if (status != NERR_Success) {
            Log(L"NetGetDCName() failed, error %i", static_cast<int>(status));
            if (dc)
                NetApiBufferFree(dc);
            return Leave(L"ADGSearchSID2", E_FAIL);
        }
        host = dc;
        NetApiBufferFree(dc);
    }
    std::vector<std::wstring> groups;
    // Without a group name, only the first local group whose SID equals the Administrators SID is
    // searched; none found gives S_FALSE.
    if (pszGroup) {
        groups.push_back(pszGroup);
    } else {
        CCheckAdminRights check(nullptr);
        CAdminRightsSystem system;
        std::vector<std::wstring> local;
        system.EnumLocalGroups(host.c_str(), local);
        for (const std::wstring& group : local) {
            std::vector<BYTE> sid;
            std::wstring domain;
            SID_NAME_USE use;
            if (system.LookupName(host.c_str(), group.c_str(), sid, domain, use) &&
                EqualSid(sid.data(), check.AdministratorsSid())) {
                Log(L"BUILTIN_LocalAdmins group found");
                groups.push_back(group);
                break;
            }
        }
        if (groups.empty())
            return Leave(L"ADGSearchSID2", S_FALSE);
    }
    return Leave(L"ADGSearchSID2", ADGSearchSID1(host.c_str(), pUserSid, groups));
}

HRESULT ADGSearchSID1(LPCWSTR pszHost, PSID pUserSid, const std::vector<std::wstring>& groups)
{
    Log(L"ADGSearchSID1() ->");
    // The program's thread is already in the multithreaded apartment: RPC_E_CHANGED_MODE
    // means COM is usable, and must not be balanced by CoUninitialize.
    const HRESULT hrInit = CoInitialize(nullptr);
    // S_FALSE (COM already initialized on this thread) counts as success too and is balanced.
    const bool uninit = SUCCEEDED(hrInit);
    if (FAILED(hrInit) && hrInit != RPC_E_CHANGED_MODE)
        return Leave(L"ADGSearchSID1", hrInit);
    LPWSTR sidText = CCheckAdminRights::ConvertPSIDToString(pUserSid);
    Log(L"host = %s, user SID = %s", pszHost ? pszHost : L"", sidText ? sidText : L"");
    delete[] sidText;

    // Stays S_FALSE unless a group holds the user; a failed bind gives E_FAIL, and a group whose
    // search fails is passed over for the next.
    HRESULT hr = S_FALSE;
    IADs* object = nullptr;
    if (FAILED(ADGBindToHost(pszHost, &object))) {
        hr = E_FAIL;
    } else {
        for (const std::wstring& group : groups) {
            if (ADGSearchGroup(object, pUserSid, group.c_str()) == S_OK) {
                hr = S_OK;
                break;
            }
        }
    }
    // Released before CoUninitialize, so no interface outlives this call's COM initialization.
    Release(object);
    if (uninit)
        CoUninitialize();
    return Leave(L"ADGSearchSID1", hr);
}

HRESULT ADGSearchColumn(IDirectorySearch* pSearch, ADS_SEARCH_HANDLE hRow, PSID pUserSid,
                        std::set<std::wstring>& visited)
{
    Log(L"ADGSearchColumn() ->");
    ADS_SEARCH_COLUMN column;
    // const_cast only because GetColumn's parameter type is non-const.
    LPWSTR attribute = const_cast<LPWSTR>(L"ADsPath");
    if (FAILED(pSearch->GetColumn(hRow, attribute, &column)))
        return Leave(L"ADGSearchColumn", S_FALSE);
    std::wstring path;
    // Only the first value is used; no values or a null string leave the path empty, and an empty
    // path is not bound.
    if (column.dwNumValues > 0 && column.pADsValues)
        path = column.pADsValues[0].CaseIgnoreString ? column.pADsValues[0].CaseIgnoreString : L"";
    pSearch->FreeColumn(&column);
    Log(L"ADsPath = %s", path.c_str());
    IADs* groupObject = nullptr;
    IADsGroup* group = nullptr;
    HRESULT found = S_FALSE;
    if (!path.empty() && SUCCEEDED(ADGBindToADObject(path.c_str(), &groupObject)) &&
        SUCCEEDED(groupObject->QueryInterface(IID_IADsGroup, reinterpret_cast<void**>(&group)))) {
        // The row's own path is recorded before its members are walked, so a nested reference back
        // to it is skipped.
        visited.insert(path);
        // Anything but S_OK, including E_FAIL from a group whose members cannot be listed, counts
        // as not found so the next row is tried.
        found = CheckMember(pUserSid, group, visited, 0) == S_OK ? S_OK : S_FALSE;
    }
    Release(group);
    Release(groupObject);
    return Leave(L"ADGSearchColumn", found);
}

HRESULT ADGSearchGroup(IADs* pObject, PSID pUserSid, LPCWSTR pszGroup)
{
    Log(L"ADGSearchGroup() ->");
    if (!pObject || !pUserSid || !pszGroup)
        return Leave(L"ADGSearchGroup", E_FAIL);
    IDirectorySearch* search = nullptr;
    HRESULT hr = pObject->QueryInterface(IID_IDirectorySearch, reinterpret_cast<void**>(&search));
    if (FAILED(hr))
        return Leave(L"ADGSearchGroup", hr);
    // Escaping keeps a name such as a*b from acting as a wildcard; &filter[0] gives the non-const
    // buffer ExecuteSearch takes.
    std::wstring filter = ADGGroupFilter(pszGroup);
    LPWSTR attributes[] = {const_cast<LPWSTR>(L"ADsPath")};
    ADS_SEARCH_HANDLE handle = nullptr;
    hr = search->ExecuteSearch(&filter[0], attributes, 1, &handle);
    if (FAILED(hr)) {
        Release(search);
        return Leave(L"ADGSearchGroup", hr);
    }
    HRESULT result = S_FALSE;
    // One set for all rows of this search, so a group reached from two rows is walked once.
    std::set<std::wstring> visited;
    for (;;) {
        hr = search->GetNextRow(handle);
        // ERROR_MORE_DATA means the server has more pages, so the loop asks again; any other error
        // ends the search.
        if (hr == S_ADS_NOMORE_ROWS) {
            DWORD error = 0;
            wchar_t errorText[256];
            wchar_t provider[256];
            ADsGetLastError(&error, errorText, 256, provider, 256);
            if (error == ERROR_MORE_DATA)
                continue;
            break;
        }
        // A failed fetch ends the loop and replaces S_FALSE as the result.
        if (FAILED(hr)) {
            result = hr;
            break;
        }
        if (ADGSearchColumn(search, handle, pUserSid, visited) == S_OK) {
            result = S_OK;
            break;
        }
    }
    // Reached on every path once ExecuteSearch succeeded.
    search->CloseSearchHandle(handle);
    Release(search);
    return Leave(L"ADGSearchGroup", result);
}

HRESULT ADGCheckMember(PSID pUserSid, IADsGroup* pGroup)
{
    // A fresh set per call; the starting group itself is never put in it.
    std::set<std::wstring> visited;
    return CheckMember(pUserSid, pGroup, visited, 0);
}

HRESULT ADGCheckUserSID(PSID pUserSid, IADs* pUser)
{
    Log(L"ADGCheckUserSID() ->");
    if (!pUserSid || !pUser)
        return Leave(L"ADGCheckUserSID", E_FAIL);
    VARIANT value;
    VariantInit(&value);
    BSTR name = SysAllocString(L"objectSid");
    HRESULT hr = pUser->Get(name, &value);
    SysFreeString(name);
    HRESULT result = S_FALSE;
    // objectSid arrives as a byte SAFEARRAY; another type, a missing value or a failed Get gives
    // S_FALSE, not an error.
    if (SUCCEEDED(hr) && value.vt == (VT_ARRAY | VT_UI1) && value.parray) {
        void* data = nullptr;
        // The SID is read in place while the array is locked, and checked with IsValidSid before
        // it is printed or compared.
        if (SUCCEEDED(SafeArrayAccessData(value.parray, &data))) {
            PSID sid = static_cast<PSID>(data);
            if (IsValidSid(sid)) {
                LPWSTR text = CCheckAdminRights::ConvertPSIDToString(sid);
                Log(L"checking %s", text ? text : L"");
                delete[] text;
                if (EqualSid(sid, pUserSid))
                    result = S_OK;
            }
            SafeArrayUnaccessData(value.parray);
        }
    }
    // Frees the array, whether or not it was read.
    VariantClear(&value);
    return Leave(L"ADGCheckUserSID", result);
}

namespace {

// The members of a directory group, descending into nested groups. A group already seen
// on this search (or a nesting deeper than any real one) is not entered again: the
// directory may hold cycles.
HRESULT CheckMember(PSID pUserSid, IADsGroup* pGroup, std::set<std::wstring>& visited, int depth)
{
    Log(L"ADGCheckMember() ->");
    if (depth > kMaxGroupDepth)
        return Leave(L"ADGCheckMember", S_FALSE);
    IADsMembers* members = nullptr;
    IUnknown* unknown = nullptr;
    IEnumVARIANT* enumerator = nullptr;
    // Each step runs only if the one before succeeded; any failure or a null enumerator gives
    // E_FAIL after releasing what was obtained.
    HRESULT hr = pGroup->Members(&members);
    if (SUCCEEDED(hr))
        hr = members->get__NewEnum(&unknown);
    if (SUCCEEDED(hr))
        hr = unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&enumerator));
    if (FAILED(hr) || !enumerator) {
        Log(L"pUnk->QueryInterface(IID_IEnumVARIANT) failed 0x%x", static_cast<unsigned>(hr));
        Release(unknown);
        Release(members);
        return Leave(L"ADGCheckMember", E_FAIL);
    }
    HRESULT result = S_FALSE;
    VARIANT item;
    VariantInit(&item);
    ULONG fetched = 0;
    // One member per call; the loop ends at the first match, at the end of the members, or when
    // Next fails.
    while (result != S_OK && enumerator->Next(1, &item, &fetched) == S_OK && fetched == 1) {
        if (item.vt == VT_DISPATCH && item.pdispVal) {
            IADsUser* user = nullptr;
            IADsGroup* group = nullptr;
            // A member answering as a user is compared by SID and never descended into as a group.
            if (SUCCEEDED(item.pdispVal->QueryInterface(IID_IADsUser, reinterpret_cast<void**>(&user)))) {
                if (ADGCheckUserSID(pUserSid, user) == S_OK)
                    result = S_OK;
            } else if (SUCCEEDED(item.pdispVal->QueryInterface(IID_IADsGroup, reinterpret_cast<void**>(&group)))) {
                BSTR path = nullptr;
                std::wstring key;
                // The ADsPath is the group's key; a group without one is never recorded and is
                // walked each time it is met, up to kMaxGroupDepth.
                if (SUCCEEDED(group->get_ADsPath(&path)) && path)
                    key = path;
                SysFreeString(path);
                // insert fails for a path already walked or being walked higher up this chain, so
                // that group is skipped.
                if (!key.empty() && !visited.insert(key).second)
                    Log(L"preventing circulation: '%s'", key.c_str());
                else if (CheckMember(pUserSid, group, visited, depth + 1) == S_OK)
                    result = S_OK;
            }
            // The interface not obtained is null, and Release skips it.
            Release(user);
            Release(group);
        }
        // Drops the member's reference before Next fills item again.
        VariantClear(&item);
    }
    Release(enumerator);
    Release(unknown);
    Release(members);
    return Leave(L"ADGCheckMember", result);
}

} // namespace
