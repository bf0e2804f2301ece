#pragma once
#include "Framework.h"
#include "CTKFlatHeaderCtrl.h"
#include <vector>

class CTKHeaderCtrl;

// CTKListBase: everything of the toolkit's report list that is not window plumbing: sorting by
// a clicked column with an arrow in the header, per-row colours, a highlighted sort column,
// minimum and maximum column widths, locked columns, auto-sizing, and column widths kept in the
// profile ("Settings" / "Column Info" by default) as decimal widths each followed by a comma, in
// header display order. A list view binds it to its window (SetListWindow). The application's
// list overrides SortList (it sorts with its own CTKSortClass) and ApplyListFont.
// Invariants: the sort column is -1 until the first header click or SetSortColumn; row-colour
// entries stay attached to row indices. User-interface thread.
class CTKListBase {
public:
    struct RowColor {
        int row;
        COLORREF background;
        COLORREF text;
    };

    // What the custom draw of one cell knows, and the colours it picks.
    struct CellState {
        bool disabled;
        const RowColor* rowColor;   // null: the row has no entry (or row colours are off)
        bool selected;
        bool inSortColumn;          // the cell lies in the highlighted sort column
    };
    struct CellColors {
        COLORREF text;
        COLORREF background;
    };
    CellColors PickCellColors(const CellState& cell) const;

    // The sort state after a header click on `clicked` with `button` (0 left, 1 from the
    // header's menu, which holds the direction `headerAscending`).
    struct SortState {
        int column;
        bool ascending;
    };
    static SortState NextSortState(SortState current, int clicked, int button, bool headerAscending);

    // The saved-widths profile text, and one field of it: 0 for an empty or missing field, -1
    // for a damaged one (not a plain decimal, out of range, or a text past the bounds).
    static CString FormatColumnWidths(const std::vector<int>& widths);
    static int ParseColumnWidth(const CString& value, int column);
    // How many fields the text holds (a last field may lack its comma).
    static int CountColumnWidths(const CString& value);
    static constexpr int kMaxStoredWidth = 32767;
    static constexpr int kMaxStoredColumns = 256;

    CTKListBase();
    virtual ~CTKListBase();
    CTKListBase(const CTKListBase&) = delete;
    CTKListBase& operator=(const CTKListBase&) = delete;

    virtual int SetSortColumn(int column, int ascending);
    virtual int LoadColumnWidth(int column);
    // The saved-widths profile text (or the default) as LoadColumnWidth reads it: one read for
    // all the columns' fields (ParseColumnWidth).
    CString LoadColumnWidthsText() const;
    virtual void RestoreColumnWidth(int column);
    virtual void RestoreColumnWidths();
    virtual void SaveColumnWidths();
    virtual void AutoSizeColumn(int column = -1);
    virtual void EnableAutoSave(LPCTSTR section = nullptr, LPCTSTR entry = nullptr, LPCTSTR defaultValue = nullptr);
    virtual void SubclassHeader(BOOL bold = FALSE);
    virtual bool SortList(int column, bool ascending);
    virtual void SetExtendedStyle(DWORD bits);
    virtual DWORD GetExtendedStyle() const;
    virtual void LockColumns(BOOL locked) { m_bColumnsLocked = locked; }
    virtual int HitTestEx(CPoint point, int* column) const;
    virtual int AddColumn(LPCTSTR text, int format = LVCFMT_LEFT, int width = -1);
    virtual bool BuildColumns(int count, const int* widths, const CString* texts);
    virtual bool BuildColumns(int count, const int* widths, const UINT* stringIds);
    virtual int GetColumnCount() const;
    virtual int CopyRow(int from, int to);
    virtual bool MoveRow(int from, int to);
    virtual void SetListColors(COLORREF text, COLORREF background);
    virtual void SetRowColor(const RowColor& record);
    virtual void SetRowColor(int row, COLORREF text, COLORREF background);
    virtual void RemoveAllRowColors() { m_rowColors.clear(); }
    virtual const RowColor* FindRowColor(int row) const;
    virtual bool ModifyExtendedStyle(DWORD remove, DWORD add);
    virtual bool ApplyListFont();
    // Header notifications of the list's view; TRUE when the answer in *result must stand.
    virtual BOOL OnHeaderNotify(UINT_PTR id, NMHDR* notify, LRESULT* result);

    void AutoSaveColumns();
    CTKHeaderCtrl* GetXTHeader() const;

    void RefreshColors();
    void OnCustomDraw(NMLVCUSTOMDRAW* draw, LRESULT* result);
    // Paints the list through a memory DC with the sort column's band.
    void PaintList();

    void SetListWindow(CWnd* list) { m_pListWnd = list; }
    HWND ListHwnd() const { return m_pListWnd != nullptr ? m_pListWnd->GetSafeHwnd() : nullptr; }
    bool IsReportStyle() const;
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }
    void SetMinimumColumnWidth(int width) { m_nMinWidth = width; }
    int GetMinimumColumnWidth() const { return m_nMinWidth; }
    void SetMaximumColumnWidth(int width) { m_nMaxWidth = width; }
    void EnableRowColors(bool enable) { m_bRowColors = enable; }
    void HighlightSortColumn(bool highlight) { m_bHighlightSortColumn = highlight; }
    void UseToolkitFont(bool use) { m_bUseToolkitFont = use; }
    COLORREF GetSortColumnBackground() const { return m_clrSortBack; }
    CTKFlatHeaderCtrl& Header() { return m_flatHeader; }

protected:
    int m_nMinWidth = 0;
    int m_nMaxWidth = 0;
    int m_nSortColumn = -1;
    bool m_bUseToolkitFont = false;
    bool m_bAutoSave = false;
    bool m_bCustomColors = false;
    bool m_bRowColors = false;
    bool m_bHighlightSortColumn = false;
    bool m_bSortAscending = true;
    bool m_bColumnsLocked = false;
    CString m_strSection;
    CString m_strEntry;
    CString m_strDefault;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    COLORREF m_clrSortText = static_cast<COLORREF>(-1);
    COLORREF m_clrSortBack = static_cast<COLORREF>(-1);
    std::vector<RowColor> m_rowColors;
    CTKFlatHeaderCtrl m_flatHeader;
    CWnd* m_pListWnd = nullptr;

private:
    HWND HeaderHwnd() const;
    // Where the column stands in the header's display order (its index without a header).
    int DisplayPosition(int column) const;
    COLORREF ListBackground() const;
    COLORREF ListText() const;
    bool HeaderShowsArrows() const;
    void SortFromHeaderClick(const NMHEADERW* click);
};
