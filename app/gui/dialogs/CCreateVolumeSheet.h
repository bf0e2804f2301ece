// CCreateVolumeSheet: the create-volume wizard, a property sheet in wizard mode for spanned,
// striped, mirrored and RAID-5 volumes (all five pages) and for the two volume-size wizards
// (pages 1, 2 and 5). The disk view hands it the candidate disks, runs it and acts only on
// ID_WIZFINISH, reading the members, the volume size, the letter and the format choices. Used
// on the thread that runs it.
#pragma once

#include "DiskMapRequests.h"
#include "DialogsFramework.h"

#include <vector>

class CCreateVolumeSheet : public CPropertySheet
{
public:
    CCreateVolumeSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void SetVolumeSizeMode1() { m_nMode = static_cast<int>(hvdv::VolumeWizardMode::Extend); }
    void SetVolumeSizeMode2() { m_nMode = static_cast<int>(hvdv::VolumeWizardMode::Resize); }
    // Records with word 0 set start as members, the others as available disks.
    void SetDiskList(const std::vector<_DISK_INFO_ADV>& disks);
    const std::vector<_DISK_INFO_ADV>& GetMemberDisks() const { return m_members; }
    ULONGLONG GetVolumeSize() const { return static_cast<ULONGLONG>(m_llVolumeSize); }
    int GetCaptionId() const { return m_nCaptionId; }

    static std::vector<CString> SummaryLines(const CCreateVolumeSheet& sheet);

    wchar_t m_cLetter = 0;
    LONGLONG m_llVolumeSize = 0;
    CString m_strFileSystem;
    int m_nClusterSize = 0;
    CString m_strLabel;
    int m_nMode = 0; // a hvdv::VolumeWizardMode: create a volume, or a volume-size wizard
    int m_nQuickFormat = 1;
    int m_nCompress = 0;
    int m_nFormat = 1;
    int m_nNoLetter = 0;
    int m_nSectorSize = 512; // the largest sector of the candidate disks: no cluster is smaller
    CString m_strReachNote; // why room on a candidate disk is not offered (empty: none)
    bool m_bKeepsSize = false; // the volume's contents are unknown: no member becomes smaller
    int m_nShrinkDisk = -1; // the volume-size wizards: the one disk whose member may become smaller
    LONGLONG m_llShrinkRoom = 0; // and by how much at most
    hvdv::FileSystemLimit m_sizeLimit; // the volume-size wizards: the file system's largest size
    std::vector<_DISK_INFO_ADV> m_available;
    std::vector<_DISK_INFO_ADV> m_members;
    // The volume-size wizards: the disks as they were handed in (each with its share of the
    // volume) and the volume's extents in its order; the summary shows the extents the answer
    // makes.
    std::vector<_DISK_INFO_ADV> m_candidates;
    std::vector<hvdv::VolumeExtent> m_extents;
    // The members with the sizes chosen before a defragmentation: the disk page takes them again
    // (empty: none).
    std::vector<_DISK_INFO_ADV> m_chosen;

private:
    int m_nCaptionId;
};
