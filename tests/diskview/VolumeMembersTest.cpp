// A volume judged by its members as the disk database holds them, a member that was wiped or
// lost with its disk among them: which member it lost while its data stay readable, whether it
// lost its data, what a whole-disk wipe does to it, what removing a mirror's half does and why
// a command that builds on it is refused.
#include <gtest/gtest.h>
#include <map>
#include "MirrorMembers.h"
#include "QuonrsIds.h"
#include "TableTexts.h"
#include "VolumeHealth.h"
#include "WipeDiskReach.h"

using namespace hvdv;

namespace {

const TextLoader kTexts = TableTexts({
    {IDS_DISK_NUMBER, L"Disk %d"},
    {IDS_DISK_NUMBERS, L"Disks %s and %d"},
    {IDS_SPACE_ON_DISK, L"%s on %s"},
    {IDS_WIPE_DISK_RAID5_STAYS, L"%s stays readable on %s without redundancy."},
    {IDS_WIPE_DISK_MIRROR_STAYS, L"%s stays readable on %s without its mirror."},
    {IDS_WIPE_DISK_VOLUME_LOST, L"%s loses all its data."},
    {IDS_REMOVE_MIRROR_ONLY_COPY, L"only %s on %s, other on %s"},
    {IDS_CONFIRM_REMOVE_MIRROR, L"remove %s on %s, stays on %s"},
    {IDS_CONFIRM_REMOVE_MIRROR_WARNED, L"remove %s on %s, stays on %s. %s"},
    {IDS_CONFIRM_REMOVE_GONE_HALF, L"remove the gone half of %s, stays on %s"},
    {IDS_CONFIRM_REMOVE_GONE_HALF_WARNED, L"remove the gone half of %s, stays on %s. %s\n\nRemove?"},
    {IDS_MIRROR_KEPT_ON_FAILING, L"%s predicts its failure."},
    {IDS_REFUSED_DATA_LOST, L"%s lost its data"},
    {IDS_REFUSED_MEMBER_LOST, L"%s lost its member on %s"},
    {IDS_REFUSED_MEMBER_GONE, L"%s lost a member that is gone"},
    {IDS_REFUSED_WHILE_RESYNCHING, L"%s: %s resynchronises, %d%%"},
    {IDS_REFUSED_MEMBER_FAILED, L"%s has its member on the failed %s"},
    {IDS_MIRROR_DISK_MISSING, L"missing"},
    {IDS_MIRROR_DISK_FAILED, L"failed"},
    {IDS_MEMBER_DISK_OFFLINE, L"offline"},
    {IDS_VOLUME_UNREADABLE_MEMBER_AWAY, L"on %s %s: reconnect %s."},
    {IDS_VOLUME_UNREADABLE_MEMBER_FAILED, L"on %s %s: lost."},
    {IDS_VOLUME_UNREADABLE_MEMBER_GONE, L"gone: lost."},
    {IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE, L"on %s out of date: from a current member."},
    {IDS_VOLUME_UNREADABLE, L"Unreadable."},
    {IDS_VOLUME_UNREADABLE_MEMBER_MISSING, L"on %s missing: connect %s, reconnect."},
    {IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE_WAITS, L"on %s out of date: once %s is back."},
    {IDS_REFUSED_MEMBER_OUT_OF_DATE, L"%s: %s out of date, reactivate"},
    {IDS_REFUSED_MEMBER_OUT_OF_DATE_WAITS, L"%s: %s out of date, waits for %s"},
    {IDS_MIRROR_DISK_HEALTHY, L"healthy"},
    {IDS_MIRROR_DISK_FAILING, L"failing"},
    {IDS_MEMBER_RESYNCHRONISING, L"being resynchronised"},
    {IDS_MEMBER_OUT_OF_DATE, L"out of date"},
    {IDS_MIRROR_KEPT_ON_MISSING, L"Warning: %s is missing."},
    {IDS_MIRROR_KEPT_OUT_OF_DATE, L"Warning: the copy on %s is out of date."},
    {IDS_CONFIRM_REMOVE_CURRENT_COPY,
     L"only current: %s on %s; %s missed writes; removing %s loses them, stays on %s. %s"},
    {IDS_REMOVE_CURRENT_COPY_RECONNECT, L"Reconnect %s to keep them."},
    {IDS_REMOVE_CURRENT_COPY_WORKS_AGAIN, L"Kept if %s works again."},
    {IDS_REMOVE_MIRROR_ONLY_CURRENT_COPY, L"only current %s on %s, %s out of date: remove on %s"},
    {IDS_REMOVE_COPY_QUESTION, L"%s: %s (%s), %s (%s)\n%s\n%s"},
    {IDS_REMOVE_COPY_LINE, L"remove %s, stays on %s."},
    {IDS_WIPE_NOTE_MEMBER_NOT_WRITTEN, L"%s not written: %s."},
    {IDS_REMOVE_CURRENT_COPY_CONNECT, L"Connect %s again, then reconnect it to keep them."},
    {IDS_REMOVE_CURRENT_COPY_IMPORT, L"Import %s to keep them."},
    {IDS_MEMBER_DISK_FOREIGN, L"foreign"},
    {IDS_MEMBER_INCOMPLETE, L"never completed"},
    {IDS_MEMBER_RECORD_UNKNOWN, L"not known to be current"},
    {IDS_MEMBER_AWAY_WITH_RECORD, L"%s and %s"},
    {IDS_MIRROR_KEPT_ON_FOREIGN, L"Warning: %s is foreign."},
    {IDS_MIRROR_KEPT_ON_OFFLINE, L"Warning: %s is offline."},
    {IDS_MIRROR_KEPT_INCOMPLETE, L"Warning: the copy on %s was never completed."},
    {IDS_MIRROR_KEPT_UNKNOWN, L"Warning: it cannot be told whether the copy on %s is current."},
    {IDS_CONFIRM_REMOVE_ONLY_DATA,
     L"only data: %s on %s; %s never completed; removing %s loses the data, stays on %s. %s"},
    {IDS_CONFIRM_REMOVE_CANNOT_TELL,
     L"cannot tell which copy of %s is current: %s unmatched; removing %s, stays on %s. %s Remove %s?"},
    {IDS_REMOVE_MIRROR_ONLY_COPY_AWAY, L"only %s on %s, other on %s is %s: remove on %s"},
    {IDS_WIPE_DISK_KEPT_AWAY, L"%s keeps its current data on %s, away."},
    {IDS_REFUSED_MEMBER_MISSING, L"%s has its member on the missing %s: connect it again, reconnect it"},
    {IDS_REFUSED_MEMBER_OFFLINE, L"%s has its member on the offline %s: reconnect it"},
    {IDS_REFUSED_MEMBER_FOREIGN, L"%s has its member on the foreign %s: import it"},
});

VolumeMember On(int disk) { return {disk, true, MemberDisk::Healthy, 512, eMemberHealthy, 0, true, false}; }
VolumeMember Missing(int disk) { return {disk, false, MemberDisk::Missing, 512, eMemberMissing, 0, false, true}; }
VolumeMember Offline(int disk) { return {disk, false, MemberDisk::Failed, 512, eMemberOffline, 0, false, true}; }
// A member whose disk failed: no Reconnect brings it back.
VolumeMember OnFailedDisk(int disk) { return {disk, false, MemberDisk::Failed, 512, eMemberFailed, 0, false, false}; }
// A copy left out of date on a disk that serves (its resynchronisation stopped).
VolumeMember Stale(int disk) { return {disk, false, MemberDisk::Failed, 512, eMemberFailed, 0, true, false}; }
// A copy that missed writes, on a disk that serves, as the database holds it.
VolumeMember OutOfDate(int disk) { return {disk, false, MemberDisk::Healthy, 512, eMemberOutOfDate, 0, true, false}; }
VolumeMember Resyncing(int disk, int percent)
{
    return {disk, false, MemberDisk::Healthy, 512, eMemberResynchronising, percent};
}
const VolumeMember kGone = {-1, false, MemberDisk::Gone, 512, eMemberGone, 0};
// A member on a foreign disk, not imported.
VolumeMember Foreign(int disk) { return {disk, false, MemberDisk::Foreign, 512, eMemberForeign, 0, false, false}; }
// The member as the database records its data.
VolumeMember Recorded(VolumeMember member, EVolumeMemberRecord record)
{
    member.record = record;
    return member;
}
// The member on a disk whose whole-disk wipe has started but not yet written.
VolumeMember OnDiskBeingWiped(int disk)
{
    VolumeMember member = On(disk);
    member.readable = false;
    member.diskBusy = true;
    return member;
}

} // namespace

