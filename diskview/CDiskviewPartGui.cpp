#include "CDiskviewPartGui.h"

#include "CLibConfig.h"

CDiskviewPartGui::CDiskviewPartGui(hvdv::EDeviceType kind, int index) : tCSpace(kind, index) {}

CDiskviewPartGui::~CDiskviewPartGui() = default;

void CDiskviewPartGui::Bind(int driveNumber, hvdv::EDeviceType driveKind, hvdv::EDeviceType kind)
{
    m_driveNumber = driveNumber;
    m_driveKind = driveKind;
    SetType(kind);
    ResetPointer(driveNumber, driveKind, GetNumber(), kind, BindValue());
}

void CDiskviewPartGui::Rebind(int index)
{
    SetNumber(index);
    ResetPointer(m_driveNumber, m_driveKind, index, GetType(), BindValue());
}

int CDiskviewPartGui::BitmapId1() { return hvdv::CLibConfig::Current()->CaptionBitmapLeft(); }
int CDiskviewPartGui::BitmapId2() { return hvdv::CLibConfig::Current()->CaptionBitmapMiddle(); }
int CDiskviewPartGui::BitmapId3() { return hvdv::CLibConfig::Current()->CaptionBitmapRight(); }
