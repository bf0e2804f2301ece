// Command enabling by command mask: spaces, extended partitions, drive rows and the map.
#include <gtest/gtest.h>
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"

using namespace hvdv;

namespace {

// Builds the baseline every space table starts from: a selected, idle space of the given class and
// kind, with a known file system and state 5. Each case then changes only the fields its name
// mentions, so a changed answer can be traced to that field alone.
SpaceFacts Idle(SpaceClass cls, int kind)
{
    // Fields not set below keep their defaults, and the tables depend on them. For example, "add
    // mirror Windows 7" expects AddMirror on with the platform untouched, while "add mirror old
    // client" turns it off by clearing windows7OrLater.
    SpaceFacts s;
    s.cls = cls;
    s.kind = kind;
    // Selected by default because several rules answer only for a selected space: "busy not
    // selected" and "wipe region not selected" clear this flag and expect the mask off.
    s.selected = true;
    s.fileSystemKnown = true;
    // State 5 is the baseline state. Rows that move it to 3 or 4 expect different answers:
    // RestartVolume turns on in state 3, and VolumeProperties turns off in state 4.
    s.state = 5;
    return s;
}

// One table row: the facts, the single mask asked of IsSpaceCommandEnabled, and the expected
// answer. The name goes to SCOPED_TRACE so a failure names its row.
struct SpaceCase {
    const char* name;
    SpaceFacts facts;
    DWORD mask;
    bool enabled;
};

// Takes the facts by value, so change edits a copy and the shared baselines stay intact for later
// rows. Nesting With(With(base, a), b) applies a first, then b.
SpaceFacts With(SpaceFacts s, const std::function<void(SpaceFacts&)>& change)
{
    change(s);
    return s;
}

} // namespace