TEST(VolumeMemberJudgement, AVolumeIsJudgedByEveryMemberTheDatabaseHolds)
{
    struct Case {
        const char* name;
        EDeviceType type;
        std::vector<VolumeMember> members;
        int lostMember; // LostMemberOfReadableVolume
        bool anyLost;
        bool dataLost;
    };
    const Case cases[] = {
        {"healthy RAID-5", eRaid5Volume, {On(1), On(2), On(3)}, -1, false, false},
        {"RAID-5 whose third member was wiped", eRaid5Volume, {On(1), On(2), kGone}, 2, true, false},
        {"RAID-5 whose second and third members were wiped", eRaid5Volume, {On(1), kGone, kGone}, -1, true, true},
        {"RAID-5 with a member on a missing disk", eRaid5Volume, {On(1), Missing(2), On(3)}, 1, true, false},
        {"RAID-5 that lost a member while another resynchronises",
         eRaid5Volume,
         {Resyncing(1, 40), kGone, On(3)},
         -1,
         true,
         true},
        {"mirror whose readable half was wiped, the other back", eMirroredVolume, {kGone, On(2)}, 0, true, false},
        {"mirror with both halves lost", eMirroredVolume, {kGone, Missing(2)}, -1, true, true},
        {"mirror resynchronising a half", eMirroredVolume, {On(1), Resyncing(2, 10)}, -1, false, false},
        {"spanned volume whose second extent was wiped", eSpannedVolume, {On(2), kGone}, -1, true, true},
        {"simple volume on an offline disk", eVolumePart, {Offline(4)}, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lostMember, LostMemberOfReadableVolume(c.type, c.members));
        EXPECT_EQ(c.anyLost, AnyMemberLost(c.members));
        EXPECT_EQ(c.dataLost, VolumeDataLost(c.type, c.members));
    }
}

