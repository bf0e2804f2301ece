#pragma once
// CTKPControlEditField: the text-field half that the combo-box and edit controls share: the field
// window, the edit hint shown while the field is empty, the cached text (re-read only when the
// window changed it), the text at focus that Escape restores, the field's extra styles and the
// shell auto-complete flags. The owning control decides when each operation runs; this class
// keeps the rules that are the same for both (a text equal to the hint counts as empty, an empty
// text shows the hint). User-interface thread only.
#include "CTKPEdit.h"

class CTKPCommandBar;
class CTKPControl;
class CTKPPaintManager;
class CTKPPropExchange;

class CTKPControlEditField {
public:
    // Styles every field window gets: child and automatic horizontal scrolling.
    static constexpr DWORD kFieldStyle = WS_CHILD | ES_AUTOHSCROLL;

    CTKPControlEditField() = default;
    ~CTKPControlEditField();
    CTKPControlEditField(const CTKPControlEditField&) = delete;
    CTKPControlEditField& operator=(const CTKPControlEditField&) = delete;

    // The window object (its window may not exist yet); none without one.
    CTKPEdit* GetWindow() const { return m_pEdit; }
    BOOL HasWindow() const { return m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr; }
    void CreateObject(CTKPEdit::IFieldOwner* owner);
    void DestroyObject();
    BOOL CreateWindowIn(CWnd* parent);
    void DestroyWindow();

    // The field's text; the hint counts as empty (unless asked for the raw text).
    CString GetText(BOOL raw = FALSE);
    // An empty text shows the hint.
    void SetText(const CString& text);
    CString GetHint() const { return m_strHint; }
    // hint: the text to show; the control passes its own or the action's.
    void SetHint(const CString& hint);
    BOOL IsHintShown();
    void RemoveShownHint();
    void ShowHintWhenEmpty();
    void MarkDirty() { m_bDirty = TRUE; }
    // Remembers the text (and hides the hint) when the field gains the focus.
    void RememberTextAtFocus();
    CString GetTextAtFocus() const { return m_strTextAtFocus; }
    // The bar's site becomes the window that gets the focus back when the bar names none yet,
    // so that tracking does not hide the field's own caret.
    static void OfferSiteForFocusReturn(CTKPCommandBar* bar);
    void ReadIntoCache();

    // Text COLOR_WINDOWTEXT, COLOR_GRAYTEXT when disabled or while the hint shows; back colour
    // from the control's paint manager.
    void ApplyColors(CTKPControl* control);
    // Font and zero margins of the field, then colours and text.
    void PrepareWindow(CTKPControl* control);
    // Destroys a field window the bar can no longer use: one the control asked to remake
    // (`recreate`, reset here), a mirrored one, or one with another parent than the bar.
    void DestroyStaleWindow(HWND barWindow, BOOL& recreate);
    // Makes the field window in the bar when there is none (disabled when the control is) and
    // applies the shell's auto-complete; FALSE when no window could be made.
    BOOL EnsureWindowIn(CWnd* bar, BOOL enabled);
    // Focus gained: starts the suggestion watch and selects the whole text once the focus
    // change has been handled.
    void SelectAllAtFocus();
    // Focus lost: the hint comes back on an empty field, the control loses its focused look and
    // the suggestion watch stops.
    void EndFocus(CTKPControl* control);
    // After the text changed: the window resets its margins, so they and the colours are set again.
    void RefreshAfterChange(CTKPControl* control);
    // Mouse moves over the field reach the bar in the bar's coordinates.
    void ForwardMouseMove(CTKPCommandBar* bar, CPoint point);
    // Saved state of the field's extra styles (from the schema that introduced them).
    void ExchangeEditStyle(CTKPPropExchange* px);

    // The control's own hint, else (with an action) the action's tooltip.
    static CString HintOrTooltip(const CString& ownHint, const CTKPControl* control);
    static BOOL IsOnPopupBar(const CTKPCommandBar* bar);
    // The label in front of the field shows on a popup bar, with a caption style, or when the
    // control asks for it (`labelWanted`); never without a caption off popup bars.
    static BOOL IsLabelShown(const CTKPControl* control, BOOL labelWanted);
    // Width of the label text in front of the field in the bar's control font, mnemonics stripped.
    static int MeasureLabelText(CTKPPaintManager* paintManager, CTKPCommandBar* bar, const CString& caption);

    DWORD m_dwEditStyle = 0;
    int m_nShellAutoCompleteFlags = 0;

    // Calls the shell's auto-complete for the field window (with its watch on the suggestion
    // list); FALSE, and no watch, when it is not available.
    BOOL ApplyShellAutoComplete();
    // The watch runs while the field has the focus.
    void StartSuggestionWatch();
    void StopSuggestionWatch();
    // The shell's suggestion list while it is shown; none otherwise.
    HWND GetSuggestionList() const;
    // Hands a list key to a shown suggestion list; FALSE when none is shown.
    BOOL SendKeyToSuggestions(UINT key);

private:
    void DestroyWatch();

    CTKPEdit* m_pEdit = nullptr;
    class CTKPControlComboBoxAutoCompleteWnd* m_pWatch = nullptr;
    CString m_strHint;
    CString m_strCache;
    BOOL m_bDirty = TRUE;
    CString m_strTextAtFocus;
};
