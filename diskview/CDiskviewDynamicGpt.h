#pragma once
#include "CDiskviewDynamic.h"

// The row of a dynamic GPT disk (engine kind 18); it behaves as a dynamic MBR row.
class CDiskviewDynamicGpt : public CDiskviewDynamic {
public:
    explicit CDiskviewDynamicGpt(int number);
    ~CDiskviewDynamicGpt() override;
};
