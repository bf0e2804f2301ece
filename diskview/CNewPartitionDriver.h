#pragma once
// New partition (basic rows) and new simple volume (dynamic rows): picks the region from the
// selection, fills the new-partition wizard with the limits, creates the space through the
// engine, selects it and formats it when asked. Runs on the row's worker inside the row's
// operation (code 9).
#include "DiskMapRequests.h"
#include "QuonrsIds.h"

class CDiskviewBasic;
class CDiskviewDynamic;
class CDiskviewGpt;
class CDiskviewPartGui;
class CDiskviewPartition;
class CDiskViewDrive;

class CNewPartitionDriver {
public:
    // Caption of the wizard and default labels.
    enum : unsigned { kBasicCaption = IDS_NEW_PARTITION_WIZARD, kDynamicCaption = IDS_VOLUME_WIZARD,
                      kPartitionLabel = IDS_LABEL_NEW_VOLUME, kLogicalLabel = IDS_LABEL_NEW_DRIVE,
                      kNoLabel = IDS_LABEL_LOCAL_DISK };

    static void RunBasic(CDiskviewBasic& row);
    static void RunDynamic(CDiskviewDynamic& row);
    // A GPT disk: primary partitions only; the format runs under the format lock like any other.
    static void RunGpt(CDiskviewGpt& row);

private:
    // Marks the row's engine object as in operation by this thread for the scope.
    class RowOwnerMark;

    // Sends the row (or the extended partition) its refresh and its details, waiting for both.
    static void RefreshWindow(CDiskViewDrive* row, CDiskviewPartGui* extended);
    // Reports and selects the new entry, then formats it when the wizard asked for it.
    static void SelectAndFormat(CDiskviewPartition* entry, const hvdv::NewPartitionAnswer& answer,
                                unsigned defaultLabel, RowOwnerMark& mark);
    // Fills the wizard's common fields, asks it, and gives an empty label the no-label text;
    // false when the user cancelled.
    static bool AskWizard(CDiskViewDrive& row, hvdv::NewPartitionRequest& request, unsigned defaultLabel,
                          hvdv::NewPartitionAnswer& answer);
    // Creates a partition of the kind on the place, then selects and formats the new entry
    // (found by its kind and number after the refresh).
    static void CreateAndFormat(CDiskViewDrive& row, CDiskviewPartGui& place, CDiskviewPartGui* extended,
                                hvdv::EDeviceType kind, bool (*isKind)(CDiskviewPartGui*),
                                const hvdv::NewPartitionAnswer& answer, wchar_t letter, unsigned defaultLabel,
                                RowOwnerMark& mark);
    static bool IsPrimary(CDiskviewPartGui* space);
    static bool IsLogical(CDiskviewPartGui* space);
};
