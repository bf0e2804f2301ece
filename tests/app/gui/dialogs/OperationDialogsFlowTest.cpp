// The map's operations with the product's own dialogs behind the seam: the disk map over the
// simulated engine, a block selected with the mouse, the command sent as the menu sends it, and
// the dialog that comes up on the operation's worker driven through its controls from here.
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewConfig.h"
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewVolume.h"
#include "CFrameworkTestHost.h"
#include "CLibConfig.h"
#include "COperationDialogs.h"
#include "DialogsTestSupport.h"
#include "DiskCommandMasks.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "MessageBoxRecorder.h"
#include "MessageBoxes.h"
#include "NEalControl.h"
#include "PartInfo.h"
#include "ScreenCapture.h"
#include "SystemHelpers.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace dialogtests;

namespace {

// Boxes are recorded, never shown: a real box would wait for a user.
class QuietShell : public hvdv::CDiskMapShell {
public:
    // Called from the operation's worker thread while the test thread reads the list, so the
    // vector is only touched under the lock. The answer looks only at the button bits: MB_YESNO |
    // MB_ICONQUESTION masks to MB_YESNO and gets IDYES, while MB_OKCANCEL gets IDOK.
    int ShowAppMessage(UINT textId, UINT flags) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_boxes.push_back(textId);
        // A question with Yes and No is answered Yes, anything else OK.
        return (flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
    // Same recording for boxes given as text; the tests count these to learn how many questions an
    // operation asked.
    int ShowAppMessageText(const CString& text, UINT flags) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_texts.push_back(static_cast<LPCWSTR>(text));
        return (flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
    // Nothing is opened: the paths asked for are kept.
    void OpenInShell(SHELLEXECUTEINFOW& info) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // A null lpFile is kept as an empty string, so each request still adds one entry and the
        // counts in the explore test stay exact.
        m_opened.push_back(info.lpFile ? info.lpFile : L"");
    }
    // Returned by value, so the caller holds a copy taken under the lock and can iterate it while
    // the worker keeps appending.
    std::vector<UINT> Boxes()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_boxes;
    }
    std::vector<std::wstring> Texts()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_texts;
    }
    std::vector<std::wstring> Opened()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_opened;
    }

private:
    // One mutex guards all three vectors.
    std::mutex m_lock;
    std::vector<UINT> m_boxes;
    std::vector<std::wstring> m_texts;
    std::vector<std::wstring> m_opened;
};

// The engine errors, recorded as the application's error box would get them.
class RecordingDialogs : public COperationDialogs {
public:
    // The unnamed third argument is ignored. On entry *answer carries the box's MB_ flags and on
    // return it holds the button pressed; a null answer is recorded as an OK-only box.
    void ShowEngineError(int type, long code, long, int* answer) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_errors.push_back(code);
        // The buttons the box would carry: the answer word comes in with them.
        m_buttons.push_back({type, code, answer ? static_cast<UINT>(*answer) & MB_TYPEMASK : MB_OK});
        // IDOK is written back so the engine carries on as though the user had pressed OK; with no
        // answer pointer there is nothing to write.
        if (answer)
            *answer = IDOK;
    }
    // One entry per engine box, in call order; the resize test checks the button set of each and
    // the type and code of the last.
    struct Box {
        int type;
        long code;
        UINT buttons;
    };
    std::vector<Box> Buttons()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_buttons;
    }
    std::vector<long> Errors()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_errors;
    }

private:
    std::mutex m_lock;
    // m_errors and m_buttons grow together, one entry per ShowEngineError call.
    std::vector<long> m_errors;
    std::vector<Box> m_buttons;
};

// One basic disk with a single 10 GiB FAT32 partition labelled Data on D:, followed by free room
// that the tests reach through Unallocated(0).
const wchar_t kDiskSet[] =
    L"disk number=1 type=basic capacity=60G\n"
    L"partition start=1M size=10G fs=FAT32 label=\"Data\" letter=D used=1G\n";

// State for EnumWindows: the first matching top-level window is kept in found, and it stays null
// when nothing matches.
struct FindOtherThreadDialog {
    HWND found = nullptr;
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM context)
    {
        DWORD process = 0;
        const DWORD thread = ::GetWindowThreadProcessId(hwnd, &process);
        // A class name longer than 15 characters is cut short and then fails the comparison, which
        // is harmless since only "#32770" is wanted.
        wchar_t name[16] = {};
        ::GetClassNameW(hwnd, name, 16);
        // A match must belong to this process but to another thread (the operation's worker), use
        // the standard dialog class, and be visible and enabled. A dialog disabled under a box of
        // its own is passed over.
        if (process == ::GetCurrentProcessId() && thread != ::GetCurrentThreadId() && wcscmp(name, L"#32770") == 0 &&
            ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd)) {
            reinterpret_cast<FindOtherThreadDialog*>(context)->found = hwnd;
            // Returning FALSE stops the enumeration at the first match.
            return FALSE;
        }
        return TRUE;
    }
};

// The dialog an operation's worker shows, once it is up.
HWND WaitForWorkerDialog()
{
    // Polls while the test thread's messages are pumped, so anything the worker sends to this
    // thread's windows is served meanwhile. If nothing turns up within the 10000 limit it returns
    // null, and each caller asserts on that.
    HWND dialog = nullptr;
    testsupport::PumpUntil(
        [&dialog] {
            FindOtherThreadDialog find;
            ::EnumWindows(&FindOtherThreadDialog::Visit, reinterpret_cast<LPARAM>(&find));
            dialog = find.found;
            return dialog != nullptr;
        },
        10000);
    return dialog;
}

