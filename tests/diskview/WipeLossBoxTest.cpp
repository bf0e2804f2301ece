// The box after a whole-disk wipe that stopped or failed once it had written: what the wipe took
// and, volume by volume, what stays on the other disks, as the wipe's question said it. A failure
// is told as the engine gave it, then what it took.
#include <cwchar>
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "NEalControl.h"
#include "QuonrsIds.h"

namespace {

// Docs (O) is mirrored over disks 1 and 2, Span (P) spans them: a wipe of disk 2 leaves Docs
// readable on disk 1 and takes Span's data.
const wchar_t kSet[] = L"volume id=o type=mirrored fs=NTFS label=Docs letter=O used=1G\n"
                       L"volume id=p type=spanned fs=NTFS label=Span letter=P used=1G\n"
                       L"disk number=1 type=dynamic capacity=100G\n"
                       L"part volume=o start=1M size=10G\npart volume=p start=11G size=10G\n"
                       L"disk number=2 type=dynamic capacity=100G\n"
                       L"part volume=o start=1M size=10G\npart volume=p start=11G size=10G\n";

// Fails the whole-disk wipe's third step, as a device error would.
int FailThirdWipeStep(void*, const wchar_t* operation, int step, int)
{
    return std::wcscmp(operation, L"ScourDisk") == 0 && step == 2 ? 0 : 1;
}

class WipeLossBoxTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return kSet; }
    void TearDown() override
    {
        NEalControl::SetStepHook(nullptr, nullptr);
        MapViewTest::TearDown();
    }
};

bool Contains(const std::wstring& text, const wchar_t* words) { return text.find(words) != std::wstring::npos; }

} // namespace

TEST_F(WipeLossBoxTest, AWipeThatStopsOrFailsSaysWhatStaysOnTheOtherDisks)
{
    struct Case {
        const char* name;
        bool fail; // a step fails; else the user cancels
        UINT loss; // what the box says the wipe took
        size_t engineErrors; // the engine's own boxes
    } cases[] = {
        {"cancelled", false, IDS_WIPE_STOPPED_DISK, 0},
        {"failed", true, IDS_WIPE_FAILED_DISK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            m_shell.boxes.clear();
        }
        m_dialogs.AnswerWipeMethod({0, true});
        CDiskViewDrive* row = RowOfDisk(2);
        ASSERT_NE(nullptr, row);
        ClickHeader(row);
        ASSERT_TRUE(row->IsSelected());
        if (c.fail) {
            NEalControl::SetStepHook(FailThirdWipeStep, nullptr);
            m_view->Forward(hvdv::opcode::WipeDisk);
            WaitAllIdle();
            NEalControl::SetStepHook(nullptr, nullptr);
        } else {
            HeldStep held(L"ScourDisk", 2);
            m_view->Forward(hvdv::opcode::WipeDisk);
            ASSERT_TRUE(held.WaitHeld());
            m_view->CancelOperations();
            held.Release();
            WaitAllIdle();
        }
        EXPECT_EQ(c.engineErrors, m_dialogs.EngineErrors().size());
        std::lock_guard<std::mutex> hold(m_shell.lock);
        ASSERT_EQ(1u, m_shell.boxes.size());
        const std::wstring text = m_shell.boxes[0].text;
        const std::wstring disk = hvdv::FormatText(static_cast<LPCWSTR>(m_shell.LoadText(IDS_DISK_NUMBER)), 2);
        const std::wstring loss = hvdv::FormatText(static_cast<LPCWSTR>(m_shell.LoadText(c.loss)), disk.c_str());
        EXPECT_TRUE(Contains(text, loss.c_str())) << testing::PrintToString(text);
        EXPECT_FALSE(Contains(text, L"every partition and volume on the disk")) << testing::PrintToString(text);
        EXPECT_TRUE(Contains(text, L"stays readable on Disk 1 without its mirror")) << testing::PrintToString(text);
        EXPECT_TRUE(Contains(text, L"loses all its data")) << testing::PrintToString(text);
    }
}
