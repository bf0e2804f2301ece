#pragma once
// CTKPControlPopup: the control that owns a popup bar: a menu title on the menu bar, a sub-menu
// entry in a menu, a drop-down button (type 3) or a split button (type 4) on a toolbar. It holds
// its popup bar by reference, opens it beside itself and closes it; split buttons run their
// command from the button part and open the popup from the arrow part.
#include "CTKPControlButton.h"

class CTKPCommandBar;

class CTKPControlPopup : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlPopup)
public:
    enum { kTypePopup = 2, kTypeButtonPopup = 3, kTypeSplitButtonPopup = 4 };
    enum { kPartButton = 3, kPartArrow = 4 };
    // Button style of the split button whose command part only shows the arrow.
    static const int kStyleArrowOnly = 4;

    CTKPControlPopup();
    ~CTKPControlPopup() override;

    static CTKPControlPopup* PASCAL CreateControlPopup(int type);

    void SetCommandBar(CTKPCommandBar* bar);
    CTKPCommandBar* GetCommandBar() const override { return m_pCommandBar; }
    BOOL GetPopup() const { return m_bPopup; }
    int GetPressedPart() const { return m_nPressedPart; }
    void SetShadow(BOOL shadow) { m_bShowShadow = shadow; }
    BOOL IsShadowEnabled() const { return m_bShowShadow; }

    BOOL OnSetPopup(BOOL open) override;
    void SetSelected(int selected) override;
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    BOOL OnLButtonDblClk(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL IsPopupOpen() const override { return m_bPopup; }
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;
    BOOL IsEqual(CTKPControl* other) const override;
    void ExchangeProperties(CTKPPropExchange* px) override;
    // The id of the popup bar named by a loaded state (0: none); the loader relinks it.
    UINT GetLoadedCommandBarId() const { return m_nLoadedCommandBarId; }

    BOOL OnUnderlineActivate() override;

    virtual BOOL OnAccelerator();
    virtual BOOL IsContainPopup(CTKPControlPopup* other);
    virtual void OnSubPopupChanged(CTKPControlPopup* other);
    virtual void AdjustExcludeRect(CRect& rect, BOOL vertical);
    virtual void ExpandPopup();

    // Which part of a split button of the given width the x offset (from the left) falls on.
    static int SplitPartAt(int xOffset, int width, int arrowWidth);

protected:
    bool IsParentPopupType() const;

    CTKPCommandBar* m_pCommandBar = nullptr;
    BOOL m_bPopup = FALSE;
    int m_nPressedPart = kPartButton;
    BOOL m_bShowShadow = TRUE;
    UINT m_nLoadedCommandBarId = 0;
};
