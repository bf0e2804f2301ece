// What the shown map puts on the screen: after every change that repaints it (its first paint,
// a selection, a rescan that changed one block, a resize, a scroll) the screen under each row
// that shows (a row wider than the view shows a part of itself) equals the prints of the row and of its blocks (each window's WM_PRINTCLIENT), so
// no paint left a stale or half-drawn picture behind.
#include "CDiskviewGpt.h"
#include "CDiskviewUnallocated.h"
#include "MapViewFixture.h"
#include "ScreenCapture.h"
#include "WindowProbe.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

const long long kGb = 1024LL * 1024 * 1024;

class MapOnScreenTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"A\" used=1G\n"
               L"partition start=40G size=10G fs=NTFS label=\"B\" used=5G\n"
               L"disk number=1 type=basic capacity=100G\n"
               L"partition start=1M size=20G fs=NTFS label=\"C\" letter=P used=2G\n"
               L"extended start=40G size=30G\n"
               L"logical start=41985M size=10G fs=NTFS label=\"L\" letter=W used=1G\n"
               L"disk number=2 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"E\" used=1G\n"
               L"disk number=3 type=gpt capacity=100G\n"
               L"partition start=1M size=30G fs=FAT32 label=\"G\" used=9G\n"
               // Wider than the view: the view shows a part of the row.
               L"disk number=4 type=gpt capacity=100G\n"
               L"partition start=1G size=1G fs=NTFS label=\"W0\" used=100M\n"
               L"partition start=3G size=1G fs=NTFS label=\"W1\" used=100M\n"
               L"partition start=5G size=1G fs=NTFS label=\"W2\" used=100M\n"
               L"partition start=7G size=1G fs=NTFS label=\"W3\" used=100M\n"
               L"partition start=9G size=1G fs=NTFS label=\"W4\" used=100M\n"
               L"partition start=11G size=1G fs=NTFS label=\"W5\" used=100M\n"
               L"partition start=13G size=1G fs=NTFS label=\"W6\" used=100M\n"
               L"partition start=15G size=1G fs=NTFS label=\"W7\" used=100M\n"
               L"partition start=17G size=1G fs=NTFS label=\"W8\" used=100M\n"
               L"partition start=19G size=1G fs=NTFS label=\"W9\" used=100M\n"
               L"partition start=21G size=1G fs=NTFS label=\"W10\" used=100M\n"
               L"partition start=23G size=1G fs=NTFS label=\"W11\" used=100M\n"
               L"partition start=25G size=1G fs=NTFS label=\"W12\" used=100M\n"
               L"partition start=27G size=1G fs=NTFS label=\"W13\" used=100M\n";
    }

    // On the display, as the user has it, every block's first fade ended.
    void Show()
    {
        m_host->ShowWindow(SW_SHOWNOACTIVATE);
        m_host->UpdateWindow();
        testsupport::PumpMessages();
        ASSERT_TRUE(Settle());
    }

    bool Settle() { return WaitUntilFadesEnd(); }

    // What a row should show at a point of its client area: the print of the innermost shown
    // window there (a block prints its selection's hatch aligned to itself, the row to itself).
    struct RowPicture {
        explicit RowPicture(HWND row) : row(row), own(row)
        {
            ::EnumChildWindows(row, Collect, reinterpret_cast<LPARAM>(this));
        }
        static BOOL CALLBACK Collect(HWND child, LPARAM self)
        {
            auto* picture = reinterpret_cast<RowPicture*>(self);
            if (!::IsWindowVisible(child))
                return TRUE;
            CRect r;
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, picture->row, reinterpret_cast<POINT*>(&r), 2);
            picture->children.push_back({r, std::make_unique<testsupport::WindowProbe>(child)});
            return TRUE;
        }
        COLORREF At(int x, int y) const
        {
            // Children come after their parents: the last one that holds the point is innermost.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (it->first.PtInRect(CPoint(x, y)))
                    return it->second->Pixel(x - it->first.left, y - it->first.top);
            return own.Pixel(x, y);
        }
        HWND row;
        testsupport::WindowProbe own;
        std::vector<std::pair<CRect, std::unique_ptr<testsupport::WindowProbe>>> children;
    };

    // Pixels (every second one) of the view's visible part of each row where the screen differs
    // from the printed picture; the first one is described.
    int StalePixels(std::string* first)
    {
        int stale = 0;
        CRect client;
        m_view->GetClientRect(&client);
        for (int i = 0; i < m_view->RowCount(); ++i) {
            CDiskViewDrive* row = m_view->Row(i);
            CRect visible = client;
            m_view->MapWindowPoints(row, &visible);
            const RowPicture printed(row->GetSafeHwnd());
            visible.IntersectRect(&visible, CRect(0, 0, printed.own.Width(), printed.own.Height()));
            if (visible.IsRectEmpty())
                continue;
            const testsupport::ScreenGrab shown(row->GetSafeHwnd(), testsupport::ScreenGrab::Area::Client);
            for (int y = visible.top; y < visible.bottom; y += 2)
                for (int x = visible.left; x < visible.right; x += 2) {
                    const COLORREF p = printed.At(x, y), s = shown.At(POINT{x, y});
                    if (testsupport::Near(p, s, 3))
                        continue;
                    if (stale++ == 0 && first) {
                        char text[160];
                        std::snprintf(text, sizeof(text), "disk %d at %d,%d: printed %06lx, shown %06lx",
                                      row->GetNumber(), x, y, static_cast<unsigned long>(p),
                                      static_cast<unsigned long>(s));
                        *first = text;
                    }
                }
        }
        return stale;
    }

    CDiskviewGpt* Gpt(int number) { return dynamic_cast<CDiskviewGpt*>(RowOfDisk(number)); }

    CDiskviewPartGui* FirstBlock(int number)
    {
        CDiskViewDrive* row = RowOfDisk(number);
        return row && row->FlatSpaceCount() > 0 ? row->SpaceAt(0) : nullptr;
    }
};

