#include "CDiskviewUnusedSpace.h"

#include "DiskCommandMasks.h"

CDiskviewUnusedSpace::CDiskviewUnusedSpace(hvdv::EDeviceType kind, int index, int bindValue)
    : tCUnusedSpace(kind, index), m_bindValue(bindValue)
{
}

CDiskviewUnusedSpace::~CDiskviewUnusedSpace() = default;

bool CDiskviewUnusedSpace::StartOperation(int code)
{
    if (code == hvdv::opcode::WipeRegion && !IsSelected())
        return false;
    return CDiskviewPartGui::StartOperation(code);
}

void CDiskviewUnusedSpace::Run()
{
    try {
        if (GetOperationCode() == hvdv::opcode::WipeRegion)
            WipeRegion();
    } catch (...) {
        // Ends quietly; the engine has reported its own errors.
    }
}

void CDiskviewUnusedSpace::WipeRegion()
{
    if (!IsSelected())
        return;
    const int method = ConfirmedWipeMethod(false);
    if (method >= 0)
        ScourRegion(static_cast<EStorageWipeMethode>(method));
}
