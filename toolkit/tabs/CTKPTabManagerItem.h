#pragma once
#include "Framework.h"

class CTKPTabManager;

// CTKPTabManagerItem: one tab of a tab manager. The manager holds it by reference (released, not
// deleted, when removed); hosts fill caption, image, colour and data and the layout fills length,
// rectangle and row. Length is the extent along the row after fitting, full length the measured
// extent: a length below the full length marks the caption as cut.
// User-interface thread only.
class CTKPTabManagerItem : public CCmdTarget {
    DECLARE_DYNCREATE(CTKPTabManagerItem)
public:
    CTKPTabManagerItem() = default;
    ~CTKPTabManagerItem() override = default;

    // Stores the visibility; a change asks the manager to lay out again.
    virtual void SetVisible(BOOL visible);
    // Called by the manager just before it releases the item.
    virtual void OnRemoved() {}

    // Through the manager: the colour with predefined codes mapped, caption, tooltip; Select
    // selects this tab as a click would.
    COLORREF GetColor() const;
    CString GetCaption() const;
    CString GetTooltip() const;
    void Select();
    BOOL IsSelected() const;
    BOOL IsHighlighted() const;   // the hot tab
    BOOL IsPressed() const;
    BOOL IsItemShrinked() const { return m_length < m_fullLength; }

    int GetLength() const { return m_length; }
    void SetLength(int length) { m_length = length; }
    int GetFullLength() const { return m_fullLength; }
    void SetFullLength(int length) { m_fullLength = length; }
    int GetImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    BOOL IsEnabled() const { return m_enabled; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled; }
    BOOL IsVisible() const { return m_visible; }
    DWORD_PTR GetData() const { return m_data; }
    void SetData(DWORD_PTR data) { m_data = data; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    int GetThirdValue() const { return m_thirdValue; }
    void SetThirdValue(int value) { m_thirdValue = value; }
    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CString& GetCaptionText() const { return m_caption; }
    void SetCaption(const CString& caption) { m_caption = caption; }
    const CString& GetTooltipText() const { return m_tooltip; }
    void SetTooltip(const CString& tooltip) { m_tooltip = tooltip; }
    COLORREF GetColorValue() const { return m_color; }
    void SetColor(COLORREF colour) { m_color = colour; }
    CTKPTabManager* GetTabManager() const { return m_manager; }
    void SetTabManager(CTKPTabManager* manager) { m_manager = manager; }
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    BOOL IsClosable() const { return m_closable; }
    void SetClosable(BOOL closable) { m_closable = closable; }
    int GetLastFlag() const { return m_lastFlag; }
    void SetLastFlag(int flag) { m_lastFlag = flag; }

private:
    int m_length = 0;
    int m_fullLength = 0;
    int m_imageIndex = -1;
    int m_index = -1;
    BOOL m_enabled = TRUE;
    BOOL m_visible = TRUE;
    DWORD_PTR m_data = 0;
    int m_value = 0;
    int m_thirdValue = 0;
    CRect m_rect;
    CString m_caption;
    CString m_tooltip;
    COLORREF m_color = 0;
    CTKPTabManager* m_manager = nullptr;
    int m_row = 0;
    BOOL m_closable = TRUE;
    int m_lastFlag = 0;
};