// Each row asks the space rules for one mask on facts that differ from a baseline in one or two
// fields, so the table pins every rule to the field that flips it.
TEST(CommandRules, SpaceTable)
{
    // The second argument is the kind. Other rows pass other kinds to reach other rules, for
    // example 1 in the medium rows, 7 in the mirror rows and 12 in the dynamic region rows.
    const SpaceFacts primary = Idle(SpaceClass::Primary, 0);
    const SpaceFacts logical = Idle(SpaceClass::Logical, 3);
    const SpaceFacts volume = Idle(SpaceClass::VolumePart, 4);
    const SpaceFacts unalloc = Idle(SpaceClass::Unallocated, 10);
    // Returns a change rather than facts so it composes with With. The pending code matters:
    // Format, WipePartition and Defragment offer Cancel, Resize does not, and on a region only
    // WipeRegion does.
    auto busy = [](OperationCode code) {
        return [code](SpaceFacts& s) { s.busy = true; s.pendingCode = code; };
    };
    // Replaces the role bits as a whole. Per the case names, 0x10 (Windows folder) blocks delete,
    // format, resize and wipe but not a letter, 0x40 (page file) also blocks the letter, and 0x4
    // (boot partition) still allows delete.
    auto roles = [](unsigned r) { return [r](SpaceFacts& s) { s.roles = r; }; };
    // Several rows reuse the same facts with a different mask: the medium rows show DriveLetter on
    // but Format off for kind 1, and the busy-format rows show Cancel on while DriveLetter is off.
    const std::vector<SpaceCase> cases = {
        {"medium: letter only", Idle(SpaceClass::Primary, 1), mask::DriveLetter, true},
        {"medium: no format", Idle(SpaceClass::Primary, 1), mask::Format, false},
        {"busy format offers cancel", With(primary, busy(opcode::Format)), mask::Cancel, true},
        {"busy wipe offers cancel", With(primary, busy(opcode::WipePartition)), mask::Cancel, true},
        {"busy defragment offers cancel", With(primary, busy(opcode::Defragment)), mask::Cancel, true},
        {"busy resize offers no cancel", With(primary, busy(opcode::Resize)), mask::Cancel, false},
        {"cancel asked already",
         With(With(primary, busy(opcode::Format)), [](SpaceFacts& s) { s.cancelRequested = true; }), mask::Cancel,
         false},
        {"busy not selected", With(With(primary, busy(opcode::Format)), [](SpaceFacts& s) { s.selected = false; }),
         mask::Cancel, false},
        {"busy offers nothing else", With(primary, busy(opcode::Format)), mask::DriveLetter, false},
        {"explore needs a known file system", With(primary, [](SpaceFacts& s) { s.fileSystemKnown = false; }),
         mask::Explore, false},
        {"explore", primary, mask::Explore, true},
        {"delete", primary, mask::Delete, true},
        {"delete Windows folder", With(primary, roles(0x10)), mask::Delete, false},
        {"delete page file", With(primary, roles(0x40)), mask::Delete, false},
        {"delete boot partition", With(primary, roles(0x4)), mask::Delete, true},
        {"letter of page file", With(primary, roles(0x40)), mask::DriveLetter, false},
        {"letter of Windows folder", With(primary, roles(0x10)), mask::DriveLetter, true},
        {"format page file", With(primary, roles(0x40)), mask::Format, false},
        {"format Windows folder", With(primary, roles(0x10)), mask::Format, false},
        {"wipe Windows folder", With(logical, roles(0x10)), mask::WipePartition, false},
        {"format", primary, mask::Format, true},
        {"wipe free space off", primary, mask::WipeFreeSpace, false},
        {"wipe free space on", With(primary, [](SpaceFacts& s) { s.wipingEnabled = true; }), mask::WipeFreeSpace, true},
        {"properties", primary, mask::VolumeProperties, true},
        {"properties in state 4", With(primary, [](SpaceFacts& s) { s.state = 4; }), mask::VolumeProperties, false},
        {"primary resize", primary, mask::Resize, true},
        {"primary resize Windows", With(primary, roles(0x10)), mask::Resize, false},
        {"primary to logical", primary, mask::PrimaryToLogical, true},
        {"primary to logical, no room for its boot record",
         With(primary, [](SpaceFacts& s) { s.noRoomForBootRecord = true; }), mask::PrimaryToLogical, false},
        {"primary resize, no room for a boot record",
         With(primary, [](SpaceFacts& s) { s.noRoomForBootRecord = true; }), mask::Resize, true},
        {"primary to primary", primary, mask::LogicalToPrimary, false},
        {"data lost: no mirror removed",
         With(volume,
              [](SpaceFacts& s) {
                  // dataLost alone keeps RemoveMirror off. The next row adds otherHalfGone and
                  // expects it on, so that flag is what lets the remaining half be removed.
                  s.kind = eMirroredVolume;
                  s.dataLost = true;
              }),
         mask::RemoveMirror, false},
        {"data lost, the other half gone: the half left stays",
         With(volume,
              [](SpaceFacts& s) {
                  s.kind = eMirroredVolume;
                  s.dataLost = true;
                  s.otherHalfGone = true;
              }),
         mask::RemoveMirror, true},
        {"set active", With(primary, [](SpaceFacts& s) { s.canBeActivated = true; }), mask::SetActive, true},
        {"set active refused", primary, mask::SetActive, false},
        {"logical to primary", logical, mask::LogicalToPrimary, true},
        {"logical to primary page file", With(logical, roles(0x40)), mask::LogicalToPrimary, false},
        {"logical set active", With(logical, [](SpaceFacts& s) { s.canBeActivated = true; }), mask::SetActive, false},
        {"missing dynamic disk: delete", With(volume, [](SpaceFacts& s) { s.driveState = 7; }), mask::Delete, true},
        {"missing dynamic disk: no format", With(volume, [](SpaceFacts& s) { s.driveState = 7; }), mask::Format, false},
        {"missing dynamic disk before XP",
         With(volume,
              [](SpaceFacts& s) {
                  s.driveState = 7;
                  // The same missing-disk delete that answers true in the row before turns false
                  // once windowsXpOrLater is cleared, so the platform gates deleting a volume
                  // whose disk is missing.
                  s.platform.windowsXpOrLater = false;
              }),
         mask::Delete, false},
        {"break mirror", Idle(SpaceClass::VolumePart, 7), mask::BreakMirror, true},
        {"break mirror state 3", With(Idle(SpaceClass::VolumePart, 7), [](SpaceFacts& s) { s.state = 3; }),
         mask::BreakMirror, false},
        {"remove mirror", Idle(SpaceClass::VolumePart, 7), mask::RemoveMirror, true},
        {"remove mirror simple", volume, mask::RemoveMirror, false},
        {"restart in state 3", With(volume, [](SpaceFacts& s) { s.state = 3; }), mask::RestartVolume, true},
        {"restart in state 5", volume, mask::RestartVolume, false},
        {"unnamed state-3 mask", With(volume, [](SpaceFacts& s) { s.state = 3; }), mask::VolumeState3, true},
        {"add mirror Windows 7", volume, mask::AddMirror, true},
        {"add mirror old client", With(volume, [](SpaceFacts& s) { s.platform.windows7OrLater = false; }),
         mask::AddMirror, false},
        {"add mirror old server",
         With(volume,
              [](SpaceFacts& s) {
                  s.platform.windows7OrLater = false;
                  // Without Windows 7 a client is refused AddMirror ("add mirror old client"), but
                  // setting serverOs brings it back.
                  s.platform.serverOs = true;
              }),
         mask::AddMirror, true},
        {"extend simple", volume, mask::ExtendVolume, true},
        {"extend striped", Idle(SpaceClass::VolumePart, 5), mask::ExtendVolume, false},
        {"extend spanned", Idle(SpaceClass::VolumePart, 6), mask::ExtendVolume, true},
        {"resize mode 2 RAID-5", Idle(SpaceClass::VolumePart, 8), mask::ResizeVolume2, false},
        {"resize mode 2 before 6.0", With(volume, [](SpaceFacts& s) { s.platform.windows6OrLater = false; }),
         mask::ResizeVolume2, false},
        {"volume part format", volume, mask::Format, true},
        {"wipe region", unalloc, mask::WipeRegion, true},
        {"wipe region not selected", With(unalloc, [](SpaceFacts& s) { s.selected = false; }), mask::WipeRegion, false},
        {"wipe dynamic region", Idle(SpaceClass::Unallocated, 12), mask::WipeRegion, false},
        {"new partition",
         With(unalloc,
              [](SpaceFacts& s) {
                  s.regionSize = 10;
                  // Equal sizes are enough: with 9 against 10 the next row refuses. The size test
                  // therefore accepts a region at least as large as the minimum.
                  s.volumeMinSize = 10;
              }),
         mask::NewPartition, true},
        {"new partition too small",
         With(unalloc,
              [](SpaceFacts& s) {
                  s.regionSize = 9;
                  s.volumeMinSize = 10;
              }),
         mask::NewPartition, false},
        {"new partition past an MBR table's reach",
         With(unalloc,
              [](SpaceFacts& s) {
                  s.regionSize = 10;
                  s.volumeMinSize = 10;
                  // The size fits here exactly as in "new partition", so the refusal comes from
                  // pastTableReach alone.
                  s.pastTableReach = true;
              }),
         mask::NewPartition, false},
        {"new partition in free space", Idle(SpaceClass::FreeSpace, 11), mask::NewPartition, true},
        {"new partition on GPT", Idle(SpaceClass::Unallocated, 13), mask::NewPartition, true},
        {"new partition on dynamic", Idle(SpaceClass::Unallocated, 12), mask::NewPartition, false},
        {"new volume on dynamic", Idle(SpaceClass::Unallocated, 12), mask::NewSpannedVolume, true},
        {"new volume on missing disk", With(Idle(SpaceClass::Unallocated, 12), [](SpaceFacts& s) { s.driveState = 7; }),
         mask::NewSimpleVolume, false},
        {"new volume on basic", unalloc, mask::NewSimpleVolume, false},
        {"region wipe cancel", With(unalloc, busy(opcode::WipeRegion)), mask::Cancel, true},
        {"region other cancel", With(unalloc, busy(opcode::NewPartition)), mask::Cancel, false},
        {"busy region", With(unalloc, busy(opcode::WipeRegion)), mask::WipeRegion, false},
    };
    // Every table in this file ends the same way: SCOPED_TRACE adds the row name to any failure in
    // that pass, and EXPECT_EQ keeps going, so one run reports every failing row rather than only
    // the first.
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.enabled, IsSpaceCommandEnabled(c.facts, c.mask));
    }
}

