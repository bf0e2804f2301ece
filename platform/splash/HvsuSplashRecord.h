#pragma once
// Layout of the record that HVSU_ShowSplashUp3 receives (1464 bytes, UTF-16 texts,
// zero-terminated). The program fills it; the splash library only reads it.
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

static_assert(offsetof(HvsuSplashRecord, productName) == 8, "record layout");
static_assert(offsetof(HvsuSplashRecord, resourceLibrary) == 250, "record layout");
static_assert(offsetof(HvsuSplashRecord, resourceVersion) == 772, "record layout");
static_assert(offsetof(HvsuSplashRecord, showTimeMs) == 780, "record layout");
static_assert(offsetof(HvsuSplashRecord, productVersion) == 784, "record layout");
static_assert(offsetof(HvsuSplashRecord, extraText) == 792, "record layout");
static_assert(offsetof(HvsuSplashRecord, textColour) == 1304, "record layout");
static_assert(offsetof(HvsuSplashRecord, textRect) == 1308, "record layout");
static_assert(offsetof(HvsuSplashRecord, showVersion) == 1332, "record layout");
static_assert(offsetof(HvsuSplashRecord, closeOnClick) == 1336, "record layout");
static_assert(offsetof(HvsuSplashRecord, topMost) == 1340, "record layout");
static_assert(offsetof(HvsuSplashRecord, fontHeight) == 1348, "record layout");
static_assert(offsetof(HvsuSplashRecord, fontWeight) == 1364, "record layout");
static_assert(offsetof(HvsuSplashRecord, fontFace) == 1372, "record layout");
static_assert(offsetof(HvsuSplashRecord, lastField) == 1460, "record layout");
static_assert(sizeof(HvsuSplashRecord) == 1464, "record size");

// Message that ends the splash when it reaches the splash window.
#define HVSU_WM_CLOSESPLASH 0x8001
// Window class of the splash window (tests find the window by it).
#define HVSU_SPLASH_CLASS L"HvsuSplashWindow"
// Bitmap id of the splash picture in the resource library.
#define HVSU_SPLASH_BITMAP 100

extern "C" typedef int(__cdecl* PFN_HVSU_ShowSplashUp3)(void* record);