// A wizard button clicked as the user does (the button tells the sheet); waits until the page
// has changed or the sheet has gone.
void PressWizard(HWND sheet, int button)
{
    // Control ids of the sheet's own Back, Next and Finish buttons. Any value other than
    // PSBTN_BACK or PSBTN_NEXT maps to Finish.
    const int kBackButton = 0x3023, kNextButton = 0x3024, kFinishButton = 0x3025;
    const int id = button == PSBTN_BACK ? kBackButton : button == PSBTN_NEXT ? kNextButton : kFinishButton;
    // Taken before posting, because the wait below compares the current page against it.
    HWND before = PropSheet_GetCurrentPageHwnd(sheet);
    // Posted: a page that refuses shows a box on its own thread before it answers.
    ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(sheet, id)));
    // Ends when the sheet is destroyed (after Finish) or the page has changed. If a page refuses
    // and stays put, this waits the full 5000 and returns without failing, so callers that expect
    // a refusal check the page themselves.
    testsupport::PumpUntil([&] { return !::IsWindow(sheet) || PropSheet_GetCurrentPageHwnd(sheet) != before; }, 5000);
}

class OperationDialogsFlowTest : public testing::Test {
protected:
    // The engine is reset and loaded before the view is created, so the first Rebuild reads
    // kDiskSet. A step delay of 0 keeps operations from pausing between steps. The quiet shell is
    // installed before any window exists, and the previous shell is kept so TearDown can put it
    // back.
    void SetUp() override
    {
        // Stops the test early when the resource module did not load.
        ASSERT_NE(nullptr, m_resources.Module());
        NEalControl::Reset();
        NEalControl::SetStepDelay(0);
        std::wstring error;
        ASSERT_TRUE(NEalControl::LoadDiskSet(kDiskSet, &error));
        hvdv::CLibConfig::Current()->SetCurrent(&g_diskViewConfig);
        m_previousShell = hvdv::CDiskMapShell::Install(&m_shell);
        m_host = new testsupport::CFrameworkTestHost(900, 400, WS_POPUP);
        m_view = new CDiskView;
        ASSERT_TRUE(m_view->CreateView(m_host, CRect(0, 0, 900, 400), 1));
        m_view->Rebuild();
        testsupport::PumpMessages();
    }

    // WaitIdle comes first so no worker still uses the view or the engine when they are torn down.
    // The view is destroyed before its host window, and the engine is reset only after the shell
    // has been restored.
    void TearDown() override
    {
        WaitIdle();
        m_view->DestroyWindow();
        delete m_view;
        delete m_host;
        testsupport::PumpMessages();
        hvdv::CDiskMapShell::Install(m_previousShell);
        NEalControl::Reset();
        // The application's own boxes (a dialog refusing what was typed) are not part of these
        // flows: they are answered instead of waiting for a user, and fail the test.
        EXPECT_EQ(std::vector<std::wstring>(), m_boxes.Texts()) << "unexpected boxes";
    }

    // The first row as a basic disk; null when that row is dynamic, which is why the dynamic tests
    // cast m_view->Row themselves.
    CDiskviewBasic* Row() { return dynamic_cast<CDiskviewBasic*>(m_view->Row(0)); }

    // The engine's disks from this disk-set text once the running flows are done, and the map
    // rebuilt from them.
    void LoadMapOf(const wchar_t* set)
    {
        // Waits first so that no running operation sees its disks replaced underneath it.
        WaitIdle();
        std::wstring error;
        ASSERT_TRUE(NEalControl::LoadDiskSet(set, &error)) << testing::PrintToString(error);
        m_view->Rebuild();
        testsupport::PumpMessages();
    }

    // Idle means that no row and no space of any row has an active thread. Null spaces are
    // skipped. After that it pumps once more, so messages posted by a thread that has just ended
    // are handled before the caller looks at the map.
    void WaitIdle()
    {
        testsupport::PumpUntil(
            [this] {
                for (int i = 0; i < m_view->RowCount(); ++i) {
                    CDiskViewDrive* row = m_view->Row(i);
                    if (row->IsThreadActive())
                        return false;
                    // Uses the flat list, so every space of a row is covered, wherever it sits in
                    // the row.
                    for (int s = 0; s < row->FlatSpaceCount(); ++s)
                        if (row->SpaceAt(s) && row->SpaceAt(s)->IsThreadActive())
                            return false;
                }
                return true;
            },
            20000);
        testsupport::PumpMessages();
    }

    // Posts a click at the centre of the space's client area, then pumps so the selection is
    // applied before the caller asks IsSelected.
    void ClickSpace(CDiskviewPartGui* space)
    {
        CRect r;
        space->GetClientRect(&r);
        testsupport::PostClick(space->GetSafeHwnd(), r.CenterPoint());
        testsupport::PumpMessages();
    }

    // Members are constructed in this order and destroyed in reverse. m_installed refers to
    // m_dialogs, so it must come after it and is removed first. m_boxes records the application's
    // own boxes, which TearDown requires to be empty.
    ResourceLibraryScope m_resources;
    testsupport::MessageBoxRecorder m_boxes;
    RecordingDialogs m_dialogs;
    hvdv::CDiskMapDialogs::Scoped m_installed{m_dialogs};
    QuietShell m_shell;
    hvdv::IDiskMapShell* m_previousShell = nullptr;
    testsupport::CFrameworkTestHost* m_host = nullptr;
    CDiskView* m_view = nullptr;
};

} // namespace

