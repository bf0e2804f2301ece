// What the boxes after a wipe that stopped or failed, and before the delete of a copy that cannot
// be read, say: per volume what is gone and what stays, and why the copy cannot be read.
#include <gtest/gtest.h>
#include "DataLossTexts.h"
#include "MirrorMembers.h"
#include "QuonrsIds.h"
#include "TableTexts.h"
#include "VolumeHealth.h"

using namespace hvdv;

namespace {

// Id-to-format table that both text builders look their strings up in, so each expected text below
// is one of these entries with its %d or %s filled in.
const TextLoader kTexts = TableTexts({
    {IDS_DISK_NUMBER, L"Disk %d"},
    {IDS_RESULT_CANCELLED, L"Cancelled."},
    {IDS_WIPE_STOPPED_DISK, L"Stopped: the table of %s is gone."},
    {IDS_WIPE_STOPPED_SPACE, L"Stopped: %s has no file system."},
    {IDS_WIPE_FAILED_DISK, L"Failed: the table of %s is gone."},
    {IDS_WIPE_FAILED_SPACE, L"Failed: %s has no file system."},
    {IDS_DELETE_LOSES_READABLE_COPY, L"%s: lost copy; the copy on %s goes too."},
    {IDS_DELETE_LOSES_CURRENT_COPY, L"%s: the copy on %s is %s; the current copy on %s goes too."},
    {IDS_MEMBER_RESYNCHRONISING, L"being resynchronised"},
    {IDS_MIRROR_DISK_MISSING, L"missing"},
    {IDS_MEMBER_OUT_OF_DATE, L"out of date"},
});

} // namespace

// Per the cases, a cancelled wipe leads with "Cancelled." and a blank line, a failed one has no
// lead, and a non-empty reach follows the stop text after another blank line.
TEST(LossTexts, AWipeThatStoppedOrFailedSaysPerVolumeWhatIsGoneAndWhatStays)
{
    struct Case {
        const char* name;
        StoppedWipe kind;
        // A sentence about volumes that reach other disks; empty adds no paragraph.
        std::wstring reach;
        // Chooses the Failed texts over the Stopped ones and drops the Cancelled lead.
        bool failed;
        std::wstring text;
    };
    const Case cases[] = {
        {"disk, cancelled, nothing reaching other disks", StoppedWipe::Disk, L"", false,
         L"Cancelled.\n\nStopped: the table of Disk 2 is gone."},
        {"disk, cancelled, a mirror stays on its other disk", StoppedWipe::Disk,
         L"Docs (O) stays readable on Disk 1 without its mirror.", false,
         L"Cancelled.\n\nStopped: the table of Disk 2 is gone.\n\nDocs (O) stays readable on Disk 1 without its "
         L"mirror."},
        {"disk, failed after writing", StoppedWipe::Disk, L"Span (P) loses all its data.", true,
         L"Failed: the table of Disk 2 is gone.\n\nSpan (P) loses all its data."},
        {"volume, cancelled", StoppedWipe::Space, L"", false, L"Cancelled.\n\nStopped: Disk 2 has no file system."},
        {"volume, failed after writing", StoppedWipe::Space, L"", true, L"Failed: Disk 2 has no file system."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, StoppedWipeText(c.kind, L"Disk 2", kTexts, c.reach, c.failed));
    }
}

TEST(LossTexts, DeletingACopyThatCannotBeReadSaysWhy)
{
    // Unreadable although its disk serves; the expected text shows no trace of the 80 percent.
    VolumeMember resyncing;
    resyncing.diskNumber = 9;
    resyncing.readable = false;
    resyncing.state = eMemberResynchronising;
    resyncing.resyncPercent = 80;
    resyncing.diskServes = true;
    // Only this member marks its disk Missing, which turns the text into the lost-copy one.
    VolumeMember missing;
    missing.diskNumber = 9;
    missing.readable = false;
    missing.disk = MemberDisk::Missing;
    missing.state = eMemberMissing;
    missing.reconnectable = true;
    // Copied from the resynchronising member so that only the state differs, leaving that state as
    // the one cause of the changed wording.
    VolumeMember outOfDate = resyncing;
    outOfDate.state = eMemberOutOfDate;
    outOfDate.resyncPercent = 0;
    struct Case {
        const char* name;
        VolumeMember deleted;
        std::wstring text;
    };
    // For example, the resynchronising member, with remaining disk 1, gives "Docs (O)", "Disk 9",
    // the state text and "Disk 1" in the current-copy format.
    const Case cases[] = {
        // The disk is healthy: the copy is out of date, not lost with its disk.
        {"a copy being resynchronised", resyncing,
         L"Docs (O): the copy on Disk 9 is being resynchronised; the current copy on Disk 1 goes too."},
        {"a copy out of date", outOfDate,
         L"Docs (O): the copy on Disk 9 is out of date; the current copy on Disk 1 goes too."},
        {"a copy on a missing disk", missing, L"Docs (O): lost copy; the copy on Disk 1 goes too."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1 is the disk number of the copy that stays; it shows up as "Disk 1".
        EXPECT_EQ(c.text, LostHalfDeleteText(L"Docs (O)", c.deleted, 1, kTexts));
    }
}