// The second wipe of a RAID-5 volume's member takes its data: the member wiped first still
// counts, though no row shows it.
TEST(VolumeMemberJudgement, AWipeCountsTheMembersWipedBefore)
{
    SpreadVolume shares;
    shares.naming.label = L"Shares";
    shares.naming.letter = L'S';
    shares.naming.word = SpaceWord::Volume;
    shares.naming.disks = {1, 2};
    shares.type = eRaid5Volume;
    shares.members = {On(1), On(2), kGone};
    EXPECT_EQ(WipeReach::LosesData, JudgeWipeReach(shares, 2));
    EXPECT_EQ(L"Shares (S) on Disks 1 and 2 loses all its data.", WipeReachText({shares}, 2, kTexts));
    // With all three members there, one wipe leaves it readable.
    shares.members = {On(1), On(2), On(3)};
    shares.naming.disks = {1, 2, 3};
    EXPECT_EQ(L"Shares (S) stays readable on Disks 1 and 2 without redundancy.", WipeReachText({shares}, 3, kTexts));
}

// A mirror whose other half was wiped names no disk for that half: asked from the half left, or
// from the volume as a whole, the half that is gone is the one that goes.
TEST(VolumeMemberJudgement, AMirrorHalfThatIsGoneIsTheOneRemoved)
{
    const MirrorRemoval removal = JudgeMirrorRemoval({kGone, On(2)}, 2);
    EXPECT_FALSE(removal.refused);
    EXPECT_TRUE(removal.removesGoneHalf);
    EXPECT_EQ(2, removal.keptDisk);
    EXPECT_EQ(L"remove the gone half of Data (V), stays on Disk 2",
              RemoveMirrorQuestionText(L"Data (V)", -1, 2, kTexts));
    // The half left on a disk at risk is named before the question, not after it.
    EXPECT_EQ(L"remove the gone half of Data (V), stays on Disk 2. Disk 2 predicts its failure.\n\nRemove?",
              RemoveMirrorQuestionText(L"Data (V)", -1, 2, kTexts, MemberDisk::FailurePredicted));
    const MirrorCopyOrder order = OrderCopiesForRemoval({On(2), kGone});
    ASSERT_TRUE(order.valid);
    EXPECT_EQ(MemberDisk::Gone, order.first.disk);
    EXPECT_EQ(2, order.second.diskNumber);
    // A half on a missing disk is still named by its disk, and the readable copy stays.
    const MirrorRemoval readable = JudgeMirrorRemoval({On(1), Missing(2)}, 1);
    EXPECT_TRUE(readable.refused);
    EXPECT_FALSE(readable.removesGoneHalf);
    EXPECT_EQ(L"only Data (V) on Disk 1, other on Disk 2",
              RemoveMirrorRefusalText(L"Data (V)", 1, readable.lostDisk, kTexts));
    const MirrorRemoval lost = JudgeMirrorRemoval({On(1), Missing(2)}, 2);
    EXPECT_FALSE(lost.refused);
    EXPECT_EQ(L"remove Data (V) on Disk 2, stays on Disk 1",
              RemoveMirrorQuestionText(L"Data (V)", 2, lost.keptDisk, kTexts));
}

