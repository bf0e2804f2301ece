/*
 * Builds disk-map model objects directly over the engine's built-in disk entries, each picked by
 * disk number, drive kind and index, and checks what they report. Sizes, starts and types come
 * from the engine entry behind the object, while ids and the busy fields live in the object
 * itself. OperationStart fills the busy fields and OperationEnd or ResetOperationState clears
 * them; StartWith runs the object's Run between the two on a worker thread. Match decides whether
 * an object still stands for an entry, and being busy widens what it accepts.
 */
#include "CEalBridge.h"
#include "ModelFixture.h"

#include <memory>

namespace {

const __int64 kGiB = 1024LL * 1024 * 1024;

// The test expects one id sequence shared across device classes: a basic row and an unallocated
// space built one after the other differ by exactly one.
TEST_F(ModelTest, TwoObjectsBuiltInARowGetIdsThatDifferByOne)
{
    CDiskviewBasic first(7, MaplessHost());
    CDiskviewUnallocated second(7, hvdv::eBasicDrive, 0);
    EXPECT_EQ(first.GetId() + 1, second.GetId());
}

// A row whose engine state the test chooses.
class StateRow : public CDiskviewBasic {
public:
    explicit StateRow(int state) : CDiskviewBasic(7, MaplessHost()), m_state(state) { }
    // The cast lets the test feed every value from 0 to 11, whether or not the enum names it.
    hvdv::EDeviceState GetState() override { return static_cast<hvdv::EDeviceState>(m_state); }

private:
    int m_state;
};

TEST_F(ModelTest, IsUsableIsFalseExactlyForStates0_1_4_7)
{
    // Indexed by state, so false sits at 0, 1, 4 and 7 and true at every other state.
    const bool expected[] = {false, false, true, true, false, true, true, false, true, true, true, true};
    for (int state = 0; state < 12; ++state) {
        StateRow row(state);
        EXPECT_EQ(expected[state], row.IsUsable()) << "state " << state;
    }
    // The engine's own answer is used when nobody overrides it.
    CDiskviewBasic row(7, MaplessHost());
    EXPECT_EQ(row.GetState() == hvdv::eStateHealthy, row.IsUsable());
}

// The row starts as valid with start 0; the rescan after the queued removal makes its entry
// vanish, and GetStart then reports -1 instead of an offset.
TEST_F(ModelTest, ADriveWhoseEntryVanishedStartsAtMinusOne)
{
    CDiskviewBasic row(7, MaplessHost());
    EXPECT_EQ(0, row.GetStart());
    NEalControl::QueueDiskRemoval(7);
    CEal::Rescan(1);
    EXPECT_FALSE(row.CheckValidity());
    EXPECT_EQ(-1, row.GetStart());
}

TEST_F(ModelTest, SizesAndStartsByKind)
{
    // Each case owns its device through unique_ptr, so objects of different classes share one
    // array and are freed at the end of the test.
    struct Case {
        const char* name;
        std::unique_ptr<CDiskviewDevice> device;
        __int64 size;
        __int64 start;
    };
    // Worked numbers: the logical drive starts at 61441 MiB, which is 1 MiB past the extended
    // region's start of 60 GiB (61440 MiB). The spanned part on disk 3 covers 5 GiB and the one on
    // disk 2 covers 3 GiB, which add up to the 8 GiB that VolumeSize reports.
    Case cases[] = {
        {"basic drive: media capacity", std::make_unique<CDiskviewBasic>(7, MaplessHost()), 100 * kGiB, 0},
        {"primary: volume size", std::make_unique<CDiskviewPrimary>(7, hvdv::eBasicDrive, 1), 10 * kGiB, 20 * kGiB},
        {"logical: volume size", std::make_unique<CDiskviewLogical>(7, hvdv::eBasicDrive, 0), 10 * kGiB, 61441LL << 20},
        {"extended: region", std::make_unique<CDiskviewExtended>(7, hvdv::eBasicDrive, 0), 30 * kGiB, 60 * kGiB},
        {"spanned part: its region, not the volume", std::make_unique<CDiskviewVolume>(3, hvdv::eDynamicDrive, 1),
         5 * kGiB, 8 * kGiB},
        {"spanned part on the other disk", std::make_unique<CDiskviewVolume>(2, hvdv::eDynamicDrive, 0), 3 * kGiB,
         1LL << 20},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT rather than EXPECT stops at an entry that fails to resolve, because an unresolved
        // entry's start is -1 and its size would mean nothing.
        ASSERT_TRUE(c.device->CheckValidity());
        EXPECT_EQ(c.size, c.device->GetSize());
        EXPECT_EQ(c.start, c.device->GetStart());
    }
    CDiskviewVolume part(3, hvdv::eDynamicDrive, 1);
    EXPECT_EQ(8 * kGiB, part.VolumeSize()); // the whole spanned volume
}

TEST_F(ModelTest, SpacesTakeTheirKindFromTheDrive)
{
    struct Case {
        const char* name;
        std::unique_ptr<CDiskviewDevice> device;
        hvdv::EDeviceType kind;
    };
    // The kind depends on both the class and the drive: CDiskviewPrimary gives eBasicPrimary on a
    // basic drive but eOpticalPrimary on an optical one, and CDiskviewVolume gives a simple part
    // at index 0 but a spanned volume at index 1.
    Case cases[] = {
        {"basic primary", std::make_unique<CDiskviewPrimary>(7, hvdv::eBasicDrive, 0), hvdv::eBasicPrimary},
        {"optical medium", std::make_unique<CDiskviewPrimary>(5, hvdv::eOpticalDrive, 0), hvdv::eOpticalPrimary},
        {"logical", std::make_unique<CDiskviewLogical>(7, hvdv::eBasicDrive, 0), hvdv::eLogical},
        {"extended", std::make_unique<CDiskviewExtended>(7, hvdv::eBasicDrive, 0), hvdv::eExtended},
        {"free space", std::make_unique<CDiskviewFreespace>(7, hvdv::eBasicDrive, 0), hvdv::eExtendedFree},
        {"basic unallocated", std::make_unique<CDiskviewUnallocated>(7, hvdv::eBasicDrive, 0), hvdv::eBasicUnallocated},
        {"dynamic unallocated", std::make_unique<CDiskviewUnallocated>(3, hvdv::eDynamicDrive, 0), hvdv::eDynamicUnallocated},
        {"simple volume", std::make_unique<CDiskviewVolume>(3, hvdv::eDynamicDrive, 0), hvdv::eVolumePart},
        {"spanned volume", std::make_unique<CDiskviewVolume>(3, hvdv::eDynamicDrive, 1), hvdv::eSpannedVolume},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.device->CheckValidity());
        EXPECT_EQ(c.kind, c.device->GetType());
    }
}

