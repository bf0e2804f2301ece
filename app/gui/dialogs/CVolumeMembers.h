// CVolumeMembers: the member disks of a new multi-disk volume and how much of each it takes,
// as the create-volume wizard's disk page edits them: the available disks (shown), the members
// (shown) with the records they had when they were added, and the available records handed
// back to the sheet. The volume kind sets how many members the volume needs and how its size
// follows from theirs; the size mode (a new volume, or one of the two volume-size wizards) sets
// how a member's size may change. Plain data, used on the wizard's thread.
#pragma once

#include "DiskMapRequests.h"

#include <vector>

class CVolumeMembers
{
public:
    static const LONGLONG kMiB = 1048576;

    // The kind of volume the members make. Any and spanned size each member on its own; the
    // others give every member the same size.
    enum EVolumeKind { kAnyKind = 0, kSpanned = 1, kStriped = 2, kMirrored = 3, kRaid5 = 4 };
    using ESizeMode = hvdv::VolumeWizardMode;

    // The kind of a wizard caption id (spanned, striped, mirrored or RAID-5; any other
    // caption: kAnyKind).
    static EVolumeKind KindOfCaption(int nCaptionId);

    void Load(EVolumeKind kind, ESizeMode sizeMode, const std::vector<_DISK_INFO_ADV>& available,
              const std::vector<_DISK_INFO_ADV>& members);

    // After Load: the members and sizes chosen before (a disk added then is added again), each
    // size kept within what its member may take now.
    void TakeChosen(const std::vector<_DISK_INFO_ADV>& chosen);

    // Moves the available disk at index to the members; false when it cannot be added.
    bool Add(int index);
    // The same for the available disk with that number (what a list line carries).
    bool AddDisk(int nDiskNumber);
    // Moves the member at index back to the available disks.
    void Remove(int index);
    // The same for the member with that number; false when no member has it.
    bool RemoveDisk(int nDiskNumber);
    void RemoveAll();

    // A volume whose contents are unknown (RAW) could hold data anywhere: in the volume-size
    // wizards none of its members becomes smaller.
    void KeepSizes(bool keep) { m_keepsSizes = keep; }
    // A file system gives up room only at its end: in the volume-size wizards only the disk that
    // holds the volume's last extent may become smaller, by at most room bytes (no disk: -1).
    void SetShrinkRoom(int nDiskNumber, LONGLONG room)
    {
        m_shrinkDisk = nDiskNumber;
        m_shrinkRoom = room;
    }
    // The volume-size wizards: the largest size the volume's file system takes (its most
    // clusters; 0: none). No member grows the volume past it.
    void SetLargestVolume(LONGLONG largest) { m_largestVolume = largest; }
    // Whether that largest size is less than the members could hold: the page names it.
    bool FileSystemCaps() const;
    // In the volume-size wizards the disks that hold the volume's parts stay members; only a
    // disk added in the wizard goes back.
    bool CanRemove(int member) const;
    bool CanRemoveAny() const;
    // The smallest size the member may take.
    LONGLONG SmallestSize(size_t member) const;

    // Whether the kind has enough members for a volume.
    bool HasEnoughMembers() const;
    bool CanAdd() const { return m_kind != kMirrored || m_members.size() < 2; }
    // The volume's size by the kind; 0 (or -1 for any and spanned without members) when too few.
    LONGLONG VolumeSize() const;
    // The room for the members and the member size (the space to use); the selected member
    // counts for any and spanned. A new volume's room is the largest the chosen disks take (the
    // selected member's whole free room for any and spanned; the volume made of the smallest
    // member's free room for the others); the volume-size wizards' is the free room left on the
    // selected member's disk.
    LONGLONG FreeRoom(int selectedMember) const;
    LONGLONG MemberSize(int selectedMember) const;

    // A typed member size in bytes (any and spanned: the selected member; others: every member).
    void SetMemberSize(int selectedMember, LONGLONG size);
    // Any and spanned in the volume-size wizards: a typed size outside the member's range is
    // refused in words, not brought into it (the page names the range).
    bool RefusesOutOfRange() const { return m_sizeMode != ESizeMode::Create && SizesMembersAlone(); }
    // The sizes the member (any and spanned) may take: from its smallest to all its disk holds for
    // the volume, its present share and the free room after it (the volume grows through the
    // engine's rule in both volume-size wizards). False for no such member.
    bool SizeRange(int selectedMember, LONGLONG* low, LONGLONG* high) const;
    // A size typed in MB for the member: a figure that reads as one the page shows (the range's
    // bounds, the member's present size, all to two decimals of MB) is the exact value behind it.
    LONGLONG TypedSize(int selectedMember, LONGLONG typed) const;
    // An up-down step of delta MiB; a negative delta grows the member.
    void Step(int selectedMember, int delta);

    // Megabytes rounded to two decimals.
    static double RoundedMiB(LONGLONG bytes);

    EVolumeKind m_kind = kAnyKind;
    ESizeMode m_sizeMode = ESizeMode::Create;
    std::vector<_DISK_INFO_ADV> m_available;
    std::vector<_DISK_INFO_ADV> m_members;
    std::vector<_DISK_INFO_ADV> m_initial;    // per member, as it was when added
    std::vector<_DISK_INFO_ADV> m_handBack;   // the available records for the sheet

private:
    bool m_keepsSizes = false;
    LONGLONG m_largestVolume = 0;
    int m_shrinkDisk = -1;
    LONGLONG m_shrinkRoom = 0;
    void StepOne(size_t member, LONGLONG amount, LONGLONG growCap);
    void RemoveFromHandBack(int nDiskNumber);
    size_t MinimumMembers() const;
    // Any and spanned: each member is sized on its own.
    bool SizesMembersAlone() const { return m_kind == kAnyKind || m_kind == kSpanned; }
};
