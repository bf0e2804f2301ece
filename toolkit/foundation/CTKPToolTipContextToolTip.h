#pragma once
#include "CTKPTickSource.h"
#include "Framework.h"
#include <vector>

class CTKPToolTipContext;
class CTKPImageManagerIcon;

// Private messages of the toolkit's tip window: set the tip's icon (lParam a
// CTKPImageManagerIcon*), and the question a child window answers with 1 to count as its parent
// for rectangle tools.
const UINT TKP_TTM_SETICON = 0x2A49;
const UINT TKP_WM_ISTOOLPART = 0x2A48;

// CTKPToolTipContextToolTip: the toolkit's own tooltip window. It answers the common-controls
// tooltip messages that the tooltip context sends (add, delete, activate, relay, title, text,
// delays) and the private icon message, so the context drives it like the system tooltip. A tip
// shows after the initial delay (500 ms), at once when another tip was shown or hidden within
// the reshow time (200 ms); a clicked tool shows no tip until another tool's tip has been shown.
// While a tip is shown a thread mouse hook (one per process) follows the mouse over other
// windows. The look is the plain one; derived windows draw other looks.
// User-interface thread only.
class CTKPToolTipContextToolTip : public CWnd {
public:
    struct TOOLITEM {
        CString text;
        BOOL bTextCallback = FALSE;
        UINT uFlags = 0;
        HWND hwnd = nullptr;
        UINT_PTR uId = 0;
        RECT rect = {};
        LPARAM lParam = 0;
        RECT anchor = {};   // empty: the tip follows the cursor
    };
    static const UINT_PTR kShowTimerId = 1;

    explicit CTKPToolTipContextToolTip(CTKPToolTipContext* context);
    ~CTKPToolTipContextToolTip() override;

    // A WS_POPUP tool window owned by topOwner; classStyle adds to the class styles.
    BOOL CreateTip(HWND topOwner, DWORD style, BOOL dropShadow);

    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    const TOOLITEM& GetTool(int index) const { return m_tools[index]; }
    const TOOLITEM* GetShownTool() const { return FindTool(m_shownTool); }
    BOOL IsPending() const { return m_pendingTool.hwnd != nullptr; }
    const CString& GetTitle() const { return m_strTitle; }
    // The text the tip shows for the shown tool.
    const CString& GetShownText() const { return m_strShownText; }

    // Paints the whole tip (WM_PAINT on a memory DC, WM_PRINTCLIENT on the caller's).
    void Draw(CDC& dc);
    // The icon shown beside the text; the tip holds a reference while it shows it.
    void SetIcon(CTKPImageManagerIcon* icon);
    CTKPImageManagerIcon* GetIcon() const { return m_pIcon; }
    // Runs the mouse step for a relayed message (only mouse messages, only while active).
    void RelayEvent(const MSG& msg);
    // Whether the tip waits for its owner's answer for a tool's text (TTN_GETDISPINFO).
    BOOL IsAnswering() const { return m_nAnswering > 0; }
    // The context has let the tip go during the owner's answer (a style change): it hides, shows
    // nothing more and is freed by the context once the answer is over.
    void Retire();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void DrawBackground(CDC& dc, const CRect& rect);
    virtual COLORREF GetTextColor() const;
    // The body text: its size within a width limit, and drawing it (word-wrapped) into a
    // rectangle in the current text colour.
    virtual CSize MeasureBody(CDC& dc, const CString& text, int limit);
    virtual void DrawBody(CDC& dc, const CString& text, CRect& rect, UINT rtlFlags);
    // The text colour in use: the context's, else the look's.
    COLORREF GetEffectiveTextColor() const;

    CTKPToolTipContext* m_pContext;

private:
    struct ToolKey {
        HWND hwnd;
        UINT_PTR uId;
        bool operator==(const ToolKey& o) const { return hwnd == o.hwnd && uId == o.uId; }
    };

    const TOOLITEM* FindTool(const ToolKey& key) const;
    TOOLITEM* FindTool(const ToolKey& key);
    // No tool while buttons are held (a drag or a press in progress).
    ToolKey ToolFromPoint(POINT screen, bool buttonsHeld) const;
    void AddTool(const TOOLINFOW* info);
    void DeleteTool(const TOOLINFOW* info);
    void UpdateTipText(const TOOLINFOW* info);
    void Activate(BOOL active);
    void OnShowTimer();
    void ShowTool(const ToolKey& key);
    void HideTip();
    CString GetToolText(const TOOLITEM& tool);
    CSize MeasureTip(CDC& dc);
    CRect PlaceTip(const TOOLITEM& tool, CSize size) const;
    DWORD Now() const { return CTKPTickSource::Current().Now(); }
    static int CursorHeightBelowHotSpot();
    static LRESULT CALLBACK TipMouseHook(int code, WPARAM wParam, LPARAM lParam);

    std::vector<TOOLITEM> m_tools;
    ToolKey m_shownTool = {nullptr, 0};
    ToolKey m_clickedTool = {nullptr, 0};
    ToolKey m_pendingTool = {nullptr, 0};
    CString m_strTitle;
    CString m_strShownText;
    CTKPImageManagerIcon* m_pIcon = nullptr;
    BOOL m_bActive = TRUE;
    DWORD m_dwLastShowHide = 0;
    UINT m_nInitialDelay = 500;
    UINT m_nReshowTime = 200;
    int m_nAnswering = 0;
    BOOL m_bRetired = FALSE;
};
