// Where the wipe-method question keeps its settings: the application's profile, section
// "Settings". Tests install their own settings for their lifetime with Scoped.
#pragma once

#include "Framework.h"
#include "CReplaceable.h"

class CScourSettings : public CReplaceable<CScourSettings>
{
public:
    virtual ~CScourSettings() = default;
    virtual int GetInt(LPCWSTR pszEntry, int nDefault);
    virtual void WriteInt(LPCWSTR pszEntry, int nValue);
};