TEST_F(ModelTest, OperationStartAndEndSetTheBusyFields)
{
    // Nonzero values are set first so the test can see OperationStart put percent, cancel request
    // and repaint tick back to 0.
    CDiskviewPrimary space(7, hvdv::eBasicDrive, 0);
    space.SetPercent(55);
    space.SetCancelRequest(true);
    space.SetLastRepaintTick(1234);

    struct Field {
        const char* name;
        // A plain function pointer only accepts a lambda that captures nothing, so each reader
        // takes the object as an argument and the thread id enters only as an expected value.
        long long (*read)(CDiskviewPrimary&);
        long long afterStart;
        long long afterEnd;
    };
    const long long self = ::GetCurrentThreadId();
#define FIELD(name, expr, started, ended) \
    {name, [](CDiskviewPrimary& s) { return static_cast<long long>(expr); }, started, ended}
    const Field fields[] = {
        FIELD("operation code", s.GetOperationCode(), 14, 0),
        FIELD("busy flag", s.IsBusyFlag(), 1, 0),
        FIELD("percent", s.GetPercent(), 0, 0),
        FIELD("cancel request", s.IsCancelRequested(), 0, 0),
        FIELD("last repaint tick", s.GetLastRepaintTick(), 0, 0),
        FIELD("owner thread", s.m_ownerThreadId, self, 0),
        FIELD("owned flag", s.m_owned, 1, 0),
        FIELD("in use", s.IsInUse(), 1, 0),
    };
#undef FIELD
    space.OperationStart(hvdv::opcode::Format);
    for (const Field& f : fields)
        EXPECT_EQ(f.afterStart, f.read(space)) << "after OperationStart: " << f.name;
    // The cancel request is set again before the end call so the test shows that OperationEnd, and
    // later ResetOperationState, clear it.
    space.SetCancelRequest(true);
    space.OperationEnd();
    for (const Field& f : fields)
        EXPECT_EQ(f.afterEnd, f.read(space)) << "after OperationEnd: " << f.name;
    space.OperationStart(hvdv::opcode::Format);
    space.SetCancelRequest(true);
    space.ResetOperationState();
    for (const Field& f : fields)
        EXPECT_EQ(f.afterEnd, f.read(space)) << "after ResetOperationState: " << f.name;
}

