#pragma once
// The dialogs behind the disk map's operations, and the error boxes of its workers and of the
// engine. The disk-map library must not depend on the dialogs, so the application installs its
// implementation (CDiskMapDialogs::Install, or a CDiskMapDialogs::Scoped for a limited time);
// until then the library's own CDiskMapDialogs cancels every dialog and shows no error box.
// Threads: every method may be called on any worker thread of the map (the flows run there);
// the implementation shows its dialogs modally over the main window.
#include "DiskMapRequests.h"
#include "EalTypes.h"

namespace hvdv {

class IDiskMapDialogs {
public:
    virtual ~IDiskMapDialogs() = default;

    // ---- operation dialogs: each answers "cancelled" when the user declined ----
    virtual FormatAnswer AskFormat(const FormatRequest& request) = 0;
    virtual ResizeAnswer AskResize(const ResizeRequest& request) = 0;
    virtual LettersAnswer AskLetters(const LettersRequest& request) = 0;
    virtual NewPartitionAnswer AskNewPartition(const NewPartitionRequest& request) = 0;
    virtual CreateVolumeAnswer AskCreateVolume(const CreateVolumeRequest& request) = 0;
    virtual MirrorAnswer AskMirror(const MirrorRequest& request) = 0;
    // Which copy of a mirror to remove, chosen by its disk; nothing when it cannot be shown.
    virtual RemoveCopyAnswer AskCopyToRemove(const RemoveCopyRequest& request) = 0;
    virtual WipeMethodAnswer AskWipeMethod(const WipeMethodRequest& request) = 0;
    virtual void ShowVolumeProperties(const VolumePropertiesRequest& request) = 0;
    virtual void ShowDriveProperties(const DrivePropertiesRequest& request) = 0;
    // The advice to defragment first; true when the user asked for it.
    virtual bool AdviseDefragment() = 0;
    // The warning before an operation through the system's disk service (shown at most once
    // per run, in the rescue environment only); false when the user declined.
    virtual bool ConfirmDiskService() = 0;

    // ---- error boxes ----
    // An error the engine reports on one of its objects. answer: extra box flags on entry,
    // the button chosen on return (IDOK when nobody was asked); may be null.
    virtual void ShowEngineError(int type, long code, long extra, int* answer) = 0;
    // A worker thread that could not be started (the system error code).
    virtual void ShowWorkerError(DWORD error) = 0;
};

} // namespace hvdv
