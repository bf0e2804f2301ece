#pragma once
#include "CTKPOffice2003Theme.h"
#include <vector>

class CTKPOffice2007Images;
class CTKPOffice2007Image;

namespace TKPPaintThemes {

class CTKPOffice2007FrameSite;

// CTKPOffice2007Theme: the command-bar look of theme id 5, the Office 2003 look recoloured and
// redrawn from the Office 2007 store (GetOffice2007Images): colours by section and key, and
// named pictures. It also paints the status bar, the workspace and a skinned frame (borders,
// caption band, caption buttons, window region), and owns a gallery painter of its own. Without
// a theme text every colour stays as the Office 2003 look left it and every picture is skipped.
// The ribbon look derives from it. User-interface thread only.
class CTKPOffice2007Theme : public CTKPOffice2003Theme {
public:
    CTKPOffice2007Theme();
    ~CTKPOffice2007Theme() override;

    COLORREF GetRectangleTextColor(int selected, int pressed, int enabled, int checked, BOOL popuped, int barType,
                                   int barPosition) override;
    void DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane) override;
    void DrawStatusBarGripper(CDC* dc, CRect rect) override;
    void FillStatusBar(CDC* dc, CWnd* statusBar) override;
    void RefreshMetrics() override;
    int BaseTheme() override { return themeOffice2007; }
    // The base's workspace slot: the whole rectangle, nothing left out.
    void FillWorkspace(CDC* dc, CRect rect) override;

    // Added by this look.
    virtual void FillWorkspace(CDC* dc, CRect rect, CRect excluded);
    virtual void DrawFrame(CDC* dc, CTKPOffice2007FrameSite* frame);
    // The window region of a skinned frame; null for a maximised window. The caller owns it.
    virtual HRGN CalcFrameRegion(CTKPOffice2007FrameSite* frame, int width, int height);
    virtual void DrawFrameCaptionButton(CDC* dc, CRect rect, UINT command, BOOL hot, BOOL pressed, BOOL enabled);
    virtual void DrawCaptionText(CDC* dc, CRect rect, CWnd* window, BOOL active);

    CTKPOffice2007Images* GetImages() const { return m_images; }
    // The store's picture of that name; null without a store module or for an unknown name.
    CTKPOffice2007Image* LoadImage(LPCWSTR name) const;

    // The frame's icons: small (WM_GETICON, the class's, WM_QUERYDRAGICON, IDI_WINLOGO) and large.
    static HICON GetFrameSmallIcon(CWnd* frame);
    static HICON GetFrameLargeIcon(CWnd* frame);

    // Caption glyph size for a button height: 13 up to 14, 17 up to 26, 23 above.
    static int CaptionGlyphSize(int buttonHeight);
    // Picture (of 5) of a caption glyph: 3 disabled, 2 hot and pressed, 1 one of them, else 0.
    static int CaptionGlyphState(BOOL hot, BOOL pressed, BOOL enabled);
    static CString CaptionGlyphName(UINT command, int buttonHeight);
    // The rectangles of the window region: rounded top corners, and rounded or square bottom ones.
    static std::vector<CRect> FrameRegionRects(int width, int height, BOOL roundedBottom);
    // Heights of the two workspace gradients below the top picture.
    static void SplitWorkspace(int height, int* upper, int* lower);
    // Length of the document-name part of a caption (0 when the caption does not start with one).
    static int DocumentNameLength(const CString& text, const CString& frameTitle);

    // The face the caption font takes, when the option is on and the face is installed; otherwise
    // the system's caption face. Read by RefreshMetrics.
    void SetCustomFaceName(const CString& face) { m_strCustomFaceName = face; }
    const CString& GetCustomFaceName() const { return m_strCustomFaceName; }
    void UseCustomFaceName(BOOL use) { m_useCustomFaceName = use; }
    BOOL IsCustomFaceNameUsed() const { return m_useCustomFaceName; }

    int GetCaptionHeight() const { return m_captionHeight; }
    int GetSmallCaptionHeight() const { return m_smallCaptionHeight; }
    int GetBorderWidth() const { return m_borderWidth; }
    CFont& GetCaptionFont() { return m_fontFrameCaption.Font(); }
    COLORREF GetFrameBorderColor(BOOL active, int column) const;
    COLORREF GetMenuBarTextColor() const { return m_clrMenuBarText; }
    COLORREF GetControlLabelColor() const { return m_clrControlLabel; }
    COLORREF GetStatusBarTextColor() const { return m_clrStatusBarText; }
    COLORREF GetStatusBarShadowColor() const { return m_clrStatusBarShadow; }
    const CTKPPaintManagerColorGradient& StatusBarTopGradient() const { return m_grcStatusBarTop; }
    const CTKPPaintManagerColorGradient& StatusBarBottomGradient() const { return m_grcStatusBarBottom; }
    COLORREF GetWorkspaceColor(int row) const { return m_clrWorkspace[row]; }
    COLORREF GetCaptionTextColor(BOOL active) const { return active ? m_clrCaptionTextActive : m_clrCaptionTextInactive; }
    COLORREF GetCaptionTitleColor() const { return m_clrCaptionTextActiveTitle; }

protected:
    void RefreshCaptionMetrics();
    void ReadColors();
    void ReadStatusBarColors();
    void ReadToolbarColors();
    void ReadWindowColors();
    void ReadWorkspaceColors();
    COLORREF Read(LPCWSTR section, LPCWSTR key, COLORREF current) const;
    void ReadEntry(LPCWSTR section, LPCWSTR key, int index);
    void ReadGradient(LPCWSTR section, LPCWSTR dark, LPCWSTR light, CTKPPaintManagerColorGradient& gradient,
                      float factor);
    // One state picture over a rectangle, with sizing margins and magenta transparency.
    void DrawStatePicture(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins);
    void DrawFrameBorders(CDC* dc, const CRect& window, const CRect& client, BOOL active, BOOL maximized,
                         int statusHeight);
    void DrawCaptionBand(CDC* dc, CTKPOffice2007FrameSite* frame, const CRect& band, BOOL active);
    void DrawStatusBarSides(CDC* dc, const CRect& window, const CRect& client, int statusHeight);

    CTKPPaintManagerFont m_fontFrameCaption;
    CString m_strCustomFaceName;
    BOOL m_useCustomFaceName = FALSE;
    CTKPOffice2007Images* m_images;
    int m_captionHeight = 0;
    int m_smallCaptionHeight = 0;
    int m_borderWidth = 1;
    COLORREF m_clrFrameBorderActive[4] = {};
    COLORREF m_clrFrameBorderInactive[4] = {};
    COLORREF m_clrCaptionTextActive = 0;
    COLORREF m_clrCaptionTextInactive = 0;
    COLORREF m_clrCaptionTextActiveTitle = 0;
    COLORREF m_clrControlLabel = 0;
    COLORREF m_clrMenuBarText = 0;
    COLORREF m_clrStatusBarText = 0;
    COLORREF m_clrStatusBarShadow = 0;
    COLORREF m_clrDisabledIconDark = 0;
    COLORREF m_clrDisabledIconLight = 0;
    CTKPPaintManagerColorGradient m_grcStatusBarTop;
    CTKPPaintManagerColorGradient m_grcStatusBarBottom;
    COLORREF m_clrWorkspace[3] = {};   // client top, middle, bottom
};

// Registers the factory of id 5 (CreatePaintTheme).
void RegisterOffice2007Theme();

}  // namespace TKPPaintThemes
