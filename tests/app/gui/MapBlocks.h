#pragma once
// The disk map's blocks as the program's window tests reach them: a disk's row, a volume's block
// on a disk, the spaces of a row or of the whole map, the selected one, a click that selects one,
// and the wait until no operation runs.
#include <algorithm>
#include <string>
#include <vector>
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewUnallocated.h"
#include "CDiskviewVolume.h"
#include "DiskCommandMasks.h"
#include "InputMessages.h"
#include "MessagePump.h"

// The row of the disk with that number; null when the map shows no such disk.
inline CDiskViewDrive* RowOfDisk(int number)
{
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row)
        if (g_diskView->Row(row) != nullptr && g_diskView->Row(row)->GetNumber() == number)
            return g_diskView->Row(row);
    return nullptr;
}

// The block of the volume with this label on the disk; null when the disk holds none.
inline CDiskviewVolume* VolumeOn(int disk, const wchar_t* label)
{
    CDiskViewDrive* row = RowOfDisk(disk);
    for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat)
        if (auto* part = dynamic_cast<CDiskviewVolume*>(row->SpaceAt(flat)))
            if (part->GetVolumeLabel() != nullptr && std::wstring(part->GetVolumeLabel()) == label)
                return part;
    return nullptr;
}

// The first partition or volume part on the disk, in flat order (a volume's part there); null
// when the disk holds none.
inline CDiskviewPartition* FirstPartitionOn(int disk)
{
    CDiskViewDrive* row = RowOfDisk(disk);
    for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(flat)))
            return part;
    return nullptr;
}

// The spaces of the row at that index, in flat order; none without a map or row.
inline std::vector<CDiskviewPartGui*> SpacesOfRow(int row)
{
    std::vector<CDiskviewPartGui*> spaces;
    CDiskViewDrive* drive = g_diskView != nullptr ? g_diskView->Row(row) : nullptr;
    for (int flat = 0; drive != nullptr && flat < drive->FlatSpaceCount(); ++flat)
        if (CDiskviewPartGui* space = drive->SpaceAt(flat))
            spaces.push_back(space);
    return spaces;
}

// The spaces of every row, row by row.
inline std::vector<CDiskviewPartGui*> Spaces()
{
    std::vector<CDiskviewPartGui*> spaces;
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row) {
        const std::vector<CDiskviewPartGui*> ofRow = SpacesOfRow(row);
        spaces.insert(spaces.end(), ofRow.begin(), ofRow.end());
    }
    return spaces;
}

// The map's last unallocated region, where a test makes its new partition; null when none.
inline CDiskviewPartGui* LastFreeRegion()
{
    CDiskviewPartGui* region = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (dynamic_cast<CDiskviewUnallocated*>(space) != nullptr)
            region = space;
    return region;
}

inline std::vector<DWORD> SpaceIds()
{
    std::vector<DWORD> ids;
    for (CDiskviewPartGui* space : Spaces())
        ids.push_back(space->GetId());
    return ids;
}

// The space that is not among the ids taken before an operation and is no free room: what the
// operation made; null when none.
inline CDiskviewPartGui* SpaceMadeSince(const std::vector<DWORD>& before)
{
    CDiskviewPartGui* made = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (std::find(before.begin(), before.end(), space->GetId()) == before.end()
            && dynamic_cast<CDiskviewUnallocated*>(space) == nullptr)
            made = space;
    return made;
}

inline CDiskviewPartGui* SelectedSpace()
{
    for (CDiskviewPartGui* space : Spaces())
        if (space->IsSelected())
            return space;
    return nullptr;
}

// A click in the middle of the block, waiting until the block is selected.
inline void ClickBlock(CDiskviewPartGui* space)
{
    CRect client;
    space->GetClientRect(&client);
    testsupport::PostClick(space->GetSafeHwnd(), client.CenterPoint());
    testsupport::PumpUntil([space] { return space->IsSelected(); });
}

// Waits (20 s at most) until nothing is left to cancel and every drive can be rescanned again.
inline bool WaitIdle()
{
    return testsupport::PumpUntil(
        [] {
            return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel)
                && g_diskView->IsCommandEnabled(hvdv::mask::Rescan);
        },
        20000);
}

// Waits (20 s at most) until no worker of a row or a space runs and none of them is marked busy.
inline bool WaitUntilNoRowOrSpaceRuns()
{
    return testsupport::PumpUntil(
        [] {
            for (int row = 0; row < g_diskView->RowCount(); ++row) {
                CDiskViewDrive* drive = g_diskView->Row(row);
                if (drive->IsThreadActive() || drive->IsBusyFlag())
                    return false;
                for (int flat = 0; flat < drive->FlatSpaceCount(); ++flat)
                    if (CDiskviewPartGui* space = drive->SpaceAt(flat);
                        space && (space->IsThreadActive() || space->IsBusySpace()))
                        return false;
            }
            return true;
        },
        20000);
}

// A user's click: the pointer moves onto the point first, so the window sees it hover.
inline void MoveAndClick(HWND window, CPoint point)
{
    testsupport::PostMouseMove(window, point);
    testsupport::PostClick(window, point);
    testsupport::PumpMessages();
}

// A user's click in the middle of the block; answers whether the block got selected in time.
inline bool MoveAndClickBlock(CDiskviewPartGui* space)
{
    CRect client;
    space->GetClientRect(&client);
    MoveAndClick(space->GetSafeHwnd(), client.CenterPoint());
    return testsupport::PumpUntil([space] { return space->IsSelected(); });
}
