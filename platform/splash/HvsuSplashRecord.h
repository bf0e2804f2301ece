#pragma once
// Layout of the record that HVSU_ShowSplashUp3 receives (1464 bytes in the 32-bit program,
// UTF-16 texts, zero-terminated). The program fills it; the splash library only reads it.
// The offsets below are those of the 32-bit program. The record opens with a module and a window
// handle, so in a 64-bit build everything after them moves by the handles' extra 8 bytes;
// HvsuSplashOffset maps a 32-bit offset to the build's own.
#include <windows.h>
#include <cstddef>

#pragma pack(push, 4)
struct HvsuSplashRecord {
    HINSTANCE hInstance;          // +0    the calling program's module
    HWND hOwner;                  // +4    owner window of the splash
    wchar_t productName[121];     // +8    product name drawn on the picture
    wchar_t resourceLibrary[261]; // +250  resource library with the picture, a bare file name
    DWORD resourceVersion[2];     // +772  required packed version of that library, private part
    DWORD showTimeMs;             // +780  how long the splash stays at most
    DWORD productVersion[2];      // +784  packed product version (major<<24 | minor<<16 | build)
    wchar_t extraText[256];       // +792  optional second line under the version
    COLORREF textColour;          // +1304 colour of the version and extra texts
    RECT textRect;                // +1308 where the version text goes, in picture pixels
    DWORD reserved1;              // +1324
    DWORD reserved2;              // +1328
    BOOL showVersion;             // +1332 draw the version line
    BOOL closeOnClick;            // +1336 a mouse click ends the splash
    BOOL topMost;                 // +1340 keep the splash above other windows
    DWORD reserved3;              // +1344
    LONG fontHeight;              // +1348 LOGFONT height of the text font
    DWORD reserved4[3];           // +1352
    LONG fontWeight;              // +1364 LOGFONT weight
    DWORD reserved5;              // +1368
    wchar_t fontFace[32];         // +1372 face name of the text font
    DWORD result;                 // +1436 unused by the library
    BYTE reserved6[20];           // +1440
    DWORD lastField;              // +1460
};
#pragma pack(pop)

constexpr size_t HvsuSplashOffset(size_t offset32)
{
    return offset32 < 8 ? offset32 / 4 * sizeof(void*) : offset32 + 2 * sizeof(void*) - 8;
}

static_assert(offsetof(HvsuSplashRecord, hOwner) == HvsuSplashOffset(4), "record layout");
static_assert(offsetof(HvsuSplashRecord, productName) == HvsuSplashOffset(8), "record layout");
static_assert(offsetof(HvsuSplashRecord, resourceLibrary) == HvsuSplashOffset(250), "record layout");
static_assert(offsetof(HvsuSplashRecord, resourceVersion) == HvsuSplashOffset(772), "record layout");
static_assert(offsetof(HvsuSplashRecord, showTimeMs) == HvsuSplashOffset(780), "record layout");
static_assert(offsetof(HvsuSplashRecord, productVersion) == HvsuSplashOffset(784), "record layout");
static_assert(offsetof(HvsuSplashRecord, extraText) == HvsuSplashOffset(792), "record layout");
static_assert(offsetof(HvsuSplashRecord, textColour) == HvsuSplashOffset(1304), "record layout");
static_assert(offsetof(HvsuSplashRecord, textRect) == HvsuSplashOffset(1308), "record layout");
static_assert(offsetof(HvsuSplashRecord, showVersion) == HvsuSplashOffset(1332), "record layout");
static_assert(offsetof(HvsuSplashRecord, closeOnClick) == HvsuSplashOffset(1336), "record layout");
static_assert(offsetof(HvsuSplashRecord, topMost) == HvsuSplashOffset(1340), "record layout");
static_assert(offsetof(HvsuSplashRecord, fontHeight) == HvsuSplashOffset(1348), "record layout");
static_assert(offsetof(HvsuSplashRecord, fontWeight) == HvsuSplashOffset(1364), "record layout");
static_assert(offsetof(HvsuSplashRecord, fontFace) == HvsuSplashOffset(1372), "record layout");
static_assert(offsetof(HvsuSplashRecord, lastField) == HvsuSplashOffset(1460), "record layout");
static_assert(sizeof(HvsuSplashRecord) == HvsuSplashOffset(1464), "record size");

// Message that ends the splash when it reaches the splash window.
#define HVSU_WM_CLOSESPLASH 0x8001
// Window class of the splash window (tests find the window by it).
#define HVSU_SPLASH_CLASS L"HvsuSplashWindow"
// Bitmap id of the splash picture in the resource library.
#define HVSU_SPLASH_BITMAP 100

extern "C" typedef int(__cdecl* PFN_HVSU_ShowSplashUp3)(void* record);
