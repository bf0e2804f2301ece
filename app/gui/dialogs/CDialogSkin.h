// CDialogSkin: the look every operation dialog and wizard page shares: a background bitmap
// stretched over the client area, a pattern brush cut from the same bitmap behind static texts
// and buttons when the desktop is themed, a bold title text in white, a thin 3-D frame and a
// fixed pair of fonts. Each dialog owns one skin and forwards its erase, control-colour, paint
// and size handlers to it; the skin keeps no window of its own.
//
// Invariants: the theme flag, once set, is never cleared; the background brush is owned and
// deleted before it is replaced. Used on the thread of the dialog that owns it.
#pragma once

#include "DialogsFramework.h"
#include "QuonrsIds.h"

class CDialogSkin
{
public:
    // Loads the background bitmap from the resource handle and makes the fonts.
    explicit CDialogSkin(UINT nBitmapId = IDB_DIALOG_BACK);
    ~CDialogSkin();
    CDialogSkin(const CDialogSkin&) = delete;
    CDialogSkin& operator=(const CDialogSkin&) = delete;

    // Face "宋体", height -14: the normal font at weight 400 and, only when that one was made,
    // the bold font at weight 700.
    void CreatePageFonts();
    // Renews the pattern brush (after a size change); null while the desktop is not themed.
    HBRUSH UpdateBackgroundBrush();

    // The bitmap stretched over the whole client area; answers the StretchBlt result.
    BOOL EraseStretched(CWnd& dialog, CDC& dc);
    // The bitmap at its own size, clipped to the client area; the rest of the client area is
    // colour 15 of the colour manager. Answers the BitBlt result.
    BOOL EraseUnscaled(CWnd& dialog, CDC& dc);

    // Control colours, standard form: white title text; static texts and buttons transparent
    // over the pattern brush (lined up with the dialog background) when themed, else over the
    // null brush. FALSE when the kind is left to the frame work.
    BOOL CtlColorStandard(CWnd& dialog, CDC& dc, CWnd* pControl, UINT nCtlColor, HWND hTitle, HBRUSH& brush) const;
    // Plain form: white title text; edit controls white on white, other static texts and
    // buttons transparent over the null brush. The pattern brush is never used.
    BOOL CtlColorPlain(CDC& dc, CWnd* pControl, UINT nCtlColor, HWND hTitle, HBRUSH& brush) const;

    // The thin frame: colours 16 and 20, or 54 twice under theme number 2.
    static void DrawFrame(CDC& dc, const CRect& client);
    // WM_PAINT of a skinned window: the frame around its client area.
    static void PaintFrame(CWnd& dialog);
    // WM_PRINTCLIENT of a skinned window: the stretched background when PRF_ERASEBKGND asks
    // for it, then the frame. Nothing without a DC.
    void PrintClient(CWnd& dialog, CDC* pDC, UINT nFlags);
    static void GetFrameColors(int nTheme, COLORREF& topLeft, COLORREF& bottomRight);

    // WM_SETFONT with the bold font (redraw) to the title static.
    void ApplyTitleFont(CWnd& title) const;

    CBitmap& Bitmap() { return m_bitmap; }
    CFont& NormalFont() { return m_normalFont; }
    CFont& BoldFont() { return m_boldFont; }
    int IsThemed() const { return m_themed; }
    HBRUSH BackgroundBrush() const { return m_brush; }

private:
    CBitmap m_bitmap;
    CFont m_normalFont;
    CFont m_boldFont;
    int m_themed = 0;
    HBRUSH m_brush = nullptr;
};
