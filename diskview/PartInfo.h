#pragma once
#include "SpaceInfo.h"

// The report row of a space: what the report list shows in its columns and the details panel
// shows for a partition or volume. The list keeps heap copies, so the record copies by value.
class PartInfo : public hvdv::SpaceInfo {
public:
    CString m_driveKindText;   // kind of the owning drive
    CString m_letterText;      // the drive letter followed by ":\"
    CString m_fileSystemText;
    CString m_percentText;     // free share as text
    CString m_rolesText;       // roles in parentheses
    DWORD m_colour = 0;        // the space's colour, ARGB
    DWORD m_enabledCommands = 0;
    // A part of a multi-part volume also describes the whole volume.
    int m_multiPart = 0;
    DWORD m_volumeUnique = static_cast<DWORD>(-1);   // -1: not a part of a volume
    __int64 m_volumeSize = 0;
    __int64 m_volumeFree = 0;
    CString m_volumeSizeText;
    CString m_volumeFreeText;
    CString m_volumePercentText;
    // A failed volume that is still readable: which disk it lost; one whose data cannot be read:
    // which member it lacks and what brings it back (empty otherwise).
    CString m_healthNote;
    // Its data cannot be read: it has no free space, file-system details or chart to show.
    bool m_dataUnreadable = false;
};
