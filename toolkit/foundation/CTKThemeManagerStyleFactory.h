#pragma once
#include "Framework.h"
#include <vector>

class CTKThemeManagerStyle;
class CTKThemeManagerStyleHost;

// CTKThemeManagerStyleFactory: makes and keeps the style of one kind of control. The shared
// factory of a kind (one per run-time class, kept by the theme manager) serves every control of
// that kind; a control given a style of its own keeps it in a private factory. Derived factories
// are dyn-creatable and override CreateTheme. The factory owns its style and knows the hosts that
// use it, so a style change reaches them all. User-interface thread.
class CTKThemeManagerStyleFactory : public CObject {
    DECLARE_DYNCREATE(CTKThemeManagerStyleFactory)
public:
    CTKThemeManagerStyleFactory();
    ~CTKThemeManagerStyleFactory() override;

    // A new style for the theme number; none in the base.
    virtual CTKThemeManagerStyle* CreateTheme(int theme);
    virtual void RefreshMetrics();

    // Replaces (and deletes) the style; every host of this factory hears OnThemeChanged.
    void SetStyle(CTKThemeManagerStyle* style);
    // The style, made for the theme manager's current theme on first request.
    CTKThemeManagerStyle* GetStyle();

    void AddHost(CTKThemeManagerStyleHost* host);
    void RemoveHost(CTKThemeManagerStyleHost* host);

private:
    CTKThemeManagerStyle* m_style = nullptr;
    std::vector<CTKThemeManagerStyleHost*> m_hosts;
};
