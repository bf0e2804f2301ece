#include "CDiskviewRaw.h"

CDiskviewRaw::CDiskviewRaw(int number) : tCRaw(hvdv::eRawDrive, number) {}

CDiskviewRaw::~CDiskviewRaw() = default;

void CDiskviewRaw::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(1, {});
    if (Unallocated(0))
        lists[0].push_back(Unallocated(0));
}

__int64 CDiskviewRaw::SizeBytes()
{
    return Unallocated(0) ? Unallocated(0)->GetSize() : 0;
}

bool CDiskviewRaw::IsCommandEnabled(DWORD mask)
{
    const hvdv::DriveFacts d = DriveFactsNow();
    const hvdv::HddFacts f = d.selected ? HddFactsNow() : hvdv::HddFacts();
    return hvdv::IsRawRowCommandEnabled(d, f, mask, SelectedUnallocatedAnswer());
}