// While a disk with a part of the volume runs a whole-disk operation, the volume takes no
// command, from whichever of its parts and whatever its other disks' state; its properties stay.
TEST(CommandRules, AVolumeWithAPartOnABusyDiskTakesNoCommand)
{
    // Every command but VolumeProperties is expected off for this mirror part while memberDiskBusy
    // is set, including those a healthy mirror offers in SpaceTable.
    const SpaceFacts mirror = With(Idle(SpaceClass::VolumePart, 7), [](SpaceFacts& s) { s.memberDiskBusy = true; });
    // SpaceTable allows Delete when driveState is 7. This set expects it off once memberDiskBusy
    // is also set, so the busy member disk takes precedence over the missing-disk case.
    const SpaceFacts onMissingDisk = With(mirror, [](SpaceFacts& s) { s.driveState = 7; });
    // A simple volume is used for the masks that need one, because a mirror never offers
    // ExtendVolume or AddMirror even when idle.
    const SpaceFacts simple = With(Idle(SpaceClass::VolumePart, 4), [](SpaceFacts& s) { s.memberDiskBusy = true; });
    const std::vector<SpaceCase> cases = {
        {"remove mirror", mirror, mask::RemoveMirror, false},
        {"break mirror", mirror, mask::BreakMirror, false},
        {"delete", mirror, mask::Delete, false},
        {"format", mirror, mask::Format, false},
        {"wipe", mirror, mask::WipePartition, false},
        {"letter", mirror, mask::DriveLetter, false},
        {"remove the mirror on a missing disk", onMissingDisk, mask::RemoveMirror, false},
        {"delete on a missing disk", onMissingDisk, mask::Delete, false},
        {"extend", simple, mask::ExtendVolume, false},
        {"add mirror", simple, mask::AddMirror, false},
        {"properties", mirror, mask::VolumeProperties, true},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.enabled, IsSpaceCommandEnabled(c.facts, c.mask));
    }
}

// What a volume offers follows its members as the disk database holds them: a volume that lost
// a member takes nothing that builds on it, one that lost its data only goes, and while a copy
// is resynchronised the mirror is not broken and its current copy stays.
TEST(CommandRules, AVolumeOffersWhatItsMembersAllow)
{
    // The kinds here are the ones the case names call simple, spanned and mirror. The changes
    // below build on one another: failedPart sets state 3, memberLost adds memberLost, and
    // dataLost adds dataLost as well.
    const SpaceFacts simple = Idle(SpaceClass::VolumePart, 4);
    const SpaceFacts spanned = Idle(SpaceClass::VolumePart, 6);
    const SpaceFacts mirror = Idle(SpaceClass::VolumePart, 7);
    // Sets both the disk's state and memberLost. AddMirror and ExtendVolume, which the healthy
    // simple volume offers, are expected off.
    auto offlineDisk = [](SpaceFacts& s) {
        s.diskState = 4;
        s.memberLost = true;
    };
    auto failedPart = [](SpaceFacts& s) { s.state = 3; };
    auto memberLost = [](SpaceFacts& s) {
        s.state = 3;
        s.memberLost = true;
    };
    auto dataLost = [](SpaceFacts& s) {
        s.state = 3;
        s.memberLost = true;
        s.dataLost = true;
    };
    // resynchronising without resynchronisingHere stands for the copy that is current. Both
    // BreakMirror and RemoveMirror are off, so that copy cannot be taken away mid-sync.
    auto resyncElsewhere = [](SpaceFacts& s) { s.resynchronising = true; };
    // The chained assignment sets both flags. From the copy being rewritten, RemoveMirror is
    // allowed but BreakMirror is still refused.
    auto resyncHere = [](SpaceFacts& s) { s.resynchronising = s.resynchronisingHere = true; };
    // dataLost leaves only Delete and VolumeProperties on among the masks checked, and Delete goes
    // off too once the page file role is added.
    const std::vector<SpaceCase> cases = {
        {"healthy simple volume: add mirror", simple, mask::AddMirror, true},
        {"simple volume on an offline disk: add mirror", With(simple, offlineDisk), mask::AddMirror, false},
        {"simple volume on an offline disk: extend", With(simple, offlineDisk), mask::ExtendVolume, false},
        {"failed simple volume: add mirror", With(simple, failedPart), mask::AddMirror, false},
        {"spanned volume that lost a member: extend", With(spanned, memberLost), mask::ExtendVolume, false},
        {"spanned volume that lost a member: resize", With(spanned, memberLost), mask::ResizeVolume2, false},
        {"mirror that lost a half: remove mirror", With(mirror, memberLost), mask::RemoveMirror, true},
        {"data lost: delete", With(spanned, dataLost), mask::Delete, true},
        {"data lost: properties", With(spanned, dataLost), mask::VolumeProperties, true},
        {"data lost: format", With(spanned, dataLost), mask::Format, false},
        {"data lost: wipe", With(spanned, dataLost), mask::WipePartition, false},
        {"data lost: letter", With(spanned, dataLost), mask::DriveLetter, false},
        {"data lost: reactivate", With(spanned, dataLost), mask::RestartVolume, false},
        // Reactivate is offered only where it can work: not while a member waits for a disk
        // that is missing, offline or failed, or was wiped.
        {"failed, waiting for a member's disk: reactivate",
         With(With(mirror, memberLost), [](SpaceFacts& s) { s.restartable = false; }), mask::RestartVolume, false},
        {"failed, a stale copy on a serving disk: reactivate", With(mirror, memberLost), mask::RestartVolume, true},
        // A part on a missing disk tells in its properties what brings it back.
        {"on a missing disk: properties", With(spanned, [](SpaceFacts& s) { s.driveState = 7; }),
         mask::VolumeProperties, true},
        {"data lost: extend", With(spanned, dataLost), mask::ExtendVolume, false},
        {"data lost, holding the page file: delete",
         With(With(spanned, dataLost), [](SpaceFacts& s) { s.roles = role::PageFile; }), mask::Delete, false},
        {"healthy mirror: break", mirror, mask::BreakMirror, true},
        {"resynchronising: break", With(mirror, resyncElsewhere), mask::BreakMirror, false},
        {"resynchronising: remove the current copy", With(mirror, resyncElsewhere), mask::RemoveMirror, false},
        {"resynchronising: remove the copy being resynchronised", With(mirror, resyncHere), mask::RemoveMirror, true},
        {"resynchronising: break from the copy being resynchronised", With(mirror, resyncHere), mask::BreakMirror,
         false},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.enabled, IsSpaceCommandEnabled(c.facts, c.mask));
    }
}

// A region reads its disk's state: nothing goes into the room of a disk that takes no change.
TEST(CommandRules, NothingGoesIntoTheRoomOfADiskThatTakesNoChange)
{
    // regionSize equals volumeMinSize, which SpaceTable showed is enough for NewPartition. The two
    // healthy rows confirm the region answers yes, so each refusal below comes from the state
    // alone.
    SpaceFacts region = Idle(SpaceClass::Unallocated, 10);
    region.regionSize = 10;
    region.volumeMinSize = 10;
    // Kind 12 is the region on which SpaceTable found the new-volume masks answer. It is the
    // baseline for the three rows that ask NewSimpleVolume, NewMirroredVolume and
    // NewSpannedVolume.
    const SpaceFacts dynamicRegion = Idle(SpaceClass::Unallocated, 12);
    // state and driveState are separate fields, and rows refuse on either one: states 1, 2, 4 and
    // 8 refuse, and so do drive states 3 and 6.
    auto state = [](int value) { return [value](SpaceFacts& s) { s.state = value; }; };
    auto driveState = [](int value) { return [value](SpaceFacts& s) { s.driveState = value; }; };
    const std::vector<SpaceCase> cases = {
        {"healthy: wipe region", region, mask::WipeRegion, true},
        {"healthy: new partition", region, mask::NewPartition, true},
        {"without the medium: wipe region", With(region, state(1)), mask::WipeRegion, false},
        {"without the medium: new partition", With(region, state(1)), mask::NewPartition, false},
        {"still initialising: new partition", With(region, state(2)), mask::NewPartition, false},
        {"unreadable: wipe region", With(region, state(8)), mask::WipeRegion, false},
        {"foreign: new volume", With(dynamicRegion, driveState(6)), mask::NewSimpleVolume, false},
        {"offline: new mirror", With(dynamicRegion, state(4)), mask::NewMirroredVolume, false},
        {"failed member: new volume", With(dynamicRegion, driveState(3)), mask::NewSpannedVolume, false},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.enabled, IsSpaceCommandEnabled(c.facts, c.mask));
    }
}

