// The built-in disk set after two flows a user runs through the map: a spanned volume over both
// dynamic disks and a format of a logical drive. With DISKMAP_PICTURE naming a file, the map
// as the screen shows it is also saved there as a bitmap (for looking at).
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"
#include "ScreenCapture.h"

#include <cstdio>

namespace {

const __int64 GiB = 1024LL * 1048576;

// The map as its rows draw it (each row paints its header and its blocks into one picture at
// its place in the view), saved as a BMP file.
bool SaveMapPicture(CDiskView& view, const wchar_t* path)
{
    RECT r;
    ::GetClientRect(view.GetSafeHwnd(), &r);
    testsupport::DibCanvas canvas(r.right, r.bottom);
    view.OnDraw(&canvas.Dc());
    for (int i = 0; i < view.RowCount(); ++i) {
        CDiskViewDrive* row = view.Row(i);
        CRect place;
        row->GetWindowRect(&place);
        view.ScreenToClient(&place);
        ::SetViewportOrgEx(canvas.Hdc(), place.left, place.top, nullptr);
        row->Paint(canvas.Dc(), CRect(0, 0, place.Width(), place.Height()));
    }
    ::SetViewportOrgEx(canvas.Hdc(), 0, 0, nullptr);
    return testsupport::WriteCanvasFile(path, canvas);
}

} // namespace

namespace {

class DefaultSetPictureTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        m_set = NEalControl::DefaultDiskSet();
        return m_set.c_str();
    }

    std::wstring m_set;
};

} // namespace

TEST_F(DefaultSetPictureTest, ASpannedVolumeAndAFreshFormatOnTheBuiltInSet)
{
    ASSERT_EQ(6, m_view->RowCount());
    m_host->SetWindowPos(nullptr, 0, 0, 1000, 6 * 82 + 8, SWP_NOZORDER);
    m_view->SetWindowPos(nullptr, 0, 0, 1000, 6 * 82 + 8, SWP_NOZORDER);
    testsupport::PumpMessages();

    // A spanned volume of 100 GiB on each dynamic disk (numbers 3 and 2).
    auto member = [](int disk) {
        _DISK_INFO_ADV d{};
        d.nChosen = 1;
        d.nDiskNumber = disk;
        d.nDriveKind = hvdv::eDynamicDrive;
        d.llMemberSize = 100 * GiB;
        return d;
    };
    hvdv::CreateVolumeAnswer spanned;
    spanned.finished = true;
    spanned.members = {member(3), member(2)};
    spanned.volumeSize = 200 * GiB;
    spanned.letter = L'V';
    spanned.format = true;
    spanned.fileSystem = L"NTFS";
    spanned.clusterSize = 4096;
    spanned.label = L"Pictures";
    m_dialogs.AnswerCreateVolume(spanned);
    ClickHeader(RowOfDisk(3));
    ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::NewSpannedVolume));
    ASSERT_TRUE(m_view->StartViewCommand(hvdv::mask::NewSpannedVolume));
    WaitAllIdle();

    // The FAT32 logical drive "EXCHANGE" formatted as NTFS "Fresh".
    auto* basic = dynamic_cast<CDiskviewBasic*>(RowOfDisk(1));
    ASSERT_NE(nullptr, basic);
    CDiskviewLogical* exchange = basic->Extended()->Logical(1);
    ASSERT_STREQ(L"EXCHANGE", exchange->GetVolumeLabel());
    hvdv::FormatAnswer format;
    format.ok = true;
    format.label = L"Fresh";
    format.fileSystem = L"NTFS";
    format.clusterSize = 4096;
    m_dialogs.AnswerFormat(format);
    ClickSpace(exchange);
    Send(hvdv::opcode::Format);
    m_view->Rebuild();
    testsupport::PumpMessages();

    int spannedParts = 0;
    for (int number : {3, 2}) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(RowOfDisk(number));
        for (int v = 0; v < row->VolumeCount(); ++v)
            if (CString(row->Volume(v)->GetVolumeLabel()) == L"Pictures") {
                ++spannedParts;
                EXPECT_EQ(hvdv::eSpannedVolume, row->Volume(v)->GetType());
            }
    }
    EXPECT_EQ(2, spannedParts);
    basic = dynamic_cast<CDiskviewBasic*>(RowOfDisk(1));
    EXPECT_STREQ(L"Fresh", basic->Extended()->Logical(1)->GetVolumeLabel());
    EXPECT_STREQ(L"NTFS", basic->Extended()->Logical(1)->GetFileSystemType());

    if (const wchar_t* path = _wgetenv(L"DISKMAP_PICTURE")) {
        testsupport::PumpUntil([] { return false; }, 1500);   // let the blocks' fade settle
        EXPECT_TRUE(SaveMapPicture(*m_view, path));
    }
}
