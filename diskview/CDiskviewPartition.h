#pragma once
#include "CDiskviewPartGui.h"
#include "tCUsedSpace.h"

// A used space: primary partition, logical drive or volume part. Carries the role flags
// (0x1 primary, 0x2 logical, 0x4 boot files, 0x8 active, 0x10 Windows folder, 0x40 page file).
class CDiskviewPartition : public hvdv::tCUsedSpace<CDiskviewPartGui> {
public:
    enum : int { kRolePrimary = 0x1, kRoleLogical = 0x2 };

    ~CDiskviewPartition() override;

    wchar_t DriveLetter() override { return GetDriveLetter(); }
    CString FileSystemName() override;
    __int64 FreeBytes() override { return GetSizeFree(); }
    DWORD GetId() override { return tCDevice::GetId(); }
    int StoredValue() override { return m_roles; }
    int RegionPosition() override { return GetRegionPosition(); }
    __int64 UsedSize() override { return GetUsedBytes(); }

    int Roles() const { return m_roles; }

    // The roles the space plays for the running system (Windows folder, boot files, page
    // file, active mark), found from the engine and the system; answers the active mark.
    int FindRoles();
    // "NTFS", "FAT" or "FAT32".
    bool IsFileSystemKnown();
    // Deletes the partition (a volume part: its volume) after the confirmation its roles and
    // file system call for; answers whether the engine deleted it. Runs on the row's worker.
    bool Delete();
    // Opens the volume in the Windows shell.
    void Explore();
    // Keeps the active role in step after the active mark moved.
    void SetActiveRole(bool active) { m_roles = active ? (m_roles | 0x8) : (m_roles & ~0x8); }

    CString Line1() override;
    CString Line2() override;
    CString Line3() override;
    bool LineWarning() override { return IsBusyNow(); }
    CString StatusText() override;
    std::wstring GetToolTipText() override;
    hvdv::SpaceFacts Facts() override;
    void GetInfo(hvdv::DeviceInfo& info) override;

protected:
    // The engine call of Delete.
    virtual bool DeleteEntry() { return DeletePartition() != 0; }
    CDiskviewPartition(hvdv::EDeviceType kind, int index);
    void AddRoles(int roles) { m_roles |= roles; }

private:
    int m_roles = 0;
};
