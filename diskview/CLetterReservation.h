#pragma once
// A drive letter kept back for a partition or volume about to be created, from construction
// until the object goes, whatever happens in between (created, refused, not found, thrown).
// Only a letter this object did reserve is freed: a letter that another creation holds, or
// that is taken, stays as it was.
#include "CEal.h"

namespace hvdv {

class CLetterReservation {
public:
    // Letter 0 reserves nothing.
    explicit CLetterReservation(wchar_t letter)
        : m_letter(letter), m_held(letter != 0 && CEal::PreSaveUnusedDriveLetter(letter) != 0)
    {
    }
    ~CLetterReservation()
    {
        if (m_held)
            CEal::FreePreSaveUnusedDriveLetter(m_letter);
    }
    wchar_t Letter() const { return m_letter; }
    // Whether the letter is held back by this object.
    bool IsHeld() const { return m_held; }

    CLetterReservation(const CLetterReservation&) = delete;
    CLetterReservation& operator=(const CLetterReservation&) = delete;

private:
    wchar_t m_letter;
    bool m_held;
};

} // namespace hvdv
