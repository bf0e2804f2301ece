#pragma once
#include "Framework.h"
#include "CTKPCriticalSection.h"
#include <vector>

class CTKThemeManagerStyleFactory;

// CTKThemeManager: the process's style factories: one shared factory per factory class (made on
// first request through the class's run-time record) and the list of every factory, shared or
// private. Lives for the process; at exit it deletes the shared factories. The current theme
// number is 0 (shared styles are made for theme 0).
// Dialogs on worker threads may ask for a factory, so the map is taken under a lock.
class CTKThemeManager : public CNoTrackObject {
public:
    CTKThemeManager();
    ~CTKThemeManager() override;

    CTKThemeManagerStyleFactory* GetFactory(CRuntimeClass* factoryClass);
    int CurrentTheme() const { return m_currentTheme; }

    void AddFactory(CTKThemeManagerStyleFactory* factory);
    void RemoveFactory(CTKThemeManagerStyleFactory* factory);
    size_t FactoryCount() const { return m_factories.size(); }

    // The manager while it lives, else null (after its destruction at exit).
    static CTKThemeManager* Existing();

private:
    CMapPtrToPtr m_sharedFactories;
    int m_currentTheme = 0;
    std::vector<CTKThemeManagerStyleFactory*> m_factories;
    CTKPCriticalSection m_lock;
};

// The process's theme manager, made on first use; raises the frame work's memory exception when
// it cannot be made.
CTKThemeManager* ThemeManagerInstance();
