/*
 * Wraps an OSVERSIONINFOW and answers version predicates about it. The default constructor fills
 * the record from GetVersionExW. The three-value constructor sets only platform, major and minor.
 * tkp::GetOsVersionInfo answers the record installed through Install, which Scoped uses, or
 * otherwise a function-static record of the running system. GetComCtlVersion caches the
 * common-controls version in a function static.
 */
#include "OsVersionInfo.h"
#include "CTKPModuleHandle.h"

OsVersionInfo::OsVersionInfo()
{
    ZeroMemory(&m_info, sizeof(m_info));
    // The size field must be set before GetVersionExW. If the call fails the record stays zeroed:
    // platform 0 and version 0.0, so every predicate that requires the NT platform answers false.
    m_info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    GetVersionExW(&m_info);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

// Build number and service-pack text stay zero, because only the values the predicates read are
// set.
OsVersionInfo::OsVersionInfo(DWORD platformId, DWORD major, DWORD minor)
{
    ZeroMemory(&m_info, sizeof(m_info));
    m_info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    m_info.dwPlatformId = platformId;
    m_info.dwMajorVersion = major;
    m_info.dwMinorVersion = minor;
}

bool OsVersionInfo::IsWin95() const
{
    // Covers versions 4.0 through 4.9 on the Windows platform. Example: 4.10 is Windows 98, not
    // 95.
    return PlatformId() == VER_PLATFORM_WIN32_WINDOWS && MajorVersion() == 4 && MinorVersion() < 10;
}

bool OsVersionInfo::IsWin98() const
{
    return PlatformId() == VER_PLATFORM_WIN32_WINDOWS && IsVersion(4, 10);
}

bool OsVersionInfo::IsNT4() const
{
    return PlatformId() == VER_PLATFORM_WIN32_NT && IsVersion(4, 0);
}

bool OsVersionInfo::IsWin2000() const
{
    return PlatformId() == VER_PLATFORM_WIN32_NT && IsVersion(5, 0);
}

bool OsVersionInfo::IsWinXP() const
{
    return PlatformId() == VER_PLATFORM_WIN32_NT && IsVersion(5, 1);
}

bool OsVersionInfo::IsNT4OrLater() const
{
    // The comparisons use >=, so any platform id at or above NT counts, as does any major version
    // of 4 or more.
    return PlatformId() >= VER_PLATFORM_WIN32_NT && MajorVersion() >= 4;
}

bool OsVersionInfo::IsWin2000OrLater() const
{
    return PlatformId() >= VER_PLATFORM_WIN32_NT && MajorVersion() >= 5;
}

bool OsVersionInfo::IsWinXPOrLater() const
{
    // Example: 5.1 and 6.0 answer true, 5.0 answers false.
    return PlatformId() > VER_PLATFORM_WIN32_WINDOWS && IsVersionAtLeast(5, 1);
}

bool OsVersionInfo::IsVersionAtLeast(DWORD major, DWORD minor) const
{
    // Major decides first. Example: (6,0) against (5,1) is true because 6 > 5, and (5,0) against
    // (5,1) is false.
    return MajorVersion() > major || (MajorVersion() == major && MinorVersion() >= minor);
}

bool OsVersionInfo::IsVersion(DWORD major, DWORD minor) const
{
    return MajorVersion() == major && MinorVersion() == minor;
}

DWORD OsVersionInfo::GetComCtlVersion()
{
    static DWORD s_version = 0;
    // Zero means not read yet. Since a missing answer is replaced by 4.0, the library is probed at
    // most once per call sequence that finds a version.
    if (s_version == 0) {
        CTKPModuleHandle comctl(L"COMCTL32.DLL");
        const DWORD version = comctl.GetVersion();
        // MAKELONG(0, 4) puts minor 0 in the low word and major 4 in the high word, giving
        // 0x40000.
        s_version = version != 0 ? version : MAKELONG(0, 4);
    }
    return s_version;
}

namespace {
// Null while the running system's record is in use.
const OsVersionInfo* g_installedRecord = nullptr;
}

const OsVersionInfo* OsVersionInfo::Install(const OsVersionInfo* record)
{
    // The previous record is returned so that Scoped can put it back. Nested scopes therefore
    // restore in reverse order.
    const OsVersionInfo* previous = g_installedRecord;
    g_installedRecord = record;
    return previous;
}

namespace tkp {
const OsVersionInfo& GetOsVersionInfo()
{
    static const OsVersionInfo s_info;
    // An installed record wins; s_info is only read from the system on the first call.
    return g_installedRecord != nullptr ? *g_installedRecord : s_info;
}
}
