#pragma once
// CTKPControlEdit: a one-line text field in a command bar (control type 6), with an optional
// caption label in front, an edit hint, read-only mode, shell auto-complete and a pair of spin
// buttons that step an integer value. The field window (CTKPEdit) is made by the first layout on
// the bar's window and destroyed with the control or when the control leaves its bar. It reports
// to the owner with the edit notification codes; spin steps ask the owner first (0x1010 up, 0x1011
// down; a non-zero answer cancels) and report code 100 after the change.
// User-interface thread only.
#include "CTKPControl.h"
#include "CTKPControlEditField.h"

// Record of the spin notifications.
struct TKPNMEDITSPIN {
    TKPNMCONTROL control;
    int delta;
};

class CTKPControlEdit : public CTKPControl, public CTKPEdit::IFieldOwner {
    DECLARE_DYNCREATE(CTKPControlEdit)
public:
    enum : UINT { kNotifySpinUp = 0x1010, kNotifySpinDown = 0x1011 };
    enum { kPartSpinUp = 3, kPartSpinDown = 4 };
    static constexpr UINT kSpinTimerId = 435;
    static constexpr int kDefaultWidth = 100;
    // The hide flag of a field taken out of a vertically docked bar.
    static constexpr DWORD kHideVertical = 0x04;

    CTKPControlEdit();
    ~CTKPControlEdit() override;

    CString GetEditText();
    void SetEditText(const CString& text);
    CString GetEditHint() const;
    void SetEditHint(const CString& hint);
    void SetReadOnly(BOOL readOnly);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    void ShowSpinButtons(BOOL show) { m_bSpinButtons = show; }
    BOOL IsSpinButtonsVisible() const { return m_bSpinButtons; }
    void ShowLabel(BOOL show) { m_bHasLabel = show; }
    void SetEditStyle(DWORD style) { m_field.m_dwEditStyle = style; }
    void EnableShellAutoComplete(int flags);
    CTKPEdit* GetEditCtrl() const { return m_field.GetWindow(); }
    int GetLabelWidth() const { return m_nLabelWidth; }
    int GetHotPart() const { return m_nHotPart; }

    // The spin buttons (17 pixels at the right edge); empty without them.
    CRect GetBuddyButtonRect() const;
    // One spin step of `step` in `direction` (+1 or -1), asking the owner first.
    void SpinStep(int step, int direction);

    // The text after one step: the text's number (none reads as 0; out-of-range numbers are
    // clamped) plus step x direction, moved on to the next multiple of the step.
    static CString StepText(const CString& text, int step, int direction);
    static int ParseInteger(const CString& text);
    // Step size while a spin half is held: 1, then 5 from 2048 ms, 20 from 5120 ms.
    static int StepForHoldTime(DWORD elapsedMs);

    // Control overrides.
    void SetRect(CRect rect) override;
    void SetHideFlags(DWORD hideFlags) override;
    void SetParent(CTKPCommandBar* parent) override;
    void SetSelected(int selected) override;
    void SetEnabled(BOOL enabled) override;
    void SetFocused(BOOL focused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    BOOL IsWindowHosted() const override { return TRUE; }
    BOOL IsCaptionVisible() const override;
    BOOL IsEqual(CTKPControl* other) const override;
    void Draw(CDC* dc) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnMouseMove(CPoint point) override;
    // Keeps the selection while a field holds the focus or a drop-down list is open.
    BOOL OnMouseLeave() override;
    int OnHookKeyDown(UINT key, LPARAM flags) override;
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
    BOOL OnFieldButtonDown(UINT message, CPoint point) override;

protected:
    BOOL IsOnPopupBar() const;
    int MeasureLabelWidth() const;
    void PlaceWindow();
    void ShowOrHideWindow();
    void TrackSpin(int part);
    void DrawSpinButtons(CDC* dc);

    CTKPControlEditField m_field;
    BOOL m_bHasLabel = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bSpinButtons = FALSE;
    BOOL m_bRecreate = FALSE;
    BOOL m_bFocused = FALSE;
    int m_nLabelWidth = 0;
    int m_nHotPart = 0;
    CString m_strEditHint;
};
