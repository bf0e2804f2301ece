/*
 * Lets a control reach its style through one of two factories. The constructor asks the theme
 * manager for the shared factory of the given class and joins its host list. SetStyle swaps in a
 * private factory, made from the same class, that keeps a style of the host's own;
 * EffectiveFactory prefers the private one. Leave is called before the effective factory changes
 * and Join after, so the host stays registered only with the factory it uses.
 */
#include "CTKThemeManagerStyleHost.h"
#include "CTKThemeManager.h"
#include "CTKThemeManagerStyle.h"
#include "CTKThemeManagerStyleFactory.h"

CTKThemeManagerStyleHost::CTKThemeManagerStyleHost(CRuntimeClass* factoryClass) : m_factoryClass(factoryClass)
{
    // A null class leaves both factories null: GetSharedStyle answers null, and SetStyle deletes
    // any style it is given.
    if (m_factoryClass != nullptr) {
        m_sharedFactory = ThemeManagerInstance()->GetFactory(m_factoryClass);
        Join();
    }
}

CTKThemeManagerStyleHost::~CTKThemeManagerStyleHost()
{
    // The host leaves before the private factory is deleted, so that factory's destructor does not
    // call back into this host.
    Leave();
    if (m_ownsPrivateFactory)
        delete m_privateFactory;
}

CTKThemeManagerStyleFactory* CTKThemeManagerStyleHost::EffectiveFactory() const
{
    return m_privateFactory != nullptr ? m_privateFactory : m_sharedFactory;
}

void CTKThemeManagerStyleHost::Join()
{
    if (CTKThemeManagerStyleFactory* factory = EffectiveFactory())
        factory->AddHost(this);
}

void CTKThemeManagerStyleHost::Leave()
{
    if (CTKThemeManagerStyleFactory* factory = EffectiveFactory())
        factory->RemoveHost(this);
}

void CTKThemeManagerStyleHost::OnFactoryDeleted(CTKThemeManagerStyleFactory* factory)
{
    // Each matching pointer is cleared, so later Leave or GetSharedStyle calls skip the deleted
    // factory.
    if (m_sharedFactory == factory)
        m_sharedFactory = nullptr;
    if (m_privateFactory == factory) {
        m_privateFactory = nullptr;
        // Ownership is cleared as well, so the destructor does not delete the factory a second
        // time.
        m_ownsPrivateFactory = FALSE;
    }
}

CTKThemeManagerStyle* CTKThemeManagerStyleHost::GetSharedStyle()
{
    CTKThemeManagerStyleFactory* factory = EffectiveFactory();
    return factory != nullptr ? factory->GetStyle() : nullptr;
}

CTKThemeManagerStyleFactory* CTKThemeManagerStyleHost::CreatePrivateFactory()
{
    if (m_factoryClass == nullptr)
        return nullptr;
    CObject* made = m_factoryClass->CreateObject();
    // A class that is not a style factory yields an object that is deleted here, and the method
    // answers null.
    CTKThemeManagerStyleFactory* factory = dynamic_cast<CTKThemeManagerStyleFactory*>(made);
    if (factory == nullptr)
        delete made;
    return factory;
}

void CTKThemeManagerStyleHost::SetStyle(CTKThemeManagerStyle* style)
{
    // A host that already uses the shared style and is given none has nothing to change.
    if (m_privateFactory == nullptr && style == nullptr)
        return;
    // Leave runs while the old effective factory is still set, so it removes the host from the
    // right list.
    Leave();
    if (m_ownsPrivateFactory)
        delete m_privateFactory;
    m_privateFactory = nullptr;
    m_ownsPrivateFactory = FALSE;
    if (style != nullptr) {
        m_privateFactory = CreatePrivateFactory();
        if (m_privateFactory != nullptr) {
            // The host has not joined the new factory yet, so this SetStyle does not notify it.
            // That is why OnThemeChanged is called explicitly below.
            m_privateFactory->SetStyle(style);
            m_ownsPrivateFactory = TRUE;
        } else {
            // The style is always taken over. Without a private factory to hold it, the style is
            // deleted and the host falls back to the shared style.
            delete style;
        }
    }
    OnThemeChanged();
    Join();
}

void CTKThemeManagerStyleHost::SetTheme(int theme)
{
    // A base factory's CreateTheme returns null, which makes SetStyle return the host to the
    // shared style.
    if (m_sharedFactory != nullptr)
        SetStyle(m_sharedFactory->CreateTheme(theme));
}
