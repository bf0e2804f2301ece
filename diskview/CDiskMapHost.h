#pragma once
// The disk map's host: what its rows and spaces reach (IDiskMapHost), the row lock, and the
// operations over several disks with the busy state of the volumes they hold. The map makes one,
// attaches itself and detaches under the row lock as it goes; rows and spaces hold the host
// shared, so it lives until the last worker that may call it has ended. Without a map the host
// finds no rows, enables nothing and selects nothing, but a volume operation that began still
// ends on every part it made busy.
#include "CLastKnownFileSystems.h"
#include "CMultiDiskVolumeFlows.h"
#include "CVolumeFactsCache.h"
#include "IDiskMapHost.h"
#include "IDiskMapRows.h"

#include <atomic>
#include <functional>

class CDiskviewPartition;

class CDiskMapHost : public IDiskMapHost, public IDiskMapRows {
public:
    CDiskMapHost() = default;
    CDiskMapHost(const CDiskMapHost&) = delete;
    CDiskMapHost& operator=(const CDiskMapHost&) = delete;

    // The map, on its thread; it detaches holding the row lock, so a walk of the rows under the
    // lock never meets a map that is going.
    void Attach(IDiskMapRows* map);
    void Detach(IDiskMapRows* map);
    // The map's window, which the posts go to (set once the map has made it). Read without the
    // row lock: a row's worker posts as it ends, also while the map's thread holds the lock and
    // waits; a window that is gone takes no message.
    void SetPostWindow(HWND window) { m_postWindow = window; }
    CMultiDiskVolumeFlows& VolumeFlows() { return m_volumeFlows; }

    // ---- IDiskMapRows: the attached map's, none once it is gone ----
    CCriticalSection& RowLock() override { return m_rowLock; }
    int RowCount() const override;
    CDiskViewDrive* Row(int index) const override;
    HWND MapWindow() const override;
    void SelectEntryFromWorker(DWORD id) override;
    bool IsCommandEnabled(DWORD mask) override;
    hvdv::ChildAnswer CommandAnswers() override;
    void SelectEntry(DWORD id) override;
    void SelectDrive(DWORD id) override;

    // ---- the selection's meaning (set by the map on its thread) ----
    // The entry the report list chose as its whole volume; 0 clears it.
    void SetWholeVolumeEntry(DWORD id) { m_wholeVolumeEntry.store(id); }
    // The entry whose context menu gave the command, taken once: false when the last menu
    // gave another command (or none); the kept target is dropped either way.
    struct MenuTarget {
        UINT command = 0;
        DWORD id = 0;
        bool drive = false;
        bool wholeVolume = false;
    };
    bool TakeMenuTarget(UINT command, MenuTarget* target);
    // The user chose to close the program: it closes once what runs has stopped or ended.
    void SetClosing() { m_closing.store(true); }

    // ---- IDiskMapHost ----
    bool IsChosenAsWholeVolume(DWORD id) override { return id != 0 && m_wholeVolumeEntry.load() == id; }
    bool IsClosing() override { return m_closing.load(); }
    void KeepMenuTarget(UINT command, DWORD id, bool drive) override;
    void FindPartOfVolumeOn(DWORD unique, int disk, hvdv::CSpaceSnapshot& found) override
    {
        found = m_volumeFlows.PartOfVolumeOn(unique, disk);
    }
    void SelectAndFocus(DWORD id) override;
    void SelectDriveAndFocus(DWORD id) override;
    void PostRebuild() override;
    void PostRebuildAfterCopyStart() override;
    void PostCheckWidth() override;
    void WorkerReleasing() override { ++m_releasesPending; }
    void PostWorkerReleased() override;
    // Whether a worker's release is still to be shown; the map's thread takes each one shown.
    bool ReleasesPending() const { return m_releasesPending.load() > 0; }
    void ReleaseShown() { --m_releasesPending; }
    bool HoldsRowLockOrHasNoMap() override;
    std::vector<DWORD> StartingEntries() override;
    std::vector<hvdv::MountedFolder> FoldersOn(const std::vector<std::wstring>& roots) override;
    std::wstring MountRootOf(const std::wstring& folder) override;
    void BeginVolumeOperation(DWORD unique, hvdv::OperationCode code) override
    {
        m_volumeFlows.BeginVolumeOperation(unique, code);
    }
    void EndVolumeOperation(DWORD unique) override { m_volumeFlows.EndVolumeOperation(unique); }
    void ResetVolumeOperation(DWORD unique) override { m_volumeFlows.ResetVolumeOperation(unique); }
    void CancelVolumeOperation(DWORD unique) override { m_volumeFlows.CancelVolumeOperation(unique); }
    void SetVolumeAwaitingAnswer(DWORD unique, hvdv::Awaiting stage) override
    {
        m_volumeFlows.SetVolumeAwaitingAnswer(unique, stage);
    }
    void ShareVolumePercent(DWORD unique, int percent, CDiskviewPartGui* from) override
    {
        m_volumeFlows.ShareVolumePercent(unique, percent, from);
    }
    void NotifyVolumeRows(DWORD unique) override { m_volumeFlows.NotifyVolumeRows(unique); }
    void RelayoutVolumeRows(DWORD unique) override { m_volumeFlows.RelayoutVolumeRows(unique); }
    std::vector<hvdv::VolumeMember> VolumeMembers(DWORD unique) override { return m_volumeFlows.VolumeMembers(unique); }
    std::vector<int> DisksOfVolume(DWORD unique) override { return m_volumeFlows.DisksOfVolume(unique); }
    int BusyDiskOfVolume(DWORD unique) override { return m_volumeFacts.BusyDiskOfVolume(unique); }
    void VolumeFactsChanged() override { m_volumeFacts.Forget(); }
    void NoteFileSystem(const hvdv::FileSystemKey& space, const std::wstring& fileSystem) override
    {
        m_fileSystems.Note(space, fileSystem);
    }
    void NoteWipedOver(const hvdv::FileSystemKey& space) override { m_fileSystems.NoteWipedOver(space); }
    std::wstring LastKnownFileSystem(const hvdv::FileSystemKey& space) override { return m_fileSystems.Of(space); }
    bool WipedOver(const hvdv::FileSystemKey& space) override { return m_fileSystems.WipedOver(space); }
    bool RunVolumeSizeWizard(DWORD unique, __int64* sizeDelta, bool* defragment, std::vector<SPair>* shares,
                             hvdv::VolumeWizardMode mode) override
    {
        return m_volumeFlows.RunVolumeSizeWizard(unique, sizeDelta, defragment, shares, mode);
    }

private:
    // Visits every partition and volume part of the map under the row lock and each row's
    // child lock (neither a rebuild nor a reconciliation changes the rows meanwhile).
    void ForEachPartition(const std::function<void(CDiskviewPartition&)>& visit);
    // The map's window read under the row lock (the map may be going on its thread).
    HWND LockedMapWindow();
    // Gives the attached map's window the focus (its thread).
    void FocusMap();

    std::atomic<DWORD> m_wholeVolumeEntry{0};
    std::atomic<bool> m_closing{false};
    MenuTarget m_menuTarget; // the map's thread only
    CCriticalSection m_rowLock;
    std::atomic<IDiskMapRows*> m_map{nullptr};
    std::atomic<HWND> m_postWindow{nullptr};
    std::atomic<int> m_releasesPending{0};
    CMultiDiskVolumeFlows m_volumeFlows{*this};
    hvdv::CVolumeFactsCache m_volumeFacts;
    hvdv::CLastKnownFileSystems m_fileSystems;
};
