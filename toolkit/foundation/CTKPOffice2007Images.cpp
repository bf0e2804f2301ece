/*
 * Reads a theme module's UTF-16 INI text in place, straight from the locked resource, and caches
 * the bitmaps it names. SetHandle switches modules under the lock: it frees an owned module being
 * replaced, retires the cached images, and finds the text. GetIniValue scans the text line by line
 * on each call; LoadImage maps a picture name through the Images section to a resource name and
 * caches the result under the requested name. Retired images live on until their name is loaded
 * again or the store is destroyed.
 */
#include "CTKPOffice2007Images.h"

#include "CTKPLockGuard.h"
#include "CTKPOffice2007Image.h"
#include <algorithm>
#include <cwctype>
#include <string_view>

const wchar_t CTKPOffice2007Images::kDefaultIniName[] = L"OFFICE2007BLUE_INI";
const wchar_t CTKPOffice2007Images::kTextResourceType[] = L"TEXTFILE";
const wchar_t CTKPOffice2007Images::kImagesSection[] = L"Images";

namespace {

const int kCacheHashSize = 199;
const wchar_t kByteOrderMark = 0xFEFF;

typedef std::wstring_view Text;

// Strips leading and trailing whitespace as classified by iswspace.
Text Trim(Text text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameNoCase(Text a, LPCWSTR b)
{
    const size_t length = wcslen(b);
    // Lengths are compared first, so _wcsnicmp never reads past the view; an empty b only matches
    // an empty view.
    return a.size() == length && (length == 0 || _wcsnicmp(a.data(), b, length) == 0);
}

// The next line of [pos, end): it ends at CR (CR LF counts once), at a lone LF, or at the end
// of the text, so a last line without a line end is still read.
bool NextLine(const wchar_t*& pos, const wchar_t* end, Text& line)
{
    // Example: "a\r\nb\nc" yields "a", "b" and "c"; "a\r\r" yields "a" and then an empty line.
    if (pos >= end)
        return false;
    const wchar_t* start = pos;
    while (pos < end && *pos != L'\r' && *pos != L'\n')
        ++pos;
    line = Text(start, static_cast<size_t>(pos - start));
    if (pos < end && *pos == L'\r')
        ++pos;
    if (pos < end && *pos == L'\n')
        ++pos;
    return true;
}

// The line without its comment, trimmed.
Text Meaningful(Text line)
{
    // Everything after the first ';' is a comment, so a value cannot contain ';'.
    const size_t comment = line.find(L';');
    if (comment != Text::npos)
        line = line.substr(0, comment);
    return Trim(line);
}

BOOL CALLBACK TakeFirstName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<HRSRC*>(found) = FindResourceW(module, name, type);
    // FALSE stops the enumeration, so only the first TEXTFILE name is looked up.
    return FALSE;
}

int ClampChannel(long value)
{
    return static_cast<int>(std::min(255L, std::max(0L, value)));
}

}  // namespace

CTKPOffice2007Images::CTKPOffice2007Images()
{
    // Sizes the hash table of the image cache before any image is stored.
    m_images.InitHashTable(kCacheHashSize);
}

CTKPOffice2007Images::~CTKPOffice2007Images()
{
    // Deleting here removes both cached and retired images.
    ClearCache(true);
    FreeOwnedModule();
}

void CTKPOffice2007Images::FreeOwnedModule()
{
    if (m_ownsModule && m_module != nullptr)
        ::FreeLibrary(m_module);
    m_ownsModule = FALSE;
}

void CTKPOffice2007Images::ClearCache(bool deleteImages)
{
    CTKPLockGuard guard(m_lock);
    POSITION pos = m_images.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        void* image = nullptr;
        m_images.GetNextAssoc(pos, name, image);
        // Every cached image moves to the retired list under its cache name, so holders may keep
        // drawing it after the cache is emptied.
        m_retiredImages.emplace_back(name, static_cast<CTKPOffice2007Image*>(image));
    }
    m_images.RemoveAll();
    if (!deleteImages)
        return;
    // When deleting, this covers the images just moved as well as those retired earlier.
    for (const auto& retired : m_retiredImages)
        delete retired.second;
    m_retiredImages.clear();
}

void CTKPOffice2007Images::DeleteRetired(const CString& name)
{
    CTKPLockGuard guard(m_lock);
    // Every retired image under the name is deleted, not just the first.
    auto replaced = std::remove_if(m_retiredImages.begin(), m_retiredImages.end(), [&](const auto& retired) {
        if (retired.first != name)
            return false;
        delete retired.second;
        return true;
    });
    m_retiredImages.erase(replaced, m_retiredImages.end());
}

BOOL CTKPOffice2007Images::SetHandle(HMODULE module, LPCWSTR iniName, BOOL ownsModule)
{
    // Loads and draws on other threads read the module and the cache.
    CTKPLockGuard guard(m_lock);
    // The module handed in again stays loaded: freeing it here would leave the caller's handle,
    // and ours, pointing at an unloaded image.
    const BOOL sameModule = module != nullptr && module == m_module;
    if (!sameModule)
        FreeOwnedModule();
    // Ownership is kept when the same owned module is handed in again, so it is still freed later.
    m_ownsModule = ownsModule || (sameModule && m_ownsModule);
    m_module = module;
    // The old text pointers point into the previous module's resource, so they are cleared before
    // any lookup can use them.
    m_textBegin = m_textEnd = nullptr;
    ClearCache(false);
    // The name is kept even for a null module, and is converted like image names, so "theme.ini"
    // is looked up as "theme_ini".
    m_iniName = ToResourceName(iniName != nullptr ? CString(iniName) : CString(kDefaultIniName));
    if (module == nullptr)
        return FALSE;
    return FindText(iniName);
}

