// The resource library as the program uses it: every id the program loads exists with the
// right type, and every text used as a format takes exactly the arguments its caller passes
// (a wrong conversion in the library would crash the program when it formats the text).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "FormatSignature.h"
#include "QuonrsIds.h"

namespace {

class QuonrsLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        wcscpy(wcsrchr(path, L'\\') + 1, L"quonrs.dll");
        s_path = path;
        s_module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite()
    {
        if (s_module)
            FreeLibrary(s_module);
        s_module = nullptr;
    }
    void SetUp() override { ASSERT_NE(nullptr, s_module) << "quonrs.dll not found beside the test"; }

    static bool LoadText(UINT id, std::wstring& text)
    {
        const wchar_t* p = nullptr;
        const int n = LoadStringW(s_module, id, reinterpret_cast<LPWSTR>(&p), 0);
        if (n <= 0 || !p)
            return false;
        text.assign(p, n);
        return true;
    }
    static std::wstring Text(UINT id)
    {
        std::wstring t;
        LoadText(id, t);
        return t;
    }
    // The bitmap's header as stored in the library, or nullptr.
    static const BITMAPINFOHEADER* BitmapHeader(UINT id)
    {
        HRSRC r = FindResourceW(s_module, MAKEINTRESOURCEW(id), RT_BITMAP);
        if (!r)
            return nullptr;
        return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(s_module, r)));
    }

    static HMODULE s_module;
    static std::wstring s_path;
};

HMODULE QuonrsLibrary::s_module = nullptr;
std::wstring QuonrsLibrary::s_path;

struct StringUse {
    UINT id;
    const wchar_t* args; // FormatSignature of what the caller passes; "" for a plain text
};

