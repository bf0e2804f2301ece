#pragma once
// Wipe-method settings for the program tests: the method dialog is shown, with its first row (the
// seven-pass method, code 2) preselected, whatever the machine's profile holds.
#include <map>
#include <string>
#include "CScourSettings.h"

class AskingScourSettings : public CScourSettings {
public:
    int GetInt(LPCWSTR entry, int nDefault) override
    {
        const auto it = m_values.find(entry);
        return it == m_values.end() ? nDefault : it->second;
    }
    void WriteInt(LPCWSTR entry, int value) override { m_values[entry] = value; }

private:
    std::map<std::wstring, int> m_values{{L"ShowScourSecurity", 0}, {L"ScourSecurity", 2}};
    Scoped m_installed{*this};
};
