#pragma once
// The dialogs of the map's operations as a script: every request is recorded, every answer
// comes from a queue filled by the test (an empty queue answers "cancelled"). Installed for
// its own lifetime. Requests arrive on the map's worker threads; the test reads them on its
// own, so everything is behind one lock.
#include "CDiskMapDialogs.h"

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class CScriptedDialogs : public hvdv::IDiskMapDialogs {
public:
    CScriptedDialogs() : m_scope(*this) {}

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

    // ---- the script ----
    void AnswerFormat(const hvdv::FormatAnswer& a) { Push(m_formatAnswers, a); }
    void AnswerResize(const hvdv::ResizeAnswer& a) { Push(m_resizeAnswers, a); }
    void AnswerLetters(const hvdv::LettersAnswer& a) { Push(m_lettersAnswers, a); }
    void AnswerNewPartition(const hvdv::NewPartitionAnswer& a) { Push(m_newPartitionAnswers, a); }
    void AnswerCreateVolume(const hvdv::CreateVolumeAnswer& a) { Push(m_createVolumeAnswers, a); }
    void AnswerMirror(const hvdv::MirrorAnswer& a) { Push(m_mirrorAnswers, a); }
    void AnswerCopyToRemove(const hvdv::RemoveCopyAnswer& a) { Push(m_copyAnswers, a); }
    void AnswerWipeMethod(const hvdv::WipeMethodAnswer& a) { Push(m_wipeAnswers, a); }
    void AnswerDefragment(bool a) { Push(m_defragAnswers, a); }
    void AnswerDiskService(bool a) { Push(m_diskServiceAnswers, a); }
    // The disk-service answer once the queue is empty (true at first and after Reset).
    void SetDiskServiceDefault(bool a)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_diskServiceDefault = a;
    }
    // Runs while a dialog is "open" (on the flow's thread), before it answers.
    void WhileOpen(std::function<void()> action);
    // Runs while an engine error is "shown" (on the thread the engine reported it on).
    void WhileErrorShown(std::function<void()> action);

    // ---- what was asked (copies) ----
    struct EngineError {
        int type;
        long code;
        long extra;
    };
    std::vector<hvdv::FormatRequest> FormatRequests() const { return Copy(m_formatRequests); }
    std::vector<hvdv::ResizeRequest> ResizeRequests() const { return Copy(m_resizeRequests); }
    std::vector<hvdv::LettersRequest> LettersRequests() const { return Copy(m_lettersRequests); }
    std::vector<hvdv::NewPartitionRequest> NewPartitionRequests() const { return Copy(m_newPartitionRequests); }
    std::vector<hvdv::CreateVolumeRequest> CreateVolumeRequests() const { return Copy(m_createVolumeRequests); }
    std::vector<hvdv::MirrorRequest> MirrorRequests() const { return Copy(m_mirrorRequests); }
    std::vector<hvdv::RemoveCopyRequest> CopyToRemoveRequests() const { return Copy(m_copyRequests); }
    std::vector<hvdv::VolumePropertiesRequest> VolumePropertiesRequests() const { return Copy(m_volumeProperties); }
    std::vector<hvdv::DrivePropertiesRequest> DrivePropertiesRequests() const { return Copy(m_driveProperties); }
    int WipeMethodRequests() const { return Read(m_wipeRequests); }
    // What each wipe-method dialog said it overwrites, in order.
    std::vector<CString> WipeMethodTargets() const { return Copy(m_wipeTargets); }
    int DefragmentAdvices() const { return Read(m_defragRequests); }
    int DiskServiceWarnings() const { return Read(m_diskServiceRequests); }
    std::vector<EngineError> EngineErrors() const { return Copy(m_engineErrors); }
    std::vector<DWORD> WorkerErrors() const { return Copy(m_workerErrors); }
    // Forgets every request and every unused answer.
    void Reset();

    CScriptedDialogs(const CScriptedDialogs&) = delete;
    CScriptedDialogs& operator=(const CScriptedDialogs&) = delete;

private:
    template <typename T>
    void Push(std::deque<T>& queue, const T& value)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        queue.push_back(value);
    }
    template <typename T>
    std::vector<T> Copy(const std::vector<T>& items) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return items;
    }
    int Read(const int& value) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return value;
    }
    // Records the request, runs the open action and takes the next answer (or the default).
    template <typename Request, typename Answer>
    Answer Ask(std::vector<Request>& requests, std::deque<Answer>& answers, const Request& request);
    void RunWhileOpen();

    mutable std::mutex m_lock;
    std::function<void()> m_whileOpen;
    std::function<void()> m_whileErrorShown;
    std::vector<hvdv::FormatRequest> m_formatRequests;
    std::vector<hvdv::ResizeRequest> m_resizeRequests;
    std::vector<hvdv::LettersRequest> m_lettersRequests;
    std::vector<hvdv::NewPartitionRequest> m_newPartitionRequests;
    std::vector<hvdv::CreateVolumeRequest> m_createVolumeRequests;
    std::vector<hvdv::MirrorRequest> m_mirrorRequests;
    std::vector<hvdv::RemoveCopyRequest> m_copyRequests;
    std::vector<hvdv::VolumePropertiesRequest> m_volumeProperties;
    std::vector<hvdv::DrivePropertiesRequest> m_driveProperties;
    std::vector<EngineError> m_engineErrors;
    std::vector<DWORD> m_workerErrors;
    int m_wipeRequests = 0;
    std::vector<CString> m_wipeTargets;
    int m_defragRequests = 0;
    int m_diskServiceRequests = 0;
    bool m_diskServiceDefault = true;
    std::deque<hvdv::FormatAnswer> m_formatAnswers;
    std::deque<hvdv::ResizeAnswer> m_resizeAnswers;
    std::deque<hvdv::LettersAnswer> m_lettersAnswers;
    std::deque<hvdv::NewPartitionAnswer> m_newPartitionAnswers;
    std::deque<hvdv::CreateVolumeAnswer> m_createVolumeAnswers;
    std::deque<hvdv::MirrorAnswer> m_mirrorAnswers;
    std::deque<hvdv::RemoveCopyAnswer> m_copyAnswers;
    std::deque<hvdv::WipeMethodAnswer> m_wipeAnswers;
    std::deque<bool> m_defragAnswers;
    std::deque<bool> m_diskServiceAnswers;
    hvdv::CDiskMapDialogs::Scoped m_scope;
};
