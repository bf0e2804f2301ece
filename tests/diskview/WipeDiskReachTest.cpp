// What the question before a whole-disk wipe says of each volume on the disk: which are lost,
// which stay readable where (and whether those disks are at risk), and which lose all their data.
#include <gtest/gtest.h>
#include <map>
#include "QuonrsIds.h"
#include "TableTexts.h"
#include "WipeDiskReach.h"

using namespace hvdv;

namespace {

// The cases' expected texts follow these patterns: for example, "Mirror (M) stays readable on Disk
// 2 without its mirror." is IDS_WIPE_DISK_MIRROR_STAYS with "Disk 2" from IDS_DISK_NUMBER.
// Changing a pattern here changes every expectation that uses it.
const TextLoader kTexts = TableTexts({
    {IDS_DISK_NUMBER, L"Disk %d"},
    {IDS_DISK_NUMBERS, L"Disks %s and %d"},
    {IDS_SPACE_ON_DISK, L"%s on %s"},
    {IDS_NAME_VOLUME_ON, L"the volume on %s"},
    {IDS_WIPE_DISK_MIRROR_STAYS, L"%s stays readable on %s without its mirror."},
    {IDS_WIPE_DISK_RAID5_STAYS, L"%s stays readable on %s without redundancy."},
    {IDS_WIPE_DISK_VOLUME_LOST, L"%s loses all its data."},
    {IDS_WIPE_DISK_VOLUME_ALONE, L"%s is lost."},
    {IDS_MIRROR_KEPT_ON_MISSING, L"Warning: %s is missing; the copy kept there cannot be read."},
    {IDS_MIRROR_KEPT_ON_FAILING, L"Warning: the S.M.A.R.T. data of %s predict its failure."},
    {IDS_WIPE_DISK_KEPT_AWAY, L"%s keeps its current data on %s, though they cannot be read now."},
});

// The naming disks list each member's disk number in member order, duplicates kept, so members
// {kOnWiped, kOnWiped} give disks {3, 3}.
SpreadVolume Volume(const wchar_t* label, wchar_t letter, EDeviceType type, std::vector<VolumeMember> members)
{
    SpreadVolume volume;
    volume.naming.label = label;
    volume.naming.letter = letter;
    volume.naming.word = SpaceWord::Volume;
    for (const VolumeMember& m : members)
        volume.naming.disks.push_back(m.diskNumber);
    volume.type = type;
    volume.members = members;
    return volume;
}

// Every case below has at least one member on this disk, and the same number is passed as the
// wiped disk to both functions under test.
const int kWiped = 3;
// Only the disk number and the second field are given; the remaining fields take VolumeMember's
// defaults.
const VolumeMember kOnWiped = {kWiped, true};
// A copy on the wiped disk that missed writes while its disk was away.
const VolumeMember kOutOfDateOnWiped = {kWiped, false, MemberDisk::Healthy, 512, eMemberOutOfDate, 0, true, false};

// A member on a disk in state Missing, marked eMemberMissing. MissedWritesMember builds on it and
// changes only the record.
VolumeMember MissingMember(int disk) { return {disk, false, MemberDisk::Missing, 512, eMemberMissing, 0, false, true}; }
// A member whose disk left while the others held all the data: the database records that it
// missed their writes.
VolumeMember MissedWritesMember(int disk)
{
    VolumeMember member = MissingMember(disk);
    // Changing the record is what changes the outcome. Paired with a healthy wiped member, this
    // gives LosesData. A plain MissingMember paired with the out-of-date wiped copy gives
    // KeptAway.
    member.record = eRecordMissedWrites;
    return member;
}
// The same fields as kOutOfDateOnWiped, but on another disk: a healthy disk holding an out-of-date
// copy.
VolumeMember OutOfDateMember(int disk)
{
    return {disk, false, MemberDisk::Healthy, 512, eMemberOutOfDate, 0, true, false};
}

} // namespace

