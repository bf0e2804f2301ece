// Volume numbers never repeat and are never 0, however many volumes the engine has numbered:
// past the last of the 65,535 numbers the count starts again and passes over those in use.
#include "EngineFixture.h"

#include <set>
#include <string>

using namespace hvdv;

namespace {

const int kVolumesPerSet = 400;

// One dynamic disk with kVolumesPerSet simple volumes of 100 MB each.
std::wstring ManyVolumes()
{
    std::wstring text;
    for (int i = 0; i < kVolumesPerSet; ++i)
        text += L"volume id=v" + std::to_wstring(i) + L" type=simple fs=NTFS\n";
    text += L"disk number=1 type=dynamic capacity=50G\n";
    for (int i = 0; i < kVolumesPerSet; ++i)
        text += L"part volume=v" + std::to_wstring(i) + L" start=" + std::to_wstring(1 + 100 * i) + L"M size=100M\n";
    return text;
}

class VolumeNumbersTest : public EngineTest { };

} // namespace

TEST_F(VolumeNumbersTest, NumbersStayDistinctAndNonZeroPastTheLastOne)
{
    const std::wstring text = ManyVolumes();
    // Every load numbers its volumes anew: 164 loads take the count past 65,535.
    const int loads = 0x10000 / kVolumesPerSet + 1;
    for (int load = 0; load < loads; ++load) {
        SCOPED_TRACE(load);
        Load(text.c_str());
        std::set<DWORD> numbers;
        for (int index = 0; index < kVolumesPerSet; ++index) {
            CEal part;
            ASSERT_EQ(1, part.ResetPointer(1, eUnknown, index, eVolumePart, 0)) << index;
            const DWORD unique = part.GetPolyVolumeUnique();
            ASSERT_NE(0u, unique) << index;
            ASSERT_EQ(0u, unique & 0xFFFFu) << index;
            ASSERT_TRUE(numbers.insert(unique).second) << index;
        }
    }
}
