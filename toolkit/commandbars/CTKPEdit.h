#pragma once
// CTKPEdit: the text field of the combo-box and edit controls of command bars. It is a rich-edit
// window in plain-text mode when the rich-edit library loads (version 2, else 1), else a plain
// edit window. The control that owns it hears of focus changes, text changes and destruction
// through IFieldOwner; the field itself only tracks IME composition and offers the few raw
// operations both controls share (text, colours, keys it takes). User-interface thread only.
#include "Framework.h"
#include "CEdit.h"

class CTKPEdit : public CEdit {
    DECLARE_DYNAMIC(CTKPEdit)
public:
    static constexpr UINT kMsgSuggestionsShown = 0x2872;
    // What the owning control hears from its field.
    class IFieldOwner {
    public:
        virtual ~IFieldOwner() = default;
        virtual void OnFieldSetFocus() = 0;
        virtual void OnFieldKillFocus() = 0;
        virtual void OnFieldChange() = 0;
        virtual void OnFieldDestroy() = 0;
        // Mouse moves over the field, in the field's client coordinates.
        virtual void OnFieldMouseMove(CPoint point) { (void)point; }
        // The bar the field lies on (the context menu's site and direction); none without one.
        virtual class CTKPCommandBar* GetFieldBar() const { return nullptr; }
        // The shell's suggestion list opened under the field.
        virtual void OnFieldSuggestionsShown() {}
        // A button press on the field; TRUE when the owner took it (the field does not see it).
        virtual BOOL OnFieldButtonDown(UINT message, CPoint point) { (void)message; (void)point; return FALSE; }
    };

    // The rich-edit library in use: 2 ("RichEdit20W"), 1 ("RICHEDIT") or 0 (plain edit windows).
    static int RichEditVersion();

    CTKPEdit() = default;
    ~CTKPEdit() override;
    CTKPEdit(const CTKPEdit&) = delete;
    CTKPEdit& operator=(const CTKPEdit&) = delete;

    void SetFieldOwner(IFieldOwner* owner) { m_pOwner = owner; }
    BOOL CreateField(DWORD style, CWnd* parent);
    // The window's whole text.
    CString ReadText() const;
    // Text and back colours (character format with rich edit; plain edits paint from the owner's
    // WM_CTLCOLOREDIT answer instead, kept in the two colour fields).
    void ApplyColors(COLORREF text, COLORREF back);
    COLORREF GetTextColour() const { return m_textColour; }
    COLORREF GetBackColour() const { return m_backColour; }
    BOOL IsComposing() const { return m_bComposing; }
    void SetOnGlass(BOOL onGlass) { m_bOnGlass = onGlass; }
    // The editing keys the field takes directly (Ctrl+C/V/X/Z, Backspace, Page Up to Delete):
    // sent to the window as WM_KEYDOWN; FALSE for any other key.
    BOOL TakeEditingKey(UINT key);
    // The Cut, Copy and Paste menu at a screen point; FALSE (nothing shown) when the frame work's
    // Cut text does not exist.
    BOOL ShowContextMenu(CPoint screenPoint);

    static constexpr UINT kIdCut = 57635;
    static constexpr UINT kIdCopy = 57634;
    static constexpr UINT kIdPaste = 57637;

    // Cut, Copy and Paste reach the field as WM_CUT, WM_COPY and WM_PASTE; their update enables
    // Cut and Copy with a selection and Paste with text on the clipboard.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void RelayToBarTooltips(UINT message, WPARAM wParam, LPARAM lParam);

    IFieldOwner* m_pOwner = nullptr;
    BOOL m_bComposing = FALSE;
    BOOL m_bOnGlass = FALSE;
    COLORREF m_textColour = CLR_INVALID;
    COLORREF m_backColour = CLR_INVALID;
};
