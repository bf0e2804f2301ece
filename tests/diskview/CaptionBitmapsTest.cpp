// The caption bitmaps of the blocks are kept per resource module: a library set again (as after a
// reload, which may map it at the same address) is read afresh when its bitmap changed, and keeps
// the bitmaps it has when it did not (the toolkit sets its own module and the program's again
// around each of its resource loads).
#include "CCaptionBitmaps.h"
#include "Framework.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring BesideTest(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    return std::wstring(path, slash ? slash + 1 : path) + name;
}

// A private copy of the program's resource library, mapped as an image: the test repaints one
// of its bitmaps in place, as if another library had been loaded at the same address.
class LibraryCopy {
public:
    LibraryCopy()
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"caption-bitmaps-" + std::to_wstring(::GetCurrentProcessId()) + L".dll";
        if (::CopyFileW(BesideTest(L"quonrs.dll").c_str(), m_path.c_str(), FALSE))
            m_module = ::LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    ~LibraryCopy()
    {
        if (m_module)
            ::FreeLibrary(m_module);
        ::DeleteFileW(m_path.c_str());
    }
    LibraryCopy(const LibraryCopy&) = delete;
    LibraryCopy& operator=(const LibraryCopy&) = delete;

    HMODULE Module() const { return m_module; }

    // Fills every pixel of the 32-bit bitmap resource with one opaque colour (0xAARRGGBB).
    bool Repaint(UINT id, DWORD pixel)
    {
        HRSRC found = ::FindResourceW(m_module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
        const DWORD size = found ? ::SizeofResource(m_module, found) : 0;
        auto* bytes = found ? static_cast<BYTE*>(::LockResource(::LoadResource(m_module, found))) : nullptr;
        if (!bytes || size < sizeof(BITMAPINFOHEADER))
            return false;
        BITMAPINFOHEADER header;
        memcpy(&header, bytes, sizeof(header));
        if (header.biBitCount != 32)
            return false;
        BYTE* bits = bytes + header.biSize;
        const DWORD count = static_cast<DWORD>(header.biWidth) * static_cast<DWORD>(std::abs(header.biHeight));
        if (header.biSize + count * 4 > size)
            return false;
        DWORD old = 0;
        if (!::VirtualProtect(bits, count * 4, PAGE_READWRITE, &old))
            return false;
        for (DWORD i = 0; i < count; ++i)
            memcpy(bits + i * 4, &pixel, 4);
        return ::VirtualProtect(bits, count * 4, old, &old) != FALSE;
    }

private:
    std::wstring m_path;
    HMODULE m_module = nullptr;
};

// The first pixel of a bitmap as 0xAARRGGBB, read through GetDIBits.
DWORD FirstPixel(HBITMAP bitmap)
{
    BITMAP info{};
    if (!::GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0)
        return 0;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -std::abs(info.bmHeight);
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::basic_string<DWORD> row(static_cast<size_t>(info.bmWidth) * std::abs(info.bmHeight), 0);
    HDC screen = ::GetDC(nullptr);
    const int lines = ::GetDIBits(screen, bitmap, 0, std::abs(info.bmHeight), &row[0], &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return lines > 0 ? row[0] : 0;
}

// Restores the resource module the test switched.
struct ResourceModule {
    explicit ResourceModule(HINSTANCE module) : previous(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~ResourceModule() { AfxSetResourceHandle(previous); }
    HINSTANCE previous;
};

} // namespace

TEST(CaptionBitmaps, ALibrarySetAgainGivesItsOwnBitmapsAfresh)
{
    LibraryCopy copy;
    ASSERT_NE(nullptr, copy.Module());
    const DWORD kMarker = 0xFF2040C0u;   // opaque: premultiplying leaves it as it is
    for (UINT id : {IDB_SPACE_CAPTION_LEFT, IDB_SPACE_CAPTION_MIDDLE, IDB_SPACE_CAPTION_RIGHT}) {
        SCOPED_TRACE(id);
        ResourceModule library(copy.Module());
        const HBITMAP first = hvdv::CCaptionBitmaps::Get(static_cast<int>(id));
        ASSERT_NE(nullptr, first);
        ASSERT_NE(kMarker, FirstPixel(first));
        ASSERT_TRUE(copy.Repaint(id, kMarker));
        // While the module stays set the kept bitmap is the answer.
        EXPECT_EQ(first, hvdv::CCaptionBitmaps::Get(static_cast<int>(id)));
        // The same address set again: the library as it is now.
        AfxSetResourceHandle(copy.Module());
        const HBITMAP fresh = hvdv::CCaptionBitmaps::Get(static_cast<int>(id));
        ASSERT_NE(nullptr, fresh);
        EXPECT_NE(first, fresh);
        EXPECT_EQ(kMarker, FirstPixel(fresh));
        // The bitmap handed out before stays whole: a block may still be drawing with it.
        EXPECT_NE(kMarker, FirstPixel(first));
    }
}

TEST(CaptionBitmaps, TheLibrarySetAgainAsItIsKeepsItsBitmaps)
{
    LibraryCopy copy;
    ASSERT_NE(nullptr, copy.Module());
    const UINT ids[] = {IDB_SPACE_CAPTION_LEFT, IDB_SPACE_CAPTION_MIDDLE, IDB_SPACE_CAPTION_RIGHT};
    ResourceModule library(copy.Module());
    std::vector<HBITMAP> first;
    for (UINT id : ids) {
        first.push_back(hvdv::CCaptionBitmaps::Get(static_cast<int>(id)));
        ASSERT_NE(nullptr, first.back());
    }
    const std::size_t held = hvdv::CCaptionBitmaps::HeldCount();
    // As many switches to another module and back as a few hundred operations make.
    const int kSwitches = 200;
    for (int run = 0; run < kSwitches; ++run) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        AfxSetResourceHandle(copy.Module());
        for (size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(first[i], hvdv::CCaptionBitmaps::Get(static_cast<int>(ids[i]))) << "switch " << run;
    }
    EXPECT_EQ(held, hvdv::CCaptionBitmaps::HeldCount());
}