TEST_F(OperationDialogsFlowTest, FormatThroughTheFormatDialog)
{
    // Primary(0) is the Data partition of kDiskSet.
    CDiskviewPartGui* data = Row()->Primary(0);
    ClickSpace(data);
    ASSERT_TRUE(data->IsSelected());
    // Returns while the worker opens the dialog; the test then finds that dialog on the worker's
    // thread and drives it from here.
    m_view->FormatPartition();

    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    // The dialog shows the volume's label and offers NTFS for a 10 GiB partition.
    EXPECT_EQ(L"Data", GetText(dialog, IDC_FORMAT_VOLUME_LABEL));
    SetText(dialog, IDC_FORMAT_VOLUME_LABEL, L"Real");
    // With a start index of -1 the whole list is searched. If NTFS is not offered the result is
    // CB_ERR, which is negative, hence the ASSERT_GE.
    const int ntfs
        = static_cast<int>(::SendDlgItemMessageW(dialog, IDC_FORMAT_FILE_SYSTEM, CB_FINDSTRINGEXACT,
                                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"NTFS")));
    ASSERT_GE(ntfs, 0);
    testsupport::ChooseListEntry(dialog, IDC_FORMAT_FILE_SYSTEM, ntfs);
    ::CheckDlgButton(dialog, IDC_FORMAT_QUICK, BST_CHECKED);
    // OK closes the dialog, and the worker goes on with the format.
    Click(dialog, IDOK);
    WaitIdle();

    EXPECT_FALSE(::IsWindow(dialog));
    // The map is rebuilt from the engine before the new file system and label are read.
    m_view->Rebuild();
    testsupport::PumpMessages();
    CDiskviewPrimary* after = Row()->Primary(0);
    ASSERT_NE(nullptr, after);
    EXPECT_STREQ(L"NTFS", after->GetFileSystemType());
    EXPECT_STREQ(L"Real", after->GetVolumeLabel());
    EXPECT_TRUE(m_dialogs.Errors().empty());
    EXPECT_TRUE(m_shell.Boxes().empty());
    // The formatted partition held a file system: one question came after the dialog's OK.
    EXPECT_EQ(1u, m_shell.Texts().size());
}

TEST_F(OperationDialogsFlowTest, NewPartitionThroughTheWizardPages)
{
    CDiskviewPartGui* region = Row()->Unallocated(0);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    m_view->NewPartition();

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    PressWizard(sheet, PSBTN_NEXT);   // welcome page
    // Index 1 is the page after the welcome page, the type page.
    ASSERT_EQ(1, static_cast<int>(PropSheet_HwndToIndex(sheet, PropSheet_GetCurrentPageHwnd(sheet))));
    // The type page: primary chosen.
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_PRIMARY_PARTITION, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_PRIMARY_PARTITION)));
    PressWizard(sheet, PSBTN_NEXT);
    // The size page: 5 GiB (the field is in MB).
    page = PropSheet_GetCurrentPageHwnd(sheet);
    SetText(page, IDC_PARTITION_SIZE, FormatSizeText(5ULL << 30));
    PressWizard(sheet, PSBTN_NEXT);
    // The format page: NTFS, quick, labelled.
    page = PropSheet_GetCurrentPageHwnd(sheet);
    SetText(page, IDC_PAGE_VOLUME_LABEL, L"Wizard");
    PressWizard(sheet, PSBTN_NEXT);
    // Next from the format page leads to the summary, where Finish starts the operation.
    PressWizard(sheet, PSBTN_FINISH);
    WaitIdle();

    m_view->Rebuild();
    testsupport::PumpMessages();
    // The existing Data partition stays Primary(0), and the new one comes after it.
    ASSERT_EQ(2, Row()->PrimaryCount());
    CDiskviewPrimary* created = Row()->Primary(1);
    EXPECT_STREQ(L"Wizard", created->GetVolumeLabel());
    ASSERT_NE(nullptr, created->GetFileSystemType());
    EXPECT_STREQ(L"NTFS", created->GetFileSystemType());
    // 5LL << 30 is 5 GiB exactly, the size typed on the size page.
    EXPECT_EQ(5LL << 30, created->GetSize());
    // No drive letter may remain reserved once the wizard has finished.
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
    EXPECT_TRUE(m_dialogs.Errors().empty());
}

namespace {

// Two empty 20 GiB dynamic disks, numbered 1 and 2.
const wchar_t kDynamicSet[] =
    L"disk number=1 type=dynamic capacity=20G\n"
    L"disk number=2 type=dynamic capacity=20G\n";

} // namespace

TEST_F(OperationDialogsFlowTest, SpannedVolumeThroughTheCreateVolumeWizard)
{
    LoadMapOf(kDynamicSet);
    ASSERT_EQ(2, m_view->RowCount());
    // Disk 1 selected: it starts as a member; disk 2 is added on the disk page.
    CDiskViewDrive* first = m_view->Row(0);
    // The click lands on the drive row itself rather than on one of its spaces, so the disk as a
    // whole is selected.
    testsupport::PostClick(first->GetSafeHwnd(), POINT{40, 40});
    testsupport::PumpMessages();
    ASSERT_TRUE(first->IsSelected());
    // StartViewCommand reports whether the command was accepted for the current selection.
    ASSERT_TRUE(m_view->StartViewCommand(hvdv::mask::NewSpannedVolume));

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    PressWizard(sheet, PSBTN_NEXT);   // welcome page
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    HWND available = ::GetDlgItem(page, IDC_AVAILABLE_DISKS);
    // Disk 1 is already a member, so disk 2 is the only entry left in the available list, and its
    // item data holds the disk number.
    ASSERT_EQ(1, static_cast<int>(::SendMessageW(available, LB_GETCOUNT, 0, 0)));
    EXPECT_EQ(2, static_cast<int>(::SendMessageW(available, LB_GETITEMDATA, 0, 0)));
    ::SendMessageW(available, LB_SETCURSEL, 0, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_ADD)));
    // After Add the selected list holds both disks.
    EXPECT_EQ(2, static_cast<int>(::SendMessageW(::GetDlgItem(page, IDC_SELECTED_DISKS), LB_GETCOUNT, 0, 0)));
    PressWizard(sheet, PSBTN_NEXT);   // the letter page keeps its first free letter
    PressWizard(sheet, PSBTN_NEXT);
    page = PropSheet_GetCurrentPageHwnd(sheet);
    SetText(page, IDC_PAGE_VOLUME_LABEL, L"Spanned");   // the format page: NTFS, quick
    PressWizard(sheet, PSBTN_NEXT);
    PressWizard(sheet, PSBTN_FINISH);
    // WaitIdle looks only at rows and spaces, so the view's own thread, which runs this command,
    // is waited for separately.
    testsupport::PumpUntil([this] { return !m_view->IsThreadActive(); }, 20000);
    WaitIdle();
    m_view->Rebuild();
    testsupport::PumpMessages();

    // One volume over both disks, formatted with the label typed in the wizard.
    auto* one = dynamic_cast<CDiskviewDynamic*>(m_view->Row(0));
    auto* two = dynamic_cast<CDiskviewDynamic*>(m_view->Row(1));
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, two);
    int created = 0;
    // Scans the engine's call log: exactly one CreateSpannedVolume call is expected, and its
    // arguments must not contain the listed triple.
    for (const auto& call : NEalControl::CallLog())
        if (call.method == L"CreateSpannedVolume") {
            ++created;
            // Disk 1 was chosen before the wizard: it takes its whole room like disk 2.
            EXPECT_EQ(std::wstring::npos, call.arguments.find(L"(1,17,0)")) << testing::PrintToString(call.arguments);
        }
    EXPECT_EQ(1, created);
    ASSERT_EQ(1, one->VolumeCount());
    ASSERT_EQ(1, two->VolumeCount());
    // An equal unique name on both rows shows that they are one volume, not two.
    EXPECT_EQ(one->Volume(0)->VolumeUnique(), two->Volume(0)->VolumeUnique());
    EXPECT_EQ(hvdv::eSpannedVolume, one->Volume(0)->GetType());
    EXPECT_STREQ(L"Spanned", one->Volume(0)->GetVolumeLabel());
    EXPECT_STREQ(L"NTFS", one->Volume(0)->GetFileSystemType());
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
    EXPECT_TRUE(m_dialogs.Errors().empty());
}

