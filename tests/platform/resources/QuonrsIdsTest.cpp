// The names of QuonrsIds.h against the library built from the scripts that include it: each name
// finds a resource of its kind, each resource of the program has a name, and no script line left a
// name the preprocessor did not know (the resource compiler turns one into a resource named by
// text, which no numeric lookup finds).
#include <gtest/gtest.h>
#include <windows.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "QuonrsIds.h"
#include "QuonrsLibraryFixture.h"

namespace {

struct NamedId {
    const char* name;
    UINT id;
};

const NamedId kNamedIds[] = {
#include "QuonrsIdsTable.inc"
};

// The toolkit's own resources in the library start here; the toolkit classes name them.
const UINT kFirstToolkitId = 9100;

// Commands the program posts to itself; no menu offers them.
const UINT kPostedCommands[] = {ID_REFRESH_VIEWS};

std::string PrefixOf(const char* name)
{
    const std::string s(name);
    return s.substr(0, s.find('_'));
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::wstring>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

BOOL CALLBACK CollectType(HMODULE module, LPWSTR type, LONG_PTR param)
{
    EnumResourceNamesW(module, type, &CollectName, param);
    return TRUE;
}

std::set<UINT> NumericNames(HMODULE module, LPCWSTR type)
{
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, type, &CollectName, reinterpret_cast<LONG_PTR>(&names));
    std::set<UINT> ids;
    for (const std::wstring& n : names) {
        if (n[0] == L'#')
            ids.insert(static_cast<UINT>(std::stoul(n.substr(1))));
    }
    return ids;
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

void CollectCommands(HMENU menu, std::set<UINT>& ids)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            CollectCommands(sub, ids);
        else if (GetMenuItemID(menu, i) != 0)
            ids.insert(GetMenuItemID(menu, i));
    }
}

class QuonrsIds : public QuonrsLibrary {
protected:
    // The header's values by prefix (IDS, IDD, IDC ...).
    static std::map<std::string, std::set<UINT>> NamedByPrefix()
    {
        std::map<std::string, std::set<UINT>> named;
        for (const NamedId& n : kNamedIds)
            named[PrefixOf(n.name)].insert(n.id);
        return named;
    }

    // Every string id of the library: the string blocks hold 16 ids each.
    static std::set<UINT> StringIds()
    {
        std::set<UINT> ids;
        for (UINT block : NumericNames(s_module, RT_STRING)) {
            for (UINT id = (block - 1) * 16; id < block * 16; ++id) {
                const wchar_t* p = nullptr;
                if (LoadStringW(s_module, id, reinterpret_cast<LPWSTR>(&p), 0) > 0)
                    ids.insert(id);
            }
        }
        return ids;
    }

    // The control ids of the program's dialog templates (the toolkit's own excluded).
    static std::set<UINT> ControlIds()
    {
        std::set<UINT> ids;
        HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        for (UINT dialog : NumericNames(s_module, RT_DIALOG)) {
            if (dialog >= kFirstToolkitId)
                continue;
            HRSRC r = FindResourceW(s_module, MAKEINTRESOURCEW(dialog), RT_DIALOG);
            auto* tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(s_module, r)));
            HWND dlg = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl, parent, &QuietDialogProc, 0);
            if (!dlg) {
                ADD_FAILURE() << "dialog " << dialog << " does not load";
                continue;
            }
            for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                ids.insert(static_cast<UINT>(GetDlgCtrlID(child)));
            DestroyWindow(dlg);
        }
        DestroyWindow(parent);
        return ids;
    }

    // The commands of the program's menus.
    static std::set<UINT> MenuCommands()
    {
        std::set<UINT> ids;
        for (UINT menuId : NumericNames(s_module, RT_MENU)) {
            if (menuId >= kFirstToolkitId)
                continue;
            HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(menuId));
            if (!menu) {
                ADD_FAILURE() << "menu " << menuId << " does not load";
                continue;
            }
            CollectCommands(menu, ids);
            DestroyMenu(menu);
        }
        return ids;
    }

};

} // namespace

