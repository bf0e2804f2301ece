#pragma once
// Stands in for desktop composition while it lives (Wine has none): answers whether the desktop
// composes from its field, records the frames extended into their client areas and every message
// offered to the system's default handling with the window it was offered for, and answers the
// hit tests of the windows the test names (the system's caption buttons of a frame), each within
// a screen rectangle or anywhere, and the messages the test says the system handles. Other
// windows, points and messages are not the system's. Puts the
// previous service back on destruction.
#include "CTKPDesktopComposition.h"
#include <algorithm>
#include <vector>

class FakeDesktopComposition : public CTKPDesktopComposition {
public:
    struct Extension {
        HWND hwnd;
        int left, right, top, bottom;
    };
    struct Call {
        HWND hwnd;
        UINT message;
    };

    BOOL composited = TRUE;
    // Messages the system answers as handled (with 0) for every window.
    std::vector<UINT> handled;
    std::vector<Extension> extensions;
    std::vector<Call> calls;

    // The system answers `code` for the window's hit tests inside `screen` (empty: anywhere).
    void AnswerHitTest(HWND hwnd, LRESULT code, const RECT& screen = RECT{0, 0, 0, 0})
    {
        m_answers.push_back({hwnd, screen, code});
    }
    void ClearHitTests() { m_answers.clear(); }
    // How many messages were offered for the window.
    int CallsFor(HWND hwnd) const
    {
        int count = 0;
        for (const Call& call : calls)
            count += call.hwnd == hwnd ? 1 : 0;
        return count;
    }

    BOOL IsCompositionEnabled() override { return composited; }
    HRESULT ExtendFrameIntoClientArea(HWND hwnd, int left, int right, int top, int bottom) override
    {
        extensions.push_back({hwnd, left, right, top, bottom});
        return composited ? S_OK : E_FAIL;
    }
    HRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT* result) override
    {
        calls.push_back({hwnd, message});
        if (std::find(handled.begin(), handled.end(), message) != handled.end()) {
            *result = 0;
            return S_OK;
        }
        if (message != WM_NCHITTEST)
            return S_FALSE;
        const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        for (const Answer& answer : m_answers) {
            if (answer.hwnd != hwnd || answer.code == 0)
                continue;
            if (::IsRectEmpty(&answer.screen) || ::PtInRect(&answer.screen, point)) {
                *result = answer.code;
                return S_OK;
            }
        }
        return S_FALSE;
    }

private:
    struct Answer {
        HWND hwnd;
        RECT screen;
        LRESULT code;
    };
    std::vector<Answer> m_answers;
    Scoped m_installed{*this};
};