// Every string the program loads from the library, with the arguments of its caller.
const StringUse kStrings[] = {
    {57344, L""}, {128, L""},
    // report columns
    {129, L""}, {130, L""}, {131, L""}, {132, L""}, {133, L""}, {134, L""}, {135, L""}, {136, L""}, {769, L""},
    // file systems and cluster sizes
    {141, L""}, {147, L""}, {148, L""}, {149, L""}, {150, L""}, {151, L""}, {152, L""}, {153, L""},
    {154, L""}, {155, L""}, {156, L""}, {157, L""},
    // start-up, help, frame
    {140, L""}, {166, L""}, {167, L""}, {168, L""}, {209, L""}, {339, L""}, {406, L""}, {413, L""}, {414, L""},
    // message boxes: captions and the composition formats
    {216, L""}, {365, L""}, {366, L""}, {244, L"s"}, {367, L"ss"}, {368, L"s"}, {750, L""},
    // engine status, operation and result codes
    {142, L""}, {176, L""}, {177, L""}, {242, L""}, {353, L""}, {356, L""}, {357, L""}, {358, L""}, {359, L""},
    {642, L""}, {360, L""}, {361, L""}, {362, L""}, {363, L""}, {392, L""}, {404, L""}, {408, L""}, {469, L""},
    {369, L""}, {371, L""}, {372, L""}, {373, L""}, {374, L""}, {375, L""}, {376, L""}, {377, L""}, {379, L""},
    {380, L""}, {381, L""}, {383, L""}, {384, L""}, {385, L""}, {386, L""}, {387, L""}, {388, L""}, {389, L""},
    {390, L""}, {391, L""}, {393, L""}, {757, L""}, {758, L""}, {766, L""},
    {475, L""}, {476, L""}, {477, L""}, {478, L""}, {479, L""}, {480, L""}, {481, L""},
    // task-panel details
    {143, L"s"}, {144, L"s"}, {145, L"s"}, {213, L"s"}, {214, L"s"}, {215, L"s"},
    // size units
    {221, L""}, {222, L""}, {223, L""}, {224, L""}, {225, L""},
    // drive rows
    {162, L""}, {164, L""}, {169, L"d"}, {171, L"d"}, {173, L""}, {174, L""}, {179, L""}, {206, L"c"},
    {207, L"c"}, {208, L""}, {398, L""},
    {228, L""}, {229, L""}, {230, L""}, {231, L""}, {232, L""}, {234, L""},
    {340, L""}, {342, L""}, {343, L""}, {344, L""}, {345, L""}, {347, L""}, {415, L""},
    {289, L""}, {341, L""}, {346, L""}, {396, L""}, {397, L""},
    {429, L""}, {430, L""}, {431, L""}, {432, L""}, {433, L""}, {434, L""}, {435, L""},
    {446, L""}, {447, L""}, {449, L""}, {451, L""},
    {348, L""}, {349, L""}, {350, L""}, {351, L""}, {352, L""}, {354, L""}, {355, L""},
    // progress and busy texts (percent as int)
    {284, L""}, {285, L"d"}, {286, L""}, {287, L""}, {296, L"d"}, {297, L"d"}, {321, L"d"}, {400, L""},
    {403, L"d"}, {464, L""}, {465, L""},
    // bus types, addresses, SMART
    {417, L""}, {418, L""}, {419, L""}, {420, L""}, {421, L""}, {422, L""}, {423, L""}, {424, L""},
    {425, L""}, {426, L""}, {427, L""}, {283, L""}, {466, L""}, {467, L""}, {428, L""},
    {416, L"ddd"}, {436, L""}, {437, L""}, {439, L"dddd"}, {440, L"ddd"}, {438, L"dddd"}, {445, L""},
    {441, L""}, {442, L""}, {443, L""}, {444, L""},
    // volume details
    {462, L"s"}, {463, L"ss"}, {448, L"s"}, {450, L"s"}, {452, L"s"}, {453, L"s"}, {454, L"ss"}, {455, L"ss"},
    {456, L"dd"}, {457, L"s"}, {458, L"s"}, {459, L"ss"}, {460, L"ss"}, {461, L"s"},
    // questions and warnings
    {161, L""}, {281, L""}, {337, L""}, {338, L""}, {364, L""}, {382, L""}, {402, L""}, {468, L""}, {790, L""},
    {470, L""}, {471, L""}, {472, L""}, {473, L""}, {474, L""}, {492, L""}, {493, L""},
    // task-panel groups and links (link captions are plain texts)
    {300, L""}, {302, L""}, {482, L""}, {227, L""}, {280, L""}, {308, L""}, {276, L""}, {275, L""},
    {277, L""}, {279, L""}, {268, L""}, {269, L""}, {270, L""}, {271, L""}, {278, L""}, {483, L""},
    {488, L""}, {489, L""}, {490, L""}, {491, L""}, {298, L""}, {301, L""}, {272, L""}, {273, L""},
    {274, L""}, {759, L""}, {325, L""}, {486, L""}, {487, L""}, {484, L""}, {266, L""}, {310, L""},
    {267, L""}, {307, L""}, {303, L""}, {305, L""}, {304, L""}, {306, L""}, {294, L""}, {295, L""},
    {264, L""}, {265, L""}, {767, L""}, {768, L""}, {485, L""}, {282, L""},
    {9162, L""}, {9169, L""}, {9174, L""},
    // customize sheet
    {9160, L""}, {9161, L""}, {9163, L"d"}, {9164, L""}, {9165, L""}, {9166, L"s"}, {9167, L""}, {9168, L"s"},
    {9170, L""}, {9179, L""}, {9180, L""}, {9181, L""}, {9182, L""}, {9183, L""}, {9184, L""},
    {9173, L"s"}, {9177, L"s"},
    // workspace actions of the window menu
    {9155, L""}, {9156, L""}, {9157, L""}, {9158, L""},
    // button-image editor: tools, import filter, palette colours
    {9135, L""}, {9136, L""}, {9137, L""}, {9138, L""}, {9139, L""}, {9140, L""}, {9141, L""}, {9142, L""},
    {9143, L""}, {9144, L""}, {9145, L""}, {9146, L""}, {9178, L""},
    {9186, L""}, {9191, L""}, {9194, L""}, {9196, L""}, {9197, L""}, {9198, L""}, {9199, L""}, {9201, L""},
    {9202, L""}, {9208, L""}, {9210, L""}, {9212, L""}, {9213, L""}, {9214, L""}, {9217, L""}, {9225, L""},
    // new-partition wizard
    {178, L""}, {165, L""}, {170, L""}, {175, L""}, {180, L""}, {181, L""}, {182, L""}, {183, L""},
    {184, L""}, {185, L""}, {186, L""}, {187, L""}, {188, L""}, {189, L""}, {190, L""}, {191, L""},
    {192, L""}, {193, L""}, {218, L""}, {219, L""}, {220, L""}, {226, L""}, {290, L""},
    // create-volume wizard
    {235, L""}, {254, L""}, {255, L""}, {322, L""}, {323, L""}, {248, L"ds"}, {249, L""}, {251, L""},
    {252, L"f"}, {253, L"d"}, {256, L""}, {257, L""}, {258, L""}, {259, L""}, {260, L""}, {261, L""},
    {139, L""}, {262, L""}, {263, L""}, {311, L""}, {312, L""}, {313, L""}, {314, L""}, {315, L""},
    {316, L""}, {317, L""}, {318, L""}, {329, L""}, {330, L""}, {331, L""}, {332, L""}, {333, L""},
    {334, L""}, {335, L""}, {336, L""},
    // dialogs
    {319, L""}, {320, L"c"}, {324, L""}, {328, L""}, {405, L""}, {407, L""}, {782, L""},
    {770, L""}, {771, L""}, {772, L""}, {773, L""}, {774, L""}, {780, L""},
    {775, L""}, {776, L""}, {777, L""}, {778, L""}, {779, L""}, {781, L""},
};

} // namespace

