#pragma once
// Stands in for desktop composition while it lives (Wine has none): answers whether the desktop
// composes from its field, records the frames extended into their client areas and the hit tests
// asked of the system, and answers those with a code the test gives. Puts the previous service
// back on destruction.
#include "CTKPDesktopComposition.h"
#include <vector>

class FakeDesktopComposition : public CTKPDesktopComposition {
public:
    struct Extension {
        HWND hwnd;
        int left, right, top, bottom;
    };

    BOOL composited = TRUE;
    // What DefWindowProc answers for WM_NCHITTEST (0: the system does not handle the point).
    LRESULT hitTestAnswer = 0;

    std::vector<Extension> extensions;
    std::vector<UINT> defWindowProcMessages;

    BOOL IsCompositionEnabled() override { return composited; }
    HRESULT ExtendFrameIntoClientArea(HWND hwnd, int left, int right, int top, int bottom) override
    {
        extensions.push_back({hwnd, left, right, top, bottom});
        return composited ? S_OK : E_FAIL;
    }
    HRESULT DefWindowProc(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) override
    {
        defWindowProcMessages.push_back(message);
        if (message != WM_NCHITTEST || hitTestAnswer == 0)
            return S_FALSE;
        *result = hitTestAnswer;
        return S_OK;
    }

private:
    Scoped m_installed{*this};
};
