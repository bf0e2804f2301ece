// The report list as the main window shows it over disks with hidden partitions and a simple
// dynamic volume: one row for each space the map shows, its layout named, and room for every
// row in its pane.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "CChildFrame.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "NEalControl.h"

namespace {

// The 16 MB reserved partition of a GPT disk and a hidden part of an MBR disk, as real
// machines have them; a simple volume on a dynamic disk.
const wchar_t kDiskSet[] =
    L"disk number=0 type=gpt capacity=100G\n"
    L"partition start=1M size=100M fs=FAT32 label=\"EFI\" used=28M\n"
    L"partition start=101M size=16M hidden=1\n"
    L"partition start=117M size=40G fs=NTFS label=\"Windows\" letter=C used=20G\n"
    L"disk number=1 type=basic capacity=100G\n"
    L"partition start=1M size=500M hidden=1\n"
    L"partition start=501M size=30G fs=NTFS label=\"Data\" letter=D used=5G\n"
    L"volume id=scratch type=simple fs=NTFS label=\"Scratch\" letter=T used=1G\n"
    L"disk number=2 type=dynamic capacity=100G\n"
    L"part volume=scratch start=1M size=10G\n";

const int kNameColumn = 1;
const int kLayoutColumn = 2;

std::wstring ItemText(HWND list, int row, int column)
{
    wchar_t text[256] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

class ReportRowsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        ASSERT_NE(nullptr, g_reportView);
        m_list = g_reportView->GetListCtrl().GetSafeHwnd();
        ASSERT_NE(nullptr, m_list);
        testsupport::PumpUntil([&] { return Rows() >= 4; }, 5000);
        testsupport::PumpMessages();
    }
    int Rows() { return static_cast<int>(::SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0)); }

    HWND m_list = nullptr;
};

} // namespace

TEST_F(ReportRowsTest, HoldsOneNamedRowForEachSpaceTheMapShows)
{
    std::set<std::wstring> names;
    for (int row = 0; row < Rows(); ++row) {
        const std::wstring name = ItemText(m_list, row, kNameColumn);
        EXPECT_FALSE(name.empty()) << "row " << row;
        names.insert(name);
    }
    EXPECT_EQ((std::set<std::wstring>{L"EFI ", L"Windows (C)", L"Data (D)", L"Scratch (T)"}), names);
    EXPECT_EQ(4, Rows());
}

TEST_F(ReportRowsTest, ASimpleVolumeAndAPartitionAreBothSimpleLayouts)
{
    for (int row = 0; row < Rows(); ++row) {
        const std::wstring name = ItemText(m_list, row, kNameColumn);
        if (name == L"Scratch (T)" || name == L"Data (D)")
            EXPECT_EQ(L"Simple", ItemText(m_list, row, kLayoutColumn)) << name;
    }
}

TEST_F(ReportRowsTest, ItsPaneHasRoomForEveryRow)
{
    CChildFrame* child = g_childFrame;
    ASSERT_NE(nullptr, child);
    m_frame->MoveWindow(0, 0, 1200, 1000);
    testsupport::PumpMessages();
    child->RecalcRows();
    testsupport::PumpMessages();
    // The window is tall enough for both the list and the map: the list shows all its rows.
    const int perPage = static_cast<int>(::SendMessageW(m_list, LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_GE(perPage, Rows());
    RECT client = {};
    ::GetClientRect(m_list, &client);
    RECT last = {LVIR_BOUNDS};
    ASSERT_TRUE(::SendMessageW(m_list, LVM_GETITEMRECT, static_cast<WPARAM>(Rows() - 1), reinterpret_cast<LPARAM>(&last)));
    EXPECT_LE(last.bottom, client.bottom);
}
