#pragma once
// A drive letter kept back for a partition or volume about to be created, from construction
// until the object goes, whatever happens in between (created, refused, not found, thrown).
#include "CEal.h"

namespace hvdv {

class CLetterReservation {
public:
    // Letter 0 reserves nothing.
    explicit CLetterReservation(wchar_t letter) : m_letter(letter)
    {
        if (m_letter)
            CEal::PreSaveUnusedDriveLetter(m_letter);
    }
    ~CLetterReservation()
    {
        if (m_letter)
            CEal::FreePreSaveUnusedDriveLetter(m_letter);
    }
    wchar_t Letter() const { return m_letter; }

    CLetterReservation(const CLetterReservation&) = delete;
    CLetterReservation& operator=(const CLetterReservation&) = delete;

private:
    wchar_t m_letter;
};

} // namespace hvdv
