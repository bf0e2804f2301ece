#pragma once
#include "CDiskviewDevice.h"

#include <initializer_list>
#include <vector>

namespace hvdv {

// While an operation's dialog waits for the user, its space (and the row whose worker asks)
// is held busy but shows no progress: nothing runs until the user has said OK. When the scope
// ends, whatever the answer, each object waits for what it waited for before: a question asked
// inside another flow's scope (the wipe method's dialog inside the wipe's) leaves that flow
// still waiting for the user, so a close kept behind the dialogs never finds a gap between
// them in which the flow looks started. Used on the worker that shows the dialog.
class CAwaitingAnswer {
public:
    explicit CAwaitingAnswer(std::initializer_list<CDiskviewDevice*> devices) : m_devices(devices)
    {
        for (CDiskviewDevice* device : m_devices)
            m_before.push_back(device ? device->AwaitingStage() : Awaiting::Nothing);
        Set(Awaiting::Answer);
    }
    ~CAwaitingAnswer()
    {
        for (size_t i = 0; i < m_devices.size(); ++i)
            if (m_devices[i])
                m_devices[i]->SetAwaitingStage(m_before[i]);
    }
    // The operation starts (or a step of it runs between two questions): progress shows.
    void End() { Set(Awaiting::Nothing); }
    // Another question before the operation goes on.
    void Resume() { Set(Awaiting::Answer); }
    // The user has answered and the engine call begins, but nothing shows until its first
    // progress (a refusal before it names the target as it was asked): it runs for a close.
    void AwaitFirstProgress() { Set(Awaiting::FirstProgress); }
    CAwaitingAnswer(const CAwaitingAnswer&) = delete;
    CAwaitingAnswer& operator=(const CAwaitingAnswer&) = delete;

private:
    void Set(Awaiting stage)
    {
        for (CDiskviewDevice* device : m_devices)
            if (device)
                device->SetAwaitingStage(stage);
    }

    std::vector<CDiskviewDevice*> m_devices;
    std::vector<Awaiting> m_before;
};

} // namespace hvdv
