#pragma once
// CTKPControlComboBox: a text field with a drop-down list in a command bar (control type 5). Its
// popup bar is the drop-down (a CTKPControlComboBoxList unless replaced). In drop-down style it
// carries a field window for typing (CTKPEdit) with an edit hint, incremental auto-complete from
// its own list and the shell's auto-complete; in drop-down-list style the bar draws the selected
// entry. Every change reaches the bar's owner as a control notification with the combo-box
// codes (CBN_*). The field window is made by the first layout on the bar's window.
// User-interface thread only.
#include "CTKPControlEditField.h"
#include "CTKPControlPopup.h"

class CTKPControlComboBoxPopupBar;
class CTKPImageManagerIcon;

class CTKPControlComboBox : public CTKPControlPopup, public CTKPEdit::IFieldOwner {
    DECLARE_DYNCREATE(CTKPControlComboBox)
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultDropDownItemCount = 12;
    // The hide flag of a combo box taken out of a vertically docked bar.
    static constexpr DWORD kHideVertical = 0x04;

    CTKPControlComboBox();
    ~CTKPControlComboBox() override;

    CTKPControlComboBoxPopupBar* GetDropDown() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    virtual void OnSelChanged();
    int GetItemCount() const;
    // Entries of the list (drop-downs holding a list box).
    int AddString(const CString& text);
    void ResetContent();

    CString GetEditText();
    void SetEditText(const CString& text);
    CString GetEditHint() const;
    void SetEditHint(const CString& hint);
    BOOL GetDropDownListStyle() const { return m_bDropDown; }
    // 1: the control has a field for typing; 0: it shows the selected entry only.
    void SetDropDownListStyle(BOOL dropDown);
    void SetAutoComplete(BOOL autoComplete) { m_bAutoComplete = autoComplete; }
    BOOL GetAutoComplete() const { return m_bAutoComplete; }
    void EnableShellAutoComplete(int flags);
    void SetDropDownItemCount(int count) { m_nDropDownItemCount = count; }
    int GetDropDownItemCount() const { return m_nDropDownItemCount; }
    void SetComboStyle(int style) { m_nComboStyle = style; }
    void SetEditIconId(int id) { m_nEditIconId = id; }
    int GetEditIconId() const { return m_nEditIconId; }
    // Room the edit icon takes at the field's left (its width and a gap), 0 without one.
    int GetEditIconSpace() const;
    CTKPEdit* GetEditCtrl() const { return m_field.GetWindow(); }
    int GetLabelWidth() const { return m_nLabelWidth; }
    int GetDropButtonWidth() const { return m_nDropButtonWidth; }
    // Re-selects the list entry that matches the field's text (exact, else the first prefix).
    void SyncListWithText();

    // Control overrides.
    void SetRect(CRect rect) override;
    void SetHideFlags(DWORD hideFlags) override;
    void SetParent(CTKPCommandBar* parent) override;
    void SetSelected(int selected) override;
    void SetEnabled(BOOL enabled) override;
    void SetFocused(BOOL focused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    BOOL IsWindowHosted() const override { return m_bDropDown; }
    BOOL IsCaptionVisible() const override;
    BOOL IsEqual(CTKPControl* other) const override;
    void Draw(CDC* dc) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    void OnExecute() override;
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    int OnHookKeyDown(UINT key, LPARAM flags) override;
    BOOL OnHookMouseWheel(UINT flags, short delta, CPoint point) override;
    BOOL OnSetPopup(BOOL open) override;
    // Keeps the selection while a field holds the focus or a drop-down list is open.
    BOOL OnMouseLeave() override;
    void OnActionChanged(int property) override;
    void OnActionChanging(int property) override;
    void ExchangeProperties(CTKPPropExchange* px) override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;

    // The field's events.
    void OnFieldSetFocus() override;
    void OnFieldKillFocus() override;
    void OnFieldChange() override;
    void OnFieldDestroy() override;
    void OnFieldMouseMove(CPoint point) override;
    CTKPCommandBar* GetFieldBar() const override { return m_pParent; }
    void OnFieldSuggestionsShown() override;

    // Called by the drop-down when it opens or closes.
    void OnDropDownOpened();
    void OnDropDownClosed();
    // The drop-down's mouse pick: select the entry and execute.
    void PickFromList(int index);

protected:
    CTKPImageManagerIcon* GetEditIcon() const;
    void DrawEditIcon(CDC* dc, const CRect& field);
    BOOL IsOnPopupBar() const;
    void MeasureParts();
    void PlaceWindow();
    void AutoComplete();
    void RestoreAtFocus();

    CTKPControlEditField m_field;
    BOOL m_bDropDown = FALSE;
    int m_nComboStyle = 0;
    int m_nLabelWidth = 0;
    int m_nDropButtonWidth = 0;
    CString m_strEditHint;
    BOOL m_bAutoComplete = FALSE;
    BOOL m_bDeleting = FALSE;
    int m_nEditIconId = 0;
    int m_nDropDownItemCount = kDefaultDropDownItemCount;
    int m_nSelAtFocus = -1;
    int m_nOwnSel = -1;
    BOOL m_bExecuted = FALSE;
    BOOL m_bUpdating = FALSE;
    BOOL m_bRecreate = FALSE;
    BOOL m_bFocused = FALSE;
};
