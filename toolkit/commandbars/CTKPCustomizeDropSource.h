#pragma once
// CTKPCustomizeDropSource: runs the drags of customise mode, one per command bars. Every bar
// registers itself as a drop target while its window exists; a drag (from the customize sheet's
// command list or of a control off its bar) follows the mouse in its own loop, tells the bar
// under the pointer about it, shows the copy, move or no-drop cursor and drops on release.
// The drag's mode: copy while Ctrl is held or when the caller allows only copying, else move.
// User-interface thread only.
#include "Framework.h"
#include <vector>

class CTKPCommandBar;
class CTKPCommandBars;
class CTKPControl;

class CTKPCustomizeDropSource {
public:
    // Drag results.
    enum Result { kDragNone = 0, kDragCopied = 1, kDragMoved = 2, kDragCancelled = 5 };
    enum : UINT { kCopyCursor = 9105, kMoveCursor = 9106, kNoDropCursor = 9107 };

    explicit CTKPCustomizeDropSource(CTKPCommandBars* commandBars);
    ~CTKPCustomizeDropSource();
    CTKPCustomizeDropSource(const CTKPCustomizeDropSource&) = delete;
    CTKPCustomizeDropSource& operator=(const CTKPCustomizeDropSource&) = delete;

    void Register(CTKPCommandBar* bar);
    void Unregister(CTKPCommandBar* bar);
    const std::vector<CTKPCommandBar*>& GetTargets() const { return m_targets; }

    // Drags the control until it is dropped or the drag ends; answers a Result.
    int DoDragDrop(CTKPControl* control, BOOL copyOnly = FALSE);
    BOOL IsDragging() const { return m_pControl != nullptr; }

    // The cursor resource a drag shows: none without a target, copy or move over one.
    static UINT CursorFor(BOOL hasTarget, BOOL copy);

private:
    // What one message of the drag loop does.
    enum Step { kContinue, kDrop, kCancel };
    Step HandleMessage(const MSG& message);
    void OnMove(CPoint screen, BOOL controlDown, BOOL buttonDown);
    void HitTest(CPoint screen);
    CTKPCommandBar* FindTarget(CPoint screen) const;
    void SetCopyMode(BOOL copy);
    void UpdateCursor() const;
    int Drop(CPoint screen);
    void LeaveTarget();
    HWND GetCaptureWindow() const;
    static CPoint ScreenPoint(const MSG& message);

    CTKPCommandBars* m_pCommandBars;
    std::vector<CTKPCommandBar*> m_targets;
    HCURSOR m_hCursorCopy;
    HCURSOR m_hCursorMove;
    HCURSOR m_hCursorNoDrop;

    // The running drag.
    CTKPControl* m_pControl = nullptr;
    CTKPCommandBar* m_pTarget = nullptr;
    BOOL m_bMove = FALSE;
    BOOL m_bCopyOnly = FALSE;
    BOOL m_bMoved = FALSE;
    CPoint m_ptStart;
};
