/*
 * Shared test support for the command-bars frame tests. BarsFrameTest adds a coordinate helper to
 * the frame fixture, and Key feeds a key press through the keyboard manager's hook procedure.
 * VisiblePopupCaptions reads what the open popups show. AnsweringFrame answers the bars'
 * create-control and create-bar requests to shape a toolbar. RegistryRoot and OpenFrame give each
 * test its own registry key and a fresh frame whose bars use a given state store.
 */
#pragma once
// The bars-frame tests' fixture: the test frame with its bars, the keys and popups the tests
// drive, and the frames that answer or reopen a saved layout.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CMiniFrameWnd.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPPopupPlacement.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPToolTipContext.h"
#include "CTKPDockContext.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPopupToolBar.h"
#include "FakePaintManager.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include <algorithm>
#include <string>
#include <vector>

namespace barsframetest {

class BarsFrameTest : public BarsFrameFixture {
protected:
    // Takes the window's screen rectangle and maps it into the fixture frame's client coordinates,
    // so positions of bars and dock bars can be compared within the frame.
    CRect ClientRectOf(CWnd* window) const
    {
        CRect rect;
        window->GetWindowRect(&rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }
};

// Always returns true, so a key press can sit inside a boolean expression or an assertion.
inline bool Key(UINT key)
{
    testsupport::HookKey(&CTKPKeyboardManager::KeyboardHookProc, key);
    return true;
}

// The captions of the controls of the one visible popup bar, empty when none shows.
inline std::vector<CString> VisiblePopupCaptions()
{
    std::vector<CString> captions;
    // Walks every top-level window of the popup-bar class in enumeration order and gathers
    // captions from each visible one.
    for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd != nullptr;
         hwnd = ::FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr)) {
        // Only windows with a permanent MFC object that is a command bar are read; any other
        // window of that class is skipped.
        auto* popup = dynamic_cast<CTKPCommandBar*>(CWnd::FromHandlePermanent(hwnd));
        if (popup == nullptr || !::IsWindowVisible(hwnd))
            continue;
        for (int i = 0; i < popup->GetControlCount(); ++i) {
            if (popup->GetControlAt(i)->IsVisible())
                captions.push_back(popup->GetControlAt(i)->GetCaption());
        }
    }
    return captions;
}

// A frame that decides how two of a toolbar's buttons are made and records what was made.
class AnsweringFrame : public BarsTestFrame {
public:
    static const int kPopupId = 57611, kSuppliedId = 57612;
    // Ids of the controls created on kExtraBar, in the order the TKP_CBN_CONTROLCREATED notices
    // arrive.
    std::vector<int> created;
    // When set, a popup request for kExtraBar is answered with a popup bar titled "Supplied".
    BOOL supplyExpandPopup = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The cast happens for every message, but fields are read only after the message is known
        // to carry a request.
        auto* request = reinterpret_cast<TKPCREATECONTROLSTRUCT*>(lParam);
        if (message == TKP_CBN_CREATECONTROL && request->nId == kPopupId) {
            request->controlType = tkpControlButtonPopup;
            request->buttonStyle = tkpButtonIconAndCaption;
            return 1;
        }
        // Here the frame hands over a button it built itself instead of letting the bars build
        // one.
        if (message == TKP_CBN_CREATECONTROL && request->nId == kSuppliedId) {
            request->pControl = new CTKPControlButton();
            request->pControl->SetID(kSuppliedId);
            request->pControl->SetCaption(L"Given");
            return 1;
        }
        if (message == TKP_CBN_CREATEBAR && supplyExpandPopup) {
            auto* bar = reinterpret_cast<TKPCREATEBARSTRUCT*>(lParam);
            if (bar->bPopup && bar->nBarId == kExtraBar) {
                bar->pCommandBar = CTKPPopupBar::CreatePopupBar(Bars());
                bar->pCommandBar->SetTitle(L"Supplied");
                return 1;
            }
        }
        if (message == TKP_CBN_CONTROLCREATED && request->pCommandBar != nullptr
            && request->pCommandBar->GetBarID() == kExtraBar)
            created.push_back(request->pControl->GetID());
        // Every request not answered above, and every other message, goes to the base frame.
        return BarsTestFrame::WindowProc(message, wParam, lParam);
    }

public:
    static const UINT kExtraBar = 7250;
};

class RegistryRoot {
public:
    RegistryRoot()
    {
        // The process id keeps concurrent test processes on separate keys; the destructor deletes
        // the whole tree.
        m_name.Format(L"Software\\HalvarCalderTests\\Frame%lu", GetCurrentProcessId());
        RegCreateKeyExW(HKEY_CURRENT_USER, m_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    }
    ~RegistryRoot()
    {
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_name);
    }
    HKEY Key() const { return m_key; }

private:
    CString m_name;
    HKEY m_key = nullptr;
};

// Returns nullptr when the bars cannot be created; otherwise the store is attached only after the
// bars exist.
inline BarsTestFrame* OpenFrame(const CTKPCommandBarsStateStore& store)
{
    BarsTestFrame* frame = new BarsTestFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    if (!frame->CreateWithBars(look))
        return nullptr;
    frame->Bars()->SetStateStore(store);
    return frame;
}

} // namespace barsframetest
