#pragma once
#include "CTKPTabManager.h"

class CTKPTabClientWnd;

// CTKPTabClientWorkspace: one group of tabs of the tab client window; each tab stands for a
// child window of the multiple-document frame (the item's data is the child's handle). It has no
// window of its own: the tab client window draws it in its part of the client area, forwards the
// mouse and keys, and activates the child of a selected tab. User-interface thread only.
class CTKPTabClientWorkspace : public CTKPTabManager {
public:
    explicit CTKPTabClientWorkspace(CTKPTabClientWnd* client);
    ~CTKPTabClientWorkspace() override;

    CTKPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT rect, BOOL animate) override;
    BOOL DrawIcon(CDC* dc, CPoint point, CTKPTabManagerItem* item, BOOL draw, CSize& size) const override;
    void Reposition() override;
    void OnItemClick(CTKPTabManagerItem* item) override;
    void OnNavigateButtonClick(UINT id) override;

    // The part of the tab client window this group occupies.
    CRect GetWorkspaceRect() const { return m_rect; }
    void SetWorkspaceRect(const CRect& rect) { m_rect = rect; }
    // The tab of a child window, or null.
    CTKPTabManagerItem* FindChild(HWND child) const;
    CTKPTabManagerItem* AddChild(HWND child);
    HWND GetItemWindow(const CTKPTabManagerItem* item) const;

private:
    CTKPTabClientWnd* m_client;
    CRect m_rect;
};
