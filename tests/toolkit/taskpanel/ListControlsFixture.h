#pragma once
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKListView.h"
#include "CTKPResourceManager.h"
#include "CTKRegistryManager.h"
#include "MessagePump.h"
#include <memory>
#include <vector>

namespace listtests {

// The program's resource library as the toolkit's resource module while the object lives.
class ScopedResourceLibrary {
public:
    ScopedResourceLibrary() : m_module(::LoadLibraryW(L"quonrs.dll")) { CTKPResourceManager::SetResourceModule(m_module); }
    ~ScopedResourceLibrary()
    {
        CTKPResourceManager::SetResourceModule(nullptr);
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module;
};

// The profile in a scratch INI file of its own while the object lives.
class ScopedProfile {
public:
    ScopedProfile()
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path.Format(L"%slistctl_profile_%lu.ini", folder, ::GetCurrentProcessId());
        ::DeleteFileW(m_path);
        CTKRegistryManager::IniFileName() = m_path;
    }
    ~ScopedProfile()
    {
        CTKRegistryManager::IniFileName().Empty();
        ::DeleteFileW(m_path);
    }
    CString Read(LPCWSTR section, LPCWSTR entry) const
    {
        CTKRegistryManager profile;
        return profile.ReadStringValue(section, entry, L"<missing>");
    }
    void Write(LPCWSTR section, LPCWSTR entry, LPCWSTR value) const
    {
        CTKRegistryManager profile;
        profile.WriteStringValue(section, entry, value);
    }

private:
    CString m_path;
};

// A report list that records the sorts the list base asks for and sorts them for real, and the
// saved widths it loads and restores (a load may be answered with a width of the test's).
class RecordingListView : public CTKListView {
public:
    struct SortCall {
        int column;
        bool ascending;
    };
    bool SortList(int column, bool ascending) override;
    int LoadColumnWidth(int column) override;
    void RestoreColumnWidth(int column) override;
    std::vector<SortCall> sorts;
    std::vector<int> loads;
    std::vector<int> restores;
    int loadAnswer = -1; // 0 or more: every load answers this width
};

// A host window with one report list of `columns` columns and `rows` rows whose cells read
// "r<row>c<column>" (column 0 holds the numbers 10 * (rows - row) so sorting moves rows).
class ListFixture : public testing::Test {
protected:
    void CreateList(int columns, int rows, DWORD extraStyle = 0, int width = 600);
    CListCtrl& List() { return *reinterpret_cast<CListCtrl*>(static_cast<CWnd*>(m_list)); }
    HWND Header() const { return ListView_GetHeader(m_list->GetSafeHwnd()); }
    CString Cell(int row, int column);
    void DestroyList();

    std::unique_ptr<testsupport::CFrameworkTestHost> m_host;
    RecordingListView* m_list = nullptr;   // a view: deletes itself with its window
};

} // namespace listtests
