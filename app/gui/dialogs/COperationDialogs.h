#pragma once
// The product's dialogs behind the disk map's operations: each request fills the real dialog or
// wizard, runs it modally over the main window and reads the answer back. The application
// installs one instance (hvdv::CDiskMapDialogs::Install) before the disk map is built; engine and
// worker errors then show the application's serialised error boxes.
#include "DialogsFramework.h"
#include "IDiskMapDialogs.h"

class COperationDialogs : public hvdv::IDiskMapDialogs
{
public:
    // The buttons of the choice of a mirror's copy to remove (AskCopyToRemove): the first is
    // the default.
    static const int kRemoveFirstCopy = 1001;
    static const int kRemoveSecondCopy = 1002;

    hvdv::FormatAnswer AskFormat(const hvdv::FormatRequest& request) override;
    hvdv::ResizeAnswer AskResize(const hvdv::ResizeRequest& request) override;
    hvdv::LettersAnswer AskLetters(const hvdv::LettersRequest& request) override;
    hvdv::NewPartitionAnswer AskNewPartition(const hvdv::NewPartitionRequest& request) override;
    hvdv::CreateVolumeAnswer AskCreateVolume(const hvdv::CreateVolumeRequest& request) override;
    hvdv::MirrorAnswer AskMirror(const hvdv::MirrorRequest& request) override;
    hvdv::RemoveCopyAnswer AskCopyToRemove(const hvdv::RemoveCopyRequest& request) override;
    hvdv::WipeMethodAnswer AskWipeMethod(const hvdv::WipeMethodRequest& request) override;
    void ShowVolumeProperties(const hvdv::VolumePropertiesRequest& request) override;
    void ShowDriveProperties(const hvdv::DrivePropertiesRequest& request) override;
    bool AdviseDefragment() override;
    bool ConfirmDiskService() override;
    void ShowEngineError(int type, long code, long extra, int* answer) override;
    void ShowWorkerError(DWORD error) override;

private:
    // The disk-service warning's "do not show again" for this run.
    volatile LONG m_diskServiceWarningOff = 0;
};
