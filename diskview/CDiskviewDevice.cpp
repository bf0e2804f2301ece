#include "CDiskviewDevice.h"

#include "CEalBridge.h"
#include "DeviceInfo.h"
#include "DiskCommandMasks.h"

#include <typeinfo>

CDiskviewDevice::CDiskviewDevice(hvdv::EDeviceType kind, int number) : tCDevice(kind, number) {}

CDiskviewDevice::~CDiskviewDevice() = default;

CString CDiskviewDevice::GetName()
{
    const wchar_t* name = CEal::GetDeviceName();
    return CString(name ? name : L"");
}

hvdv::EDeviceState CDiskviewDevice::GetState() { return CEal::GetState(); }

__int64 CDiskviewDevice::GetStart()
{
    if (IsDrive())
        return CEal::CheckValidity() ? 0 : -1;
    return CEal::GetRegionStart();
}

__int64 CDiskviewDevice::GetSize()
{
    const hvdv::EDeviceType kind = GetType();
    if (IsDrive())
        return CEal::GetMediaCapacity();
    if (kind <= hvdv::eLogical)
        return CEal::GetVolumeSize();       // partitions: the file system's volume
    return CEal::GetRegionSize();           // volume parts and unused spaces: the region
}

bool CDiskviewDevice::CheckValidity() { return CEal::CheckValidity() != 0; }

// Same engine entry and same most-derived class: the old object stands for the entry. A class
// change (a basic disk turned dynamic, a primary turned logical) keeps the object only while it
// is busy; with nothing to compare, only a running resize keeps it.
bool CDiskviewDevice::Match(hvdv::IDevice* other)
{
    if (!other)
        return IsBusyNow() && GetOperationCode() == hvdv::opcode::Resize;
    CDiskviewDevice* device = dynamic_cast<CDiskviewDevice*>(other);
    if (!device || !Compare(device))
        return false;
    if (typeid(*this) == typeid(*device))
        return true;
    return IsBusyNow();
}

void CDiskviewDevice::Rebind(int index)
{
    SetNumber(index);
    if (IsDrive())
        ResetPointer(index, GetType());
}

void CDiskviewDevice::GetInfo(hvdv::DeviceInfo& info)
{
    info.m_id = GetId();
    info.m_deviceName = GetName();
    info.m_size = GetSize();
}

bool CDiskviewDevice::IsCommandEnabled(DWORD mask)
{
    const hvdv::ChildAnswer answers = CommandAnswers();
    return answers && answers(mask);
}

hvdv::ChildAnswer CDiskviewDevice::CommandAnswers()
{
    return [](DWORD) { return false; };
}

void CDiskviewDevice::OperationStart(hvdv::OperationCode code)
{
    m_code.store(code);
    m_ownerThreadId = ::GetCurrentThreadId();
    m_owned = 1;
    m_busy.store(1);
    m_cancel.store(0);
    m_percent.store(0);
    m_repaintThrottle.Reset();
    if (m_host)
        m_host->VolumeFactsChanged();
}

void CDiskviewDevice::OperationEnd() { ClearBusyFields(); }

void CDiskviewDevice::SetPercent(int percent)
{
    m_percent.store(percent);
    if (m_host)
        m_host->VolumeFactsChanged();
}

void CDiskviewDevice::ResetOperationState() { ClearBusyFields(); }

void CDiskviewDevice::ClearBusyFields()
{
    m_busy.store(0);
    m_cancel.store(0);
    m_code.store(hvdv::opcode::Idle);
    m_ownerThreadId = 0;
    m_owned = 0;
    if (m_host)
        m_host->VolumeFactsChanged();
    // The graveyard may be waiting for this object to become free.
    ::SetEvent(CWorker::ThreadEndedEvent());
}

bool CDiskviewDevice::IsUsable()
{
    switch (GetState()) {
    case hvdv::eStateUnknown:
    case hvdv::eStateNoMedia:
    case hvdv::eStateOffline:
    case hvdv::eStateMissing:
        return false;
    default:
        return true;
    }
}

HANDLE CDiskviewDevice::StartWith(hvdv::OperationCode code)
{
    // A running worker keeps its code: it is the one its run reads.
    if (IsThreadActive())
        return nullptr;
    m_startedCode.store(code);
    SetOperationCode(code);
    return Start();
}

void CDiskviewDevice::OnBegin() { OperationStart(StartedCode()); }

void CDiskviewDevice::OnEnd() { OperationEnd(); }

std::function<void()> CDiskviewDevice::NoticeOnRelease()
{
    if (!m_host)
        return nullptr;
    m_host->WorkerReleasing();
    return [host = m_host] { host->PostWorkerReleased(); };
}

bool CDiskviewDevice::IsInUse() const { return IsThreadActive() || m_busy.load() != 0 || m_pins.load() != 0; }

bool CDiskviewDevice::AnsweredForClose(int* answer) const
{
    if (!IsCancelRequested() || m_host == nullptr || !m_host->IsClosing())
        return false;
    if (answer != nullptr)
        *answer = hvdv::StoppingAnswer(static_cast<UINT>(*answer));
    return true;
}

void CDiskviewDevice::ReportError(EErrorType type, long code, long extra, int* answer)
{
    if (AnsweredForClose(answer))
        return;
    CEalBridge::ReportEngineError(type, code, extra, answer);
}
