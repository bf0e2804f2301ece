#pragma once
// The library's own dialogs: used until the application installs its implementation. Every
// dialog answers "cancelled" (no operation runs without the application's dialogs), properties
// show nothing, the disk-service warning is passed, engine errors are answered IDOK without a
// box and a worker that cannot start gets a plain box with the system's text.
#include "IDiskMapDialogs.h"
#include "CReplaceable.h"

namespace hvdv {

class CDiskMapDialogs : public IDiskMapDialogs, public CReplaceable<IDiskMapDialogs, CDiskMapDialogs> {
public:
    FormatAnswer AskFormat(const FormatRequest&) override { return FormatAnswer(); }
    ResizeAnswer AskResize(const ResizeRequest&) override { return ResizeAnswer(); }
    LettersAnswer AskLetters(const LettersRequest&) override { return LettersAnswer(); }
    NewPartitionAnswer AskNewPartition(const NewPartitionRequest&) override { return NewPartitionAnswer(); }
    CreateVolumeAnswer AskCreateVolume(const CreateVolumeRequest&) override { return CreateVolumeAnswer(); }
    MirrorAnswer AskMirror(const MirrorRequest&) override { return MirrorAnswer(); }
    RemoveCopyAnswer AskCopyToRemove(const RemoveCopyRequest&) override { return RemoveCopyAnswer(); }
    WipeMethodAnswer AskWipeMethod(const WipeMethodRequest&) override { return WipeMethodAnswer(); }
    void ShowVolumeProperties(const VolumePropertiesRequest&) override {}
    void ShowDriveProperties(const DrivePropertiesRequest&) override {}
    bool AdviseDefragment() override { return false; }
    bool ConfirmDiskService() override { return true; }
    void ShowEngineError(int type, long code, long extra, int* answer) override;
    void ShowWorkerError(DWORD error) override;
};

} // namespace hvdv
