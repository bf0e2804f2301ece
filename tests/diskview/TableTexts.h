#pragma once
// Texts for the rules that take a TextLoader, from a table of the test's own: an id the table
// lacks reads "?<id>", so a rule that asks for a text nobody expected shows it in the result.
#include <map>
#include <string>
#include <utility>
#include "DiskMapTexts.h"

inline hvdv::TextLoader TableTexts(std::map<UINT, std::wstring> texts)
{
    return [texts = std::move(texts)](UINT id) {
        const auto it = texts.find(id);
        return it == texts.end() ? L"?" + std::to_wstring(id) : it->second;
    };
}
