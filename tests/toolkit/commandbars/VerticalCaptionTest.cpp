// A toolbar docked on the left or right edge draws its buttons' captions down the bar without
// the mnemonic marker: "&Rescan Disks" looks exactly as "Rescan Disks" does.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScreenCapture.h"
#include <string>

namespace {

const int kRescanCommand = 32855;

// The test look, with the mnemonic markers' underlines always shown.
class CuesShownLook : public FakePaintManager {
public:
    CuesShownLook() { m_keyboardCues = 1; }
};

class VerticalCaptionTest : public BarsFrameFixture {
protected:
    // The toolbar as it paints itself, with its first own button captioned as given.
    int DrawnDifferences(int dockBar, LPCWSTR marked, LPCWSTR plain)
    {
        CTKPToolBar* bar = m_frame->toolBar;
        // With the keyboard cues shown, as after Alt or with the system's setting to show them.
        auto* look = new CuesShownLook();
        look->RefreshMetrics();
        m_frame->Bars()->SetPaintManager(look);
        EXPECT_TRUE(m_frame->Bars()->DockCommandBar(bar, nullptr, m_frame->Bars()->GetDockBar(dockBar)));
        CTKPControl* button = bar->GetControls()->Add(tkpControlButton, kRescanCommand, marked, 0);
        button->SetStyle(tkpButtonCaption);
        m_frame->RecalcLayout();
        testsupport::PumpMessages();
        CRect client;
        bar->GetClientRect(&client);
        testsupport::DibCanvas first(client.Width(), client.Height());
        bar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(first.Hdc()), PRF_CLIENT);
        testsupport::WriteIfAsked(first,
                                  std::wstring(dockBar == tkpBarLeft ? L"vertical-left-" : L"vertical-right-")
                                      + (marked[0] == L'&' ? L"marked.bmp" : L"other.bmp"));
        button->SetCaption(plain);
        bar->OnRecalcLayout();
        testsupport::PumpMessages();
        testsupport::DibCanvas second(client.Width(), client.Height());
        bar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(second.Hdc()), PRF_CLIENT);
        int differences = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                differences += first.Pixel(x, y) != second.Pixel(x, y) ? 1 : 0;
        return differences;
    }
};

} // namespace

TEST_F(VerticalCaptionTest, ACaptionDownTheBarShowsNoMnemonicMarker)
{
    for (int dockBar : {tkpBarLeft, tkpBarRight}) {
        SCOPED_TRACE(dockBar == tkpBarLeft ? "left" : "right");
        EXPECT_EQ(0, DrawnDifferences(dockBar, L"&Rescan Disks", L"Rescan Disks"));
        // The comparison sees a caption's letters: another caption does change the picture.
        m_frame->toolBar->GetControls()->RemoveAt(0);
        EXPECT_LT(0, DrawnDifferences(dockBar, L"Rescan Disks", L"Rescan Drives"));
        m_frame->toolBar->GetControls()->RemoveAt(0);
    }
}
