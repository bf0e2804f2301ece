#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBars;
class CTKPControl;
class CTKPControlActions;

// CTKPControlAction: the shared state of one command id (caption, texts, icon, enabled, checked,
// visible). Controls that follow the action show its values wherever their own are empty or -1,
// so one change reaches every menu item and button of the command. The action does not own its
// controls; the collection (CTKPControlActions) owns the action. User-interface thread only.
class CTKPControlAction : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPControlAction)
public:
    explicit CTKPControlAction(CTKPControlActions* owner = nullptr);
    ~CTKPControlAction() override;

    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int iconId);
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int helpId) { m_nHelpId = helpId; }
    // 1 while the command bars are in customise mode, else the enabled field.
    BOOL GetEnabled() const;
    void SetEnabled(BOOL enabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL checked);
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL visible);

    // The caption falls back to the tooltip when it is empty.
    CString GetCaption() const;
    CString GetTooltip() const { return m_strTooltip; }
    CString GetDescription() const { return m_strDescription; }
    CString GetShortcutText() const { return m_strShortcutText; }
    void SetShortcutText(LPCWSTR text) { m_strShortcutText = text; }
    CString GetCategory() const { return m_strCategory; }
    void SetCategory(LPCWSTR text) { m_strCategory = text; }
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    void SetKeyboardTip(LPCWSTR text) { m_strKeyboardTip = text; }
    void SetCaption(LPCWSTR caption);
    void SetTooltip(LPCWSTR text) { m_strTooltip = text; }
    void SetDescription(LPCWSTR text) { m_strDescription = text; }
    void SetPrompt(LPCWSTR prompt);

    CTKPCommandBars* GetCommandBars() const;
    CTKPControlActions* GetOwner() const { return m_pOwner; }

    void AddControl(CTKPControl* control);
    void RemoveControl(CTKPControl* control);
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }
    CTKPControl* GetControl(int index) const;

    void OnChanged(int property);
    void OnChanging(int property);
    void RedrawControls();

    // Detaches every control; answers FALSE when a control would not leave the list.
    BOOL DetachAllControls();

    // An object the command's controls share (a gallery's item collection); the action holds one
    // reference to it.
    CCmdTarget* GetHeldObject() const { return m_pHeldObject; }
    void SetHeldObject(CCmdTarget* object);

    static const int kPropertyEnabled = 0;
    static const int kPropertyChecked = 1;
    static const int kPropertyVisible = 2;
    static const int kPropertyCaption = 3;
    static const int kPropertyIcon = 4;

private:
    void MarkBarsForLayout();

    CCmdTarget* m_pHeldObject = nullptr;
    int m_nReserved = 0;
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bVisible = TRUE;
    CString m_strCaption;
    CString m_strTooltip;
    CString m_strDescription;
    CString m_strShortcutText;  // the first further text: the shortcut controls fall back to
    CString m_strCategory;      // the second: the customise category
    CString m_strParameter;     // the third: free for the application
    CString m_strKeyboardTip;
    std::vector<CTKPControl*> m_controls;
    CTKPControlActions* m_pOwner;
};
