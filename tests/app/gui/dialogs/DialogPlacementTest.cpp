// Where the dialogs and wizards open: over the window that owns them.
#include "CCreateVolumePage1.h"
#include "CCreateVolumePage2.h"
#include "CCreateVolumePage5.h"
#include "CCreateVolumeSheet.h"
#include "CDrivePropDlg.h"
#include "CFormatDlg.h"
#include "CFrameworkTestHost.h"
#include "CLetterChangeDlg.h"
#include "CMirrorDlg.h"
#include "CNewPartPage1.h"
#include "CNewPartPage3.h"
#include "CNewPartPage4.h"
#include "CNewPartPage5.h"
#include "CNewPartitionSheet.h"
#include "CResizeDlg.h"
#include "CScourSecurity.h"
#include "CVdsWarningDlg.h"
#include "CVolumePropDlg.h"
#include "DialogsTestSupport.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dialogtests;

namespace {

// The owner's rectangle in screen pixels. Its centre is (260 + 760 / 2, 180 + 560 / 2) = (640,
// 460).
const int kOwnerLeft = 260, kOwnerTop = 180, kOwnerWidth = 760, kOwnerHeight = 560;

class PlacementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The resource library must be loaded before any dialog is built from its templates.
        ASSERT_NE(nullptr, m_resources.Module());
        // Moves and shows the owner at the fixed rectangle. SWP_NOZORDER leaves its z-order as it
        // is.
        m_owner.SetWindowPos(nullptr, kOwnerLeft, kOwnerTop, kOwnerWidth, kOwnerHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
        // Pending messages from the move and the show are handled before any dialog opens.
        testsupport::PumpMessages();
    }
    void TearDown() override { ForgetScripts(); }

    // The centre of the window the script is given, once it is up.
    template <class TDialog>
    POINT CentreOf(TDialog& dialog)
    {
        // {-1, -1} stays if the script never runs, so the comparison fails instead of passing by
        // chance.
        POINT centre{-1, -1};
        RunModal(dialog, [&](HWND hWnd) {
            RECT rect{};
            GetWindowRect(hWnd, &rect);
            // The integer midpoint in screen coordinates: a rectangle from x 300 to x 981 gives x
            // 640.
            centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            // Posted rather than sent, so the dialog cancels through its own loop after the script
            // returns and RunModal can return.
            PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        return centre;
    }

    ResourceLibraryScope m_resources;
    // Built with the same width and height that SetUp places it at.
    testsupport::CFrameworkTestHost m_owner{kOwnerWidth, kOwnerHeight, WS_OVERLAPPEDWINDOW};
};

} // namespace

TEST_F(PlacementTest, DialogsAndWizardsOpenCentredOverTheirOwner)
{
    const POINT ownerCentre = {kOwnerLeft + kOwnerWidth / 2, kOwnerTop + kOwnerHeight / 2};
    // Taken once so every row's lambda shares the same owner pointer.
    CWnd* owner = &m_owner;
    struct Row
    {
        const char* name;
        // Each row builds its dialog inside the lambda, so the dialog is destroyed before the next
        // row opens.
        std::function<POINT()> open;
    };
    const Row rows[] = {
        {"format", [&] { CFormatDlg d(owner); return CentreOf(d); }},
        {"resize", [&] { CResizeDlg d(owner); return CentreOf(d); }},
        {"letters", [&] { CLetterChangeDlg d(owner); return CentreOf(d); }},
        {"mirror", [&] { CMirrorDlg d(owner); return CentreOf(d); }},
        {"wipe method", [&] { CScourSecurity d(owner, 0); return CentreOf(d); }},
        {"disk service", [&] { CVdsWarningDlg d(owner); return CentreOf(d); }},
        {"volume properties", [&] { CVolumePropDlg d(owner); return CentreOf(d); }},
        {"drive properties", [&] { CDrivePropDlg d(owner); return CentreOf(d); }},
        {"new partition",
         [&] {
             CNewPartitionSheet sheet(IDS_NEW_PARTITION_WIZARD, owner);
             // Wizard mode is set before the pages are added and the sheet runs.
             sheet.SetWizardMode();
             CNewPartPage1 page1(0);
             CNewPartPage3 page3;
             CNewPartPage4 page4;
             CNewPartPage5 page5;
             sheet.AddPage(&page1);
             sheet.AddPage(&page3);
             sheet.AddPage(&page4);
             sheet.AddPage(&page5);
             // The centre measured is the whole sheet's window, not a page's.
             return CentreOf(sheet);
         }},
        {"new volume",
         [&] {
             CCreateVolumeSheet sheet(IDS_NEW_SPANNED_VOLUME, owner);
             sheet.SetWizardMode();
             CCreateVolumePage1 page1;
             CCreateVolumePage2 page2;
             CCreateVolumePage5 page5;
             sheet.AddPage(&page1);
             sheet.AddPage(&page2);
             sheet.AddPage(&page5);
             return CentreOf(sheet);
         }},
    };
    // Each row's name is attached to its failures, so a failing dialog is named in the output.
    for (const Row& row : rows) {
        const POINT centre = row.open();
        // A tolerance of 1 pixel allows for the rounding when an odd size is halved.
        EXPECT_NEAR(ownerCentre.x, centre.x, 1) << row.name;
        EXPECT_NEAR(ownerCentre.y, centre.y, 1) << row.name;
    }
}
