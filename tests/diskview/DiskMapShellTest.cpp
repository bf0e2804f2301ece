// The library's own shell formats sizes with its unit texts, loaded once per resource module,
// and keeps the texts it loaded for as long as the resource module stays set.
#include "CDiskMapShell.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Answers the unit texts with a per-module mark and counts what was loaded.
class CountingShell : public hvdv::CDiskMapShell {
public:
    CString LoadText(UINT textId) override
    {
        loaded.push_back(textId);
        const wchar_t* units[] = {L"B", L"K", L"M", L"G", L"T"};
        CString text = textId >= IDS_UNIT_BYTES && textId <= IDS_UNIT_TB ? units[textId - IDS_UNIT_BYTES] : L"?";
        return AfxGetResourceHandle() == ::GetModuleHandleW(nullptr) ? text : text + L"'";
    }
    std::vector<UINT> loaded;
};

// Restores the resource module the test switched.
struct ResourceModule {
    explicit ResourceModule(HINSTANCE module) : previous(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~ResourceModule() { AfxSetResourceHandle(previous); }
    HINSTANCE previous;
};

TEST(DiskMapShellTest, UnitTextsAreLoadedOncePerResourceModule)
{
    CountingShell shell;
    const std::vector<UINT> units = {IDS_UNIT_BYTES, IDS_UNIT_KB, IDS_UNIT_MB, IDS_UNIT_GB, IDS_UNIT_TB};
    {
        ResourceModule own(::GetModuleHandleW(nullptr));
        EXPECT_EQ(std::wstring(L"1.00 K"), static_cast<LPCWSTR>(shell.SizeText(1024)));
        EXPECT_EQ(std::wstring(L"500 B"), static_cast<LPCWSTR>(shell.SizeText(500)));
        EXPECT_EQ(std::wstring(L"2.00 G"), static_cast<LPCWSTR>(shell.SizeText(2LL << 30)));
        EXPECT_EQ(units, shell.loaded);
    }
    // Another module: its texts are loaded, once.
    ResourceModule other(::GetModuleHandleW(L"kernel32.dll"));
    shell.loaded.clear();
    EXPECT_EQ(std::wstring(L"1.00 K'"), static_cast<LPCWSTR>(shell.SizeText(1024)));
    EXPECT_EQ(std::wstring(L"3.00 M'"), static_cast<LPCWSTR>(shell.SizeText(3LL << 20)));
    EXPECT_EQ(units, shell.loaded);
}

std::wstring BesideTest(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    return std::wstring(path, slash ? slash + 1 : path) + name;
}

// A private copy of the program's resource library, mapped as an image: a test may rewrite one
// of its strings in place, as if another module had been loaded at the same address.
class ResourceCopy {
public:
    ResourceCopy()
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"map-texts-" + std::to_wstring(::GetCurrentProcessId()) + L".dll";
        if (::CopyFileW(BesideTest(L"quonrs.dll").c_str(), m_path.c_str(), FALSE))
            m_module = ::LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    ~ResourceCopy()
    {
        if (m_module)
            ::FreeLibrary(m_module);
        ::DeleteFileW(m_path.c_str());
    }
    HMODULE Module() const { return m_module; }
    std::wstring Text(UINT id) const
    {
        LPCWSTR chars = nullptr;
        const int length = AfxGetStringResource(m_module, id, &chars);
        return length > 0 ? std::wstring(chars, static_cast<size_t>(length)) : std::wstring();
    }
    // Overwrites string id with a text of the same length.
    bool Rewrite(UINT id, const std::wstring& text)
    {
        LPCWSTR chars = nullptr;
        if (AfxGetStringResource(m_module, id, &chars) != static_cast<int>(text.size()))
            return false;
        DWORD old = 0;
        void* place = const_cast<wchar_t*>(chars);
        if (!::VirtualProtect(place, text.size() * sizeof(wchar_t), PAGE_READWRITE, &old))
            return false;
        std::copy(text.begin(), text.end(), static_cast<wchar_t*>(place));
        return ::VirtualProtect(place, text.size() * sizeof(wchar_t), old, &old) != FALSE;
    }

private:
    std::wstring m_path;
    HMODULE m_module = nullptr;
};

std::wstring Loaded(hvdv::CDiskMapShell& shell, UINT id)
{
    return static_cast<LPCWSTR>(shell.LoadText(id));
}

TEST(DiskMapShellTest, ATextIsKeptOnlyForTheResourceModuleItWasLoadedFrom)
{
    ResourceCopy copy;
    ASSERT_NE(nullptr, copy.Module());
    const std::wstring original = copy.Text(IDS_FREE_SPACE);
    ASSERT_FALSE(original.empty());
    const std::wstring rewritten = L"#" + original.substr(1);
    hvdv::CDiskMapShell shell;

    ResourceModule library(copy.Module());
    EXPECT_EQ(original, Loaded(shell, IDS_FREE_SPACE));
    // The executable has no strings: the text kept from the library is not its answer.
    {
        ResourceModule own(::GetModuleHandleW(nullptr));
        EXPECT_EQ(L" ", Loaded(shell, IDS_FREE_SPACE));
    }
    EXPECT_EQ(original, Loaded(shell, IDS_FREE_SPACE));
    // While the module stays set its texts are not read again.
    ASSERT_TRUE(copy.Rewrite(IDS_FREE_SPACE, rewritten));
    EXPECT_EQ(original, Loaded(shell, IDS_FREE_SPACE));
    // Another module at the same address is set again: its own text.
    AfxSetResourceHandle(copy.Module());
    EXPECT_EQ(rewritten, Loaded(shell, IDS_FREE_SPACE));
}

TEST(DiskMapShellTest, TextsLoadedOnWorkerThreadsWhileTheModuleSwitchesAreTheModulesOwn)
{
    ResourceCopy copy;
    ASSERT_NE(nullptr, copy.Module());
    const std::wstring original = copy.Text(IDS_UNALLOCATED);
    ASSERT_FALSE(original.empty());
    hvdv::CDiskMapShell shell;
    ResourceModule library(copy.Module());
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0}, loads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&] {
            while (!stop.load()) {
                const std::wstring text = Loaded(shell, IDS_UNALLOCATED);
                if (text != original && text != L" ")
                    ++wrong;
                ++loads;
            }
        });
    for (int i = 0; i < 400; ++i)
        AfxSetResourceHandle(i % 2 ? copy.Module() : ::GetModuleHandleW(nullptr));
    // Workers that stop loading (stuck on a lock) end the wait with a failure after 30 s.
    const ULONGLONG deadline = ::GetTickCount64() + 30000;
    while (loads.load() < 1000 && ::GetTickCount64() < deadline)
        ::Sleep(1);
    // Said before the join, which a worker that never returns would hold up.
    EXPECT_GE(loads.load(), 1000) << "the workers loaded too few texts in 30 s";
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(0, wrong.load());
    AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    EXPECT_EQ(L" ", Loaded(shell, IDS_UNALLOCATED));
    AfxSetResourceHandle(copy.Module());
    EXPECT_EQ(original, Loaded(shell, IDS_UNALLOCATED));
}

} // namespace
