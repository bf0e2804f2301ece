#pragma once
#include <windows.h>

// CTKPSoundOutput: where the menu sounds are played: winmm's PlaySoundW, looked up on first use
// (nothing is played without it). Tests install their own for their lifetime with Scoped.
// Read on the menu-sound worker.
class CTKPSoundOutput {
public:
    virtual ~CTKPSoundOutput() = default;
    // Plays a system sound by its alias (flags as PlaySoundW takes them); a null sound with
    // SND_PURGE stops what is playing.
    virtual BOOL Play(LPCWSTR sound, DWORD flags);

    // The output in use (never null).
    static CTKPSoundOutput& Current();
    // Installs an output (null restores winmm's); answers the previous one.
    static CTKPSoundOutput* Install(CTKPSoundOutput* output);

    // Installs an output for its own lifetime and puts the previous one back after.
    class Scoped {
    public:
        explicit Scoped(CTKPSoundOutput& output) : m_previous(Install(&output)) {}
        ~Scoped() { Install(m_previous); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CTKPSoundOutput* m_previous;
    };
};
