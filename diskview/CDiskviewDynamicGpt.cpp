#include "CDiskviewDynamicGpt.h"

CDiskviewDynamicGpt::CDiskviewDynamicGpt(int number) : CDiskviewDynamic(hvdv::eDynamicGptDrive, number) {}

CDiskviewDynamicGpt::~CDiskviewDynamicGpt() = default;
