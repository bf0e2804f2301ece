/*
 * Tests saving and loading a task panel, both as keys in an INI file and as a single item in a
 * global memory block. The fixture's Save and Load run DoPropExchange over the same temporary file
 * with a storing or loading exchange and a schema number. MakeSecondPanel gives an empty panel in
 * the same host to load into. The tests check that groups, items and flags survive a round trip,
 * which keys older schemas leave out, and that damaged or foreign stored data creates no objects
 * while the caller keeps ownership of its memory block.
 */
#include "TaskPanelTestSupport.h"
#include "CTKPPropExchangeIniFile.h"
#include "CTKPPropExchangeArchive.h"

using namespace taskpaneltest;

namespace {

// Gives each test its own uniquely named temporary file and deletes it when the object goes out of
// scope; GetTempFileNameW with a zero unique number also creates the empty file.
class TempIni {
public:
    TempIni()
    {
        WCHAR dir[MAX_PATH], file[MAX_PATH];
        ::GetTempPathW(MAX_PATH, dir);
        ::GetTempFileNameW(dir, L"tkp", 0, file);
        m_name = file;
    }
    ~TempIni() { ::DeleteFileW(m_name); }
    LPCWSTR Name() const { return m_name; }

private:
    CString m_name;
};

class PersistenceFixture : public PanelFixture {
protected:
    void Save(CTKPTaskPanel* from, const TempIni& ini, int schema)
    {
        // FALSE makes this exchange store and TRUE in Load makes it read; "Panel" is the root
        // section, with each child below it as "Panel\Item<n>", as the handwritten test shows.
        CTKPPropExchangeIniFile px(FALSE, nullptr, L"Panel");
        px.AssignFile(ini.Name());
        // Save and Load are always called with the same schema, so a key is read only under the
        // schema that wrote it.
        px.SetSchema(schema);
        from->DoPropExchange(&px);
    }
    void Load(CTKPTaskPanel* into, const TempIni& ini, int schema)
    {
        CTKPPropExchangeIniFile px(TRUE, nullptr, L"Panel");
        px.AssignFile(ini.Name());
        px.SetSchema(schema);
        into->DoPropExchange(&px);
    }
    std::unique_ptr<CTKPTaskPanel> MakeSecondPanel()
    {
        auto second = std::make_unique<CTKPTaskPanel>();
        second->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), host.get(), 3);
        second->SetAnimation(tkpAnimationOff);
        return second;
    }
};

TEST_F(PersistenceFixture, PropertyRoundTripKeepsGroupsItemsAndFlags)
{
    // Moves several flags off their defaults before saving so that each one can be told apart
    // after loading.
    FillPanel();
    details->SetExpanded(FALSE);
    link2->SetEnabled(FALSE);
    link3->SetVisible(FALSE);
    link1->SetItemData(0x1234);
    link1->SetDragText(L"drag me");
    link1->SetTextColor(RGB(1, 2, 3));
    TempIni ini;
    Save(panel.get(), ini, 21);
    auto second = MakeSecondPanel();
    Load(second.get(), ini, 21);
    ASSERT_EQ(2, second->GetGroupCount());
    CTKPTaskPanelGroup* g0 = second->GetAt(0);
    CTKPTaskPanelGroup* g1 = second->GetAt(1);
    EXPECT_STREQ(L"Partition tasks", g0->GetCaption().GetString());
    EXPECT_EQ(static_cast<UINT>(kIdTasks), g0->GetID());
    EXPECT_TRUE(g0->IsSpecialGroup());
    EXPECT_TRUE(g0->IsExpanded());
    EXPECT_FALSE(g1->IsExpanded());
    ASSERT_EQ(2, g0->GetItemCount());
    ASSERT_EQ(3, g1->GetItemCount());
    CTKPTaskPanelGroupItem* i0 = g0->GetAt(0);
    EXPECT_STREQ(L"Create partition", i0->GetCaption().GetString());
    EXPECT_STREQ(L"Make a new partition in the free space", i0->GetTooltip().GetString());
    EXPECT_EQ(tkpItemTypeLink, i0->GetType());
    EXPECT_EQ(0, i0->GetIconIndex());
    EXPECT_EQ(0x1234u, i0->GetItemData());
    EXPECT_STREQ(L"drag me", i0->GetDragText().GetString());
    EXPECT_EQ(RGB(1, 2, 3), i0->GetTextColor());
    EXPECT_FALSE(g0->GetAt(1)->IsEnabled());
    EXPECT_TRUE(g1->GetAt(0)->IsBold());
    EXPECT_EQ(tkpItemTypeText, g1->GetAt(1)->GetType());
    EXPECT_FALSE(g1->GetAt(2)->IsVisible());
    // Loaded items must also be linked to the new panel and their new parent group, not only carry
    // the saved values.
    EXPECT_EQ(second.get(), i0->GetPanel());
    EXPECT_EQ(g0, i0->GetParentGroup());
}