// A used space reads its disk's own state (a volume part's state is its volume's health):
// nothing that writes to a disk that takes no change is offered; the rest stays.
TEST(CommandRules, NothingWritesToADiskThatTakesNoChange)
{
    // wipingEnabled is set so WipeFreeSpace would be on for a healthy disk (see "wipe free space
    // on" in SpaceTable). The initialising row then shows the disk state alone turning it off.
    const SpaceFacts primary = With(Idle(SpaceClass::Primary, 0), [](SpaceFacts& s) { s.wipingEnabled = true; });
    const SpaceFacts part = Idle(SpaceClass::VolumePart, 4);
    // Sets the space's diskState and its state to the same value. The rows that set only
    // driveState or memberOffline show the other ways a refusal arrives.
    auto disk = [](int state) { return [state](SpaceFacts& s) { s.diskState = s.state = state; }; };
    // A failed mirror (kind 7, state 3) on a disk whose diskState is untouched still formats. A
    // part's own state 3 therefore does not block Format the way a disk state does.
    auto failedMirror = [](SpaceFacts& s) {
        s.kind = 7;
        s.state = 3;
    };
    // Delete splits on the disk: driveState 7 allows it even with diskState 4, while diskState 4,
    // driveState 4 or memberOffline each refuse it.
    const std::vector<SpaceCase> cases = {
        {"initialising: format", With(primary, disk(2)), mask::Format, false},
        {"initialising: wipe", With(primary, disk(2)), mask::WipePartition, false},
        {"initialising: wipe free space", With(primary, disk(2)), mask::WipeFreeSpace, false},
        {"initialising: resize", With(primary, disk(2)), mask::Resize, false},
        {"initialising: extend a volume", With(part, disk(2)), mask::ExtendVolume, false},
        {"initialising: resize a volume", With(part, disk(2)), mask::ResizeVolume2, false},
        {"initialising: delete", With(primary, disk(2)), mask::Delete, true},
        {"initialising: letter", With(primary, disk(2)), mask::DriveLetter, true},
        {"offline disk: format a volume", With(part, disk(4)), mask::Format, false},
        // An offline disk takes no deletion either; a missing one is not there, and its volume
        // may still go from the database.
        {"offline disk: delete a volume", With(part, disk(4)), mask::Delete, false},
        {"offline disk: delete a partition", With(primary, disk(4)), mask::Delete, false},
        {"offline in the database: delete a volume", With(part, [](SpaceFacts& s) { s.driveState = 4; }), mask::Delete,
         false},
        {"a member on an offline disk: delete the volume", With(part, [](SpaceFacts& s) { s.memberOffline = true; }),
         mask::Delete, false},
        {"missing disk: delete a volume", With(part, [](SpaceFacts& s) { s.driveState = 7; }), mask::Delete, true},
        {"offline and missing disk: delete a volume",
         With(With(part, disk(4)), [](SpaceFacts& s) { s.driveState = 7; }), mask::Delete, true},
        {"foreign disk: format a volume", With(part, [](SpaceFacts& s) { s.driveState = 6; }), mask::Format, false},
        {"healthy: format", primary, mask::Format, true},
        {"healthy: resize", primary, mask::Resize, true},
        {"a failed mirror on a healthy disk: format", With(part, failedMirror), mask::Format, true},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.enabled, IsSpaceCommandEnabled(c.facts, c.mask));
    }
}

// CollectCommandMask asks the predicate once per mask over four group bits, each with 28 command
// bits, and ORs together the masks that answer true.
TEST(CommandRules, CollectCommandMaskWalksFourGroupsOf28Bits)
{
    std::vector<DWORD> asked;
    // Records every mask in the order asked and accepts four masks spread over different groups,
    // including the group's highest one.
    const DWORD collected = CollectCommandMask([&](DWORD m) {
        asked.push_back(m);
        return m == mask::Delete || m == mask::Rescan || m == 0x88000000 || m == mask::Import;
    });
    // 4 groups × 28 bits = 112 questions.
    EXPECT_EQ(112u, asked.size());
    // The first question is the lowest group bit with bit 1, so the walk starts at the low group
    // and the low bit.
    EXPECT_EQ(0x10000001u, asked.front());
    // The last question is group 0x80000000 with bit 0x8000000, the 28th bit, so the final group
    // is walked to its end.
    EXPECT_EQ(0x88000000u, asked.back());
    // The result is the plain bitwise OR of the accepted masks, group bits included, so it equals
    // the OR of the same four constants.
    EXPECT_EQ(mask::Delete | mask::Rescan | 0x88000000 | mask::Import, collected);
}

