#pragma once
// CTKPRibbonCaptionLayout: the caption row of a ribbon after the rest of its layout: the caption
// buttons and the title (with a frame hook) and the headers of contextual tab sets (with any
// caption). The rules that decide are static and work on plain data, so they are testable
// without a frame. Made on the stack for one pass.
#include "Framework.h"
#include <vector>

class CTKPRibbonBar;
class CTKPRibbonTab;

class CTKPRibbonCaptionLayout {
public:
    // What the caption buttons depend on in the frame.
    struct FrameState {
        BOOL maximised = FALSE;
        BOOL minimizeBox = FALSE;
        BOOL maximizeBox = FALSE;
        BOOL systemMenu = FALSE;
        BOOL toolWindow = FALSE;
        BOOL child = FALSE;
        BOOL composited = FALSE;
    };
    // One run of contextual tabs: its first and last tab and rectangle.
    struct HeaderRun {
        CTKPRibbonTab* first = nullptr;
        CTKPRibbonTab* last = nullptr;
        CRect rect = CRect(0, 0, 0, 0);
    };

    CTKPRibbonCaptionLayout(CTKPRibbonBar* ribbon, CDC* dc);
    CTKPRibbonCaptionLayout(const CTKPRibbonCaptionLayout&) = delete;
    CTKPRibbonCaptionLayout& operator=(const CTKPRibbonCaptionLayout&) = delete;

    void Run();

    // The caption buttons a frame shows, from the right edge leftwards (frame-command ids).
    static std::vector<UINT> CaptionButtonIds(const FrameState& frame);
    static FrameState ReadFrameState(HWND frame, BOOL composited);
    // Runs of adjacent visible contextual tabs with equal colour and caption; a hidden tab does not
    // break a run, a visible ordinary tab does. Rectangles span the tabs between top and bottom.
    static std::vector<HeaderRun> FindHeaderRuns(const std::vector<CTKPRibbonTab*>& tabs, int top, int bottom);
    // Moves the headers into [left, right], each moved one at least kMinHeaderWidth wide; FALSE when
    // they do not fit.
    static BOOL SpreadContextHeaders(std::vector<CRect>& headers, int left, int right);
    // Moves the title out of the headers' span (first header's left to last header's right,
    // between spanTop and spanBottom) within the caption area: beside the span on the side of the
    // title's centre when there is room, else to that end of the area with the headers spread
    // over the rest. FALSE when no placement works (the title is then left as it was).
    static BOOL PlaceTitleBesideHeaders(CRect& title, std::vector<CRect>& headers, CRect area, int spanTop,
                                        int spanBottom);

    static constexpr UINT kCommandMinimize = 0xF020, kCommandMaximize = 0xF030, kCommandRestore = 0xF120,
                      kCommandClose = 0xF060;
    static constexpr int kMinHeaderWidth = 40;
    static constexpr int kCaptionAreaIndent = 70;
    static constexpr int kTitleIndent = 70;
    static constexpr int kTitlePadding = 20;
    static constexpr int kComposedButtonsWidth = 100;
    static constexpr int kHeaderTopInset = 4;

private:
    int QuickAccessEdge() const;
    void RepositionCaptionButtons();
    void SetCaptionButton(UINT id, BOOL show, BOOL enabled, CRect rect);
    void PlaceTitle(CRect area);
    void RepositionContextHeaders();
    void AvoidTitle(CRect area);

    CTKPRibbonBar* m_pRibbon;
    CDC* m_pDC;
};
