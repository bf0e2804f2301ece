#include "CDiskviewBasic.h"

#include "DeviceInfo.h"

CDiskviewBasic::CDiskviewBasic(int number) : tCBasic(hvdv::eBasicDrive, number) {}

CDiskviewBasic::~CDiskviewBasic() = default;

void CDiskviewBasic::ReconcileChildren()
{
    ReconcilePartitions();
    ReconcileUnallocated();
}

int CDiskviewBasic::SpaceCount()
{
    int count = PrimaryCount() + UnallocatedCount();
    if (CDiskviewExtended* ext = Extended())
        count += ext->BlockCount();
    return count;
}

CDiskviewPartGui* CDiskviewBasic::SpaceAt(int flat)
{
    if (flat < 0)
        return nullptr;
    if (flat < PrimaryCount())
        return Primary(flat);
    flat -= PrimaryCount();
    if (flat < UnallocatedCount())
        return Unallocated(flat);
    flat -= UnallocatedCount();
    CDiskviewExtended* ext = Extended();
    return ext ? ext->ChildAt(flat) : nullptr;
}

void CDiskviewBasic::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(3, {});
    for (int i = 0; i < PrimaryCount(); ++i)
        lists[0].push_back(Primary(i));
    for (int i = 0; i < UnallocatedCount(); ++i)
        lists[1].push_back(Unallocated(i));
    if (CDiskviewExtended* ext = Extended())
        lists[2].push_back(ext);
}

int CDiskviewBasic::UnitsOf(CDiskviewPartGui* space)
{
    CDiskviewExtended* ext = Extended();
    return (ext && space == ext) ? ext->BlockCount() : 1;
}

void CDiskviewBasic::PaintSpaces(CDC& dc)
{
    // Primaries, then the extended partition (with its children), then the regions.
    for (int i = 0; i < PrimaryCount(); ++i)
        if (Primary(i)->IsShown())
            Primary(i)->PrintSpace(this, dc);
    if (CDiskviewExtended* ext = Extended())
        if (ext->IsShown())
            ext->PrintSpace(this, dc);
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (Unallocated(i)->IsShown())
            Unallocated(i)->PrintSpace(this, dc);
}

CDiskviewPrimary* CDiskviewBasic::FirstSelectedPrimary()
{
    for (int i = 0; i < PrimaryCount(); ++i)
        if (Primary(i) && Primary(i)->IsSelected())
            return Primary(i);
    return nullptr;
}

bool CDiskviewBasic::IsCommandEnabled(DWORD mask)
{
    hvdv::BasicRowFacts r;
    r.drive = DriveFactsNow();
    r.primaryCount = PrimaryCount();
    r.logicalCount = LogicalCount();
    r.hasExtended = HasExtended();
    // Only the selected-row masks read the hard-disk facts (engine and version queries).
    if (r.drive.selected)
        r.hdd = HddFactsNow();
    hvdv::ChildAnswer primary, extended;
    if (CDiskviewPrimary* p = FirstSelectedPrimary())
        primary = [p](DWORD m) { return p->IsCommandEnabled(m); };
    if (CDiskviewExtended* ext = Extended())
        extended = [ext](DWORD m) { return ext->IsCommandEnabled(m); };
    return hvdv::IsBasicRowCommandEnabled(r, mask, primary, SelectedUnallocatedAnswer(), extended);
}

void CDiskviewBasic::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewHdd::GetInfo(info);
    // The free size is the row's unallocated regions and free spaces, counted afresh.
    __int64 free = 0;
    for (int i = 0; i < UnallocatedCount(); ++i)
        free += Unallocated(i)->GetSize();
    if (CDiskviewExtended* ext = Extended())
        for (int i = 0; i < ext->FreeSpaceCount(); ++i)
            free += ext->FreeSpace(i)->GetSize();
    info.m_free = free;
    info.m_freeText = Shell().SizeText(free);
}
