#pragma once
// A popup bar opened on a recording site window, for the controls that host a text field, a list
// or a gallery: the site records the control notifications (0x2862) and can veto chosen codes.
#include <gtest/gtest.h>
#include <set>
#include <vector>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPKeyboardManager.h"
#include "CTKPPopupBar.h"
#include "FakePaintManager.h"
#include "InputMessages.h"
#include "MessagePump.h"

// Texts in failure messages.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << CStringA(text).GetString() << '"'; }

// The site of the bar: remembers every notification code it gets and answers 1 to vetoed ones.
class RecordingSite : public testsupport::CFrameworkTestHost {
public:
    std::vector<UINT> codes;
    std::vector<int> deltas;   // the spin records' deltas, in order
    std::set<UINT> vetoed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TKP_CBN_NOTIFY) {
            const TKPNMCONTROL* record = reinterpret_cast<const TKPNMCONTROL*>(lParam);
            codes.push_back(record->hdr.code);
            if (record->hdr.code == 0x1010 || record->hdr.code == 0x1011)
                deltas.push_back(reinterpret_cast<const int*>(record + 1)[0]);
            return vetoed.count(record->hdr.code) ? 1 : 0;
        }
        return testsupport::CFrameworkTestHost::WindowProc(message, wParam, lParam);
    }
};

// Field rows of a fixed height on a fake look.
class FieldPaintManager : public FakePaintManager {
public:
    static const int kRowHeight = 22;
    CSize DrawControlPopupParent(CDC*, CTKPControl* control, BOOL) override
    {
        return CSize(control->GetWidth() > 0 ? control->GetWidth() : 120, kRowHeight);
    }
    CSize DrawControlEdit(CDC*, CTKPControl* control, BOOL draw) override
    {
        return draw ? CSize() : CSize(control->GetWidth(), kRowHeight);
    }
    CSize DrawControlComboBox(CDC* dc, CTKPControl* control, BOOL draw) override
    {
        return DrawControlEdit(dc, control, draw);
    }
};

class FieldBarFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (m_popup) {
            m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
            m_popup->InternalRelease();
        }
        testsupport::PumpMessages();
    }
    CTKPPopupBar* MakePopup(CTKPPaintManager* look = new FieldPaintManager())
    {
        m_popup = CTKPPopupBar::CreatePopupBar(nullptr);
        m_popup->SetSiteOverride(m_site.GetSafeHwnd());
        m_popup->SetPaintManager(look);
        return m_popup;
    }
    // The site has no command handlers: the controls keep the state the test gives them.
    template <class T>
    T* Add(T* control, int id)
    {
        control->SetFlags(control->GetFlags() | tkpFlagManualUpdate);
        return static_cast<T*>(m_popup->GetControls()->AddControl(control, id));
    }
    void Open(int x = 100, int y = 100)
    {
        ASSERT_TRUE(m_popup->Popup(x, y, nullptr));
        testsupport::PumpMessages();
    }
    // A key as the keyboard hook hands it to the tracked bars.
    static void Key(UINT key)
    {
        testsupport::HookKey(&CTKPKeyboardManager::KeyboardHookProc, key);
        testsupport::PumpMessages();
    }
    static void Type(HWND field, LPCWSTR text)
    {
        for (; *text; ++text)
            ::SendMessageW(field, WM_CHAR, *text, 1);
        testsupport::PumpMessages();
    }
    static CString WindowText(HWND window)
    {
        WCHAR buffer[256] = {};
        ::GetWindowTextW(window, buffer, 256);
        return buffer;
    }
    RecordingSite m_site;
    CTKPPopupBar* m_popup = nullptr;
};
