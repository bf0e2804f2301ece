#pragma once
#include "CTKPTabPaintManager.h"

class CTKPTabManager;
class CTKPTabManagerItem;

// CTKPTabPaintManager::CAppearanceSet: the shape of a tab control: header and page rectangles,
// margins, header height and each tab's outline. The paint manager owns exactly one and forwards
// layout and drawing to it; the colours come from the paint manager's colour set. The base set
// lays out and draws the frame; each subclass draws its own tab (DrawSingleButton).
// User-interface thread only.
class CTKPTabPaintManager::CAppearanceSet {
public:
    CAppearanceSet() = default;
    virtual ~CAppearanceSet() = default;
    CAppearanceSet(const CAppearanceSet&) = delete;
    CAppearanceSet& operator=(const CAppearanceSet&) = delete;

    virtual void RefreshMetrics();
    virtual CRect GetHeaderRect(CRect rect, CTKPTabManager* manager);
    virtual CRect GetClientRect(CRect rect, CTKPTabManager* manager);
    virtual CRect GetHeaderMargin();
    virtual CRect GetClientMargin();
    virtual int GetItemLength(CDC* dc, CTKPTabManagerItem* item);
    virtual int GetHeaderHeight(CTKPTabManager* manager);
    virtual CRect GetButtonDrawRect(const CTKPTabManagerItem* item);
    virtual void DrawTabControl(CTKPTabManager* manager, CDC* dc, CRect rect);
    virtual CRect FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect);
    virtual void RepositionTabControl(CTKPTabManager* manager, CDC* dc, CRect rect);
    virtual void AdjustClientRect(CTKPTabManager* manager, CRect& rect);
    virtual void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item);
    virtual void DrawWorkspacePart(CDC* dc, LPRECT rect, int part);
    virtual int GetSupportedLayouts();
    virtual int GetDefaultColorSet();

    CTKPTabPaintManager* GetPaintManager() const { return m_paintManager; }
    void SetPaintManager(CTKPTabPaintManager* paintManager) { m_paintManager = paintManager; }
    CColorSet* GetColorSet() const;
    int GetRowHeight() const { return m_rowHeight; }
    int GetRowGap() const { return m_rowGap; }
    BOOL IsLeftToRight() const { return m_leftToRight; }

protected:
    // The page and header of the flat family: header fill, page fill and frame by client frame.
    CRect FillHeaderFlat(CTKPTabManager* manager, CDC* dc, CRect rect, COLORREF frameColour);

    CRect m_headerMargin{0, 0, 0, 0};
    int m_rowGap = -2;
    int m_rowHeight = 0;
    CTKPTabPaintManager* m_paintManager = nullptr;
    BOOL m_leftToRight = FALSE;
};