// Disk 2 holds the only current copy and is away while the copy on Disk 1 missed the writes made
// since its own disk left: removing the copy on Disk 2 keeps the older data, and is asked as such;
// the copy on Disk 1 may go as any lost half. A current copy that can be read stays while the
// other is out of date, and the refusal says the other is out of date.
TEST(VolumeMemberJudgement, RemovingTheOnlyCurrentCopyIsAskedAsKeepingTheOlderData)
{
    struct Case {
        const char* name;
        std::vector<VolumeMember> members;
        int removedDisk;
        bool refused, lostOutOfDate, keepsOlderData;
        std::wstring text; // the question, or the refusal
    };
    const Case cases[] = {
        {"the current copy on a missing disk",
         {OutOfDate(1), Missing(2)},
         2,
         false,
         false,
         true,
         L"only current: Data (V) on Disk 2; Disk 1 missed writes; removing Disk 2 loses them, stays on Disk 1. "
         L"Connect Disk 2 again, then reconnect it to keep them."},
        {"the current copy on a failed disk",
         {OnFailedDisk(1), OutOfDate(2)},
         1,
         false,
         false,
         true,
         L"only current: Data (V) on Disk 1; Disk 2 missed writes; removing Disk 1 loses them, stays on Disk 2. "
         L"Kept if Disk 1 works again."},
        {"the copy out of date, the current one missing",
         {OutOfDate(1), Missing(2)},
         1,
         false,
         false,
         false,
         L"remove Data (V) on Disk 1, stays on Disk 2"},
        {"a copy missing beside a readable one",
         {On(1), Missing(2)},
         2,
         false,
         false,
         false,
         L"remove Data (V) on Disk 2, stays on Disk 1"},
        {"the current copy readable, the other out of date",
         {On(1), OutOfDate(2)},
         1,
         true,
         true,
         false,
         L"only current Data (V) on Disk 1, Disk 2 out of date: remove on Disk 2"},
        {"the readable copy, the other missing",
         {On(1), Missing(2)},
         1,
         true,
         false,
         false,
         L"only Data (V) on Disk 1, other on Disk 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MirrorRemoval removal = JudgeMirrorRemoval(c.members, c.removedDisk);
        EXPECT_EQ(c.refused, removal.refused);
        EXPECT_EQ(c.lostOutOfDate, removal.lostOutOfDate);
        EXPECT_EQ(c.keepsOlderData, removal.keepsOlderData);
        const VolumeMember& removed = c.members[0].diskNumber == c.removedDisk ? c.members[0] : c.members[1];
        const VolumeMember& kept = c.members[0].diskNumber == c.removedDisk ? c.members[1] : c.members[0];
        const std::wstring text = removal.refused
            ? RemoveMirrorRefusalText(L"Data (V)", c.removedDisk, removal.lostDisk, kTexts, removal.lostOutOfDate)
            : removal.keepsOlderData ? RemoveCurrentCopyQuestionText(L"Data (V)", removed, kept, kTexts)
                                     : RemoveMirrorQuestionText(L"Data (V)", c.removedDisk, removal.keptDisk, kTexts);
        EXPECT_EQ(c.text, text);
    }
}

// A copy out of date is never named healthy: the choice of the copy to remove names it out of
// date, offers it first and warns where the other answer keeps it; the question that removes a
// gone half says so of the copy it keeps.
TEST(VolumeMemberJudgement, ACopyOutOfDateIsNamedSoWhereARemovalKeepsOrOffersIt)
{
    const MirrorCopyOrder order = OrderCopiesForRemoval({Missing(1), OutOfDate(2)});
    ASSERT_TRUE(order.valid);
    EXPECT_EQ(2, order.first.diskNumber);
    EXPECT_EQ(L"Data (V): Disk 1 (missing), Disk 2 (out of date)\nremove Disk 2, stays on Disk 1. Warning: Disk 1 is "
              L"missing.\nremove Disk 1, stays on Disk 2. Warning: the copy on Disk 2 is out of date.",
              RemoveCopyChoiceText(L"Data (V)", order, kTexts));
    EXPECT_EQ(L"remove the gone half of Data (V), stays on Disk 2. Warning: the copy on Disk 2 is out of "
              L"date.\n\nRemove?",
              RemoveMirrorQuestionText(L"Data (V)", -1, OutOfDate(2), kTexts));
    EXPECT_EQ(L"", KeptCopyWarningText(On(2), kTexts));
}

// A wipe of a mirror or RAID-5 volume writes only the members that serve and are current: each
// other one is named with why, and keeps what it holds.
TEST(VolumeMemberJudgement, AWipeOfTheVolumeNamesEachMemberItDoesNotWrite)
{
    struct Case {
        const char* name;
        EDeviceType type;
        std::vector<VolumeMember> members;
        std::wstring text;
    };
    const Case cases[] = {
        {"healthy mirror", eMirroredVolume, {On(1), On(2)}, L""},
        {"mirror with a half missing", eMirroredVolume, {On(1), Missing(2)}, L"Disk 2 not written: missing."},
        {"RAID-5 with a member out of date and one offline",
         eRaid5Volume,
         {On(1), OutOfDate(2), Offline(3), On(4)},
         L"Disk 2 not written: out of date. Disk 3 not written: offline."},
        {"mirror with a half on a failed disk",
         eMirroredVolume,
         {OnFailedDisk(1), On(2)},
         L"Disk 1 not written: failed."},
        {"mirror resynchronising a half: it is written", eMirroredVolume, {On(1), Resyncing(2, 40)}, L""},
        {"mirror whose other half is gone", eMirroredVolume, {kGone, On(2)}, L""},
        {"spanned volume", eSpannedVolume, {On(1), On(2)}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, UnwrittenMembersText(c.type, c.members, kTexts));
    }
}

TEST(VolumeMemberJudgement, ARefusalSaysWhatStandsInTheWay)
{
    struct Case {
        const char* name;
        EDeviceType type;
        std::vector<VolumeMember> members;
        std::wstring notHealthy;
        std::wstring resync;
    };
    const Case cases[] = {
        {"healthy", eSpannedVolume, {On(1), On(2)}, L"", L""},
        {"data lost", eSpannedVolume, {On(1), kGone}, L"Archive (A) lost its data", L""},
        // Each disk away is named as it stands, with what brings it back.
        {"a member on an offline disk",
         eRaid5Volume,
         {On(1), Offline(2), On(3)},
         L"Archive (A) has its member on the offline Disk 2: reconnect it",
         L""},
        {"a member on a missing disk",
         eRaid5Volume,
         {On(1), Missing(2), On(3)},
         L"Archive (A) has its member on the missing Disk 2: connect it again, reconnect it",
         L""},
        {"a member on a foreign disk",
         eMirroredVolume,
         {On(1), Foreign(5)},
         L"Archive (A) has its member on the foreign Disk 5: import it",
         L""},
        {"a member gone", eRaid5Volume, {On(1), On(2), kGone}, L"Archive (A) lost a member that is gone", L""},
        // A failed disk offers no Reconnect: the refusal does not send the user to one.
        {"a member on a failed disk",
         eMirroredVolume,
         {On(1), OnFailedDisk(4)},
         L"Archive (A) has its member on the failed Disk 4",
         L""},
        {"a copy resynchronising",
         eMirroredVolume,
         {On(1), Resyncing(2, 35)},
         L"",
         L"Archive (A): Disk 2 resynchronises, 35%"},
        // A copy that missed writes is on a disk that serves: Reactivate brings it up to date, or
        // the return of the current copy's disk.
        {"a copy out of date",
         eMirroredVolume,
         {On(1), OutOfDate(2)},
         L"Archive (A): Disk 2 out of date, reactivate",
         L""},
        {"a RAID-5 member out of date",
         eRaid5Volume,
         {On(1), OutOfDate(2), On(3)},
         L"Archive (A): Disk 2 out of date, reactivate",
         L""},
        {"a copy out of date, the current one missing",
         eMirroredVolume,
         {OutOfDate(1), Missing(2)},
         L"Archive (A): Disk 1 out of date, waits for Disk 2",
         L""},
        {"a copy out of date, the current one wiped",
         eMirroredVolume,
         {OutOfDate(1), kGone},
         L"Archive (A) lost its data",
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.notHealthy, VolumeNotHealthyText(L"Archive (A)", c.type, c.members, kTexts));
        EXPECT_EQ(c.resync, ResynchronisingRefusalText(L"Archive (A)", c.members, kTexts));
    }
}

// A volume whose data cannot be read says, member by member, which one it lacks, on which disk,
// and what brings it back; one whose data can be read says nothing here.
TEST(VolumeMemberJudgement, AnUnreadableVolumeSaysWhichMemberItLacksAndWhatBringsItBack)
{
    struct Case {
        const char* name;
        EDeviceType type;
        std::vector<VolumeMember> members;
        bool unreadable;
        std::wstring text;
    };
    const Case cases[] = {
        {"healthy spanned volume", eSpannedVolume, {On(1), On(2)}, false, L""},
        {"mirror with a missing half: still readable", eMirroredVolume, {On(1), Missing(2)}, false, L""},
        {"spanned volume with an offline extent",
         eSpannedVolume,
         {On(1), Offline(2)},
         true,
         L"Unreadable. on Disk 2 offline: reconnect Disk 2."},
        // A missing disk is connected again before Reconnect can bring it back.
        {"spanned volume with a missing extent",
         eSpannedVolume,
         {Missing(1), On(2)},
         true,
         L"Unreadable. on Disk 1 missing: connect Disk 1, reconnect."},
        {"striped volume with a column on a failed disk",
         eStripedVolume,
         {On(1), OnFailedDisk(3)},
         true,
         L"Unreadable. on Disk 3 failed: lost."},
        {"RAID-5 with two members wiped", eRaid5Volume, {On(1), kGone, kGone}, true, L"gone: lost."},
        {"RAID-5, one member wiped, one missing",
         eRaid5Volume,
         {kGone, On(2), Missing(3)},
         true,
         L"gone: lost.\r\nUnreadable. on Disk 3 missing: connect Disk 3, reconnect."},
        {"simple volume on a missing disk",
         eVolumePart,
         {Missing(9)},
         true,
         L"Unreadable. on Disk 9 missing: connect Disk 9, reconnect."},
        {"simple volume on a failed disk",
         eVolumePart,
         {OnFailedDisk(4)},
         true,
         L"Unreadable. on Disk 4 failed: lost."},
        {"healthy simple volume", eVolumePart, {On(3)}, false, L""},
        // The copy out of date waits for the current one: the advice for it names that disk's
        // return, not a Reconnect of its own disk, and the volume is unreadable said once.
        {"mirror out of date on one disk, its current copy missing",
         eMirroredVolume,
         {OutOfDate(1), Missing(2)},
         true,
         L"Unreadable. on Disk 1 out of date: once Disk 2 is back.\r\non Disk 2 missing: connect Disk 2, reconnect."},
        {"RAID-5, one member missing, one out of date",
         eRaid5Volume,
         {On(1), On(2), Missing(3), OutOfDate(4)},
         true,
         L"Unreadable. on Disk 3 missing: connect Disk 3, reconnect.\r\non Disk 4 out of date: once Disk 3 is back."},
        {"RAID-5, one member on a failed disk, one out of date",
         eRaid5Volume,
         {On(1), On(2), OnFailedDisk(3), OutOfDate(4)},
         true,
         L"Unreadable. on Disk 3 failed: lost.\r\non Disk 4 out of date: from a current member."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.unreadable, VolumeUnreadable(c.type, c.members));
        EXPECT_EQ(c.text, UnreadableVolumeText(c.type, c.members, kTexts));
    }
}

// Reactivating a failed volume works only where the engine can bring it back: every member it
// lacks lies on a disk that serves, and it kept its data.
TEST(VolumeMemberJudgement, AVolumeIsRestartableOnlyWhereTheRestartCanWork)
{
    struct Case {
        const char* name;
        EDeviceType type;
        std::vector<VolumeMember> members;
        bool restartable;
    };
    const Case cases[] = {
        {"failed simple volume on a serving disk", eVolumePart, {On(1)}, true},
        {"mirror with a stale copy on a serving disk", eMirroredVolume, {On(1), Stale(2)}, true},
        {"RAID-5 with a stale member", eRaid5Volume, {On(1), On(2), Stale(3)}, true},
        {"mirror with a half on a failed disk", eMirroredVolume, {On(1), OnFailedDisk(4)}, false},
        {"mirror with a half on a missing disk", eMirroredVolume, {On(1), Missing(2)}, false},
        {"RAID-5 with a member wiped", eRaid5Volume, {On(1), On(2), kGone}, false},
        {"spanned volume with an offline extent", eSpannedVolume, {On(1), Offline(2)}, false},
        {"simple volume on a failed disk", eVolumePart, {OnFailedDisk(4)}, false},
        {"RAID-5 with a stale member and a wiped one: data lost", eRaid5Volume, {On(1), Stale(2), kGone}, false},
        {"mirror with a copy out of date", eMirroredVolume, {On(1), OutOfDate(2)}, true},
        {"mirror out of date, the current copy missing", eMirroredVolume, {OutOfDate(1), Missing(2)}, false},
        {"RAID-5 out of date and resynchronising", eRaid5Volume, {On(1), OutOfDate(2), Resyncing(3, 10)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.restartable, VolumeRestartable(c.type, c.members));
    }
}

// Every text that names a member's state says it with one word per state.
TEST(VolumeMemberJudgement, EveryMemberStateHasItsOwnWord)
{
    VolumeMember failing = On(3);
    failing.disk = MemberDisk::FailurePredicted;
    struct Case {
        const char* name;
        VolumeMember member;
        std::wstring word;
    };
    const Case cases[] = {
        {"healthy", On(1), L"healthy"},
        {"on a disk predicting its failure", failing, L"failing"},
        {"missing", Missing(2), L"missing"},
        {"offline", Offline(2), L"offline"},
        {"failed", OnFailedDisk(4), L"failed"},
        {"resynchronising", Resyncing(2, 40), L"being resynchronised"},
        {"gone", kGone, L"failed"},
        {"out of date", OutOfDate(2), L"out of date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.word, MemberStateWord(c.member, kTexts));
    }
}

// Every judgement reads what the database records of each copy, whatever its disk's state: the
// copy that missed writes while its disk was away is told from the current one when both disks
// are away; a copy never completed holds none of the data; one whose record cannot tell is never
// said to keep them; a copy on a foreign disk or on a disk a wipe has started on is not kept.
TEST(VolumeMemberJudgement, EveryJudgementReadsTheRecordOfEachCopyWhateverItsDisk)
{
    const VolumeMember missedWhileMissing = Recorded(Missing(1), eRecordMissedWrites);
    const VolumeMember missedWhileOffline = Recorded(Offline(1), eRecordMissedWrites);
    struct Case {
        const char* name;
        std::vector<VolumeMember> members;
        int removedDisk;
        bool refused, keepsOlderData;
        std::wstring text; // the question, or the refusal
    };
    const Case cases[] = {
        {"both halves missing, the copy on Disk 2 current",
         {missedWhileMissing, Missing(2)},
         2,
         false,
         true,
         L"only current: Data (V) on Disk 2; Disk 1 missed writes; removing Disk 2 loses them, stays on Disk 1. "
         L"Connect Disk 2 again, then reconnect it to keep them. Warning: Disk 1 is missing."},
        {"both halves away, Disk 1 offline",
         {missedWhileOffline, Missing(2)},
         2,
         false,
         true,
         L"only current: Data (V) on Disk 2; Disk 1 missed writes; removing Disk 2 loses them, stays on Disk 1. "
         L"Connect Disk 2 again, then reconnect it to keep them. Warning: Disk 1 is offline."},
        {"both halves missing, the copy that missed writes removed",
         {missedWhileMissing, Missing(2)},
         1,
         false,
         false,
         L"remove Data (V) on Disk 1, stays on Disk 2. Warning: Disk 2 is missing."},
        {"the source away, the new half never completed",
         {Missing(1), Recorded(OutOfDate(2), eRecordIncomplete)},
         1,
         false,
         true,
         L"only data: Data (V) on Disk 1; Disk 2 never completed; removing Disk 1 loses the data, stays on Disk 2. "
         L"Connect Disk 1 again, then reconnect it to keep them."},
        {"the other copy's record cannot tell",
         {Recorded(OutOfDate(1), eRecordUnknown), Missing(2)},
         2,
         false,
         true,
         L"cannot tell which copy of Data (V) is current: Disk 1 unmatched; removing Disk 2, stays on Disk 1. "
         L"Connect Disk 2 again, then reconnect it to keep them. Remove Disk 2?"},
        {"the local half beside one on a foreign disk",
         {On(1), Foreign(5)},
         1,
         true,
         false,
         L"only Data (V) on Disk 1, other on Disk 5 is foreign: remove on Disk 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MirrorRemoval removal = JudgeMirrorRemoval(c.members, c.removedDisk);
        EXPECT_EQ(c.refused, removal.refused);
        EXPECT_EQ(c.keepsOlderData, removal.keepsOlderData);
        const VolumeMember& removed = c.members[0].diskNumber == c.removedDisk ? c.members[0] : c.members[1];
        const VolumeMember& kept = c.members[0].diskNumber == c.removedDisk ? c.members[1] : c.members[0];
        const std::wstring text = removal.refused
            ? RemoveMirrorRefusalText(L"Data (V)", c.removedDisk, removal.lostDisk, kTexts, removal.lostOutOfDate,
                                      MemberStateWord(removal.lost, kTexts))
            : removal.keepsOlderData ? RemoveCurrentCopyQuestionText(L"Data (V)", removed, kept, kTexts)
                                     : RemoveMirrorQuestionText(L"Data (V)", c.removedDisk, kept, kTexts);
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(std::wstring::npos, text.find(L"keeps")) << testing::PrintToString(text);
    }

    // The choice of the copy to remove tells the two copies away apart and offers the one that
    // missed writes first.
    const MirrorCopyOrder order = OrderCopiesForRemoval({Missing(2), missedWhileMissing});
    ASSERT_TRUE(order.valid);
    EXPECT_EQ(1, order.first.diskNumber);
    EXPECT_EQ(L"Data (V): Disk 1 (missing and out of date), Disk 2 (missing)\nremove Disk 1, stays on Disk 2. Warning: "
              L"Disk 2 is missing.\nremove Disk 2, stays on Disk 1. Warning: the copy on Disk 1 is out of date. "
              L"Warning: Disk 1 is missing.",
              RemoveCopyChoiceText(L"Data (V)", order, kTexts));
    // A copy never completed, left alone after its source half went, is no copy of the data.
    EXPECT_EQ(L"remove the gone half of Data (V), stays on Disk 2. Warning: the copy on Disk 2 was never "
              L"completed.\n\nRemove?",
              RemoveMirrorQuestionText(L"Data (V)", -1, Recorded(OutOfDate(2), eRecordIncomplete), kTexts));
    EXPECT_EQ(L"never completed", MemberStateWord(Recorded(OutOfDate(2), eRecordIncomplete), kTexts));
    EXPECT_EQ(L"not known to be current", MemberStateWord(Recorded(OutOfDate(2), eRecordUnknown), kTexts));
    // A new half whose source a wipe has taken is no longer being brought up to date.
    EXPECT_EQ(nullptr, ResynchronisingMember({kGone, Resyncing(2, 50)}));
    EXPECT_NE(nullptr, ResynchronisingMember({On(1), Resyncing(2, 50)}));
    EXPECT_EQ(MemberDisk::Foreign, JudgeMemberDisk(eStateHealthy, eStateForeign, false));
    EXPECT_TRUE(MemberDiskLost(eStateHealthy, eStateForeign));
}

// Wipe Disk counts as kept only a copy the record says is current, on a disk that serves or is
// away, and not one whose disk a wipe has already started on.
TEST(VolumeMemberJudgement, AWipeKeepsOnlyCopiesTheRecordSaysAreCurrent)
{
    struct Case {
        const char* name;
        EDeviceType type;
        std::vector<VolumeMember> members;
        std::vector<int> disks; // the disks that show a part of it
        int wiped;
        WipeReach reach;
        std::wstring text;
    };
    const Case cases[] = {
        {"RAID-5: Disk 1 missed writes, then Disk 2 left; Disk 3 wiped",
         eRaid5Volume,
         {Recorded(Missing(1), eRecordMissedWrites), Missing(2), On(3)},
         {1, 2},
         3,
         WipeReach::LosesData,
         L"Data (V) on Disks 1 and 2 loses all its data."},
        {"mirror: the other half on a disk a wipe has started on",
         eMirroredVolume,
         {OnDiskBeingWiped(1), On(2)},
         {1, 2},
         2,
         WipeReach::LosesData,
         L"Data (V) on Disks 1 and 2 loses all its data."},
        {"mirror: the other half on a foreign disk that missed writes",
         eMirroredVolume,
         {On(1), Recorded(Foreign(5), eRecordMissedWrites)},
         {1, 5},
         1,
         WipeReach::LosesData,
         L"Data (V) on Disks 1 and 5 loses all its data."},
        {"mirror: the other half on a foreign disk, current",
         eMirroredVolume,
         {On(1), Foreign(5)},
         {1, 5},
         1,
         WipeReach::KeptAway,
         L"Data (V) keeps its current data on Disk 5, away. Warning: Disk 5 is foreign."},
        {"mirror: the other half never completed",
         eMirroredVolume,
         {On(1), Recorded(OutOfDate(2), eRecordIncomplete)},
         {1, 2},
         1,
         WipeReach::LosesData,
         L"Data (V) on Disks 1 and 2 loses all its data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpreadVolume volume;
        volume.naming.label = L"Data";
        volume.naming.letter = L'V';
        volume.naming.word = SpaceWord::Volume;
        volume.naming.disks = c.disks;
        volume.type = c.type;
        volume.members = c.members;
        EXPECT_EQ(c.reach, JudgeWipeReach(volume, c.wiped));
        EXPECT_EQ(c.text, WipeReachText({volume}, c.wiped, kTexts));
    }
}
