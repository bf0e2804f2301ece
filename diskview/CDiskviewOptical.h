#pragma once
#include "CDiskViewDrive.h"
#include "CDiskviewPrimary.h"
#include "tCOptical.h"

// The row of an optical drive (engine kinds 19 and 20): the medium, if any.
class CDiskviewOptical : public hvdv::tCOptical<CDiskViewDrive, CDiskviewPrimary> {
public:
    CDiskviewOptical(int number, hvdv::EDeviceType kind, std::shared_ptr<IDiskMapHost> host);
    ~CDiskviewOptical() override;
    void ReconcileChildren() override;
    int SpaceCount() override { return PartitionCount(); }
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::Optical; }
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::OpticalRow; }
    CDiskviewPartGui* SpaceAt(int flat) override { return flat == 0 ? Medium() : nullptr; }
    void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) override;
    CString TitleText() override;
    CString KindText() override;
    CString StateText() override;
    CString StateDetailText() override { return CString(); }
    __int64 SizeBytes() override { return Medium() ? Medium()->GetSize() : 0; }
    hvdv::ChildAnswer CommandAnswers() override;
    // Code 33 ejects the medium; the view then rebuilds so the medium leaves the map.
    void Run() override;

private:
    struct Operation {
        hvdv::OperationCode code;
        void (CDiskviewOptical::*run)();
    };
    void Eject();
    // The medium's letter dialog, when the row or the medium is selected.
    void ChangeLetters();

    static const Operation kOperations[];
};
