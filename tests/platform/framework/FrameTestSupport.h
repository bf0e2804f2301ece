// Shared fixtures of the frame, dialog and property-sheet tests: in-memory dialog templates and a
// recorder of the message boxes a test provokes (closed at once so nothing blocks).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace frametest {

// Builds a DLGTEMPLATE with items in memory (dialog units).
class DialogTemplate
{
public:
    enum : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082, ListBox = 0x0083, ComboBox = 0x0085 };

    DialogTemplate(DWORD style, short cx, short cy, const wchar_t* caption)
    {
        Append32(style | DS_SETFONT);
        Append32(0);
        m_countIndex = m_words.size();
        Append16(0);
        Append16(0);
        Append16(0);
        Append16(static_cast<WORD>(cx));
        Append16(static_cast<WORD>(cy));
        Append16(0); // no menu
        Append16(0); // default class
        AppendString(caption);
        Append16(8);
        AppendString(L"MS Shell Dlg");
    }

    DialogTemplate& Add(WORD id, WORD classAtom, DWORD style, short x, short y, short cx, short cy, const wchar_t* text)
    {
        if (m_words.size() % 2)
            Append16(0);
        Append32(style | WS_CHILD | WS_VISIBLE);
        Append32(0);
        Append16(static_cast<WORD>(x));
        Append16(static_cast<WORD>(y));
        Append16(static_cast<WORD>(cx));
        Append16(static_cast<WORD>(cy));
        Append16(id);
        Append16(0xFFFF);
        Append16(classAtom);
        AppendString(text);
        Append16(0);
        ++m_words[m_countIndex];
        return *this;
    }

    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

private:
    void Append16(WORD w) { m_words.push_back(w); }
    void Append32(DWORD d)
    {
        Append16(LOWORD(d));
        Append16(HIWORD(d));
    }
    void AppendString(const wchar_t* s)
    {
        for (; s != nullptr && *s; ++s)
            Append16(static_cast<WORD>(*s));
        Append16(0);
    }

    std::vector<WORD> m_words;
    size_t m_countIndex = 0;
};

// While alive, every message box that opens on this thread is recorded and dismissed with OK.
class MessageBoxCatcher
{
public:
    MessageBoxCatcher()
    {
        s_current = this;
        m_hook = ::SetWindowsHookExW(WH_CBT, &MessageBoxCatcher::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~MessageBoxCatcher()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    std::vector<std::wstring> texts;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_ACTIVATE && s_current != nullptr)
        {
            HWND hWnd = reinterpret_cast<HWND>(wParam);
            wchar_t className[32] = {};
            ::GetClassNameW(hWnd, className, 32);
            if (std::wstring(className) == L"#32770" && ::GetDlgItem(hWnd, IDOK) != nullptr
                && ::GetWindow(hWnd, GW_OWNER) != nullptr)
            {
                s_current->texts.push_back(LongestStaticText(hWnd));
                ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The message text: the longest static child (the icon and the text are both statics).
    static std::wstring LongestStaticText(HWND hBox)
    {
        std::wstring longest;
        for (HWND h = ::GetWindow(hBox, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            wchar_t className[32] = {};
            ::GetClassNameW(h, className, 32);
            wchar_t text[512] = {};
            ::GetWindowTextW(h, text, 512);
            if (_wcsicmp(className, L"Static") == 0 && wcslen(text) > longest.size())
                longest = text;
        }
        return longest;
    }

    HHOOK m_hook = nullptr;
    static inline MessageBoxCatcher* s_current = nullptr;
};

} // namespace frametest
