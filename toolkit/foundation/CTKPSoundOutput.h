#pragma once
#include <windows.h>
#include "CReplaceable.h"

// CTKPSoundOutput: where the menu sounds are played: winmm's PlaySoundW, looked up on first use
// (nothing is played without it). Tests install their own for their lifetime with Scoped.
// Read on the menu-sound worker.
class CTKPSoundOutput : public CReplaceable<CTKPSoundOutput> {
public:
    virtual ~CTKPSoundOutput() = default;
    // Plays a system sound by its alias (flags as PlaySoundW takes them); a null sound with
    // SND_PURGE stops what is playing.
    virtual BOOL Play(LPCWSTR sound, DWORD flags);
};