namespace {

// The volume properties as the user reads them: each caption of the dialog with the value
// that stands to its right on the same line.
std::map<std::wstring, std::wstring> LabelledValues(HWND dialog)
{
    struct Text {
        HWND window;
        RECT rect;
        std::wstring text;
    };
    const WORD kNoId = 0xFFFF;   // the id of a template's plain captions
    std::vector<Text> captions, values;
    // Walks the dialog's direct children in z-order. Each child's text is read into a
    // 256-character buffer, so longer texts are cut short.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        Text entry{child, {}, {}};
        ::GetWindowRect(child, &entry.rect);
        wchar_t text[256] = {};
        ::GetWindowTextW(child, text, 256);
        entry.text = text;
        (static_cast<WORD>(::GetDlgCtrlID(child)) == kNoId ? captions : values).push_back(entry);
    }
    std::map<std::wstring, std::wstring> pairs;
    for (const Text& caption : captions) {
        // A value belongs to a caption when it starts to the right of the caption and its vertical
        // span contains the caption's middle. For a caption from top 20 to bottom 34, the middle
        // is 27: values at left 100 and left 200, both spanning 18 to 36, match, and the one at
        // 100 wins as the nearest.
        const LONG middle = (caption.rect.top + caption.rect.bottom) / 2;
        const Text* nearest = nullptr;
        for (const Text& value : values)
            if (value.rect.left > caption.rect.left && value.rect.top <= middle && middle < value.rect.bottom &&
                (!nearest || value.rect.left < nearest->rect.left))
                nearest = &value;
        // When two captions share a text, the later one wins. "(nothing)" makes a missing value
        // visible in the failing assertion.
        pairs[caption.text] = nearest ? nearest->text : L"(nothing)";
    }
    return pairs;
}

// substr clamps the length, so an npos length from a failed find compares the whole text.
std::wstring Start(const std::wstring& text, size_t length) { return text.substr(0, length); }

} // namespace

TEST_F(OperationDialogsFlowTest, VolumePropertiesShowEachValueBesideItsCaption)
{
    // Disk 4 is basic, with Data on D:. Disks 5 and 6 are dynamic and each hold a part of the
    // spanned volume Wide, 5G and 3G, so Row(1) is disk 5 and has one volume.
    LoadMapOf(L"disk number=4 type=basic capacity=60G\n"
              L"partition start=1M size=10G fs=FAT32 label=\"Data\" letter=D used=1G\n"
              L"volume id=span type=spanned fs=NTFS label=\"Wide\" letter=S used=2G\n"
              L"disk number=5 type=dynamic capacity=20G\n"
              L"part volume=span start=1M size=5G\n"
              L"disk number=6 type=dynamic capacity=20G\n"
              L"part volume=span start=1M size=3G\n");
    ASSERT_EQ(3, m_view->RowCount());
    CDiskviewPartGui* partition = Row()->Primary(0);
    auto* dynamic = dynamic_cast<CDiskviewDynamic*>(m_view->Row(1));
    ASSERT_NE(nullptr, partition);
    ASSERT_NE(nullptr, dynamic);
    ASSERT_EQ(1, dynamic->VolumeCount());
    CDiskviewPartGui* part = dynamic->Volume(0);

    for (CDiskviewPartGui* space : {partition, part}) {
        PartInfo info;
        space->GetInfo(info);
        // For a volume spread over several disks the dialog is expected to show the whole volume's
        // size; otherwise it shows the partition's size.
        const std::wstring size(info.m_multiPart ? info.m_volumeSizeText : info.m_sizeText);
        ClickSpace(space);
        ASSERT_TRUE(space->IsSelected()) << std::wstring(info.m_title);
        std::map<std::wstring, std::wstring> seen;
        std::wstring letterLine, freeLine, fileSystemLine;
        // Everything is read inside the handler, while the dialog still exists, and the handler
        // then sends the dialog a click on its control 8.
        OnNextDialog([&](HWND dialog) {
            seen = LabelledValues(dialog);
            letterLine = GetText(dialog, IDC_VOLUME_SUBTITLE);
            freeLine = GetText(dialog, IDC_VOLUME_FREE);
            fileSystemLine = GetText(dialog, IDC_VOLUME_FILE_SYSTEM);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, 8)));
        });
        m_view->ShowVolumeProperties();
        ForgetHandledDialogs();
        const std::wstring title(info.m_title);
        ASSERT_FALSE(seen.empty()) << title;
        const std::map<std::wstring, std::wstring> expected = {
            {L"Layout:", std::wstring(info.m_kindText)},
            {L"Disk type:", std::wstring(info.m_driveKindText)},
            {L"Status:", std::wstring(info.m_statusText)},
            {L"Size:", size},
        };
        for (const auto& [caption, value] : expected) {
            ASSERT_TRUE(seen.count(caption)) << title << ": no caption " << testing::PrintToString(caption);
            EXPECT_EQ(value, seen[caption]) << title << ", " << testing::PrintToString(caption);
        }
        // The lines that carry their own captions.
        EXPECT_EQ(std::wstring(info.m_letterText), letterLine) << title;
        const std::wstring freeCaption = Text(IDS_VOLUME_FREE_SPACE), fileSystemCaption = Text(IDS_VOLUME_FILE_SYSTEM);
        // Only the part of each format string before its first '%' is compared with the start of
        // the line. A caption like "Free: %s" gives a length of 6, so the first 6 characters of
        // the line must read "Free: ".
        EXPECT_EQ(Start(freeCaption, freeCaption.find(L'%')), Start(freeLine, freeCaption.find(L'%'))) << title;
        EXPECT_EQ(Start(fileSystemCaption, fileSystemCaption.find(L'%')),
                  Start(fileSystemLine, fileSystemCaption.find(L'%')))
            << title;
        // The variable part is checked only for containing the file system text reported by
        // GetInfo.
        EXPECT_NE(std::wstring::npos, fileSystemLine.find(std::wstring(info.m_fileSystemText))) << title;
    }
}

