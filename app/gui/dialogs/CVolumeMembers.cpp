/*
 * Keeps the member disks of a multi-disk volume, and each one's share, as the wizard page edits
 * them. Add and Remove move records between m_available and m_members; m_initial runs parallel to
 * m_members (each record as Add left it) and m_handBack follows m_available. A member's member
 * size plus free in m_initial is the whole room it may hold, and the size rules read it from
 * there. Load comes first, then TakeChosen; any and spanned size only the selected member, while
 * the other kinds give all members one size.
 */
#include "CVolumeMembers.h"
#include "QuonrsIds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

CVolumeMembers::EVolumeKind CVolumeMembers::KindOfCaption(int nCaptionId)
{
    switch (nCaptionId) {
    case IDS_NEW_SPANNED_VOLUME: return kSpanned;
    case IDS_NEW_STRIPED_VOLUME: return kStriped;
    case IDS_NEW_MIRRORED_VOLUME: return kMirrored;
    case IDS_NEW_RAID5_VOLUME: return kRaid5;
    default: return kAnyKind;
    }
}

// Replaces all four lists. In Create the given members go back among the available disks marked
// chosen and are re-added by Add below, so their records take Add's Create shape.
void CVolumeMembers::Load(EVolumeKind kind, ESizeMode sizeMode, const std::vector<_DISK_INFO_ADV>& available,
                          const std::vector<_DISK_INFO_ADV>& members)
{
    m_kind = kind;
    m_sizeMode = sizeMode;
    m_available = available;
    m_handBack = available;
    m_members = members;
    m_initial = members;
    // For a new volume the disks that start as members join as if the user had added them,
    // taking their free room (they arrive without a member size).
    if (sizeMode == ESizeMode::Create) {
        for (_DISK_INFO_ADV disk : members) {
            disk.nChosen = 1;
            m_available.push_back(disk);
            m_handBack.push_back(disk);
        }
        m_members.clear();
        m_initial.clear();
    }
    // Disks marked to start as members join as if added.
    for (size_t i = 0; i < m_available.size();) {
        // Add erases entry i, so i moves on only when the disk stays; CanAdd is checked first, so
        // Add cannot fail here. A mirror's chosen disks past the second stay available.
        if (m_available[i].nChosen && CanAdd())
            Add(static_cast<int>(i));
        else
            ++i;
    }
}

// A chosen disk that is neither a member nor available, or that CanAdd refuses, is skipped. For
// shared-size kinds each SetMemberSize resizes all members, so the last chosen member's size is
// the one that stays.
void CVolumeMembers::TakeChosen(const std::vector<_DISK_INFO_ADV>& chosen)
{
    for (const _DISK_INFO_ADV& disk : chosen) {
        auto isIt = [&](const _DISK_INFO_ADV& m) { return m.nDiskNumber == disk.nDiskNumber; };
        if (std::none_of(m_members.begin(), m_members.end(), isIt))
            AddDisk(disk.nDiskNumber);
        const auto member = std::find_if(m_members.begin(), m_members.end(), isIt);
        if (member != m_members.end())
            SetMemberSize(static_cast<int>(member - m_members.begin()), disk.llMemberSize);
    }
}

void CVolumeMembers::RemoveFromHandBack(int nDiskNumber)
{
    m_handBack.erase(std::remove_if(m_handBack.begin(), m_handBack.end(),
                                    [=](const _DISK_INFO_ADV& disk) { return disk.nDiskNumber == nDiskNumber; }),
                     m_handBack.end());
}

// Outside Create the record moves unchanged. In Create, m_initial gets the disk's free space as
// its member size with no free, which is the member's whole room.
bool CVolumeMembers::Add(int index)
{
    if (index < 0 || index >= static_cast<int>(m_available.size()) || !CanAdd())
        return false;
    _DISK_INFO_ADV disk = m_available[index];
    RemoveFromHandBack(disk.nDiskNumber);
    _DISK_INFO_ADV initial = disk;
    if (m_sizeMode == ESizeMode::Create) {
        // Added for a new volume: the disk's whole free space is what the member may take.
        initial.llMemberSize = disk.llFree;
        initial.llFree = 0;
        if (SizesMembersAlone()) {
            disk.llMemberSize = disk.llFree;
            disk.llFree = 0;
        } else {
            // The shared size is the smallest of the new disk's free space and the members'
            // present sizes, so a size already lowered is kept. Example: a member at 1000 of 1000
            // MiB and a new disk with 600 free both become 600, leaving 400 and 0 free.
            LONGLONG smallest = disk.llFree;
            for (const _DISK_INFO_ADV& member : m_members)
                smallest = std::min(smallest, member.llMemberSize);
            for (size_t i = 0; i < m_members.size(); ++i) {
                const LONGLONG total = m_initial[i].llMemberSize + m_initial[i].llFree;
                m_members[i] = m_initial[i];
                m_members[i].llMemberSize = smallest;
                m_members[i].llFree = total - smallest;
            }
            disk.llMemberSize = smallest;
            disk.llFree = initial.llMemberSize - smallest;
        }
    }
    m_members.push_back(disk);
    m_initial.push_back(initial);
    m_available.erase(m_available.begin() + index);
    return true;
}

