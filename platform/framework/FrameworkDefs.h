// Basic types, macros and constants shared by every frame-work header.
#pragma once

#include <windows.h>
#include <tchar.h>
#include <cstddef>

// Opaque iterator of the list and map collections.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif

// Checks run in builds without NDEBUG (all of this project's builds): a broken invariant is
// written to the trace (CFrameworkTrace) with its file and line, and the program stops.
// ASSERT_INVARIANT names the invariant in words. VERIFY always evaluates its argument.
#ifndef NDEBUG
[[noreturn]] void AFXAPI AfxAssertFailed(const char* pszInvariant, const char* pszFile, int nLine);
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailed(#f, __FILE__, __LINE__))
#define ASSERT_INVARIANT(f, invariant) ((f) ? (void)0 : AfxAssertFailed(invariant, __FILE__, __LINE__))
#else
#define ASSERT(f) ((void)0)
#define ASSERT_INVARIANT(f, invariant) ((void)0)
#endif
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define TRACE(...) ((void)0)
#define UNUSED_ALWAYS(x) ((void)(x))