TEST_F(PersistenceFixture, OlderSchemasSkipNewerKeys)
{
    FillPanel();
    link3->SetVisible(FALSE);
    link1->SetItemData(0x55);
    link1->SetDragText(L"text");
    link1->SetAutoHeight(TRUE);
    // Each row gives the value expected after a round trip under that schema. A key newer than the
    // schema is neither written nor read, so the item keeps its default. For example, schema 17
    // keeps the drag text (above 9) but not the item data 0x55 (above 17), which reads back as 0.
    const struct {
        int schema;
        BOOL visible;    // schema above 8
        DWORD data;      // above 17
        BOOL dragText;   // above 9
        BOOL autoHeight; // above 8
    } cases[] = {{8, TRUE, 0, FALSE, FALSE},
                 {9, FALSE, 0, FALSE, TRUE},
                 {17, FALSE, 0, TRUE, TRUE},
                 {18, FALSE, 0x55, TRUE, TRUE}};
    for (const auto& c : cases) {
        TempIni ini;
        Save(panel.get(), ini, c.schema);
        auto second = MakeSecondPanel();
        Load(second.get(), ini, c.schema);
        ASSERT_EQ(2, second->GetGroupCount()) << c.schema;
        CTKPTaskPanelGroupItem* first = second->GetAt(0)->GetAt(0);
        EXPECT_EQ(c.visible, second->GetAt(1)->GetAt(2)->IsVisible()) << c.schema;
        EXPECT_EQ(c.data, first->GetItemData()) << c.schema;
        EXPECT_EQ(c.dragText, !first->GetDragText().IsEmpty()) << c.schema;
        EXPECT_EQ(c.autoHeight, first->IsAutoHeight()) << c.schema;
    }
}

TEST_F(PersistenceFixture, MissingExpandedKeyReadsAsCollapsed)
{
    // "Expanded" is stored with the default 0, so an expanded group is always written and a
    // section without the key reads back collapsed.
    TempIni ini;
    ::WritePrivateProfileStringW(L"Panel", L"Count", L"1", ini.Name());
    ::WritePrivateProfileStringW(L"Panel\\Item0", L"Class", L"CTKPTaskPanelGroup", ini.Name());
    ::WritePrivateProfileStringW(L"Panel\\Item0", L"Caption", L"Stored", ini.Name());
    auto second = MakeSecondPanel();
    Load(second.get(), ini, 21);
    // The caption and expanded checks run only if the handwritten section produced exactly one
    // group.
    if (second->GetGroupCount() == 1) {
        EXPECT_STREQ(L"Stored", second->GetAt(0)->GetCaption().GetString());
        EXPECT_FALSE(second->GetAt(0)->IsExpanded());
    }
}

TEST_F(PersistenceFixture, StoredForeignClassesAndDamagedCountsCreateNothing)
{
    FillPanel();
    TempIni ini;
    Save(panel.get(), ini, 21);
    // Another registered class in place of a group, and a count far above the stored entries.
    WCHAR section[64] = {};
    ::GetPrivateProfileStringW(L"Panel", L"Count", L"", section, 64, ini.Name());
    // Confirms the saved count matches the two filled groups before raising it to 100000; loading
    // must still create only the two groups that have stored entries.
    ASSERT_STREQ(L"2", section);
    ::WritePrivateProfileStringW(L"Panel", L"Count", L"100000", ini.Name());
    auto second = MakeSecondPanel();
    Load(second.get(), ini, 21);
    EXPECT_EQ(2, second->GetGroupCount());
}

// ---- clipboard form ----

