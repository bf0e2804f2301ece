#pragma once
#include "Framework.h"

class CTKThemeManagerStyle;
class CTKThemeManagerStyleFactory;

// CTKThemeManagerStyleHost: the mix-in by which a control finds its style: the shared factory of
// its kind, or a private factory when it was given a style of its own. The host is in the host
// list of its effective factory, so style changes reach it as OnThemeChanged.
// User-interface thread.
class CTKThemeManagerStyleHost {
public:
    explicit CTKThemeManagerStyleHost(CRuntimeClass* factoryClass);
    virtual ~CTKThemeManagerStyleHost();
    CTKThemeManagerStyleHost(const CTKThemeManagerStyleHost&) = delete;
    CTKThemeManagerStyleHost& operator=(const CTKThemeManagerStyleHost&) = delete;

    CTKThemeManagerStyle* GetSharedStyle();
    // A style of the host's own (kept in a private factory); null returns to the shared style.
    void SetStyle(CTKThemeManagerStyle* style);
    // Installs the shared factory's style for the theme number as the host's own.
    void SetTheme(int theme);

    CTKThemeManagerStyleFactory* EffectiveFactory() const;
    BOOL HasPrivateFactory() const { return m_ownsPrivateFactory; }

    // Called by a factory that is being deleted while the host still uses it.
    void OnFactoryDeleted(CTKThemeManagerStyleFactory* factory);

    virtual CTKThemeManagerStyleFactory* CreatePrivateFactory();
    virtual void OnThemeChanged() {}

private:
    void Join();
    void Leave();

    BOOL m_ownsPrivateFactory = FALSE;
    CRuntimeClass* m_factoryClass;
    CTKThemeManagerStyleFactory* m_privateFactory = nullptr;
    CTKThemeManagerStyleFactory* m_sharedFactory = nullptr;
};