TEST_F(QuonrsIds, EveryResourceIsNamedByNumber)
{
    // A name the preprocessor did not replace becomes a resource named by its text.
    std::vector<std::wstring> names;
    EnumResourceTypesW(s_module, &CollectType, reinterpret_cast<LONG_PTR>(&names));
    ASSERT_FALSE(names.empty());
    for (const std::wstring& n : names)
        EXPECT_EQ(L'#', n[0]) << "a resource is named \"" << std::string(n.begin(), n.end()) << "\"";
}

TEST_F(QuonrsIds, NoValueHasTwoNamesOfOneKind)
{
    std::map<std::string, std::map<UINT, const char*>> seen;
    for (const NamedId& n : kNamedIds) {
        auto& kind = seen[PrefixOf(n.name)];
        const auto inserted = kind.emplace(n.id, n.name);
        EXPECT_TRUE(inserted.second) << n.name << " and " << inserted.first->second << " are both " << n.id;
    }
}

TEST_F(QuonrsIds, EveryNameFindsItsResource)
{
    const std::set<UINT> strings = StringIds();
    const std::set<UINT> controls = ControlIds();
    const std::set<UINT> commands = MenuCommands();
    const std::set<UINT> posted(std::begin(kPostedCommands), std::end(kPostedCommands));
    for (const NamedId& n : kNamedIds) {
        SCOPED_TRACE(n.name);
        const std::string kind = PrefixOf(n.name);
        if (kind == "IDS") {
            EXPECT_EQ(1u, strings.count(n.id)) << "no text";
        } else if (kind == "IDD") {
            EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(n.id), RT_DIALOG));
        } else if (kind == "IDC") {
            EXPECT_EQ(1u, controls.count(n.id)) << "no dialog template has the control";
        } else if (kind == "IDM") {
            EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(n.id), RT_MENU));
        } else if (kind == "IDB") {
            EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(n.id), RT_BITMAP));
        } else if (kind == "IDR") {
            // The main frame's menu, accelerators, icon and title.
            EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(n.id), RT_MENU));
            EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(n.id), RT_ACCELERATOR));
            EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(n.id), RT_GROUP_ICON));
            EXPECT_EQ(1u, strings.count(n.id));
        } else if (kind == "ID") {
            EXPECT_NE(commands.count(n.id) == 1, posted.count(n.id) == 1) << "in a menu, or posted, but not both";
        } else {
            ADD_FAILURE() << "a name of no known kind";
        }
    }
}

TEST_F(QuonrsIds, EveryResourceOfTheProgramHasAName)
{
    auto named = NamedByPrefix();
    const std::set<UINT>& texts = named["IDS"];
    for (UINT id : StringIds()) {
        if (id < kFirstToolkitId) {
            EXPECT_TRUE(texts.count(id) || named["IDR"].count(id)) << "string " << id;
        }
    }
    for (UINT id : NumericNames(s_module, RT_DIALOG)) {
        if (id < kFirstToolkitId) {
            EXPECT_EQ(1u, named["IDD"].count(id)) << "dialog " << id;
        }
    }
    for (UINT id : NumericNames(s_module, RT_MENU)) {
        if (id < kFirstToolkitId) {
            EXPECT_TRUE(named["IDM"].count(id) || named["IDR"].count(id)) << "menu " << id;
        }
    }
    for (UINT id : NumericNames(s_module, RT_BITMAP)) {
        if (id < kFirstToolkitId) {
            EXPECT_EQ(1u, named["IDB"].count(id)) << "bitmap " << id;
        }
    }
    // Controls other than the labels and the standard buttons, and the program's own commands
    // (the frame work's reserved ones from 0xE000 are named by the frame work).
    for (UINT id : ControlIds()) {
        if (id != 0xFFFF && id != static_cast<UINT>(-1) && id != IDOK && id != IDCANCEL && id != IDCLOSE) {
            EXPECT_EQ(1u, named["IDC"].count(id)) << "control " << id;
        }
    }
    for (UINT id : MenuCommands()) {
        if (id < 0xE000) {
            EXPECT_EQ(1u, named["ID"].count(id)) << "command " << id;
        }
    }
}