TEST_F(MapOnScreenTest, TheScreenShowsEachRowsPrintAfterEveryRepaint)
{
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const int rowHeight = hvdv::CLibConfig::Current()->RowHeight();
    const Step kSteps[] = {
        {"the first paint", [] {}},
        {"a block selected", [this] { ClickSpace(FirstBlock(1)); }},
        {"another block selected", [this] { ClickSpace(FirstBlock(3)); }},
        {"a row selected", [this] { ClickHeader(RowOfDisk(2)); }},
        {"a rescan that added one block",
         [this] {
             CDiskviewGpt* gpt = Gpt(0);
             ASSERT_NE(nullptr, gpt);
             ASSERT_GE(gpt->UnallocatedCount(), 1);
             int index = -1;
             ASSERT_NE(0, gpt->Unallocated(0)->CreatePartition(0, 5 * kGb, hvdv::eBasicPrimary, 0, &index));
             m_view->Rebuild();
         }},
        {"the view made smaller", [this, rowHeight] { m_view->MoveWindow(CRect(0, 0, 600, 2 * rowHeight)); }},
        {"the view scrolled a row down", [this, rowHeight] { m_view->ScrollTo(CPoint(0, rowHeight)); }},
        {"the view scrolled right", [this, rowHeight] { m_view->ScrollTo(CPoint(90, rowHeight)); }},
        {"the view made larger", [this] { m_view->MoveWindow(CRect(0, 0, 900, 500)); }},
    };
    Show();
    CRect wide, client;
    RowOfDisk(4)->GetClientRect(&wide);
    m_view->GetClientRect(&client);
    ASSERT_GT(wide.Width(), client.Width() + 90) << "the fixture needs a row wider than the view";
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        step.act();
        testsupport::PumpMessages();
        ASSERT_TRUE(Settle());
        std::string first;
        EXPECT_EQ(0, StalePixels(&first)) << first;
    }
}

} // namespace