TEST(CommandRules, ExtendedPartitionTable)
{
    // A child that accepts every mask, passed in for a selected logical drive or free space so the
    // extended partition's own rules decide.
    auto yes = [](DWORD) { return true; };
    ExtendedFacts three;
    three.logicalCount = 3;
    struct Case {
        const char* name;
        ExtendedFacts e;
        int selectedLogical;   // -1 none
        bool freeSelected;
        DWORD mask;
        bool enabled;
    };
    // Same role as With for space facts: it edits a copy so `three` stays unchanged for the
    // following rows.
    auto with = [](ExtendedFacts e, const std::function<void(ExtendedFacts&)>& f) { f(e); return e; };
    // Of three logical drives, LogicalToPrimary is on for index 0 and 2 but not 1. Free space can
    // be deleted only when no logicals remain. Cancel needs the partition itself selected, or
    // comes through from a busy child.
    const std::vector<Case> cases = {
        {"L0 to primary", three, 0, false, mask::LogicalToPrimary, true},
        {"L1 to primary", three, 1, false, mask::LogicalToPrimary, false},
        {"L2 to primary", three, 2, false, mask::LogicalToPrimary, true},
        {"L1 other command", three, 1, false, mask::Format, true},
        {"free space delete with logicals", three, -1, true, mask::Delete, false},
        {"free space delete without logicals", ExtendedFacts(), -1, true, mask::Delete, true},
        {"free space answers", three, -1, true, mask::NewPartition, true},
        {"nothing selected", three, -1, false, mask::Format, false},
        {"rescan", three, -1, false, mask::Rescan, true},
        {"busy: cancel when selected", with(three, [](ExtendedFacts& e) { e.busy = true; e.selected = true; }), 0, false, mask::Cancel, true},
        {"busy: cancel unselected", with(three, [](ExtendedFacts& e) { e.busy = true; }), 0, false, mask::Cancel, false},
        {"busy: nothing else", with(three, [](ExtendedFacts& e) { e.busy = true; e.selected = true; }), 0, false, mask::Rescan, false},
        {"busy child blocks", with(three, [](ExtendedFacts& e) { e.anyChildBusy = true; }), 0, false, mask::Format, false},
        {"busy child lets cancel through", with(three, [](ExtendedFacts& e) { e.anyChildBusy = true; }), 0, false, mask::Cancel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies the row's facts so the selected index can be set without touching the shared
        // `three`.
        ExtendedFacts e = c.e;
        e.selectedLogical = c.selectedLogical;
        // An empty ChildAnswer stands for no selected child of that kind. That is why "L1 other
        // command" gets Format through the yes child, while "nothing selected", with both empty,
        // refuses Format.
        const ChildAnswer logical = c.selectedLogical >= 0 ? ChildAnswer(yes) : ChildAnswer();
        const ChildAnswer free = c.freeSelected ? ChildAnswer(yes) : ChildAnswer();
        EXPECT_EQ(c.enabled, IsExtendedCommandEnabled(e, c.mask, logical, free));
    }
}

// Drive-level rules asked before any child: what a busy drive and a busy space let through.
TEST(CommandRules, DriveBaseTable)
{
    // Rows: a busy WipeDisk offers Cancel but no Rescan, and a busy ToDynamic offers no Cancel.
    // With a space busy, Format goes off but Cancel, both properties masks and Explore stay on. A
    // resize plus a busy space refuses Delete.
    struct Case {
        bool busy;
        OperationCode code;
        bool spaceBusy;
        DWORD mask;
        bool enabled;
    } cases[] = {
        {true, opcode::WipeDisk, false, mask::Cancel, true}, // wipe disk can be cancelled
        {true, opcode::WipeDisk, false, mask::Rescan, false},
        {true, opcode::ToDynamic, false, mask::Cancel, false},
        {true, opcode::Resize, false, mask::Format, true}, // a resize leaves commands on
        {false, opcode::Idle, false, mask::Format, true},
        {false, opcode::Idle, true, mask::Format, false},
        {false, opcode::Idle, true, mask::Cancel, true},
        {false, opcode::Idle, true, mask::DriveProperties, true},
        {false, opcode::Idle, true, mask::VolumeProperties, true},
        {false, opcode::Idle, true, mask::Explore, true},
        {true, opcode::Resize, true, mask::Delete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.busy << " " << c.code << " " << c.spaceBusy << " " << std::hex << c.mask);
        // Fresh DriveFacts per row, so only busy, code and anySpaceBusy differ from the defaults.
        DriveFacts d;
        d.busy = c.busy;
        d.code = c.code;
        d.anySpaceBusy = c.spaceBusy;
        EXPECT_EQ(c.enabled, IsDriveBaseCommandEnabled(d, c.mask));
    }
}

// The rescan answer a row gives from its drive facts alone is what each kind of row's full
// rules give, whatever the children would answer (they are asked with every mask refused).
TEST(CommandRules, RowRescanAnswerIsEachRowsOwn)
{
    struct Case {
        bool busy;
        OperationCode code;
        bool spaceBusy;
        bool selected;
    } cases[] = {
        {false, opcode::Idle, false, false},    {false, opcode::Idle, false, true},
        {true, opcode::WipeDisk, false, false}, {true, opcode::WipeDisk, false, true},
        {true, opcode::Resize, false, true},    {false, opcode::Idle, true, false},
        {false, opcode::Idle, true, true},      {true, opcode::Format, true, true},
    };
    // Children that refuse everything, so any Rescan answer a row gives must come from its drive
    // facts alone.
    const ChildAnswer refuses = [](DWORD) { return false; };
    int refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.busy << " " << c.code << " " << c.spaceBusy << " " << c.selected);
        DriveFacts d;
        d.busy = c.busy;
        d.code = c.code;
        d.anySpaceBusy = c.spaceBusy;
        d.selected = c.selected;
        // The reference for every hard-disk row kind. Optical rows are compared with the same
        // helper called with true, in the loop below.
        const bool hardDisk = IsRowRescanEnabled(d, false);
        refused += hardDisk ? 0 : 1;
        // hasExtended is set so the basic row has an extended child to consult, which refuses like
        // the others.
        BasicRowFacts basic;
        basic.drive = d;
        basic.hasExtended = true;
        EXPECT_EQ(hardDisk, IsBasicRowCommandEnabled(basic, mask::Rescan, refuses, refuses, refuses));
        DynamicRowFacts dynamic;
        dynamic.drive = d;
        // The braces pass one-element lists of volume-part and region answers, the forms the
        // dynamic row takes.
        EXPECT_EQ(hardDisk, IsDynamicRowCommandEnabled(dynamic, mask::Rescan, {refuses}, {refuses}));
        dynamic.gpt = true;
        EXPECT_EQ(hardDisk, IsDynamicRowCommandEnabled(dynamic, mask::Rescan, {refuses}, {refuses}));
        // The GPT and raw rows get default HddFacts, so their Rescan answer depends only on d.
        EXPECT_EQ(hardDisk, IsGptRowCommandEnabled(d, HddFacts(), mask::Rescan, refuses, refuses));
        EXPECT_EQ(hardDisk, IsRawRowCommandEnabled(d, HddFacts(), mask::Rescan, refuses));
        // With or without a medium, and with it selected, the optical row's Rescan must match the
        // optical form of the helper.
        for (bool medium : {false, true}) {
            OpticalFacts optical;
            optical.drive = d;
            optical.hasMedium = medium;
            optical.mediumSelected = medium;
            EXPECT_EQ(IsOpticalRowCommandEnabled(optical, mask::Rescan), IsRowRescanEnabled(d, true));
        }
    }
    // At least three of the eight rows must be refused, so agreement is not only every row
    // answering yes.
    EXPECT_GT(refused, 2);
}

