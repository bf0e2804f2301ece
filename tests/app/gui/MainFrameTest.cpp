// The main window as the program builds it: the engine-ready timer, the task panel's links and
// details, its click notifications, and the report list's rows, over the real resource library
// and the simulated engine.
#include "MainFrameTestSupport.h"

using namespace mainframetest;

TEST_F(MainFrameTest, WaitsForTheEngineThenLoadsTheMapOnce)
{
    ASSERT_NE(nullptr, g_diskView);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    EXPECT_STREQ(MAKECSTRRESOURCE(IDS_WAITING_FOR_ENGINE), StatusText());
    EXPECT_EQ(0, g_diskView->RowCount());
    EXPECT_EQ(0, m_frame->CommandGroup()->GetItemCount());

    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    EXPECT_STREQ(L"", StatusText());
    EXPECT_GT(g_diskView->RowCount(), 0);
    // Without a selection: rescan and load links; the details name every drive.
    const auto links = Captions(m_frame->CommandGroup());
    ASSERT_EQ(2u, links.size());
    EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_LINK_RESCAN_DISKS)), links[0]);
    EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_LINK_LOAD_DISK_MAP)), links[1]);
    const auto details = Captions(m_frame->DetailsGroup());
    EXPECT_EQ(static_cast<size_t>(g_diskView->RowCount()) * 5u, details.size());
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(L"Disk 0", details[0].substr(0, 6));   // the disks come in disk-number order

    // Once loaded the timer is gone: a stray tick changes nothing.
    const int rows = g_diskView->RowCount();
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId + 1);
    EXPECT_STREQ(L"", StatusText());
    EXPECT_EQ(rows, g_diskView->RowCount());
}

TEST_F(MainFrameTest, TaskPanelClicksAreRoutedOnlyForItemClicks)
{
    CTKPTaskPanelGroupItem* unrouted = m_frame->CommandGroup()->AddLinkItem(IDS_GROUP_DISK_ENGINE);
    EXPECT_EQ(1, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(unrouted)));
    EXPECT_EQ(1, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, 0));
    CTKPTaskPanelGroupItem* rescan = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_RESCAN_DISKS);
    EXPECT_EQ(1, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, 2, reinterpret_cast<LPARAM>(rescan)));
    m_app.SetEngineReady(true);
    EXPECT_EQ(0, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(rescan)));
    // The rescan loaded the map.
    EXPECT_GT(g_diskView->RowCount(), 0);
}

// The side panel's 44 link images (ids 0 to 43) are the panel's own; the command bars' store,
// which answers for command ids, stays free of them.
TEST_F(MainFrameTest, TheLinkImagesLiveInThePanelsOwnImageManager)
{
    CTKPImageManager* panelImages = m_frame->TaskPanel().GetImageManager();
    ASSERT_NE(&ImageManagerInstance(), panelImages);
    for (UINT id : {0u, 21u, 43u}) {
        EXPECT_NE(nullptr, panelImages->FindIcon(id, 20)) << id;
        EXPECT_FALSE(ImageManagerInstance().HasImage(id)) << id;
    }
    EXPECT_FALSE(panelImages->HasImage(44));
}

TEST_F(MainFrameTest, RefreshViewsClearsBothGroups)
{
    m_frame->CommandGroup()->AddLinkItem(IDS_LINK_RESCAN_DISKS);
    m_frame->DetailsGroup()->AddTextItem(L"x");
    RefreshViews();
    EXPECT_EQ(0, m_frame->CommandGroup()->GetItemCount());
    EXPECT_EQ(0, m_frame->DetailsGroup()->GetItemCount());
}

TEST_F(MainFrameTest, SelectionFromAnotherThreadArrivesPosted)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    PartInfo info;
    info.m_id = 0x00010001;
    report->AddRowIfMissing(info);
    HANDLE thread = ::CreateThread(nullptr, 0, &SelectFromWorker, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    ::WaitForSingleObject(thread, 5000);
    ::CloseHandle(thread);
    EXPECT_EQ(-1, report->GetListCtrl().GetSelectionMark());  // not yet: posted
    testsupport::PumpMessages();
    EXPECT_EQ(0, report->GetListCtrl().GetSelectionMark());
}

