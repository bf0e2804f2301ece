/*
 * Owns one theme manager for the process, which hands out one shared style factory per runtime
 * class and keeps a separate list of registered factories. The manager is made on first use and
 * deleted by a static reaper at exit, after which it counts as gone: Existing answers null and
 * ThemeManagerInstance throws. Factory lookups and list changes take the manager's lock.
 */
#include "CTKThemeManager.h"
#include "CTKPLockGuard.h"
#include "CTKThemeManagerStyleFactory.h"
#include <algorithm>

namespace {
CTKThemeManager* g_manager = nullptr;
bool g_managerGone = false;
}

CTKThemeManager* ThemeManagerInstance()
{
    // Made once. A failed allocation, or a manager already deleted at exit, throws a memory
    // exception on every call.
    static CTKThemeManager* s_manager = new (std::nothrow) CTKThemeManager();
    if (s_manager == nullptr || g_managerGone)
        AfxThrowMemoryException();
    return s_manager;
}

CTKThemeManager* CTKThemeManager::Existing()
{
    // Null before the first instance call and after destruction.
    return g_managerGone ? nullptr : g_manager;
}

namespace {
// Deletes the manager (and with it the shared factories) at process exit.
struct ManagerReaper {
    ~ManagerReaper()
    {
        if (g_manager != nullptr)
            delete g_manager;
    }
} g_reaper;
}

CTKThemeManager::CTKThemeManager()
{
    g_manager = this;
}

CTKThemeManager::~CTKThemeManager()
{
    // The factories are collected and the map emptied before any of them is deleted, so no deleted
    // pointer is ever reachable through the map.
    std::vector<CTKThemeManagerStyleFactory*> shared;
    POSITION pos = m_sharedFactories.GetStartPosition();
    while (pos != nullptr) {
        void* key = nullptr;
        void* value = nullptr;
        m_sharedFactories.GetNextAssoc(pos, key, value);
        shared.push_back(static_cast<CTKThemeManagerStyleFactory*>(value));
    }
    m_sharedFactories.RemoveAll();
    for (CTKThemeManagerStyleFactory* factory : shared)
        delete factory;
    g_managerGone = true;
    g_manager = nullptr;
}

CTKThemeManagerStyleFactory* CTKThemeManager::GetFactory(CRuntimeClass* factoryClass)
{
    if (factoryClass == nullptr)
        return nullptr;
    CTKPLockGuard lock(m_lock);
    void* found = nullptr;
    // A class asked for twice gets the same object.
    if (m_sharedFactories.Lookup(factoryClass, found))
        return static_cast<CTKThemeManagerStyleFactory*>(found);
    CObject* made = factoryClass->CreateObject();
    CTKThemeManagerStyleFactory* factory = dynamic_cast<CTKThemeManagerStyleFactory*>(made);
    // An object that is not a factory is deleted; a null answer from CreateObject also ends here.
    if (factory == nullptr) {
        delete made;
        return nullptr;
    }
    m_sharedFactories.SetAt(factoryClass, factory);
    return factory;
}

void CTKThemeManager::AddFactory(CTKThemeManagerStyleFactory* factory)
{
    CTKPLockGuard lock(m_lock);
    // Registered factories are not owned: the destructor deletes only the shared ones.
    m_factories.push_back(factory);
}

void CTKThemeManager::RemoveFactory(CTKThemeManagerStyleFactory* factory)
{
    CTKPLockGuard lock(m_lock);
    // Removes every copy of the pointer; a pointer that is absent leaves the list unchanged.
    m_factories.erase(std::remove(m_factories.begin(), m_factories.end(), factory), m_factories.end());
}
