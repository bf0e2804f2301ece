/*
 * Keeps one kind of control's style and the hosts that use it. A factory registers itself with the
 * theme manager when it is built, and on destruction unregisters only if the manager still exists.
 * GetStyle makes the style lazily through the virtual CreateTheme. SetStyle swaps the style in and
 * calls OnThemeChanged on each registered host.
 */
#include "CTKThemeManagerStyleFactory.h"
#include "CTKThemeManager.h"
#include "CTKThemeManagerStyle.h"
#include "CTKThemeManagerStyleHost.h"
#include <algorithm>

// Dyn-creation lets CRuntimeClass::CreateObject build derived factories, as the host's
// CreatePrivateFactory does.
IMPLEMENT_DYNCREATE(CTKThemeManagerStyleFactory, CObject)

CTKThemeManagerStyleFactory::CTKThemeManagerStyleFactory()
{
    ThemeManagerInstance()->AddFactory(this);
}

CTKThemeManagerStyleFactory::~CTKThemeManagerStyleFactory()
{
    // The style is deleted before the hosts are told, and each host drops its pointer to this
    // factory.
    delete m_style;
    // Hosts that outlive their factory (at process exit) must not reach back into it.
    for (CTKThemeManagerStyleHost* host : m_hosts)
        host->OnFactoryDeleted(this);
    // Existing() is null once the manager is gone at exit, so no call reaches a destroyed manager.
    if (CTKThemeManager* manager = CTKThemeManager::Existing())
        manager->RemoveFactory(this);
}

CTKThemeManagerStyle* CTKThemeManagerStyleFactory::CreateTheme(int)
{
    // Because the base returns null, GetStyle on a base factory answers null and retries on every
    // call.
    return nullptr;
}

void CTKThemeManagerStyleFactory::RefreshMetrics()
{
    if (m_style != nullptr)
        m_style->RefreshMetrics();
}

void CTKThemeManagerStyleFactory::SetStyle(CTKThemeManagerStyle* style)
{
    // Installing the style that is already installed must not delete it first.
    if (style != m_style) {
        delete m_style;
        m_style = style;
    }
    if (m_style != nullptr) {
        m_style->SetFactory(this);
        m_style->RefreshMetrics();
    }
    // The hosts are iterated over a copy, because a host's OnThemeChanged may add hosts to m_hosts
    // or remove them.
    const std::vector<CTKThemeManagerStyleHost*> hosts = m_hosts;
    for (CTKThemeManagerStyleHost* host : hosts)
        host->OnThemeChanged();
}

CTKThemeManagerStyle* CTKThemeManagerStyleFactory::GetStyle()
{
    if (m_style == nullptr) {
        m_style = CreateTheme(ThemeManagerInstance()->CurrentTheme());
        if (m_style != nullptr) {
            m_style->SetFactory(this);
            m_style->RefreshMetrics();
        }
    }
    return m_style;
}

void CTKThemeManagerStyleFactory::AddHost(CTKThemeManagerStyleHost* host)
{
    // Duplicate hosts are ignored, so each host hears a change once.
    if (std::find(m_hosts.begin(), m_hosts.end(), host) == m_hosts.end())
        m_hosts.push_back(host);
}

void CTKThemeManagerStyleFactory::RemoveHost(CTKThemeManagerStyleHost* host)
{
    m_hosts.erase(std::remove(m_hosts.begin(), m_hosts.end(), host), m_hosts.end());
}
