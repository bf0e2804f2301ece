/*
 * Exercises saving and loading command bar layouts through a state store. It covers round trips of
 * customised controls, popup chains and context menus; tampered or damaged blobs that must fall
 * back to the default bars with exactly one logged line; state versions; custom icons that reach
 * the image manager only from a state that loads whole; the question asked when a shipped bar
 * changed; and a large state moving to a hidden file. Fixture bars are built fresh for each save
 * and each load, so a load sees only what the store holds. Helpers read and write the raw
 * "<prefix>-Controls" blob, unpack it and build archive heads by hand, and every test sets the
 * store before it saves or loads.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarList.h"
#include "CTKPCommandBarsContextMenus.h"
#include "CTKPCommandBarsStateArchive.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPControl.h"
#include "CTKPControlCustom.h"
#include "CTKPControlEdit.h"
#include "CTKPControlGallery.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPImageManager.h"
#include "IconImageHandle.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchangeArchive.h"
#include "ModalScript.h"
#include "CTKPDiagnosticLog.h"
#include "CTKPPropExchange.h"
#include "CTKPShortcutManager.h"
#include "CTKPToolBar.h"
#include "CTKPZipMemFile.h"
#include "SavedStateFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// ---- saved controls ----

class RecordingSink : public CTKPDiagnosticLog::Sink {
public:
    // Collects every line the diagnostic log writes while a Scoped registration of this sink is
    // alive.
    void Write(LPCWSTR line) override { lines.push_back(line); }
    std::vector<CString> lines;
};

// Command bars holding a windowless bar 100 with the controls "One" (1001) and "Two" (1002).
class StateCommandBars : public CTKPCommandBars {
public:
    // Bar 100 is pushed straight into m_bars with this object as its owner. Its two buttons, 1001
    // and 1002, are the defaults that every refused load must leave in place.
    StateCommandBars()
    {
        CTKPCommandBar* bar = new CTKPCommandBar();
        bar->SetBarID(100);
        bar->SetCommandBars(this);
        bar->GetControls()->Add(tkpControlButton, 1001, L"One");
        bar->GetControls()->Add(tkpControlButton, 1002, L"Two");
        m_bars.push_back(bar);
    }
    // Loads the layout "P" from the store; answers the lines the load logged.
    std::vector<CString> LoadLayoutFrom(const CTKPCommandBarsStateStore& store)
    {
        // The store is set first because the load reads from it. The sink is scoped to the load
        // alone, so nothing logged during setup is counted. TRUE is the same flag that, in the
        // version test, keeps the question box from showing.
        SetStateStore(store);
        RecordingSink sink;
        CTKPDiagnosticLog::Sink::Scoped scoped(sink);
        LoadBarLayout(L"P", TRUE);
        return sink.lines;
    }
    // Answers bar 100's control ids in their current order, which is how tests tell a loaded
    // layout from the defaults.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        CTKPControls* controls = GetToolBar(100)->GetControls();
        for (int i = 0; i < controls->GetCount(); ++i)
            ids.push_back(controls->GetControlAt(i)->GetID());
        return ids;
    }
};

Bytes SavedControlsOf(const CTKPCommandBarsStateStore& store, LPCWSTR prefix)
{
    // TRUE opens the section for reading here, and FALSE in StoreControls opens it for writing.
    // The section name is the prefix plus "-Controls", so prefix "P" gives "P-Controls".
    CTKPPropExchange* section = store.OpenSection(TRUE, CString(prefix) + L"-Controls");
    BYTE* data = nullptr;
    DWORD length = 0;
    ExchangePropBlob(section, L"Controls", data, length);
    section->InternalRelease();
    Bytes out(data, data + length);
    // The blob comes back in a buffer the caller must release with std::free, so it is copied into
    // Bytes first.
    std::free(data);
    return out;
}

void StoreControls(const CTKPCommandBarsStateStore& store, LPCWSTR prefix, const Bytes& blob)
{
    CTKPPropExchange* section = store.OpenSection(FALSE, CString(prefix) + L"-Controls");
    // The same exchange call serves both directions, so the stored bytes are passed through a
    // non-const pointer.
    BYTE* data = const_cast<BYTE*>(blob.data());
    DWORD length = static_cast<DWORD>(blob.size());
    ExchangePropBlob(section, L"Controls", data, length);
    section->InternalRelease();
}

// Gives the popup control a chain of popup bars, each one's control opening the next, the given
// number of levels deep; the deepest bar holds a button.
void NestPopups(CTKPControl* control, int levels)
{
    // Each level creates a popup bar, hangs it on the current control, adds control 2000 + level
    // to it, and continues from that control. All levels but the last add a popup control; the
    // last adds a button. For example, levels 2 gives control, then bar A holding popup 2000, then
    // bar B holding button 2001. Levels 0 leaves the control without a bar.
    for (int level = 0; level < levels; ++level) {
        CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
        static_cast<CTKPControlPopup*>(control)->SetCommandBar(popup);
        // The popup is still used after this line, so the control keeps it alive once the creation
        // reference is released.
        popup->InternalRelease();
        const int type = level + 1 < levels ? static_cast<int>(CTKPControlPopup::kTypePopup) : tkpControlButton;
        control = popup->GetControls()->Add(type, 2000 + level, L"Deeper");
    }
}

CTKPControlCustom* AddCustom(CTKPCommandBar* bar)
{
    return static_cast<CTKPControlCustom*>(bar->GetControls()->Add(tkpControlCustom, 1004, L"Custom"));
}

// Unpacks a stored blob through CTKPZipMemFile and answers the archive bytes inside it.
Bytes Expand(const Bytes& stored)
{
    CTKPZipMemFile file(stored.data(), static_cast<DWORD>(stored.size()));
    return Contents(file);
}

// The first scope saves bars with 1003 added and destroys them. Fresh bars then load the state and
// must show all three ids and log nothing.
TEST(SavedControlsTest, SaveAndLoadCarryTheCustomisedControls)
{
    IniStore ini;
    {
        StateCommandBars bars;
        bars.SetStateStore(ini.Store());
        bars.GetToolBar(100)->GetControls()->Add(tkpControlButton, 1003, L"Three");
        bars.SaveBarLayout(L"P");
    }
    StateCommandBars bars;
    const std::vector<CString> logged = bars.LoadLayoutFrom(ini.Store());
    EXPECT_EQ((std::vector<int>{ 1001, 1002, 1003 }), bars.Ids());
    EXPECT_TRUE(logged.empty()) << (logged.empty() ? "" : CStringA(logged[0]).GetString());
}

// The archive of a bar list: schema marker and schema, the bar count, then the first class.
Bytes ArchiveHead(WORD count, const char* className, DWORD schema = 21)
{
    Bytes data;
    // Writes the low `width` bytes of the value, least significant first, so put(0x1234, 2)
    // appends 0x34 then 0x12.
    auto put = [&data](DWORD value, int width) {
        for (int i = 0; i < width; ++i)
            data.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    put(0x0FF0ADBF, 4);
    put(schema, 4);
    put(count, 2);
    put(0xFFFF, 2);
    put(1, 2);
    put(static_cast<DWORD>(std::strlen(className)), 2);
    data.insert(data.end(), className, className + std::strlen(className));
    return data;
}

// Each tampered state starts the bars with their defaults, logs it, and neither crashes nor hangs.
TEST(SavedControlsTest, TamperedStatesLoadTheDefaults)
{
    // Builds a genuine state first, then one broken variant per case. Each variant is loaded into
    // fresh bars, which must keep their defaults and log one "using defaults" line.
    IniStore ini;
    Bytes valid;
    {
        StateCommandBars bars;
        bars.SetStateStore(ini.Store());
        bars.GetToolBar(100)->GetControls()->Add(tkpControlButton, 1003, L"Three");
        bars.SaveBarLayout(L"P");
        // The expanded archive of a real save is the source for the packed, truncated and
        // re-headed cases below. It must be longer than 40 bytes for halving it to mean anything.
        valid = Expand(SavedControlsOf(ini.Store(), L"P"));
        ASSERT_GT(valid.size(), 40u);
    }
    const Bytes packed = Pack(valid);
    ASSERT_TRUE(IsBlock(packed));
    // The packed block's first 8 bytes are its header. Keeping only the bytes after them lets
    // Block put a different declared length in front of the same compressed stream.
    const Bytes stream(packed.begin() + 8, packed.end());
    Bytes hugeCount = ArchiveHead(0xFFFF, "CTKPCommandBar");
    // The four bytes go in at offset 10, right after the 2-byte count (4 + 4 + 2). Read low byte
    // first, they are 0x7FFFFFFF following a count of 0xFFFF.
    hugeCount.insert(hugeCount.begin() + 10, { 0xFF, 0xFF, 0xFF, 0x7F });
    const CString elsewhere = ini.m_folder.File(L"CommandBars-Controls");
    // The genuine packed state is written to a file in the store's folder. The "LoadFromFile path
    // elsewhere" case points the profile at this file, and the load must still refuse it.
    WriteFileBytes(elsewhere, packed);

    // A state saved from bars that carry one out-of-range value.
    auto savedWith = [](const std::function<void(CTKPCommandBar*)>& tamper) {
        IniStore store;
        StateCommandBars bars;
        bars.SetStateStore(store.Store());
        tamper(bars.GetToolBar(100));
        bars.SaveBarLayout(L"P");
        return SavedControlsOf(store.Store(), L"P");
    };
    const Bytes customIconBeyondRange = savedWith([](CTKPCommandBar* bar) {
        bar->GetControls()->GetControlAt(0)->SetCustomIconId(CTKPControl::kMaxCustomIconId + 1);
    });
    const Bytes negativeCustomIcon = savedWith([](CTKPCommandBar* bar) {
        bar->GetControls()->GetControlAt(0)->SetCustomIconId(-3);
    });
    const Bytes hugeIconSize = savedWith([](CTKPCommandBar* bar) { bar->SetIconSize(CSize(30000, 30000)); });
    const Bytes negativeButtonSize = savedWith([](CTKPCommandBar* bar) { bar->SetButtonSize(CSize(-5, 22)); });
    const Bytes unknownBarType = savedWith([](CTKPCommandBar* bar) { bar->SetType(77); });
    const Bytes hugeWidth = savedWith([](CTKPCommandBar* bar) { bar->GetControls()->GetControlAt(0)->SetWidth(0x7FFFFFFF); });
    const Bytes negativeHeight = savedWith([](CTKPCommandBar* bar) { bar->GetControls()->GetControlAt(1)->SetHeight(-40); });
    const Bytes hugeEditWidth = savedWith([](CTKPCommandBar* bar) {
        bar->GetControls()->Add(tkpControlEdit, 1004, L"Edit")->SetWidth(CTKPControl::kMaxSavedLength + 1);
    });
    const Bytes hugeComboWidth = savedWith([](CTKPCommandBar* bar) {
        bar->GetControls()->Add(tkpControlComboBox, 1004, L"Combo")->SetWidth(0x40000000);
    });
    const Bytes editStyleWithWindowBits = savedWith([](CTKPCommandBar* bar) {
        static_cast<CTKPControlEdit*>(bar->GetControls()->Add(tkpControlEdit, 1004, L"Edit"))
            ->SetEditStyle(WS_POPUP | ES_NUMBER);
    });
    const Bytes hugeGalleryMargin = savedWith([](CTKPCommandBar* bar) {
        static_cast<CTKPControlGallery*>(bar->GetControls()->Add(tkpControlGallery, 1004, L"Gallery"))
            ->SetMargins(CRect(0, 0x7FFFFF00, 0, 0));
    });
    const Bytes negativeGalleryMargin = savedWith([](CTKPCommandBar* bar) {
        static_cast<CTKPControlGallery*>(bar->GetControls()->Add(tkpControlGallery, 1004, L"Gallery"))
            ->SetMargins(CRect(-9, 0, 0, 0));
    });
    const Bytes typeOfAnotherClass = savedWith([](CTKPCommandBar* bar) {
        bar->GetControls()->GetControlAt(1)->SetType(tkpControlComboBox);
    });
    const Bytes hugeCustomBorder
        = savedWith([](CTKPCommandBar* bar) { AddCustom(bar)->SetBorders(CRect(0, 0, 0x7FFFFFF0, 0)); });
    const Bytes negativeCustomBorder
        = savedWith([](CTKPCommandBar* bar) { AddCustom(bar)->SetBorders(CRect(-4, 0, 0, 0)); });
    const Bytes hugeCustomSize = savedWith([](CTKPCommandBar* bar) { AddCustom(bar)->SetSize(CSize(20, 0x40000000)); });
    const Bytes negativeCustomSize = savedWith([](CTKPCommandBar* bar) { AddCustom(bar)->SetSize(CSize(-1, 20)); });
    const Bytes deepPopupChain = savedWith([](CTKPCommandBar* bar) {
        NestPopups(bar->GetControls()->Add(CTKPControlPopup::kTypePopup, 1004, L"Menu"),
                   CTKPCommandBarsStateArchive::kMaxPopupDepth + 1);
    });

    // A non-null fileValue makes the case redirect the profile to a file path instead of storing a
    // blob; such a case's blob is left empty.
    struct Case {
        const char* name;
        Bytes blob;
        const wchar_t* fileValue;
    } cases[] = {
        {"schema above the newest", ArchiveHead(1, "CTKPCommandBar", 22), nullptr},
        {"schema 0", ArchiveHead(1, "CTKPCommandBar", 0), nullptr},
        {"negative schema", ArchiveHead(1, "CTKPCommandBar", 0xFFFFFFFF), nullptr},
        {"custom icon id beyond the range", customIconBeyondRange, nullptr},
        {"negative custom icon id", negativeCustomIcon, nullptr},
        {"huge icon size", hugeIconSize, nullptr},
        {"negative button size", negativeButtonSize, nullptr},
        {"unknown bar type", unknownBarType, nullptr},
        {"control type of another class", typeOfAnotherClass, nullptr},
        {"huge control width", hugeWidth, nullptr},
        {"negative control height", negativeHeight, nullptr},
        {"edit width above the bound", hugeEditWidth, nullptr},
        {"huge combo box width", hugeComboWidth, nullptr},
        {"edit style with window bits", editStyleWithWindowBits, nullptr},
        {"huge gallery margin", hugeGalleryMargin, nullptr},
        {"negative gallery margin", negativeGalleryMargin, nullptr},
        {"huge custom control border", hugeCustomBorder, nullptr},
        {"negative custom control border", negativeCustomBorder, nullptr},
        {"huge custom control size", hugeCustomSize, nullptr},
        {"negative custom control size", negativeCustomSize, nullptr},
        {"popup chain deeper than the bound", deepPopupChain, nullptr},
        {"oversized ZIP! length", Block(0x7FFFFFFF, stream), nullptr},
        {"negative ZIP! length", Block(0xFFFFFFFF, stream), nullptr},
        {"truncated compressed stream",
         Block(static_cast<DWORD>(valid.size()), Bytes(stream.begin(), stream.begin() + stream.size() / 2)), nullptr},
        {"truncated archive", Bytes(valid.begin(), valid.begin() + valid.size() / 2), nullptr},
        {"LoadFromFile path elsewhere", Bytes(), elsewhere},
        {"huge bar count", hugeCount, nullptr},
        {"unknown class", ArchiveHead(1, "CNoSuchBar"), nullptr},
        {"control class as a bar", ArchiveHead(1, "CTKPControlButton"), nullptr},
        {"foreign toolkit class", ArchiveHead(1, "CTKPCommandBars"), nullptr},
        {"random bytes", RandomBytes(300, 11), nullptr},
        {"random bytes after the tag", Block(500, RandomBytes(300, 12)), nullptr},
    };
    // Every case writes into a fresh store, so no case sees another's data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore tampered;
        if (c.fileValue != nullptr) {
            // The same two values the large-state test finds after a save that went to a file:
            // LoadFromFile set to "1" and Controls holding a path.
            tampered.Write(L"P-Controls", L"LoadFromFile", L"1");
            tampered.Write(L"P-Controls", L"Controls", c.fileValue);
        } else {
            StoreControls(tampered.Store(), L"P", c.blob);
        }
        StateCommandBars bars;
        const std::vector<CString> logged = bars.LoadLayoutFrom(tampered.Store());
        EXPECT_EQ((std::vector<int>{ 1001, 1002 }), bars.Ids());
        // ASSERT rather than EXPECT, so a load that logged nothing stops the case before logged[0]
        // is read.
        ASSERT_EQ(1u, logged.size());
        EXPECT_NE(-1, logged[0].Find(L"using defaults"));
    }
}

TEST(SavedControlsTest, OddAcceleratorLengthIsRefused)
{
    // Seven bytes is an odd length, not a whole number of accelerator entries, so the parse must
    // answer FALSE.
    const BYTE seven[7] = { 1, 0, 'O', 0, 0x10, 0x27, 0 };
    std::vector<ACCEL> entries;
    EXPECT_FALSE(CTKPShortcutManager::ParseAccelBlob(seven, sizeof(seven), entries));
    EXPECT_FALSE(CTKPShortcutManager::ParseAccelBlob(seven, 6 * 100000 + 1, entries));
}

// ---- popups, versions, merging ----

// A windowless bar 100 whose control 10 opens "File" (201 "Alpha", and 202 opening "Deeper" with
// 301 "Deep").
CTKPPopupBar* AddMenu(CTKPControls* controls, int id, LPCWSTR caption)
{
    CTKPControlPopup* control = static_cast<CTKPControlPopup*>(controls->Add(CTKPControlPopup::kTypePopup, id, caption));
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    control->SetCommandBar(popup);
    popup->InternalRelease();
    return popup;
}

class MenuCommandBars : public StateCommandBars {
public:
    // "File" lands at index 2 of bar 100, after One and Two, and "Deeper" at index 1 of File,
    // after Alpha. The tests reach these bars by those indexes.
    MenuCommandBars()
    {
        CTKPPopupBar* file = AddMenu(GetToolBar(100)->GetControls(), 10, L"File");
        file->GetControls()->Add(tkpControlButton, 201, L"Alpha");
        CTKPPopupBar* deeper = AddMenu(file->GetControls(), 202, L"Deeper");
        deeper->GetControls()->Add(tkpControlButton, 301, L"Deep");
    }
    // A null bar or an index past the last control answers null, so nested PopupOf calls end in
    // null at the first missing link instead of failing.
    static CTKPCommandBar* PopupOf(CTKPCommandBar* bar, int index)
    {
        CTKPControls* controls = bar != nullptr ? bar->GetControls() : nullptr;
        if (controls == nullptr || index >= controls->GetCount())
            return nullptr;
        return controls->GetControlAt(index)->GetCommandBar();
    }
};

// The loading side uses plain StateCommandBars, which have no menus. Any popup found after the
// load therefore came out of the state.
TEST(SavedControlsTest, PopupBarsTravelWithTheControlsThatOpenThem)
{
    IniStore ini;
    {
        MenuCommandBars bars;
        bars.SetStateStore(ini.Store());
        // Index 2 of bar 100 is File, and index 1 of File is Deeper, where button 302 is added.
        CTKPCommandBar* deeper = MenuCommandBars::PopupOf(MenuCommandBars::PopupOf(bars.GetToolBar(100), 2), 1);
        deeper->GetControls()->Add(tkpControlButton, 302, L"Added");
        bars.SaveBarLayout(L"P");
    }
    StateCommandBars bars;
    const std::vector<CString> logged = bars.LoadLayoutFrom(ini.Store());
    EXPECT_TRUE(logged.empty()) << (logged.empty() ? "" : CStringA(logged[0]).GetString());
    CTKPCommandBar* file = MenuCommandBars::PopupOf(bars.GetToolBar(100), 2);
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(2, file->GetControls()->GetCount());
    EXPECT_EQ(201, file->GetControls()->GetControlAt(0)->GetID());
    CTKPCommandBar* deeper = MenuCommandBars::PopupOf(file, 1);
    ASSERT_NE(nullptr, deeper);
    ASSERT_EQ(2, deeper->GetControls()->GetCount());
    EXPECT_EQ(301, deeper->GetControls()->GetControlAt(0)->GetID());
    EXPECT_EQ(302, deeper->GetControls()->GetControlAt(1)->GetID());
}

// A stand-in for the popup bar a tampered state names: a bar that is not itself saved, so the
// control stores whatever id it is given.
class NamedBar : public CTKPCommandBar {
public:
    // Gives a bar that names a popup id without being a saved popup, so the state carries whatever
    // id the test chooses.
    explicit NamedBar(UINT id) { SetBarID(id); }
};

// Hangs a NamedBar with the id on the popup control, so the save writes that id as the control's
// popup link.
void PointAt(CTKPControl* control, UINT id)
{
    NamedBar* named = new NamedBar(id);
    static_cast<CTKPControlPopup*>(control)->SetCommandBar(named);
    named->InternalRelease();
}

// Stored popup ids are names to look up among the loaded popup bars, never trusted: an id that
// names nothing, a toolbar, the popup itself or a popup already taken links nothing and loads.
TEST(SavedControlsTest, StoredPopupIdsLinkOnlyLoadedPopupsOnce)
{
    struct Case {
        const char* name;
        std::function<void(CTKPCommandBar* bar, CTKPCommandBar* file)> tamper;
        bool fileLinked;        // the root's "File" control has its popup after loading
        bool innerLinked;       // the control at index 1 of "File" has a popup after loading
    } cases[] = {
        {"untouched", [](CTKPCommandBar*, CTKPCommandBar*) {}, true, true},
        {"id that names nothing", [](CTKPCommandBar* bar, CTKPCommandBar*) {
             // No saved bar carries this id, so the root's File control loses its link and nothing
             // below it is reached.
             PointAt(bar->GetControls()->GetControlAt(2), 0x1000055); }, false, false},
        {"negative id", [](CTKPCommandBar* bar, CTKPCommandBar*) {
             PointAt(bar->GetControls()->GetControlAt(2), 0xFFFFFFFF); }, false, false},
        {"id of the toolbar itself", [](CTKPCommandBar*, CTKPCommandBar* file) {
             // Names bar 100, a toolbar, as a popup: File keeps its link while its inner control
             // gets none.
             PointAt(file->GetControls()->GetControlAt(1), 100); }, true, false},
        {"popup that opens itself", [](CTKPCommandBar*, CTKPCommandBar* file) {
             // File's inner control names File itself, which would form a loop; only the root's
             // link to File survives.
             static_cast<CTKPControlPopup*>(file->GetControls()->GetControlAt(1))->SetCommandBar(file); }, true, false},
        {"two controls naming one popup", [](CTKPCommandBar* bar, CTKPCommandBar* file) {
             // A second root control at index 3 also names File. File goes to the control at index
             // 2 only, and the check further down requires index 3 to get nothing.
             CTKPControl* second = bar->GetControls()->Add(CTKPControlPopup::kTypePopup, 11, L"Again");
             static_cast<CTKPControlPopup*>(second)->SetCommandBar(file); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        {
            MenuCommandBars bars;
            bars.SetStateStore(ini.Store());
            c.tamper(bars.GetToolBar(100), MenuCommandBars::PopupOf(bars.GetToolBar(100), 2));
            bars.SaveBarLayout(L"P");
        }
        StateCommandBars bars;
        const std::vector<CString> logged = bars.LoadLayoutFrom(ini.Store());
        // A rejected link does not refuse the whole state: each case loads without logging a line.
        EXPECT_TRUE(logged.empty()) << (logged.empty() ? "" : CStringA(logged[0]).GetString());
        CTKPCommandBar* file = MenuCommandBars::PopupOf(bars.GetToolBar(100), 2);
        EXPECT_EQ(c.fileLinked, file != nullptr);
        EXPECT_EQ(c.innerLinked, MenuCommandBars::PopupOf(file, 1) != nullptr);
        CTKPControls* controls = bars.GetToolBar(100)->GetControls();
        // Only the "two controls naming one popup" case has more than three root controls.
        if (controls->GetCount() > 3)   // the second control that named "File" got nothing
            EXPECT_EQ(nullptr, controls->GetControlAt(3)->GetCommandBar());
    }
}

// The values of a bar and its controls that an older state version did not have are neither
// written nor read at that version; the ones it had survive at every version.
TEST(SavedControlsTest, ValuesFollowTheirStateVersion)
{
    // Schema 17 stores neither the button size nor the control width, 18 adds the button size, and
    // 21 adds the width as well.
    struct Case { int schema; bool buttonSize; bool width; } cases[] = {
        {17, false, false}, {18, true, false}, {21, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        CTKPCommandBar saved;
        saved.SetBarID(100);
        saved.SetIconSize(CSize(24, 24));
        saved.SetButtonSize(CSize(40, 40));
        CTKPControl* control = saved.GetControls()->Add(tkpControlButton, 1001, L"One");
        control->SetHelpId(77);
        control->SetStyle(3);
        control->SetWidth(55);
        CMemFile file;
        {
            // The archive lives in an inner scope so that it is closed and flushed into the memory
            // file before the file is rewound for loading.
            CArchive archive(&file, CArchive::store);
            CTKPPropExchangeArchive exchange(archive);
            exchange.SetSchema(c.schema);
            exchange.ExchangeSchema();
            CTKPCommandBarsStateArchive::SaveBarList(&exchange, std::vector<CTKPCommandBar*>{ &saved });
        }
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        CTKPPropExchangeArchive exchange(archive);
        // On load the schema is read back from the stream rather than set, and the next line
        // checks that it matches the saved one.
        exchange.ExchangeSchema();
        EXPECT_EQ(c.schema, exchange.GetSchema());
        CTKPCommandBarList bars;
        ASSERT_TRUE(CTKPCommandBarsStateArchive::LoadBarList(&exchange, bars, nullptr));
        ASSERT_EQ(1, bars.GetCount());
        CTKPCommandBar* bar = bars.GetAt(0);
        EXPECT_EQ(CSize(24, 24), bar->GetIconSize());
        // Without a stored button size the bar answers its icon size plus the padding.
        EXPECT_EQ(c.buttonSize ? CSize(40, 40) : CSize(30, 30), bar->GetButtonSize());
        ASSERT_EQ(1, bar->GetControls()->GetCount());
        CTKPControl* loaded = bar->GetControls()->GetControlAt(0);
        EXPECT_EQ(77, loaded->GetHelpId());
        EXPECT_EQ(3, loaded->GetStyle()) << "the button's own value below 18, the base's from 18";
        // A schema that stored no width leaves the loaded control at width 0.
        EXPECT_EQ(c.width ? 55 : 0, loaded->GetWidth());
    }
}

// A saved custom image travels with its control into the command bars' image manager.
TEST(SavedControlsTest, CustomIconComesBackWithItsControl)
{
    // The saving bars register the icon in their own image manager. The loading bars' manager
    // starts without it, which is asserted below, so a set found after the load came from the
    // state.
    IniStore ini;
    const UINT kCustomIcon = 9500;
    {
        StateCommandBars bars;
        bars.SetImageManager(new CTKPImageManager());
        bars.SetStateStore(ini.Store());
        // CopyIcon gives the test its own copy of the system icon to hand to the manager.
        const IconImageHandle icon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
        ASSERT_TRUE(bars.GetImageManager()->SetIcon(icon, kCustomIcon, 16));
        bars.GetToolBar(100)->GetControls()->GetControlAt(0)->SetCustomIconId(kCustomIcon);
        bars.SaveBarLayout(L"P");
    }
    StateCommandBars bars;
    bars.SetImageManager(new CTKPImageManager());
    bars.SetStateStore(ini.Store());
    ASSERT_EQ(nullptr, bars.GetImageManager()->GetIconSet(kCustomIcon));
    bars.LoadBarLayout(L"P", TRUE);
    EXPECT_EQ(static_cast<int>(kCustomIcon), bars.GetToolBar(100)->GetControls()->GetControlAt(0)->GetCustomIconId());
    EXPECT_NE(nullptr, bars.GetImageManager()->GetIconSet(kCustomIcon));
}

// Bar 100 as a program version ships it: its buttons become its original controls.
class ShippedCommandBars : public StateCommandBars {
public:
    // Extra buttons are added before CreateOriginalControls, so they count as part of the shipped
    // originals of that version.
    explicit ShippedCommandBars(std::vector<int> extra = {})
    {
        CTKPCommandBar* bar = GetToolBar(100);
        bar->SetTitle(L"Standard");
        for (int id : extra)
            bar->GetControls()->Add(tkpControlButton, id, L"Extra");
        bar->GetControls()->CreateOriginalControls();
    }
};

// The user customised bar 100 (added 1003) under one program version; the next version ships the
// bar with a new button (1004).
TEST(SavedControlsTest, ChangedApplicationBarAsksBeforeTakingTheCustomisedOne)
{
    struct Case {
        const char* name;
        std::vector<int> savedExtra;   // customisation made before saving (none: an uncustomised bar)
        std::vector<int> shipped;      // buttons the loading version adds to its bar
        BOOL silent;
        int answer;
        size_t boxes;
        std::vector<int> ids;
    } cases[] = {
        {"same version takes the customised bar", {1003}, {}, FALSE, IDYES, 0, {1001, 1002, 1003}},
        {"new version, No takes the customised bar", {1003}, {1004}, FALSE, IDNO, 1, {1001, 1002, 1003}},
        {"new version, Yes keeps the new bar", {1003}, {1004}, FALSE, IDYES, 1, {1001, 1002, 1004}},
        {"new version, silent keeps the new bar", {1003}, {1004}, TRUE, IDNO, 0, {1001, 1002, 1004}},
        {"new version, uncustomised bar is not asked about", {}, {1004}, FALSE, IDNO, 0, {1001, 1002, 1004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        {
            // The saved state always comes from the base shipped bar, 1001 and 1002, plus that
            // case's own customisation.
            ShippedCommandBars bars;
            bars.SetStateStore(ini.Store());
            for (int id : c.savedExtra)
                bars.GetToolBar(100)->GetControls()->Add(tkpControlButton, id, L"Mine");
            bars.SaveBarLayout(L"P");
        }
        // The loading version ships c.shipped on top of 1001 and 1002, and those become its
        // originals.
        ShippedCommandBars bars(c.shipped);
        bars.SetStateStore(ini.Store());
        // The question is a Yes/No box naming the bar; the script answers it.
        size_t boxes = 0;
        bool yesNo = false, named = false;
        testsupport::ModalScript script;
        // Looks for a standard dialog window. No box yet answers false. A found box is counted,
        // must have Yes and No but no OK, must name the bar "Standard", and is closed with the
        // case's answer.
        script.Then("answer the box", [&] {
            HWND box = ::FindWindowW(L"#32770", nullptr);
            if (box == nullptr)
                return false;
            ++boxes;
            yesNo = ::GetDlgItem(box, IDYES) != nullptr && ::GetDlgItem(box, IDNO) != nullptr &&
                    ::GetDlgItem(box, IDOK) == nullptr;
            WCHAR text[512] = {};
            ::GetDlgItemTextW(box, 0xFFFF, text, 512);
            named = std::wstring(text).find(L"Standard") != std::wstring::npos;
            ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(c.answer), 0);
            return true;
        });
        script.OnAbort([] {});
        // The box runs modally inside LoadBarLayout, so the script starts before the call and
        // stops only after it returns.
        script.Start();
        bars.LoadBarLayout(L"P", c.silent);
        script.Stop();
        EXPECT_EQ(c.ids, bars.Ids());
        ASSERT_EQ(c.boxes, boxes);
        if (c.boxes != 0) {
            EXPECT_TRUE(yesNo);
            EXPECT_TRUE(named);
        }
        // The bar keeps the new version's originals, so a reset gives the shipped buttons.
        CTKPControls* original = bars.GetToolBar(100)->GetControls()->GetOriginalControls();
        ASSERT_NE(nullptr, original);
        // The originals always come from the loading version, so shipped {1004} gives 2 + 1 = 3
        // even when the customised 1001, 1002, 1003 were taken.
        EXPECT_EQ(2 + static_cast<int>(c.shipped.size()), original->GetCount());
    }
}

// A menu bar with sub-menus that nobody changed loads again without any question: its original
// controls come back with their popups and compare equal to the program's own.
TEST(SavedControlsTest, UnchangedMenusLoadWithoutAQuestion)
{
    IniStore ini;
    {
        MenuCommandBars bars;
        // Originals are created on both the saving and the loading side, so the stored originals
        // compare equal to the program's and no question arises.
        bars.GetToolBar(100)->GetControls()->CreateOriginalControls();
        bars.SetStateStore(ini.Store());
        bars.SaveBarLayout(L"P");
    }
    MenuCommandBars bars;
    bars.GetToolBar(100)->GetControls()->CreateOriginalControls();
    bars.SetStateStore(ini.Store());
    bool asked = false;
    testsupport::ModalScript script;
    // Any box that does show up is recorded and answered Yes, so the load cannot block; the test
    // then fails on `asked`.
    script.Then("no box", [&] {
        HWND box = ::FindWindowW(L"#32770", nullptr);
        if (box != nullptr) {
            asked = true;
            ::PostMessageW(box, WM_COMMAND, IDYES, 0);
        }
        return box != nullptr;
    });
    script.OnAbort([] {});
    script.Start();
    bars.LoadBarLayout(L"P", FALSE);
    script.Stop();
    EXPECT_FALSE(asked);
    CTKPControls* original = bars.GetToolBar(100)->GetControls()->GetOriginalControls();
    ASSERT_NE(nullptr, original);
    // True means the loaded controls, popups included, match the originals, so the bar counts as
    // unchanged.
    EXPECT_TRUE(original->Compare(bars.GetToolBar(100)->GetControls()));
    CTKPCommandBar* deeper = MenuCommandBars::PopupOf(MenuCommandBars::PopupOf(bars.GetToolBar(100), 2), 1);
    ASSERT_NE(nullptr, deeper);
    EXPECT_EQ(301, deeper->GetControls()->GetControlAt(0)->GetID());
}

// Only the toolbars the user made or changed store their controls.
TEST(SavedControlsTest, OnlyToolbarsTheUserMadeOrChangedAreSaved)
{
    // AddBar makes a CTKPToolBar with the single button id * 10 and takes its originals at once,
    // so each bar starts unchanged.
    class ToolBarCommandBars : public StateCommandBars {
    public:
        CTKPToolBar* AddBar(UINT id, BOOL builtIn)
        {
            CTKPToolBar* bar = new CTKPToolBar();
            bar->SetBarID(id);
            bar->SetCommandBars(this);
            bar->SetBuiltIn(builtIn);
            bar->GetControls()->Add(tkpControlButton, static_cast<int>(id) * 10, L"Button");
            bar->GetControls()->CreateOriginalControls();
            m_bars.push_back(bar);
            return bar;
        }
    };
    IniStore ini;
    ToolBarCommandBars bars;
    bars.SetStateStore(ini.Store());
    bars.AddBar(200, TRUE);                                                      // shipped, unchanged
    // Adding 2019 after the originals were taken makes bar 201 differ from them.
    bars.AddBar(201, TRUE)->GetControls()->Add(tkpControlButton, 2019, L"Mine");  // shipped, changed
    bars.AddBar(202, FALSE);                                                     // made by the user
    bars.SaveBarLayout(L"P");
    // Reads back the very archive the save wrote and lists the bars it holds.
    const Bytes archive = Expand(SavedControlsOf(ini.Store(), L"P"));
    CTKPZipMemFile file(archive.data(), static_cast<DWORD>(archive.size()));
    CArchive loading(&file, CArchive::load);
    CTKPPropExchangeArchive exchange(loading);
    exchange.ExchangeSchema();
    CTKPCommandBarList saved;
    ASSERT_TRUE(CTKPCommandBarsStateArchive::LoadBarList(&exchange, saved, nullptr));
    std::vector<UINT> ids;
    for (int i = 0; i < saved.GetCount(); ++i)
        ids.push_back(saved.GetAt(i)->GetBarID());
    // Bar 100, made by the fixture as a plain command bar without originals, is saved. Of the
    // toolbars only 200, shipped and unchanged, is left out.
    EXPECT_EQ((std::vector<UINT>{100, 201, 202}), ids);
}

// A context menu the user changed comes back changed and keeps the program's original entries;
// one the program no longer has is added.
TEST(SavedControlsTest, ChangedContextMenusAreSavedAndRestored)
{
    const UINT kMenuId = 500, kGoneMenuId = 501;
    // Builds menu `id` with Cut (601) and Copy (602), takes those as its originals, and registers
    // it among the bars' context menus.
    auto menuOf = [](CTKPCommandBars& bars, UINT id) {
        CTKPPopupBar* menu = CTKPPopupBar::CreatePopupBar(&bars);
        menu->SetBarID(id);
        menu->GetControls()->Add(tkpControlButton, 601, L"Cut");
        menu->GetControls()->Add(tkpControlButton, 602, L"Copy");
        menu->GetControls()->CreateOriginalControls();
        bars.GetContextMenus()->Add(menu);
        return menu;
    };
    IniStore ini;
    {
        StateCommandBars bars;
        bars.SetStateStore(ini.Store());
        // Menu 500 gains Paste, and menu 501 loses Cut before the save.
        menuOf(bars, kMenuId)->GetControls()->Add(tkpControlButton, 603, L"Paste");
        CTKPControls* gone = menuOf(bars, kGoneMenuId)->GetControls();
        gone->Remove(gone->GetControlAt(0));
        bars.SaveBarLayout(L"P");
    }
    StateCommandBars bars;
    bars.SetStateStore(ini.Store());
    // The loading program has menu 500 only, so menu 501 must come from the state alone.
    CTKPPopupBar* menu = menuOf(bars, kMenuId);
    bars.LoadBarLayout(L"P", TRUE);
    // The restored menu has Cut, Copy and Paste, while its originals stay the program's two
    // entries.
    ASSERT_EQ(3, menu->GetControls()->GetCount());
    EXPECT_EQ(603, menu->GetControls()->GetControlAt(2)->GetID());
    ASSERT_NE(nullptr, menu->GetControls()->GetOriginalControls());
    EXPECT_EQ(2, menu->GetControls()->GetOriginalControls()->GetCount());
    // Menu 501 is added back from the state, holding only Copy.
    CTKPCommandBar* gone = bars.GetContextMenus()->FindCommandBar(kGoneMenuId);
    ASSERT_NE(nullptr, gone);
    ASSERT_EQ(1, gone->GetControls()->GetCount());
    EXPECT_EQ(602, gone->GetControls()->GetControlAt(0)->GetID());
}

}  // namespace

namespace {

// Length of the saved controls block of bars whose control 1001 carries the caption, and whether
// it went to the state file instead of the profile.
struct StoredState {
    // Length of the stored blob, or of the file when the state went to one.
    DWORD length = 0;
    // True when the profile holds LoadFromFile "1", in which case path is the file named by the
    // Controls value.
    bool inFile = false;
    CString path;
};

// Puts the caption on control 1001 and marks it changed, saves, then measures the result: the blob
// size when it stayed in the profile, or the file's size otherwise. A missing file leaves the
// length at 0.
StoredState SaveWithCaption(const IniStore& ini, const CString& caption)
{
    StateCommandBars bars;
    bars.SetStateStore(ini.Store());
    bars.GetToolBar(100)->GetControls()->GetControlAt(0)->SetCaption(caption);
    bars.GetToolBar(100)->GetControls()->GetControlAt(0)->SetChanged();
    bars.SaveBarLayout(L"P");
    StoredState state;
    state.inFile = ini.Read(L"P-Controls", L"LoadFromFile") == L"1";
    if (!state.inFile) {
        state.length = static_cast<DWORD>(SavedControlsOf(ini.Store(), L"P").size());
        return state;
    }
    state.path = ini.Read(L"P-Controls", L"Controls");
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (::GetFileAttributesExW(state.path, GetFileExInfoStandard, &data))
        state.length = data.nFileSizeLow;
    return state;
}

// Above 16000 bytes the block goes to a hidden file beside the state, and loading reads it back.
TEST(SavedControlsTest, AStateOf16001BytesGoesToAHiddenFileAndComesBack)
{
    const DWORD kLongestInProfile = 16000;
    // Letters drawn at random hardly compress: the caption's length steers the block's length.
    std::vector<wchar_t> letters;
    // A fixed-seed linear congruential sequence makes every run use the same letters, 75 different
    // characters counting up from '0'.
    unsigned seed = 12345;
    for (int i = 0; i < 40000; ++i) {
        seed = seed * 1103515245u + 12345u;
        letters.push_back(static_cast<wchar_t>(L'0' + (seed >> 16) % 75));
    }
    auto captionOf = [&](size_t length) { return CString(letters.data(), static_cast<int>(length)); };
    IniStore ini;
    // Binary search for the shortest caption whose state is over 16000 bytes. Lengths below `low`
    // are known to fit, and `high` is known not to fit or is the end of the letters. The first
    // probe is (100 + 40000) / 2 = 20050.
    size_t low = 100, high = letters.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (SaveWithCaption(ini, captionOf(middle)).length > kLongestInProfile)
            high = middle;
        else
            low = middle + 1;
    }
    // `low` - 1 is the longest caption whose state still fits in the profile.
    const StoredState longest = SaveWithCaption(ini, captionOf(low - 1));
    EXPECT_FALSE(longest.inFile);
    EXPECT_LE(longest.length, kLongestInProfile);
    const StoredState state = SaveWithCaption(ini, captionOf(low));
    ASSERT_TRUE(state.inFile);
    // The first caption over the bound must give a file of exactly 16001 bytes, which pins the
    // bound at 16000.
    ASSERT_EQ(kLongestInProfile + 1, state.length) << "the caption of " << low << " letters";
    const DWORD attributes = ::GetFileAttributesW(state.path);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    EXPECT_NE(0u, attributes & FILE_ATTRIBUTE_HIDDEN);
    StateCommandBars bars;
    // The fresh bars load through the file the profile names and must get the long caption back.
    const std::vector<CString> logged = bars.LoadLayoutFrom(ini.Store());
    EXPECT_TRUE(logged.empty()) << (logged.empty() ? "" : CStringA(logged[0]).GetString());
    EXPECT_EQ(captionOf(low), bars.GetToolBar(100)->GetControls()->GetControlAt(0)->GetCaption());
    ::SetFileAttributesW(state.path, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(state.path);
}

} // namespace

namespace {

// The controls of the tampered rows, saved with sound values, load as saved.
TEST(SavedControlsTest, SoundSizesStylesAndMarginsLoadAsSaved)
{
    // Each row repeats a kind of value the tampered cases use, but set at or inside its bound. For
    // example, a width equal to kMaxSavedLength and a popup chain exactly kMaxPopupDepth deep must
    // load without a logged line.
    const struct {
        const char* name;
        int type;
        std::function<void(CTKPControl*)> set;
    } cases[] = {
        {"button width", tkpControlButton, [](CTKPControl* c) { c->SetWidth(CTKPControl::kMaxSavedLength); }},
        {"edit width and style", tkpControlEdit,
         [](CTKPControl* c) {
             c->SetWidth(120);
             static_cast<CTKPControlEdit*>(c)->SetEditStyle(ES_NUMBER);
         }},
        {"combo box width", tkpControlComboBox, [](CTKPControl* c) { c->SetWidth(200); }},
        {"gallery margin", tkpControlGallery,
         [](CTKPControl* c) { static_cast<CTKPControlGallery*>(c)->SetMargins(CRect(1, 2, 3, 4)); }},
        {"custom control borders and size", tkpControlCustom,
         [](CTKPControl* c) {
             static_cast<CTKPControlCustom*>(c)->SetBorders(CRect(1, 2, 3, CTKPControl::kMaxSavedLength));
             static_cast<CTKPControlCustom*>(c)->SetSize(CSize(CTKPControl::kMaxSavedLength, 22));
         }},
        {"popup chain as deep as the bound", CTKPControlPopup::kTypePopup,
         [](CTKPControl* c) { NestPopups(c, CTKPCommandBarsStateArchive::kMaxPopupDepth); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        {
            StateCommandBars bars;
            bars.SetStateStore(ini.Store());
            // Every listed type must be creatable through Add, or the row would test nothing.
            CTKPControl* control = bars.GetToolBar(100)->GetControls()->Add(c.type, 1004, L"Four");
            ASSERT_NE(nullptr, control);
            c.set(control);
            bars.SaveBarLayout(L"P");
        }
        StateCommandBars bars;
        const std::vector<CString> logged = bars.LoadLayoutFrom(ini.Store());
        EXPECT_TRUE(logged.empty()) << (logged.empty() ? "" : CStringA(logged[0]).GetString());
        EXPECT_EQ((std::vector<int>{1001, 1002, 1004}), bars.Ids());
    }
}

} // namespace

namespace {

// An opaque square picture of the size, as a 32-bit bitmap.
void SetSquarePicture(CTKPImageManager* images, UINT id, int side)
{
    // Makes a 32-bit top-down DIB, which the negative height selects, fills every one of its side
    // * side pixels with one value, and registers it as the picture for `id` at size `side`.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The top byte of each 32-bit pixel is the alpha channel, 0xFF, which keeps the picture
    // opaque.
    std::fill_n(static_cast<DWORD*>(bits), side * side, 0xFF2080C0u);
    IconImageHandle picture;
    picture.SetBitmap(bitmap);
    ASSERT_TRUE(images->SetIcon(picture, id, side));
}

// Saves state "P" in which the first control of bar 100 shows the 16-pixel custom icon `icon`;
// a damaged state holds, after it, a control with a height no load admits.
void SaveStateWithCustomIcon(IniStore& ini, UINT icon, bool damaged)
{
    // Saves bar 100 with control 1001 showing a 16-pixel picture under `icon`. When damaged,
    // control 1002 gets height -40, the same value the "negative control height" case shows is
    // refused.
    StateCommandBars bars;
    bars.SetImageManager(new CTKPImageManager());
    bars.SetStateStore(ini.Store());
    SetSquarePicture(bars.GetImageManager(), icon, 16);
    bars.GetToolBar(100)->GetControls()->GetControlAt(0)->SetCustomIconId(static_cast<int>(icon));
    if (damaged)
        bars.GetToolBar(100)->GetControls()->GetControlAt(1)->SetHeight(-40);
    bars.SaveBarLayout(L"P");
}

// A state refused for damage found after a control's custom icon was read leaves the bars' image
// manager as it was: the icon set of that id keeps its icons, no set is added and the ids new
// pictures get stay where they were.
TEST(SavedControlsTest, ARefusedStateLeavesTheImageManagerAsItWas)
{
    // The loading image manager already holds a 24-pixel picture at 9500. After the refused load
    // that set must be untouched, no 16-pixel picture may appear, no new set may exist for the
    // other id, and the highest id must not move.
    const UINT kInUse = 9500;
    struct Case {
        const char* name;
        UINT customIcon;
    } cases[] = {
        {"custom icon of an id in use", kInUse},
        {"custom icon at the top of the command ids", static_cast<UINT>(CTKPControl::kMaxCustomIconId)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        // The damage lies in the control after the one with the icon.
        SaveStateWithCustomIcon(ini, c.customIcon, true);
        StateCommandBars bars;
        bars.SetImageManager(new CTKPImageManager());
        bars.SetStateStore(ini.Store());
        CTKPImageManager* images = bars.GetImageManager();
        // Registered before the load, so a partly applied load would show as an added 16-pixel
        // picture at this id.
        SetSquarePicture(images, kInUse, 24);
        // Taken before the load, so an id handed out during a refused load shows up as a change.
        const UINT highest = images->GetHighestId();
        RecordingSink sink;
        CTKPDiagnosticLog::Sink::Scoped scoped(sink);
        bars.LoadBarLayout(L"P", TRUE);
        // Exactly one logged line is how the test knows the load was refused.
        ASSERT_EQ(1u, sink.lines.size()) << "the state is refused";
        EXPECT_EQ((std::vector<int>{1001, 1002}), bars.Ids());
        EXPECT_TRUE(images->HasIcon(kInUse, 24));
        EXPECT_FALSE(images->HasIcon(kInUse, 16));
        if (c.customIcon != kInUse)
            EXPECT_EQ(nullptr, images->GetIconSet(c.customIcon));
        EXPECT_EQ(highest, images->GetHighestId());
    }
}

// A control list loaded by itself, as an application loads its own copy of a state: the list's
// custom icons reach the bars' image manager with the list, and not at all when the list is
// refused for damage found after a control's icon was read.
TEST(SavedControlsTest, AControlListLoadedByItselfBringsItsIconsOnlyWhole)
{
    // Loads the saved control list through LoadCommandBarList instead of LoadBarLayout. A sound
    // list must replace the 24-pixel set at 9500 with its 16-pixel picture, and a damaged one must
    // leave the manager as it was.
    const UINT kInUse = 9500;
    struct Case {
        const char* name;
        bool damaged;
    } cases[] = {
        {"sound list", false},
        {"list damaged after the icon", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini;
        SaveStateWithCustomIcon(ini, kInUse, c.damaged);
        Bytes stream = Expand(SavedControlsOf(ini.Store(), L"P"));
        ASSERT_FALSE(stream.empty());
        StateCommandBars bars;
        bars.SetImageManager(new CTKPImageManager());
        CTKPImageManager* images = bars.GetImageManager();
        SetSquarePicture(images, kInUse, 24);
        const UINT highest = images->GetHighestId();
        CTKPCommandBarList list;
        BOOL loaded = FALSE;
        // An MFC exception escaping the load is caught and deleted, leaving loaded at FALSE just
        // as a refusing return would.
        try {
            CMemFile file(stream.data(), static_cast<UINT>(stream.size()));
            CArchive archive(&file, CArchive::load);
            CTKPPropExchangeArchive exchange(archive);
            exchange.ExchangeSchema();
            loaded = bars.LoadCommandBarList(&exchange, &list);
        } catch (CException* error) {
            error->Delete();
        }
        // A sound list loads and a damaged one does not.
        EXPECT_EQ(!c.damaged, loaded != FALSE);
        // A list that loads whole replaces the set of its id; a refused one leaves it alone.
        EXPECT_EQ(c.damaged, images->HasIcon(kInUse, 24) != FALSE);
        EXPECT_EQ(!c.damaged, images->HasIcon(kInUse, 16) != FALSE);
        if (c.damaged)
            EXPECT_EQ(highest, images->GetHighestId());
    }
}

} // namespace