bool CVolumeMembers::AddDisk(int nDiskNumber)
{
    for (size_t i = 0; i < m_available.size(); ++i)
        if (m_available[i].nDiskNumber == nDiskNumber)
            return Add(static_cast<int>(i));
    return false;
}

// In Create any member may leave; otherwise only one whose record from Add had no member size.
bool CVolumeMembers::CanRemove(int member) const
{
    if (member < 0 || member >= static_cast<int>(m_members.size()))
        return false;
    return m_sizeMode == ESizeMode::Create || m_initial[member].llMemberSize == 0;
}

bool CVolumeMembers::CanRemoveAny() const
{
    for (size_t i = 0; i < m_members.size(); ++i)
        if (CanRemove(static_cast<int>(i)))
            return true;
    return false;
}

// member must index m_initial. Only outside Create and Extend, with sizes not kept and on the
// shrink disk, does the room come off, clamped to 0..initial size. Example: initial 800 MiB with
// room 300 gives 500; room -1 gives 800; room 2000 gives 0.
LONGLONG CVolumeMembers::SmallestSize(size_t member) const
{
    const _DISK_INFO_ADV& initial = m_initial[member];
    if (m_sizeMode == ESizeMode::Create)
        return 0;
    if (m_sizeMode == ESizeMode::Extend || m_keepsSizes || initial.nDiskNumber != m_shrinkDisk)
        return initial.llMemberSize;
    return initial.llMemberSize - std::max<LONGLONG>(0, std::min(m_shrinkRoom, initial.llMemberSize));
}

void CVolumeMembers::Remove(int index)
{
    if (!CanRemove(index))
        return;
    // The record from Add goes back, dropping later size changes; in Create its member size turns
    // back into free space.
    _DISK_INFO_ADV disk = m_initial[index];
    if (m_sizeMode == ESizeMode::Create) {
        disk.llFree = disk.llMemberSize;
        disk.llMemberSize = 0;
    }
    m_available.push_back(disk);
    m_handBack.push_back(disk);
    m_members.erase(m_members.begin() + index);
    m_initial.erase(m_initial.begin() + index);
}

