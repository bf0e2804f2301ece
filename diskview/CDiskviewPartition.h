#pragma once
#include "CDiskviewPartGui.h"
#include "DiskCommandRules.h"
#include "DiskMapRequests.h"
#include "tCUsedSpace.h"

#include <atomic>
#include <string>
#include <vector>

// A used space: primary partition, logical drive or volume part. Carries the role flags
// (hvdv::role: primary, logical, boot files, active, Windows folder, page file).
class CDiskviewPartition : public hvdv::tCUsedSpace<CDiskviewPartGui> {
public:
    bool WipeHasWritten() const override { return m_wipeWritten.load(); }
    // The name the wipe that runs was asked under (its label goes with the file system at the
    // first written step); read once WipeHasWritten, which is set after it.
    std::wstring WipeTargetName() const { return m_wipeName; }
    // The resize flow's check of the file system: at most kCheckWaits waits of kCheckWaitMs.
    enum : int { kCheckWaits = 80, kCheckWaitMs = 250 };
    // The completion messages of the resize flow (error type 3 of the engine's report).
    enum : long {
        kCompletionReport = 3,
        kResizeDoneCode = 6,
        kCheckWarningCode = 8,
        kMoveDoneCode = 10,
        kMoveResizeDoneCode = 11
    };

    ~CDiskviewPartition() override;

    wchar_t DriveLetter() override { return GetDriveLetter(); }
    CString FileSystemName() override;
    __int64 FreeBytes() override { return GetSizeFree(); }
    DWORD GetId() override { return tCDevice::GetId(); }
    int StoredValue() override { return m_roles; }
    int RegionPosition() override { return GetRegionPosition(); }
    __int64 UsedSize() override { return GetUsedBytes(); }

    int Roles() const { return m_roles; }
    hvdv::IUsedSpace* AsUsedSpace() override { return this; }

    // The roles the space plays for the running system (Windows folder, boot files, page
    // file, active mark), found from the engine and the system; answers the active mark.
    int FindRoles();
    // "NTFS", "FAT" or "FAT32".
    bool IsFileSystemKnown();
    // A file system the engine cannot read (RAW): its data could lie anywhere in it.
    bool HasUnknownContents();
    // Another operating system may keep its data here: Windows cannot read its file system
    // (RAW), or the engine names none and this program did not just make it.
    bool MayHoldOtherSystemData();
    // The volumes mounted in folders on this one, which its delete, format or wipe takes from
    // them, and those reached only through them, which lose their path, as the questions name
    // them (hvdv::FoldersLostText); empty when none.
    std::wstring FoldersLostText();
    // The roots the volume is reached by: its letter ("E:") and its own mount folders; the
    // folders below them lie on its file system or on volumes mounted there.
    std::vector<std::wstring> MountRoots();
    // The computer starts from this partition, by the one rule over every disk of the map
    // (hvdv::StartingSpaces): it holds the boot files, or, where none are found, it is the active
    // partition (the EFI system partition of a GPT disk) of the disk that holds Windows.
    bool StartsComputer();
    // The one question before a change to such a partition: it names the partition and its
    // size and says that the computer may not start. True when the user said OK.
    bool ConfirmStartingChange(hvdv::StartingChange change);
    // Deletes the partition (a volume part: its volume) after the confirmation its roles and
    // file system call for; answers whether the engine deleted it. Runs on the row's worker;
    // neither the space nor the asking row shows an operation while the question waits.
    bool Delete(CDiskviewDevice* askingRow = nullptr);
    // Opens the volume in the Windows shell.
    void Explore();

