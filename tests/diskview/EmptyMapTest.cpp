// A map without drive rows says so where the rows would be, with what the engine said at its
// start when it said something, in its window text and on its face; a map with rows says
// nothing, and what the engine said then no longer explains a later empty map.
#include "DibCanvas.h"
#include "DiskMapTexts.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

namespace {

const wchar_t kNoDisks[] = L"# the engine sees no disk\n";

class EmptyMapTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return kNoDisks; }

    static std::wstring Text(UINT id)
    {
        CString text;
        text.LoadString(id);
        return static_cast<LPCWSTR>(text);
    }

    std::wstring WindowText()
    {
        wchar_t text[1024] = {};
        ::GetWindowTextW(m_view->GetSafeHwnd(), text, 1024);
        return text;
    }

    // How many pixels of the map's face, drawn as WM_PRINTCLIENT draws it, are not its background.
    int DrawnPixels()
    {
        CRect client;
        m_view->GetClientRect(&client);
        testsupport::DibCanvas canvas(client.Width(), client.Height());
        m_view->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
        return client.Width() * client.Height() - canvas.Count(client, hvdv::CLibConfig::Current()->ViewBackColour());
    }
};

} // namespace

TEST_F(EmptyMapTest, SaysNoDiskWasFoundAndWhatTheEngineSaidUntilItShowsDisks)
{
    ASSERT_EQ(0, m_view->RowCount());
    EXPECT_EQ(Text(IDS_MAP_NO_DISKS), m_view->EmptyMapNote());
    EXPECT_EQ(m_view->EmptyMapNote(), WindowText());
    const int plainNote = DrawnPixels();
    EXPECT_GT(plainNote, 0);

    // The engine's words, as it wrote them, below.
    const std::wstring said
        = L"rovivad: disk set \"C:\\sets\\lab.txt\" refused: line 7: overlaps the partition of line 5";
    m_view->SetEngineReport(said);
    m_view->Rebuild();
    const std::wstring expected
        = Text(IDS_MAP_NO_DISKS) + L"\r\n\r\n" + hvdv::FormatText(Text(IDS_MAP_ENGINE_SAYS).c_str(), said.c_str());
    EXPECT_EQ(expected, m_view->EmptyMapNote());
    EXPECT_EQ(expected, WindowText());
    EXPECT_GT(DrawnPixels(), plainNote);

    // Disks shown: nothing said.
    Load(ModelDiskSet());
    m_view->Rebuild();
    testsupport::PumpMessages();
    ASSERT_LT(0, m_view->RowCount());
    EXPECT_EQ(L"", m_view->EmptyMapNote());
    EXPECT_EQ(L"", WindowText());

    // Gone again: the word that none was found, without the engine's old words.
    Load(kNoDisks);
    m_view->Rebuild();
    testsupport::PumpMessages();
    EXPECT_EQ(Text(IDS_MAP_NO_DISKS), m_view->EmptyMapNote());
    EXPECT_EQ(plainNote, DrawnPixels());
}
