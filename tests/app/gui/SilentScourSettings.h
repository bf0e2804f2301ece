#pragma once
// Wipe-method settings for the program tests: the method dialog switched off ("do not ask
// again") with one method remembered, whatever the machine's profile holds.
#include <string>
#include "CScourSettings.h"

class SilentScourSettings : public CScourSettings {
public:
    explicit SilentScourSettings(int method) : m_method(method) { }
    int GetInt(LPCWSTR entry, int nDefault) override
    {
        const std::wstring name = entry;
        return name == L"ShowScourSecurity" ? 1 : name == L"ScourSecurity" ? m_method : nDefault;
    }
    void WriteInt(LPCWSTR, int) override { }

private:
    int m_method;
    Scoped m_installed{*this};
};