TEST_F(OperationDialogsFlowTest, ResizeEndsWithAnInformationThatOnlyOkAnswers)
{
    CDiskviewPartGui* data = Row()->Primary(0);
    ClickSpace(data);
    ASSERT_TRUE(data->IsSelected());
    m_view->ResizePartition();
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    // 12LL << 30 asks for 12 GiB, larger than the present 10 GiB.
    SetText(dialog, IDC_RESIZE_NEW_SIZE, FormatSizeText(12LL << 30));
    Click(dialog, IDOK);
    WaitIdle();

    // Asked first (Yes and No, naming the partition and both sizes), then told the partition was
    // resized: a message with OK alone.
    EXPECT_TRUE(m_shell.Boxes().empty());
    // Exactly one text box was shown, the question; it was answered Yes by QuietShell.
    ASSERT_EQ(1u, m_shell.Texts().size());
    const std::vector<RecordingDialogs::Box> boxes = m_dialogs.Buttons();
    ASSERT_FALSE(boxes.empty());
    // Every engine box must carry OK alone, and the last must have type 3 and code 6.
    for (const RecordingDialogs::Box& box : boxes)
        EXPECT_EQ(static_cast<UINT>(MB_OK), box.buttons) << "type " << box.type << ", code " << box.code;
    EXPECT_EQ(3, boxes.back().type);
    EXPECT_EQ(6, boxes.back().code);
    m_view->Rebuild();
    testsupport::PumpMessages();
    // The engine must now hold the partition at 12 GiB.
    EXPECT_EQ(12LL << 30, Row()->Primary(0)->GetSize());
}

TEST_F(OperationDialogsFlowTest, ResizeReadsABareNumberInTheUnitShown)
{
    CDiskviewPartGui* data = Row()->Primary(0);
    ClickSpace(data);
    ASSERT_TRUE(data->IsSelected());
    m_view->ResizePartition();
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    // The field shows the 10 GiB partition in GB; "12" typed there means 12 GB.
    ASSERT_NE(std::wstring::npos, GetText(dialog, IDC_RESIZE_NEW_SIZE).find(Text(IDS_UNIT_GB)));
    SetText(dialog, IDC_RESIZE_NEW_SIZE, L"12");
    Click(dialog, IDOK);
    // If the dialog refuses "12" it stays open. Cancel then ends it, so the worker finishes and
    // WaitIdle need not run into its limit, while the size check below still fails.
    testsupport::PumpUntil([&] { return !::IsWindow(dialog); }, 5000);
    if (::IsWindow(dialog))
        Click(dialog, IDCANCEL);
    WaitIdle();

    EXPECT_TRUE(m_shell.Boxes().empty());
    // Exactly one text box, the resize question, whether or not the operation ran.
    EXPECT_EQ(1u, m_shell.Texts().size());
    m_view->Rebuild();
    testsupport::PumpMessages();
    EXPECT_EQ(12LL << 30, Row()->Primary(0)->GetSize());
}

namespace {

// Every letter from C to Z held: two primaries and twenty-two logical drives, with room after
// the extended partition for a new primary.
std::wstring EveryLetterTakenSet()
{
    // Worked layout: C: at 1M and D: at 1025M, each 1G in size. The extended partition runs from
    // 3G (3072M) for 30G, to 33792M. Logicals start at 3073M + i*1025M for E: to Z:, so the last
    // one (i = 21) starts at 24598M and ends at 25622M, inside the extended partition. From 33G up
    // to the 80G capacity the disk is free.
    std::wstring set = L"disk number=1 type=basic capacity=80G\n";
    wchar_t letter = L'C';
    // Two passes give C: and D:, leaving letter at E.
    for (int i = 0; i < 2; ++i, ++letter)
        set += L"partition start=" + std::to_wstring(1 + i * 1024) + L"M size=1G fs=NTFS letter=" + letter + L"\n";
    set += L"extended start=3G size=30G\n";
    // Runs while letter <= Z, that is 22 times, for E: to Z:.
    for (int i = 0; letter <= L'Z'; ++i, ++letter)
        set += L"logical start=" + std::to_wstring(3073 + i * 1025) + L"M size=1G fs=NTFS letter=" + letter + L"\n";
    return set;
}

} // namespace

