#include "CDiskMapShell.h"
#include "DiskMapTexts.h"
#include "PathProbe.h"
#include "QuonrsIds.h"
#include <shellapi.h>

#include <algorithm>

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
    return ShowAppMessageText(LoadText(textId), flags);
}

int CDiskMapShell::ShowAppMessageText(const CString& text, UINT flags)
{
    return ::MessageBoxW(::GetActiveWindow(), text, AfxGetAppName() ? AfxGetAppName() : L"", flags);
}

CString CDiskMapShell::LoadText(UINT textId)
{
    CString text;
    if (!KeptText(textId, text))
        return CString(L" ");
    return text;
}

CDiskMapShell::ResourceKey CDiskMapShell::CurrentResourceKey()
{
    // The count first: AfxSetResourceHandle sets the handle before it counts, so a switch
    // between the two reads gives a key that the next read no longer matches.
    ResourceKey key;
    key.serial = AfxGetResourceHandleSerial();
    key.module = AfxGetResourceHandle();
    return key;
}

bool CDiskMapShell::KeptText(UINT textId, CString& text)
{
    const ResourceKey key = CurrentResourceKey();
    {
        std::lock_guard<std::mutex> guard(m_textLock);
        if (key != m_textKey) {
            m_texts.clear();
            m_textKey = key;
        }
        const auto found = m_texts.find(textId);
        if (found != m_texts.end()) {
            text = found->second;
            return true;
        }
    }
    if (!text.LoadString(textId))
        return false;
    // Kept only when the module was not switched while it loaded: the text is then the key's.
    std::lock_guard<std::mutex> guard(m_textLock);
    if (CurrentResourceKey() == key && m_textKey == key)
        m_texts.emplace(textId, text);
    return true;
}

std::shared_ptr<const CDiskMapShell::UnitTexts> CDiskMapShell::SizeUnits()
{
    // A paint formats a size for every block: loading five texts each time showed in its cost.
    const ResourceKey key = CurrentResourceKey();
    {
        std::lock_guard<std::mutex> guard(m_unitLock);
        if (m_units && key == m_unitKey)
            return m_units;
    }
    auto units = std::make_shared<UnitTexts>();
    const UINT kFirstUnitText = IDS_UNIT_BYTES;   // bytes, KB, MB, GB, TB follow in order
    for (UINT i = 0; i < kUnitCount; ++i)
        (*units)[i] = static_cast<const wchar_t*>(LoadText(kFirstUnitText + i));
    std::lock_guard<std::mutex> guard(m_unitLock);
    if (CurrentResourceKey() == key) {
        m_units = units;
        m_unitKey = key;
    }
    return units;
}

CString CDiskMapShell::SizeText(__int64 bytes)
{
    // Written into the text's one buffer: a rescan asks for a size for every block.
    const SizeNumber number = SizeNumberOf(bytes);
    if (number.unit < 0)
        return CString();
    const std::shared_ptr<const UnitTexts> units = SizeUnits();
    const std::wstring& unit = (*units)[static_cast<size_t>(number.unit)];
    const int length = number.length + 1 + static_cast<int>(unit.size());
    CString text;
    LPWSTR out = text.GetBufferSetLength(length);
    std::copy(number.digits, number.digits + number.length, out);
    out[number.length] = L' ';
    std::copy(unit.begin(), unit.end(), out + number.length + 1);
    text.ReleaseBuffer(length);
    return text;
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

bool CDiskMapShell::PathExists(const wchar_t* path)
{
    // Asked on the user-interface thread: a drive that does not answer at once counts as missing.
    const DWORD kWaitMs = 3000;
    return PathAnswers(path, kWaitMs);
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