// The worker's hooks bracket the run with the stored code, on the worker thread.
class RecordingPrimary : public CDiskviewPrimary {
public:
    RecordingPrimary() : CDiskviewPrimary(7, hvdv::eBasicDrive, 0) {}
    // Run records the busy state as the worker sees it and does nothing else.
    void Run() override
    {
        codeInRun = GetOperationCode();
        busyInRun = IsBusyFlag();
        ownerInRun = m_ownerThreadId;
        threadInRun = ::GetCurrentThreadId();
    }
    int codeInRun = -1;
    bool busyInRun = false;
    // The two ids start out different, so an equal pair later shows that Run actually ran on the
    // worker thread and recorded its owner.
    DWORD ownerInRun = 0, threadInRun = 1;
};

TEST_F(ModelTest, TheWorkerRunsBetweenOperationStartAndEnd)
{
    RecordingPrimary space;
    HANDLE thread = space.StartWith(hvdv::opcode::Resize);
    ASSERT_NE(nullptr, thread);
    // The fields are written on the worker thread, so the test reads them only after the object
    // goes idle.
    ASSERT_TRUE(WaitUntilIdle(space));
    EXPECT_EQ(12, space.codeInRun);
    EXPECT_TRUE(space.busyInRun);
    EXPECT_EQ(space.threadInRun, space.ownerInRun);
    // Once Run returns the worker ends the operation, so the busy flag and the code are cleared.
    EXPECT_FALSE(space.IsBusyFlag());
    EXPECT_EQ(0, space.GetOperationCode());
}

TEST_F(ModelTest, MatchRule)
{
    CDiskviewPrimary p0(7, hvdv::eBasicDrive, 0);
    CDiskviewPrimary p0again(7, hvdv::eBasicDrive, 0);
    CDiskviewPrimary p1(7, hvdv::eBasicDrive, 1);
    // The same engine entry seen through a different class (as after a primary became logical).
    class OtherClass : public CDiskviewPrimary {
    public:
        OtherClass() : CDiskviewPrimary(7, hvdv::eBasicDrive, 0) {}
    } p0other;

    // While idle, Match needs the same entry and the same class, and it rejects null.
    EXPECT_TRUE(p0.Match(&p0again));
    EXPECT_FALSE(p0.Match(&p1));
    EXPECT_FALSE(p0.Match(&p0other));
    EXPECT_FALSE(p0.Match(nullptr));

    // A busy object also accepts another class over its entry, but it accepts a vanished entry
    // (null) only while the operation is a resize.
    p0.OperationStart(hvdv::opcode::Format);
    EXPECT_TRUE(p0.Match(&p0other)) << "a busy object keeps its entry across a class change";
    EXPECT_FALSE(p0.Match(&p1));
    EXPECT_FALSE(p0.Match(nullptr)) << "only a resize keeps a vanished entry";
    p0.OperationEnd();
    p0.OperationStart(hvdv::opcode::Resize);
    EXPECT_TRUE(p0.Match(nullptr));
    p0.OperationEnd();
}

} // namespace