TEST(CommandRules, BasicRowLogicalToPrimaryByPrimaryCount)
{
    struct Case {
        int primaries, logicals;
        bool enabled;
    } cases[] = {{3, 1, true}, {3, 2, false}, {4, 0, false}, {2, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.primaries << "+" << c.logicals);
        BasicRowFacts r;
        r.primaryCount = c.primaries;
        r.logicalCount = c.logicals;
        r.hasExtended = true;
        bool asked = false;
        // Only the extended child is given. It accepts and records that it was asked, while the
        // primary and region children are empty.
        const bool on = IsBasicRowCommandEnabled(r, mask::LogicalToPrimary, {}, {},
                                                 [&](DWORD) { asked = true; return true; });
        EXPECT_EQ(c.enabled, on);
        // The extended child is consulted exactly when the answer is on, so a refusal by count
        // happens without asking it.
        EXPECT_EQ(c.enabled, asked);
    }
}

TEST(CommandRules, BasicRowAsksTheRightChild)
{
    BasicRowFacts r;
    r.hasExtended = true;
    // Each child writes its name to log and accepts. log then holds the last child asked, so a row
    // that stopped at the first one leaves that name there.
    auto answer = [](const char* who, std::string* log) {
        return [who, log](DWORD) { *log = who; return true; };
    };
    std::string log;
    // Primary, then region, then extended: each call removes the earlier child, and log shows the
    // first present one answered.
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::Format, answer("primary", &log), answer("region", &log), answer("extended", &log)));
    EXPECT_EQ("primary", log);
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::Format, {}, answer("region", &log), answer("extended", &log)));
    EXPECT_EQ("region", log);
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::Format, {}, {}, answer("extended", &log)));
    EXPECT_EQ("extended", log);
    r.hasExtended = false;
    // Without an extended partition the extended child gives no yes, and the answer is off.
    EXPECT_FALSE(IsBasicRowCommandEnabled(r, mask::Format, {}, {}, answer("extended", &log)));
    // Rescan is on with no children at all.
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::Rescan, {}, {}, {}));
}

TEST(CommandRules, SelectedBasicRowOwnCommands)
{
    BasicRowFacts r;
    r.drive.selected = true;
    // A selected, idle basic row offers DriveProperties, WipeDisk and ToGpt on its own, but not
    // ToMbr or Cancel.
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::DriveProperties, {}, {}, {}));
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::WipeDisk, {}, {}, {}));
    EXPECT_FALSE(IsBasicRowCommandEnabled(r, mask::ToMbr, {}, {}, {}));
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::ToGpt, {}, {}, {}));
    EXPECT_FALSE(IsBasicRowCommandEnabled(r, mask::Cancel, {}, {}, {}));
    // A page-file role on its partitions takes WipeDisk away, and partitions of any kind take
    // ToGpt away.
    r.hdd.partitionRoles = role::PageFile;
    EXPECT_FALSE(IsBasicRowCommandEnabled(r, mask::WipeDisk, {}, {}, {}));
    r.hdd.hasPartitions = true;
    EXPECT_FALSE(IsBasicRowCommandEnabled(r, mask::ToGpt, {}, {}, {}));
    // Once a WipeDisk runs, Cancel turns on and DriveProperties goes off.
    r.drive.busy = true;
    r.drive.code = opcode::WipeDisk;
    EXPECT_TRUE(IsBasicRowCommandEnabled(r, mask::Cancel, {}, {}, {}));
    EXPECT_FALSE(IsBasicRowCommandEnabled(r, mask::DriveProperties, {}, {}, {}));
}

TEST(CommandRules, HardDiskRowTests)
{
    HddFacts f;
    // Default facts allow the dynamic conversion, the baseline each row's change is measured
    // against.
    EXPECT_TRUE(CanConvertToDynamic(f));
    struct Case {
        const char* name;
        std::function<void(HddFacts&)> change;
        // The four expected answers per row: CanConvertToDynamic, CanUseMbr, CanUseGpt and
        // CanWipeDisk.
        bool dynamic, mbr, gpt, wipe;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"engine without dynamic", [](HddFacts& h) { h.engineSupportsDynamic = false; }, false, true, true, true},
        {"XP with partitions", [](HddFacts& h) { h.platform.windowsXp = true; h.hasPartitions = true; }, false, false, false, true},
        {"2003 boot disk", [](HddFacts& h) { h.platform.server2003 = true; h.partitionRoles = 0x4; }, false, true, true, true},
        {"state 4", [](HddFacts& h) { h.state = 4; h.usable = false; }, false, false, false, false},
        {"drive state 9", [](HddFacts& h) { h.driveState = 9; }, false, true, true, true},
        {"drive state 6", [](HddFacts& h) { h.driveState = 6; }, false, false, false, false},
        {"bus 13", [](HddFacts& h) { h.busType = 13; }, false, true, true, true},
        {"USB disk", [](HddFacts& h) { h.busType = 7; h.hasPartitions = true; }, false, false, false, true},
        {"engine without GPT", [](HddFacts& h) { h.engineSupportsGpt = false; }, true, true, false, true},
        // Every conversion asks what the engine asks (DiskTakesChanges), whatever the system.
        {"2008 in state 3", [](HddFacts& h) { h.state = 3; h.platform.server2008 = true; }, false, false, false, false},
        {"2008 in state 4", [](HddFacts& h) { h.state = 4; h.platform.server2008 = true; }, false, false, false, false},
        {"offline in the database", [](HddFacts& h) { h.driveState = 4; }, false, false, false, false},
        {"failed in the database", [](HddFacts& h) { h.driveState = 3; }, false, false, false, false},
        {"unreadable in the database", [](HddFacts& h) { h.driveState = 8; }, false, false, false, false},
        // A disk that takes no change is not offered a wipe the engine refuses at its end.
        {"no medium", [](HddFacts& h) { h.state = 1; }, false, false, false, false},
        {"initialising", [](HddFacts& h) { h.state = 2; }, false, false, false, false},
        {"unreadable", [](HddFacts& h) { h.state = 8; }, false, false, false, false},
        // A missing disk is not there to convert: only Reconnect and Remove reach it.
        {"missing", [](HddFacts& h) { h.driveState = 7; }, false, false, false, false},
        {"missing, as the engine reads it", [](HddFacts& h) { h.state = 7; h.driveState = 7; }, false, false, false, false},
        {"Windows folder", [](HddFacts& h) { h.partitionRoles = 0x10; h.hasPartitions = true; }, true, false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh default per row, so one row's change never carries into the next.
        HddFacts h;
        c.change(h);
        EXPECT_EQ(c.dynamic, CanConvertToDynamic(h));
        EXPECT_EQ(c.mbr, CanUseMbr(h));
        EXPECT_EQ(c.gpt, CanUseGpt(h));
        EXPECT_EQ(c.wipe, CanWipeDisk(h));
    }
}

