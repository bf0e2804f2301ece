#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBar;
class CTKPCommandBars;
class CTKPControl;
class CTKPControlPopup;
class CTKPPaintManager;

// Layout flags of CalcDynamicSize (the frame work's layout-mode bits and two of the toolkit).
enum TKPLayoutFlags : DWORD {
    tkpLayoutStretch = 0x001,
    tkpLayoutMRUWidth = 0x004,
    tkpLayoutHorzDock = 0x008,
    tkpLayoutVertDock = 0x010,
    tkpLayoutLengthY = 0x020,
    tkpLayoutCommit = 0x040,
    tkpLayoutHideWrap = 0x080,
    tkpLayoutFloating = 0x100
};

// Bar flag that selects the style-reducing layout.
const DWORD kTKPBarFlagReduceStyles = 0x200000;

// CTKPControls: the ordered controls of one bar (or of a free collection, which then knows its
// command bars directly). The collection holds one reference on each control and keeps every
// control's index, owning collection and parent bar in step with its position. It also lays the
// controls out (CalcDynamicSize, CalcPopupSize: see CTKPControlsLayout) and keeps the copy of the
// controls the bar had before the user customised it. Works with no bar and with no command bars.
// User-interface thread only.
class CTKPControls : public CCmdTarget {
    DECLARE_DYNCREATE(CTKPControls)
public:
    CTKPControls();
    ~CTKPControls() override;

    // --- virtual operations (fixed order) ---
    virtual void Remove(CTKPControl* control);
    virtual void OnStateLoaded();  // saved-state hook
    virtual void OnControlAdded(CTKPControl* control);
    virtual void OnControlRemoved(CTKPControl* control);
    virtual BOOL IsLocked(CTKPControl* control) const;
    virtual void RefreshIndexes();

    // --- non-virtual operations ---
    CTKPControl* Add(int type, int id, LPCWSTR caption = L"", int before = -1, BOOL temporary = FALSE);
    CTKPControl* AddControl(CTKPControl* control, int id, LPCWSTR caption = L"", int before = -1,
                            BOOL temporary = FALSE);
    CTKPControl* InsertControl(CTKPControl* control, int before);
    CTKPControl* AppendControl(CTKPControl* control) { return InsertControl(control, -1); }
    CTKPControl* AddClone(CTKPControl* control, int before = -1, BOOL recursive = FALSE);
    BOOL AddMenuItems(CMenu* menu);
    BOOL AddMenuItems(HMENU menu);
    CTKPControl* AddMenuItem(HMENU menu, int position);
    void RemoveAt(int index);
    void RemoveAll();
    void MoveControl(CTKPControl* control, int before);
    CTKPControl* SetControlType(CTKPControl* control, int type);
    CTKPControl* SetControlTypeAt(int index, int type);
    CTKPControl* FindControl(int type, int id, BOOL visibleOnly, BOOL recursive) const;
    CTKPControl* FindControlById(int id) const { return FindControl(0, id, FALSE, FALSE); }
    BOOL ContainsControl(const CTKPControl* control) const;
    CTKPControl* GetControlAt(int index) const;
    CTKPControl* GetFirst() const { return GetControlAt(0); }
    // The control after `control` in order (none after the last).
    CTKPControl* GetNextControl(const CTKPControl* control) const;
    int GetCount() const { return static_cast<int>(m_controls.size()); }
    CTKPControl* HitTest(CPoint point) const;
    int GetVisibleCount(BOOL includeWrapped = TRUE) const;
    // Keyboard order: -1 when no control qualifies.
    // A control counts when visible under hide mask 0x08 (0x28 with ignoreRarelyUsedHide), and
    // has no flag 0x02 (skipFlagged) and no group start (skipBeginGroup) when asked.
    int FindNextIndex(int start, int step, BOOL skipFlagged = TRUE, BOOL skipBeginGroup = FALSE,
                      BOOL ignoreRarelyUsedHide = FALSE) const;
    CTKPControls* Duplicate(BOOL recursive = FALSE) const;
    void CreateOriginalControls();
    void ClearOriginalControls();
    CTKPControls* GetOriginalControls() const { return m_pOriginalControls; }
    // Takes over one reference on the given set.
    void SetOriginalControls(CTKPControls* original);
    void SetParentBar(CTKPCommandBar* parent);
    CTKPCommandBar* GetParentBar() const { return m_pParent; }
    CTKPCommandBars* GetCommandBars() const;
    void SetCommandBars(CTKPCommandBars* commandBars) { m_pCommandBars = commandBars; }
    // Same length and pairwise IsEqual, temporary controls included.
    BOOL Compare(const CTKPControls* other) const;

    // Layout (CTKPControlsLayout).
    CSize CalcDynamicSize(CDC* dc, int length, DWORD mode, const CRect& margins, int minimumLength = 0);
    CSize CalcPopupSize(CDC* dc, int maxHeight, int left);
    // Moves the rows CalcPopupSize laid out (controls with a rectangle) down by dy, all but except.
    void MoveLaidOutRowsDown(int dy, const CTKPControl* except = nullptr);
    // Differs from the original copy (temporary controls skipped on both sides).
    BOOL IsChanged() const;

    // Creates the control class of a type (and, for buttons, of the special ids); none for an
    // unknown type or a kind that this program does not link.
    static CTKPControl* CreateControlOfType(int type, int id);
    // Registers every class of the command bars that is made by class name (the control kinds
    // above, their popup bars, and the bars a saved layout names), so that a program that names
    // none of them still finds them; the program calls it at start.
    static void RegisterControlClasses();

    static const int kIdWindowList = 35000;
    static const int kIdWorkspaceActions = 35002;
    static const int kIdRecentFileList = 35003;
    static const int kIdToolbarList = 59392;
    static const int kIdMenuRecentFile = 57616;
    static const int kIdOleVerbs = 57872;
    static const int kIdMenuSkipped = 65280;

protected:
    void DetachControl(CTKPControl* control);
    CTKPPaintManager* GetPaintManager() const;
    CTKPControl* MakeMenuItemControl(HMENU menu, int position, const MENUITEMINFOW& info, CString caption);
    // The popup bar of a menu item: the owner's, else a new one filled from the submenu (or from
    // the first submenu of the menu resource of the id).
    void AttachMenuPopup(CTKPControlPopup* popup, CWnd* owner, int id, const CString& caption, HMENU subMenu);

    CTKPCommandBar* m_pParent = nullptr;
    std::vector<CTKPControl*> m_controls;
    CTKPCommandBars* m_pCommandBars = nullptr;
    CTKPControls* m_pOriginalControls = nullptr;

    friend class CTKPControlsLayout;
};