TEST(FormatSignatureTest, ReadsConversionsAsTheCallerMustPassThem)
{
    struct Row {
        const wchar_t* format;
        const wchar_t* signature;
    };
    static const Row rows[] = {
        {L"plain", L""},
        {L"100%%", L""},
        {L"%s and %d", L"sd"},
        {L"%-20s %5.2f %I64u %lu %c", L"sfqdc"},
        {L"%*d %.*s", L"*d*s"},
        {L"%12.2f MB", L"f"},
        {L"%.8s", L"s"},
        {L"%n", L"!"},
        {L"trailing %", L"!"},
        {L"%d%%", L"d"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::wstring(row.signature), FormatSignature(row.format)) << row.format;
}

TEST_F(QuonrsLibrary, CarriesTheVersionTheProgramRequires)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(s_path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(s_path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &len));
    const DWORD packed = ((HIWORD(info->dwFileVersionMS) & 0xFF) << 24) | ((LOWORD(info->dwFileVersionMS) & 0xFF) << 16) |
                         HIWORD(info->dwFileVersionLS);
    EXPECT_EQ(0x01000001u, packed);
}

TEST_F(QuonrsLibrary, HasNoCodeToRun)
{
    // Loaded as an image the library must not need an entry point: the program loads it
    // before any rights are checked.
    HMODULE image = LoadLibraryExW(s_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, image);
    const BYTE* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR(3));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    EXPECT_EQ(0u, nt->OptionalHeader.AddressOfEntryPoint);
    FreeLibrary(image);
}

TEST_F(QuonrsLibrary, EveryStringExistsWithTheCallersArguments)
{
    for (const StringUse& use : kStrings) {
        std::wstring text;
        if (!LoadText(use.id, text)) {
            ADD_FAILURE() << "string " << use.id << " is missing";
            continue;
        }
        EXPECT_FALSE(text.empty()) << "string " << use.id;
        EXPECT_EQ(std::wstring(use.args), FormatSignature(text)) << "string " << use.id;
    }
}

TEST_F(QuonrsLibrary, TextsTheProgramComparesOrParses)
{
    EXPECT_EQ(L"Halvar Calder", Text(57344));
    EXPECT_EQ(L"NTFS", Text(141));
    EXPECT_EQ(0u, Text(147).find(L"FAT"));
    EXPECT_EQ(L"FAT32", Text(148));
    // Typed-in sizes are matched against these units.
    EXPECT_EQ(L"KB", Text(222));
    EXPECT_EQ(L"MB", Text(223));
    EXPECT_EQ(L"GB", Text(224));
    EXPECT_EQ(L"TB", Text(225));
    // The format dialog maps the chosen cluster text back to a size: all must differ.
    std::set<std::wstring> clusters;
    for (UINT id : {149u, 150u, 151u, 152u, 153u, 154u, 155u, 156u, 157u})
        clusters.insert(Text(id));
    EXPECT_EQ(9u, clusters.size());
    // Wipe method names and descriptions are shown side by side: all must differ.
    std::set<std::wstring> wipes;
    for (UINT id : {770u, 771u, 772u, 773u, 774u, 780u, 775u, 776u, 777u, 778u, 779u, 781u})
        wipes.insert(Text(id));
    EXPECT_EQ(12u, wipes.size());
}

namespace {

void CollectCommands(HMENU menu, std::set<UINT>& ids)
{
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            CollectCommands(sub, ids);
        else
            ids.insert(GetMenuItemID(menu, i));
    }
}

} // namespace

TEST_F(QuonrsLibrary, MainMenuCarriesEveryCommand)
{
    HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(nullptr, menu);
    std::set<UINT> ids;
    CollectCommands(menu, ids);
    // One id of every command function, and the frame's own commands.
    static const UINT commands[] = {
        ID_PARTITION_SET_ACTIVE, ID_PARTITION_DELETE, ID_PARTITION_CHANGE_LETTER, ID_PARTITION_FORMAT,
        ID_PARTITION_RESIZE, ID_VOLUME_EXTEND, ID_VOLUME_RESIZE, ID_VOLUME_REACTIVATE, ID_VOLUME_ADD_MIRROR,
        ID_MIRROR_BREAK, ID_MIRROR_REMOVE, ID_PARTITION_WIPE, ID_WIPE_FREE_SPACE, ID_PARTITION_EXPLORE,
        ID_NEW_PARTITION, ID_NEW_SIMPLE_VOLUME, ID_NEW_SPANNED_VOLUME, ID_NEW_STRIPED_VOLUME, ID_NEW_MIRRORED_VOLUME,
        ID_NEW_RAID5_VOLUME, ID_UNALLOCATED_WIPE, ID_PARTITION_TO_LOGICAL, ID_LOGICAL_TO_PRIMARY,
        ID_DISK_REMOVE_MISSING, ID_DISK_RECONNECT, ID_DISK_IMPORT_FOREIGN, ID_DISK_WIPE, ID_DISK_TO_BASIC,
        ID_DISK_TO_DYNAMIC, ID_DISK_TO_MBR, ID_DISK_TO_GPT, ID_DISK_INIT_BASIC_MBR, ID_DISK_INIT_BASIC_GPT,
        ID_DISK_INIT_DYNAMIC_MBR, ID_DISK_INIT_DYNAMIC_GPT, ID_OPTICAL_EJECT, ID_DISK_PROPERTIES,
        ID_PARTITION_PROPERTIES, ID_CANCEL_OPERATIONS, ID_RESCAN_DISKS, ID_LOAD_DISK_MAP, ID_VIEW_DETAILED_BLOCKS,
        ID_VIEW_CUSTOMIZE, ID_HELP, ID_APP_EXIT};
    for (UINT id : commands)
        EXPECT_EQ(1u, ids.count(id)) << "command " << id;

    // The drives popup is the second one; its entry at position 1 is a popup that the
    // main frame replaces with the selection's menu.
    HMENU drives = GetSubMenu(menu, 1);
    ASSERT_NE(nullptr, drives);
    EXPECT_GE(GetMenuItemCount(drives), 2);
    EXPECT_NE(nullptr, GetSubMenu(drives, 1));
    DestroyMenu(menu);
}

