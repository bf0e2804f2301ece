// The program's process-wide objects exist before anything of default order is built, so the
// first gadget or logger user finds them; what static construction registers and takes is in
// place before the main function runs. (The order itself, and the order of destruction at exit,
// is read from the program in ProgramTest.)
#include <gtest/gtest.h>
#include "CArchive.h"
#include "CDiskViewConfig.h"
#include "CLog.h"
#include "CMemFile.h"
#include "CRuntimeClass.h"
#include "CTKPRegisteredMessages.h"
#include "CTKPToolBar.h"

namespace {

// Built with the default order, after every object the program orders explicitly and, as this
// file is linked before the libraries, after the libraries' own objects of default order.
struct ConstructionProbe {
    bool configurationCurrent;
    UINT notificationSinkMessage;
    UINT calendarMessage;
    ConstructionProbe()
        : configurationCurrent(hvdv::CLibConfig::Current() == &g_diskViewConfig),
          notificationSinkMessage(CTKPRegisteredMessages::NotificationSinkMTOnEvent()),
          calendarMessage(CTKPRegisteredMessages::CalendarSwitchView())
    {
    }
};
ConstructionProbe g_probe;

} // namespace

TEST(StaticOrder, DiskMapConfigurationIsCurrentBeforeMain)
{
    EXPECT_TRUE(g_probe.configurationCurrent);
}

TEST(StaticOrder, TheToolkitsWindowMessagesAreRegisteredBeforeMain)
{
    EXPECT_NE(0u, g_probe.notificationSinkMessage);
    EXPECT_NE(0u, g_probe.calendarMessage);
    EXPECT_NE(g_probe.notificationSinkMessage, g_probe.calendarMessage);
    EXPECT_EQ(::RegisterWindowMessageW(L"TKPNotificationSinkMTOnEvent"), g_probe.notificationSinkMessage);
    EXPECT_EQ(::RegisterWindowMessageW(L"TKPCalendarSwitchView"), g_probe.calendarMessage);
}

namespace {

// Changes system colours for one test and puts them back.
class ScopedSystemColours {
public:
    ScopedSystemColours(const std::vector<int>& indexes, COLORREF colour) : m_indexes(indexes)
    {
        for (int index : m_indexes)
            m_old.push_back(::GetSysColor(index));
        const std::vector<COLORREF> changed(m_indexes.size(), colour);
        m_changed = ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), changed.data()) != FALSE;
    }
    ~ScopedSystemColours()
    {
        if (m_changed)
            ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), m_old.data());
    }
    bool Changed() const { return m_changed; }
    COLORREF Old(size_t at) const { return m_old[at]; }

private:
    std::vector<int> m_indexes;
    std::vector<COLORREF> m_old;
    bool m_changed = false;
};

} // namespace

// The map's start-up colours are those of the scheme before the main function ran, even when
// the map first asks for them after the scheme changed.
TEST(StaticOrder, TheMapKeepsTheColoursOfTheSchemeAtStart)
{
    const std::vector<int> indexes = {COLOR_HIGHLIGHT, COLOR_GRAYTEXT, COLOR_BTNFACE, COLOR_WINDOW};
    const COLORREF changedColour = RGB(1, 2, 3);
    ScopedSystemColours changed(indexes, changedColour);
    ASSERT_TRUE(changed.Changed());
    ASSERT_EQ(changedColour, ::GetSysColor(COLOR_WINDOW));
    const hvdv::CLibConfig config;
    struct Slot {
        int slot;
        COLORREF (hvdv::CLibConfig::*colour)() const;
        size_t index;
    };
    static const Slot slots[] = {
        {27, &hvdv::CLibConfig::HighlightColour, 0}, {55, &hvdv::CLibConfig::UsageBarColour, 1},
        {56, &hvdv::CLibConfig::FaceColour, 2},      {57, &hvdv::CLibConfig::ViewBackColour, 2},
        {58, &hvdv::CLibConfig::RowBackColour, 3},   {59, &hvdv::CLibConfig::SpaceBackColour, 3},
    };
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.slot);
        const COLORREF value = (config.*slot.colour)();
        EXPECT_EQ(changed.Old(slot.index), value);
        EXPECT_NE(changedColour, value);
    }
}

namespace {

// The toolkit's classes that the program carries and that saved bars name, with their schema.
const char* const kSerialisableClasses[] = {
    "CTKPControlComboBox", "CTKPControlComboBoxPopupBar", "CTKPControlComboBoxList", "CTKPCommandBar",
    "CTKPTaskPanelGroup", "CTKPControl", "CTKPTaskPanelGroupItem", "CTKPToolBar", "CTKPControlGallery",
    "CTKPControlComboBoxGalleryPopupBar", "CTKPControlEdit", "CTKPPopupBar", "CTKPPopupToolBar", "CTKPMenuBar",
    "CTKPControlWindowList", "CTKPControlToolbars", "CTKPControlOleItems", "CTKPControlRecentFileList",
    "CTKPControlSelector", "CTKPControlWorkspaceActions", "CTKPControlLabel", "CTKPControlCheckBox",
    "CTKPControlRadioButton", "CTKPControlPopup", "CTKPControlButton", "CTKPControlCustom", "CTKPDialogBar",
};
const UINT kToolkitSchema = VERSIONABLE_SCHEMA | 0x15;

} // namespace

TEST(StaticOrder, TheToolkitsSerialisableClassesAreRegisteredWithTheirSchema)
{
    for (const char* name : kSerialisableClasses) {
        const CRuntimeClass* found = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, found) << name;
        EXPECT_EQ(kToolkitSchema, found->m_wSchema) << name;
    }
}

// A bar's class record is saved with the schema 0x15; one saved before with 0xFFFF still loads.
TEST(StaticOrder, SavedClassRecordsCarryTheSchemaAndOlderOnesStillLoad)
{
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        store.WriteClass(RUNTIME_CLASS(CTKPToolBar));
        store.Close();
    }
    const ULONGLONG length = file.GetLength();
    ASSERT_GT(length, 6u);
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The new-class tag (2 bytes), then the schema word.
    EXPECT_EQ(0x15, bytes[2] | (bytes[3] << 8));

    for (WORD schema : {WORD(0x15), WORD(0xFFFF)}) {
        bytes[2] = static_cast<BYTE>(schema & 0xFF);
        bytes[3] = static_cast<BYTE>(schema >> 8);
        CMemFile saved;
        saved.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        saved.SeekToBegin();
        CArchive load(&saved, CArchive::load);
        UINT loadedSchema = 0;
        EXPECT_EQ(RUNTIME_CLASS(CTKPToolBar), load.ReadClass(nullptr, &loadedSchema)) << schema;
        EXPECT_EQ(schema, loadedSchema);
    }
}
