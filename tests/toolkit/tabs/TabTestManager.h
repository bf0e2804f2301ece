#pragma once
#include "CAppearanceSet.h"
#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"
#include "CTKPTabPaintManager.h"

#include <ostream>
#include <vector>

inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A tab manager without a window: it lays itself out on a memory DC over a given control
// rectangle, counts its layouts and redraws, and has square icons of a given size on the tabs
// that carry an image index.
class TabTestManager : public CTKPTabManager {
public:
    explicit TabTestManager(CRect control = CRect(0, 0, 300, 100)) : m_control(control), m_dc(::CreateCompatibleDC(nullptr))
    {
        m_paintManager = new CTKPTabPaintManager();
        m_paintManager->AddAtom(this);
    }
    ~TabTestManager() override
    {
        DeleteAllItems();
        m_paintManager->RemoveAtom(this);
        m_paintManager->InternalRelease();
        ::DeleteDC(m_dc);
    }

    CTKPTabPaintManager* GetPaintManager() const override { return m_paintManager; }
    void RedrawControl(LPCRECT, BOOL) override { ++redraws; }
    BOOL DrawIcon(CDC* dc, CPoint point, CTKPTabManagerItem* item, BOOL draw, CSize& size) const override
    {
        if (item == nullptr || item->GetImageIndex() < 0)
            return FALSE;
        size = CSize(iconSize, iconSize);
        if (draw) {
            drawnIcons.push_back(point);
            // An icon that shows its orientation: a red band along its top.
            dc->FillSolidRect(point.x, point.y, size.cx, size.cy, kIconBody);
            dc->FillSolidRect(point.x, point.y, size.cx, kIconBandHeight, kIconBand);
        }
        return TRUE;
    }
    void Reposition() override
    {
        ++layouts;
        CDC* dc = CDC::FromHandle(m_dc);
        m_paintManager->RepositionTabControl(this, dc, m_control);
    }
    void OnNavigateButtonClick(UINT id) override { clickedButtons.push_back(id); }

    // Adds tabs with these captions (an image index when icons are wanted).
    void AddTabs(std::initializer_list<const wchar_t*> captions, int image = -1)
    {
        for (const wchar_t* caption : captions) {
            CTKPTabManagerItem* item = new CTKPTabManagerItem();
            item->SetCaption(caption);
            item->SetImageIndex(image);
            AddItem(GetItemCount(), item);
        }
    }
    void SetControl(CRect control) { m_control = control; Reposition(); }

    static constexpr COLORREF kIconBody = RGB(0, 0, 200);
    static constexpr COLORREF kIconBand = RGB(220, 0, 0);
    static constexpr int kIconBandHeight = 2;

    int layouts = 0;
    int redraws = 0;
    int iconSize = 16;
    mutable std::vector<CPoint> drawnIcons;
    std::vector<UINT> clickedButtons;

private:
    CTKPTabPaintManager* m_paintManager;
    CRect m_control;
    HDC m_dc;
};