TEST_F(QuonrsLibrary, ContextMenusCarryTheirCommands)
{
    struct Row {
        UINT menu;
        std::vector<UINT> commands;
    };
    static const Row rows[] = {
        {IDM_PRIMARY_PARTITION, {ID_PARTITION_SET_ACTIVE, ID_PARTITION_CHANGE_LETTER, ID_PARTITION_FORMAT,
                                 ID_PARTITION_RESIZE, ID_PARTITION_DELETE, ID_PARTITION_TO_LOGICAL, ID_PARTITION_WIPE,
                                 ID_PARTITION_WIPE_FREE_SPACE, ID_PARTITION_EXPLORE, ID_PARTITION_PROPERTIES}},
        {IDM_UNALLOCATED, {ID_NEW_PARTITION, ID_UNALLOCATED_WIPE}},
        {IDM_FREE_SPACE, {ID_NEW_LOGICAL_DRIVE, ID_FREE_SPACE_WIPE}},
        {IDM_BASIC_DISK, {ID_DISK_TO_DYNAMIC, ID_DISK_TO_MBR, ID_DISK_TO_GPT, ID_DISK_WIPE,
                          ID_BASIC_DISK_PROPERTIES}},
        {IDM_LOGICAL_DRIVE, {ID_LOGICAL_CHANGE_LETTER, ID_LOGICAL_FORMAT, ID_LOGICAL_RESIZE, ID_LOGICAL_DELETE,
                             ID_LOGICAL_TO_PRIMARY, ID_LOGICAL_WIPE, ID_WIPE_FREE_SPACE, ID_LOGICAL_EXPLORE,
                             ID_LOGICAL_PROPERTIES}},
        {IDM_DYNAMIC_DISK, {ID_DISK_TO_BASIC, ID_DYNAMIC_DISK_TO_MBR, ID_DYNAMIC_DISK_TO_GPT, ID_DISK_REMOVE_MISSING,
                            ID_DISK_RECONNECT, ID_DISK_IMPORT_FOREIGN, ID_DYNAMIC_DISK_WIPE,
                            ID_DYNAMIC_DISK_PROPERTIES}},
        {IDM_DYNAMIC_UNALLOCATED, {ID_NEW_SIMPLE_VOLUME, ID_NEW_SPANNED_VOLUME, ID_NEW_STRIPED_VOLUME,
                                   ID_NEW_MIRRORED_VOLUME, ID_NEW_RAID5_VOLUME, ID_DYNAMIC_UNALLOCATED_WIPE}},
        {IDM_VOLUME, {ID_VOLUME_CHANGE_LETTER, ID_VOLUME_FORMAT, ID_VOLUME_EXTEND, ID_VOLUME_RESIZE,
                      ID_VOLUME_REACTIVATE, ID_VOLUME_ADD_MIRROR, ID_VOLUME_DELETE, ID_VOLUME_WIPE,
                      ID_VOLUME_WIPE_FREE_SPACE, ID_VOLUME_EXPLORE, ID_VOLUME_PROPERTIES}},
        {IDM_OPTICAL_DRIVE, {ID_OPTICAL_EJECT, ID_OPTICAL_CHANGE_LETTER, ID_OPTICAL_EXPLORE, ID_OPTICAL_PROPERTIES}},
        {IDM_BUSY, {ID_CANCEL_OPERATIONS}},
        {IDM_RAW_DISK, {ID_DISK_INIT_BASIC_MBR, ID_DISK_INIT_BASIC_GPT, ID_DISK_INIT_DYNAMIC_MBR,
                        ID_DISK_INIT_DYNAMIC_GPT, ID_RAW_DISK_WIPE, ID_DISK_PROPERTIES}},
        {IDM_MIRRORED_VOLUME, {ID_MIRROR_BREAK, ID_MIRROR_REMOVE, ID_MIRROR_DELETE, ID_MIRROR_DELETE_NOW,
                               ID_MIRROR_PROPERTIES}},
    };
    for (const Row& row : rows) {
        HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(row.menu));
        if (!menu) {
            ADD_FAILURE() << "menu " << row.menu << " is missing";
            continue;
        }
        // The program shows the first popup of a context menu.
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_NE(nullptr, popup) << "menu " << row.menu;
        std::set<UINT> ids;
        CollectCommands(popup, ids);
        for (UINT id : row.commands)
            EXPECT_EQ(1u, ids.count(id)) << "menu " << row.menu << " command " << id;
        DestroyMenu(menu);
    }
}