TEST_F(MainFrameTest, FormatFromTheMenuRunsThroughTheDialogAndABusyDriveRefusesASecondCommand)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    // A volume without open files: one that has them is never formatted.
    const DWORD data = IdOfReportRow(L"Media (E)");
    ASSERT_NE(0u, data);
    g_diskView->SelectEntry(data);
    ASSERT_TRUE(m_app.IsCommandEnabled(hvdv::mask::Format));

    FormatLatch latch;
    NEalControl::ClearCallLog();
    // The menu's Format command, as the frame receives it.
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    // The format dialog, then whatever the flow confirms with, each answered OK.
    std::vector<std::wstring> captions;
    while (!latch.Reached() && captions.size() < 4) {
        HWND dialog = WaitForWorkerDialog();
        if (dialog == nullptr)
            break;
        wchar_t caption[128] = {};
        ::GetWindowTextW(dialog, caption, 128);
        captions.push_back(caption);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    }
    ASSERT_TRUE(latch.WaitHeld()) << captions.size();
    ASSERT_FALSE(captions.empty());

    // While the drive formats, the menu's Format is greyed (the frame does not run it) and the
    // side panel's Format link, which nothing greys, is refused with the drive-busy box.
    {
        testsupport::MessageBoxRecorder ok(IDOK);
        m_frame->SendMessage(WM_COMMAND, ID_PARTITION_FORMAT);
        EXPECT_EQ(0u, ok.Count());
        CTKPTaskPanelGroupItem* link = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_FORMAT);
        m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(link));
        ASSERT_EQ(1u, ok.Count());
        EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_DRIVE_BUSY)), ok.Texts()[0]);
    }
    latch.Release();
    const bool done = testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 20000);
    NEalControl::SetStepHook(nullptr, nullptr);
    EXPECT_TRUE(done);
    int formats = 0;
    for (const auto& call : NEalControl::CallLog())
        formats += call.method == L"Format" ? 1 : 0;
    EXPECT_EQ(1, formats);
}

