#pragma once
// Whether a command is enabled, by command mask, for a space, an extended partition, a drive
// row and the disk map. Every rule is a free function over a plain record of facts that the
// model object gathers once (engine queries, Windows version tests, the wiping setting), so
// the rules are tested as tables and a whole command mask costs one gathering, not one per
// bit. Children's answers reach the row rules as callables; an empty callable means "no such
// child is selected". Any thread.
#include <windows.h>
#include "DiskCommandMasks.h"
#include "EalTypes.h"
#include <functional>
#include <vector>

namespace hvdv {

// Role flags of a used space.
namespace role {
const unsigned Primary = 0x1;
const unsigned Logical = 0x2;
const unsigned BootFiles = 0x4;
const unsigned Active = 0x8;
const unsigned WindowsFolder = 0x10;
const unsigned PageFile = 0x40;
} // namespace role

// The Windows version tests, taken once.
struct PlatformFacts {
    bool windows5OrLater = true;
    bool windows6OrLater = true;
    bool windowsXpOrLater = true;
    bool windowsXp = false;
    bool windows7OrLater = true;
    bool serverOs = false;
    bool server2003 = false;
    bool server2008 = false;
};

enum class SpaceClass { Primary, Logical, VolumePart, FreeSpace, Unallocated };

struct SpaceFacts {
    SpaceClass cls = SpaceClass::Primary;
    int kind = 0;                 // space kind
    bool busy = false;            // worker running or busy flag
    bool memberDiskBusy = false; // a disk with a part of its volume runs a whole-disk operation
    bool awaitingAnswer = false; // its operation's dialog still waits for the user
    OperationCode pendingCode = opcode::Idle;
    bool cancelRequested = false;
    bool selected = false;
    unsigned roles = 0;
    bool fileSystemKnown = false;
    bool wipingEnabled = false;
    int state = eStateHealthy;    // CEal::GetState of the space
    int driveState = 0;           // CEal::GetDriveState of the owning drive
    int diskState = eStateHealthy; // CEal::GetState of the owning drive
    bool canBeActivated = false;  // CEal::CanPartitionBeActivated
    bool markedActive = false; // CEal::IsMarkedAsActivePartition
    long long regionSize = 0;
    long long volumeMinSize = 0;
    bool pastTableReach = false;  // unallocated room an MBR table does not reach
    // A primary partition of an MBR disk with no free sector right before it: a logical drive's
    // boot record has no room there, so it cannot become one.
    // The same for the first of several logical drives whose next drive starts where it ends:
    // made primary, it would leave the extended partition starting on that drive's first
    // sector, with no room for the drive's boot record.
    bool noRoomForBootRecord = false;
    // A member of its volume is on a missing, offline or failed disk, or was wiped or lost: the
    // volume takes nothing that builds on it (extend, resize, a mirror).
    bool memberLost = false;
    // Its volume lost data no member holds: it offers only Delete and Properties.
    bool dataLost = false;
    // Restarting its failed volume can work (VolumeRestartable): no member waits for a disk that
    // is missing, offline or failed, or was wiped.
    bool restartable = true;
    // A copy of its volume is being resynchronised (on this part's disk: resynchronisingHere):
    // the current copy is its only source, so the mirror is neither broken nor loses that copy.
    bool resynchronising = false;
    bool resynchronisingHere = false;
    // A mirror whose other half is gone (wiped or lost with its disk): Remove Mirror takes that
    // half and leaves the volume on this one, also when this copy had missed writes.
    bool otherHalfGone = false;
    // A member of its volume lies on a disk set offline: the volume is not deleted until that
    // disk is reconnected.
    bool memberOffline = false;
    PlatformFacts platform;
};

bool IsSpaceCommandEnabled(const SpaceFacts& s, DWORD mask);

// Whether a disk in this state and drive state takes a change (a new partition or volume, a
// wipe): online and healthy, and not offline, foreign, missing, unreadable or failed as a
// member of the dynamic-disk database. The engine refuses every other disk.
bool DiskTakesChanges(int state, int driveState);

// Whether a disk in this state and drive state was set offline (its own state or its drive state
// 4) and is there (not missing): it takes no change, not even a deletion of what lies on it.
bool DiskSetOffline(int state, int driveState);

// Every (group | bit) of the four groups and the 28 command bits that the rule enables.
DWORD CollectCommandMask(const std::function<bool(DWORD)>& enabled);

using ChildAnswer = std::function<bool(DWORD)>;

struct ExtendedFacts {
    bool busy = false;
    bool selected = false;
    bool anyChildBusy = false;
    int logicalCount = 0;
    int selectedLogical = -1;   // index of the first selected logical, -1 none
};

// selectedLogical answers for the logical of that index; selectedFree for the first selected
// free space (empty when none).
bool IsExtendedCommandEnabled(const ExtendedFacts& e, DWORD mask, const ChildAnswer& selectedLogical,
                              const ChildAnswer& selectedFree);

struct DriveFacts {
    bool busy = false;            // worker running or busy flag
    bool awaitingAnswer = false; // its operation's dialog still waits for the user
    OperationCode code = opcode::Idle; // current operation code
    bool anySpaceBusy = false;
    bool selected = false;
    bool cancelRequested = false; // the running operation was asked to stop
};

// The test every drive row asks first.
bool IsDriveBaseCommandEnabled(const DriveFacts& d, DWORD mask);

// A row's answer to the rescan mask. Every row's rules decide it from the drive facts alone
// (hard-disk rows by the test above, an optical row by it only while selected), so the disk
// map, which asks it of every row at each update check, gathers no space's facts for it.
bool IsRowRescanEnabled(const DriveFacts& d, bool optical);

// The facts the hard-disk row tests read.
struct HddFacts {
    bool engineSupportsDynamic = true;
    bool engineSupportsGpt = true;
    int state = eStateHealthy;    // CEal::GetState of the drive
    int driveState = 0;           // CEal::GetDriveState
    int busType = 0;
    bool usable = true;           // device slot IsUsable
    bool hasPartitions = false;
    unsigned partitionRoles = 0;  // roles of all partitions ORed
    PlatformFacts platform;
};

bool CanConvertToDynamic(const HddFacts& f);
bool CanUseMbr(const HddFacts& f);
bool CanUseGpt(const HddFacts& f);
bool CanWipeDisk(const HddFacts& f);
bool HasNoPartitions(const HddFacts& f);

// The dynamic-disk upkeep tests of a dynamic row.
bool CanConvertToBasic(const HddFacts& f);
bool CanReconnect(const HddFacts& f);
bool CanEraseFromDatabase(const HddFacts& f);
bool CanImport(const HddFacts& f);

struct DynamicRowFacts {
    DriveFacts drive;
    HddFacts hdd;
    bool gpt = false;             // the dynamic GPT row: to MBR by CanUseMbr, never to GPT
    long long usableFree = 0;     // the row's usable free room
};

// Every selected volume part and every selected unallocated region answers in index order;
// a refusing entry does not end the search.
bool IsDynamicRowCommandEnabled(const DynamicRowFacts& r, DWORD mask,
                                const std::vector<ChildAnswer>& selectedVolumes,
                                const std::vector<ChildAnswer>& selectedRegions);

// One unallocated region of a dynamic disk, as the usable free room counts it.
struct FreeRegion {
    long long start = 0;
    long long size = 0;
};

// A region at the disk's end: its size rounded down to the unit, less the last MiB the disk
// keeps (at least 0); a unit of 0 counts as 1.
long long UsableTailSize(long long size, long long unit);

// The bytes a wipe of an unallocated region writes: all of it, except on a GPT disk, whose tail
// region reaches the disk's end (diskSize) over the backup table in its last MiB, which the wipe
// leaves (at least 0).
long long WipedRegionSize(long long start, long long size, long long diskSize, bool gpt);

// The sum over the regions of at least minSize; a region ending at diskSize counts its usable
// tail only.
long long UsableFreeRoom(const std::vector<FreeRegion>& regions, long long diskSize, long long minSize);

// The most one member of a volume (a part of a new volume, a new extent, a mirror) takes on the
// disk, as the engine places it: one region, from its first MiB boundary, of the regions of at
// least minSize (a region ending at diskSize counting its usable tail only); the region that
// starts at growsFrom (the end of a volume's last extent, -1: none) from its start, where the
// extent grows in place.
long long LargestMemberRoom(const std::vector<FreeRegion>& regions, long long diskSize, long long minSize,
                            long long growsFrom = -1);

struct BasicRowFacts {
    DriveFacts drive;
    HddFacts hdd;
    int primaryCount = 0;
    int logicalCount = 0;
    bool hasExtended = false;
};

bool IsBasicRowCommandEnabled(const BasicRowFacts& r, DWORD mask, const ChildAnswer& selectedPrimary,
                              const ChildAnswer& selectedUnallocated, const ChildAnswer& extended);

bool IsGptRowCommandEnabled(const DriveFacts& d, const HddFacts& f, DWORD mask,
                            const ChildAnswer& selectedPrimary, const ChildAnswer& selectedUnallocated);

bool IsRawRowCommandEnabled(const DriveFacts& d, const HddFacts& f, DWORD mask,
                            const ChildAnswer& selectedUnallocated);

struct OpticalFacts {
    DriveFacts drive;
    bool hasMedium = false;
    bool mediumSelected = false;
};

bool IsOpticalRowCommandEnabled(const OpticalFacts& o, DWORD mask);

// Disk-map level: how many usable dynamic disks a new volume of this mask needs, and whether
// the count and the Windows edition allow it. For AddMirror the count is that of the disks with
// room for a mirror of the selected volume (its own disk not counted): one is needed.
bool CanCreateVolumeWith(DWORD mask, int usableDynamicDisks, const PlatformFacts& platform);

// The disk map's answer: volume masks and AddMirror need CanCreateVolume; rescan needs every
// row; anything else one row.
bool IsViewCommandEnabled(DWORD mask, int rowCount, const std::function<bool(DWORD)>& canCreateVolume,
                          const std::function<bool(int row, DWORD)>& rowEnabled);

// The disk map's answers for every mask at once, from answers gathered once: each row's (an
// empty one answers false), the count of usable dynamic disks with free room and the count of
// disks with room for a mirror of the selected volume. The same as IsViewCommandEnabled asked
// mask by mask while nothing changes.
ChildAnswer ViewCommandAnswers(std::vector<ChildAnswer> rows, int usableDynamicDisks, int mirrorDisks,
                               const PlatformFacts& platform);

} // namespace hvdv
