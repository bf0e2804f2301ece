// CTaskPanelPaintManager: the program's own look of the main window's task panel. Group captions
// and frames come from 13 bitmaps of the resource library, alpha-blended when every one of them
// carries an alpha channel; without the caption bitmaps a drawn fallback (gradients, grip dots,
// a triangle) takes their place. A group's contents are composed off-screen and faded in while
// the group expands. Used on the panel's thread.
#pragma once

#include "CTKPTaskPanelPaintManagerPlain.h"

class CTaskPanelPaintManager : public TKPTaskPanelPaintThemes::CTKPTaskPanelPaintManagerPlain
{
public:
    static const int kBitmapCount = 13;
    // Positions in the id list (see SetBitmaps).
    enum BitmapRole {
        kExpandButton = 0, kCollapseButton, kCaptionLeft, kCaptionMiddle, kCaptionRight,
        kFrameLeft, kFrameRight, kFrameBottomLeft, kFrameBottom, kFrameBottomRight,
        kCollapsedLeft, kCollapsedMiddle, kCollapsedRight,
    };

    CTaskPanelPaintManager();
    ~CTaskPanelPaintManager() override;
    CTaskPanelPaintManager(const CTaskPanelPaintManager&) = delete;
    CTaskPanelPaintManager& operator=(const CTaskPanelPaintManager&) = delete;

    void FillGroupClientBackground(CDC* screen, CDC* face, CTKPTaskPanelGroup* group, const CRect& full,
                                   const CRect& shown) override;
    int DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw) override;
    void RefreshMetrics() override;
    void DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
    CRect DrawCaptionButton(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;

    // Colour A, colour B (-1: both gradients the solid colour A).
    void SetColors(COLORREF a, COLORREF b);
    // The 13 bitmap ids in role order; 0 keeps a position, -1 empties it.
    void SetBitmaps(const UINT (&ids)[kBitmapCount]);

    bool IsAlpha() const { return m_bAlpha; }
    int CaptionHeight() const { return m_nCaptionHeight; }
    bool HasBitmap(int role) const { return m_bitmaps[role] != nullptr; }
    const CTKPPaintManagerColorGradient& GroupGradient() const { return m_groupGradient; }
    COLORREF CaptionTextColour() const { return m_clrCaptionText; }

    // The grip of the drawn caption: dark and light dot positions for a caption at (x, middle).
    struct GripDot {
        int x;
        int y;
        COLORREF colour;
    };
    static std::vector<GripDot> GripDots(int x, int middle);
    static const COLORREF kGripDark = 0x6D6259;
    static const COLORREF kGripLight = 0xFFEDDE;

private:
    void FreeBitmap(int role);
    void DrawPiece(CDC* dc, int role, int x, int y, int width, int height, int sourceHeight, BYTE alpha);
    void DrawThreePieces(CDC* dc, int left, int middle, int right, const CRect& rect, int trim, BYTE alpha);
    void DrawFadedCaptionEdge(CDC* dc, const CRect& rect, BYTE alpha);
    void DrawFallbackCaption(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect);
    void DrawGroupFrame(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect);

    HBITMAP m_bitmaps[kBitmapCount] = {};
    BITMAP m_bitmapInfo[kBitmapCount] = {};
    bool m_b32Bit[kBitmapCount] = {};
    bool m_bAlpha = false;
    CTKPPaintManagerColorGradient m_groupGradient;
    COLORREF m_clrCaptionText = 0xFFFFFF;
    COLORREF m_clrFrame = 0;
};