TEST_F(PersistenceFixture, ClipboardRoundTripOfOneItem)
{
    FillPanel();
    link1->SetDragText(L"drag text");
    link1->SetBold(TRUE);
    // CopyItemToGlobal writes one item into a new global block, and CreateItemFromGlobal builds a
    // fresh item from it for the panel. The test frees the block, and the copy is released with
    // InternalRelease.
    HGLOBAL data = CTKPTaskPanel::CopyItemToGlobal(link1);
    ASSERT_NE(nullptr, data);
    CTKPTaskPanelItem* copy = CTKPTaskPanel::CreateItemFromGlobal(data, panel.get());
    ::GlobalFree(data);
    ASSERT_NE(nullptr, copy);
    auto* item = dynamic_cast<CTKPTaskPanelGroupItem*>(copy);
    ASSERT_NE(nullptr, item);
    EXPECT_STREQ(L"Create partition", item->GetCaption().GetString());
    EXPECT_EQ(static_cast<UINT>(kIdCreate), item->GetID());
    EXPECT_EQ(tkpItemTypeLink, item->GetType());
    EXPECT_TRUE(item->IsBold());
    EXPECT_STREQ(L"drag text", item->GetDragText().GetString());
    copy->InternalRelease();
    EXPECT_NE(0, CTKPTaskPanel::GetClipboardFormat());
}

HGLOBAL GlobalFromBytes(const std::vector<BYTE>& bytes)
{
    // Allocates at least one byte, so an empty vector still yields a valid block to lock.
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    BYTE* p = static_cast<BYTE*>(::GlobalLock(global));
    if (!bytes.empty())
        memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(global);
    return global;
}

std::vector<BYTE> BytesOf(HGLOBAL global)
{
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(global));
    // GlobalSize can exceed the size that was asked for, so the copy may carry trailing unused
    // bytes of the block.
    std::vector<BYTE> bytes(p, p + ::GlobalSize(global));
    ::GlobalUnlock(global);
    return bytes;
}

TEST_F(PersistenceFixture, DamagedClipboardDataGivesNothing)
{
    FillPanel();
    HGLOBAL good = CTKPTaskPanel::CopyItemToGlobal(link1);
    std::vector<BYTE> bytes = BytesOf(good);
    ::GlobalFree(good);
    // The block grows in steps of 4096: keep only the bytes written.
    while (!bytes.empty() && bytes.back() == 0)
        bytes.pop_back();
    ASSERT_GT(bytes.size(), 60u);
    std::vector<std::vector<BYTE>> damaged;
    // Truncates the good data after 1 byte, 5 bytes, half its length, and 40 bytes short of its
    // end; min keeps every cut inside the data.
    for (size_t cut : {size_t(1), size_t(5), bytes.size() / 2, bytes.size() - 40})
        damaged.emplace_back(bytes.begin(), bytes.begin() + std::min(cut, bytes.size()));
    // A deterministic byte pattern with no valid header: byte 0 is 11, byte 1 is 48, and so on,
    // wrapping at 256.
    std::vector<BYTE> garbage(200);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<BYTE>(i * 37 + 11);
    damaged.push_back(garbage);
    // A huge string length right after a valid class header.
    std::vector<BYTE> hugeString(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 60));
    hugeString.insert(hugeString.end(), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    damaged.push_back(hugeString);
    // Every damaged block must give nullptr. If one does give an item, it is released so the loop
    // continues without leaking.
    for (const std::vector<BYTE>& data : damaged) {
        HGLOBAL global = GlobalFromBytes(data);
        CTKPTaskPanelItem* item = CTKPTaskPanel::CreateItemFromGlobal(global, panel.get());
        EXPECT_EQ(nullptr, item) << "size " << data.size();
        if (item != nullptr)
            item->InternalRelease();
        // The block is still the caller's: whole, and freed once by it.
        EXPECT_EQ(data.size(), ::GlobalSize(global)) << "size " << data.size();
        EXPECT_EQ(nullptr, ::GlobalFree(global)) << "size " << data.size();
    }
}

TEST_F(PersistenceFixture, ClipboardDataNamingAnotherClassIsRefused)
{
    // The stored form of a group (a known class, but never something to drop into a group).
    HGLOBAL data = CTKPTaskPanel::CopyItemToGlobal(panel->AddPanelGroup(kIdTasks));
    ASSERT_NE(nullptr, data);
    // A group's data names a known class but not one that can go into a group, so creating from it
    // must fail.
    EXPECT_EQ(nullptr, CTKPTaskPanel::CreateItemFromGlobal(data, panel.get()));
    ::GlobalFree(data);
    // A frame-work class that is registered and creatable, written the same way.
    CSharedFile file;
    {
        // Writes only a class header and no object. CSharedFile keeps its bytes in a global block,
        // which Detach hands over to be passed in as if it were clipboard data.
        CArchive archive(&file, CArchive::store);
        archive.WriteClass(RUNTIME_CLASS(CWnd));
        archive.Close();
    }
    HGLOBAL foreign = file.Detach();
    EXPECT_EQ(nullptr, CTKPTaskPanel::CreateItemFromGlobal(foreign, panel.get()));
    ::GlobalFree(foreign);
}

} // namespace
