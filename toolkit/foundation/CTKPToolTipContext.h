#pragma once
#include <vector>
#include "Framework.h"
#include "CTKPRichRender.h"
#include "CTKPToolTipContextToolTip.h"

class CTKPImageManager;

// What an extended tool record adds: the tip's title and description (both heap copies, set
// only when both are non-empty), the image manager that holds the tool's icon, and an anchor
// rectangle in screen coordinates (empty: the tip follows the cursor).
struct TKP_TOOLTIP_EXTRA {
    LPWSTR lpszTitle;
    LPWSTR lpszDescription;
    CTKPImageManager* pImageManager;
    RECT rcAnchor;
};

// The extended tool record: the common-controls record and a pointer to the extra block. An
// owner recognises it by its size (IsExtendedToolInfo).
struct TKP_TOOLINFO_EX : TOOLINFOW {
    TKP_TOOLTIP_EXTRA* pExtra;
};

// Record sizes: the common controls of version 5 refuse records longer than the second version
// of TOOLINFOW, so every record that reaches them carries that size. The extended record never
// reaches them and keeps its own, which no TOOLINFOW version has.
const UINT kToolInfoSize = TTTOOLINFOW_V2_SIZE;
const UINT kToolInfoExSize = sizeof(TKP_TOOLINFO_EX);
inline bool IsExtendedToolInfo(const TOOLINFOW* record)
{
    return record->cbSize == kToolInfoExSize;
}

// Fills a tool record (of at least the common-controls size); the text is copied to the heap.
void FillToolInfo(TOOLINFOW* record, HWND hwnd, UINT_PTR id, const RECT& rect, UINT flags, LPCWSTR text);
// Also fills the extra block of an extended record (title and description only when both are
// non-empty).
void FillToolInfoEx(TKP_TOOLINFO_EX* record, HWND hwnd, UINT_PTR id, const RECT& rect, UINT flags, LPCWSTR text,
                    LPCWSTR title, LPCWSTR description, CTKPImageManager* imageManager, const RECT* anchor = nullptr);
// Frees the heap copies of a filled record and zeroes them.
void ReleaseToolInfo(TOOLINFOW* record);

// CTKPToolTipContext: the tooltip service of one owner window (a command bar, the task panel,
// a tab control). It makes the tip window lazily in the chosen look (the common-controls tooltip
// plain or balloon, or the toolkit's own window in its plain, rich-text, Luna or Office 2007
// look), feeds it from the owner's tool hit test and keeps tips with a title, a description and
// the command's icon. The tip window is rebuilt on a style change and on a change of top owner,
// and destroyed with the context. User-interface thread only.
class CTKPToolTipContext : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPToolTipContext)
public:
    enum Style { styleStandard = 0, styleBalloon = 1, stylePlain = 2, styleRichText = 3, styleLuna = 4,
                 styleOffice2007 = 5 };
    // Window style bit that keeps the toolkit's tip without a drop shadow.
    static const DWORD kNoShadow = 0x2000;
    // Set by a hit test in uFlags: show the tip at once and raise it.
    static const UINT kForceShow = 0x40000000;

    class CStandardToolTip : public CToolTipCtrl {
    };
    class CLunaToolTip : public CTKPToolTipContextToolTip {
    public:
        using CTKPToolTipContextToolTip::CTKPToolTipContextToolTip;
    protected:
        void DrawBackground(CDC& dc, const CRect& rect) override;
    };
    class COffice2007ToolTip : public CTKPToolTipContextToolTip {
    public:
        using CTKPToolTipContextToolTip::CTKPToolTipContextToolTip;
    protected:
        void DrawBackground(CDC& dc, const CRect& rect) override;
        COLORREF GetTextColor() const override;
    };

    // The rich-text look: the body is RTF (or plain text) drawn by a rich-text renderer in the
    // normal font and the text colour.
    class CRichEditToolTip : public CTKPToolTipContextToolTip {
    public:
        using CTKPToolTipContextToolTip::CTKPToolTipContextToolTip;
    protected:
        CSize MeasureBody(CDC& dc, const CString& text, int limit) override;
        void DrawBody(CDC& dc, const CString& text, CRect& rect, UINT rtlFlags) override;
    private:
        void PrepareRenderer(CDC& dc, const CString& text);
        CTKPRichRender m_renderer;
    };

    CTKPToolTipContext();
    ~CTKPToolTipContext() override;

    void SetStyle(int style);
    int GetStyle() const { return m_nStyle; }
    // flags := (flags | add) & ~remove; a change rebuilds the tip window on the next tip.
    void ModifyToolTipStyle(DWORD remove, DWORD add);
    DWORD GetToolTipStyle() const { return m_dwStyleFlags; }
    void ShowTitleAndDescription(BOOL show, int titleIcon = 1);
    void ShowImage(BOOL show, int idOffset = 0);
    void SetMaxTipWidth(int width) { m_nMaxTipWidth = width; }
    int GetMaxTipWidth() const { return m_nMaxTipWidth; }
    void SetMargin(const RECT& margins) { m_rcMargins = margins; }
    const CRect& GetMargin() const { return m_rcMargins; }
    // which: TTDT_INITIAL, TTDT_RESHOW or TTDT_AUTOPOP; -1 keeps the window's default.
    void SetDelayTime(DWORD which, int milliseconds);
    void SetTipBkColor(COLORREF color) { m_clrBack = color; }
    void SetTipTextColor(COLORREF color) { m_clrText = color; }
    COLORREF GetTipBkColor() const;    // the set colour, else COLOR_INFOBK of the colour manager
    COLORREF GetTipTextColor() const;  // the set colour, else -1 (the look's own)
    CFont& GetNormalFont() { return m_fntNormal; }
    CFont& GetBoldFont() { return m_fntBold; }
    void SetComCtlVersion(DWORD version) { m_dwComCtlVersion = version; }

    CWnd* GetToolTip() const { return m_pToolTip; }
    void DeactivateToolTip();
    // The tracking step for one message of the owner (or of a window below it).
    void TrackToolTip(CWnd* owner, const MSG* message);
    // The tracking step with the cursor position, skipping the owner test.
    void RelayWindowMessage(CWnd* owner, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual CWnd* CreateToolTipWindow(CWnd* topOwner);

private:
    void TrackToolTip(CWnd* owner, const MSG* message, bool forced);
    bool PassesOwnerTest(CWnd* owner, HWND hwnd) const;
    void DestroyToolTip();
    // Frees the tips let go while they waited for their owner's answer, once it is over.
    void FreeRetiredTips(bool all);
    void SetUpToolTip();
    void RelayToTip(const MSG* message);
    bool SameTool(const TOOLINFOW& a, const TOOLINFOW& b) const;

    BOOL m_bShowTitle = FALSE;
    BOOL m_bShowIcon = FALSE;
    int m_nIconIdOffset = 0;
    int m_nStyle = styleStandard;
    DWORD m_dwComCtlVersion;
    int m_nTitleIcon = 1;
    int m_nMaxTipWidth;
    DWORD m_dwStyleFlags = TTS_NOPREFIX;
    CRect m_rcMargins;
    int m_nDelayInitial = -1;
    int m_nDelayReshow = -1;
    int m_nDelayAutoPop = -1;
    CWnd* m_pToolTip = nullptr;
    std::vector<CWnd*> m_retiredTips;
    HWND m_hTopOwner = nullptr;
    TKP_TOOLINFO_EX m_lastTool;
    INT_PTR m_nLastToolId = -1;
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    CFont m_fntNormal;
    CFont m_fntBold;
};
