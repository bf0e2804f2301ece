#include "CWorkerGraveyard.h"

#include <mutex>
#include <vector>

namespace {

struct Graveyard {
    std::mutex lock;
    std::vector<CWorker*> kept;
};

Graveyard& Yard()
{
    static Graveyard* yard = new Graveyard; // outlives static destruction: Drain may run late
    return *yard;
}

} // namespace

void CWorkerGraveyard::Bury(CWorker* worker)
{
    if (!worker)
        return;
    if (!worker->IsInUse()) {
        delete worker;
        return;
    }
    Graveyard& yard = Yard();
    std::lock_guard<std::mutex> guard(yard.lock);
    yard.kept.push_back(worker);
}

size_t CWorkerGraveyard::Reap()
{
    Graveyard& yard = Yard();
    std::vector<CWorker*> ended;
    size_t left = 0;
    {
        std::lock_guard<std::mutex> guard(yard.lock);
        std::vector<CWorker*> still;
        for (CWorker* worker : yard.kept)
            (worker->IsInUse() ? still : ended).push_back(worker);
        yard.kept.swap(still);
        left = yard.kept.size();
    }
    // Deleted outside the lock: a destructor may bury busy children of its own.
    for (CWorker* worker : ended)
        delete worker;
    return ended.empty() ? left : Count();
}

size_t CWorkerGraveyard::Drain(DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        const size_t left = Reap();
        if (left == 0)
            return 0;
        const DWORD spent = ::GetTickCount() - start;
        if (timeoutMs != INFINITE && spent >= timeoutMs)
            return left;
        const DWORD wait = timeoutMs == INFINITE ? 100 : (timeoutMs - spent < 100 ? timeoutMs - spent : 100);
        // Woken when some worker thread ends; the bound covers busy marks ended by other threads.
        // Messages that workers send to this thread's windows are handled meanwhile: a worker
        // blocked in SendMessage to the waiting thread would otherwise never end.
        const HANDLE ended = CWorker::ThreadEndedEvent();
        if (::MsgWaitForMultipleObjects(1, &ended, FALSE, wait, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

size_t CWorkerGraveyard::Count()
{
    Graveyard& yard = Yard();
    std::lock_guard<std::mutex> guard(yard.lock);
    return yard.kept.size();
}