bool CVolumeMembers::RemoveDisk(int nDiskNumber)
{
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i].nDiskNumber == nDiskNumber && CanRemove(static_cast<int>(i))) {
            Remove(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void CVolumeMembers::RemoveAll()
{
    // Resizing a volume: the disks added in the wizard go back as they came, the volume's own
    // disks stay.
    if (m_sizeMode != ESizeMode::Create) {
        // Walks from the end, so erasing a member does not shift those still to visit.
        for (size_t i = m_members.size(); i-- > 0;)
            if (CanRemove(static_cast<int>(i)))
                Remove(static_cast<int>(i));
        return;
    }
    for (_DISK_INFO_ADV disk : m_initial) {
        disk.llFree = disk.llMemberSize;
        disk.llMemberSize = 0;
        m_available.push_back(disk);
        m_handBack.push_back(disk);
    }
    m_members.clear();
    m_initial.clear();
}

size_t CVolumeMembers::MinimumMembers() const
{
    switch (m_kind) {
    case kStriped:
    case kMirrored: return 2;
    case kRaid5: return 3;
    default:
        return 1;
    }
}

bool CVolumeMembers::HasEnoughMembers() const
{
    return m_members.size() >= MinimumMembers();
}

// Too few members gives -1 only for any and spanned with no members, else 0. Example with 400, 500
// and 600 MiB: striped 1200, RAID-5 800, spanned 1500; a mirror of 400 and 500 gives 400.
LONGLONG CVolumeMembers::VolumeSize() const
{
    if (!HasEnoughMembers())
        return SizesMembersAlone() ? -1 : 0;
    LONGLONG smallest = m_members[0].llMemberSize;
    LONGLONG sum = 0;
    for (const _DISK_INFO_ADV& member : m_members) {
        smallest = std::min(smallest, member.llMemberSize);
        sum += member.llMemberSize;
    }
    const LONGLONG count = static_cast<LONGLONG>(m_members.size());
    switch (m_kind) {
    case kStriped: return count * smallest;
    case kMirrored: return smallest;
    case kRaid5: return (count - 1) * smallest;
    default:
        return sum;
    }
}

// Outside Create the room is the free space after the present shares. In Create it comes from each
// member's whole room in m_initial, so editing shares does not change it.
LONGLONG CVolumeMembers::FreeRoom(int selectedMember) const
{
    if (!HasEnoughMembers())
        return 0;
    const bool valid = selectedMember >= 0 && selectedMember < static_cast<int>(m_members.size());
    if (m_sizeMode != ESizeMode::Create) {
        if (SizesMembersAlone())
            return valid ? m_members[selectedMember].llFree : 0;
        LONGLONG smallest = m_members[0].llFree;
        for (const _DISK_INFO_ADV& member : m_members)
            smallest = std::min(smallest, member.llFree);
        return static_cast<LONGLONG>(m_members.size()) * smallest;
    }
    // A new volume: what a member holds is its disk's whole free room (its size and what it
    // leaves), whatever share of it is chosen now.
    auto total = [this](size_t i) { return m_initial[i].llMemberSize + m_initial[i].llFree; };
    if (SizesMembersAlone())
        return valid ? total(static_cast<size_t>(selectedMember)) : 0;
    // HasEnoughMembers ensures total(0) exists. Example: striped with rooms of 1000 and 600 MiB
    // gives 2 × 600 = 1200; a mirror of them gives 600.
    LONGLONG smallest = total(0);
    for (size_t i = 0; i < m_initial.size(); ++i)
        smallest = std::min(smallest, total(i));
    const LONGLONG count = static_cast<LONGLONG>(m_members.size());
    switch (m_kind) {
    case kMirrored: return smallest;
    case kRaid5: return (count - 1) * smallest;
    default: return count * smallest;
    }
}

// Sums the whole room of every member and every available disk. Never true in Create or when no
// largest size is set.
bool CVolumeMembers::FileSystemCaps() const
{
    if (m_largestVolume <= 0 || m_sizeMode == ESizeMode::Create)
        return false;
    LONGLONG all = 0;
    for (size_t i = 0; i < m_initial.size(); ++i)
        all += m_initial[i].llMemberSize + m_initial[i].llFree;
    for (const _DISK_INFO_ADV& disk : m_available)
        all += disk.llMemberSize + disk.llFree;
    return all > m_largestVolume;
}

LONGLONG CVolumeMembers::MemberSize(int selectedMember) const
{
    if (!HasEnoughMembers())
        return 0;
    if (SizesMembersAlone()) {
        const bool valid = selectedMember >= 0 && selectedMember < static_cast<int>(m_members.size());
        return valid ? m_members[selectedMember].llMemberSize : 0;
    }
    LONGLONG smallest = m_members[0].llMemberSize;
    for (const _DISK_INFO_ADV& member : m_members)
        smallest = std::min(smallest, member.llMemberSize);
    return smallest;
}

void CVolumeMembers::SetMemberSize(int selectedMember, LONGLONG size)
{
    if (SizesMembersAlone()) {
        if (selectedMember < 0 || selectedMember >= static_cast<int>(m_members.size()))
            return;
        const _DISK_INFO_ADV& initial = m_initial[selectedMember];
        const LONGLONG total = initial.llMemberSize + initial.llFree;
        LONGLONG low = 0, high = 0;
        SizeRange(selectedMember, &low, &high);
        size = std::max(low, std::min(high, size));
        m_members[selectedMember].llMemberSize = size;
        m_members[selectedMember].llFree = total - size;
        return;
    }
    if (m_members.empty())
        return;
    LONGLONG smallestTotal = m_initial[0].llMemberSize + m_initial[0].llFree;
    for (const _DISK_INFO_ADV& initial : m_initial)
        smallestTotal = std::min(smallestTotal, initial.llMemberSize + initial.llFree);
    // Shared sizes are clamped to 0..smallest room, and zero changes nothing. Example: rooms of
    // 1000 and 600 MiB with 800 typed give 600 each, leaving 400 and 0 free.
    size = std::max<LONGLONG>(0, std::min(smallestTotal, size));
    if (size == 0)
        return;
    // Each disk keeps what it has beyond the volume's share: its own total, not the smallest
    // disk's, so a larger disk's free room stays what it really is.
    for (size_t i = 0; i < m_members.size(); ++i) {
        m_members[i].llMemberSize = size;
        m_members[i].llFree = m_initial[i].llMemberSize + m_initial[i].llFree - size;
    }
}

// False for shared-size kinds or a bad index, leaving low and high unset.
bool CVolumeMembers::SizeRange(int selectedMember, LONGLONG* low, LONGLONG* high) const
{
    if (!SizesMembersAlone() || selectedMember < 0 || selectedMember >= static_cast<int>(m_members.size()))
        return false;
    const _DISK_INFO_ADV& initial = m_initial[selectedMember];
    *low = SmallestSize(static_cast<size_t>(selectedMember));
    // A new volume's member starts with all it may take; the volume-size wizards grow into the
    // room after the share.
    *high = initial.llMemberSize + initial.llFree;
    // No further than the file system's largest size, with what the other members hold (a
    // file system already past it keeps its size).
    if (m_largestVolume > 0 && m_sizeMode != ESizeMode::Create) {
        // others is the volume without this member. The cap is the file system's remaining room,
        // but not below the present size (or low) and not above the member's room. Example: room
        // 1000, largest 2000, others 1500, present 600 gives max(500, 600) = 600; with others 800,
        // high is 1000.
        const LONGLONG others = VolumeSize() - m_members[selectedMember].llMemberSize;
        *high = std::max(std::min(*high, m_largestVolume - others),
                         std::min(*high, std::max(*low, m_members[selectedMember].llMemberSize)));
    }
    return true;
}

// low is tried before high and the present size, so the earliest of them that rounds alike wins.
// No match, or no range, returns typed.
LONGLONG CVolumeMembers::TypedSize(int selectedMember, LONGLONG typed) const
{
    LONGLONG low = 0, high = 0;
    if (!SizeRange(selectedMember, &low, &high))
        return typed;
    for (const LONGLONG shown : {low, high, m_members[selectedMember].llMemberSize})
        if (RoundedMiB(shown) == RoundedMiB(typed))
            return shown;
    return typed;
}

// A shrink past SmallestSize is refused whole, not cut to it: at 600 MiB with a smallest of 599.5,
// a 1 MiB step leaves 600.
void CVolumeMembers::StepOne(size_t member, LONGLONG amount, LONGLONG growCap)
{
    _DISK_INFO_ADV& disk = m_members[member];
    const LONGLONG initialSize = m_initial[member].llMemberSize;
    if (amount < 0) {
        // Shrink by -amount, never below nothing.
        const LONGLONG step = std::min(-amount, disk.llMemberSize);
        if (disk.llMemberSize <= 1 || disk.llMemberSize - step < SmallestSize(member))
            return;
        disk.llMemberSize -= step;
        disk.llFree += step;
        return;
    }
    // A grow is cut to the free space, and to growCap minus the present size when growCap is not
    // negative. In Extend a member below its initial size does not grow.
    LONGLONG step = std::min(amount, disk.llFree);
    if (growCap >= 0)
        step = std::min(step, growCap - disk.llMemberSize);
    if (step <= 0 || disk.llFree <= 0)
        return;
    if (m_sizeMode == ESizeMode::Extend && disk.llMemberSize < initialSize)
        return;
    disk.llMemberSize += step;
    disk.llFree -= step;
}

// Example: delta -2 grows by 2 MiB. Alone, the cap is SizeRange's high; shared, it is the smallest
// initial member size. Each member steps on its own, so one at its bound stays while the others
// move.
void CVolumeMembers::Step(int selectedMember, int delta)
{
    // A negative delta grows the member; the amount is in MiB.
    const LONGLONG amount = -static_cast<LONGLONG>(delta) * kMiB;
    if (SizesMembersAlone()) {
        LONGLONG low = 0, high = 0;
        if (SizeRange(selectedMember, &low, &high))
            StepOne(static_cast<size_t>(selectedMember), amount, high);
        return;
    }
    if (m_members.empty())
        return;
    LONGLONG cap = m_initial[0].llMemberSize;
    for (const _DISK_INFO_ADV& initial : m_initial)
        cap = std::min(cap, initial.llMemberSize);
    for (size_t i = 0; i < m_members.size(); ++i)
        StepOne(i, amount, cap);
}

// Example: 1572864 bytes gives 1.5; 1053000 bytes gives 1.0042, shown as 1.00.
double CVolumeMembers::RoundedMiB(LONGLONG bytes)
{
    return std::floor(static_cast<double>(bytes) / 1048576.0 * 100.0 + 0.5) / 100.0;
}
