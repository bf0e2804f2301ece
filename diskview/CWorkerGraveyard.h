#pragma once
#include "CWorker.h"

#include <cstddef>

// Deferred deletion of workers that are still in use. An owner that drops an object whose
// thread is still running (a busy space that vanished in a rescan, a busy drive row, the rows
// at program end) hands it here instead of deleting it; the object is deleted through its
// virtual destructor once IsInUse() turns false.
//
// Threads: Bury, Reap and Drain run on the user-interface thread (the thread that owns the
// objects' windows, which are destroyed before burial). The dead objects' worker threads only
// signal CWorker::ThreadEndedEvent(); they never touch the graveyard.
class CWorkerGraveyard {
public:
    // Deletes the object now when it is not in use, else keeps it until it is.
    static void Bury(CWorker* worker);
    // Deletes every kept object that is no longer in use; answers how many are still kept.
    static size_t Reap();
    // Reaps until nothing is kept or the time runs out; answers how many are still kept.
    // Messages sent to the calling thread are handled while it waits. Called at program end,
    // before the engine is stopped; what is still kept then is left to the process exit.
    static size_t Drain(DWORD timeoutMs);
    static size_t Count();
};
