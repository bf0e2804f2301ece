/*
 * Sorts a list view by one column's text using the list's own sort message. The constructor swaps
 * each item's data for a heap record that holds that data and the text to sort by. Compare reads
 * the two records, and CompareTexts turns the sign and size of the parameter into a direction and
 * a kind of comparison. The destructor puts each item's data back and frees the records, so Sort
 * must run while the object lives.
 */
#include "CTKSortClass.h"
#include <cstdlib>
#include <cwctype>
#include <oleauto.h>

namespace {

const int kAnsiLimit = 255;
const int kTextBufferChars = 256;
const ULONGLONG kSaturated = ~0ULL;

// The digits of the text as one number; a run too long for 64 bits saturates.
ULONGLONG DigitsValue(LPCWSTR text)
{
    ULONGLONG value = 0;
    for (; *text != L'\0'; ++text) {
        if (!std::iswdigit(*text))
            continue;
        const ULONGLONG digit = static_cast<ULONGLONG>(*text - L'0');
        if (value > (kSaturated - digit) / 10)
            return kSaturated;
        value = value * 10 + digit;
    }
    return value;
}

bool ParseDate(LPCWSTR text, DATE* date)
{
    return SUCCEEDED(::VarDateFromStr(const_cast<LPOLESTR>(text), LOCALE_USER_DEFAULT, 0, date));
}

double ParseDecimal(LPCWSTR text)
{
    // At most 255 bytes are converted, and the last byte is forced to zero, so a longer text is
    // cut short rather than left unterminated.
    char ansi[kAnsiLimit + 1] = {};
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, kAnsiLimit, nullptr, nullptr);
    ansi[kAnsiLimit] = '\0';
    return std::atof(ansi);
}

} // namespace

CTKSortClass::CTKSortClass(CListCtrl* list, int column) : CTKSortClass(list->GetSafeHwnd(), column) {}

CTKSortClass::CTKSortClass(HWND list, int column) : CTKSortClass(list, column, SortTextSource()) {}

CTKSortClass::CTKSortClass(HWND list, int column, const SortTextSource& sortText) : m_hWndList(list)
{
    const int count = ListView_GetItemCount(m_hWndList);
    for (int i = 0; i < count; ++i) {
        // The column text is read into 256 characters, so a longer text is cut off and only its
        // first 255 characters sort.
        wchar_t shown[kTextBufferChars] = {};
        ListView_GetItemText(m_hWndList, i, column, shown, kTextBufferChars);
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        ListView_GetItem(m_hWndList, &item);
        CString text;
        // The column text is kept when there is no source, or when the source answers false.
        if (!sortText || !sortText(item.lParam, text))
            text = shown;
        ItemRecord* record = new ItemRecord{item.lParam, text};
        // From here on, the item's data is the record, and the destructor depends on that.
        item.lParam = reinterpret_cast<LPARAM>(record);
        ListView_SetItem(m_hWndList, &item);
    }
}

CTKSortClass::~CTKSortClass()
{
    const int count = ListView_GetItemCount(m_hWndList);
    for (int i = 0; i < count; ++i) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        ListView_GetItem(m_hWndList, &item);
        ItemRecord* record = reinterpret_cast<ItemRecord*>(item.lParam);
        if (record == nullptr)
            continue;
        // The item's own data goes back before the record is freed, so the list never holds a
        // pointer that has been deleted.
        item.lParam = record->data;
        ListView_SetItem(m_hWndList, &item);
        delete record;
    }
}

void CTKSortClass::Sort(BOOL ascending, int type)
{
    // Only the low byte of ascending is tested. For example, TRUE with type 2 gives 2, and FALSE
    // gives -2.
    const LPARAM parameter = (ascending & 0xFF) ? type : -type;
    ListView_SortItems(m_hWndList, Compare, parameter);
}

int CALLBACK CTKSortClass::Compare(LPARAM first, LPARAM second, LPARAM parameter)
{
    const ItemRecord* a = reinterpret_cast<const ItemRecord*>(first);
    const ItemRecord* b = reinterpret_cast<const ItemRecord*>(second);
    if (a == nullptr || b == nullptr)
        return 0;
    return CompareTexts(a->text.GetString(), b->text.GetString(), static_cast<int>(parameter));
}

int CTKSortClass::CompareTexts(LPCWSTR first, LPCWSTR second, int parameter)
{
    const int sign = parameter >= 0 ? 1 : -1;
    const int type = parameter >= 0 ? parameter : -parameter;
    switch (type) {
    case kInteger: {
        const ULONGLONG a = DigitsValue(first), b = DigitsValue(second);
        return (a < b ? -1 : (a > b ? 1 : 0)) * sign;
    }
    case kText: {
        const int order = ::lstrcmpiW(first, second);
        return (order < 0 ? -1 : (order > 0 ? 1 : 0)) * sign;
    }
    case kDate: {
        DATE a = 0, b = 0;
        if (!ParseDate(first, &a) || !ParseDate(second, &b))
            return 0;
        return a < b ? -sign : sign;
    }
    case kDecimal:
        return ParseDecimal(first) < ParseDecimal(second) ? -sign : sign;
    default:
        return 0;
    }
}