TEST_F(QuonrsLibrary, BitmapsHaveTheSizesAndDepthsTheirUsersNeed)
{
    struct Row {
        UINT id;
        int width;  // 0: any; negative: a multiple of -width
        int height; // 0: any
        int bits;   // 0: any
    };
    static const Row rows[] = {
        // drive icons, premultiplied at load time
        {131, 32, 32, 32}, {275, 32, 32, 32}, {306, 32, 32, 32}, {415, 32, 32, 32},
        {273, 32, 32, 32}, {274, 32, 32, 32}, {302, 32, 32, 32},
        // report list strips (magenta mask) and the 44 task-panel link images
        {134, -16, 16, 0}, {135, -32, 32, 0}, {161, 880, 20, 32},
        // task-panel theme: all 32-bit, or the theme drops alpha for all of them
        {276, 0, 0, 32}, {277, 0, 0, 32}, {278, 0, 0, 32}, {279, 0, 0, 32}, {280, 0, 0, 32},
        {281, 0, 0, 32}, {282, 0, 0, 32}, {283, 0, 0, 32}, {284, 0, 0, 32}, {285, 0, 0, 32},
        {286, 0, 0, 32}, {287, 0, 0, 32}, {288, 0, 0, 32},
        // dialog backgrounds
        {292, 0, 0, 0}, {305, 0, 0, 0},
        // caption strip of a space block: as high as the strip (17)
        {423, 0, 17, 32}, {424, 0, 17, 32}, {425, 0, 17, 32},
        // button-image editor: 12 tools and 4 arrows; customising glyphs, cut into 16-pixel squares
        {9100, 256, 16, 0}, {9101, 256, 16, 32}, {9103, -16, 16, 0},
    };
    for (const Row& row : rows) {
        const BITMAPINFOHEADER* h = BitmapHeader(row.id);
        if (!h) {
            ADD_FAILURE() << "bitmap " << row.id << " is missing";
            continue;
        }
        if (row.width > 0) {
            EXPECT_EQ(row.width, h->biWidth) << "bitmap " << row.id;
        } else if (row.width < 0) {
            EXPECT_EQ(0, h->biWidth % -row.width) << "bitmap " << row.id;
        }
        if (row.height) {
            EXPECT_EQ(row.height, std::abs(h->biHeight)) << "bitmap " << row.id;
        }
        if (row.bits) {
            EXPECT_EQ(row.bits, h->biBitCount) << "bitmap " << row.id;
        }
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), h->biCompression) << "bitmap " << row.id;
    }
    // The task-panel caption height is the height of the caption's left piece; the middle
    // and right pieces must match it.
    EXPECT_EQ(BitmapHeader(281)->biHeight, BitmapHeader(282)->biHeight);
    EXPECT_EQ(BitmapHeader(281)->biHeight, BitmapHeader(283)->biHeight);
}

TEST_F(QuonrsLibrary, IconsAndCursorsLoad)
{
    HICON big = static_cast<HICON>(LoadImageW(s_module, MAKEINTRESOURCEW(128), IMAGE_ICON, 32, 32, 0));
    HICON small = static_cast<HICON>(LoadImageW(s_module, MAKEINTRESOURCEW(128), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(nullptr, big);
    EXPECT_NE(nullptr, small);
    EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(9973), RT_GROUP_CURSOR));
    if (big)
        DestroyIcon(big);
    if (small)
        DestroyIcon(small);
}

