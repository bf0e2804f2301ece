#pragma once
#include <windows.h>

// CTKPMsimg32: msimg32's alpha and transparent blits as the bitmap operations use them. The
// system one calls msimg32.dll's entries, looked up once per process; where an entry is missing
// the operations draw with their own replacements. Tests install their own for their lifetime
// with Scoped. Read on whichever thread draws; installed before drawing starts.
class CTKPMsimg32 {
public:
    virtual ~CTKPMsimg32() = default;

    virtual bool HasAlphaBlend() const;
    virtual bool HasTransparentBlt() const;
    // Rectangles are destination and source, left/top and right/bottom.
    virtual BOOL AlphaBlend(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect,
                            BLENDFUNCTION blend);
    virtual BOOL TransparentBlt(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect,
                                UINT transparent);

    // The blits in use (never null).
    static CTKPMsimg32& Current();
    // Installs blits (null restores msimg32's own); answers the previous ones.
    static CTKPMsimg32* Install(CTKPMsimg32* blits);

    // Installs blits for its own lifetime and puts the previous ones back after.
    class Scoped {
    public:
        explicit Scoped(CTKPMsimg32& blits) : m_previous(Install(&blits)) {}
        ~Scoped() { Install(m_previous); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CTKPMsimg32* m_previous;
    };
};
