// Object ids once the program has made more than 65,535 objects: no object ever gets an id that
// another holds or reports, whatever the id's value, and choosing a block chooses that block
// alone (and the other parts of its own volume as members, nothing else).
#include "CDiskviewDynamic.h"
#include "MapViewFixture.h"
#include "tCDevice.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const __int64 GiB = 1LL << 30;
// Volume numbers go by 65,536.
const DWORD kVolumeNumberStep = 0x10000;
// Objects the fixture makes before a case moves the counter on (rows, blocks, probes): the
// mirror's number must still lie ahead of the counter then.
const DWORD kObjectsBeforeACase = 4096;

class IdsPastManyObjectsTest : public MapViewTest {
protected:
    // Disk 0: basic, a plain partition and room for another. Disks 1 and 2: dynamic, with
    // m_fillers simple volumes declared before Mirror: the engine numbers the volumes it reads in
    // the order they are declared, on from the last number it gave, so they lift Mirror's number.
    const wchar_t* DiskSet() override
    {
        m_set = L"disk number=0 type=basic capacity=100G\n"
                L"partition start=1M size=10G fs=NTFS label=\"Plain\" letter=P used=1G\n";
        for (DWORD i = 0; i < m_fillers; ++i)
            m_set += L"volume id=f" + std::to_wstring(i) + L" type=simple fs=NTFS label=\"Filler\" used=1M\n";
        m_set += L"volume id=mirror type=mirrored fs=NTFS label=\"Mirror\" letter=M used=1G\n"
                 L"disk number=1 type=dynamic capacity=100G\n";
        for (DWORD i = 0; i < m_fillers; ++i)
            m_set += L"part volume=f" + std::to_wstring(i) + L" start=" + std::to_wstring(1 + 16 * i) + L"M size=16M\n";
        m_set += L"part volume=mirror start=20G size=10G\n"
                 L"disk number=2 type=dynamic capacity=100G\n"
                 L"part volume=mirror start=1M size=10G\n";
        return m_set.c_str();
    }

    // As many fillers as lift the number Mirror gets at the next load past the ids the counter
    // will have given by then: the next load numbers its first volume on from Mirror's now.
    void LiftTheMirrorsNumberPastTheIds()
    {
        const DWORD next = Part(1, L"Mirror")->VolumeUnique() + kVolumeNumberStep;
        const DWORD ids = hvdv::tCDevice::NextId() + kObjectsBeforeACase;
        m_fillers = ids < next ? 0 : (ids - next) / kVolumeNumberStep + 1;
    }

public:
    // The selected blocks, then the parts marked as members of the selected volume, each as
    // "disk:letter" ("disk:-" for a block without a letter).
    std::vector<std::wstring> Chosen(bool marked)
    {
        std::vector<std::wstring> out;
        for (int r = 0; r < m_view->RowCount(); ++r) {
            CDiskViewDrive* row = m_view->Row(r);
            for (int s = 0; s < row->FlatSpaceCount(); ++s) {
                CDiskviewPartGui* space = row->SpaceAt(s);
                auto* part = dynamic_cast<CDiskviewVolume*>(space);
                if (!space || !(marked ? part && part->IsMemberMarked() : space->IsSelected()))
                    continue;
                auto* used = dynamic_cast<CDiskviewPartition*>(space);
                const wchar_t letter = used ? used->GetDriveLetter() : 0;
                out.push_back(std::to_wstring(row->GetNumber()) + L":"
                              + (letter ? std::wstring(1, letter) : std::wstring(L"-")));
            }
        }
        return out;
    }

    // The ids of every row and block of the map, one entry each.
    std::vector<DWORD> LiveIds()
    {
        std::vector<DWORD> ids;
        for (int r = 0; r < m_view->RowCount(); ++r) {
            CDiskViewDrive* row = m_view->Row(r);
            ids.push_back(row->GetId());
            for (int s = 0; s < row->FlatSpaceCount(); ++s)
                if (CDiskviewPartGui* space = row->SpaceAt(s))
                    ids.push_back(space->GetId());
        }
        return ids;
    }

    std::wstring m_set;
    DWORD m_fillers = 0;
};

} // namespace

TEST_F(IdsPastManyObjectsTest, ANewPartitionTakesNoIdThatAVolumesPartHoldsOrItsNumberNames)
{
    struct Case {
        const char* name;
        // The id the counter is moved on to before the new partition is made (when it is ahead).
        std::function<DWORD(IdsPastManyObjectsTest&)> target;
        bool ahead; // the target lies ahead of the counter whatever the map's ids are
    } cases[] = {
        {"the mirror's number", [](IdsPastManyObjectsTest& t) { return t.Part(1, L"Mirror")->VolumeUnique(); }, true},
        {"the id the mirror's half reports", [](IdsPastManyObjectsTest& t) { return t.Part(1, L"Mirror")->GetId(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiftTheMirrorsNumberPastTheIds();
        Reload();
        m_dialogs.Reset();
        ASSERT_NE(nullptr, Part(1, L"Mirror"));
        ASSERT_NE(nullptr, Part(2, L"Mirror"));
        const DWORD target = c.target(*this);
        // The mirror's number lies ahead: the counter reaches it past the 65,536th object.
        if (c.ahead)
            ASSERT_LT(hvdv::tCDevice::NextId(), target);
        hvdv::tCDevice::AdvanceIdsTo(target);

        CDiskviewPartGui* room = First<CDiskviewUnallocated>(0);
        ASSERT_NE(nullptr, room);
        ClickSpace(room);
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = hvdv::NewPartitionType::Primary;
        answer.size = 2 * GiB;
        answer.letter = L'N';
        answer.format = false;
        m_dialogs.AnswerNewPartition(answer);
        Send(hvdv::opcode::NewPartition);
        ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());

        // The map selected the new partition alone, and marks no volume's part.
        EXPECT_EQ(std::vector<std::wstring>{L"0:N"}, Chosen(false));
        EXPECT_EQ(std::vector<std::wstring>{}, Chosen(true));
        const std::vector<DWORD> ids = LiveIds();
        EXPECT_EQ(ids.size(), std::set<DWORD>(ids.begin(), ids.end()).size()) << "two objects share an id";
        // A half of the mirror chooses itself and marks the other half, nothing else.
        ClickSpace(Part(1, L"Mirror"));
        EXPECT_EQ(std::vector<std::wstring>{L"1:M"}, Chosen(false));
        EXPECT_EQ(std::vector<std::wstring>{L"2:M"}, Chosen(true));
    }
}
