#pragma once
// Whether a command is enabled, by command mask, for a space, an extended partition, a drive
// row and the disk map. Every rule is a free function over a plain record of facts that the
// model object gathers once (engine queries, Windows version tests, the wiping setting), so
// the rules are tested as tables and a whole command mask costs one gathering, not one per
// bit. Children's answers reach the row rules as callables; an empty callable means "no such
// child is selected". Any thread.
#include <windows.h>
#include <functional>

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
    int pendingCode = 0;
    bool cancelRequested = false;
    bool selected = false;
    unsigned roles = 0;
    bool fileSystemKnown = false;
    bool wipingEnabled = false;
    int state = 5;                // CEal::GetState of the space
    int driveState = 0;           // CEal::GetDriveState of the owning drive
    bool canBeActivated = false;  // CEal::CanPartitionBeActivated
    long long regionSize = 0;
    long long volumeMinSize = 0;
    PlatformFacts platform;
};

bool IsSpaceCommandEnabled(const SpaceFacts& s, DWORD mask);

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
    int code = 0;                 // current operation code
    bool anySpaceBusy = false;
    bool selected = false;
};

// The test every drive row asks first.
bool IsDriveBaseCommandEnabled(const DriveFacts& d, DWORD mask);

// The facts the hard-disk row tests read.
struct HddFacts {
    bool engineSupportsDynamic = true;
    bool engineSupportsGpt = true;
    int state = 5;                // CEal::GetState of the drive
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
// the count and the Windows edition allow it.
bool CanCreateVolumeWith(DWORD mask, int usableDynamicDisks, const PlatformFacts& platform);

// Whether the mask is one of the volume masks that CanCreateVolume guards.
bool IsVolumeCreationMask(DWORD mask);

// The disk map's answer: volume masks need CanCreateVolume; rescan needs every row; anything
// else one row.
bool IsViewCommandEnabled(DWORD mask, int rowCount, const std::function<bool(DWORD)>& canCreateVolume,
                          const std::function<bool(int row, DWORD)>& rowEnabled);

} // namespace hvdv
