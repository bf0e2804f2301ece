// Context menus loaded from the resource library: items, removed items, enabled states.
#include <gtest/gtest.h>
#include <vector>
#include "DiskCommandMasks.h"
#include "DiskContextMenu.h"
#include "QuonrsIds.h"

using namespace hvdv;

namespace {

// Loads quonrs.dll only as data and image resources, so none of its code runs; the handle is null
// if the load fails, and each test asserts on that.
class ResourceLibrary {
public:
    ResourceLibrary()
        : m_module(LoadLibraryExW(L"quonrs.dll", nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    HINSTANCE Get() const { return m_module; }

private:
    HINSTANCE m_module;
};

// Collects only command items: separators have id 0, and GetMenuItemID returns -1 for an item that
// opens a submenu.
std::vector<UINT> Commands(HMENU popup)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        const UINT id = GetMenuItemID(popup, i);
        if (id != 0 && id != static_cast<UINT>(-1))
            ids.push_back(id);
    }
    return ids;
}

bool Has(const std::vector<UINT>& ids, UINT id)
{
    for (UINT i : ids)
        if (i == id)
            return true;
    return false;
}

} // namespace

TEST(DiskContextMenu, ChoicesLoadFromTheResourceLibrary)
{
    ResourceLibrary lib;
    ASSERT_NE(nullptr, lib.Get());
    // A mustNotHave of 0 skips the negative check. The last case expects a choice whose first id
    // names no menu to fall back to the menu named by its second id.
    struct Case {
        const char* name;
        MenuChoice choice;
        UINT mustHave;
        UINT mustNotHave;
    } cases[] = {
        {"primary with wiping", ContextMenuFor(MenuObject::Primary, false, eBasicPrimary, eBasicDrive, true),
         ID_PARTITION_WIPE_FREE_SPACE, 0},
        {"primary without wiping", ContextMenuFor(MenuObject::Primary, false, eBasicPrimary, eBasicDrive, false),
         ID_PARTITION_DELETE, ID_PARTITION_WIPE_FREE_SPACE},
        {"logical without wiping", ContextMenuFor(MenuObject::Logical, false, eLogical, eBasicDrive, false),
         ID_LOGICAL_TO_PRIMARY, ID_WIPE_FREE_SPACE},
        {"volume without wiping", ContextMenuFor(MenuObject::VolumePart, false, eVolumePart, eDynamicDrive, false),
         ID_VOLUME_EXTEND, ID_VOLUME_WIPE_FREE_SPACE},
        {"mirror", ContextMenuFor(MenuObject::VolumePart, false, eMirroredVolume, eDynamicDrive, true), ID_MIRROR_BREAK,
         0},
        {"busy", ContextMenuFor(MenuObject::Primary, true, eBasicPrimary, eBasicDrive, true), ID_CANCEL_OPERATIONS,
         ID_PARTITION_DELETE},
        {"dynamic region", ContextMenuFor(MenuObject::Unallocated, false, eDynamicUnallocated, eDynamicDrive, true),
         ID_NEW_SIMPLE_VOLUME, ID_NEW_PARTITION},
        {"basic region", ContextMenuFor(MenuObject::Unallocated, false, eBasicUnallocated, eBasicDrive, true),
         ID_NEW_PARTITION, ID_NEW_SIMPLE_VOLUME},
        {"raw disk", ContextMenuFor(MenuObject::RawRow, false, eBasicPrimary, eRawDrive, true), ID_DISK_INIT_BASIC_MBR,
         0},
        {"missing menu falls back", MenuChoice{9999, IDM_VOLUME, 0}, ID_VOLUME_EXTEND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loaded menu holds the popup as its first submenu and is destroyed after each case.
        HMENU menu = LoadChoiceMenu(lib.Get(), c.choice);
        ASSERT_NE(nullptr, menu);
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_NE(nullptr, popup);
        const std::vector<UINT> ids = Commands(popup);
        EXPECT_TRUE(Has(ids, c.mustHave));
        if (c.mustNotHave) {
            EXPECT_FALSE(Has(ids, c.mustNotHave));
        }
        DestroyMenu(menu);
    }
    // An empty choice, or an unknown menu id with nothing to fall back to, gives no menu at all.
    EXPECT_EQ(nullptr, LoadChoiceMenu(lib.Get(), MenuChoice{}));
    EXPECT_EQ(nullptr, LoadChoiceMenu(lib.Get(), MenuChoice{9999, 0, 0}));
}

TEST(DiskContextMenu, EveryContextMenuCommandHasAMask)
{
    ResourceLibrary lib;
    ASSERT_NE(nullptr, lib.Get());
    const UINT menus[] = {IDM_PRIMARY_PARTITION, IDM_UNALLOCATED,         IDM_FREE_SPACE,    IDM_BASIC_DISK,
                          IDM_LOGICAL_DRIVE,     IDM_DYNAMIC_UNALLOCATED, IDM_VOLUME,        IDM_OPTICAL_DRIVE,
                          IDM_BUSY,              IDM_RAW_DISK,            IDM_MIRRORED_VOLUME};
    for (UINT id : menus) {
        SCOPED_TRACE(id);
        HMENU menu = LoadMenuW(lib.Get(), MAKEINTRESOURCEW(id));
        ASSERT_NE(nullptr, menu);
        // Every command in every context menu must map to a nonzero mask, so that its enabled
        // state can be derived from the mask.
        for (UINT command : Commands(GetSubMenu(menu, 0)))
            EXPECT_NE(0u, CommandMaskForId(command)) << command;
        DestroyMenu(menu);
    }
}

TEST(DiskContextMenu, CommandStatesFollowThePredicate)
{
    ResourceLibrary lib;
    HMENU menu
        = LoadChoiceMenu(lib.Get(), ContextMenuFor(MenuObject::Primary, false, eBasicPrimary, eBasicDrive, true));
    ASSERT_NE(nullptr, menu);
    HMENU popup = GetSubMenu(menu, 0);
    // The predicate enables only commands whose mask is Format, so delete and properties must come
    // out grayed.
    ApplyCommandStates(popup, [](UINT id) { return CommandMaskForId(id) == mask::Format; });
    EXPECT_EQ(0u, GetMenuState(popup, ID_PARTITION_FORMAT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, GetMenuState(popup, ID_PARTITION_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, GetMenuState(popup, ID_PARTITION_PROPERTIES, MF_BYCOMMAND) & MF_GRAYED);
    // A predicate that accepts everything must clear the gray state set by the first call.
    ApplyCommandStates(popup, [](UINT) { return true; });
    EXPECT_EQ(0u, GetMenuState(popup, ID_PARTITION_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    DestroyMenu(menu);
    // Wiping free space counts as a wipe-free-space command, but wiping the whole partition does
    // not.
    EXPECT_TRUE(IsWipeFreeSpaceCommand(ID_PARTITION_WIPE_FREE_SPACE));
    EXPECT_FALSE(IsWipeFreeSpaceCommand(ID_PARTITION_WIPE));
}
