/*
 * Calls the msimg32 drawing functions through entry points looked up once. SystemEntries loads the
 * library on first use and keeps whichever of AlphaBlend, TransparentBlt and GradientFill it
 * found. A missing entry stays null; the Has methods report this, and the matching wrapper then
 * returns FALSE without drawing. The blit wrappers take rectangles and pass each one on as origin
 * plus size.
 */
#include "CTKPMsimg32.h"

namespace {

typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* TransparentBltFn)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
typedef BOOL(WINAPI* GradientFillFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

struct Entries {
    AlphaBlendFn alphaBlend = nullptr;
    TransparentBltFn transparentBlt = nullptr;
    GradientFillFn gradientFill = nullptr;
};

const Entries& SystemEntries()
{
    // A function-local static, so the lookup runs once and later calls reuse the table; a failed
    // load leaves all three entries null.
    static const Entries s_entries = [] {
        Entries entries;
        HMODULE module = LoadLibraryW(L"msimg32.dll");   // kept for the process
        if (module != nullptr) {
            entries.alphaBlend =
                reinterpret_cast<AlphaBlendFn>(reinterpret_cast<void*>(GetProcAddress(module, "AlphaBlend")));
            entries.transparentBlt = reinterpret_cast<TransparentBltFn>(
                reinterpret_cast<void*>(GetProcAddress(module, "TransparentBlt")));
            entries.gradientFill =
                reinterpret_cast<GradientFillFn>(reinterpret_cast<void*>(GetProcAddress(module, "GradientFill")));
        }
        return entries;
    }();
    return s_entries;
}

// Right minus left and bottom minus top: {10, 20, 110, 70} gives width 100 and height 50.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

bool CTKPMsimg32::HasAlphaBlend() const
{
    return SystemEntries().alphaBlend != nullptr;
}

bool CTKPMsimg32::HasTransparentBlt() const
{
    return SystemEntries().transparentBlt != nullptr;
}

BOOL CTKPMsimg32::AlphaBlend(HDC dest, const RECT& d, HDC source, const RECT& s, BLENDFUNCTION blend)
{
    const AlphaBlendFn fn = SystemEntries().alphaBlend;
    if (fn == nullptr)
        return FALSE;
    return fn(dest, d.left, d.top, Width(d), Height(d), source, s.left, s.top, Width(s), Height(s), blend);
}

BOOL CTKPMsimg32::TransparentBlt(HDC dest, const RECT& d, HDC source, const RECT& s, UINT transparent)
{
    const TransparentBltFn fn = SystemEntries().transparentBlt;
    if (fn == nullptr)
        return FALSE;
    return fn(dest, d.left, d.top, Width(d), Height(d), source, s.left, s.top, Width(s), Height(s), transparent);
}

bool CTKPMsimg32::HasGradientFill() const
{
    return SystemEntries().gradientFill != nullptr;
}

BOOL CTKPMsimg32::GradientFill(HDC dest, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                               ULONG mode)
{
    const GradientFillFn fn = SystemEntries().gradientFill;
    if (fn == nullptr)
        return FALSE;
    // The vertex and mesh arrays and their counts are forwarded unchanged.
    return fn(dest, vertices, vertexCount, mesh, meshCount, mode);
}
