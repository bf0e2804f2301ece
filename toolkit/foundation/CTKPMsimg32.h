#pragma once
#include <windows.h>
#include "CReplaceable.h"

// CTKPMsimg32: msimg32's alpha and transparent blits as the bitmap operations use them, and its
// gradient fill as the draw helpers use it. The
// system one calls msimg32.dll's entries, looked up once per process; where an entry is missing
// the operations draw with their own replacements. Tests install their own for their lifetime
// with Scoped. Read on whichever thread draws; installed before drawing starts.
class CTKPMsimg32 : public CReplaceable<CTKPMsimg32> {
public:
    virtual ~CTKPMsimg32() = default;

    virtual bool HasAlphaBlend() const;
    virtual bool HasTransparentBlt() const;
    // Rectangles are destination and source, left/top and right/bottom.
    virtual BOOL AlphaBlend(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect,
                            BLENDFUNCTION blend);
    virtual BOOL TransparentBlt(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect,
                                UINT transparent);
    virtual bool HasGradientFill() const;
    // As msimg32's GradientFill; FALSE without the entry.
    virtual BOOL GradientFill(HDC dest, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                              ULONG mode);
};