TEST(CommandRules, OpticalAndRawRows)
{
    struct OpticalCase {
        bool rowSelected, medium, mediumSelected;
        DWORD mask;
        bool enabled;
    } optical[] = {
        {false, true, true, mask::Explore, true},
        {true, true, false, mask::Explore, false},
        {false, false, false, mask::Explore, false},
        {true, false, false, mask::DriveLetter, true},
        {false, true, true, mask::DriveLetter, true},
        {false, true, false, mask::DriveLetter, false},
        {true, true, false, mask::Eject, true},
        {true, false, false, mask::Eject, false},
        {true, false, false, mask::DriveProperties, true},
        {false, true, true, mask::DriveProperties, false},
        {false, false, false, mask::Rescan, true},
        {true, true, true, mask::Format, false},
    };
    for (const OpticalCase& c : optical) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << c.rowSelected << c.medium << c.mediumSelected);
        OpticalFacts o;
        o.drive.selected = c.rowSelected;
        o.hasMedium = c.medium;
        o.mediumSelected = c.mediumSelected;
        EXPECT_EQ(c.enabled, IsOpticalRowCommandEnabled(o, c.mask));
    }
    // A selected row with a medium, but with an Eject already running: a second Eject is refused.
    OpticalFacts busy;
    busy.drive.selected = true;
    busy.drive.busy = true;
    busy.drive.code = opcode::Eject;
    busy.hasMedium = true;
    EXPECT_FALSE(IsOpticalRowCommandEnabled(busy, mask::Eject));

    // Raw row: a selected row offers the init masks, losing the GPT one without engine GPT support
    // and the dynamic one without engine dynamic support. DriveProperties stays on.
    DriveFacts d;
    d.selected = true;
    HddFacts h;
    EXPECT_TRUE(IsRawRowCommandEnabled(d, h, mask::InitBasicMbr, {}));
    EXPECT_TRUE(IsRawRowCommandEnabled(d, h, mask::InitDynamicGpt, {}));
    h.engineSupportsGpt = false;
    EXPECT_FALSE(IsRawRowCommandEnabled(d, h, mask::InitBasicGpt, {}));
    h.engineSupportsDynamic = false;
    EXPECT_FALSE(IsRawRowCommandEnabled(d, h, mask::InitDynamicMbr, {}));
    EXPECT_TRUE(IsRawRowCommandEnabled(d, h, mask::DriveProperties, {}));
    // Unselected, the row offers no init. WipeRegion comes through from the child answer.
    d.selected = false;
    EXPECT_FALSE(IsRawRowCommandEnabled(d, h, mask::InitBasicMbr, {}));
    EXPECT_TRUE(IsRawRowCommandEnabled(d, h, mask::WipeRegion, [](DWORD m) { return m == mask::WipeRegion; }));
    // The GPT row refuses PrimaryToLogical even though its first child accepts every mask.
    EXPECT_FALSE(IsGptRowCommandEnabled(d, h, mask::PrimaryToLogical, [](DWORD) { return true; }, {}));
}

TEST(CommandRules, CanCreateVolumeThresholds)
{
    // The default platform stands for a Windows 7 client. vista is built from it and server from
    // vista, so each differs from the one before by one field.
    PlatformFacts client;           // Windows 7, not a server
    PlatformFacts vista = client;
    vista.windows7OrLater = false;
    PlatformFacts server = vista;
    server.serverOs = true;
    struct Case {
        DWORD mask;
        int disks;
        PlatformFacts platform;
        // Disk counts needed: simple, extend and add-mirror need 1; spanned, striped and mirrored
        // need 2; RAID-5 needs 3 and a server. Mirrored is refused on vista but allowed on server.
        bool enabled;
    } cases[] = {
        {mask::NewSimpleVolume, 1, client, true},
        {mask::NewSimpleVolume, 0, client, false},
        {mask::ExtendVolume, 1, client, true},
        {mask::AddMirror, 0, client, false},
        {mask::AddMirror, 1, client, true},
        {mask::NewSpannedVolume, 1, client, false},
        {mask::NewSpannedVolume, 2, client, true},
        {mask::NewStripedVolume, 2, vista, true},
        {mask::NewMirroredVolume, 2, client, true},
        {mask::NewMirroredVolume, 2, vista, false},
        {mask::NewMirroredVolume, 2, server, true},
        {mask::NewRaid5Volume, 3, client, false},
        {mask::NewRaid5Volume, 2, server, false},
        {mask::NewRaid5Volume, 3, server, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << c.disks);
        EXPECT_EQ(c.enabled, CanCreateVolumeWith(c.mask, c.disks, c.platform));
    }
}

TEST(CommandRules, ViewEnabling)
{
    auto never = [](DWORD) { return false; };
    auto always = [](DWORD) { return true; };
    // No rows: everything off but rescan.
    EXPECT_TRUE(IsViewCommandEnabled(mask::Rescan, 0, always, [](int, DWORD) { return false; }));
    EXPECT_FALSE(IsViewCommandEnabled(mask::Format, 0, always, [](int, DWORD) { return true; }));
    // Rescan needs every row; others one row.
    auto onlyRow1 = [](int row, DWORD) { return row == 1; };
    // With three rows and only row 1 saying yes, Rescan is off because rows 0 and 2 refuse, while
    // Format is on through row 1.
    EXPECT_FALSE(IsViewCommandEnabled(mask::Rescan, 3, always, onlyRow1));
    EXPECT_TRUE(IsViewCommandEnabled(mask::Format, 3, always, onlyRow1));
    // Volume masks also need the disk count.
    EXPECT_FALSE(IsViewCommandEnabled(mask::NewSpannedVolume, 3, never, onlyRow1));
    EXPECT_TRUE(IsViewCommandEnabled(mask::NewSpannedVolume, 3, always, onlyRow1));
    // A mirror needs a disk to go on as well.
    EXPECT_FALSE(IsViewCommandEnabled(mask::AddMirror, 3, never, onlyRow1));
    EXPECT_TRUE(IsViewCommandEnabled(mask::AddMirror, 3, always, onlyRow1));
}

