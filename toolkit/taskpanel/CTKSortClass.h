#pragma once
#include "Framework.h"
#include <functional>

// CTKSortClass: sorts a report list by the text of one column. While the object lives every
// item's data is a record {the item's own data, the column's text}; the destructor puts the
// items' own data back. Keep it a local object and leave the list unchanged while it lives:
// anything reading item data meanwhile sees the records.
// Sort parameter: |type| 1 integer (the digits of each text), 2 text without case, 3 date and
// time (the user's locale), 4 decimal; any other type leaves the order alone; a negative
// parameter sorts descending. Equal dates and decimals compare as "after".
// User-interface thread.
class CTKSortClass {
public:
    enum SortType { kInteger = 1, kText = 2, kDate = 3, kDecimal = 4 };

    CTKSortClass(CListCtrl* list, int column);
    CTKSortClass(HWND list, int column);
    virtual ~CTKSortClass();
    CTKSortClass(const CTKSortClass&) = delete;
    CTKSortClass& operator=(const CTKSortClass&) = delete;

    virtual void Sort(BOOL ascending, int type);

    // The comparison of two item records (LVM_SORTITEMS callback).
    static int CALLBACK Compare(LPARAM first, LPARAM second, LPARAM parameter);
    // The same comparison over two texts.
    static int CompareTexts(LPCWSTR first, LPCWSTR second, int parameter);

protected:
    // Gives the text an item sorts by from the item's own data (answers false to keep the
    // column's text).
    typedef std::function<bool(LPARAM data, CString& text)> SortTextSource;
    CTKSortClass(HWND list, int column, const SortTextSource& sortText);

    struct ItemRecord {
        LPARAM data;
        CString text;
    };

    HWND m_hWndList;
};
