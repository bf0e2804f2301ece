// Where the wipe-method question keeps its settings: the application's profile, section
// "Settings". Tests install their own settings for their lifetime with Scoped.
#pragma once

#include "Framework.h"

class CScourSettings
{
public:
    virtual ~CScourSettings() = default;
    virtual int GetInt(LPCWSTR pszEntry, int nDefault);
    virtual void WriteInt(LPCWSTR pszEntry, int nValue);

    // The settings in use (never null).
    static CScourSettings& Current();
    // Installs settings (null restores the profile); answers the previous ones.
    static CScourSettings* Install(CScourSettings* pSettings);

    // Installs settings for its own lifetime and puts the previous ones back after.
    class Scoped
    {
    public:
        explicit Scoped(CScourSettings& settings) : m_pPrevious(Install(&settings)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CScourSettings* m_pPrevious;
    };
};
