// The drive letter kept back while a partition or volume is created: held from construction to
// destruction, and a reservation that did not get its letter frees nobody else's.
#include "CLetterReservation.h"
#include "ModelFixture.h"

namespace {

class LetterReservationTest : public ModelTest {};

int Reserved() { return NEalControl::Counters().reservedLetters; }

} // namespace

TEST_F(LetterReservationTest, OnlyALetterThisReservationHeldIsFreed)
{
    struct Case {
        const char* name;
        wchar_t first, second;     // the first reservation lives on while the second comes and goes
        bool secondHeld;
        int whileBoth, afterSecond, afterBoth;
    } cases[] = {
        {"two free letters", L'N', L'O', true, 2, 1, 0},
        {"the same letter twice", L'N', L'N', false, 1, 1, 0},
        {"the same letter in the other case", L'N', L'n', false, 1, 1, 0},
        {"a letter a volume has", L'N', L'P', false, 1, 1, 0},
        {"no letter", 0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, Reserved());
        {
            hvdv::CLetterReservation first(c.first);
            EXPECT_EQ(c.first != 0, first.IsHeld());
            {
                hvdv::CLetterReservation second(c.second);
                EXPECT_EQ(c.secondHeld, second.IsHeld());
                EXPECT_EQ(c.whileBoth, Reserved());
            }
            EXPECT_EQ(c.afterSecond, Reserved());
            // The first creation's letter is still kept from a third one.
            if (c.first)
                EXPECT_EQ(0, CEal::PreSaveUnusedDriveLetter(c.first));
        }
        EXPECT_EQ(c.afterBoth, Reserved());
    }
}
