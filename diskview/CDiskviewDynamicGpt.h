#pragma once
#include "CDiskviewDynamic.h"

// The row of a dynamic GPT disk (engine kind 18): a dynamic row that converts to MBR and never
// to GPT.
class CDiskviewDynamicGpt : public CDiskviewDynamic {
public:
    CDiskviewDynamicGpt(int number, std::shared_ptr<IDiskMapHost> host);
    ~CDiskviewDynamicGpt() override;
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::DynamicGpt; }

protected:
    bool IsGptRow() const override { return true; }
};