TEST_F(MainFrameTest, CustomizeOpensTheSheetOnceAndItsCancelEndsIt)
{
    testsupport::ModalScript script;
    HWND sheet = nullptr;
    script.OnAbort([&sheet] {
        if (sheet != nullptr)
            ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    script
        .Then("the sheet shows", [&sheet] {
            if (!CTKPCustomizeSheet::IsOpen())
                return false;
            sheet = FindProcessDialog();
            return sheet != nullptr;
        })
        .Then("a second customize opens nothing more", [this, &sheet] {
            m_frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
            EXPECT_EQ(sheet, FindProcessDialog());
            return true;
        })
        .Then("cancel ends it", [&sheet] {
            ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    script.Start();
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_FALSE(CTKPCustomizeSheet::IsOpen());
    EXPECT_FALSE(::IsWindow(sheet));
}

TEST_F(MainFrameTest, TheDrivesMenuCarriesTheSelectionsCommandsOrADisabledEntry)
{
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    CTKPCommandBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    CTKPCommandBar* drives = menuBar->GetControls()->GetControlAt(1)->GetCommandBar();
    ASSERT_NE(nullptr, drives);
    const int before = drives->GetControls()->GetCount();
    // The entry reads the same, mnemonic included, whether it is grey or carries the commands.
    ASSERT_GT(before, 1);
    const CString greyCaption = drives->GetControls()->GetControlAt(1)->GetCaption();
    EXPECT_NE(-1, greyCaption.Find(L'&'));

    g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
    m_frame->RefreshDrivesPopup();
    m_frame->RefreshDrivesPopup();  // a second refresh replaces the entry, it does not add one
    CTKPControls* controls = drives->GetControls();
    ASSERT_GT(controls->GetCount(), 1);
    EXPECT_LE(controls->GetCount(), before + 1);
    CTKPControl* entry = controls->GetControlAt(1);
    EXPECT_STREQ(MAKECSTRRESOURCE(IDS_SELECTED_DRIVE_MENU), entry->GetCaption());
    EXPECT_STREQ(greyCaption, entry->GetCaption());
    ASSERT_NE(nullptr, entry->GetCommandBar());
    EXPECT_GT(entry->GetCommandBar()->GetControls()->GetCount(), 0);

    g_diskView->SelectDrive(static_cast<DWORD>(-1));
    m_frame->RefreshDrivesPopup();
    entry = drives->GetControls()->GetControlAt(1);
    EXPECT_FALSE(entry->GetEnabled());
    if (entry->GetCommandBar() != nullptr)
        EXPECT_EQ(0, entry->GetCommandBar()->GetControls()->GetCount());
}

TEST_F(MainFrameTest, PropertiesLinkShowsTheSelectionsPropertiesAndTheLoadLinkLoadsTheMap)
{
    // The load-disk-map link loads the map directly, before anything else did.
    m_app.SetEngineReady(true);
    ASSERT_EQ(0, g_diskView->RowCount());
    CTKPTaskPanelGroupItem* load = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_LOAD_DISK_MAP);
    EXPECT_EQ(0, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(load)));
    EXPECT_GT(g_diskView->RowCount(), 0);

    // The properties link shows the drive properties and then the volume properties: whichever
    // of the two the selection has.
    struct Row {
        bool drive;  // the drive row selected, else the data partition
        const wchar_t* shown;
    };
    static const Row rows[] = {{false, L"volume"}, {true, L"drive"}};
    for (const Row& row : rows) {
        PropertiesRecorder dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        if (row.drive)
            g_diskView->SelectDrive(g_diskView->Row(0)->GetId());
        else
            g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
        CTKPTaskPanelGroupItem* properties = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_PROPERTIES);
        EXPECT_EQ(0, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK,
                                          reinterpret_cast<LPARAM>(properties)));
        testsupport::PumpUntil([&dialogs] { return !dialogs.Shown().empty(); }, 3000);
        testsupport::PumpMessages();
        EXPECT_EQ(std::vector<std::wstring>{row.shown}, dialogs.Shown()) << row.drive;
    }
}

TEST_F(MainFrameTest, EnablingFollowsTheMapOnceTheEngineIsReadyAndNeverAsks)
{
    using namespace hvdv::mask;
    const DWORD masks[] = {Cancel, Rescan, Delete, Format, SetActive, NewPartition, DriveProperties, VolumeProperties};
    testsupport::MessageBoxRecorder boxes(IDOK);
    // Not ready: nothing, not even the engine-ready mask, and the map is not asked.
    EXPECT_FALSE(m_app.IsCommandEnabled(hvdv::mask::EngineReady));
    for (DWORD mask : masks)
        EXPECT_FALSE(m_app.IsCommandEnabled(mask)) << std::hex << mask;
    LoadMap();
    struct Row {
        const wchar_t* selection;  // report row title, or null for none
    };
    static const Row rows[] = {{nullptr}, {L"Data (D)"}, {L"Windows (C)"}};
    int enabledSeen = 0;
    for (const Row& row : rows) {
        if (row.selection != nullptr)
            g_diskView->SelectEntry(IdOfReportRow(row.selection));
        else
            g_diskView->SelectDrive(static_cast<DWORD>(-1));
        EXPECT_TRUE(m_app.IsCommandEnabled(hvdv::mask::EngineReady));
        // Every other mask is the map's answer.
        for (DWORD mask : masks) {
            const BOOL expected = g_diskView->IsCommandEnabled(mask) ? TRUE : FALSE;
            EXPECT_EQ(expected, m_app.IsCommandEnabled(mask)) << std::hex << mask;
            enabledSeen += expected;
        }
    }
    EXPECT_GT(enabledSeen, 0);
    EXPECT_EQ(0u, boxes.Count());
}