// For each volume, the test checks the reach that JudgeWipeReach chooses and the sentence that
// WipeReachText writes.
TEST(WipeDiskReach, EachVolumeOnAnotherDiskIsToldWhatBecomesOfIt)
{
    // The name labels failures through SCOPED_TRACE; reach and text are the expected outputs for
    // the volume.
    struct Case {
        const char* name;
        SpreadVolume volume;
        WipeReach reach;
        std::wstring text;
    };
    // The order is fixed: the multi-volume check at the end takes cases[7], cases[9] and cases[0]
    // (Archive, Within, Mirror) by index. Inserting a case before index 9 would change which
    // volumes that check uses.
    const Case cases[] = {
        {"a mirror keeps its other half", Volume(L"Mirror", L'M', eMirroredVolume, {{2, true}, kOnWiped}),
         WipeReach::StaysReadable, L"Mirror (M) stays readable on Disk 2 without its mirror."},
        {"a mirror whose other half is on a missing disk",
         Volume(L"Mirror", L'M', eMirroredVolume, {MissedWritesMember(2), kOnWiped}), WipeReach::LosesData,
         L"Mirror (M) on Disks 2 and 3 loses all its data."},
        // The copy on the wiped disk missed writes; the current one is on a disk that is away.
        {"a mirror whose current half is on a missing disk",
         Volume(L"Mirror", L'M', eMirroredVolume, {MissingMember(2), kOutOfDateOnWiped}), WipeReach::KeptAway,
         L"Mirror (M) keeps its current data on Disk 2, though they cannot be read now. Warning: Disk 2 is missing; "
         L"the copy kept there cannot be read."},
        {"a mirror whose other half is out of date",
         Volume(L"Mirror", L'M', eMirroredVolume, {OutOfDateMember(2), kOnWiped}), WipeReach::LosesData,
         L"Mirror (M) on Disks 2 and 3 loses all its data."},
        {"a RAID-5 volume whose member on the wiped disk is out of date, another missing",
         Volume(L"Parity", L'R', eRaid5Volume, {{1, true}, MissingMember(2), kOutOfDateOnWiped}), WipeReach::KeptAway,
         L"Parity (R) keeps its current data on Disks 1 and 2, though they cannot be read now. Warning: Disk 2 is "
         L"missing; the copy kept there cannot be read."},
        {"a RAID-5 volume keeps its other members",
         Volume(L"Parity", L'R', eRaid5Volume, {{1, true}, {2, true}, kOnWiped}), WipeReach::StaysReadable,
         L"Parity (R) stays readable on Disks 1 and 2 without redundancy."},
        {"a RAID-5 volume that lost a member already",
         Volume(L"Parity", L'R', eRaid5Volume, {MissedWritesMember(1), {2, true}, kOnWiped}), WipeReach::LosesData,
         L"Parity (R) on Disks 1, 2 and 3 loses all its data."},
        {"a spanned volume", Volume(L"Archive", L'S', eSpannedVolume, {{2, true}, kOnWiped}), WipeReach::LosesData,
         L"Archive (S) on Disks 2 and 3 loses all its data."},
        {"a striped volume without label or letter", Volume(L"", 0, eStripedVolume, {kOnWiped, {4, true}}),
         WipeReach::LosesData, L"The volume on Disks 3 and 4 loses all its data."},
        {"a spanned volume on the wiped disk alone", Volume(L"Within", L'W', eSpannedVolume, {kOnWiped, kOnWiped}),
         WipeReach::None, L"Within (W) is lost."},
        {"a simple volume", Volume(L"Scratch", L'T', eVolumePart, {kOnWiped}), WipeReach::None,
         L"Scratch (T) is lost."},
        {"a mirror whose other half is on a disk predicting its failure",
         Volume(L"Mirror", L'M', eMirroredVolume, {{2, true, MemberDisk::FailurePredicted}, kOnWiped}),
         WipeReach::StaysReadable,
         L"Mirror (M) stays readable on Disk 2 without its mirror. Warning: the S.M.A.R.T. data of Disk 2 predict "
         L"its failure."},
        {"a RAID-5 volume with a member on a failing disk",
         Volume(L"Parity", L'R', eRaid5Volume, {{1, true}, {2, true, MemberDisk::FailurePredicted}, kOnWiped}),
         WipeReach::StaysReadable,
         L"Parity (R) stays readable on Disks 1 and 2 without redundancy. Warning: the S.M.A.R.T. data of Disk 2 "
         L"predict its failure."},
    };
    for (const Case& c : cases) {
        // Attaches the case name to any failure raised in this pass of the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reach, JudgeWipeReach(c.volume, kWiped));
        // Passing a one-element list means the expected text has no line break. With several
        // volumes, the lines are joined with "\n", as the check below shows.
        EXPECT_EQ(c.text, WipeReachText({c.volume}, kWiped, kTexts));
    }
    // Several volumes: one line each, in the order given.
    EXPECT_EQ(L"Archive (S) on Disks 2 and 3 loses all its data.\nWithin (W) is lost.\nMirror (M) stays readable on "
              L"Disk 2 without its mirror.",
              WipeReachText({cases[7].volume, cases[9].volume, cases[0].volume}, kWiped, kTexts));
}
