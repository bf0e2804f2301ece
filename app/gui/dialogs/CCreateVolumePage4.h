// CCreateVolumePage4: the new volume's format options, as the new-partition wizard's format
// page over the volume's size, with "Local Disk" (IDS_LABEL_LOCAL_DISK) as the first label.
#pragma once

#include "CNewPartPage4.h"
#include "QuonrsIds.h"

class CCreateVolumePage4 : public CNewPartPage4
{
public:
    enum { IDD = IDD_VOLUME_FORMAT };
    CCreateVolumePage4();

protected:
    LONGLONG TargetSize() const override;
    int SectorSize() const override;
    void LoadChoices(CString& fileSystem, int& format, int& quick, int& compress) const override;
    void StoreChoices(bool next, int nClusterSize) override;
};