namespace {

enum Kind { STATIC, EDIT, COMBO, LIST, BUTTON, RADIO, CHECK, LISTVIEW, SPIN, MULTILINE_RO };

struct Control
{
    int id;
    Kind kind;
};

struct DialogUse
{
    UINT id;
    bool page; // a wizard page (child) rather than a dialog
    std::vector<Control> controls;
};

const DialogUse kDialogs[] = {
    {IDD_FORMAT, false, {{IDC_TITLE, STATIC}, {IDC_FORMAT_VOLUME_LABEL, EDIT}, {IDC_FORMAT_FILE_SYSTEM, COMBO},
                         {IDC_FORMAT_CLUSTER_SIZE, COMBO}, {IDC_FORMAT_QUICK, CHECK}, {IDC_FORMAT_COMPRESS, CHECK},
                         {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_RESIZE, false, {{IDC_RESIZE_TITLE, STATIC}, {IDC_DESCRIPTION, STATIC}, {IDC_RESIZE_SMALLEST_SIZE, STATIC},
                         {IDC_RESIZE_LARGEST_SIZE, STATIC}, {IDC_RESIZE_NEW_SIZE, EDIT}, {IDC_RESIZE_START, EDIT},
                         {IDC_SIZE_SPIN, SPIN}, {IDC_RESIZE_START_SPIN, SPIN}, {IDC_DEFRAGMENT_LINK, STATIC},
                         {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_NEW_PARTITION_WELCOME, true, {{IDC_WELCOME_TITLE, STATIC}}},
    {IDD_NEW_PARTITION_TYPE, true, {{IDC_PARTITION_TYPE_TITLE, STATIC}, {IDC_PRIMARY_PARTITION, RADIO},
                                    {IDC_EXTENDED_PARTITION, RADIO}, {IDC_LOGICAL_DRIVE, RADIO},
                                    {IDC_PARTITION_TYPE_DESCRIPTION, STATIC}}},
    {IDD_NEW_PARTITION_SIZE, true, {{IDC_PARTITION_SIZE_TITLE, STATIC}, {IDC_DRIVE_LETTER, COMBO},
                                    {IDC_PARTITION_LARGEST_SIZE, STATIC}, {IDC_PARTITION_SMALLEST_SIZE, STATIC},
                                    {IDC_PARTITION_SIZE, EDIT}, {IDC_SIZE_SPIN, SPIN},
                                    {IDC_ASSIGN_DRIVE_LETTER, RADIO}, {IDC_NO_DRIVE_LETTER, RADIO}}},
    {IDD_NEW_PARTITION_FORMAT, true, {{IDC_PARTITION_FORMAT_TITLE, STATIC}, {IDC_DO_NOT_FORMAT, RADIO},
                                      {IDC_FORMAT_WITH_SETTINGS, RADIO}, {IDC_PAGE_FILE_SYSTEM, COMBO},
                                      {IDC_PAGE_CLUSTER_SIZE, COMBO}, {IDC_PAGE_VOLUME_LABEL, EDIT},
                                      {IDC_PAGE_QUICK_FORMAT, CHECK}, {IDC_PAGE_COMPRESS, CHECK}}},
    {IDD_NEW_PARTITION_SUMMARY, true, {{IDC_PARTITION_SUMMARY_TITLE, STATIC}, {IDC_SUMMARY, LIST}}},
    {IDD_VOLUME_DESCRIPTION, true, {{IDC_TITLE, STATIC}, {IDC_DESCRIPTION, STATIC}, {IDC_NOTE, STATIC}}},
    {IDD_VOLUME_DISKS, true, {{IDC_SELECT_DISKS_TITLE, STATIC}, {IDC_AVAILABLE_DISKS, LIST},
                              {IDC_SELECTED_DISKS, LIST}, {IDC_ADD, BUTTON}, {IDC_REMOVE_DISK, BUTTON},
                              {IDC_REMOVE_ALL_DISKS, BUTTON}, {IDC_TOTAL_VOLUME_SIZE, STATIC},
                              {IDC_LARGEST_AVAILABLE_SPACE, STATIC}, {IDC_SPACE_TO_USE, EDIT},
                              {IDC_SPACE_TO_USE_SPIN, SPIN}, {IDC_DEFRAGMENT_LINK, STATIC}}},
    {IDD_VOLUME_DRIVE_LETTER, true, {{IDC_VOLUME_DRIVE_LETTER_TITLE, STATIC}, {IDC_DRIVE_LETTER, COMBO},
                                     {IDC_ASSIGN_DRIVE_LETTER, RADIO}, {IDC_NO_DRIVE_LETTER, RADIO}}},
    {IDD_VOLUME_FORMAT, true, {{IDC_VOLUME_FORMAT_TITLE, STATIC}, {IDC_DO_NOT_FORMAT, RADIO},
                               {IDC_FORMAT_WITH_SETTINGS, RADIO}, {IDC_PAGE_FILE_SYSTEM, COMBO},
                               {IDC_PAGE_CLUSTER_SIZE, COMBO}, {IDC_PAGE_VOLUME_LABEL, EDIT},
                               {IDC_PAGE_QUICK_FORMAT, CHECK}, {IDC_PAGE_COMPRESS, CHECK}}},
    {IDD_VOLUME_SUMMARY, true, {{IDC_VOLUME_SUMMARY_TITLE, STATIC}, {IDC_SUMMARY, LIST}}},
    {IDD_CHANGE_DRIVE_LETTER, false, {{IDC_TITLE, STATIC}, {IDC_LETTER_VOLUME_LABEL, EDIT},
                                      {IDC_LETTER_DRIVE_LETTER, COMBO}, {IDC_MOUNT_FOLDERS, LISTVIEW},
                                      {IDC_ADD, BUTTON}, {IDC_CHANGE_FOLDER, BUTTON}, {IDC_REMOVE_FOLDER, BUTTON},
                                      {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_WIPE, false, {{IDC_WIPE_METHOD, COMBO}, {IDC_WIPE_METHOD_DESCRIPTION, STATIC}, {IDC_NOTE, STATIC},
                       {IDC_DONT_ASK_AGAIN, CHECK}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_ADD_MIRROR, false, {{IDC_TITLE, STATIC}, {IDC_MIRROR_DISKS, LIST}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_DEFRAGMENT, false, {{IDC_TITLE, STATIC}, {IDC_NOTE, STATIC}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_DISK_PROPERTIES, false, {{IDC_DISK_CAPTION, STATIC}, {IDC_DISK_TITLE, STATIC}, {IDC_DISK_KIND, STATIC},
                                  {IDC_DISK_PARTITION_STYLE, STATIC}, {IDC_DISK_STATE, MULTILINE_RO},
                                  {IDC_DISK_FIRST_TYPE, STATIC}, {IDC_DISK_SECOND_TYPE, STATIC},
                                  {IDC_DISK_SERIAL_NUMBER, STATIC}, {IDC_DISK_REVISION, STATIC},
                                  {IDC_DISK_BUS_ADDRESS, STATIC}, {IDC_DISK_SIZE, STATIC},
                                  {IDC_DISK_UNALLOCATED, STATIC}, {IDC_DISK_GEOMETRY, STATIC}, {IDCLOSE, BUTTON}}},
    {IDD_VOLUME_PROPERTIES, false, {{IDC_VOLUME_TITLE, STATIC}, {IDC_VOLUME_SUBTITLE, STATIC},
                                    {IDC_VOLUME_KIND, STATIC}, {IDC_VOLUME_DISK_TYPE, STATIC},
                                    {IDC_VOLUME_STATUS, STATIC}, {IDC_VOLUME_SIZE, STATIC}, {IDC_VOLUME_FREE, STATIC},
                                    {IDC_VOLUME_FILE_SYSTEM, MULTILINE_RO}, {IDC_VOLUME_SECTORS, STATIC},
                                    {IDC_VOLUME_DETAILS_FIRST, STATIC}, {IDC_VOLUME_DETAILS_SECOND, STATIC},
                                    {IDC_VOLUME_EXTRA_FIRST, STATIC}, {IDC_VOLUME_EXTRA_SECOND, STATIC},
                                    {IDC_VOLUME_EXTRA_THIRD, STATIC}, {IDC_VOLUME_EXTRA_FOURTH, STATIC},
                                    {IDCLOSE, BUTTON}}},
    {IDD_NEW_PARTITION_DISK_SERVICE, true, {{IDC_DISK_SERVICE_TITLE, STATIC}, {IDC_DISK_SERVICE_FIRST_TEXT, STATIC},
                                            {IDC_DISK_SERVICE_SECOND_TEXT, STATIC}}},
    {IDD_DISK_SERVICE_WARNING, false, {{IDC_NOTE, STATIC}, {IDC_DISK_SERVICE_FIRST_TEXT, STATIC},
                                       {IDC_DISK_SERVICE_SECOND_TEXT, STATIC}, {IDC_DONT_ASK_AGAIN, CHECK},
                                       {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    // customize sheet pages and the toolbar name dialog
    {9117, true, {{100, LIST}, {101, BUTTON}, {102, BUTTON}, {103, BUTTON}, {104, BUTTON}}},
    {9118, true, {{100, CHECK}, {101, CHECK}, {102, BUTTON}, {103, CHECK}, {104, CHECK}, {105, CHECK},
                  {106, COMBO}, {107, STATIC}, {108, STATIC}}},
    {9119, true, {{100, LIST}, {101, LIST}}},
    {9120, false, {{100, EDIT}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    // the button-image editor
    {9115, false, {{100, STATIC}, {101, STATIC}, {102, STATIC}, {103, BUTTON}, {104, BUTTON}, {105, STATIC},
                   {106, STATIC}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
};

INT_PTR CALLBACK QuietDialogProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

bool HasKind(HWND control, Kind kind)
{
    wchar_t cls[64] = {};
    GetClassNameW(control, cls, 64);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    switch (kind) {
    case STATIC: return _wcsicmp(cls, L"Static") == 0;
    case EDIT: return _wcsicmp(cls, L"Edit") == 0;
    case MULTILINE_RO: return _wcsicmp(cls, L"Edit") == 0 && (style & ES_MULTILINE) && (style & ES_READONLY);
    case COMBO: return _wcsicmp(cls, L"ComboBox") == 0 && (style & 3) == CBS_DROPDOWNLIST;
    case LIST: return _wcsicmp(cls, L"ListBox") == 0;
    case BUTTON: return _wcsicmp(cls, L"Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    case RADIO: return _wcsicmp(cls, L"Button") == 0 && type == BS_AUTORADIOBUTTON;
    case CHECK: return _wcsicmp(cls, L"Button") == 0 && type == BS_AUTOCHECKBOX;
    case LISTVIEW: return _wcsicmp(cls, WC_LISTVIEWW) == 0 && (style & LVS_TYPEMASK) == LVS_REPORT;
    case SPIN: return _wcsicmp(cls, UPDOWN_CLASSW) == 0;
    }
    return false;
}

} // namespace

TEST_F(QuonrsLibrary, DialogTemplatesCarryTheControlsTheirClassesUse)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    for (const DialogUse& use : kDialogs) {
        HRSRC r = FindResourceW(s_module, MAKEINTRESOURCEW(use.id), RT_DIALOG);
        if (!r) {
            ADD_FAILURE() << "dialog " << use.id << " is missing";
            continue;
        }
        auto* tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(s_module, r)));
        HWND dlg = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl, parent, &QuietDialogProc, 0);
        ASSERT_NE(nullptr, dlg) << "dialog " << use.id;
        EXPECT_EQ(use.page, (GetWindowLongW(dlg, GWL_STYLE) & WS_CHILD) != 0) << "dialog " << use.id;
        for (const Control& c : use.controls) {
            HWND control = GetDlgItem(dlg, c.id);
            if (!control) {
                ADD_FAILURE() << "dialog " << use.id << " lacks control " << c.id;
                continue;
            }
            EXPECT_TRUE(HasKind(control, c.kind)) << "dialog " << use.id << " control " << c.id;
        }
        if (use.id == IDD_DISK_PROPERTIES || use.id == IDD_VOLUME_PROPERTIES) {
            // The pie chart is placed at (370,35)-(580,185) pixels: the client must reach it
            // and no control may lie under it.
            RECT client;
            GetClientRect(dlg, &client);
            EXPECT_GE(client.right, 580) << "dialog " << use.id;
            const RECT chart = {370, 35, 580, 185};
            for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT rc;
                GetWindowRect(child, &rc);
                MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&rc), 2);
                RECT overlap;
                EXPECT_FALSE(IntersectRect(&overlap, &rc, &chart))
                    << "dialog " << use.id << " control " << GetDlgCtrlID(child) << " lies under the chart";
            }
        }
        DestroyWindow(dlg);
    }
    DestroyWindow(parent);
}

TEST_F(QuonrsLibrary, ToolkitCursorsLoadWithTheirHotSpots)
{
    // The toolkit's system data refuses a resource module that lacks any of these.
    static const struct {
        WORD id;
        DWORD hotX, hotY;
    } kCursors[] = {
        {9308, 0, 0}, {9309, 0, 0}, {9311, 15, 15}, {9970, 15, 15}, {9971, 15, 15}, {9973, 6, 0},
        {9105, 0, 0}, {9106, 0, 0}, {9107, 15, 15}, {9110, 15, 15}, {9111, 0, 30}, {9112, 20, 23}, {9113, 0, 30},
    };
    for (const auto& c : kCursors) {
        SCOPED_TRACE(c.id);
        HCURSOR cursor = LoadCursorW(s_module, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(nullptr, cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(c.hotX, info.xHotspot);
        EXPECT_EQ(c.hotY, info.yHotspot);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
}

TEST_F(QuonrsLibrary, EveryLoaderWorksOnTheLibraryMappedAsResources)
{
    // The program maps the library as an image resource (its code never runs); every way the
    // frame work and the toolkit load from it must still work on that mapping.
    HBITMAP bitmap = LoadBitmapW(s_module, MAKEINTRESOURCEW(292));
    EXPECT_NE(nullptr, bitmap);
    HANDLE image = LoadImageW(s_module, MAKEINTRESOURCEW(161), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    EXPECT_NE(nullptr, image);
    HICON icon = LoadIconW(s_module, MAKEINTRESOURCEW(128));
    EXPECT_NE(nullptr, icon);
    HCURSOR cursor = LoadCursorW(s_module, MAKEINTRESOURCEW(9973));
    EXPECT_NE(nullptr, cursor);
    EXPECT_NE(nullptr, LoadAcceleratorsW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME)));
    HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(IDM_PRIMARY_PARTITION));
    EXPECT_NE(nullptr, menu);
    HWND dialog = CreateDialogParamW(s_module, MAKEINTRESOURCEW(IDD_DEFRAGMENT), nullptr, &QuietDialogProc, 0);
    EXPECT_NE(nullptr, dialog);
    wchar_t text[64] = {};
    EXPECT_GT(LoadStringW(s_module, 216, text, 64), 0);
    if (dialog)
        DestroyWindow(dialog);
    if (menu)
        DestroyMenu(menu);
    if (bitmap)
        DeleteObject(bitmap);
    if (image)
        DeleteObject(image);
}