TEST(CommandRules, DynamicRowTests)
{
    // (GetState, drive state, XP or later, has parts) against the four upkeep tests and the
    // partition test they share. A missing disk (drive state 7) is not there to reconnect (the
    // engine refuses it), whatever its own state.
    struct Case {
        // Each row: GetState, drive state, XP or later, has partitions, then the five expected
        // answers in the order checked below.
        int state, driveState;
        bool xpOrLater, parts;
        bool toBasic, reconnect, erase, import, noPartitions;
    } cases[] = {
        {5, 0, true, false, true, false, false, false, true},  {5, 0, true, true, false, false, false, false, false},
        {4, 0, true, false, false, true, false, false, true},  {4, 6, true, false, false, false, false, true, true},
        {5, 6, true, false, false, false, false, true, true},  {5, 7, true, false, false, false, true, false, true},
        {7, 7, true, false, false, false, true, false, true},  {5, 7, true, true, false, false, false, false, false},
        {5, 7, false, true, false, false, true, false, false}, {4, 7, false, false, false, false, true, false, true},
        {5, 9, true, false, true, false, false, false, true},  {4, 9, true, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.driveState << " xp " << c.xpOrLater << " parts " << c.parts);
        // Fresh facts per row with only the four table fields set.
        HddFacts h;
        h.state = c.state;
        h.driveState = c.driveState;
        h.platform.windowsXpOrLater = c.xpOrLater;
        h.hasPartitions = c.parts;
        EXPECT_EQ(c.toBasic, CanConvertToBasic(h));
        EXPECT_EQ(c.reconnect, CanReconnect(h));
        EXPECT_EQ(c.erase, CanEraseFromDatabase(h));
        EXPECT_EQ(c.import, CanImport(h));
        EXPECT_EQ(c.noPartitions, HasNoPartitions(h));
    }
}

TEST(CommandRules, DynamicRowOwnMasksAndGptVariant)
{
    struct Case {
        bool gpt;
        DWORD mask;
        bool enabled;
    } cases[] = {
        {false, mask::ToMbr, false},
        {false, mask::ToGpt, true},
        {true, mask::ToMbr, true},
        {true, mask::ToGpt, false},
        {false, mask::ToBasic, true},
        {false, mask::Import, false},
        {false, mask::DriveProperties, true},
        {true, mask::WipeDisk, true},
        {false, mask::Cancel, false},
        {false, mask::Format, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " gpt " << c.gpt);
        DynamicRowFacts r;
        r.drive.selected = true;
        r.gpt = c.gpt;
        EXPECT_EQ(c.enabled, IsDynamicRowCommandEnabled(r, c.mask, {}, {}));
    }
    // Unselected, the row's own ToBasic is off but Rescan stays on.
    DynamicRowFacts notSelected;
    EXPECT_FALSE(IsDynamicRowCommandEnabled(notSelected, mask::ToBasic, {}, {}));
    EXPECT_TRUE(IsDynamicRowCommandEnabled(notSelected, mask::Rescan, {}, {}));
}

TEST(CommandRules, DynamicRowAsksEverySelectedEntry)
{
    // The first selected part refuses Format; the second accepts it: the search goes on.
    auto refuses = [](DWORD) { return false; };
    // formats and wipesRegion each accept a single mask. Part answers go in the first list and
    // region answers in the second.
    auto formats = [](DWORD m) { return m == mask::Format; };
    auto wipesRegion = [](DWORD m) { return m == mask::WipeRegion; };
    DynamicRowFacts r;
    EXPECT_TRUE(IsDynamicRowCommandEnabled(r, mask::Format, {refuses, formats}, {}));
    EXPECT_FALSE(IsDynamicRowCommandEnabled(r, mask::Format, {refuses, refuses}, {}));
    // Volume parts refuse, a region accepts.
    EXPECT_TRUE(IsDynamicRowCommandEnabled(r, mask::WipeRegion, {refuses}, {refuses, wipesRegion}));
    // A busy drive refuses through the base test before any child is asked.
    r.drive.busy = true;
    r.drive.code = opcode::VolumeSize2;
    // Even a child that formats is not enough once the drive is busy with this code.
    EXPECT_FALSE(IsDynamicRowCommandEnabled(r, mask::Format, {formats}, {}));
}

TEST(CommandRules, DynamicRowVolumeMasksNeedSelectionRoomAndState)
{
    struct Case {
        bool selected;
        long long free;
        int state, driveState;
        bool enabled;
    } cases[] = {
        {true, 1, 5, 5, true},
        {true, 0, 5, 5, false},
        {false, 1, 5, 5, false},
        {true, 1, 4, 5, false},
        // A missing disk keeps the free room the database lists, but nothing is made there.
        {true, 1, 5, 7, false},
        {true, 1, 7, 7, false},
        {true, 1, 5, 4, false},
    };
    // All five new-volume masks must answer alike for every row.
    const DWORD masks[] = {mask::NewSimpleVolume, mask::NewStripedVolume, mask::NewSpannedVolume,
                           mask::NewMirroredVolume, mask::NewRaid5Volume};
    for (const Case& c : cases)
        for (DWORD m : masks) {
            // std::dec switches the stream back after the hex mask so the other numbers print in
            // decimal.
            SCOPED_TRACE(testing::Message() << std::hex << m << std::dec << " sel " << c.selected << " free " << c.free
                                            << " state " << c.state << "/" << c.driveState);
            DynamicRowFacts r;
            r.drive.selected = c.selected;
            r.usableFree = c.free;
            r.hdd.state = c.state;
            r.hdd.driveState = c.driveState;
            EXPECT_EQ(c.enabled, IsDynamicRowCommandEnabled(r, m, {}, {}));
        }
}

TEST(CommandRules, UsableFreeRoom)
{
    // Each FreeRegion is given as start then size. The tail rows place the start at disk minus
    // size, so the region ends at the disk's end.
    const long long MiB = 1048576, GiB = 1024 * MiB;
    const long long disk = 50 * GiB;
    struct Case {
        const char* name;
        std::vector<FreeRegion> regions;
        long long minSize, expected;
    } cases[] = {
        {"tail of 10 GiB, 8 MiB minimum", {{disk - 10 * GiB, 10 * GiB}}, 8 * MiB, 10 * GiB - MiB},
        {"tail rounded down to the unit", {{disk - (10 * GiB + 5 * MiB), 10 * GiB + 5 * MiB}}, 8 * MiB, 10 * GiB - MiB},
        {"middle region counts whole", {{GiB, 10 * GiB}}, 8 * MiB, 10 * GiB},
        {"below the minimum excluded", {{GiB, 4 * MiB}, {6 * GiB, 2 * GiB}}, 8 * MiB, 2 * GiB},
        {"every region below the minimum", {{GiB, 4 * MiB}, {disk - 7 * MiB, 7 * MiB}}, 8 * MiB, 0},
        {"tail smaller than the kept MiB", {{disk - MiB / 2, MiB / 2}}, 0, 0},
        {"minimum 0 counts as 1", {{disk - 3 * MiB, 3 * MiB}}, 0, 2 * MiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same 50 GiB disk size is used for every row, since it decides which regions are
        // tails.
        EXPECT_EQ(c.expected, UsableFreeRoom(c.regions, disk, c.minSize));
    }
}
