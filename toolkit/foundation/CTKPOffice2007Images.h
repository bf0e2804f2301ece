#pragma once
#include "Framework.h"
#include "CMapStringToPtr.h"
#include "CTKPCriticalSection.h"
#include <utility>
#include <vector>

class CTKPOffice2007Image;

// CTKPOffice2007Images: the process-wide store of the Office 2007 look. A theme module carries
// an INI text (resource type "TEXTFILE", UTF-16, lines ending in CR LF) with colours by section
// and key ("r g b", decimal) and an "Images" section mapping picture names to bitmap
// resources; the store reads the text in place and caches the images it loads.
// Invariants: the text pointers lie inside the module's resource (every lookup stops at the
// resource's end); cached images belong to the module set last. A new module retires the cache
// instead of deleting it: the looks and the ribbon keep drawing the pictures they hold until
// they load them again, and a retired picture is deleted once its name is loaded anew (or with
// the store), so each name keeps at most one retired bitmap.
// The cache and the module are guarded by the store's lock, so themes on several threads may
// load and draw images; the text lookups are for the user-interface thread.
class CTKPOffice2007Images {
public:
    static constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);
    static const wchar_t kDefaultIniName[];
    static const wchar_t kTextResourceType[];
    static const wchar_t kImagesSection[];

    CTKPOffice2007Images();
    virtual ~CTKPOffice2007Images();
    CTKPOffice2007Images(const CTKPOffice2007Images&) = delete;
    CTKPOffice2007Images& operator=(const CTKPOffice2007Images&) = delete;

    // Takes the module the text and images come from (null: none). With no name the text is
    // "OFFICE2007BLUE_INI", else the module's first "TEXTFILE". An owned module is freed when
    // another one replaces it, and at destruction; handing the same module again keeps it.
    // The next LoadImage of a name loads it anew; images loaded before stay valid.
    BOOL SetHandle(HMODULE module, LPCWSTR iniName = nullptr, BOOL ownsModule = FALSE);
    HMODULE GetHandle() const { return m_module; }
    BOOL IsThemeIniLoaded() const { return m_textBegin != nullptr; }

    // The value of the key in the section (both without regard to case), trimmed; empty when
    // there is none.
    CString GetIniValue(LPCWSTR section, LPCWSTR key) const;
    // The colour written as three decimal numbers, red first; `fallback` (by default kNoColour)
    // when the key is missing or empty.
    COLORREF GetColor(LPCWSTR section, LPCWSTR key, COLORREF fallback = kNoColour) const;
    // The cached picture of that name, loaded on first request; null without a module or when
    // the module has no such picture.
    CTKPOffice2007Image* LoadImage(LPCWSTR name);

    CTKPCriticalSection& GetLock() { return m_lock; }

    // Resource names never hold "." or "\": both become "_".
    static CString ToResourceName(const CString& name);
    // The colour of a value "r g b" (decimal, missing numbers 0, each clamped to 0..255).
    static COLORREF ParseColor(const CString& value);

private:
    // Moves the cached images to the retired list (every image when deleting).
    void ClearCache(bool deleteImages);
    // Deletes the retired images loaded under the name.
    void DeleteRetired(const CString& name);
    void FreeOwnedModule();
    BOOL FindText(LPCWSTR iniName);

    HMODULE m_module = nullptr;
    BOOL m_ownsModule = FALSE;
    CString m_iniName;
    const wchar_t* m_textBegin = nullptr;
    const wchar_t* m_textEnd = nullptr;
    CTKPCriticalSection m_lock;
    CMapStringToPtr m_images;
    // Images of earlier modules that holders may still draw, by the name they were loaded
    // under; deleted when that name is loaded again, the rest with the store.
    std::vector<std::pair<CString, CTKPOffice2007Image*>> m_retiredImages;
};

// The process-wide store, built on first use over the application's own module.
CTKPOffice2007Images* GetOffice2007Images();
