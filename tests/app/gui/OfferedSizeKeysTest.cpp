// What the user types into the main window's dialogs and questions where a disk keeps a limit:
// the largest size Resize or Move shows on a GPT disk, typed back, is the one the engine takes;
// Convert to Dynamic of a data disk asks first, Escape changes nothing and Enter, on the
// question's default as on the system disk's, converts it. Keys go through the display to the
// window in front, so these tests run alone.
#include <gtest/gtest.h>
#include <string>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskviewPartition.h"
#include "DisplayKeys.h"
#include "EngineCalls.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"

namespace {

const DWORD kFlowTimeoutMs = 20000;
const __int64 kMiB = 1LL << 20;
const POINT kDriveHeader = {40, 40};

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

CDiskviewPartition* Labelled(const wchar_t* label)
{
    for (CDiskviewPartGui* space : Spaces())
        if (auto* part = dynamic_cast<CDiskviewPartition*>(space))
            if (part->GetVolumeLabel() != nullptr && std::wstring(part->GetVolumeLabel()) == label)
                return part;
    return nullptr;
}

// The keys that type a size as the dialog shows its figure (digits and the decimal point).
void TypeFigure(HWND frame, const std::wstring& figure)
{
    for (wchar_t c : figure) {
        if (c >= L'0' && c <= L'9')
            testsupport::PressKeysAt(frame, {static_cast<WORD>(c)});
        else if (c == L'.')
            testsupport::PressKeysAt(frame, {VK_OEM_PERIOD});
        else
            break; // the unit: a bare figure is read in the unit shown
    }
}

class OfferedSizeKeysTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The dialogs' and boxes' owner, as in the program.
        m_app.m_pMainWnd = m_frame;
        NEalControl::SetStepDelay(0);
    }
};

} // namespace

// Backup (H) on the built-in GPT Disk 0 is followed by the disk's unallocated tail, whose last
// MiB holds the backup table: the largest size shown, typed back with the keys, is resized to,
// and the dialog names the backup table as what ends it.
TEST_F(OfferedSizeKeysTest, TheLargestSizeShownOnAGptDiskTypedBackIsTaken)
{
    LoadMap();
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDYES);
    CDiskviewPartition* backup = Labelled(L"Backup");
    ASSERT_NE(nullptr, backup);
    ASSERT_EQ(0, backup->DriveNumber());
    const __int64 start = backup->GetStart();
    const __int64 capacity = backup->GetMediaCapacity();
    HWND frame = m_frame->GetSafeHwnd();
    ::SetForegroundWindow(frame);
    ASSERT_TRUE(MoveAndClickBlock(backup));
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_RESIZE_NEW_SIZE)) << "not the resize dialog";
    CString backupTable;
    backupTable.LoadString(IDS_RESIZE_LIMIT_GPT_BACKUP);
    EXPECT_EQ(std::wstring(backupTable), ItemText(dialog, IDC_RESIZE_LIMIT_NOTE));
    const std::wstring largest = ItemText(dialog, IDC_RESIZE_LARGEST_SIZE);

    // The size field has the keyboard focus; its text is replaced by what is typed.
    HWND size = ::GetDlgItem(dialog, IDC_RESIZE_NEW_SIZE);
    ::SendMessageW(size, EM_SETSEL, 0, -1);
    TypeFigure(frame, largest);
    const std::wstring figure = largest.substr(0, largest.find(L' '));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ItemText(dialog, IDC_RESIZE_NEW_SIZE) == figure; }, 3000))
        << testing::PrintToString(ItemText(dialog, IDC_RESIZE_NEW_SIZE));
    testsupport::PressKeysAt(frame, {VK_RETURN});
    ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs))
        << testing::PrintToString(boxes.Texts());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(1, testsupport::EngineCalls(L"ResizePartition"));
    // Up to the backup table, and no refusal among the boxes (the question and the report).
    __int64 resized = 0;
    for (int index = 0; index < 8; ++index) {
        CEal partition;
        if (partition.ResetPointer(0, hvdv::eGptDrive, index, hvdv::eGptPrimary, 0)
            && partition.GetRegionStart() == start)
            resized = partition.GetRegionSize();
    }
    EXPECT_EQ(capacity - kMiB - start, resized) << testing::PrintToString(boxes.Texts());
}

// A home server's data disk, one 2 TB volume holding 1.7 TB, beside the system disk: Convert to
// Dynamic asks first in a box of its own; Escape cancels it, Enter takes the default (OK, as on
// the system disk's question) and the disk becomes dynamic.
TEST_F(OfferedSizeKeysTest, ConvertToDynamicOfADataDiskAsksFirstAndTakesTheKeys)
{
    LoadMapOf(L"disk number=1 type=basic capacity=200G\n"
              L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" used=31M active=1\n"
              L"partition start=101M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
              L"disk number=2 type=basic capacity=2000398934016\n"
              L"partition start=1M size=1800G fs=NTFS label=Media letter=M used=1700G\n");
    HWND frame = m_frame->GetSafeHwnd();
    CString format, question;
    format.LoadString(IDS_CONFIRM_DYNAMIC_DATA_DISK);
    question.Format(format, L"Disk 2", L"Disk 2");
    for (const WORD key : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "escape" : "enter");
        ::SetForegroundWindow(frame);
        testsupport::PumpMessages();
        CDiskViewDrive* row = RowOfDisk(2);
        ASSERT_NE(nullptr, row);
        MoveAndClick(row->GetSafeHwnd(), CPoint(kDriveHeader));
        ASSERT_TRUE(testsupport::PumpUntil([row] { return row->IsSelected(); }));
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ToDynamic));
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_DISK_TO_DYNAMIC);
        HWND box = WaitForWorkerDialog();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(std::wstring(question), ItemText(box, 0xFFFF));
        testsupport::PressKeysAt(frame, {key});
        const bool closed = testsupport::PumpUntil([box] { return !::IsWindow(box); }, 3000);
        EXPECT_TRUE(closed);
        if (!closed)
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitIdle());
        if (key == VK_ESCAPE) {
            EXPECT_EQ(0, testsupport::EngineCalls(L"ToDynamic"));
            EXPECT_EQ(hvdv::eBasicDrive, CEal::GetDriveTypeW(1, 0));
        } else {
            EXPECT_EQ(1, testsupport::EngineCalls(L"ToDynamic"));
            EXPECT_TRUE(testsupport::PumpUntil([] { return CEal::GetDriveTypeW(1, 0) == hvdv::eDynamicDrive; },
                                               kFlowTimeoutMs));
        }
    }
}
