#include "CDiskMapShell.h"
#include "DiskMapTexts.h"
#include "QuonrsIds.h"
#include <shellapi.h>

namespace hvdv {

namespace {

bool VersionAtLeast(DWORD major, DWORD minor)
{
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof(v);
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&v, VER_MAJORVERSION | VER_MINORVERSION, mask) != FALSE;
}

bool IsServer()
{
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof(v);
    v.wProductType = VER_NT_WORKSTATION;
    const DWORDLONG mask = VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL);
    return !VerifyVersionInfoW(&v, VER_PRODUCT_TYPE, mask);
}

} // namespace

int CDiskMapShell::ShowAppMessage(UINT textId, UINT flags)
{
    const CString text = LoadText(textId);
    return ::MessageBoxW(::GetActiveWindow(), text, AfxGetAppName() ? AfxGetAppName() : L"", flags);
}

CString CDiskMapShell::LoadText(UINT textId)
{
    CString text;
    if (!text.LoadString(textId))
        return CString(L" ");
    return text;
}

CDiskMapShell::UnitTexts CDiskMapShell::SizeUnits()
{
    // A paint formats a size for every block: loading five texts each time showed in its cost.
    std::lock_guard<std::mutex> guard(m_unitLock);
    const HINSTANCE module = AfxGetResourceHandle();
    if (!m_unitsLoaded || module != m_unitModule) {
        const UINT kFirstUnitText = IDS_UNIT_BYTES;   // bytes, KB, MB, GB, TB follow in order
        for (UINT i = 0; i < kUnitCount; ++i)
            m_units[i] = static_cast<const wchar_t*>(LoadText(kFirstUnitText + i));
        m_unitModule = module;
        m_unitsLoaded = true;
    }
    return m_units;
}

CString CDiskMapShell::SizeText(__int64 bytes)
{
    return CString(FormatSizeWithUnits(bytes, SizeUnits().data()).c_str());
}

UINT CDiskMapShell::TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner)
{
    return static_cast<UINT>(::TrackPopupMenu(popup, flags, screen.x, screen.y, 0, owner, nullptr));
}

void CDiskMapShell::OpenInShell(SHELLEXECUTEINFOW& info)
{
    // The result is not looked at: a volume that cannot be opened shows the shell's own message.
    ::ShellExecuteExW(&info);
}

PlatformFacts CDiskMapShell::Platform()
{
    // The Windows version does not change while the program runs: asked once.
    static const PlatformFacts facts = [] {
    PlatformFacts p;
    p.windows5OrLater = VersionAtLeast(5, 0);
    p.windows6OrLater = VersionAtLeast(6, 0);
    p.windowsXpOrLater = VersionAtLeast(5, 1);
    p.windows7OrLater = VersionAtLeast(6, 1);
    p.windowsXp = p.windowsXpOrLater && !VersionAtLeast(5, 2);
    p.serverOs = IsServer();
    p.server2003 = p.serverOs && VersionAtLeast(5, 2) && !p.windows6OrLater;
    p.server2008 = p.serverOs && p.windows6OrLater && !VersionAtLeast(6, 2);
    return p;
    }();
    return facts;
}

} // namespace hvdv