BOOL CTKPOffice2007Images::FindText(LPCWSTR iniName)
{
    HRSRC resource = ::FindResourceW(m_module, m_iniName, kTextResourceType);
    // The fallback to the module's first TEXTFILE applies only when no name was given; a named
    // text that is missing fails.
    if (resource == nullptr && iniName == nullptr)
        ::EnumResourceNamesW(m_module, kTextResourceType, &TakeFirstName, reinterpret_cast<LONG_PTR>(&resource));
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(m_module, resource);
    const wchar_t* text = loaded != nullptr ? static_cast<const wchar_t*>(::LockResource(loaded)) : nullptr;
    if (text == nullptr)
        return FALSE;
    // The resource size is in bytes; halving it gives UTF-16 characters, so m_textEnd bounds every
    // scan.
    const DWORD characters = ::SizeofResource(m_module, resource) / sizeof(wchar_t);
    m_textBegin = text;
    m_textEnd = text + characters;
    // A leading byte-order mark is skipped so it does not end up in the first line.
    if (m_textBegin < m_textEnd && *m_textBegin == kByteOrderMark)
        ++m_textBegin;
    return TRUE;
}

CString CTKPOffice2007Images::GetIniValue(LPCWSTR section, LPCWSTR key) const
{
    if (m_textBegin == nullptr || section == nullptr || key == nullptr)
        return CString();
    const wchar_t* pos = m_textBegin;
    bool inSection = false;
    Text line;
    while (NextLine(pos, m_textEnd, line)) {
        line = Meaningful(line);
        if (line.empty())
            continue;
        // Meeting any header after the wanted section ends the search, so only the first section
        // of that name is read.
        if (line.front() == L'[') {
            if (inSection)
                return CString();
            const size_t close = line.find(L']');
            // A header without ']' takes the rest of the line as its name.
            const Text name = line.substr(1, close == Text::npos ? Text::npos : close - 1);
            inSection = SameNoCase(Trim(name), section);
            continue;
        }
        // Example: in "[Colors]" the line "Frame = 10 20 30 ; edge" matches section "colors" and
        // key "FRAME" and gives "10 20 30".
        const size_t equals = line.find(L'=');
        if (!inSection || equals == Text::npos || !SameNoCase(Trim(line.substr(0, equals)), key))
            continue;
        const Text value = Trim(line.substr(equals + 1));
        return CString(value.data(), static_cast<int>(value.size()));
    }
    return CString();
}

COLORREF CTKPOffice2007Images::ParseColor(const CString& value)
{
    long channels[3] = {0, 0, 0};
    const wchar_t* pos = value;
    for (long& channel : channels) {
        wchar_t* next = nullptr;
        // wcstol skips leading whitespace and stops at the first non-digit, so "10 20" gives 10
        // and 20 and leaves blue at 0.
        const long number = wcstol(pos, &next, 10);
        // Parsing stops at the first part that is not a number; the remaining channels stay 0.
        if (next == pos)
            break;
        channel = number;
        pos = next;
    }
    // Each channel is clamped, so "300 -5 7" gives red 255, green 0, blue 7.
    return RGB(ClampChannel(channels[0]), ClampChannel(channels[1]), ClampChannel(channels[2]));
}

COLORREF CTKPOffice2007Images::GetColor(LPCWSTR section, LPCWSTR key, COLORREF fallback) const
{
    const CString value = GetIniValue(section, key);
    // A key present with an empty value counts as missing and returns the fallback.
    return value.IsEmpty() ? fallback : ParseColor(value);
}

CString CTKPOffice2007Images::ToResourceName(const CString& name)
{
    CString result(name);
    // Example: "Images\\Button.png" becomes "Images_Button_png".
    result.Replace(L'.', L'_');
    result.Replace(L'\\', L'_');
    return result;
}

CTKPOffice2007Image* CTKPOffice2007Images::LoadImage(LPCWSTR name)
{
    CTKPLockGuard guard(m_lock);
    if (m_module == nullptr || name == nullptr)
        return nullptr;
    void* cached = nullptr;
    // The cache key is the requested name, not the resource name it maps to.
    if (m_images.Lookup(name, cached))
        return static_cast<CTKPOffice2007Image*>(cached);
    CString resourceName = GetIniValue(kImagesSection, name);
    // A name missing from the Images section is used as the resource name itself.
    if (resourceName.IsEmpty())
        resourceName = name;
    CTKPOffice2007Image* image = new CTKPOffice2007Image(this);
    if (!image->LoadFromResource(m_module, ToResourceName(resourceName))) {
        // Failed loads are not cached, so the next request tries the resource again.
        delete image;
        return nullptr;
    }
    m_images.SetAt(name, image);
    // Holders load their pictures again after a module change: the one this replaces is no
    // longer drawn.
    DeleteRetired(name);
    return image;
}

CTKPOffice2007Images* GetOffice2007Images()
{
    // The function-local static is initialised once, so SetHandle runs only on the first call and
    // the store does not own the executable's module.
    static CTKPOffice2007Images* store = [] {
        static CTKPOffice2007Images instance;
        instance.SetHandle(::GetModuleHandleW(nullptr), nullptr, FALSE);
        return &instance;
    }();
    return store;
}