    // ---- operations ----
    // The space's own worker runs the pending code: 1 and 14 format, 5 wipe the free space,
    // 6 wipe the partition, 21 restart the volume; any other code does nothing.
    void Run() override;
    // The format flow: the format dialog, the question that names what is lost (unless the
    // space holds nothing), then the engine format under the process-wide format lock (busy
    // with code 14, or 1 for a quick format). Space worker.
    void Format();
    // The space as the questions before a format or a wipe name it: for a part of a volume
    // with several parts, the whole volume.
    virtual hvdv::LossTarget LossTargetNow();
    // What the format dialog offers its file systems and clusters for: the size a new file
    // system covers and the largest sector under it (the whole volume, over all its disks, for
    // a part of a volume with several parts).
    virtual hvdv::FormatRequest FormatRequestNow();
    // The space as every question names it: label and letter, or "the partition on Disk 1",
    // "the volume on Disks 2 and 3" (hvdv::SpaceQuestionName); withDisks: a named space says its
    // disks too. A part of a volume with several parts names every disk of the volume.
    std::wstring QuestionName(bool withDisks);
    virtual hvdv::SpaceNaming NamingNow();
    using CEal::Format;
    // The format of a new partition or volume after its wizard: busy with code 1 (quick) or 14
    // around the engine format, under the format lock; an empty label becomes string
    // defaultLabelId. Nothing without a file system. Answers whether the engine formatted it.
    bool FormatNewEntry(const hvdv::FormatChoice& choice, UINT defaultLabelId);
    // Marks the space as made by this program just now (its creation's worker): until it holds
    // a file system, its format asks nothing. Any other space's format asks.
    void MarkCreatedHere() { m_createdHere.store(1); }
    // Resize and move with the resize dialog, the confirmation, the engine and the check of the
    // file system. Runs on the row's worker inside the row's busy bracket of the space (12).
    // The resize flow; the row whose worker runs it shows no operation until the user confirmed.
    void ResizeMove(CDiskviewDevice* askingRow = nullptr);
    // Drive letter, mount folders and label with the letter dialog. Row's worker; the space and
    // the row whose worker asks show no operation while the dialog waits.
    virtual void ChangeLettersAndPaths(CDiskviewDevice* askingRow = nullptr);
    // The wipes, each asked once before anything is destroyed. Space worker.
    void WipePartition();
    void WipeFreeSpace();
    // Defragments with code 13 shown while the engine runs, then the previous code again;
    // answers the engine's result.
    bool Defragment();
    // Ejects the medium (the optical row rescans and refreshes after it).
    bool Eject();
    // The properties dialog of the space. User-interface thread or row worker.
    void ShowProperties();
    // The properties record: what the dialog shows (also read by tests).
    hvdv::VolumePropertiesRequest PropertiesRequest();

    // A whole wipe the engine refuses because files are open on the volume is told naming the
    // volume, and the cancel of one that had written anything says that the file system is gone;
    // every other report goes the common way.
    void ReportError(EErrorType type, long code, long extra, int* answer) override;
    // Notes that the running wipe has written (its callback heard of a step), then the common way.
    int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error, int last) override;
    // Set by the engine when a format or a check has finished (read by the resize flow).
    int Done() override;
    bool IsFormatDone() const { return m_formatDone.load() != 0; }
    // True while the format waits for another format to finish (status text IDS_PROGRESS_WAITING_FOR_FORMAT first).
    bool IsWaitingForFormatLock() const { return m_waitingForFormatLock.load() != 0; }
    // Switches a primary partition to a logical drive or back (the engine's SwitchLogicalPrimary);
    // a primary partition the engine refuses for want of room for its boot record is told so.
    bool SwitchKind();
    // Keeps the active role in step after the active mark moved.
    void SetActiveRole(bool active)
    {
        const int flag = static_cast<int>(hvdv::role::Active);
        m_roles = active ? (m_roles | flag) : (m_roles & ~flag);
    }

    CString Line1() override;
    CString Line2() override;
    CString Line3() override;
    bool LineWarning() override { return ShowsOperation(); }
    CString StatusText() override;
    std::wstring GetToolTipText() override;
    hvdv::SpaceFacts Facts() override;
    void GetInfo(hvdv::DeviceInfo& info) override;
    // The lines are the record's title, its size and file system, its status and roles.
    void LookAndInfoInto(hvdv::SpaceLook& look, PartInfo& info) override;
    // Line1 .. Line3 written straight into the look's texts (a rescan makes every block's look).
    void WriteLines(hvdv::SpaceLook& look) override;

