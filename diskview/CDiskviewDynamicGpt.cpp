/*
 * Builds the dynamic GPT row by handing the dynamic row its own device kind.
 */
#include "CDiskviewDynamicGpt.h"

CDiskviewDynamicGpt::CDiskviewDynamicGpt(int number, std::shared_ptr<IDiskMapHost> host)
    : CDiskviewDynamic(hvdv::eDynamicGptDrive, number, std::move(host))
{
}

CDiskviewDynamicGpt::~CDiskviewDynamicGpt() = default;
