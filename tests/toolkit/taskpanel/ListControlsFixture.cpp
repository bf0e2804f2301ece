/*
 * Implements the recording list's overrides and the fixture's list setup. Each override first
 * appends its arguments to a public vector and then does the real work, so a test can check which
 * sorts, width loads and width restores the list base asked for. CreateList builds the host
 * window, a report list on it, its columns and its rows. Cell reads one cell's text back, and
 * DestroyList tears the list window down.
 */
#include "ListControlsFixture.h"
#include "CTKSortClass.h"

namespace listtests {

bool RecordingListView::SortList(int column, bool ascending)
{
    sorts.push_back({column, ascending});
    CTKSortClass sorter(GetSafeHwnd(), column);
    // Column 0 holds plain numbers and is sorted as integers; every other column holds
    // "r<row>c<column>" text and is sorted as text.
    sorter.Sort(ascending, column == 0 ? CTKSortClass::kInteger : CTKSortClass::kText);
    return true;
}

int RecordingListView::LoadColumnWidth(int column)
{
    loads.push_back(column);
    // Any negative loadAnswer, including the default -1, falls through to the base. With
    // loadAnswer = 90, every column loads 90 whatever the profile holds.
    return loadAnswer >= 0 ? loadAnswer : CTKListView::LoadColumnWidth(column);
}

void RecordingListView::RestoreColumnWidth(int column)
{
    restores.push_back(column);
    CTKListView::RestoreColumnWidth(column);
}

void ListFixture::CreateList(int columns, int rows, DWORD extraStyle, int width)
{
    m_host = std::make_unique<testsupport::CFrameworkTestHost>(width + 20, 300, WS_POPUP | WS_VISIBLE);
    m_list = new RecordingListView();
    const DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | extraStyle;
    // ASSERT_TRUE returns from this void function on failure, so no columns or rows are added to a
    // list that failed to create.
    ASSERT_TRUE(m_list->Create(nullptr, nullptr, style, CRect(0, 0, width, 250), m_host.get(), 1, nullptr));
    for (int c = 0; c < columns; ++c) {
        CString title;
        title.Format(L"Column %d", c);
        ASSERT_EQ(c, m_list->AddColumn(title, LVCFMT_LEFT, 60));
    }
    for (int r = 0; r < rows; ++r) {
        CString text;
        // Column 0 counts down. With rows = 3 it reads 30, 20, 10, so an ascending numeric sort
        // reverses the rows, and lParam 1000 + r still tells which row was which.
        text.Format(L"%d", 10 * (rows - r));
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = r;
        item.pszText = const_cast<LPWSTR>(text.GetString());
        item.lParam = 1000 + r;
        ListView_InsertItem(m_list->GetSafeHwnd(), &item);
        for (int c = 1; c < columns; ++c) {
            text.Format(L"r%dc%d", r, c);
            ListView_SetItemText(m_list->GetSafeHwnd(), r, c, const_cast<LPWSTR>(text.GetString()));
        }
    }
}

CString ListFixture::Cell(int row, int column)
{
    // Text longer than 63 characters comes back cut short.
    wchar_t text[64] = {};
    ListView_GetItemText(m_list->GetSafeHwnd(), row, column, text, 64);
    return text;
}

void ListFixture::DestroyList()
{
    // The window may already be gone. The pointer is only cleared here, never deleted.
    if (m_list != nullptr && m_list->GetSafeHwnd() != nullptr)
        m_list->DestroyWindow();
    m_list = nullptr;
}

} // namespace listtests