TEST_F(OperationDialogsFlowTest, NewPartitionWithNoFreeLetterChoosesNoLetterAndSaysWhy)
{
    LoadMapOf(EveryLetterTakenSet().c_str());
    CDiskviewPartGui* region = nullptr;
    // The loop ends on the last region, so the room after the extended partition is chosen over
    // any gaps before it.
    for (int i = 0; Row()->Unallocated(i); ++i)
        region = Row()->Unallocated(i);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    m_view->NewPartition();

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    // Presses Next at most four times, stopping as soon as the current page has the letter
    // controls.
    for (int i = 0; i < 4 && !::GetDlgItem(page, IDC_ASSIGN_DRIVE_LETTER); ++i) {
        PressWizard(sheet, PSBTN_NEXT);
        page = PropSheet_GetCurrentPageHwnd(sheet);
    }
    ASSERT_NE(nullptr, ::GetDlgItem(page, IDC_ASSIGN_DRIVE_LETTER));
    // With no letter free, the letter list is empty, No drive letter is checked and the Assign
    // choice is disabled.
    EXPECT_EQ(0, static_cast<int>(::SendDlgItemMessageW(page, IDC_DRIVE_LETTER, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(page, IDC_NO_DRIVE_LETTER));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), ::IsDlgButtonChecked(page, IDC_ASSIGN_DRIVE_LETTER));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_ASSIGN_DRIVE_LETTER)));
    EXPECT_EQ(Text(IDS_NO_FREE_DRIVE_LETTER), GetText(page, IDC_NO_FREE_LETTER_NOTE));
    ::RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testsupport::PumpMessages();
    testsupport::ScreenGrab(sheet).SaveIfAsked(L"new-partition-no-free-letter.bmp");
    SetText(page, IDC_PARTITION_SIZE, FormatSizeText(5ULL << 30));
    PressWizard(sheet, PSBTN_NEXT);   // to the format page
    PressWizard(sheet, PSBTN_NEXT);   // to the summary
    // The summary names no drive letter.
    page = PropSheet_GetCurrentPageHwnd(sheet);
    for (const std::wstring& line : ListTexts(page, IDC_SUMMARY))
        EXPECT_EQ(std::wstring::npos, line.find(Text(IDS_SUMMARY_DRIVE_LETTER))) << line;
    PressWizard(sheet, PSBTN_FINISH);
    WaitIdle();

    m_view->Rebuild();
    testsupport::PumpMessages();
    // The two existing primaries plus the new one; the new one is Primary(2).
    ASSERT_EQ(3, Row()->PrimaryCount());
    // A letter of 0 means that the partition got none.
    EXPECT_EQ(0, Row()->Primary(2)->GetDriveLetter());
    EXPECT_TRUE(m_dialogs.Errors().empty());
}

TEST_F(OperationDialogsFlowTest, ExploreOpensAnExistingPathAndNamesAMissingOne)
{
    // C: is this machine's own drive; Q: and the letterless volume exist only in the disk set.
    LoadMapOf(L"disk number=1 type=basic capacity=60G\n"
              L"partition start=1M size=10G fs=NTFS letter=C\n"
              L"partition start=11G size=10G fs=NTFS letter=Q\n"
              L"partition start=21G size=10G fs=NTFS\n");
    ASSERT_EQ(3, Row()->PrimaryCount());
    // GetVolumeUniqueName may return null; that becomes an empty string, which the next assertion
    // rejects.
    const std::wstring unique = Row()->Primary(2)->GetVolumeUniqueName() ? Row()->Primary(2)->GetVolumeUniqueName() : L"";
    ASSERT_FALSE(unique.empty());
    const struct {
        int primary;
        std::wstring path;
        bool opens;
    } cases[] = {{0, L"C:\\", true}, {1, L"Q:\\", false}, {2, unique, false}};
    for (const auto& c : cases) {
        // Counts are taken before each case so that only what this case adds is checked.
        const size_t opened = m_shell.Opened().size(), told = m_shell.Texts().size();
        ClickSpace(Row()->Primary(c.primary));
        m_view->ExploreVolume();
        testsupport::PumpMessages();
        if (c.opens) {
            const std::vector<std::wstring> all = m_shell.Opened();
            // Exactly one path was asked for, and it is the expected one.
            EXPECT_EQ(std::vector<std::wstring>{c.path}, std::vector<std::wstring>(all.begin() + opened, all.end()));
            EXPECT_EQ(told, m_shell.Texts().size()) << c.path;
        } else {
            EXPECT_EQ(opened, m_shell.Opened().size()) << c.path;
            ASSERT_EQ(told + 1, m_shell.Texts().size()) << c.path;
            EXPECT_NE(std::wstring::npos, m_shell.Texts().back().find(c.path)) << m_shell.Texts().back();
        }
    }
}

