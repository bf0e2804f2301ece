#pragma once
#include <windows.h>
#include <map>
#include <string>
#include <vector>
#include "CTKPUxTheme.h"
#include "CTKPWinThemeWrapperSharedData.h"

// A cache of UxTheme's entries over no library at all: every entry is missing.
class NoUxThemeCache : public CTKPWinThemeWrapperSharedData {
public:
    explicit NoUxThemeCache(DWORD comCtlVersion = 0) : CTKPWinThemeWrapperSharedData(nullptr, comCtlVersion) {}

protected:
    HMODULE LocateModule() override { return nullptr; }
};

// Stands in for UxTheme while it lives, so the colour manager's Luna detection and the wrapper's
// bookkeeping can be driven on any system. Answers the calls below from its fields; the other
// calls find no entry (as in a library that lacks them). Puts the previous library back on
// destruction.
class FakeUxTheme : public CTKPUxTheme {
public:
    FakeUxTheme();
    FakeUxTheme(const FakeUxTheme&) = delete;
    FakeUxTheme& operator=(const FakeUxTheme&) = delete;

    // What the fake answers.
    bool themeActive = true;
    bool appThemed = true;
    std::wstring fileName = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    std::wstring colourName = L"NormalColor";
    COLORREF borderColour = RGB(0x7F, 0x9D, 0xB9);
    // Further colour properties by number (TMT_...), for every class and part.
    std::map<int, COLORREF> colours;
    BOOL flatMenus = FALSE;         // the system boolean TMT_FLATMENUS
    // Part sizes (GetThemePartSize) by class and part; other parts have none (E_FAIL).
    std::map<std::pair<std::wstring, int>, SIZE> partSizes;
    HMODULE module;                 // this test program
    DWORD comCtlVersion;            // the running system's

    // What the fake saw.
    int opened = 0;
    int closed = 0;
    HANDLE lastClosed = nullptr;
    std::wstring lastClass;
    std::vector<std::wstring> classes;   // by handle, in the order they were opened
    struct Drawn {
        std::wstring themeClass;
        int part;
        int state;
        RECT rect;
        RECT clip;   // empty when none was given
    };
    std::vector<Drawn> drawn;   // every DrawThemeBackground
    struct TextDrawn {
        std::wstring themeClass;
        int part;
        int state;
        std::wstring text;
        DWORD flags;
        RECT rect;
        DTTOPTS options;
    };
    // Every DrawThemeTextEx; the fake draws the text with DrawText in the DC's font and in
    // textInk (standing for the glow that makes the text readable).
    std::vector<TextDrawn> texts;
    COLORREF textInk = RGB(255, 255, 255);
    // Buffered paints: a memory buffer over the target rectangle, filled with kUnpaintedBuffer
    // until something is drawn into it, copied to the target when the paint ends with updating.
    static constexpr COLORREF kUnpaintedBuffer = RGB(255, 0, 255);
    std::vector<RECT> buffers;   // the rectangle of each BeginBufferedPaint
    int buffersEnded = 0;
    // The class an open handle belongs to (empty for a foreign handle).
    std::wstring ClassOf(HANDLE theme) const;

    void RefreshModule() override {}
    HMODULE Module() override { return module; }
    DWORD ComCtlVersion() override { return comCtlVersion; }
    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList) override;
    HRESULT CloseThemeData(HTHEME theme) override;
    HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour) override;
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                const RECT* clip) override;
    HRESULT DrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags,
                            LPRECT rect, const DTTOPTS* options) override;
    HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format, BP_PAINTPARAMS* params,
                                    HDC* paintDc) override;
    HRESULT EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget) override;
    HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, LPCRECT rect, THEMESIZE kind,
                             SIZE* size) override;
    BOOL GetThemeSysBool(HTHEME theme, int boolId) override;
    BOOL IsAppThemed() override { return appThemed; }
    BOOL IsThemeActive() override { return themeActive; }
    HRESULT GetCurrentThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR size,
                                int sizeChars) override;

private:
    struct Buffer {
        HDC target;
        RECT rect;
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ oldBitmap;
    };
    std::vector<Buffer*> m_openBuffers;
    NoUxThemeCache m_noEntries;
    Scoped m_installed{*this};
};

// UxTheme as on a system that lacks it while it lives: no module, nothing cached.
class NoUxTheme {
public:
    NoUxTheme() = default;
    NoUxTheme(const NoUxTheme&) = delete;
    NoUxTheme& operator=(const NoUxTheme&) = delete;

private:
    NoUxThemeCache m_cache;
    CTKPUxTheme m_library{m_cache};
    CTKPUxTheme::Scoped m_installed{m_library};
};
