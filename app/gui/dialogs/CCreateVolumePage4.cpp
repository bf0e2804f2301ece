/*
 * Adapts the new-partition format page to the create-volume sheet. The size, the sector size and
 * the format choices are read from the sheet and written back to it, with fixed fallbacks when the
 * parent is not a create-volume sheet. The label starts as the loaded local-disk text.
 */
#include "CCreateVolumePage4.h"

#include "CCreateVolumeSheet.h"
#include "ResourceLoader.h"

CCreateVolumePage4::CCreateVolumePage4() : CNewPartPage4(IDD, IDC_VOLUME_FORMAT_TITLE)
{
    m_strLabel = MAKECSTRRESOURCE(IDS_LABEL_LOCAL_DISK);
}

LONGLONG CCreateVolumePage4::TargetSize() const
{
    const CCreateVolumeSheet* sheet = dynamic_cast<const CCreateVolumeSheet*>(GetParentSheet());
    return sheet ? sheet->m_llVolumeSize : 0;
}

int CCreateVolumePage4::SectorSize() const
{
    const CCreateVolumeSheet* sheet = dynamic_cast<const CCreateVolumeSheet*>(GetParentSheet());
    // 512 is used when the parent is not a create-volume sheet, the same value as the sheet's own
    // default.
    return sheet ? sheet->m_nSectorSize : 512;
}

void CCreateVolumePage4::LoadChoices(CString& fileSystem, int& format, int& quick, int& compress) const
{
    if (const CCreateVolumeSheet* sheet = dynamic_cast<const CCreateVolumeSheet*>(GetParentSheet())) {
        fileSystem = sheet->m_strFileSystem;
        format = sheet->m_nFormat;
        quick = sheet->m_nQuickFormat;
        compress = sheet->m_nCompress;
    }
}

void CCreateVolumePage4::StoreChoices(bool next, int nClusterSize)
{
    if (CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet()))
        StoreChoicesIn(sheet->m_nFormat, sheet->m_strFileSystem, sheet->m_strLabel, sheet->m_nQuickFormat,
                       sheet->m_nCompress, sheet->m_nClusterSize, next, nClusterSize);
}