TEST_F(OperationDialogsFlowTest, NoProgressShowsWhileTheOperationsDialogWaitsForTheUser)
{
    const struct {
        const char* name;
        // Each case invokes its command through a pointer to a CDiskView member.
        void (CDiskView::*command)();
    } cases[] = {
        {"format", &CDiskView::FormatPartition},
        {"resize", &CDiskView::ResizePartition},
        {"wipe", &CDiskView::WipePartition},
    };
    // A status must not contain the part of any of these strings that comes before its '%'.
    const std::wstring progressWords[] = {Text(IDS_PROGRESS_FORMATTING), Text(IDS_PROGRESS_RESIZING),
                                          Text(IDS_PROGRESS_WIPING), Text(IDS_PROGRESS_QUICK_FORMAT)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the command, so it can be compared with what shows while the dialog waits.
        const std::wstring idleStatus = static_cast<LPCWSTR>(Row()->Primary(0)->StatusText());
        const std::wstring idleState = static_cast<LPCWSTR>(Row()->StateText());
        ClickSpace(Row()->Primary(0));
        ASSERT_TRUE(Row()->Primary(0)->IsSelected());
        (m_view->*c.command)();
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        // Pumps so that anything the worker posted is handled before the texts are read.
        testsupport::PumpMessages();
        // The space and its disk read as before: nothing has started yet.
        const std::wstring status = static_cast<LPCWSTR>(Row()->Primary(0)->StatusText());
        EXPECT_EQ(idleStatus, status);
        for (const std::wstring& word : progressWords)
            EXPECT_EQ(std::wstring::npos, status.find(word.substr(0, word.find(L'%')))) << status;
        EXPECT_EQ(idleState, std::wstring(static_cast<LPCWSTR>(Row()->StateText())));
        EXPECT_FALSE(Row()->Primary(0)->LineWarning());
        // Cancel leaves the operation unstarted; WaitIdle then lets the worker end before the next
        // case.
        Click(dialog, IDCANCEL);
        WaitIdle();
        EXPECT_FALSE(::IsWindow(dialog));
    }
    EXPECT_TRUE(m_dialogs.Errors().empty());
}

namespace {

// Every text of the current page and the sheet's caption, one line each.
std::wstring PageTexts(HWND sheet)
{
    wchar_t caption[256] = {};
    ::GetWindowTextW(sheet, caption, 256);
    std::wstring texts = caption;
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        ::GetWindowTextW(child, text, 512);
        texts += L"\n";
        texts += text;
    }
    return texts;
}

// A plain, case-sensitive substring test, which is why "Partition" and "partition" are checked
// separately.
bool Says(const std::wstring& texts, const wchar_t* word) { return texts.find(word) != std::wstring::npos; }

} // namespace

TEST_F(OperationDialogsFlowTest, NewPartitionReadsABareNumberInTheUnitShownAndNamesTheLimits)
{
    CDiskviewPartGui* region = Row()->Unallocated(0);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    m_view->NewPartition();

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    PressWizard(sheet, PSBTN_NEXT); // welcome page
    PressWizard(sheet, PSBTN_NEXT); // primary
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    ASSERT_NE(nullptr, ::GetDlgItem(page, IDC_PARTITION_SIZE));
    // The field shows the 50 GB room in GB; "500" there is 500 GB, more than there is: the
    // refusal names the limits and no start position.
    ASSERT_TRUE(Says(GetText(page, IDC_PARTITION_SIZE), L" GB")) << GetText(page, IDC_PARTITION_SIZE);
    const std::wstring largest = GetText(page, IDC_PARTITION_LARGEST_SIZE);
    const std::wstring smallest = GetText(page, IDC_PARTITION_SMALLEST_SIZE);
    SetText(page, IDC_PARTITION_SIZE, L"500");
    PressWizard(sheet, PSBTN_NEXT);
    // The refusal comes from the page itself, so it is recorded by m_boxes rather than by
    // QuietShell, and exactly one box is expected.
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(L"The size must lie between " + smallest + L" and " + largest + L".", m_boxes.Texts()[0]);
    // After the refusal the sheet is still on the size page.
    EXPECT_EQ(page, PropSheet_GetCurrentPageHwnd(sheet));
    // Cleared so that TearDown's check for unexpected boxes does not count this expected one.
    m_boxes.Clear();
    // "5" is 5 GB.
    SetText(page, IDC_PARTITION_SIZE, L"5");
    PressWizard(sheet, PSBTN_NEXT);
    EXPECT_EQ(std::vector<std::wstring>(), m_boxes.Texts());
    // "5" is accepted and the sheet moves on.
    ASSERT_NE(page, PropSheet_GetCurrentPageHwnd(sheet));
    PressWizard(sheet, PSBTN_NEXT); // format page
    PressWizard(sheet, PSBTN_FINISH);
    WaitIdle();

    m_view->Rebuild();
    testsupport::PumpMessages();
    ASSERT_EQ(2, Row()->PrimaryCount());
    // 5 GB in the field equals 5LL << 30 bytes, so the unit shown counts 1024^3 bytes.
    EXPECT_EQ(5LL << 30, Row()->Primary(1)->GetSize());
}

TEST_F(OperationDialogsFlowTest, TheTypePageOfAGptDiskDescribesAGptPartition)
{
    LoadMapOf(L"disk number=0 type=gpt capacity=100G\n"
              L"partition start=1M size=20G fs=NTFS letter=C\n");
    CDiskviewPartGui* region = nullptr;
    // Takes the first space whose type is eGptUnallocated; the loop stops once one is found.
    for (int s = 0; s < m_view->Row(0)->FlatSpaceCount() && !region; ++s)
        if (m_view->Row(0)->SpaceAt(s)->GetType() == hvdv::eGptUnallocated)
            region = m_view->Row(0)->SpaceAt(s);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    m_view->NewPartition();

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    PressWizard(sheet, PSBTN_NEXT); // welcome page
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    // On a GPT disk the type page follows the welcome page directly.
    ASSERT_NE(nullptr, ::GetDlgItem(page, IDC_PARTITION_TYPE_DESCRIPTION));
    const std::wstring description = GetText(page, IDC_PARTITION_TYPE_DESCRIPTION);
    EXPECT_TRUE(Says(description, L"GPT disk")) << description;
    EXPECT_FALSE(Says(description, L"MBR")) << description;
    EXPECT_FALSE(Says(description, L"four")) << description;
    ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    testsupport::PumpUntil([sheet] { return !::IsWindow(sheet); }, 5000);
    WaitIdle();
    // Cancelling must also leave no letter reserved.
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
}

