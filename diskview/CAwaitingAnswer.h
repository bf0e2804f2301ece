#pragma once
#include "CDiskviewDevice.h"

#include <initializer_list>
#include <vector>

namespace hvdv {

// While an operation's dialog waits for the user, its space (and the row whose worker asks)
// is held busy but shows no progress: nothing runs until the user has said OK. The flag goes
// when the scope ends, whatever the answer. Used on the worker that shows the dialog.
class CAwaitingAnswer {
public:
    explicit CAwaitingAnswer(std::initializer_list<CDiskviewDevice*> devices) : m_devices(devices) { Set(true); }
    ~CAwaitingAnswer() { Set(false); }
    // The operation starts (or a step of it runs between two questions): progress shows.
    void End() { Set(false); }
    // Another question before the operation goes on.
    void Resume() { Set(true); }
    CAwaitingAnswer(const CAwaitingAnswer&) = delete;
    CAwaitingAnswer& operator=(const CAwaitingAnswer&) = delete;

private:
    void Set(bool awaiting)
    {
        for (CDiskviewDevice* device : m_devices)
            if (device)
                device->SetAwaitingAnswer(awaiting);
    }

    std::vector<CDiskviewDevice*> m_devices;
};

} // namespace hvdv
