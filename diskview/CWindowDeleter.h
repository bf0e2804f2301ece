#pragma once
#include "CEntryDeleter.h"
#include "CWorkerGraveyard.h"

namespace hvdv {

// Deleter of model objects: the window goes first (on the calling user-interface thread, which
// owns it), then the object. An object whose worker thread is still running, or that another
// thread holds busy, is not freed under that thread's feet: CWorkerGraveyard keeps it until it
// is free. Objects without a window (candidates, never-placed spaces) are fine.
template <class T>
class CWindowDeleter : public CEntryDeleter<T> {
public:
    void Delete(T** entry) override
    {
        T* object = *entry;
        if (!object)
            return;
        *entry = nullptr;
        if (object->GetSafeHwnd())
            object->DestroyWindow();
        CWorkerGraveyard::Bury(object);
    }
};

} // namespace hvdv