TEST_F(OperationDialogsFlowTest, TheNewSimpleVolumeWizardSpeaksOfAVolume)
{
    LoadMapOf(kDynamicSet);
    CDiskViewDrive* first = m_view->Row(0);
    // SpaceAt(0) of an empty dynamic disk is its free space; NewPartition there opens the New
    // Simple Volume Wizard.
    CDiskviewPartGui* region = first->SpaceAt(0);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    m_view->NewPartition();

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    // No page calls the volume a partition.
    std::vector<std::wstring> pages;
    // Collects the texts of the four pages: welcome, size, format and summary. "5" goes into the
    // size page before its Next, and no Next follows the fourth page. If the sheet disappears
    // early the loop stops, and the count check fails.
    for (int i = 0; i < 4 && ::IsWindow(sheet); ++i) {
        pages.push_back(PageTexts(sheet));
        if (i == 1)
            SetText(PropSheet_GetCurrentPageHwnd(sheet), IDC_PARTITION_SIZE, L"5");
        if (i < 3)
            PressWizard(sheet, PSBTN_NEXT);
    }
    ASSERT_EQ(4u, pages.size());
    EXPECT_TRUE(Says(pages[0], L"Welcome to the New Simple Volume Wizard")) << pages[0];
    EXPECT_TRUE(Says(pages[1], L"Specify the volume size")) << pages[1];
    EXPECT_TRUE(Says(pages[1], L"Volume size:")) << pages[1];
    EXPECT_TRUE(Says(pages[2], L"Format the volume")) << pages[2];
    EXPECT_TRUE(Says(pages[3], L"Completing the New Simple Volume Wizard")) << pages[3];
    for (const std::wstring& texts : pages) {
        EXPECT_FALSE(Says(texts, L"Partition")) << texts;
        EXPECT_FALSE(Says(texts, L"partition")) << texts;
    }
    // The summary leaves out the lines that would have no value, and the size is 5 GB.
    const std::vector<std::wstring> summary = ListTexts(PropSheet_GetCurrentPageHwnd(sheet), IDC_SUMMARY);
    ASSERT_FALSE(summary.empty());
    // "5" typed in GB is reported as 5 * 1024 = 5120 MB.
    EXPECT_EQ(L"Size: 5120 MB", summary[0]);
    for (const std::wstring& line : summary) {
        // "artition" catches both "Partition" and "partition"; a line ending in ':' would be a
        // caption left without its value.
        EXPECT_FALSE(Says(line, L"artition")) << line;
        EXPECT_NE(L':', line.back()) << line;
    }
    PressWizard(sheet, PSBTN_FINISH);
    WaitIdle();
    m_view->Rebuild();
    testsupport::PumpMessages();
    auto* row = dynamic_cast<CDiskviewDynamic*>(m_view->Row(0));
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(1, row->VolumeCount());
    // 5LL << 30 bytes, the same 5 GB.
    EXPECT_EQ(5LL << 30, row->Volume(0)->GetSize());
}

TEST_F(OperationDialogsFlowTest, TheCreateVolumeWizardWithNoFreeLetterChoosesNoLetterAndSaysWhy)
{
    // Every letter from C to Z held by the basic disk; two empty dynamic disks.
    const std::wstring set = EveryLetterTakenSet()
        + L"disk number=2 type=dynamic capacity=20G\n"
          L"disk number=3 type=dynamic capacity=20G\n";
    LoadMapOf(set.c_str());
    ASSERT_EQ(3, m_view->RowCount());
    // Row(1) is the first dynamic disk, disk 2; the basic disk stays Row(0).
    CDiskViewDrive* second = m_view->Row(1);
    testsupport::PostClick(second->GetSafeHwnd(), POINT{40, 40});
    testsupport::PumpMessages();
    ASSERT_TRUE(second->IsSelected());
    ASSERT_TRUE(m_view->StartViewCommand(hvdv::mask::NewSpannedVolume));

    HWND sheet = WaitForWorkerDialog();
    ASSERT_NE(nullptr, sheet);
    PressWizard(sheet, PSBTN_NEXT); // welcome page
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    // Index 0 of the available list is the other empty dynamic disk, disk 3, which Add moves into
    // the selected list.
    HWND available = ::GetDlgItem(page, IDC_AVAILABLE_DISKS);
    ::SendMessageW(available, LB_SETCURSEL, 0, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_ADD)));
    PressWizard(sheet, PSBTN_NEXT); // to the letter page
    page = PropSheet_GetCurrentPageHwnd(sheet);
    ASSERT_NE(nullptr, ::GetDlgItem(page, IDC_ASSIGN_DRIVE_LETTER));
    EXPECT_EQ(0, static_cast<int>(::SendDlgItemMessageW(page, IDC_DRIVE_LETTER, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(page, IDC_NO_DRIVE_LETTER));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), ::IsDlgButtonChecked(page, IDC_ASSIGN_DRIVE_LETTER));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_ASSIGN_DRIVE_LETTER)));
    // Unlike the partition wizard's check, the note is compared with its literal text.
    EXPECT_EQ(L"No drive letter is free, so the volume gets none. You can assign one later, once a letter is free.",
              GetText(page, IDC_NO_FREE_LETTER_NOTE));
    PressWizard(sheet, PSBTN_NEXT); // format page
    PressWizard(sheet, PSBTN_NEXT); // summary
    for (const std::wstring& line : ListTexts(PropSheet_GetCurrentPageHwnd(sheet), IDC_SUMMARY))
        EXPECT_FALSE(Says(line, L"Drive letter")) << line;
    PressWizard(sheet, PSBTN_FINISH);
    // The command runs on the view's own thread, which WaitIdle does not watch.
    testsupport::PumpUntil([this] { return !m_view->IsThreadActive(); }, 20000);
    WaitIdle();
    m_view->Rebuild();
    testsupport::PumpMessages();
    auto* row = dynamic_cast<CDiskviewDynamic*>(m_view->Row(1));
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(1, row->VolumeCount());
    // The new volume appears on disk 2's row with no drive letter.
    EXPECT_EQ(0, row->Volume(0)->GetDriveLetter());
    EXPECT_TRUE(m_dialogs.Errors().empty());
}
