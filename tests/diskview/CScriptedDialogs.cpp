/*
 * Implements the scripted dialogs: each Ask method records its request under m_lock, runs the
 * test's while-open action with the lock released, then takes the front of its answer queue, or a
 * default-constructed answer when the queue is empty. The wipe-method dialog keeps a count and its
 * target text rather than the whole request. Property dialogs and worker errors are only recorded;
 * the defragment and disk-service prompts answer from their queues without running any action.
 * Reset drops both actions, every record and every queued answer.
 */
#include "CScriptedDialogs.h"

template <typename Request, typename Answer>
Answer CScriptedDialogs::Ask(std::vector<Request>& requests, std::deque<Answer>& answers, const Request& request)
{
    {
        // The lock is held only around the record, because RunWhileOpen's action may call the
        // script's own methods, which take the same non-recursive mutex.
        std::lock_guard<std::mutex> guard(m_lock);
        requests.push_back(request);
    }
    RunWhileOpen();
    std::lock_guard<std::mutex> guard(m_lock);
    // An unanswered dialog returns a default-constructed Answer; answers are used first in, first
    // out, so two queued answers serve two dialogs in the order they open.
    if (answers.empty())
        return Answer();
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void CScriptedDialogs::RunWhileOpen()
{
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Copying the action under the lock lets WhileOpen or Reset replace m_whileOpen from
        // another thread while the copy runs.
        action = m_whileOpen;
    }
    if (action)
        action();
}

void CScriptedDialogs::WhileOpen(std::function<void()> action)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_whileOpen = std::move(action);
}

hvdv::FormatAnswer CScriptedDialogs::AskFormat(const hvdv::FormatRequest& request)
{
    return Ask(m_formatRequests, m_formatAnswers, request);
}

hvdv::ResizeAnswer CScriptedDialogs::AskResize(const hvdv::ResizeRequest& request)
{
    return Ask(m_resizeRequests, m_resizeAnswers, request);
}

hvdv::LettersAnswer CScriptedDialogs::AskLetters(const hvdv::LettersRequest& request)
{
    return Ask(m_lettersRequests, m_lettersAnswers, request);
}

hvdv::NewPartitionAnswer CScriptedDialogs::AskNewPartition(const hvdv::NewPartitionRequest& request)
{
    return Ask(m_newPartitionRequests, m_newPartitionAnswers, request);
}

hvdv::CreateVolumeAnswer CScriptedDialogs::AskCreateVolume(const hvdv::CreateVolumeRequest& request)
{
    return Ask(m_createVolumeRequests, m_createVolumeAnswers, request);
}

hvdv::MirrorAnswer CScriptedDialogs::AskMirror(const hvdv::MirrorRequest& request)
{
    return Ask(m_mirrorRequests, m_mirrorAnswers, request);
}

hvdv::RemoveCopyAnswer CScriptedDialogs::AskCopyToRemove(const hvdv::RemoveCopyRequest& request)
{
    return Ask(m_copyRequests, m_copyAnswers, request);
}

hvdv::WipeMethodAnswer CScriptedDialogs::AskWipeMethod(const hvdv::WipeMethodRequest& request)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_wipeRequests;
        m_wipeTargets.push_back(request.target);
    }
    RunWhileOpen();
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_wipeAnswers.empty())
        return hvdv::WipeMethodAnswer();
    const hvdv::WipeMethodAnswer answer = m_wipeAnswers.front();
    m_wipeAnswers.pop_front();
    return answer;
}

void CScriptedDialogs::ShowVolumeProperties(const hvdv::VolumePropertiesRequest& request)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_volumeProperties.push_back(request);
}

void CScriptedDialogs::ShowDriveProperties(const hvdv::DrivePropertiesRequest& request)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_driveProperties.push_back(request);
}

bool CScriptedDialogs::AdviseDefragment()
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_defragRequests;
    // With nothing queued, the defragment advice is declined.
    if (m_defragAnswers.empty())
        return false;
    const bool answer = m_defragAnswers.front();
    m_defragAnswers.pop_front();
    return answer;
}

bool CScriptedDialogs::ConfirmDiskService()
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_diskServiceRequests;
    // With the queue empty, the answer is m_diskServiceDefault, which stays true unless
    // SetDiskServiceDefault changed it.
    if (m_diskServiceAnswers.empty())
        return m_diskServiceDefault;
    const bool answer = m_diskServiceAnswers.front();
    m_diskServiceAnswers.pop_front();
    return answer;
}

void CScriptedDialogs::ShowEngineError(int type, long code, long extra, int* answer)
{
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_engineErrors.push_back({type, code, extra});
        action = m_whileErrorShown;
    }
    // The action runs unlocked on the reporting thread after the error is recorded, so it can
    // already see this error through EngineErrors.
    if (action)
        action();
    // A null answer pointer is skipped; otherwise every error is acknowledged with IDOK.
    if (answer)
        *answer = IDOK;
}

void CScriptedDialogs::WhileErrorShown(std::function<void()> action)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_whileErrorShown = std::move(action);
}

void CScriptedDialogs::ShowWorkerError(DWORD error)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_workerErrors.push_back(error);
}

void CScriptedDialogs::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_whileOpen = nullptr;
    m_whileErrorShown = nullptr;
    m_formatRequests.clear();
    m_resizeRequests.clear();
    m_lettersRequests.clear();
    m_newPartitionRequests.clear();
    m_createVolumeRequests.clear();
    m_mirrorRequests.clear();
    m_copyRequests.clear();
    m_volumeProperties.clear();
    m_driveProperties.clear();
    m_engineErrors.clear();
    m_workerErrors.clear();
    m_wipeRequests = m_defragRequests = m_diskServiceRequests = 0;
    m_wipeTargets.clear();
    // The disk-service default goes back to true along with the cleared counters.
    m_diskServiceDefault = true;
    m_formatAnswers.clear();
    m_resizeAnswers.clear();
    m_lettersAnswers.clear();
    m_newPartitionAnswers.clear();
    m_createVolumeAnswers.clear();
    m_mirrorAnswers.clear();
    m_copyAnswers.clear();
    m_wipeAnswers.clear();
    m_defragAnswers.clear();
    m_diskServiceAnswers.clear();
}
