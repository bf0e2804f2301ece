#pragma once
#include <windows.h>

// OsVersionInfo: the toolkit's view of the Windows version it runs on.
// The process-wide record (tkp::GetOsVersionInfo) is filled once, on first use, from GetVersionExW
// with the 276-byte OSVERSIONINFOW; its predicates decide which system paths the toolkit takes
// (alpha blending, COMCTL32 v6 drawing, GetMonitorInfoW). A record can also be built from given
// values, which is how callers that need a particular system answer test their branches.
// Any thread may read it; the first fill is not locked (it writes the same values every time).
class OsVersionInfo {
public:
    OsVersionInfo();                                   // reads the running system
    OsVersionInfo(DWORD platformId, DWORD major, DWORD minor);

    DWORD PlatformId() const { return m_info.dwPlatformId; }
    DWORD MajorVersion() const { return m_info.dwMajorVersion; }
    DWORD MinorVersion() const { return m_info.dwMinorVersion; }

    bool IsWin95() const;
    bool IsWin98() const;
    bool IsNT4() const;
    bool IsWin2000() const;
    bool IsWinXP() const;
    bool IsNT4OrLater() const;
    bool IsWin2000OrLater() const;
    bool IsWinXPOrLater() const;
    bool IsVersionAtLeast(DWORD major, DWORD minor) const;
    bool IsVersion(DWORD major, DWORD minor) const;

    // COMCTL32.DLL's version as MAKELONG(minor, major), read once per process; 4.0 (0x40000)
    // when the library gives no version answer.
    static DWORD GetComCtlVersion();

    class Scoped;

private:
    // Makes tkp::GetOsVersionInfo answer `record` (null: the running system); answers the previous.
    static const OsVersionInfo* Install(const OsVersionInfo* record);

    OSVERSIONINFOW m_info;
};

// Makes tkp::GetOsVersionInfo answer a record of the given values for its own lifetime, then the
// previous one again, so the toolkit's paths for older systems can be exercised.
class OsVersionInfo::Scoped {
public:
    Scoped(DWORD platformId, DWORD major, DWORD minor)
        : m_record(platformId, major, minor), m_previous(Install(&m_record)) {}
    ~Scoped() { Install(m_previous); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    const OsVersionInfo m_record;
    const OsVersionInfo* m_previous;
};

namespace tkp {
// The process-wide version record. (Named inside the toolkit's namespace: the application has a
// version cache of its own with the same name.)
// (OsVersionInfo::Scoped replaces it for a while.)
const OsVersionInfo& GetOsVersionInfo();
}