protected:
    // The engine format itself, under the format lock; false when the wait was cancelled or
    // the engine failed.
    bool RunLockedFormat(const hvdv::FormatChoice& choice);
    // Asked once after the format dialog's OK; true when the format may go on.
    bool ConfirmFormat();
    // The limits the resize dialog gets: neighbouring free regions, base, start, size, minimum.
    hvdv::ResizeRequest GatherResizeLimits();
    // The mount folders the letters dialog removed and added, in that order, up to the first the
    // engine refuses; then one box says what was done (done, with the label and letter before),
    // what was not and why.
    void ChangeMountFolders(const hvdv::LettersAnswer& answer, std::vector<std::wstring>& done);
    // Before the volume is left without a letter or a mount folder: the question names the
    // volumes mounted on it that no path reaches meanwhile. True to go on (also when none).
    bool ConfirmUnreachedFolders(const hvdv::LettersAnswer& answer);
    // Why the engine refused the folder (code: its result).
    std::wstring MountFolderRefusalText(const std::wstring& path, bool add, long code);
    // While a mount folder changes, the engine's refusal is kept for that box instead of shown;
    // true when it was kept.
    bool KeepPathRefusal(EErrorType type, long code, int* answer);
    // The one question after the resize dialog's OK (a move named as a move, moveOffset bytes
    // from where it lies); true on its Yes alone.
    bool ConfirmResizeMove(const hvdv::ResizeRequest& limits, const hvdv::ResizeAnswer& answer, __int64 moveOffset);
    // The free region (unallocated, or free space for a logical drive) at a region position of
    // the space's container: its start and size; false when there is none.
    bool FreeRegionAt(int position, hvdv::EDeviceType kind, __int64& start, __int64& size);
    // For a logical drive: the first of several whose next drive starts where it ends, which
    // the engine does not make primary (the extended partition would start on the next drive's
    // first sector, with no room for its boot record).
    bool NextDriveAtItsEnd();
    // The engine call of Delete.
    virtual bool DeleteEntry() { return DeletePartition() != 0; }
    // What else a deletion takes with it that its question must say first; empty when nothing.
    virtual std::wstring DeleteAlsoLoses() { return std::wstring(); }
    // What a wipe of the whole space or of its free space leaves as it was, which its note must
    // name; empty when it writes everything.
    virtual std::wstring WipeLeavesUnwritten() { return std::wstring(); }
    // The disks a wipe of the whole space writes, when it leaves some member unwritten (its note
    // says what is overwritten only of those); empty when it writes everything.
    virtual std::vector<int> WipeWrittenDisks() { return {}; }
    // The disk set offline that holds the space (or a part of its volume), which takes no change,
    // not even a deletion; -1 when none.
    virtual int OfflineDiskHolding();
    // What the delete question says first of data it cannot read; empty for the engine's own
    // word on an unknown file system (OtherSystemDataText).
    virtual std::wstring UnreadableDataText() { return std::wstring(); }
    // What the map's host knows this space by (CLastKnownFileSystems): the partition by its id.
    virtual hvdv::FileSystemKey FileSystemKeyNow() { return {hvdv::FileSystemKey::Kind::Partition, GetId()}; }
    CDiskviewPartition(hvdv::EDeviceType kind, int index);
    void AddRoles(int roles) { m_roles |= roles; }

private:
    // The role text, empty while busy (the status says what runs).
    CString RolesText();

    int m_roles = 0;
    std::atomic<int> m_formatDone{0};
    std::atomic<int> m_waitingForFormatLock{0};
    std::atomic<int> m_createdHere{0};
    std::atomic<int> m_keepingPathRefusal{0};
    std::atomic<long> m_pathRefusal{0};
    std::atomic<bool> m_wipeWritten{false};
    std::atomic<bool> m_switchingKind{false}; // SwitchKind runs
    // The running wipe's target as its question named it (the wipe's worker only): once the
    // file system is gone, its label is too.
    std::wstring m_wipeName;
};
